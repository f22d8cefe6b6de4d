// SPDX-License-Identifier: GPL-3.0-or-later
// The hunt's notices read back from a real window: which texts each game state shows, where and
// how opaque, the pause markers beside the selected item, and the fades from frame to frame.
#include "app/hunt_keeping.h"
#include "app/hunt_record.h"
#include "app/overlay_notices.h"
#include "engine/display.h"
#include "platform/font.h"
#include "platform/render.h"
#include "world/step_rules.h"
#include "view/view_state.h"
#include "world/game_state.h"
#include "world/world_time.h"
#include "hunt/hunt.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <cstdlib>
#include <string>
#include <vector>

#include "app_folder.h"
#include "menu_window.h"

namespace {

constexpr int W = MENU_WINDOW_WIDTH, H = MENU_WINDOW_HEIGHT;
// Fade() turns seconds into world steps, so one kStep runs four StepNoticeFades calls.
constexpr double kStep = 1.0 / 32;  // four world steps


// A whole frame's colours, bottom row first.
std::vector<unsigned char> Grab() {
  // glFinish waits for all queued drawing before the pixels are read.
  glFinish();
  std::vector<unsigned char> px(static_cast<size_t>(W) * H * 4);
  glReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  return px;
}

// Counts pixels whose RGB differs, ignoring alpha; both buffers are assumed to be the same size.
int Differing(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
  int n = 0;
  for (size_t i = 0; i < a.size(); i += 4)
    n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
  return n;
}

// On a black clear, any pixel with a non-zero channel is one that something drew.
int Lit(const std::vector<unsigned char>& a) {
  int n = 0;
  for (size_t i = 0; i < a.size(); i += 4) n += a[i] > 0 || a[i + 1] > 0 || a[i + 2] > 0;
  return n;
}

// One expected text: white, centred on the window's middle, dy below it, at the given scale.
struct Text {
  std::string text;
  // scale multiplies the font's size, and alpha becomes the alpha of the text's white colour.
  float scale, dy, alpha;
};

// Draws the texts straight from the layout rule (x centred on W/2, y centred on H/2 + dy).
void DrawExpected(const std::vector<Text>& texts) {
  const BitmapFont& font = TheView().titleFont;
  for (const Text& t : texts) {
    const float x = W / 2.0f - TextWidth(font, t.text) * t.scale / 2;
    const float y = H / 2.0f - TextHeight(font, t.text) * t.scale / 2 + t.dy;
    PrintText(font, x, y, t.scale, t.text, Color4{1, 1, 1, t.alpha});
  }
}

// On a little-endian machine this is the bytes R 0, G 255, B 0, A 255, the colour the marker
// checks look for.
constexpr uint32_t kGreen = 0xff00ff00;

class OverlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!OpenMenuWindow()) GTEST_SKIP() << "needs a display";
    ViewState& view = TheView();
    LoadFont(view.titleFont, std::string(GM_SOURCE_DIR) + "/data/fonts/BlackLetter.ttf", 24);
    // opened_ is set only after both skips, so TearDown frees only a font and texture that SetUp
    // made.
    if (view.titleFont.glyphCount == 0) GTEST_SKIP() << "needs data/fonts/BlackLetter.ttf";
    opened_ = true;
    // An atlas whose third cell of the top row is green: the pause markers.
    std::vector<uint32_t> atlas(16 * 16, 0);
    atlas[15 * 16 + 2] = kGreen;
    glGenTextures(1, &atlas_);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // GL_MODULATE multiplies the texel by the draw colour, which lets a half-faded marker come out
    // about half as bright.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 16, 16, 0, GL_RGBA, GL_UNSIGNED_BYTE, atlas.data());
    view.spriteTexture = atlas_;
    // Each test starts from a world with no notice due.
    Quiet(world_);
  }
  void TearDown() override {
    if (!opened_) return;
    ViewState& view = TheView();
    view.spriteTexture = 0;
    glDeleteTextures(1, &atlas_);
    FreeFont(view.titleFont);
  }
  GameState& World() { return world_; }
  // Nothing for any notice to show.
  static void Quiet(GameState& gs) {
    gs.paused = 0;
    gs.pauseFade = 0.0f;
    gs.pauseSelection = 0;
    gs.gameOver = 0;
    gs.gameOverFade = 0.0f;
    gs.infection = 0.0f;
    gs.bossDead = 0;
    // Three lives is a count for which no lives notice is shown.
    gs.lives = 3;
    gs.lifeLostFade = 0.0f;
    gs.mapJump.pending = 0;
    gs.dialog.active = 0;
  }
  // The fades of `seconds` of world steps.
  void Fade(double seconds = kStep) {
    // lround rather than truncation, so a ratio such as 3.9999 still gives 4 steps and not 3.
    for (long i = std::lround(seconds / WORLD_STEP); i > 0; --i) StepNoticeFades(world_);
  }
  // One frame of the notices on black; drawing moves nothing.
  std::vector<unsigned char> Notices() {
    glClearColor(0, 0, 0, 1);
    BeginFrame();
    Begin2D();
    DrawHuntNotices(world_);
    End2D();
    std::vector<unsigned char> px = Grab();
    EndFrame();
    return px;
  }
  // Uses the same frame setup as Notices, so the two buffers differ only in what each one drew.
  std::vector<unsigned char> Expected(const std::vector<Text>& texts) {
    glClearColor(0, 0, 0, 1);
    BeginFrame();
    Begin2D();
    DrawExpected(texts);
    End2D();
    std::vector<unsigned char> px = Grab();
    EndFrame();
    return px;
  }
  bool opened_ = false;
  uint32_t atlas_ = 0;
  // The fixture's own world, which each test sets up through Quiet and direct field writes.
  GameState world_;
};

TEST_F(OverlayTest, EachStateShowsItsTextsAndNoOthers) {
  const float s = W / 640.0f;
  const struct {
    const char* name;
    void (*set)(GameState&);
    std::vector<Text> texts;
  } cases[] = {
      {"nothing to show", [](GameState&) {}, {}},
      {"map jump", [](GameState& gs) { gs.mapJump.pending = 1; }, {{"Loading...", s, 0, 1}}},
      {"infection took over",
       [](GameState& gs) { gs.gameOver = 1, gs.gameOverFade = 1, gs.infection = 1.0f; },
       {{"Game Over", s, 0, 1}, {"Infection has taken over!", s, -50 * s, 1}}},
      {"infection just short of full",
       [](GameState& gs) { gs.gameOver = 1, gs.gameOverFade = 1, gs.infection = 0.999f; },
       {{"Game Over", s, 0, 1}}},
      {"boss killed: the victory alone",
       [](GameState& gs) { gs.gameOver = 1, gs.gameOverFade = 1, gs.bossDead = 1; },
       {{"Vexil Is Dead! You Win!", s, 0, 1}}},
      {"the last life lost: Game Over alone",
       [](GameState& gs) { gs.gameOver = 1, gs.gameOverFade = 1, gs.lives = 2, gs.lifeLostFade = 1; },
       {{"Game Over", s, 0, 1}}},
      {"a life lost under an open dialog: no text",
       [](GameState& gs) { gs.lives = 2, gs.lifeLostFade = 1, gs.dialog.active = 1; }, {}},
      {"loading over a lost life: loading alone",
       [](GameState& gs) { gs.mapJump.pending = 1, gs.lives = 2, gs.lifeLostFade = 1; },
       {{"Loading...", s, 0, 1}}},
      {"boss dead while the game goes on", [](GameState& gs) { gs.bossDead = 1; }, {}},
      {"last life", [](GameState& gs) { gs.lives = 1, gs.lifeLostFade = 1; }, {{"Last Life", s, 0, 1}}},
      {"two lives left", [](GameState& gs) { gs.lives = 2, gs.lifeLostFade = 1; },
       {{"2 Lives Remaining", s, 0, 1}}},
      {"no lives: no text", [](GameState& gs) { gs.lives = 0, gs.lifeLostFade = 1; }, {}},
      {"three lives: no text", [](GameState& gs) { gs.lives = 3, gs.lifeLostFade = 1; }, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Quiet(World());
    c.set(World());
    const std::vector<unsigned char> shown = Notices();
    // The whole frame is compared, so a text drawn in the wrong place or an extra one fails the
    // case.
    EXPECT_EQ(Differing(shown, Expected(c.texts)), 0);
    if (!c.texts.empty()) {
      // Makes sure a match is not just two black frames, for example when the font drew nothing.
      EXPECT_GT(Lit(shown), 200);
    }
  }
}

// A won hunt in the window: its checkpoint goes, its tally shows under the victory, a new best
// is kept with its recording and a slower win says which best still stands.
TEST_F(OverlayTest, AWonHuntShowsItsTallyUnderTheVictoryAndKeepsOnlyAFasterBest) {
  // The records and demos go to a scratch folder, and saved hunts are forgotten at the start and
  // the end so no other test's best is seen.
  TempFolder folder;
  ForgetSavedHunts();
  const float s = W / 640.0f, s2 = s / 2;
  // Runs a whole hunt through the keeping calls: a checkpoint at the start, one step before the
  // end, and two steps after the victory, of which only the first may print its two lines.
  // Afterwards it sets the fixture world to the victory state so Notices draws the tally.
  auto win = [this](std::uint64_t steps, const char* map = GAME_FIRST_MAP) {
    Hunt hunt;
    Demo recording;
    hunt.start.difficulty = 1;
    hunt.start.map = map;
    hunt.world = std::make_unique<GameState>();
    hunt.input.record = &recording;
    KeepHuntStart(hunt);
    EXPECT_TRUE(TheSavedHunts().haveCheckpoint);
    GameState& gs = *hunt.world;
    gs.steps = steps;
    gs.kills = 12;
    gs.deaths = 1;
    gs.shotsFired = 30;
    gs.shotHits = 20;
    gs.grenadesThrown = 1;
    KeepHuntStep(hunt);
    EXPECT_EQ(HuntVictory(), nullptr) << "not over yet";
    gs.gameOver = 1;
    gs.bossDead = 1;
    ::testing::internal::CaptureStdout();
    KeepHuntStep(hunt);
    KeepHuntStep(hunt);  // once only
    const std::string printed = ::testing::internal::GetCapturedStdout();
    KeepHuntEnd();
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 2) << printed;
    EXPECT_FALSE(TheSavedHunts().haveCheckpoint);
    Quiet(World());
    World().gameOver = 1;
    World().gameOverFade = 1;
    World().bossDead = 1;
  };
  const std::vector<Text> victory = {{"Vexil Is Dead! You Win!", s, 0, 1}};
  const std::string counts = "12 kills, 1 death, 30 shots, 20 hits, 1 grenade";

  // 9664 steps at 128 a second is 75.5 s, shown as "1:15.50".
  win(128 * 75 + 64);
  std::vector<Text> texts = victory;
  // The tally lines are drawn at half scale, 42, 64 and 86 s below the centre.
  texts.push_back({"New Best! 1:15.50 on medium", s2, 42 * s, 1});
  texts.push_back({counts, s2, 64 * s, 1});
  EXPECT_EQ(Differing(Notices(), Expected(texts)), 0);
  EXPECT_NE(ReadText(RECORDS_FILE).find("best med steps 9664 kills 12"), std::string::npos);
  EXPECT_NE(ReadText("best-med.demo").find("steps 9664"), std::string::npos);
  EXPECT_EQ(ReadText(CHECKPOINT_FILE), "") << "the checkpoint went with the victory";

  // 10240 steps is 80 s: slower, so the record keeps 9664 and a fourth line names the best that
  // stands.
  win(128 * 80);
  texts = victory;
  texts.push_back({"1:20.00 on medium", s2, 42 * s, 1});
  texts.push_back({counts, s2, 64 * s, 1});
  texts.push_back({"the best stands at 1:15.50", s2, 86 * s, 1});
  EXPECT_EQ(Differing(Notices(), Expected(texts)), 0);
  EXPECT_NE(ReadText(RECORDS_FILE).find("best med steps 9664 "), std::string::npos);

  // Faster, but on a player's map: no race against the game's own.
  win(128, "maps/gate.txt");
  texts = victory;
  texts.push_back({"0:01.00 on medium", s2, 42 * s, 1});
  texts.push_back({counts, s2, 64 * s, 1});
  texts.push_back({"a player's map makes no record", s2, 86 * s, 1});
  EXPECT_EQ(Differing(Notices(), Expected(texts)), 0);
  EXPECT_NE(ReadText(RECORDS_FILE).find("best med steps 9664 "), std::string::npos);
  ForgetSavedHunts();
  Hunt none;
  // After forgetting, a fresh hunt must not report the previous victory.
  KeepHuntStart(none);  // the next hunt has won nothing yet
  EXPECT_EQ(HuntVictory(), nullptr);
  KeepHuntEnd();
}

TEST_F(OverlayTest, LivesNoticeShowsTheOpacityItsFadeStandsAtAndCountsDownWithoutText) {
  const float s = W / 640.0f;
  GameState& gs = World();
  gs.lives = 2;
  gs.lifeLostFade = 1.0f;
  // Half a second of steps makes the fade plain in the pixels; drawing moves nothing.
  Fade(0.5);
  // 0.5 s lowers the fade by 0.15, from 1.0 to 0.85, and the text is drawn at that opacity.
  EXPECT_NEAR(gs.lifeLostFade, 0.85f, 1e-5);
  const float half = gs.lifeLostFade;
  std::vector<unsigned char> shown = Notices();
  EXPECT_EQ(Differing(shown, Expected({{"2 Lives Remaining", s, 0, half}})), 0);
  // Drawing must not step the fade.
  EXPECT_EQ(gs.lifeLostFade, half);
  Fade(0.5);
  shown = Notices();
  EXPECT_NEAR(gs.lifeLostFade, 0.7f, 1e-5);
  EXPECT_EQ(Differing(shown, Expected({{"2 Lives Remaining", s, 0, gs.lifeLostFade}})), 0);
  // Without text the fade still runs out, and stops at 0.
  gs.lives = 0;
  // From 0.7, 3 s of steps would go below zero; the fade is held at 0 and nothing is lit.
  for (int i = 0; i < 6; ++i) Fade(0.5);
  EXPECT_EQ(gs.lifeLostFade, 0.0f);
  EXPECT_EQ(Lit(Notices()), 0);
}

TEST_F(OverlayTest, AReplayInTheWindowSaysSoInItsCornerAndPlayDoesNot) {
  Quiet(World());
  const Demo demo;
  SetReplay(&demo);
  const std::vector<unsigned char> replay = Notices();
  SetReplay(nullptr);
  const std::vector<unsigned char> play = Notices();
  // Only the amount of lit pixels is checked, not where the word is drawn.
  EXPECT_GT(Lit(replay), 50) << "\"Replay\"";
  EXPECT_EQ(Lit(play), 0);
}

TEST_F(OverlayTest, FadesFollowTheirFlagsFromWhereverTheyStand) {
  GameState& gs = World();
  // (flag per 1/32 s) -> the fade after it, 3.86 per second.
  const int flags[] = {1, 1, 1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  double pause = 0.0, over = 0.0;
  for (size_t f = 0; f < sizeof flags / sizeof flags[0]; ++f) {
    SCOPED_TRACE(f);
    gs.paused = static_cast<uint8_t>(flags[f]);
    gs.gameOver = static_cast<uint8_t>(flags[f]);
    Fade();
    pause = std::min(1.0, std::max(0.0, pause + (flags[f] ? 1 : -1) * 3.86 * kStep));
    // Both flags are set the same, so both fades must move together.
    over = pause;
    EXPECT_NEAR(gs.pauseFade, pause, 1e-5);
    EXPECT_NEAR(gs.gameOverFade, over, 1e-5);
  }
  EXPECT_EQ(gs.pauseFade, 0.0f);
  EXPECT_EQ(gs.gameOverFade, 0.0f);
}

TEST_F(OverlayTest, PauseMenuShowsItsItemsAndMarksTheSelectedOne) {
  // s2 is the item scale; the probe points sit at each marker's centre, 13.42*s2 beyond the text
  // ends, with items spaced 47.21*s2 apart.
  const float s = W / 640.0f, s2 = s * 0.48f;
  const BitmapFont& font = TheView().titleFont;
  const char* items[] = {"Return to The Hunt", "Run Away"};
  for (int selected = 0; selected < 2; ++selected) {
    SCOPED_TRACE(selected);
    GameState& gs = World();
    Quiet(gs);
    gs.paused = 1;
    gs.pauseFade = 1.0f;
    gs.pauseSelection = static_cast<uint8_t>(selected);
    BeginFrame();
    Begin2D();
    DrawPauseMenu(gs);
    End2D();
    for (int i = 0; i < 2; ++i) {
      const float w = TextWidth(font, items[i]), h = TextHeight(font, items[i]);
      const float m = 26.97f * s2;
      const float y = H / 2 - h * s2 / 2 + (i + 1) * 47.21f * s2 + 5.72f * s2 + m / 2;
      const float left = W / 2 - w * s2 / 2 - 13.42f * s2 - m / 2;
      const float right = W / 2 + w * s2 / 2 + 13.42f * s2 + m / 2;
      const Pixel l = ReadPixel(static_cast<int>(left), static_cast<int>(y));
      const Pixel r = ReadPixel(static_cast<int>(right), static_cast<int>(y));
      EXPECT_EQ(l.g == 255 && l.r == 0, i == selected) << "left of item " << i;
      EXPECT_EQ(r.g == 255 && r.r == 0, i == selected) << "right of item " << i;
    }
    // DrawPauseMenu must leave texturing switched off for the drawing that follows.
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EndFrame();
  }
  // The texts themselves, with the markers' cell made transparent.
  GameState& gs = World();
  const std::vector<uint32_t> clear(16 * 16, 0);
  glBindTexture(GL_TEXTURE_2D, atlas_);
  // Blanking the atlas makes the markers transparent, so the frame must equal the three texts
  // alone.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 16, 16, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
  gs.pauseSelection = 0;
  const std::vector<unsigned char> shown = Notices();
  EXPECT_EQ(Differing(shown, Expected({{"Paused", s, -13.7f * s, 1},
                                       {items[0], s2, 47.21f * s2, 1},
                                       {items[1], s2, 94.42f * s2, 1}})),
            0);
}

TEST_F(OverlayTest, HalfFadedPauseMenuDrawsItsMarkersAtTheMenusOpacity) {
  GameState& gs = World();
  // With the fade at 0.5, the modulated marker's green should come out near 127.5.
  gs.paused = 0;  // fading out, but drawing only shows where the fade stands
  gs.pauseFade = 0.5f;
  gs.pauseSelection = 1;
  const float s2 = W / 640.0f * 0.48f;
  const BitmapFont& font = TheView().titleFont;
  const float w = TextWidth(font, "Run Away"), h = TextHeight(font, "Run Away"), m = 26.97f * s2;
  glClearColor(0, 0, 0, 1);
  BeginFrame();
  Begin2D();
  DrawPauseMenu(gs);
  End2D();
  const Pixel p = ReadPixel(static_cast<int>(W / 2 + w * s2 / 2 + 13.42f * s2 + m / 2),
                            static_cast<int>(H / 2 - h * s2 / 2 + 94.42f * s2 + 5.72f * s2 + m / 2));
  EXPECT_NEAR(p.g, 255 * 0.5, 2.0);
  EXPECT_EQ(gs.pauseFade, 0.5f);
  EXPECT_EQ(p.r, 0);
  EndFrame();
}

}  // namespace
