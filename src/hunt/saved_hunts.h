// SPDX-License-Identifier: GPL-3.0-or-later
// The checkpoint and the records a player keeps between runs, in one folder: read once as the
// game starts, written as hunts arrive on maps and are won.
//
// Interface:
//   SavedHunts           the folder ("" is the working folder), the checkpoint when one is kept,
//                        the records, and for each file what the game knows of it.
//   CHECKPOINT_FILE, RECORDS_FILE   "checkpoint.sav" and "records.sav"; BestRecordingFile(d) the
//                        best hunt's recording of difficulty d: "best-easy.demo", "best-med.demo",
//                        "best-hard.demo" (a recording as --record writes it, demo.h).
//   SavedPath(s, name)   a file's path in the folder.
//   LoadSavedHunts(s, folder)   reads the checkpoint and the records. A missing file keeps
//                        nothing. A damaged or foreign one (anything the file's reader refuses,
//                        a folder, one past SAVED_FILE_MAX, a checkpoint naming a map that is not
//                        there) is named in one line on standard error and ignored, never fatal:
//                        a damaged file is moved aside to NAME.damaged, so nothing is lost and
//                        the next save takes its place; one the player protected (WriteGuardOf,
//                        data/file_write.h), a folder or an unreadable file stays as it is and
//                        is never written over. Temporary files a killed game left beside them
//                        go.
//   SaveCheckpoint(s, start)   `start` (a Hunt's `arrival`) is the checkpoint: for this run, and
//                        in its file whenever its text changed, written through a temporary
//                        file and a rename. A protected file or folder is left alone and a
//                        failed write keeps the old file, each said once in one line. False
//                        when the file does not hold it.
//   DropCheckpoint(s)    no checkpoint any more: for this run, and its file removed unless the
//                        player protected it.
//   SaveVictory(s, tally, recording)   a won hunt: when it beats its difficulty's best (IsNewBest,
//                        records.h) it is the best from now on, and its recording (cut at the
//                        victory) is written to that difficulty's best file and then, once that
//                        is written, the records; when the records cannot be written, neither is
//                        the recording, so the two files always belong together. True when it was
//                        a new best.
#pragma once

#include <cstddef>
#include <string>

#include "hunt/demo.h"
#include "hunt/hunt.h"
#include "hunt/records.h"

constexpr char CHECKPOINT_FILE[] = "checkpoint.sav";
constexpr char RECORDS_FILE[] = "records.sav";
constexpr std::size_t SAVED_FILE_MAX = 1 << 20;  // either file is a few kilobytes at most

// What the game knows of one of the files: the text it holds as the game last read or wrote
// it, whether it is off limits (protected, or not a file the game may replace), and whether
// a failed write has been said.
struct SavedFile {
  std::string text;
  bool offLimits = false;
  bool failSaid = false;
};

struct SavedHunts {
  std::string folder;
  bool haveCheckpoint = false;
  HuntStart checkpoint;
  HuntRecords records;
  SavedFile checkpointFile, recordsFile, bestFiles[DIFFICULTY_COUNT];
};

std::string BestRecordingFile(int difficulty);
std::string SavedPath(const SavedHunts& s, const std::string& name);
void LoadSavedHunts(SavedHunts& s, const std::string& folder);
bool SaveCheckpoint(SavedHunts& s, const HuntStart& start);
void DropCheckpoint(SavedHunts& s);
bool SaveVictory(SavedHunts& s, const HuntTally& tally, const Demo& recording);
