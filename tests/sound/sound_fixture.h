// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers for the sound tests: a temporary folder, tones written as WAV or Ogg, and a reader of
// the audio SDL's disk driver writes, so tests can hear what the layer really mixed.
//
// Interface: TempDir makes and removes a folder. WriteToneWav writes a mono 16-bit sine tone,
// optionally followed by silence; MakeToneOgg has sox encode the same as Ogg Vorbis.
// UseDiskAudio points SDL at the disk driver (writing into a folder) before FSOUND_Init;
// UseNoAudioDevice names a driver that does not exist. DiskCapture measures the written audio
// in frames: Mark() is where the output stands now, WaitUntil(frame) lets it reach a frame, and
// Rms(from, to) is the loudness (full scale 1.0) of that stretch.
#pragma once

#include <cstddef>
#include <string>

constexpr int kRate = 44100;
// A call reaches the output within a couple of mixer buffers of the mark taken just before or
// after it (the buffer being mixed plus the one stdio still holds); measure past this margin.
constexpr size_t kMargin = 4096;
// Below this the output counts as silent: anything actually mixed in is far louder.
constexpr double kSilent = 1e-4;

struct TempDir {
  std::string path;
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::string File(const std::string& name) const { return path + "/" + name; }
};

size_t Frames(double seconds);
bool WriteToneWav(const std::string& path, double toneSeconds, double silenceSeconds,
                  double amplitude);
bool MakeToneOgg(const std::string& path, double toneSeconds, double silenceSeconds,
                 double amplitude);

void UseDiskAudio(const TempDir& dir);
void UseNoAudioDevice();

struct DiskCapture {
  std::string path;
  size_t Mark() const;
  bool WaitUntil(size_t frame) const;
  double Rms(size_t from, size_t to) const;
  // Waits for the output to pass to, then measures [from, to).
  double Measure(size_t from, size_t to) const;
};
