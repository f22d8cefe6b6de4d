// SPDX-License-Identifier: GPL-3.0-or-later
// One hunt frame of a fixture level, drawn and read back: the background where the camera puts
// it, the player's sprite in the middle of the view, and the HUD's bars with their frames.
#include <gtest/gtest.h>

#include <algorithm>

#include <GL/gl.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/hunt_loop.h"
#include "hunt/hunt.h"
#include "engine/mesh.h"
#include "platform/render.h"
#include "gl_window.h"
#include "view/draw_background.h"
#include "view/draw_frame.h"
#include "view/draw_hud.h"
#include "world/entities.h"
#include "world/game_state.h"
#include "view/view_state.h"
#include "world/world_time.h"

namespace {

// A sprite atlas whose texels tell where they came from: the atlas is cut into 32 x 32 half
// cells of 8 x 8 texels, each coloured (8 i + 4, 8 j + 4, 200) for half cell (i, j), j counted
// from the bottom. Only the band that the player and the bars are cut from (s 0.375 to 0.625,
// t 0.25 to 0.625) is opaque, so the HUD's other tiles leave the bars' pixels alone, and the
// column the first zombie and the "SI_TRV" portrait are cut from (s 0.875 to 1, t 0.5 to 0.75).
// With `puff`, the soft puff the door's glow is cut from (s 0.25 to 0.5, t 0.75 to 1) too.
std::uint32_t MakeAtlas(bool puff = false) {
  constexpr int kSize = 256;
  std::vector<unsigned char> texels(kSize * kSize * 4);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const int i = x / 8, j = y / 8;
      unsigned char* p = &texels[(static_cast<size_t>(y) * kSize + x) * 4];
      p[0] = static_cast<unsigned char>(8 * i + 4);
      p[1] = static_cast<unsigned char>(8 * j + 4);
      p[2] = 200;
      const bool band = i >= 12 && i < 20 && j >= 8 && j < 20;
      const bool portrait = i >= 28 && j >= 16 && j < 24;
      const bool puffCell = puff && i >= 8 && i < 16 && j >= 24;
      p[3] = band || portrait || puffCell ? 255 : 0;
    }
  }
  GLuint tex = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               texels.data());
  return tex;
}

// The level: a floor segment for the line map, and a green wall behind the player that ends
// half a unit to the player's left. OBJ files hold (x, y, z) as the game's (x, -z, y).
const char* kLineObj = "v -1 0 0\nv 1 0 0\nv 1 0 1\nf 1 2 3\n";
const char* kBackgroundObj =
    "mtllib wall.mtl\n"
    "v -10 0 -10\nv -0.5 0 -10\nv -0.5 0 10\nv -10 0 10\n"
    "vn 0 -1 0\n"
    "usemtl wall\n"
    "f 1//1 2//1 3//1 4//1\n";
const char* kWallMtl = "newmtl wall\nKd 0 1 0\nNs 0\nd 1\n";

struct Colour {
  int r, g, b;
};

Colour At(int x, int y) {
  const Rgba p = ReadPixel(x, y);
  return {p.r, p.g, p.b};
}

#define EXPECT_COLOUR(pixel, R, G, B, tolerance)   \
  do {                                             \
    const Colour c_ = (pixel);                     \
    EXPECT_NEAR(c_.r, (R), (tolerance));           \
    EXPECT_NEAR(c_.g, (G), (tolerance));           \
    EXPECT_NEAR(c_.b, (B), (tolerance));           \
  } while (0)

class HuntFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(OpenTestWindow()) << "these tests need a display";
    dir_ = ::testing::TempDir() + "gm_draw_hunt_frame";
    std::filesystem::create_directories(dir_);
    Write("line.obj", kLineObj);
    Write("wall.obj", kBackgroundObj);
    Write("wall.mtl", kWallMtl);
    const std::string map = "lineMap = \"" + dir_ + "/line.obj\"\nbackground = \"" + dir_ +
                            "/wall.obj\"\nplayer {\nposition = \"0,0\"\n}\n"
                            "camera {\nlimit_left = -100\nlimit_right = 100\n"
                            "limit_top = 100\nlimit_bottom = -100\n}\n";
    Write("map.eff", map);

    CreateMeshTable();
    HuntStart start;
    start.difficulty = 1;
    start.map = dir_ + "/map.eff";
    Hunt hunt;
    BeginHunt(hunt, start, nullptr, nullptr);
    gs_ = std::move(hunt.world);
    atlas_ = MakeAtlas();
    TheView().spriteTexture = atlas_;
    CompileBackground(*gs_);
  }
  void TearDown() override {
    ViewState& view = TheView();
    if (view.backgroundList) glDeleteLists(view.backgroundList, 1);
    view.backgroundList = 0;
    if (atlas_) glDeleteTextures(1, &atlas_);
    gs_.reset();
    CreateMeshTable();
  }

  void Write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ + "/" + name, std::ios::binary) << text;
  }

  // One frame as the hunt draws it, read before the buffers are swapped.
  void Draw() {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    BeginFrame();
    DrawWorld(*gs_, FrameHooks());
    DrawScreen(*gs_, FrameHooks());
  }
  void Finish() { EndFrame(); }

  std::string dir_;
  std::unique_ptr<GameState> gs_;
  std::uint32_t atlas_ = 0;
};

// In a 640 x 480 window u = 13.5: the bar row runs from y 453.6 to 467.1, the bars' tiles i
// start at x = (0.97 + i) u for health and (27.46 + i) u for infection.
constexpr int kBarY = 460;
constexpr int kHealthTile5X = 87;
constexpr int kInfectionTile8X = 485;
constexpr int kInfectionTile10X = 512;

// The frame's middle tile is half cell (18, 8); the body tiles are (13, 11) for health and
// (13, 10) for infection. A body drawn three times at alpha 0.5 leaves 1/8 of the frame.
constexpr Colour kFrame = {148, 68, 200};
constexpr Colour kHealthOverFrame = {113, 89, 200};
constexpr Colour kInfectionOverFrame = {113, 82, 200};

TEST_F(HuntFrame, BackgroundPlayerAndBars) {
  EXPECT_EQ(gs_->health, 1.0f);
  EXPECT_EQ(gs_->camera.x, 0.0);
  EXPECT_EQ(gs_->grenades, 30);  // medium
  EXPECT_EQ(gs_->shells, 75);
  gs_->infection = 0.5f;  // 8.5 tiles round to 8, halves to even
  gs_->infectionPulse = 0.0f;
  Draw();

  // The wall fills the view left of x = -0.5 (about 165 pixels left of the middle), lit green;
  // the right side shows the cleared background.
  const Colour wall = At(60, 100);
  EXPECT_GT(wall.g, 60);
  EXPECT_LT(wall.r, 20);
  EXPECT_LT(wall.b, 20);
  EXPECT_COLOUR(At(600, 100), 0, 0, 0, 0);

  // The player stands in the middle: feet at the centre, the sprite reaching about 67 pixels
  // up, cut from half cells 16 to 19 in both directions, untinted.
  const Colour player = At(310, 212);
  EXPECT_EQ(player.b, 200);
  EXPECT_GE(player.r, 132);
  EXPECT_LE(player.r, 156);
  EXPECT_GE(player.g, 132);
  EXPECT_LE(player.g, 156);
  EXPECT_COLOUR(At(310, 140), 0, 0, 0, 0);  // above the sprite's top

  EXPECT_COLOUR(At(kHealthTile5X, kBarY), kHealthOverFrame.r, kHealthOverFrame.g, 200, 3);
  EXPECT_COLOUR(At(kInfectionTile8X, kBarY), kInfectionOverFrame.r, kInfectionOverFrame.g, 200,
                3);
  // Tile 9 is the infection bar's end cap (half cell (19, 9)); tile 10 shows the frame only.
  EXPECT_COLOUR(At(kInfectionTile10X, kBarY), kFrame.r, kFrame.g, kFrame.b, 0);
  Finish();
}

TEST_F(HuntFrame, EmptyBarsShowOnlyTheirFrames) {
  gs_->health = 0.0f;
  gs_->infection = 0.0f;
  Draw();
  EXPECT_COLOUR(At(kHealthTile5X, kBarY), kFrame.r, kFrame.g, kFrame.b, 0);
  EXPECT_COLOUR(At(kInfectionTile8X, kBarY), kFrame.r, kFrame.g, kFrame.b, 0);
  Finish();
}

TEST_F(HuntFrame, CameraFollowsThePlayer) {
  // The player walks a unit to the left; once the camera has settled there the wall, which
  // ended half a unit left of the start, lies half a unit right of the middle.
  gs_->player.pos = Vec2(-1.0, 0.0);
  gs_->camera.x = -1.0;
  Draw();
  const Colour wall = At(400, 100);
  EXPECT_GT(wall.g, 60);
  EXPECT_COLOUR(At(560, 100), 0, 0, 0, 0);
  Finish();
}

TEST_F(HuntFrame, DialogBoxWithPortrait) {
  Draw();
  EXPECT_COLOUR(At(500, 135), 0, 0, 0, 0);  // no dialog, no box
  Finish();

  gs_->dialog.lineCount = 1;
  gs_->dialog.lines = {"SI_TRV,Stranger,Hello"};
  gs_->dialog.active = 1;
  Draw();
  // The box runs from x 79 to 561 and from y 124 (dark red) to 263 (grey) at alpha 0.6; 11
  // rows below its top over the black background it reads 0.6 x (0.4 - 0.3 x 11 / 139) red.
  EXPECT_COLOUR(At(500, 135), 58, 1, 1, 3);
  EXPECT_COLOUR(At(570, 135), 0, 0, 0, 0);  // right of the box
  // The portrait fills (260, 162) to (380, 222) from the "SI_TRV" cell.
  const Colour portrait = At(320, 190);
  EXPECT_EQ(portrait.b, 200);
  EXPECT_GE(portrait.r, 228);
  EXPECT_GE(portrait.g, 180);
  EXPECT_LE(portrait.g, 188);
  Finish();
}

TEST_F(HuntFrame, VexilsHealthBarWhileHisFightIsOn) {
  // At 640 x 480 the bar runs from x 200 to 440 and from y 24 to 34; half health fills to 320.
  AddBoss(*gs_, 5.0f, 0.0f);
  gs_->bossHealth = 0.5f;
  const struct {
    const char* what;
    std::uint8_t fight, dead, over;
    bool shown;
  } cases[] = {
      {"before the fight", 0, 0, 0, false},
      {"during the fight", 1, 0, 0, true},
      {"once he is dead", 1, 1, 1, false},
      {"when the hunter has lost", 1, 0, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    gs_->bossFightActive = c.fight;
    gs_->bossDead = c.dead;
    gs_->gameOver = c.over;
    Draw();
    const Colour filled = At(260, 29), empty = At(400, 29);
    if (c.shown) {
      EXPECT_GT(filled.r, 150);
      EXPECT_LT(filled.g, 60);
      EXPECT_GT(empty.r, 30);
      EXPECT_LT(empty.r, 90) << "the lost half stays dark";
    } else {
      EXPECT_LT(filled.r, 30);
    }
    Finish();
  }
}

TEST_F(HuntFrame, ExplosionGlowAndSleepingZombies) {
  // A flash at half life right of the player: its own quad lies in a clear part of the atlas,
  // so what shows is the orange glow disc, 0.32 units wide, at 0.343 x 0.5 alpha in the middle.
  Actor* flash = AddActor(gs_->effects);
  flash->kind = KIND_EXPLOSION;
  flash->pos = Vec2(0.3, 0.1);
  flash->life = 0.5f;
  // A zombie in front of the flash, not awake yet.
  Actor* zombie = AddActor(gs_->zombies);
  zombie->kind = KIND_ZOMBIE_A;
  zombie->pos = Vec2(0.3, 0.0);
  zombie->activeFrom = static_cast<float>(WorldTime(*gs_) + 100.0);
  Draw();
  EXPECT_COLOUR(At(419, 207), 34, 19, 0, 3);
  EXPECT_COLOUR(At(419 + 120, 207), 0, 0, 0, 0);  // beyond the rim
  Finish();

  // Awake, its sprite (half cell (29, 17): 236, 140, 200) shows under the glow, which the
  // effects walk draws last: 0.83 of the sprite plus the glow's orange.
  zombie->activeFrom = 0.0f;
  Draw();
  EXPECT_COLOUR(At(419, 207), 230, 135, 166, 4);
  Finish();
}

// The map jump's door glows while the hunter stands where a jump takes him through: within 0.05
// of it both ways, on the ground, on a level that has a map jump; otherwise nothing shows there.
TEST_F(HuntFrame, DoorGlowsBrightWithinReachAndFaintlyFromAUnitAway) {
  glDeleteTextures(1, &atlas_);
  atlas_ = MakeAtlas(true);
  TheView().spriteTexture = atlas_;
  enum Glow { NONE, FAINT, BRIGHT };
  struct Case {
    const char* what;
    float doorX;
    float fallSpeed;
    const char* file;
    Glow glow;
  };
  const Case cases[] = {
      {"standing at the door", 0.0f, 0.0f, "next.eff", BRIGHT},
      {"0.04 beside it", 0.04f, 0.0f, "next.eff", BRIGHT},
      {"0.06 beside it", 0.06f, 0.0f, "next.eff", FAINT},
      {"in the air at it", 0.0f, -0.3f, "next.eff", FAINT},
      {"1.2 away", 1.2f, 0.0f, "next.eff", NONE},
      {"a level without a map jump", 0.0f, 0.0f, "", NONE},
  };
  int bright = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gs_->mapJump.fileName = c.file;
    gs_->mapJump.pos = Vec2(c.doorX, 0.005f);
    gs_->player.vel = Vec2(0.0f, c.fallSpeed);
    Draw();
    // Right of the hunter's sprite, level with the middle of the door, over the black floor.
    const Colour glow = At(372, 196);
    if (c.glow == BRIGHT) {
      EXPECT_GT(glow.r, 40);
      bright = std::max(bright, static_cast<int>(glow.r));
    } else if (c.glow == FAINT) {
      EXPECT_GT(glow.r, 5);
      EXPECT_LT(glow.r * 3 / 2, bright) << "well short of the glow at the door";
    } else {
      EXPECT_COLOUR(glow, 0, 0, 0, 0);
    }
    Finish();
  }
}

}  // namespace
