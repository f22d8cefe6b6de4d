// SPDX-License-Identifier: GPL-3.0-or-later
// Listing the player's maps and making a layout ready for a hunt.
#include "maps/player_maps.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <set>

#include "data/eff_class.h"
#include "data/file_read.h"
#include "engine/game_paths.h"
#include "maps/layout.h"
#include "maps/map_build.h"
#include "world/level_loader.h"

namespace {

// A chain of map jumps longer than this is a loop the walk need not follow further.
constexpr int kMaxChain = 64;

// Only a name strictly longer than the ending matches, so a bare ".eff" does not count as ending
// in ".eff".
bool EndsWith(const std::string& s, const char* end) {
  const std::string e(end);
  return s.size() > e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0;
}

// stat follows symbolic links; a path that cannot be stat'ed, or names a folder, gives false.
bool IsRegularFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Keeps the trailing slash so a file name can be appended directly: "maps/a.txt" gives "maps/",
// "a.txt" gives "".
std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// Folds only ASCII A to Z, leaving other bytes as they are, so the sort order does not depend on
// the locale.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return s;
}

// Layout problems are ignored here, so a broken layout is still listed with whatever title was
// read. A map document without a title is listed under its file's map name.
std::string TitleOf(const std::string& path) {
  if (IsLayoutFile(path)) {
    Layout l;
    std::vector<LayoutProblem> ignored;
    ReadLayout(ReadFileLimited(path, LAYOUT_MAX_BYTES), MapNameOfFile(path), l, ignored);
    return l.title;
  }
  eff_class doc;
  load(doc, path);
  const std::string title = getString(doc, "title");
  return title.empty() ? MapNameOfFile(path) : title;
}

// Each folder of layouts gets its own folder of made maps, so that two folders holding a map
// of the same name never overwrite each other's.
std::string MadeMapsFolder(const std::string& layoutFolder) {
  // The same folder text always hashes to the same 16 hex digits, so a folder's made maps are
  // found again on later runs.
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (unsigned char c : layoutFolder) h = (h ^ c) * 1099511628211ull;
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
  return CacheFolder() + "/maps/" + hex;
}

// A map file's map jumps, one after the other, each to a map that is there.
bool CheckMapChain(const std::string& first, std::string& why) {
  // The first map starts in seen, so a jump back to it ends the walk. The walk ends with success
  // on an empty jump path, on a map already visited, or after kMaxChain steps.
  std::vector<std::string> seen = {first};
  std::string at = first;
  for (int n = 0; n < kMaxChain; ++n) {
    eff_class doc;
    load(doc, at);
    const std::string next = MapFilePath(at, getString(doc, "mapJump:filename"));
    if (next.empty() || std::find(seen.begin(), seen.end(), next) != seen.end()) return true;
    const std::string problem = FileProblem(next, EFF_MAX_FILE_SIZE);
    if (!problem.empty()) {
      why = "\"" + at + "\": its map jump leads to \"" + next + "\", which " + problem;
      return false;
    }
    seen.push_back(next);
    at = next;
  }
  return true;
}

// Reading at most one byte more than the expected text makes a longer file on disk differ without
// reading all of it. Any mismatch makes all four files be written again.
bool AlreadyMade(const std::string& folder, const MapFiles& files) {
  for (const MapFile* f : {&files.document, &files.lines, &files.model, &files.materials})
    if (ReadFileLimited(folder + "/" + f->name, f->text.size() + 1) != f->text) return false;
  return true;
}

bool MakeLayoutChain(const std::string& path, std::string& loadPath, std::string& why) {
  const std::string folder = FolderOf(path);
  // An empty folder is hashed as ".", so maps made from layouts in the current folder still get a
  // named folder.
  const std::string made = MadeMapsFolder(folder.empty() ? "." : folder);
  if (!MakeFolders(made, why)) return false;
  std::vector<std::string> todo = {path};
  std::set<std::string> taken = {MapNameOfFile(path)};
  for (size_t i = 0; i < todo.size(); ++i) {
    const std::string& layoutPath = todo[i];
    Layout l;
    std::vector<LayoutProblem> problems;
    if (!ReadLayoutFile(layoutPath, l, problems, why)) {
      // A non-empty why means the file itself could not be read. Otherwise the first layout
      // problem is reported together with a count of the rest.
      if (!why.empty()) {
        why = "\"" + layoutPath + "\" " + why;
      } else {
        why = ProblemLine(layoutPath, problems.front());
        if (problems.size() > 1)
          why += " (and " + std::to_string(problems.size() - 1) +
                 " more; ghoulmarch-mapmaker names them all)";
      }
      return false;
    }
    MapNames names;
    if (!l.next.empty()) {
      const std::string nextLayout = folder + l.next + ".txt";
      const std::string nextMap = folder + l.next + ".eff";
      // A layout wins over a ready map of the same name. Its made document lands in the same made
      // folder, so the bare file name is enough.
      if (IsRegularFile(nextLayout)) {
        names.next = l.next + ".eff";
        if (taken.insert(l.next).second && todo.size() < static_cast<size_t>(kMaxChain))
          todo.push_back(nextLayout);
      } else if (IsRegularFile(nextMap)) {
        // A ready map stays where it is, so the jump names its full path, and its own chain of
        // jumps is checked before anything is written.
        names.next = nextMap;
        if (!CheckMapChain(nextMap, why)) return false;
      } else {
        why = ProblemLine(layoutPath, LayoutProblem{l.nextLine, 1,
                                                    "the map jump leads to \"" + l.next +
                                                        "\", but its folder holds neither " +
                                                        l.next + ".txt nor " + l.next + ".eff"});
        return false;
      }
    }
    const MapFiles files = MakeMapFiles(l, names);
    if (!AlreadyMade(made, files) && !WriteMapFiles(made, files, why)) return false;
  }
  loadPath = made + "/" + MapNameOfFile(path) + ".eff";
  return true;
}

}  // namespace

bool IsLayoutFile(const std::string& path) { return !EndsWith(path, ".eff"); }

std::vector<PlayerMap> ListPlayerMaps(const std::vector<std::string>& folders) {
  std::vector<PlayerMap> maps;
  for (const std::string& folder : folders) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) continue;
    std::set<std::string> layouts, mapFiles;
    // A folder of thousands of files is not read to its end for a list that shows a hundred.
    size_t seen = 0;
    while (const dirent* e = readdir(dir)) {
      // The count includes skipped entries, so at most ten times PLAYER_MAPS_MAX entries are read
      // from each folder.
      if (++seen > 10 * PLAYER_MAPS_MAX) break;
      const std::string name = e->d_name;
      if (name[0] == '.' || name.find(".tmp-") != std::string::npos) continue;
      if (!EndsWith(name, ".txt") && !EndsWith(name, ".eff")) continue;
      if (!IsRegularFile(folder + "/" + name)) continue;
      (EndsWith(name, ".txt") ? layouts : mapFiles).insert(name.substr(0, name.size() - 4));
    }
    closedir(dir);
    // A name present both as a layout and as a map file is listed once, as the layout.
    for (const std::string& name : layouts) maps.push_back(PlayerMap{folder + "/" + name + ".txt", ""});
    for (const std::string& name : mapFiles)
      if (!layouts.count(name)) maps.push_back(PlayerMap{folder + "/" + name + ".eff", ""});
  }
  for (PlayerMap& m : maps) m.title = TitleOf(m.path);
  // Titles are compared case-folded, and equal titles fall back to the path, so the order is the
  // same on every run.
  std::sort(maps.begin(), maps.end(), [](const PlayerMap& a, const PlayerMap& b) {
    const std::string ta = Lower(a.title), tb = Lower(b.title);
    return ta != tb ? ta < tb : a.path < b.path;
  });
  if (maps.size() > PLAYER_MAPS_MAX) maps.resize(PLAYER_MAPS_MAX);
  return maps;
}

bool PrepareMap(const std::string& path, std::string& loadPath, std::string& why) {
  why.clear();
  // why is cleared first, so a caller only sees a message from this call.
  if (IsLayoutFile(path)) return MakeLayoutChain(path, loadPath, why);
  loadPath = path;
  return CheckMapChain(path, why);
}
