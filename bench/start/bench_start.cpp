// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up to the first title frame: the game as a player starts it, against a bare GLFW
// window that opens and swaps once (bare_window). Each sample is a fresh process timed from
// fork to exit on the wall clock; the game ends right after its first title frame
// (GHOULMARCH_FIRST_FRAME_ONLY). Needs a display (xvfb-run -a). The sound opens as the
// environment has it (SDL_AUDIODRIVER unset: SDL probes for a real device). The table at the
// end gives each one's median and the game's as a multiple of the bare window's.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "interleaved_args.h"

namespace {

const char kConfig[] =
    "config_vars {\n\tres_bits = 32\n\tres_x = 800\n\tres_y = 600\n\tfullscreen = \"NO\"\n"
    "\tdifficulty = \"easy\"\n\tmusicvol = 0\n\tsoundfxvol = 0\n}\n";

// A folder as the game expects its working folder: "config.eff" and the data beside it.
std::string gFolder;  // "" until made

std::string Folder() {
  if (!gFolder.empty()) return gFolder;
  char tmpl[] = "/tmp/gm_bench_start_XXXXXX";
  if (!mkdtemp(tmpl)) return "";
  gFolder = tmpl;  // from here on RemoveFolder takes it away
  std::ofstream(gFolder + "/config.eff", std::ios::binary) << kConfig;
  if (symlink(GM_SOURCE_DIR "/data", (gFolder + "/data").c_str()) != 0) return "";
  return gFolder;
}

// The working folder goes when the benchmark ends, however it ends (its data link only, never
// the game's data).
void RemoveFolder() {
  std::error_code error;
  if (!gFolder.empty()) std::filesystem::remove_all(gFolder, error);
}

// Why a run failed, from its status and what it wrote on standard error.
std::string Failure(const std::string& program, int status, const std::string& log) {
  std::string why = program;
  if (WIFSIGNALED(status)) {
    why += " was killed by signal " + std::to_string(WTERMSIG(status));
  } else {
    why += " ended with status " + std::to_string(WEXITSTATUS(status));
  }
  std::ifstream in(log);
  const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!said.empty()) why += "; it said:\n" + said;
  return why;
}

// Runs `program` in the folder; the wall-clock seconds from fork to exit. A run that fails
// ends the benchmark with the reason: its timing would mean nothing, and a benchmark that
// hides a failing start is worse than none.
double RunOnce(const std::string& program, bool firstFrameOnly) {
  const std::string dir = Folder();
  if (dir.empty()) {
    std::fprintf(stderr, "bench_start: cannot make a working folder in /tmp\n");
    std::exit(1);
  }
  const std::string log = dir + "/stderr.txt";
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(97);
    const int null = open("/dev/null", O_WRONLY);
    const int said = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(null, 1);
    dup2(said >= 0 ? said : null, 2);
    if (firstFrameOnly) setenv("GHOULMARCH_FIRST_FRAME_ONLY", "1", 1);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(98);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "bench_start: %s\n", Failure(program, status, log).c_str());
    std::exit(1);  // RemoveFolder runs at exit
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Untimed: an X server still letting go of the last client refuses a new one now and then
  // (connect() gives EAGAIN on Xvfb), which would end the run for nothing.
  usleep(100000);
  return seconds;
}

void Measure(benchmark::State& state, const std::string& program, bool firstFrameOnly) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display: run under xvfb-run -a");
    return;
  }
  for (auto _ : state) state.SetIterationTime(RunOnce(program, firstFrameOnly));
}

void BM_BareWindow(benchmark::State& state) {
  Measure(state, GM_BINARY_DIR "/bin/bare_window", false);
}
void BM_GameFirstTitleFrame(benchmark::State& state) {
  Measure(state, GM_BINARY_DIR "/bin/ghoulmarch", true);
}
BENCHMARK(BM_BareWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_GameFirstTitleFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

// The usual console lines, then each one's median over the repetitions and the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred || run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
      samples_[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const double bare = Median(samples_["BM_BareWindow"]);
    const double game = Median(samples_["BM_GameFirstTitleFrame"]);
    std::printf("\nmedian ms: bare window %.1f, game to its first title frame %.1f, ratio %.2f\n",
                bare, game, bare > 0 ? game / bare : 0.0);
  }

 private:
  static double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  }
  std::map<std::string, std::vector<double>> samples_;
};

}  // namespace

int main(int argc, char** argv) {
  std::atexit(RemoveFolder);
  std::vector<char*> args = InterleavedArgs(argc, argv, 5);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
