// SPDX-License-Identifier: GPL-3.0-or-later
// "config.eff" as the game reads and writes it: the read rules, the written layout, unknown keys
// kept in place, volumes rounded halves to even, and settings that survive a damaged file.
#include "app/config.h"
#include "app/menu_state.h"
#include "engine/actions.h"
#include "engine/keys.h"
#include "data/eff_class.h"
#include "engine/display.h"

#include <gtest/gtest.h>

#include <string>

#include "app_folder.h"

#include <sys/stat.h>

namespace {

// One full set of the values ReadConfig and WriteConfig move: the display side, difficulty as the
// 0, 1 or 2 that stand for "easy", "med" and "hard" in the file, and the two volumes.
struct Settings {
  int32_t bits, width, height, windowMode;
  int difficulty;
  float music, sfx;
};

// Loads a set into the globals WriteConfig takes its values from; difficulty is narrowed to the
// byte MenuState keeps.
void Apply(const Settings& s) {
  DisplaySettings.bits = s.bits;
  DisplaySettings.width = s.width;
  DisplaySettings.height = s.height;
  DisplaySettings.windowMode = s.windowMode;
  MenuState.difficulty = static_cast<uint8_t>(s.difficulty);
  MenuState.musicVolume = s.music;
  MenuState.sfxVolume = s.sfx;
}

// Zeroes every value so a following ReadConfig must supply each one; a value left over from before
// a write would otherwise pass ExpectHeld unnoticed.
void Forget() { Apply({0, 0, 0, 0, 0, 0.0f, 0.0f}); }

// What the game holds after reading the file back in.
void ExpectHeld(const Settings& s) {
  EXPECT_EQ(DisplaySettings.bits, s.bits);
  EXPECT_EQ(DisplaySettings.width, s.width);
  EXPECT_EQ(DisplaySettings.height, s.height);
  EXPECT_EQ(DisplaySettings.windowMode, s.windowMode);
  EXPECT_EQ(MenuState.difficulty, s.difficulty);
  EXPECT_EQ(MenuState.musicVolume, s.music);
  EXPECT_EQ(MenuState.sfxVolume, s.sfx);
}

// Reads the file as it stands now, through the same eff_class loader, and looks a value up by its
// "group:key" path.
std::string Value(const std::string& key) {
  eff_class doc;
  load(doc, "config.eff");
  return getString(doc, key);
}

TEST(ConfigTest, ReadRulesForDifficultyAndVolumes) {
  const struct {
    const char* difficulty;  // nullptr: no line
    int expected;
  } difficulties[] = {
      {"\"easy\"", 0}, {"\"med\"", 1},    {"\"hard\"", 2},    {"\"Hard\"", 0},
      {"\"HARD\"", 0}, {"\"medium\"", 0}, {"\"med \"", 0},    {nullptr, 0},
  };
  TempFolder folder;
  for (const auto& c : difficulties) {
    SCOPED_TRACE(c.difficulty ? c.difficulty : "(none)");
    WriteText("config.eff", std::string("config_vars {\n\tres_bits = 32\n") +
                                (c.difficulty ? std::string("\tdifficulty = ") + c.difficulty + "\n" : "") +
                                "}\n");
    // Set to 2 before each read, so the cases that expect 0 show the value is replaced, not left
    // over.
    MenuState.difficulty = 2;
    ReadConfig();
    // Only the three exact spellings count; a different case, a longer word, a trailing space or
    // no line at all each give 0.
    EXPECT_EQ(MenuState.difficulty, c.expected);
  }

  const struct {
    const char* text;
    float volume;
  } volumes[] = {{"255", 255.0f}, {"0", 0.0f}, {"12.7", 12.0f}, {"300", 300.0f},
                 {"-5", -5.0f},   {"loud", 0.0f}, {"&HFF", 255.0f}};
  // Volumes are taken as written: "12.7" keeps only its whole part, 12, out-of-range numbers pass
  // unclamped, a word gives 0, and the "&H" form reads as 255 per the table.
  for (const auto& c : volumes) {
    SCOPED_TRACE(c.text);
    WriteText("config.eff", std::string("config_vars {\n\tmusicvol = ") + c.text +
                                "\n\tsoundfxvol = " + c.text + "\n}\n");
    ReadConfig();
    EXPECT_EQ(MenuState.musicVolume, c.volume);  // read as written, not clamped
    EXPECT_EQ(MenuState.sfxVolume, c.volume);
  }
}

TEST(ConfigTest, WritingWithoutAFileGivesTheGamesLayout) {
  TempFolder folder;
  // With no file the whole layout comes from WriteConfig: CRLF line ends, a blank line before the
  // group, after its opening and before its closing, and the keys in a fixed order.
  Apply({32, 800, 600, GLFW_WINDOW, 0, 255.0f, 255.0f});
  WriteConfig();
  EXPECT_EQ(ReadText("config.eff"),
            "\r\nconfig_vars {\r\n\r\n\tres_bits = 32\r\n\tres_x = 800\r\n\tres_y = 600\r\n"
            "\tfullscreen = \"NO\"\r\n\tdifficulty = \"easy\"\r\n\tmusicvol = 255\r\n"
            "\tsoundfxvol = 255\r\n\r\n}\r\n");
}

TEST(ConfigTest, UnknownKeysKeepTheirValuesAndPlaces) {
  TempFolder folder;
  WriteText("config.eff",
            "player {\n\tname = \"Ann Lee\"\n}\n"
            "config_vars {\n\tres_x = 640\n\tgamma = 1.2\n\tmusicvol = 10\n\tres_bits = 16\n}\n"
            "mods = \"none\"\n");
  // res_x, musicvol and res_bits already stand in the file, so they are rewritten where they are;
  // the player group, gamma and the top-level mods line pass through unchanged.
  Apply({32, 800, 600, GLFW_FULLSCREEN, 1, 200.0f, 100.5f});
  WriteConfig();
  // Known keys stay where they stood; the ones the file lacked close the group, in write order.
  EXPECT_EQ(ReadText("config.eff"),
            "\r\nplayer {\r\n\r\n\tname = \"Ann Lee\"\r\n\r\n}\r\n"
            "\r\nconfig_vars {\r\n\r\n\tres_x = 800\r\n\tgamma = 1.2\r\n\tmusicvol = 200\r\n"
            "\tres_bits = 32\r\n\tres_y = 600\r\n\tfullscreen = \"YES\"\r\n"
            "\tdifficulty = \"med\"\r\n\tsoundfxvol = 100\r\n\r\n}\r\n"
            "\r\nmods = \"none\"\r\n");
}

TEST(ConfigTest, VolumesAreWrittenRoundedHalvesToEven) {
  const struct {
    float volume;
    const char* written;
  } cases[] = {{0.5f, "0"},     {1.5f, "2"},     {2.5f, "2"},    {127.5f, "128"},
               {128.5f, "128"}, {254.5f, "254"}, {99.4f, "99"},  {99.6f, "100"},
               {255.0f, "255"}, {0.0f, "0"}};
  TempFolder folder;
  // Each volume is written as a whole number, with halves going to the even neighbour: 0.5 gives
  // 0, 1.5 and 2.5 both give 2, and 127.5 and 128.5 both give 128.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.volume);
    Apply({32, 800, 600, GLFW_WINDOW, 0, c.volume, c.volume});
    WriteConfig();
    EXPECT_EQ(Value("config_vars:musicvol"), c.written);
    EXPECT_EQ(Value("config_vars:soundfxvol"), c.written);
  }
}

TEST(ConfigTest, WhatIsWrittenReadsBackTheSame) {
  const Settings cases[] = {
      {32, 800, 600, GLFW_WINDOW, 0, 255.0f, 255.0f},
      {16, 1024, 768, GLFW_FULLSCREEN, 1, 0.0f, 17.0f},
      {32, 640, 480, GLFW_WINDOW, 2, 128.0f, 0.0f},
  };
  TempFolder folder;
  // Each set is written, forgotten and read back; the three cover all three difficulties, both
  // window modes and volumes at 0, 255 and in between.
  for (const Settings& s : cases) {
    SCOPED_TRACE(s.difficulty);
    Apply(s);
    WriteConfig();
    Forget();
    ReadConfig();
    ExpectHeld(s);
  }
}

TEST(ConfigTest, AWindowModeOfNeitherKindLeavesTheFullScreenKeyAlone) {
  TempFolder folder;
  // A window mode of 0 is neither GLFW_WINDOW nor GLFW_FULLSCREEN, so WriteConfig adds no
  // fullscreen line to a new file.
  Apply({32, 800, 600, 0, 0, 1.0f, 1.0f});
  WriteConfig();
  EXPECT_EQ(ReadText("config.eff").find("fullscreen"), std::string::npos);
  WriteText("config.eff", "config_vars {\n\tfullscreen = \"yes\"\n}\n");
  // A fullscreen line that is already there, here in lower case, is also left exactly as it
  // stands.
  WriteConfig();
  EXPECT_EQ(Value("config_vars:fullscreen"), "yes");
}

TEST(ConfigTest, SettingsSurviveWhateverTheFileHeld) {
  // A literal with embedded zero bytes; its length comes from sizeof minus one, so the string
  // keeps the zeros that a length count stopping at the first zero would drop.
  static const char kBinary[] = "\x89PNG\r\n\x1a\n\0\0{\xff}=\"\t:";
  const struct {
    const char* name;
    std::string text;
    const char* keptKey;  // an unknown key that must still read back, or nullptr
    const char* keptValue;
  } cases[] = {
      {"group never closed", "config_vars {\n\tgamma = 1.2\n\tres_x = 640\n", "config_vars:gamma",
       "1.2"},
      {"keys spelt as paths at the top", "config_vars:res_x = 5\nconfig_vars:musicvol = 1\nx = 1\n",
       "x", "1"},
      {"stray closings", "}\n}\nconfig_vars {\n\tres_x = 1\n}\n}\n", nullptr, nullptr},
      {"a value that opens a group", "config_vars {\n\tres_x = 64{\n\tgamma = 2\n}\n", nullptr,
       nullptr},
      {"the group nested elsewhere", "outer {\n\tconfig_vars {\n\t\tres_x = 3\n\t}\n}\n", nullptr,
       nullptr},
      {"binary bytes", std::string(kBinary, sizeof kBinary - 1) + "config_vars{\n", nullptr, nullptr},
  };
  const Settings s{32, 800, 600, GLFW_WINDOW, 2, 77.0f, 66.0f};
  TempFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteText("config.eff", c.text);
    Apply(s);
    // The first write has to turn each damaged file into one from which ReadConfig gets the full
    // set back, and the named unknown key, where there is one, must still read back under its
    // path.
    WriteConfig();
    Forget();
    ReadConfig();
    ExpectHeld(s);
    if (c.keptKey) {
      EXPECT_EQ(Value(c.keptKey), c.keptValue);
    }
    // The next write starts from what this one left and keeps it readable.
    WriteConfig();
    Forget();
    ReadConfig();
    ExpectHeld(s);
  }
}

TEST(ConfigTest, ACutOffFileLeavesNoStaleCopiesOrBrokenTail) {
  TempFolder folder;
  WriteText("config.eff",
            "config_vars {\n\n\tres_bits = 32\n\tres_x = 800\n\tgamma = 1.2\n\tfullscreen = "
            "\"NO\"\n\tdiffic");
  const Settings s{32, 1024, 768, GLFW_WINDOW, 2, 10.0f, 20.0f};
  Apply(s);
  // The file ends in the middle of a key, so WriteConfig must neither copy the broken fragment nor
  // add a known key a second time beside the one it already had.
  WriteConfig();
  const std::string text = ReadText("config.eff");
  for (const char* key : {"res_bits", "res_x", "res_y", "fullscreen", "difficulty", "musicvol",
                          "soundfxvol", "gamma"}) {
    SCOPED_TRACE(key);
    const size_t at = text.find(key);
    ASSERT_NE(at, std::string::npos) << text;
    EXPECT_EQ(text.find(key, at + 1), std::string::npos) << "written once\n" << text;
  }
  EXPECT_EQ(text.find("diffic\r"), std::string::npos) << text;
  EXPECT_EQ(Value("config_vars:gamma"), "1.2");
  Forget();
  ReadConfig();
  ExpectHeld(s);
}

TEST(ConfigTest, AFileOrFolderWithoutWriteBitsIsNeverReplaced) {
  const char kOld[] = "config_vars {\n\tres_bits = 16\n\tgamma = 3\n}\n";
  const struct {
    const char* name;
    bool lockFile, lockFolder;
    const char* says;
  } cases[] = {
      {"read-only file", true, false, "\"config.eff\" is read-only"},
      {"read-only folder", false, true, "the folder of \"config.eff\" is read-only"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    WriteText("config.eff", kOld);
    if (c.lockFile) chmod("config.eff", 0444);
    // 0555 on the working folder bars creating or removing entries in it, while the old file
    // itself stays writable.
    if (c.lockFolder) chmod(".", 0555);
    Apply({32, 800, 600, GLFW_WINDOW, 2, 1.0f, 2.0f});
    testing::internal::CaptureStderr();
    // Two writes, so the check below sees the message printed once rather than once per write.
    WriteConfig();
    WriteConfig();
    const std::string err = testing::internal::GetCapturedStderr();
    // The write bits come back before any check, since an ASSERT can end the iteration early and
    // TempFolder's removal needs a writable folder.
    chmod(".", 0755);
    EXPECT_EQ(ReadText("config.eff"), kOld);
    struct stat st;
    ASSERT_EQ(stat("config.eff", &st), 0);
    // The mode must stay as it was before the writes: 0444 when the file was locked, otherwise the
    // mode WriteText left, which the test expects to be 0644.
    EXPECT_EQ(st.st_mode & 0777, c.lockFile ? 0444u : 0644u);
    // One line, said once however often the settings change, and the settings stay.
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
    EXPECT_NE(err.find("not saved"), std::string::npos) << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
    EXPECT_EQ(MenuState.difficulty, 2);
  }
}

TEST(ConfigTest, TroubleWithTheFileIsNamedWithAWayToStartOver) {
  const struct {
    const char* name;
    const char* text;  // nullptr: a folder named config.eff; "": no file
    const char* says;  // nullptr: no trouble
  } cases[] = {
      {"missing", "", "is missing"},
      {"a folder", nullptr, "is a folder"},
      {"no settings group", "player {\n\tres_bits = 32\n}\n", "holds no \"config_vars\" group"},
      {"only a blank line", "\n", "holds no \"config_vars\" group"},
      {"byte-order mark", "\xEF\xBB\xBF" "config_vars {\n\tres_bits = 32\n}\n", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    if (!c.text) mkdir("config.eff", 0755);
    else if (*c.text) WriteText("config.eff", c.text);
    // ConfigTrouble returns one line naming the problem, or an empty string for a usable file; a
    // leading UTF-8 byte-order mark still counts as usable.
    const std::string trouble = ConfigTrouble("config.eff");
    if (!c.says) {
      EXPECT_EQ(trouble, "");
      ReadConfig();
      EXPECT_EQ(DisplaySettings.bits, 32);
      continue;
    }
    EXPECT_NE(trouble.find(c.says), std::string::npos) << trouble;
    EXPECT_EQ(trouble.find('\n'), std::string::npos) << trouble;
    // A missing file gets no advice to delete or remove it; every other kind of trouble must carry
    // that advice.
    if (c.text && *c.text == 0) continue;  // nothing to delete
    EXPECT_TRUE(trouble.find("delete it") != std::string::npos ||
                trouble.find("remove it") != std::string::npos)
        << trouble;
  }
}

TEST(ConfigTest, ASideTheFileLeavesOutKeepsTheOpenWindowsSize) {
  TempFolder folder;
  // A width and height of 0 leave the current size in DisplaySettings as it was; nonzero values
  // replace it.
  WriteText("config.eff", "config_vars {\n\tres_bits = 32\n\tres_x = 0\n\tres_y = 0\n}\n");
  DisplaySettings.width = 640;
  DisplaySettings.height = 480;
  ReadConfig();
  EXPECT_EQ(DisplaySettings.width, 640);
  EXPECT_EQ(DisplaySettings.height, 480);
  WriteText("config.eff", "config_vars {\n\tres_bits = 32\n\tres_x = 1024\n\tres_y = 768\n}\n");
  ReadConfig();
  EXPECT_EQ(DisplaySettings.width, 1024);
}

}  // namespace

namespace {

// The frame cap: read within 0..1000 (0, the display's own rate, also for no key), kept in its
// place, and added to a file only once the player has chosen one.
TEST(ConfigTest, FrameCapIsReadBoundedAndKeptInPlace) {
  const struct {
    const char* line;  // nullptr: no frame_cap line
    int32_t held;
  } cases[] = {{"\tframe_cap = 144\n", 144}, {"\tframe_cap = 0\n", 0}, {"\tframe_cap = -5\n", 0},
               {"\tframe_cap = 99999\n", 1000}, {nullptr, 0}};
  TempFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line ? c.line : "no line");
    const std::string text = std::string("config_vars {\n\tres_bits = 32\n") +
                             (c.line ? c.line : "") + "\tres_x = 640\n}\n";
    WriteText("config.eff", text);
    // The frame cap is clamped into 0..1000 on reading: -5 gives 0 and 99999 gives 1000; without a
    // line it is 0.
    ReadConfig();
    EXPECT_EQ(DisplaySettings.frameCap, c.held);
    WriteConfig();
    const std::string written = ReadText("config.eff");
    if (c.line) {
      // The line is written back before res_x, where it stood, with the clamped value in place of
      // what the file held.
      EXPECT_LT(written.find("frame_cap"), written.find("res_x")) << "kept where it stood";
      EXPECT_EQ(Value("config_vars:frame_cap"), std::to_string(c.held));
    } else {
      EXPECT_EQ(written.find("frame_cap"), std::string::npos) << "an older file stays as it was";
    }
  }
  DisplaySettings.frameCap = 60;
  WriteConfig();
  EXPECT_EQ(Value("config_vars:frame_cap"), "60");
  // DisplaySettings is global and shared with the later tests, so the cap goes back to 0.
  DisplaySettings.frameCap = 0;
}

}  // namespace

namespace {

// The controls group: a file without it means the game's own keys; a key name the game does not
// know is said on one line and leaves that action's default; the group is written back in place.
TEST(ConfigTest, ControlsAreReadWithDefaultsForWhatIsMissingOrUnknown) {
  TempFolder folder;
  WriteText("config.eff", "config_vars {\n\tres_bits = 32\n}\n");
  // A non-default key is set first, so the check below shows that a file without a controls group
  // resets every binding rather than keeping the old ones.
  TheBindings().keys[ACTION_JUMP][0] = 'Q';
  ReadConfig();
  EXPECT_TRUE(TheBindings() == DefaultBindings()) << "no group: the old keys";

  WriteText("config.eff",
            "config_vars {\n\tres_bits = 32\n}\ncontrols {\n\tjump = \"w\"\n\tfire = \"NOPE\"\n"
            "\tgrenade = \"X,TAB\"\n\tmine = \"F\"\n}\n");
  testing::internal::CaptureStderr();
  ReadConfig();
  const std::string said = testing::internal::GetCapturedStderr();
  // Key names are matched regardless of case, so "w" binds 'W'; a comma splits one action's value
  // into its first and second key.
  EXPECT_EQ(TheBindings().keys[ACTION_JUMP][0], 'W');
  EXPECT_EQ(TheBindings().keys[ACTION_FIRE][0], DefaultBindings().keys[ACTION_FIRE][0]);
  EXPECT_EQ(TheBindings().keys[ACTION_GRENADE][0], 'X');
  EXPECT_EQ(TheBindings().keys[ACTION_GRENADE][1], KEY_TAB);
  // An unknown key name produces exactly one stderr line, and that action keeps its default key.
  EXPECT_EQ(said,
            "ghoulmarch: \"controls:fire\" in \"config.eff\" names an unknown key (\"NOPE\"); fire "
            "keeps its default key\n");
  WriteConfig();
  const std::string written = ReadText("config.eff");
  EXPECT_NE(written.find("\tjump = \"W\""), std::string::npos);
  EXPECT_NE(written.find("\tfire = \"SPACE\""), std::string::npos);
  // The mine line is carried through as the file held it, and the lines keep their order.
  EXPECT_NE(written.find("\tmine = \"F\""), std::string::npos) << "unknown keys are kept";
  EXPECT_LT(written.find("jump"), written.find("mine")) << "in their places";
  // The bindings are global, so they are reset for the tests that follow.
  TheBindings() = DefaultBindings();
}

}  // namespace
