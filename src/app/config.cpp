// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing "config.eff" where ConfigPath says: display keys, difficulty, volumes.
#include "app/config.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/menu_state.h"
#include "data/eff_class.h"
#include "engine/actions.h"
#include "engine/keys.h"
#include "data/file_read.h"
#include "data/file_write.h"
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

// The settings the game writes, by their last key: old copies of them anywhere are stale.
bool IsSettingKey(const std::string& name) {
  static const char* const kKeys[] = {"res_bits",   "res_x",   "res_y",     "fullscreen",
                                      "difficulty", "musicvol", "soundfxvol", "frame_cap"};
  const size_t colon = name.rfind(':');
  const std::string last = colon == std::string::npos ? name : name.substr(colon + 1);
  for (const char* k : kKeys) {
    if (last == k) return true;
  }
  return false;
}

// A plain "key = value" entry worth carrying over: not a group's opening or closing, not a
// line without a key (what a cut-off file ends in), not one of the game's own settings.
bool IsKeptEntry(const NamedNode* n) {
  const std::string& name = n->name;
  if (name.empty() || name.back() == ':' || name.back() == '{' || name.back() == '}')
    return false;
  return !IsSettingKey(name);
}

// Whether the player has protected the file or its folder (data/file_write.h). Says once why.
bool MayReplace(const std::string& path) {
  static std::string said;  // each reason once
  std::string why;
  switch (WriteGuardOf(path)) {
    case FILE_READ_ONLY: why = "\"" + path + "\" is read-only"; break;
    case FOLDER_READ_ONLY: why = "the folder of \"" + path + "\" is read-only"; break;
    case WRITE_ALLOWED: return true;
  }
  if (said != why) {
    std::fprintf(stderr, "ghoulmarch: %s; the settings of this run are kept but not saved\n",
                 why.c_str());
    said = why;
  }
  return false;
}

void Save(eff_class& doc) {
  static bool said = false;
  errno = 0;
  if (WriteFileReplacing(ConfigPath(), saveText(doc)) || said) return;
  const int err = errno;
  std::fprintf(stderr, "ghoulmarch: \"%s\" could not be saved (%s); the old file is kept\n",
               ConfigPath().c_str(), err != 0 ? std::strerror(err) : "not a regular file");
  said = true;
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

std::string ConfigTrouble(const std::string& path) {
  const std::string problem = FileProblem(path, EFF_MAX_FILE_SIZE);
  if (problem == "is missing")
    return "\"" + path + "\"" +
           (path == "config.eff" ? " is missing from the working folder" : " is missing") +
           "; it must set \"config_vars:res_bits\" to 16 or 32";
  if (problem == "is a folder")
    return "\"" + path + "\" is a folder, not a settings file; remove it to get the defaults";
  if (!problem.empty())
    return "\"" + path + "\" " + problem + "; delete it to get the defaults";
  eff_class doc;
  load(doc, path);
  for (NamedNode* n = first(doc.entries); n != endNode(doc.entries); n = n->next) {
    if (n->name.rfind("config_vars:", 0) == 0 || n->name == "config_vars{") return std::string();
  }
  return "\"" + path + "\" holds no \"config_vars\" group; delete it to get the defaults";
}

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
  // A side the file leaves out (0 or less) was filled in when the window opened: the window's
  // real size stays, so the 2D layout never works from a 0x0 screen.
  const int32_t openWidth = DisplaySettings.width, openHeight = DisplaySettings.height;
  ReadDisplayKeys(doc);
  if (DisplaySettings.width <= 0 || DisplaySettings.height <= 0) {
    if (openWidth > 0 && openHeight > 0) {
      DisplaySettings.width = openWidth;
      DisplaySettings.height = openHeight;
    }
  }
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
  if (!MayReplace(ConfigPath())) return;
  if (!ReadsBackSettings(doc)) {
    // The file's own lines get in the way (an unclosed group, a key spelt as a path, a cut-off
    // tail...): the settings are written afresh and the file's other keys are put back into
    // their groups; its group lines, its old copies of the settings and lines without a key go.
    eff_class fresh;
    fresh.fileName = ConfigPath();
    SetSettings(fresh);
    for (NamedNode* n = first(doc.entries); n != endNode(doc.entries); n = n->next) {
      if (!IsKeptEntry(n) || find(fresh.entries, n->name)) continue;
      if (n->name.find(':') == std::string::npos) {
        appendEntry(fresh, n->name, entryValue(n));
      } else {
        setRaw(fresh, n->name, entryValue(n));
      }
    }
    if (!ReadsBackSettings(fresh)) {
      clear(fresh);
      SetSettings(fresh);
    }
    Save(fresh);
    return;
  }
  Save(doc);
}
