// Reading and writing "config.eff" where ConfigPath says: display keys, difficulty, volumes.
#include "app/config.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/menu_state.h"
#include "data/eff_class.h"
#include "engine/actions.h"
#include "engine/keys.h"
#include "engine/display.h"
#include "engine/game_paths.h"

namespace {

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
  // The controls go in a group of their own once changed, or where the file has them already:
  // a file with today's keys and no group stays as it was.
  const Bindings& b = TheBindings();
  const bool changed = !(b == DefaultBindings());
  for (int a = 0; a < GAME_ACTION_COUNT; ++a) {
    const std::string key = std::string("controls:") + ActionName(a);
    if (changed || findKey(doc, key)) setString(doc, key, BoundKeysText(b, a));
  }
}

// The hunter's bindings as a document holds them: today's keys for an action without a line;
// a line naming a key the game does not know is said once and leaves that action's default.
Bindings ReadBindings(eff_class& doc, bool report) {
  Bindings b = DefaultBindings();
  for (int a = 0; a < GAME_ACTION_COUNT; ++a) {
    const std::string key = std::string("controls:") + ActionName(a);
    if (!findKey(doc, key)) continue;
    const std::string text = getString(doc, key);
    std::vector<std::string> names;
    split(",", text, names);
    int codes[ACTION_KEY_SLOTS] = {};
    int found = 0;
    bool unknown = false;
    for (const std::string& n : names) {
      const int code = KeyFromName(removeBlanks(n));
      if (code == 0) unknown = true;
      else if (found < ACTION_KEY_SLOTS) codes[found++] = code;
    }
    if (unknown || found == 0) {
      if (report)
        std::fprintf(stderr,
                     "ghoulmarch: \"%s\" in \"config.eff\" names an unknown key (\"%s\"); %s keeps "
                     "its default key\n",
                     key.c_str(), text.c_str(), ActionName(a));
      continue;
    }
    for (int s = 0; s < ACTION_KEY_SLOTS; ++s) b.keys[a][s] = codes[s];
  }
  return b;
}

// Whether the bytes about to be written give back every setting when the game reads them.
bool ReadsBackSettings(eff_class& doc) {
  eff_class check;
  loadText(check, saveText(doc), ConfigPath());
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
  if (!(ReadBindings(check, false) == TheBindings())) return false;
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
  load(doc, ConfigPath());
  ReadDisplayKeys(doc);
  MenuState.difficulty = 0;
  const std::string difficulty = getString(doc, "config_vars:difficulty");
  if (difficulty == "med") MenuState.difficulty = 1;
  if (difficulty == "hard") MenuState.difficulty = 2;
  MenuState.musicVolume = static_cast<float>(getInteger(doc, "config_vars:musicvol"));
  MenuState.sfxVolume = static_cast<float>(getInteger(doc, "config_vars:soundfxvol"));
  TheBindings() = ReadBindings(doc, true);
}

void WriteConfig() {
  if (HaveConsole()) std::fputs("\x1b[2J\x1b[H", stdout);
  eff_class doc;
  load(doc, ConfigPath());  // so that keys the game does not know survive
  SetSettings(doc);
  if (HaveConsole()) std::fputs("set sound\n", stdout);
  if (!ReadsBackSettings(doc)) {
    // The file's own lines get in the way (an unclosed group, a key spelt as a path...): the
    // settings go first in a group of their own, and the old lines follow unchanged.
    eff_class fresh;
    fresh.fileName = ConfigPath();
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
