// SPDX-License-Identifier: GPL-3.0-or-later
// ghoulmarch-mapmaker: a map layout (text) in, the game's map files out, after checking that
// the map is one the game can play and the hunter can finish.
//
//   ghoulmarch-mapmaker LAYOUT [-o DIR] [--map-folder PATH] [--no-route-check]
//
// Writes NAME.eff, NAME_lines.obj, NAME.obj and NAME.mtl into DIR (by default the layout's own
// folder), NAME being the layout's file name without its extension. Every mistake is one line
// "LAYOUT:LINE:COLUMN: what is wrong" on standard error, and nothing is written; the exit
// status is then 1 (2 for a wrong command line). --map-folder names the folder the map's files
// are found in as the map writes them ("data/maps" for the game's own maps); by default the map
// names them without a folder and the game finds them beside it. See docs/maps.md.
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/game_paths.h"
#include "engine/mesh.h"
#include "engine/random.h"
#include "mapmaker/route_check.h"
#include "maps/map_build.h"

namespace {

const char kUsage[] =
    "usage: ghoulmarch-mapmaker LAYOUT [-o DIR] [--map-folder PATH] [--no-route-check]\n"
    "Makes the map files of a layout (see docs/maps.md) in DIR, by default beside the layout.\n";

// Up to this many floors the route check takes about a second.
constexpr size_t kQuietFloors = 60;

struct Args {
  std::string layout;
  std::string outDir;
  std::string mapFolder;
  bool routeCheck = true;
  bool help = false;
};

bool ParseArgs(int argc, char** argv, Args& a, std::string& why) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc && argv[i + 1][0] != '\0';
    if (arg == "--help" || arg == "-h") {
      a.help = true;
    } else if (arg == "-o" || arg == "--map-folder") {
      if (!hasValue) {
        why = arg + " needs a folder";
        return false;
      }
      (arg == "-o" ? a.outDir : a.mapFolder) = argv[++i];
    } else if (arg == "--no-route-check") {
      a.routeCheck = false;
    } else if (!arg.empty() && arg[0] == '-') {
      why = "unknown option " + arg;
      return false;
    } else if (a.layout.empty()) {
      a.layout = arg;
    } else {
      why = "one layout at a time (" + a.layout + " and " + arg + ")";
      return false;
    }
  }
  if (a.layout.empty() && !a.help) {
    why = "no layout named";
    return false;
  }
  return true;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

std::string WithSlash(const std::string& folder) {
  return folder.empty() || folder.back() == '/' ? folder : folder + "/";
}

// The route planner loads the map from files: a copy made in a scratch folder of its own, with
// the models beside it, so a map that cannot be finished leaves nothing behind in DIR.
bool RoutesReachEveryEnd(const Layout& l, std::vector<LayoutProblem>& problems, std::string& why) {
  const char* tmp = getenv("TMPDIR");
  std::string scratch = std::string(tmp && tmp[0] == '/' ? tmp : "/tmp") + "/ghoulmarch-mapmaker-XXXXXX";
  if (!mkdtemp(&scratch[0])) {
    why = "cannot make a scratch folder in \"" + FolderOf(scratch) + "\": " + std::strerror(errno);
    return false;
  }
  MapNames names;
  if (!l.next.empty()) names.next = l.next + ".eff";
  const MapFiles files = MakeMapFiles(l, names);
  bool reached = false;
  if (WriteMapFiles(scratch, files, why))
    reached = CheckRoutes(l, scratch + "/" + files.document.name, problems);
  for (const MapFile* f : {&files.document, &files.lines, &files.model, &files.materials})
    unlink((scratch + "/" + f->name).c_str());
  rmdir(scratch.c_str());
  return reached && why.empty();
}

}  // namespace

int main(int argc, char** argv) {
  Args args;
  std::string why;
  if (!ParseArgs(argc, argv, args, why)) {
    fprintf(stderr, "ghoulmarch-mapmaker: %s\n%s", why.c_str(), kUsage);
    return 2;
  }
  if (args.help) {
    fputs(kUsage, stdout);
    return 0;
  }
  Layout layout;
  std::vector<LayoutProblem> problems;
  const bool read = ReadLayoutFile(args.layout, layout, problems, why);
  for (const LayoutProblem& p : problems) fprintf(stderr, "%s\n", ProblemLine(args.layout, p).c_str());
  if (!why.empty()) fprintf(stderr, "ghoulmarch-mapmaker: \"%s\" %s\n", args.layout.c_str(), why.c_str());
  if (!read) return 1;

  if (args.routeCheck) {
    // Every move from every floor is tried: on a big map that takes a while, which a player at
    // a terminal is told.
    size_t floors = 0;
    for (const OutlineSegment& s : OutlineSegments(layout)) floors += s.inwardY < 0;
    if (floors > kQuietFloors && isatty(STDERR_FILENO))
      fprintf(stderr, "%s: trying the hunter's moves from %zu floors (--no-route-check skips this)\n",
              args.layout.c_str(), floors);
    CreateMeshTable();
    SeedRandom(1);
    if (!RoutesReachEveryEnd(layout, problems, why)) {
      for (const LayoutProblem& p : problems)
        fprintf(stderr, "%s\n", ProblemLine(args.layout, p).c_str());
      if (!why.empty()) fprintf(stderr, "ghoulmarch-mapmaker: %s\n", why.c_str());
      return 1;
    }
  }

  MapNames names;
  names.folder = WithSlash(args.mapFolder);
  if (!layout.next.empty()) names.next = names.folder + layout.next + ".eff";
  const MapFiles files = MakeMapFiles(layout, names);
  const std::string dir = args.outDir.empty() ? FolderOf(args.layout) : args.outDir;
  if (!MakeFolders(dir, why) || !WriteMapFiles(dir, files, why)) {
    fprintf(stderr, "ghoulmarch-mapmaker: %s\n", why.c_str());
    return 1;
  }
  printf("%s: made %s%s, %s, %s and %s\n", args.layout.c_str(), WithSlash(dir).c_str(),
         files.document.name.c_str(), files.lines.name.c_str(), files.model.name.c_str(),
         files.materials.name.c_str());
  return 0;
}
