// SPDX-License-Identifier: GPL-3.0-or-later
// The display keys of "config.eff": numbers as written, the full-screen switch by upper-cased text.
#include "app/display.h"
#include "engine/display.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Runs each case in a folder of its own, since the game reads "config.eff" from where it runs.
class DisplayConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    home_ = cwd;
    char tmpl[] = "/tmp/gm_display_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    ASSERT_EQ(chdir(dir_.c_str()), 0);
  }
  void TearDown() override {
    EXPECT_EQ(chdir(home_.c_str()), 0);
    std::system(("rm -rf '" + dir_ + "'").c_str());
  }
  void WriteConfig(const std::string& text) {
    FILE* f = std::fopen("config.eff", "wb");
    ASSERT_NE(f, nullptr);
    std::fputs(text.c_str(), f);
    std::fclose(f);
  }
  std::string home_, dir_;
};

TEST_F(DisplayConfigTest, FullScreenSwitchComparesTheUpperCasedText) {
  constexpr int32_t kUnset = 12345;
  const struct {
    const char* line;  // the fullscreen line, or "" for none
    int32_t mode;
  } cases[] = {
      {"fullscreen = \"NO\"", GLFW_WINDOW},  {"fullscreen = \"no\"", GLFW_WINDOW},
      {"fullscreen = \"YES\"", GLFW_FULLSCREEN}, {"fullscreen = \"yes\"", GLFW_FULLSCREEN},
      {"fullscreen = \"Yes\"", GLFW_FULLSCREEN}, {"fullscreen = \"1\"", kUnset},
      {"fullscreen = \"TRUE\"", kUnset},       {"", kUnset},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    WriteConfig(std::string("config_vars {\n\tres_bits = 16\n\tres_x = 1024\n\tres_y = 768.9\n\t") +
                c.line + "\n}\n");
    DisplaySettings.windowMode = kUnset;
    LoadDisplayConfig();
    EXPECT_EQ(DisplaySettings.bits, 16);
    EXPECT_EQ(DisplaySettings.width, 1024);
    EXPECT_EQ(DisplaySettings.height, 768);  // rounded down
    EXPECT_EQ(DisplaySettings.windowMode, c.mode);
  }
}

TEST_F(DisplayConfigTest, NoFileReadsEveryNumberAsZero) {
  DisplaySettings.bits = 32;
  DisplaySettings.width = 800;
  DisplaySettings.windowMode = GLFW_WINDOW;
  LoadDisplayConfig();
  EXPECT_EQ(DisplaySettings.bits, 0);
  EXPECT_EQ(DisplaySettings.width, 0);
  EXPECT_EQ(DisplaySettings.height, 0);
  EXPECT_EQ(DisplaySettings.windowMode, GLFW_WINDOW);  // left as it was
}

TEST_F(DisplayConfigTest, NoWindowWithoutUsableColourDepthAndTheReasonSaysWhy) {
  const struct {
    const char* config;  // nullptr: no file
    const char* reason;
  } cases[] = {
      {nullptr, "\"config.eff\" is missing"},
      {"config_vars {\n\tres_bits = 24\n\tres_x = 800\n\tres_y = 600\n}\n", "is 24; it must be 16 or 32"},
      {"config_vars {\n\tres_x = 800\n}\n", "is 0; it must be 16 or 32"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    std::remove("config.eff");
    if (c.config) WriteConfig(c.config);
    LoadDisplayConfig();
    std::string why;
    EXPECT_FALSE(TryOpenWindow(why));
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    EXPECT_EQ(why.find('\n'), std::string::npos);
  }
}

}  // namespace

namespace {

TEST(FatalExitTest, ReportsFailureNotSuccess) {
  // No terminal to wait on in the child, so it must not hang for a key.
  EXPECT_EXIT((std::freopen("/dev/null", "r", stdin), FatalExit("the crypt is sealed")),
              ::testing::ExitedWithCode(1), "^Exit_Error: the crypt is sealed\n$");
}

}  // namespace
