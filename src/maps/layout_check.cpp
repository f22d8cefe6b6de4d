// SPDX-License-Identifier: GPL-3.0-or-later
// Checking a read layout: every placed thing stands on solid ground, every marker has what it
// needs, and the counts fit what the game's map files hold.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "maps/layout.h"
#include "maps/layout_grid.h"
#include "maps/map_files.h"
#include "maps/map_numbers.h"
#include "world/boss.h"
#include "world/level_loader.h"
#include "world/line_map.h"

namespace {

// A grid character and what it is, as messages name it: "P (the hunter's start)".
std::string Named(char ch) {
  const char* what = "a zone letter";
  switch (ch) {
    case 'P': what = "the hunter's start"; break;
    case 'J': what = "the map jump"; break;
    case 'H': what = "health"; break;
    case 'N': what = "a needle"; break;
    case 'G': what = "grenades"; break;
    case 'S': what = "shells"; break;
    case 'V': what = "Vexil"; break;
    case 'R': what = "the spawn point"; break;
    case 'C':
    case 'T': what = "a character"; break;
    default: break;
  }
  return std::string(1, ch) + " (" + what + ")";
}

class Checker {
 public:
  explicit Checker(const Layout& l) : l_(l) {}

  void At(CellSpot s, const std::string& text) {
    found_.push_back(LayoutProblem{l_.gridLine + 1 + s.r, s.c + 1, text});
  }
  void AtLine(int line, const std::string& text) { found_.push_back(LayoutProblem{line, 1, text}); }
  std::string Where(CellSpot s) const {
    return std::to_string(l_.gridLine + 1 + s.r) + ":" + std::to_string(s.c + 1);
  }

  // At most `most` of ch; the extra ones are named.
  std::vector<CellSpot> AtMost(char ch, size_t most, const std::string& what) {
    const std::vector<CellSpot> spots = CellsOf(l_, ch);
    if (spots.size() > most) {
      const std::string first = most == 1 ? " (the first is at " + Where(spots[0]) + ")" : "";
      At(spots[most], what + first);
    }
    return spots;
  }

  void Markers() {
    const std::vector<CellSpot> start = AtMost('P', 1, "a second hunter's start P");
    if (start.empty()) AtLine(l_.gridLine, "no hunter's start: put one P in the grid");

    const std::vector<CellSpot> jump = AtMost('J', 1, "a second map jump J");
    if (!jump.empty() && l_.next.empty())
      At(jump[0], "the map jump J has no \"next\" line naming the map it leads to");
    if (jump.empty() && !l_.next.empty())
      AtLine(l_.nextLine, "\"next\" names a map, but the grid has no map jump J");

    const std::vector<CellSpot> boss = AtMost('V', 1, "a second Vexil V");
    if (!boss.empty()) {
      const bool reverend = std::any_of(l_.characters.begin(), l_.characters.end(),
                                        [](const LayoutCharacter& c) { return c.sprite == "SI_TRV"; });
      if (!reverend || l_.pages.empty())
        At(boss[0], "Vexil never wakes: his fight begins when the Reverend (an \"npc\" with "
                    "SI_TRV) rises after the dialog");
    }
    if (!boss.empty()) VexilsArena(boss[0]);
    AtMost('R', 1, "a second spawn point R");
    if (jump.empty() && boss.empty())
      AtLine(l_.gridLine, "the map has no end: put a map jump J (with \"next\") or Vexil V in "
                          "the grid");

    for (char marker : {'C', 'T'}) {
      const std::vector<CellSpot> spots =
          AtMost(marker, 1, std::string("a second character marker ") + marker);
      const bool named = std::any_of(l_.characters.begin(), l_.characters.end(),
                                     [&](const LayoutCharacter& c) { return c.marker == marker; });
      if (!spots.empty() && !named)
        At(spots[0], std::string("the character marker ") + marker + " has no \"npc " + marker +
                         "\" line");
    }
    for (const LayoutCharacter& c : l_.characters)
      if (CellsOf(l_, c.marker).empty())
        AtLine(c.line, std::string("no ") + c.marker + " in the grid for this character");

    for (const char* kind : {"H", "N", "G", "S"})
      AtMost(kind[0], LAYOUT_MAX_POWERUPS,
             "more than " + std::to_string(LAYOUT_MAX_POWERUPS) + " of " + Named(kind[0]) +
                 ": a map holds at most that many of each power-up");

    // Everything the map places stands right on a solid cell.
    for (int r = 0; r < l_.rows; ++r)
      for (int c = 0; c < l_.cols; ++c) {
        const char ch = CellAt(l_, c, r);
        if ((IsMarker(ch) || IsZoneLetter(ch)) && !StandsOnSolid(l_, c, r))
          At(CellSpot{c, r}, Named(ch) + " does not stand on solid ground: the cell below it "
                                         "must be solid");
        // A window is as tall as the door: standing low, it is taken for one.
        if (ch == 'w' && (IsSolid(l_, c, r + 1) || IsSolid(l_, c, r + 2)))
          At(CellSpot{c, r}, "w (a window) stands at floor height, where it looks like a door: "
                             "leave two open cells under it");
      }
  }

  // Vexil hops up to BOSS_REACH either side of V: that much of his floor must be there, at one
  // height, or a hop could drop him off it; and nobody the map puts near him (the hunter
  // stopping for the dialog, the hunter after a death) may end up inside his sprite.
  void VexilsArena(CellSpot v) {
    double floor = 0.0;
    if (!FloorBelow(l_, v.c, v.r, floor)) return;  // told as a marker off the ground
    const int reach = static_cast<int>(std::ceil(BOSS_REACH / MAP_CELL - 1e-6));
    for (int c = v.c - reach; c <= v.c + reach; ++c) {
      double here = 0.0;
      if (!FloorBelow(l_, c, v.r, here) || here != floor) {
        At(CellSpot{c, v.r}, "Vexil's floor ends here: his hops carry him " +
                                 NumberText(BOSS_REACH) + " units either side of V, so his floor must "
                                 "run level that far");
        break;
      }
    }
    const double clear = BOSS_REACH + BOSS_HALF_WIDTH;
    for (char m : {l_.dialogAt, 'R'}) {
      if (m == 0) continue;
      for (CellSpot s : CellsOf(l_, m))
        if (std::abs(s.c - v.c) * MAP_CELL < clear - 1e-9)
          At(s, (m == 'R' ? std::string("the spawn point R") : std::string("the dialog's start ") + m) +
                    " is too near Vexil: the hunter would stand inside him; keep it at least " +
                    NumberText(clear) + " units from V");
    }
  }

  void Zones() {
    int zombies = 0;
    for (const LayoutZone& z : l_.zones) {
      const std::vector<CellSpot> spots =
          AtMost(z.letter, 1, std::string("a second zone letter ") + z.letter);
      if (spots.empty()) AtLine(z.line, std::string("no zone letter ") + z.letter + " in the grid");
      zombies += z.count;
      if (zombies > LEVEL_MAX_ZOMBIES)
        AtLine(z.line, "the zones hold more than " + std::to_string(LEVEL_MAX_ZOMBIES) +
                           " zombies together");
      if (spots.size() == 1 && StandsOnSolid(l_, spots[0].c, spots[0].r)) ZoneFloor(z, spots[0]);
    }
    for (char ch = 'a'; ch <= 'z'; ++ch) {
      if (!IsZoneLetter(ch)) continue;
      const bool named = std::any_of(l_.zones.begin(), l_.zones.end(),
                                     [&](const LayoutZone& z) { return z.letter == ch; });
      const std::vector<CellSpot> spots = CellsOf(l_, ch);
      if (!spots.empty() && !named)
        At(spots[0], std::string("the zone letter ") + ch + " has no \"zone " + ch + "\" line");
    }
  }

  // Every zombie of a zone must land on the zone's own floor, not in a gap or a wall beside it.
  void ZoneFloor(const LayoutZone& z, CellSpot s) {
    double y = 0.0;
    FloorBelow(l_, s.c, s.r, y);
    const double x0 = (s.c + 0.5) * MAP_CELL - z.rx;
    const double x1 = (s.c + 0.5) * MAP_CELL + z.rx;
    for (int c = static_cast<int>(x0 / MAP_CELL); c <= static_cast<int>(x1 / MAP_CELL - 1e-9); ++c) {
      double here = 0.0;
      if (!FloorBelow(l_, c, s.r, here) || here != y || IsSolid(l_, c, s.r)) {
        At(CellSpot{c, s.r}, std::string("zone ") + z.letter +
                                 " reaches past its floor here: its zombies land within its "
                                 "half size of the letter, on the letter's floor");
        return;
      }
    }
  }

  // No line stops an actor at the grid's edges: an open cell there is a way out of the map. A
  // deadly pit may open downwards, since what falls into it dies before it lands anywhere.
  void Edges() {
    for (int c : {0, l_.cols - 1})
      for (int r = 0; r < l_.rows; ++r)
        if (!IsSolid(l_, c, r)) {
          At(CellSpot{c, r}, std::string("the grid's ") + (c == 0 ? "left" : "right") +
                                 " edge is open here: the hunter could walk out of the map; "
                                 "make the edge solid");
          break;
        }
    if (l_.pit) return;
    for (int c = 0; c < l_.cols; ++c)
      if (!IsSolid(l_, c, l_.rows - 1)) {
        At(CellSpot{c, l_.rows - 1}, "the grid's bottom row is open here: the hunter could fall "
                                     "out of the map; make it solid, or the pit deadly (pit yes)");
        return;
      }
  }

  void Dialog() {
    if (!l_.pages.empty() && l_.dialogAt == 0)
      AtLine(l_.pages[0].line, "dialog lines without a \"dialog\" line saying where it starts");
    if (l_.dialogAt == 0) return;
    if (l_.pages.empty()) AtLine(l_.dialogLine, "a dialog with no \"line\"");
    const char at = l_.dialogAt;
    if (!IsMarker(at) && !IsZoneLetter(at)) {
      AtLine(l_.dialogLine, "a dialog starts at a marker or a zone letter");
      return;
    }
    const size_t n = CellsOf(l_, at).size();
    if (n != 1)
      AtLine(l_.dialogLine, "the dialog starts at " + std::string(1, at) + ", which the grid holds " +
                                std::to_string(n) + " times; it needs one");
  }

  void Outline() {
    const size_t lines = OutlineSegments(l_).size();
    if (lines > static_cast<size_t>(LINE_MAP_MAX_FACES))
      AtLine(l_.gridLine, "the grid's outline makes " + std::to_string(lines) +
                              " collision lines; a map holds at most " +
                              std::to_string(LINE_MAP_MAX_FACES));
    // The view frames the open cells (above the pit's mouth on a map with a deadly pit).
    for (int r = 0; r < l_.rows; ++r)
      for (int c = 0; c < l_.cols; ++c)
        if (!IsSolid(l_, c, r) && !(l_.pit && CellY(l_, r) + MAP_CELL <= 0.0)) return;
    AtLine(l_.gridLine, "the grid has no open cell for the view to show (above y = 0 on a map "
                        "with a pit)");
  }

  std::vector<LayoutProblem> found_;

 private:
  const Layout& l_;
};

}  // namespace

bool CheckLayout(const Layout& l, std::vector<LayoutProblem>& problems) {
  if (l.rows == 0 || l.cols == 0) return false;  // the reader has said why
  Checker check(l);
  check.Markers();
  check.Zones();
  check.Edges();
  check.Dialog();
  check.Outline();
  std::vector<LayoutProblem>& found = check.found_;
  std::stable_sort(found.begin(), found.end(), [](const LayoutProblem& a, const LayoutProblem& b) {
    return a.line != b.line ? a.line < b.line : a.column < b.column;
  });
  for (const LayoutProblem& p : found) {
    if (problems.size() >= LAYOUT_MAX_PROBLEMS) {
      problems.push_back(LayoutProblem{p.line, p.column, "more mistakes follow; mend these first"});
      break;
    }
    problems.push_back(p);
  }
  return found.empty();
}
