// SPDX-License-Identifier: GPL-3.0-or-later
// srclines: counts the entries of the project's source and header files, in the working folder
// and in its "modules" folder, one line per file and a grand total, then waits for a key.
//
// Interface:
//   TOTALLEN                           running total over all files
//   LINE_COUNT(FILESPEC, PATH, ATTRIB) prints PATH FILENAME and the count of every file that
//                                      matches FILESPEC; a pattern matching nothing still
//                                      prints PATH and 0.
// Entries are read the comma-separated way, so a line with commas counts more than once.
#include <cstdint>
#include <cstdio>
#include <string>

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include "wait_key.h"

namespace {

std::int32_t TOTALLEN = 0;

// Attribute mask 32 (archive): ordinary files only. Directories and devices, hidden files (a
// leading dot here) and read-only files (no owner write permission here) are left out.
constexpr int kArchive = 32;

// One directory search in the order the file system lists names.
struct DirSearch {
  DIR* dir = nullptr;
  std::string folder;
  std::string pattern;
  int attrib = 0;
};

bool Accepts(const DirSearch& s, const char* name) {
  if (name[0] == '.') return false;
  if (fnmatch(s.pattern.c_str(), name, 0) != 0) return false;
  struct stat st;
  if (stat((s.folder + name).c_str(), &st) != 0) return false;
  if (!S_ISREG(st.st_mode)) return false;
  if (!(s.attrib & 1) && !(st.st_mode & S_IWUSR)) return false;  // read-only
  return true;
}

std::string NextName(DirSearch& s) {
  while (s.dir) {
    const dirent* e = readdir(s.dir);
    if (!e) {
      closedir(s.dir);
      s.dir = nullptr;
      break;
    }
    if (Accepts(s, e->d_name)) return e->d_name;
  }
  return "";
}

std::string FirstName(DirSearch& s, const std::string& spec, int attrib) {
  const std::size_t slash = spec.rfind('/');
  s.folder = slash == std::string::npos ? "" : spec.substr(0, slash + 1);
  s.pattern = slash == std::string::npos ? spec : spec.substr(slash + 1);
  s.attrib = attrib;
  s.dir = opendir(s.folder.empty() ? "." : s.folder.c_str());
  return NextName(s);
}

// Longer entries are cut into pieces of this many characters, each counting as one.
constexpr int kMaxItem = 4096;

struct Reader {
  std::FILE* f = nullptr;
  int Peek() {
    if (!f) return EOF;
    const int c = std::getc(f);
    if (c != EOF) std::ungetc(c, f);
    return c;
  }
  int Get() { return f ? std::getc(f) : EOF; }
  bool AtEnd() { return Peek() == EOF; }
};

// Takes away one line end: LF, CR, or CR LF.
void TakeLineEnd(Reader& r, int first) {
  if (first == '\r' && r.Peek() == '\n') r.Get();
}

// Reads one entry the comma-separated way; only its extent matters, not its text.
void ReadItem(Reader& r) {
  int c = r.Peek();
  while (c == ' ' || c == '\t') {
    r.Get();
    c = r.Peek();
  }
  int length = 0;
  if (c == '"') {
    r.Get();
    for (;;) {
      c = r.Peek();
      if (c == EOF) return;
      if (c == '"') break;
      if (length == kMaxItem) return;
      r.Get();
      ++length;
    }
    r.Get();
    c = r.Peek();
    while (c == ' ' || c == '\t') {
      r.Get();
      c = r.Peek();
    }
    if (c == ',') {
      r.Get();
    } else if (c == '\n' || c == '\r') {
      TakeLineEnd(r, r.Get());
    }
    return;
  }
  for (;;) {
    c = r.Peek();
    if (c == EOF) return;
    if (c == ',') {
      r.Get();
      return;
    }
    if (c == '\n' || c == '\r') {
      TakeLineEnd(r, r.Get());
      return;
    }
    if (length == kMaxItem) return;
    r.Get();
    ++length;
  }
}

void PrintCount(const std::string& text, std::int32_t n) {
  std::printf("%s %d\r\n", text.c_str(), static_cast<int>(n));
}

void LINE_COUNT(const std::string& FILESPEC, const std::string& PATH, int ATTRIB) {
  DirSearch search;
  std::string FILENAME = FirstName(search, FILESPEC, ATTRIB);
  do {
    const std::int32_t STARTLEN = TOTALLEN;
    Reader FF;
    // The empty name (nothing matched) cannot be opened and reads as a file at its end.
    if (!FILENAME.empty()) FF.f = std::fopen((PATH + FILENAME).c_str(), "rb");
    while (!FF.AtEnd()) {
      ReadItem(FF);
      if (TOTALLEN < INT32_MAX) TOTALLEN += 1;
    }
    if (FF.f) std::fclose(FF.f);
    PrintCount(PATH + FILENAME, TOTALLEN - STARTLEN);
    FILENAME = NextName(search);
  } while (!FILENAME.empty());
  if (search.dir) closedir(search.dir);
}


}  // namespace

int main() {
  LINE_COUNT("*.bas", "", kArchive);
  LINE_COUNT("*.bi", "", kArchive);
  LINE_COUNT("modules/*.bas", "modules/", kArchive);
  LINE_COUNT("modules/*.bi", "modules/", kArchive);
  std::printf(" %d\r\n", static_cast<int>(TOTALLEN));
  WaitForKey();
  return 0;
}
