// Reading and writing "config.eff": the display keys, the difficulty and the two volumes.
#include "app/config.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "app/menu_state.h"
#include "data/eff_class.h"
#include "engine/display.h"

namespace {

const char kConfigPath[] = "config.eff";

const char* DifficultyText(int difficulty) {
  switch (difficulty) {
    case 1: return "med";
    case 2: return "hard";
    default: return "easy";
  }
}

// A volume as stored: the nearest whole number, halves to even (the default rounding mode),
// saturated like every other number the game writes.
int32_t StoredVolume(float volume) { return NumberToInteger(std::nearbyint(volume)); }

// The console lines the game writes while saving; with no terminal there is no console.
bool HaveConsole() { return isatty(STDOUT_FILENO) == 1; }

void SetSettings(eff_class& doc) {
  const DisplaySettingsRecord& d = DisplaySettings;
  setInteger(doc, "config_vars:res_bits", d.bits);
  setInteger(doc, "config_vars:res_x", d.width);
  setInteger(doc, "config_vars:res_y", d.height);
  if (d.windowMode == GLFW_WINDOW) setString(doc, "config_vars:fullscreen", "NO");
  if (d.windowMode == GLFW_FULLSCREEN) setString(doc, "config_vars:fullscreen", "YES");
  // A frame cap is written once chosen, or where the file has the key: an older file of the
  // player's without it stays as it was.
  if (d.frameCap != 0 || findKey(doc, "config_vars:frame_cap"))
    setInteger(doc, "config_vars:frame_cap", d.frameCap);
  setString(doc, "config_vars:difficulty", DifficultyText(MenuState.difficulty));
  setInteger(doc, "config_vars:musicvol", StoredVolume(MenuState.musicVolume));
  setInteger(doc, "config_vars:soundfxvol", StoredVolume(MenuState.sfxVolume));
}

// Whether the bytes about to be written give back every setting when the game reads them.
bool ReadsBackSettings(eff_class& doc) {
  eff_class check;
  loadText(check, saveText(doc), kConfigPath);
  const DisplaySettingsRecord& d = DisplaySettings;
  if (getInteger(check, "config_vars:res_bits") != d.bits) return false;
  if (getInteger(check, "config_vars:res_x") != d.width) return false;
  if (getInteger(check, "config_vars:res_y") != d.height) return false;
  const std::string mode = getString(check, "config_vars:fullscreen");
  if (d.windowMode == GLFW_WINDOW && mode != "NO") return false;
  if (d.windowMode == GLFW_FULLSCREEN && mode != "YES") return false;
  if (FrameCapFrom(getInteger(check, "config_vars:frame_cap")) != d.frameCap) return false;
  if (getString(check, "config_vars:difficulty") != DifficultyText(MenuState.difficulty))
    return false;
  if (getInteger(check, "config_vars:musicvol") != StoredVolume(MenuState.musicVolume))
    return false;
  return getInteger(check, "config_vars:soundfxvol") == StoredVolume(MenuState.sfxVolume);
}

}  // namespace

int32_t FrameCapFrom(int32_t value) { return value < 0 ? 0 : (value > FRAME_CAP_MAX ? FRAME_CAP_MAX : value); }

void ReadDisplayKeys(eff_class& doc) {
  DisplaySettingsRecord& d = DisplaySettings;
  d.bits = getInteger(doc, "config_vars:res_bits");
  d.width = getInteger(doc, "config_vars:res_x");
  d.height = getInteger(doc, "config_vars:res_y");
  std::string mode = getString(doc, "config_vars:fullscreen");
  for (char& c : mode) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  if (mode == "NO") d.windowMode = GLFW_WINDOW;
  if (mode == "YES") d.windowMode = GLFW_FULLSCREEN;
  d.frameCap = FrameCapFrom(getInteger(doc, "config_vars:frame_cap"));
}

void ReadConfig() {
  eff_class doc;
  load(doc, kConfigPath);
  ReadDisplayKeys(doc);
  MenuState.difficulty = 0;
  const std::string difficulty = getString(doc, "config_vars:difficulty");
  if (difficulty == "med") MenuState.difficulty = 1;
  if (difficulty == "hard") MenuState.difficulty = 2;
  MenuState.musicVolume = static_cast<float>(getInteger(doc, "config_vars:musicvol"));
  MenuState.sfxVolume = static_cast<float>(getInteger(doc, "config_vars:soundfxvol"));
}

void WriteConfig() {
  if (HaveConsole()) std::fputs("\x1b[2J\x1b[H", stdout);
  eff_class doc;
  load(doc, kConfigPath);  // so that keys the game does not know survive
  SetSettings(doc);
  if (HaveConsole()) std::fputs("set sound\n", stdout);
  if (!ReadsBackSettings(doc)) {
    // The file's own lines get in the way (an unclosed group, a key spelt as a path...): the
    // settings go first in a group of their own, and the old lines follow unchanged.
    eff_class fresh;
    fresh.fileName = kConfigPath;
    SetSettings(fresh);
    for (NamedNode* n = first(doc.entries); n != endNode(doc.entries); n = n->next)
      appendEntry(fresh, n->name, entryValue(n));
    if (!ReadsBackSettings(fresh)) {
      clear(fresh);
      SetSettings(fresh);
    }
    save(fresh);
    return;
  }
  save(doc);
}
