// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a layout's header lines and grid, naming every mistake by its line and column.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

#include "maps/atlas_tiles.h"
#include "maps/layout.h"
#include "maps/layout_grid.h"
#include "world/level_loader.h"

namespace {

// These limits are checked as absolute values for bottom and center, so the allowed range runs
// from minus the limit to plus it.
constexpr double kMaxBottom = 100.0;     // units from y = 0 to the grid's bottom edge
constexpr double kMaxCenter = 100.0;     // hundredths of a unit of camera lift
constexpr double kMaxZoneRadius = 100.0;

// A word of a line together with the column where it starts, so that a mistake can point at it.
struct Word {
  std::string_view text;
  int column = 0;  // 1-based
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The line is split on spaces, tabs and carriage returns, so a CRLF line ends cleanly. For "  zone
// a", "zone" starts at column 3 and "a" at column 8.
std::vector<Word> Words(std::string_view line) {
  std::vector<Word> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    const size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    if (i > start) words.push_back(Word{line.substr(start, i - start), static_cast<int>(start) + 1});
  }
  return words;
}

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Only bytes 0x20 to 0x7E pass. Where char is signed, bytes above 0x7F are negative and fail the
// first test.
bool IsPrintable(std::string_view s) {
  for (char c : s)
    if (c < 0x20 || c > 0x7E) return false;
  return true;
}

// A decimal number: an optional sign, digits, an optional point with more digits.
bool ReadDecimal(std::string_view t, double& out) {
  // The digit count covers both sides of the point, so "5." and ".5" pass while "." and "-" do
  // not.
  size_t i = 0, digits = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
  }
  // The text must be used up entirely, and the 32-character cap keeps out absurdly long numbers.
  if (digits == 0 || i != t.size() || t.size() > 32) return false;
  // std::from_chars does not accept a leading '+', so it is stripped after the pattern check.
  if (t[0] == '+') t.remove_prefix(1);
  return std::from_chars(t.data(), t.data() + t.size(), out).ec == std::errc();
}

bool ReadWhole(std::string_view t, int limit, int& out) {
  double v = 0.0;
  // The value goes through a double, so "3.0" reads as 3 while "3.5", a negative or anything above
  // the limit is refused.
  if (!ReadDecimal(t, v) || v != std::floor(v) || v < 0 || v > limit) return false;
  out = static_cast<int>(v);
  return true;
}

bool IsYesNo(std::string_view t, bool& out) {
  std::string lower(t);
  // Lower-casing ASCII letters makes "Yes", "NO" and similar spellings count as well.
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (lower != "yes" && lower != "no") return false;
  out = lower == "yes";
  return true;
}

// ReadLayout feeds Header one line at a time until a "grid" line sets inGrid_. After that it feeds
// Row until "end" clears it, and Finish packs the rows into the layout's cells.
class Reader {
 public:
  Reader(Layout& layout, std::vector<LayoutProblem>& problems) : l_(layout), problems_(problems) {}

  // The cap counts the whole problems vector, including entries added before this reader. At the
  // cap, one closing note is added and anything later is dropped.
  void Say(int line, int column, const std::string& text) {
    if (problems_.size() < LAYOUT_MAX_PROBLEMS)
      problems_.push_back(LayoutProblem{line, column, text});
    else if (problems_.size() == LAYOUT_MAX_PROBLEMS)
      problems_.push_back(LayoutProblem{line, column, "more mistakes follow; mend these first"});
  }

  void Header(int n, std::string_view line) {
    const std::vector<Word> w = Words(line);
    // Blank lines and lines whose first word begins with '#' are skipped as comments.
    if (w.empty() || w[0].text[0] == '#') return;
    const std::string word(w[0].text);
    // Everything after the word, as written (titles and dialog pages keep their blanks).
    std::string_view rest;
    // The rest is cut from the second word's column, so blanks inside a title or dialog text are
    // kept and only trailing blanks go.
    if (w.size() > 1) rest = TrimRight(line.substr(static_cast<size_t>(w[1].column - 1)));
    // Mistakes point at the second word, or just past the first word when there is none.
    const int at = w.size() > 1 ? w[1].column : w[0].column + static_cast<int>(w[0].text.size());

    static const char* const kOnce[] = {"title", "sky", "pit", "bottom", "center", "backdrop",
                                        "next", "dialog", "grid"};
    // The first line with a given word is recorded even if its value is later refused, so a repeat
    // reports the earlier line and is otherwise ignored.
    for (const char* once : kOnce) {
      if (word != once) continue;
      for (const auto& [name, first] : given_)
        if (name == word) {
          Say(n, w[0].column, "a second \"" + word + "\" line (the first is line " +
                                  std::to_string(first) + ")");
          return;
        }
      given_.push_back({word, n});
    }

    if (word == "grid") {
      // Extra words are reported, but the grid still opens so its rows are read as rows.
      if (w.size() > 1) Say(n, at, "\"grid\" stands alone on its line; the rows follow it");
      l_.gridLine = n;
      inGrid_ = true;
    } else if (word == "title") {
      Title(n, at, rest);
    } else if (word == "sky" || word == "pit") {
      bool yes = false;
      if (w.size() != 2 || !IsYesNo(w[1].text, yes))
        Say(n, at, "\"" + word + "\" takes yes or no");
      else
        (word == "sky" ? l_.sky : l_.pit) = yes;
    } else if (word == "bottom" || word == "center") {
      const double limit = word == "bottom" ? kMaxBottom : kMaxCenter;
      double v = 0.0;
      if (w.size() != 2 || !ReadDecimal(w[1].text, v) || std::fabs(v) > limit)
        Say(n, at, "\"" + word + "\" takes one number from " + std::to_string(-int(limit)) +
                       " to " + std::to_string(int(limit)));
      else
        (word == "bottom" ? l_.bottom : l_.center) = v;
    } else if (word == "backdrop") {
      // The backdrop must be a tile the atlas knows; the message lists the names it accepts.
      if (w.size() != 2 || !FindAtlasTile(std::string(w[1].text)))
        Say(n, at, "\"backdrop\" takes one tile: " + AtlasTileNames());
      else
        l_.backdrop = std::string(w[1].text);
    } else if (word == "next") {
      // The ".txt" or ".eff" ending is dropped, so "crypt2.txt" names "crypt2". A wrong word count
      // gives an empty name, which IsMapName refuses.
      const std::string name = w.size() == 2 ? MapNameOfNext(std::string(w[1].text)) : "";
      if (!IsMapName(name))
        Say(n, at, "\"next\" takes the name of a map in the same folder (letters, digits, "
                   "'-', '_' and '.', no folder)");
      // Kept even when refused, so that the map jump does not also read as lacking its `next`.
      l_.next = name.empty() ? std::string(rest) : name;
      l_.nextLine = n;
    } else if (word == "zone") {
      Zone(n, w);
    } else if (word == "npc") {
      Character(n, w);
    } else if (word == "dialog") {
      if (w.size() != 2 || w[1].text.size() != 1 || !IsGridCharacter(w[1].text[0]))
        Say(n, at, "\"dialog\" takes the one grid character where the dialog starts");
      else
        l_.dialogAt = w[1].text[0];
      // The line is recorded even when the character is refused, as with nextLine above.
      l_.dialogLine = n;
    } else if (word == "line") {
      Page(n, at, rest);
    } else {
      Say(n, w[0].column, "unknown line " + Quoted(word) +
                              "; the header holds title, sky, pit, bottom, center, backdrop, next, "
                              "zone, npc, dialog, line and grid");
    }
  }

  // The text is the rest of the line after "title", inner blanks included.
  void Title(int n, int at, std::string_view text) {
    if (text.empty() || text.size() > MAP_TITLE_MAX || !IsPrintable(text) ||
        text.find('"') != std::string_view::npos) {
      Say(n, at, "\"title\" takes a name of 1 to " + std::to_string(MAP_TITLE_MAX) +
                     " plain characters (no double quotes)");
      return;
    }
    l_.title = std::string(text);
  }

  // The checks run in order and stop at the first failure, reported at the column of the offending
  // word.
  void Zone(int n, const std::vector<Word>& w) {
    LayoutZone z;
    z.line = n;
    const int at = w.size() > 1 ? w[1].column : w[0].column;
    if (w.size() != 5) {
      Say(n, at, "\"zone\" takes a letter, a count and two half sizes: zone a 3 0.3 0.03");
      return;
    }
    if (w[1].text.size() != 1 || !IsZoneLetter(w[1].text[0])) {
      Say(n, w[1].column, "a zone's letter is a lower-case letter other than c, i, o, t and w");
      return;
    }
    z.letter = w[1].text[0];
    if (!ReadWhole(w[2].text, LEVEL_MAX_ZONE_ZOMBIES, z.count)) {
      Say(n, w[2].column, "a zone's count of zombies is a whole number from 0 to " +
                              std::to_string(LEVEL_MAX_ZONE_ZOMBIES));
      return;
    }
    // The first pass reads rx from the fourth word and the second reads ry from the fifth.
    for (int k : {3, 4}) {
      double& v = k == 3 ? z.rx : z.ry;
      if (!ReadDecimal(w[k].text, v) || v < 0 || v > kMaxZoneRadius) {
        Say(n, w[k].column, "a zone's half size is a number from 0 to " +
                                std::to_string(int(kMaxZoneRadius)));
        return;
      }
    }
    // A repeated letter is refused and the zone from the earlier line stays.
    for (const LayoutZone& other : l_.zones)
      if (other.letter == z.letter) {
        Say(n, w[1].column, std::string("a second zone ") + z.letter + " (the first is line " +
                                std::to_string(other.line) + ")");
        return;
      }
    l_.zones.push_back(z);
  }

  // Only markers C and T can carry a character, and each marker takes at most one.
  void Character(int n, const std::vector<Word>& w) {
    const int at = w.size() > 1 ? w[1].column : w[0].column;
    if (w.size() != 3 || w[1].text.size() != 1 || (w[1].text[0] != 'C' && w[1].text[0] != 'T') ||
        (w[2].text != "SI_HOTCHICK" && w[2].text != "SI_TRV")) {
      Say(n, at, "\"npc\" takes a marker, C or T, and SI_HOTCHICK (Mara) or SI_TRV "
                 "(the Reverend)");
      return;
    }
    for (const LayoutCharacter& other : l_.characters)
      if (other.marker == w[1].text[0]) {
        Say(n, at, std::string("a second character at ") + other.marker + " (the first is line " +
                       std::to_string(other.line) + ")");
        return;
      }
    l_.characters.push_back(LayoutCharacter{w[1].text[0], std::string(w[2].text), n});
  }

  void Page(int n, int at, std::string_view text) {
    // c2 stays npos when there is no first comma, so fewer than two commas fails the test below,
    // as does a third comma.
    const size_t c1 = text.find(','), c2 = c1 == std::string_view::npos ? c1 : text.find(',', c1 + 1);
    if (c2 == std::string_view::npos || text.find(',', c2 + 1) != std::string_view::npos) {
      Say(n, at, "a dialog line is portrait,speaker,text with no other commas");
      return;
    }
    if (!IsPrintable(text) || text.find('"') != std::string_view::npos) {
      Say(n, at, "a dialog line holds plain characters only (no double quotes)");
      return;
    }
    const std::string_view portrait = text.substr(0, c1);
    const std::string_view speaker = text.substr(c1 + 1, c2 - c1 - 1);
    const std::string_view words = text.substr(c2 + 1);
    if (portrait != "SI_PLAYER" && portrait != "SI_HOTCHICK" && portrait != "SI_TRV") {
      Say(n, at, "a dialog line's portrait is SI_PLAYER, SI_HOTCHICK or SI_TRV");
      return;
    }
    if (speaker.empty() || speaker.size() > DIALOG_SPEAKER_MAX) {
      // The column points just past the first comma, where the speaker starts.
      Say(n, at + static_cast<int>(c1) + 1,
          "a speaker's name has 1 to " + std::to_string(DIALOG_SPEAKER_MAX) + " characters");
      return;
    }
    // The box shows three lines of text; "\" starts the next one.
    size_t lines = 0, start = 0;
    for (;;) {
      // When no backslash is left, find gives npos and min turns it into the end of the text. For
      // "Go\now" the pieces are "Go" and then "now", two lines.
      const size_t end = std::min(words.find('\\', start), words.size());
      ++lines;
      if (end - start > DIALOG_TEXT_WIDTH || lines > DIALOG_TEXT_LINES) {
        // The column points at the start of the piece that is too long, or of the first piece past
        // the allowed line count.
        Say(n, at + static_cast<int>(c2 + 1 + start),
            "the dialog box shows " + std::to_string(DIALOG_TEXT_LINES) + " lines of at most " +
                std::to_string(DIALOG_TEXT_WIDTH) + " characters (\\ starts a line)");
        return;
      }
      if (end == words.size()) break;
      start = end + 1;
    }
    // The page count is checked only after the page's text passes, so a refused page never fills a
    // slot.
    if (l_.pages.size() == static_cast<size_t>(LAYOUT_MAX_PAGES)) {
      Say(n, at, "a dialog holds at most " + std::to_string(LAYOUT_MAX_PAGES) + " lines");
      return;
    }
    l_.pages.push_back(LayoutPage{std::string(text), n});
  }

  void Row(int n, std::string_view line) {
    const std::vector<Word> words = Words(line);
    // A line holding only "end", with any blanks around it, closes the grid and is not kept as a
    // row.
    if (words.size() == 1 && words[0].text == "end") {
      inGrid_ = false;
      return;
    }
    line = TrimRight(line);
    // Past the row limit, only the first extra row is reported; later rows are dropped without a
    // word.
    if (rows_.size() == static_cast<size_t>(LAYOUT_MAX_ROWS)) {
      if (!tooManyRows_)
        Say(n, 1, "a grid has at most " + std::to_string(LAYOUT_MAX_ROWS) + " rows");
      tooManyRows_ = true;
      return;
    }
    if (line.size() > static_cast<size_t>(LAYOUT_MAX_COLUMNS)) {
      // An overlong row is reported at the first column past the limit and cut to the limit, not
      // thrown away.
      Say(n, LAYOUT_MAX_COLUMNS + 1,
          "a grid row has at most " + std::to_string(LAYOUT_MAX_COLUMNS) + " cells");
      line = line.substr(0, static_cast<size_t>(LAYOUT_MAX_COLUMNS));
    }
    // Each unknown character is reported at its own column, but the row is still kept as written.
    for (size_t c = 0; c < line.size(); ++c) {
      if (IsGridCharacter(line[c])) continue;
      const unsigned char u = static_cast<unsigned char>(line[c]);
      std::string shown = u > 32 && u < 127 ? "'" + std::string(1, line[c]) + "'"
                          : u == ' '       ? "a blank (open air is '.')"
                                           : "the byte " + std::to_string(u);
      Say(n, static_cast<int>(c) + 1, "unknown grid character " + shown);
    }
    rows_.emplace_back(line);
  }

  void Finish(int lastLine) {
    if (l_.gridLine == 0) {
      Say(std::max(lastLine, 1), 1, "no grid: the map's rows follow a line \"grid\"");
      return;
    }
    if (rows_.empty()) {
      Say(l_.gridLine, 1, "the grid has no rows");
      return;
    }
    size_t width = 0;
    // The grid is as wide as its longest row.
    for (const std::string& r : rows_) width = std::max(width, r.size());
    if (width == 0) {
      Say(l_.gridLine, 1, "the grid's rows are empty");
      return;
    }
    l_.rows = static_cast<int>(rows_.size());
    l_.cols = static_cast<int>(width);
    l_.cells.assign(rows_.size() * width, '@');  // short rows end in rock
    // Each row is copied over the rock at the start of its stretch, so only the cells it lacks
    // stay rock.
    for (size_t r = 0; r < rows_.size(); ++r) l_.cells.replace(r * width, rows_[r].size(), rows_[r]);
  }

  bool inGrid_ = false;

 private:
  Layout& l_;
  std::vector<LayoutProblem>& problems_;
  // Each word of kOnce seen so far, with the line it first appeared on.
  std::vector<std::pair<std::string, int>> given_;
  std::vector<std::string> rows_;
  bool tooManyRows_ = false;
};

}  // namespace

bool IsMapName(const std::string& name) {
  // A leading '.' is refused, so no name can be hidden or read as "." or "..".
  if (name.empty() || name.size() > MAP_NAME_MAX || name[0] == '.') return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '-' || c == '_' || c == '.';
    if (!ok) return false;
  }
  return true;
}

std::string MapNameOfNext(const std::string& text) {
  for (const char* ext : {".txt", ".eff"}) {
    const size_t n = std::strlen(ext);
    if (text.size() > n && text.compare(text.size() - n, n, ext) == 0)
      return text.substr(0, text.size() - n);
  }
  return text;
}

bool ReadLayout(const std::string& text, const std::string& name, Layout& layout,
                std::vector<LayoutProblem>& problems) {
  // The layout is reset first, so nothing from an earlier read survives.
  layout = Layout();
  layout.name = name;
  // Success is judged by the problems added during this call, so entries already in the vector do
  // not fail it.
  const size_t before = problems.size();
  Reader reader(layout, problems);
  if (text.size() > LAYOUT_MAX_BYTES) {
    // The limit is shown in MiB by shifting the byte count right by 20.
    reader.Say(1, 1, "a layout is at most " + std::to_string(LAYOUT_MAX_BYTES >> 20) + " MiB");
    return false;
  }
  std::string_view rest(text);
  if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);  // an editor's byte-order mark
  int n = 0;
  while (!rest.empty()) {
    // A last line without a newline is still read, and a final newline does not add an empty line.
    const size_t end = std::min(rest.find('\n'), rest.size());
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    ++n;
    if (reader.inGrid_)
      reader.Row(n, line);
    else
      reader.Header(n, line);
  }
  reader.Finish(n);
  // A layout without a title takes the map's name.
  if (layout.title.empty()) layout.title = name;
  return problems.size() == before;
}
