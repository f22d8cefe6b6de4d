// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the player's checkpoint and records once, and writing them as hunts go.
#include "hunt/saved_hunts.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "data/file_read.h"
#include "data/file_write.h"
#include "hunt/checkpoint.h"

namespace {

bool IsRegularFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The file's text when it can be read whole; else why not ("" with nothing said: missing).
bool ReadSaved(const std::string& path, std::string& text, std::string& why) {
  why = FileProblem(path, SAVED_FILE_MAX);
  if (!why.empty()) return false;
  text = ReadFileLimited(path, SAVED_FILE_MAX);
  if (text.empty()) why = "cannot be read";
  return !text.empty();
}

// A file the game cannot use: one line, and it is kept out of the way of the next save. A
// regular file the player may change is moved aside whole; anything else stays where it is and
// is never written over.
void Ignore(SavedFile& f, const char* what, const std::string& path, const std::string& why) {
  // A free name, so that an older damaged file set aside is not lost either.
  std::string aside = path + ".damaged";
  for (int n = 2; n <= 100 && access(aside.c_str(), F_OK) == 0; ++n)
    aside = path + ".damaged-" + std::to_string(n);
  if (IsRegularFile(path) && access(path.c_str(), R_OK) == 0 &&
      WriteGuardOf(path) == WRITE_ALLOWED && access(aside.c_str(), F_OK) != 0 &&
      std::rename(path.c_str(), aside.c_str()) == 0) {
    std::fprintf(stderr, "ghoulmarch: the %s \"%s\" %s; it is ignored and kept as \"%s\"\n", what,
                 path.c_str(), why.c_str(), aside.c_str());
    return;
  }
  std::fprintf(stderr, "ghoulmarch: the %s \"%s\" %s; it is ignored and left as it is\n", what,
               path.c_str(), why.c_str());
  f.offLimits = true;
}

// Whether the game may write the file: not off limits, and not protected by the player (which
// is said once, and puts it off limits).
bool MayWrite(SavedFile& f, const char* what, const std::string& path) {
  if (f.offLimits) return false;
  const WriteGuard guard = WriteGuardOf(path);
  if (guard == WRITE_ALLOWED) return true;
  // What this run keeps in memory instead, by the file it would have gone to.
  const std::string kind = what;
  const char* kept = kind == "checkpoint" ? "checkpoint is" : "records are";
  std::fprintf(stderr, "ghoulmarch: %s%s \"%s\" is read-only; this run's %s kept but not saved\n",
               guard == FILE_READ_ONLY ? "the " : "the folder of the ", what, path.c_str(), kept);
  f.offLimits = true;
  return false;
}

// Writes the text unless the file holds it already or may not be written; each trouble said once.
bool WriteSaved(SavedFile& f, const char* what, const std::string& path, const std::string& text) {
  if (f.offLimits) return false;
  if (text == f.text) return true;
  if (!MayWrite(f, what, path)) return false;
  errno = 0;
  if (!WriteFileReplacing(path, text)) {
    const int err = errno;
    if (!f.failSaid)
      std::fprintf(stderr, "ghoulmarch: the %s \"%s\" could not be saved (%s); the old file is kept\n",
                   what, path.c_str(), err != 0 ? std::strerror(err) : "not a regular file");
    f.failSaid = true;
    return false;
  }
  f.text = text;
  return true;
}

}  // namespace

std::string BestRecordingFile(int difficulty) {
  return std::string("best-") + DifficultyName(difficulty) + ".demo";
}

std::string SavedPath(const SavedHunts& s, const std::string& name) {
  if (s.folder.empty()) return name;
  return s.folder.back() == '/' ? s.folder + name : s.folder + "/" + name;
}

void LoadSavedHunts(SavedHunts& s, const std::string& folder) {
  s = SavedHunts();
  s.folder = folder;
  std::string text, why;
  for (int d = 0; d < DIFFICULTY_COUNT; ++d) RemoveStaleTemporaries(SavedPath(s, BestRecordingFile(d)));
  for (const char* name : {CHECKPOINT_FILE, RECORDS_FILE}) RemoveStaleTemporaries(SavedPath(s, name));

  const std::string checkpoint = SavedPath(s, CHECKPOINT_FILE);
  if (ReadSaved(checkpoint, text, why) && ParseCheckpoint(text, s.checkpoint, why)) {
    s.checkpointFile.text = text;
    s.haveCheckpoint = IsRegularFile(s.checkpoint.map);
    // Not damage: the map may come back; the next hunt's first map takes the file's place.
    if (!s.haveCheckpoint)
      std::fprintf(stderr, "ghoulmarch: the checkpoint \"%s\" names the map \"%s\", which is not there; it is ignored\n",
                   checkpoint.c_str(), s.checkpoint.map.c_str());
  } else if (why != "is missing") {
    Ignore(s.checkpointFile, "checkpoint", checkpoint, why);
  }

  const std::string records = SavedPath(s, RECORDS_FILE);
  if (ReadSaved(records, text, why) && ParseRecords(text, s.records, why)) {
    s.recordsFile.text = text;
  } else if (why != "is missing") {
    s.records = HuntRecords();
    Ignore(s.recordsFile, "records file", records, why);
  }
}

bool SaveCheckpoint(SavedHunts& s, const HuntStart& start) {
  s.haveCheckpoint = true;
  s.checkpoint = start;
  s.checkpoint.continued = true;
  return WriteSaved(s.checkpointFile, "checkpoint", SavedPath(s, CHECKPOINT_FILE),
                    CheckpointText(s.checkpoint));
}

void DropCheckpoint(SavedHunts& s) {
  s.haveCheckpoint = false;
  const std::string path = SavedPath(s, CHECKPOINT_FILE);
  if (s.checkpointFile.offLimits || WriteGuardOf(path) != WRITE_ALLOWED || !IsRegularFile(path))
    return;
  if (::unlink(path.c_str()) == 0) s.checkpointFile.text.clear();
}

bool SaveVictory(SavedHunts& s, const HuntTally& tally, const Demo& recording) {
  if (!IsNewBest(s.records, tally)) return false;
  KeepBest(s.records, tally);
  const int d = tally.difficulty;
  // The records name a best only once its recording is there to replay, and a recording is
  // only replaced when the records will name it.
  const std::string records = SavedPath(s, RECORDS_FILE);
  if (MayWrite(s.recordsFile, "records file", records) &&
      WriteSaved(s.bestFiles[d], "best recording", SavedPath(s, BestRecordingFile(d)),
                 DemoText(recording)))
    WriteSaved(s.recordsFile, "records file", records, RecordsText(s.records));
  return true;
}
