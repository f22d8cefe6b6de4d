// SPDX-License-Identifier: GPL-3.0-or-later
// The Player Maps screen: the player's maps by title, chosen with the menu's keys.
#include "app/player_maps.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/menu_state.h"
#include "app/title.h"
#include "app/world_sounds.h"
#include "engine/actions.h"
#include "engine/display.h"
#include "engine/game_paths.h"
#include "maps/player_maps.h"
#include "platform/font.h"
#include "view/view_state.h"

namespace {

// The most map titles listed at once; the way back row is drawn in addition to these.
constexpr int kVisibleRows = 8;
const Color4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color4 kGrey{0.75f, 0.75f, 0.75f, 1.0f};

// This is the one state shared by every function here through State(): the listed maps, the
// failure note shown under them, and the map the next hunts start on.
struct PlayerMapsState {
  std::vector<PlayerMap> maps;
  std::string note;  // why the last map chosen could not be played
  std::string huntMap;
  bool fromList = false;
};

// A function-local static: it is built on the first call and lasts for the rest of the program.
PlayerMapsState& State() {
  static PlayerMapsState s;
  return s;
}

// Removes every occurrence of the prefix, not just a leading one. The empty-prefix guard matters
// because find("") always succeeds, so without it the loop would never end.
std::string WithoutPrefix(std::string text, const std::string& prefix) {
  for (size_t at; !prefix.empty() && (at = text.find(prefix)) != std::string::npos;)
    text.erase(at, prefix.size());
  return text;
}

// A problem as the screen shows it: files by their names, without the folders they lie in.
std::string ShortNote(std::string why) {
  // Each map folder and the cache folder is removed with its trailing slash, so a reason naming
  // "<folder>/a.txt" shows just "a.txt".
  for (const std::string& folder : PlayerMapFolders()) why = WithoutPrefix(why, folder + "/");
  return WithoutPrefix(why, CacheFolder() + "/");
}

// Where a player puts maps, as he would type it.
std::string FolderShown(const std::string& folder) {
  const char* home = std::getenv("HOME");
  const std::string h = home ? home : "";
  // HOME becomes "~" only when the folder starts with HOME followed by "/". With HOME=/home/p,
  // "/home/p/maps" shows as "~/maps", while "/home/pq/maps" is left alone. An unset or empty HOME
  // changes nothing.
  if (!h.empty() && folder.compare(0, h.size() + 1, h + "/") == 0) return "~" + folder.substr(h.size());
  return folder;
}

// The text cut with "..." until it fits `width` pixels at `scale`.
std::string Fitted(const BitmapFont& font, std::string text, float scale, float width) {
  if (TextWidth(font, text) * scale <= width) return text;
  while (!text.empty() && TextWidth(font, text + "...") * scale > width) text.pop_back();
  return text + "...";
}

float Width() { return static_cast<float>(DisplaySettings.width); }
float Height() { return static_cast<float>(DisplaySettings.height); }

}  // namespace

void SetHuntMap(const std::string& path, bool fromList) {
  State().huntMap = path;
  // An empty path, the game's first map, never counts as chosen from the list.
  State().fromList = fromList && !path.empty();
}

const std::string& HuntMap() { return State().huntMap; }

bool HuntMapFromList() { return State().fromList; }

void HuntMapFailed() {
  // The note stays under the list until back is pressed or a later map loads.
  State().note = "the map did not load (standard error says why)";
}

void OpenPlayerMaps() {
  PlayerMapsState& s = State();
  std::int8_t& row = MenuState.selection[SCREEN_PLAYER_MAPS];
  // The path under the cursor is kept before the list is re-read, so the cursor follows that map
  // even if its position changes. When the cursor was on the way back, or the map is gone, the
  // cursor goes to row 0.
  const std::string was = row >= 0 && static_cast<size_t>(row) < s.maps.size() ? s.maps[row].path : "";
  s.maps = ListPlayerMaps(PlayerMapFolders());
  row = 0;
  for (size_t i = 0; i < s.maps.size(); ++i)
    if (s.maps[i].path == was) row = static_cast<std::int8_t>(i);
  MenuState.screen = SCREEN_PLAYER_MAPS;
}

// The last row, index maps.size(), is the way back.
int PlayerMapRows() { return static_cast<int>(State().maps.size()) + 1; }

void PlayerMapsInput() {
  MenuStateRecord& m = MenuState;
  PlayerMapsState& s = State();
  const int row = m.selection[SCREEN_PLAYER_MAPS];
  // This is false on the way back row and on any out-of-range cursor value.
  const bool onMap = row >= 0 && static_cast<size_t>(row) < s.maps.size();
  if (ActionDown(ACTION_BACK) || (ActionDown(ACTION_CONFIRM) && !onMap)) {
    s.note.clear();
    m.screen = SCREEN_TITLE;
    PlayMenuSample(TheWorldSounds().zombieSnarl2);
    return;
  }
  // Past the return above, confirm was pressed on a map, so maps[row] is in range.
  if (!ActionDown(ACTION_CONFIRM)) return;
  std::string load, why;
  // The full reason goes to standard error, while the screen gets the shorter one without folder
  // names; the screen itself stays open.
  if (!PrepareMap(s.maps[row].path, load, why)) {
    std::fprintf(stderr, "ghoulmarch: %s\n", why.c_str());
    s.note = ShortNote(why);
    PlayMenuSample(TheWorldSounds().zombieSnarl2);
    return;
  }
  s.note.clear();
  SetHuntMap(s.maps[row].path, true);
  // The loading screen counts its frames from zero.
  m.screen = SCREEN_LOADING;
  m.loadingFrames = 0;
  PlayMenuSample(TheWorldSounds().zombieSnarl);
}

void DrawPlayerMapsScreen() {
  if (MenuState.screen != SCREEN_PLAYER_MAPS) return;
  const PlayerMapsState& st = State();
  const float W = Width(), H = Height(), u = W / 640.0f;
  const BitmapFont& font = TheView().titleFont;

  const std::string heading = "Player Maps";
  const float sh = 0.6f * u;
  PrintText(font, W / 2 - TextWidth(font, heading) * sh / 2, H / 2 - TextHeight(font, heading) * sh / 2,
            sh, heading, kWhite);

  // Titles are drawn at half the heading's base size, one step (36 s) apart, starting 26 u below
  // the centred heading.
  const float s = 0.5f * u, step = 36.0f * s, top = H / 2 + 26.0f * u;
  const int count = static_cast<int>(st.maps.size());
  const int selected = MenuState.selection[SCREEN_PLAYER_MAPS];
  // The rows around the cursor, when there are more maps than fit.
  int first = selected - kVisibleRows / 2;
  if (first > count - kVisibleRows) first = count - kVisibleRows;
  if (first < 0) first = 0;
  const int shown = count < kVisibleRows ? count : kVisibleRows;
  auto row = [&](int i, float y, const std::string& text, bool dimmed) {
    const std::string fitted = Fitted(font, text, s, W * 0.7f);
    const float w = TextWidth(font, fitted) * s;
    PrintText(font, W / 2 - w / 2, y, s, fitted, dimmed ? kGrey : kWhite);
    // Only the highlighted row gets the markers, placed 13.54 s outside its text.
    if (i != selected) return;
    const float m = 24.0f * s;
    DrawMenuTile(W / 2 - w / 2 - 13.54f * s - m, y + 4.0f * s, m, 0.0625f, 1.0f);
    DrawMenuTile(W / 2 + w / 2 + 13.54f * s, y + 4.0f * s, m, 0.0625f, 1.0f);
  };
  for (int k = 0; k < shown; ++k) {
    const int i = first + k;
    // The first and last visible titles are dimmed when more maps lie beyond them, unless the
    // cursor is on them.
    const bool more = (k == 0 && first > 0) || (k == shown - 1 && first + shown < count);
    row(i, top + k * step, st.maps[static_cast<size_t>(i)].title, more && i != selected);
  }
  // The way back sits half a step further down than the next title would.
  const float back = top + (shown + 0.5f) * step;
  row(count, back, "Return to Title Menu", false);

  const float sn = 0.32f * u;
  std::vector<std::string> note;
  // A failure note takes the place of the hint about where to put maps.
  if (!st.note.empty()) {
    note.push_back(st.note);
  } else if (count == 0) {
    note.push_back("No maps yet. Put map layouts (.txt) or maps (.eff) in");
    note.push_back(FolderShown(PlayerMapFolders().front()));
  }
  for (size_t k = 0; k < note.size(); ++k) {
    const std::string text = Fitted(font, note[k], sn, W * 0.94f);
    PrintText(font, W / 2 - TextWidth(font, text) * sn / 2, back + step * 1.4f + k * 26.0f * sn, sn,
              text, kGrey);
  }
}
