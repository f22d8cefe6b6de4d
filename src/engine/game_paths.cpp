// SPDX-License-Identifier: GPL-3.0-or-later
// Finding the game's data, the player's settings file and the folder for the player's files.
#include "engine/game_paths.h"

#include "data/file_read.h"
#include "data/file_write.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#ifndef GM_DATA_FROM_PROGRAM
#define GM_DATA_FROM_PROGRAM "../share/ghoulmarch"
#endif
// The data folder as a path taken from the program's own folder; a build can set a different one.
const char DATA_FROM_PROGRAM[] = GM_DATA_FROM_PROGRAM;

namespace {

GameFolders gFolders;
// Set only once FindGameFolders has fully succeeded; until then ConfigPath, AbsolutePath and
// PlayerMapFolders fall back to the working folder.
bool gFound = false;

// The shipped settings are a few hundred bytes; anything near this is not them.
constexpr size_t kConfigMax = 1 << 20;

bool IsFolder(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string Joined(const std::string& folder, const std::string& name) {
  // For example "/a/" and "b" give "/a/b", and "" and "b" give "b".
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string Parent(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  // "a" gives ".", "/a" gives "/", "/a/b" gives "/a".
  return slash == 0 ? "/" : path.substr(0, slash);
}

// `path` taken from `folder`: an absolute path as it is, a relative one with its leading ".."
// and "." steps taken on the folder, so the result names the folder plainly.
std::string Resolved(std::string folder, const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  size_t at = 0;
  while (at < path.size()) {
    const size_t end = std::min(path.find('/', at), path.size());
    const std::string step = path.substr(at, end - at);
    if (step == "..") {
      folder = Parent(folder);
    } else if (step != "." && !step.empty()) {
      break;
    }
    // After the last step, end + 1 runs past the size, which the return below reads as no
    // remainder.
    at = end + 1;
  }
  // For example "/usr/bin" and "../share/ghoulmarch" give "/usr/share/ghoulmarch", and "/usr/bin"
  // with ".." alone gives "/usr".
  return at >= path.size() ? folder : Joined(folder, path.substr(at));
}

// Only an absolute value counts; the XDG rules say a relative one is to be ignored.
std::string XdgFolder(const char* value, const char* home, const char* fallback) {
  if (value && value[0] == '/') return value;
  std::string base = home && home[0] == '/' ? home : "";
  if (base.empty()) {
    // With HOME unset or relative, the home folder comes from the password database.
    if (const passwd* pw = getpwuid(getuid())) {
      if (pw->pw_dir && pw->pw_dir[0] == '/') base = pw->pw_dir;
    }
  }
  if (base.empty()) base = "/tmp";  // no home anywhere: a folder that exists on every system
  return Joined(base, fallback);
}

std::string WorkingFolder() {
  std::vector<char> buf(4096);
  while (!getcwd(buf.data(), buf.size())) {
    // The buffer doubles only while getcwd reports ERANGE; any other failure, or a path past about
    // 1 MiB, gives ".".
    if (errno != ERANGE || buf.size() > (1u << 20)) return ".";
    buf.resize(buf.size() * 2);
  }
  return buf.data();
}

std::string ExecutablePath() {
  std::vector<char> buf(4096);
  for (;;) {
    const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size());
    if (n < 0) return "";
    // readlink neither ends the text with a nul nor reports a cut, so a result that fills the
    // buffer is retried with a buffer twice as large.
    if (static_cast<size_t>(n) < buf.size()) return std::string(buf.data(), static_cast<size_t>(n));
    if (buf.size() > (1u << 20)) return "";
    buf.resize(buf.size() * 2);
  }
}

// An installed first start: the player's settings begin as the shipped ones.
bool MakeFirstConfig(const GameFolders& f, std::string& why) {
  if (access(f.configPath.c_str(), F_OK) == 0) return true;  // the player's own, never replaced
  const std::string shipped = Joined(f.dataRoot, "data/config.default.eff");
  const std::string bytes = ReadFileLimited(shipped, kConfigMax);
  // An empty read is treated as unreadable.
  if (bytes.empty()) {
    why = "the shipped settings \"" + shipped + "\" cannot be read";
    return false;
  }
  if (!MakeFolders(Parent(f.configPath), why)) return false;
  if (!WriteFileReplacing(f.configPath, bytes)) {
    why = "cannot write \"" + f.configPath + "\"";
    return false;
  }
  return true;
}

}  // namespace

bool ResolveGameFolders(GameFolders& f, const FolderPlace& place, std::string& why) {
  f = GameFolders{};
  // Set whichever root is chosen: with HOME /home/p and no XDG_DATA_HOME it is
  // /home/p/.local/share/ghoulmarch.
  f.playerFiles = Joined(XdgFolder(place.dataHome, place.home, ".local/share"), "ghoulmarch");
  const std::string besideProgram =
      place.executable.empty() ? "" : Resolved(Parent(place.executable), place.dataFromProgram);
  if (place.dataEnv && place.dataEnv[0]) {
    std::string root = place.dataEnv;
    // A relative GHOULMARCH_DATA is taken from the working folder.
    if (root[0] != '/') root = Joined(place.workDir, root);
    if (!IsFolder(Joined(root, "data"))) {
      why = "GHOULMARCH_DATA is \"" + std::string(place.dataEnv) +
            "\", which holds no data folder";
      return false;
    }
    f.dataRoot = root;
    f.installed = true;
  } else if (IsFile(Joined(place.workDir, "data/maps/untitled.eff"))) {
    f.dataRoot = place.workDir;
  } else if (!besideProgram.empty() && IsFolder(besideProgram + "/data")) {
    f.dataRoot = besideProgram;
    f.installed = true;
  } else {
    f.dataRoot = place.workDir;
  }
  f.configPath = f.installed ? Joined(XdgFolder(place.configHome, place.home, ".config"),
                                      "ghoulmarch/config.eff")
                             : "config.eff";
  return true;
}

bool FindGameFolders(std::string& why) {
  if (gFound) return true;  // the working folder may be the data root by now: never look again
  FolderPlace place{WorkingFolder(),       std::getenv("GHOULMARCH_DATA"),
                    ExecutablePath(),      std::getenv("XDG_CONFIG_HOME"),
                    std::getenv("XDG_DATA_HOME"), std::getenv("HOME")};
  GameFolders f;
  if (!ResolveGameFolders(f, place, why)) return false;
  // Entering the data root lets every relative data path resolve from it.
  if (f.dataRoot != place.workDir && chdir(f.dataRoot.c_str()) != 0) {
    why = "cannot enter the data folder \"" + f.dataRoot + "\": " + std::strerror(errno);
    return false;
  }
  if (f.installed && !MakeFirstConfig(f, why)) return false;
  // Nothing is stored unless every step succeeded, so a failed call can be retried.
  gFolders = f;
  gFound = true;
  return true;
}

void EnterGameFolders() {
  std::string why;
  if (FindGameFolders(why)) return;
  std::fprintf(stderr, "ghoulmarch: cannot start: %s\n", why.c_str());
  std::exit(1);
}

std::string AbsolutePath(const std::string& path) {
  // Once the folders are found the working folder is the data root, so relative paths stay
  // relative to it.
  if (path.empty() || path[0] == '/' || gFound) return path;
  return Joined(WorkingFolder(), path);
}

const std::string& ConfigPath() {
  static const std::string kWorkingFolder = "config.eff";
  return gFound ? gFolders.configPath : kWorkingFolder;
}

const std::string& PlayerFilesFolder() {
  // Before the folders are found, only the player folder is worked out from the XDG variables,
  // without a data root or executable; gFound stays false and a later FindGameFolders overwrites
  // this value.
  if (!gFound) {
    GameFolders f;
    std::string why;
    ResolveGameFolders(f, FolderPlace{".", nullptr, "", std::getenv("XDG_CONFIG_HOME"),
                                      std::getenv("XDG_DATA_HOME"), std::getenv("HOME")},
                       why);
    gFolders.playerFiles = f.playerFiles;
  }
  return gFolders.playerFiles;
}

// mkdir -p: each missing folder of the path, private to the player as the XDG rules ask.
bool MakeFolders(const std::string& path, std::string& why) {
  // Starting at 1 skips the empty prefix before an absolute path's first slash: "/a/b" makes "/a",
  // then "/a/b".
  for (size_t at = 1; at <= path.size(); ++at) {
    if (at != path.size() && path[at] != '/') continue;
    const std::string part = path.substr(0, at);
    if (IsFolder(part)) continue;
    // A folder made by someone else in the meantime counts as success, but a file of that name
    // does not.
    if (mkdir(part.c_str(), 0700) != 0 && !(errno == EEXIST && IsFolder(part))) {
      why = "cannot make the folder \"" + part + "\": " + std::strerror(errno);
      return false;
    }
  }
  return true;
}

bool MakePlayerFilesFolder(std::string& why) { return MakeFolders(PlayerFilesFolder(), why); }

std::vector<std::string> PlayerMapFolders() {
  std::vector<std::string> folders = {Joined(PlayerFilesFolder(), "maps")};
  // A run that is not installed also lists the data root's maps, after the player's.
  if (gFound && !gFolders.installed) folders.push_back(Joined(gFolders.dataRoot, "maps"));
  return folders;
}

std::string CacheFolder() {
  return Joined(XdgFolder(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"), ".cache"),
                "ghoulmarch");
}

// Empty unless the folders were found in an installed run.
std::string SavedHuntsFolder() { return gFound && gFolders.installed ? gFolders.playerFiles : ""; }

bool MakeSavedHuntsFolder(std::string& why) {
  const std::string folder = SavedHuntsFolder();
  // With no folder there is nothing to make, and that counts as success.
  return folder.empty() || MakeFolders(folder, why);
}
