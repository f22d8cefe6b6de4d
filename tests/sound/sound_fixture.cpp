// SPDX-License-Identifier: GPL-3.0-or-later
// Temporary folders, test tones and the reader of SDL's disk audio output.
#include "sound_fixture.h"

#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

namespace {

// Four bytes per frame, so the output file's size divided by 4 is the number of frames written.
constexpr size_t kFrameBytes = 4;  // the layer opens 16-bit stereo

// Appends the low `bytes` bytes of v, least significant first.
void PutLe(std::vector<unsigned char>& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

}  // namespace

// mkdtemp replaces the trailing XXXXXX in place, so it needs a writable NUL-terminated copy; on
// failure path stays empty, which the tests assert against.
TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "gm_sound_XXXXXX").string();
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  if (mkdtemp(buf.data())) path = buf.data();
}

// Errors go into ec, so the destructor never throws.
TempDir::~TempDir() {
  std::error_code ec;
  if (!path.empty()) std::filesystem::remove_all(path, ec);
}

// Truncates toward zero: at 44100 Hz, 0.25 s gives 11025 frames.
size_t Frames(double seconds) { return static_cast<size_t>(seconds * kRate); }

bool WriteToneWav(const std::string& path, double toneSeconds, double silenceSeconds,
                  double amplitude) {
  const size_t tone = Frames(toneSeconds);
  const size_t total = tone + Frames(silenceSeconds);
  std::vector<unsigned char> out;
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size counts what follows its own field: 36 more header bytes plus two bytes per mono
  // 16-bit frame.
  PutLe(out, static_cast<uint32_t>(36 + total * 2), 4);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  PutLe(out, 16, 4);
  PutLe(out, 1, 2);  // PCM
  PutLe(out, 1, 2);  // mono
  PutLe(out, kRate, 4);
  PutLe(out, kRate * 2, 4);
  PutLe(out, 2, 2);
  PutLe(out, 16, 2);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  PutLe(out, static_cast<uint32_t>(total * 2), 4);
  for (size_t i = 0; i < total; ++i) {
    // A 440 Hz sine for the tone frames, then zeros; scaling by 32767 and casting through int16_t
    // to uint16_t stores negative samples in two's complement.
    double v = i < tone ? amplitude * std::sin(2.0 * M_PI * 440.0 * i / kRate) : 0.0;
    PutLe(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * 32767.0))), 2);
  }
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
  // fclose is checked as well, because buffered data may fail to reach the file only at that
  // point.
  return std::fclose(f) == 0 && ok;
}

bool MakeToneOgg(const std::string& path, double toneSeconds, double silenceSeconds,
                 double amplitude) {
  char cmd[1024];
  std::snprintf(cmd, sizeof cmd,
                "sox -n -r %d -c 1 '%s' synth %g sine 440 vol %g pad 0 %g 2>/dev/null", kRate,
                path.c_str(), toneSeconds, amplitude, silenceSeconds);
  // Needs sox on the PATH; success is a zero exit status.
  return std::system(cmd) == 0;
}

void UseDiskAudio(const TempDir& dir) {
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", dir.File("out.raw").c_str(), 1);
  // The driver sleeps this many ms per 1024-frame buffer (23 ms of sound), so the tests hear
  // several seconds of output in about a second.
  setenv("SDL_DISKAUDIODELAY", "5", 1);
}

void UseNoAudioDevice() { setenv("SDL_AUDIODRIVER", "no_such_audio_driver", 1); }

size_t DiskCapture::Mark() const {
  struct stat st;
  // A file not yet created counts as zero frames.
  if (stat(path.c_str(), &st) != 0) return 0;
  return static_cast<size_t>(st.st_size) / kFrameBytes;
}

bool DiskCapture::WaitUntil(size_t frame) const {
  // Generous: on a loaded machine the mixer thread may run slower than real time.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // Polls the file size every 2 ms and gives up with false after 30 s.
  while (Mark() < frame) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

double DiskCapture::Rms(size_t from, size_t to) const {
  if (to <= from) return -1.0;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return -1.0;
  // Both channels of each frame are read interleaved and their squares averaged together; -1 marks
  // an empty range, an unopenable file or a short read.
  std::vector<int16_t> pcm((to - from) * 2);
  bool ok = std::fseek(f, static_cast<long>(from * kFrameBytes), SEEK_SET) == 0 &&
            std::fread(pcm.data(), sizeof(int16_t), pcm.size(), f) == pcm.size();
  std::fclose(f);
  if (!ok) return -1.0;
  double sum = 0.0;
  for (int16_t s : pcm) sum += (s / 32768.0) * (s / 32768.0);
  return std::sqrt(sum / static_cast<double>(pcm.size()));
}

double DiskCapture::Measure(size_t from, size_t to) const {
  // A timeout also gives -1, which no level check accepts.
  if (!WaitUntil(to)) return -1.0;
  return Rms(from, to);
}
