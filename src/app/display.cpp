// SPDX-License-Identifier: GPL-3.0-or-later
// Window opening and the OpenGL start state, on GLFW 3 standing in for the old GLFW 2 calls.
#include "app/display.h"

#include "app/config.h"
#include "app/resolution.h"
#include "data/eff_class.h"
#include "data/file_write.h"
#include "engine/display.h"
#include "engine/frame_pace.h"
#include "engine/game_paths.h"
#include "platform/input_glfw.h"
#include "platform/window.h"

#include <GL/gl.h>
#include <GL/glu.h>
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <dlfcn.h>
#include <link.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

std::string gLastGlfwError;
int gFrameCapOverride = 0;  // --max-fps, for this run only

constexpr int kMaxWindowSide = 16384;

void RememberGlfwError(int, const char* description) {
  gLastGlfwError = description ? description : "";
}

// An X server still letting its last client go can refuse the next one for a moment (connect()
// fails with EAGAIN; Xvfb does it when windows open one after another), so a display that will
// not open is tried a few more times a tenth of a second apart. Other failures are final.
bool StartGlfw() {
  for (int attempt = 1;; ++attempt) {
    if (glfwInit() == GLFW_TRUE) return true;
    if (attempt == 5 || gLastGlfwError.find("open display") == std::string::npos) return false;
    usleep(100000);
  }
}

// The proportions of the window as opened: the picture keeps them however the window is resized.
int gAspectWidth = 4, gAspectHeight = 3;

void FramebufferCallback(GLFWwindow*, int width, int height) { OnFramebufferResize(width, height); }

// The full-screen keys change a setting like the options screen does, so it is saved the same way.
void SaveWindowMode() { WriteConfig(); }

// The settings file as the player finds it: by name in the working folder, by path elsewhere.
std::string ConfigName() {
  return ConfigPath() == "config.eff" ? std::string("\"config.eff\"") : "\"" + ConfigPath() + "\"";
}

#if defined(__SANITIZE_ADDRESS__)
int PinLibrary(dl_phdr_info* info, size_t, void*) {
  if (info->dlpi_name && info->dlpi_name[0] != '\0')
    dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
  return 0;
}
#endif

// Closing GLFW unloads the GL driver, and LeakSanitizer then finds the driver's last little
// allocations with no library to name them by, so no suppression can match them and every
// sanitized run would end with status 1. A sanitized game keeps what it has loaded until it
// exits; the suppressions then see the driver's name.
void KeepLibrariesForLeakReports() {
#if defined(__SANITIZE_ADDRESS__)
  dl_iterate_phdr(PinLibrary, nullptr);
#endif
}

std::string WithGlfwReason(const std::string& text) {
  return gLastGlfwError.empty() ? text : text + " (" + gLastGlfwError + ")";
}

void SetPerspective(int width, int height) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glViewport(DisplaySettings.viewX, DisplaySettings.viewY, width, height);
  // A window squeezed to no height would divide by zero; its picture is not seen anyway.
  const double aspect = static_cast<double>(width) / (height > 0 ? height : 1);
  gluPerspective(40.0, aspect, 0.01, 1000.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

void CopyVideoModes() {
  DisplaySettingsRecord& d = DisplaySettings;
  std::memset(d.videoModes, 0, sizeof d.videoModes);
  d.videoModeCount = 0;
  GLFWmonitor* monitor = glfwGetPrimaryMonitor();
  if (!monitor) return;
  int count = 0;
  const GLFWvidmode* modes = glfwGetVideoModes(monitor, &count);
  if (!modes) return;
  for (int i = 0; i < count && i < VIDEO_MODE_MAX; ++i) {
    d.videoModes[i] = VideoMode{modes[i].width, modes[i].height, modes[i].redBits,
                                modes[i].greenBits, modes[i].blueBits};
    d.videoModeCount = i + 1;
  }
  if (const GLFWvidmode* desktop = glfwGetVideoMode(monitor))
    AddCommonWindowSizes(desktop->width, desktop->height);
}

// Waits for one key press on a terminal; with no terminal there is nobody to wait for.
void WaitForConsoleKey() {
  if (!isatty(STDIN_FILENO)) return;
  termios saved;
  if (tcgetattr(STDIN_FILENO, &saved) != 0) return;
  termios raw = saved;
  raw.c_lflag &= ~(ICANON | ECHO);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  char c;
  while (read(STDIN_FILENO, &c, 1) < 0 && errno == EINTR) {
  }
  tcsetattr(STDIN_FILENO, TCSANOW, &saved);
}

}  // namespace

void StartUp() {
  EnterGameFolders();
  // A file-size limit must fail a save (the old file stays), not kill the game.
  std::signal(SIGXFSZ, SIG_IGN);
  // Left by a game killed in the middle of saving; the settings file itself is whole.
  RemoveStaleTemporaries(ConfigPath());
  LoadDisplayConfig();
  OpenWindow();
  InitGL();
}

void LoadDisplayConfig() {
  eff_class doc;
  load(doc, ConfigPath());
  ReadDisplayKeys(doc);
}

bool TryOpenWindow(std::string& why) {
  const DisplaySettingsRecord& d = DisplaySettings;
  gLastGlfwError.clear();
  glfwSetErrorCallback(RememberGlfwError);
  const bool started = StartGlfw();

  if (d.bits != 16 && d.bits != 32) {
    const std::string trouble = ConfigTrouble(ConfigPath());
    if (!trouble.empty()) {
      why = trouble;
    } else {
      why = "\"config_vars:res_bits\" in " + ConfigName() + " is " + std::to_string(d.bits) +
            "; it must be 16 or 32 (or delete the file to get the defaults)";
    }
    glfwTerminate();
    return false;
  }
  if (!started) {
    why = WithGlfwReason("GLFW could not start");
    glfwTerminate();
    return false;
  }

  glfwDefaultWindowHints();
  const bool deep = d.bits == 32;
  glfwWindowHint(GLFW_RED_BITS, deep ? 8 : 5);
  glfwWindowHint(GLFW_GREEN_BITS, deep ? 8 : 6);
  glfwWindowHint(GLFW_BLUE_BITS, deep ? 8 : 5);
  glfwWindowHint(GLFW_ALPHA_BITS, deep ? 8 : 0);
  glfwWindowHint(GLFW_DEPTH_BITS, 24);
  glfwWindowHint(GLFW_STENCIL_BITS, 8);
  GLFWmonitor* monitor = d.windowMode == GLFW_FULLSCREEN ? glfwGetPrimaryMonitor() : nullptr;
  // The old library filled in a missing side: 640x480 for none, 4:3 from the one given.
  int width = d.width, height = d.height;
  if (width <= 0 && height <= 0) width = 640, height = 480;
  else if (width <= 0) width = static_cast<int>(std::min<int64_t>(int64_t{height} * 4 / 3, INT32_MAX));
  else if (height <= 0) height = width / 4 * 3 + width % 4 * 3 / 4;
  // The window class names the game for a desktop's task bar, whatever the title says (the
  // desktop entry's StartupWMClass).
  glfwWindowHintString(GLFW_X11_CLASS_NAME, "ghoulmarch");
  glfwWindowHintString(GLFW_X11_INSTANCE_NAME, "ghoulmarch");
  // X11 keeps window sides in 16 bits and GL drivers draw at most 16384 pixels a side; asking
  // for more ends in a protocol error that kills the game without a word.
  if (width > kMaxWindowSide || height > kMaxWindowSide) {
    why = "the display cannot give a " + std::to_string(width) + "x" + std::to_string(height) +
          " window; \"config_vars:res_x\" and \"res_y\" in \"config.eff\" must be at most " +
          std::to_string(kMaxWindowSide);
    glfwTerminate();
    return false;
  }
  GLFWwindow* window = glfwCreateWindow(width, height, "Loading...", monitor, nullptr);
  if (!window) {
    why = WithGlfwReason("the display gave no " + std::to_string(width) + "x" +
                         std::to_string(height) + " window with " + std::to_string(d.bits) +
                         "-bit colour");
    glfwTerminate();
    return false;
  }
  glfwMakeContextCurrent(window);
  KeepLibrariesForLeakReports();
  SetGameWindow(window);
  UseWindowInput();
  ApplyFrameRate();
  glfwSetWindowTitle(window, "Loading...");
  gAspectWidth = width;
  gAspectHeight = height;
  SetWindowedSize(width, height);
  SetWindowModeHook(SaveWindowMode);
  // The framebuffer's size, not the window's: on a scaled (HiDPI) screen it has more pixels.
  glfwSetFramebufferSizeCallback(window, FramebufferCallback);
  // GLFW 3 does not call the handler on installation the way the old library did.
  glfwGetFramebufferSize(window, &width, &height);
  OnFramebufferResize(width, height);
  CopyVideoModes();
  return true;
}

void SetFrameCapOverride(int fps) { gFrameCapOverride = fps > 0 ? fps : 0; }

void ApplyFrameRate() {
  const int cap = gFrameCapOverride > 0 ? gFrameCapOverride : DisplaySettings.frameCap;
  if (!GameWindow()) return;
  if (cap > 0) {
    // A rate of the player's own: the display's vsync would hold it to the display's rate.
    glfwSwapInterval(0);
    SetFrameRate(cap);
    return;
  }
  glfwSwapInterval(1);
  int hz = 0;
  if (GLFWmonitor* monitor = glfwGetPrimaryMonitor())
    if (const GLFWvidmode* mode = glfwGetVideoMode(monitor)) hz = mode->refreshRate;
  // Where the display has no vsync (a virtual one) the loop sleeps to this rate instead.
  SetFrameRate(hz > 0 ? hz : 60);
}

void OpenWindow() {
  std::string why;
  if (TryOpenWindow(why)) return;
  std::fprintf(stderr, "ghoulmarch: cannot open the window: %s\n", why.c_str());
  std::exit(1);
}

void OnFramebufferResize(int width, int height) {
  // A minimised window has no pixels; the picture it will show again keeps its size.
  if (width <= 0 || height <= 0) return;
  const PictureRect r = FitPicture(gAspectWidth, gAspectHeight, width, height);
  DisplaySettings.viewX = r.x;
  DisplaySettings.viewY = r.y;
  OnResize(r.width, r.height);
}

void OnResize(int width, int height) {
  DisplaySettings.width = width;
  DisplaySettings.height = height;
  SetPerspective(width, height);
}

void InitGL() {
  SetPerspective(DisplaySettings.width, DisplaySettings.height);

  glShadeModel(GL_SMOOTH);
  glClearDepth(1.0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);

  glEnable(GL_COLOR_MATERIAL);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);

  // Sprites cut their shapes out of the atlas with alpha: nearly transparent texels vanish.
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_GREATER, 0.1f);

  // w = 0 everywhere: the light's "position" is a direction.
  const GLfloat ambient[4] = {0.028f, 0.029f, 0.028f, 0.0f};
  const GLfloat diffuse[4] = {0.36f, 0.28f, 0.2f, 0.0f};
  const GLfloat specular[4] = {0.9f, 0.7f, 5.0f, 0.0f};
  const GLfloat position[4] = {3.0f, 3.0f, 3.0f, 0.0f};
  glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
  glLightfv(GL_LIGHT0, GL_SPECULAR, specular);
  glLightfv(GL_LIGHT0, GL_POSITION, position);

  glMaterialf(GL_FRONT, GL_SHININESS, 75.0f);

  glEnable(GL_LIGHT0);
  glEnable(GL_LIGHTING);
  glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);

  glCullFace(GL_BACK);
  glEnable(GL_CULL_FACE);

  glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
  glHint(GL_FOG_HINT, GL_FASTEST);

  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_BLEND);

  glPolygonMode(GL_FRONT, GL_FILL);
  glEnable(GL_LINE_SMOOTH);
}

void CloseWindow() {
  SetGameWindow(nullptr);
  glfwTerminate();
}

void FatalExit(const std::string& message) {
  std::fprintf(stderr, "Exit_Error: %s\n", message.c_str());
  CloseWindow();
  WaitForConsoleKey();
  // A fatal error must not look like success to whoever started the game.
  std::exit(1);
}
