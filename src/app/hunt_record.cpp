// SPDX-License-Identifier: GPL-3.0-or-later
// Recording a hunt's input as it is played, and choosing what a hunt starts from.
#include "app/hunt_record.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "data/file_write.h"
#include "engine/random.h"
#include "hunt/replay.h"

namespace {

struct Recorder {
  std::string path;
  Demo demo;          // the hunt being recorded
  const Demo* replay = nullptr;
  bool titleChoice = false;  // the title chose the next hunt: `start`, or a replay of `best`
  bool titleStart = false;
  HuntStart start;
  Demo best;
};

Recorder& TheRecorder() {
  static Recorder r;
  return r;
}

}  // namespace

void SetRecordFile(const std::string& path) { TheRecorder().path = path; }

std::string RecordFileProblem(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return "it is a folder";
    if (access(path.c_str(), W_OK) != 0) return std::string("it cannot be written: ") + std::strerror(errno);
  }
  // The recording is written beside itself and renamed: the folder must take a new file.
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
  std::string probe = folder + "/.ghoulmarch-record-XXXXXX";
  const int fd = mkstemp(&probe[0]);
  if (fd < 0) return std::string("its folder takes no new file: ") + std::strerror(errno);
  close(fd);
  unlink(probe.c_str());
  return "";
}

void SetReplay(const Demo* demo) { TheRecorder().replay = demo; }

bool ReplayActive() { return TheRecorder().replay != nullptr; }

void ChooseFromTitle(const HuntStart* start, const Demo* demo) {
  Recorder& r = TheRecorder();
  r.titleChoice = start || demo;
  r.titleStart = start != nullptr;
  if (start) r.start = *start;
  if (demo) {
    r.best = *demo;
    r.replay = &r.best;
  }
}

void ClearTitleChoice() {
  Recorder& r = TheRecorder();
  if (!r.titleChoice) return;
  if (r.replay == &r.best) r.replay = nullptr;
  r.titleChoice = r.titleStart = false;
}

bool ChosenFromTitle() { return TheRecorder().titleChoice; }

HuntStart ChooseHuntStart(int difficulty) {
  const Recorder& r = TheRecorder();
  if (r.replay) return StartOf(*r.replay);
  if (r.titleStart) return r.start;
  HuntStart start;
  // A fresh seed for each hunt, drawn from the sequence seeded at start-up, so that a recording
  // needs nothing of what happened before the hunt.
  start.seed = static_cast<std::uint32_t>(std::floor(Rnd() * 4294967296.0));
  start.difficulty = difficulty;
  start.map = GAME_FIRST_MAP;
  return start;
}

Demo* RecordInto() {
  Recorder& r = TheRecorder();
  return r.replay ? nullptr : &r.demo;
}

const Demo* ReplayDemo() { return TheRecorder().replay; }

void HuntEnds(const Hunt& hunt) {
  Recorder& r = TheRecorder();
  if (!hunt.world) return;
  if (!r.path.empty() && hunt.input.record == &r.demo) {
    if (!WriteFileReplacing(r.path, DemoText(r.demo)))
      std::fprintf(stderr, "ghoulmarch: the recorded hunt could not be written to %s\n",
                   r.path.c_str());
  }
  if (!r.path.empty() || r.replay) {
    std::printf("%s\n", HuntSummary(*hunt.world).c_str());
    std::fflush(stdout);
  }
}
