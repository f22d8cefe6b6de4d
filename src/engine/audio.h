// SPDX-License-Identifier: GPL-3.0-or-later
// The sounds the world asks for, through a table of calls the platform's sound layer fills.
//
// Interface:
//   AudioSample              a sample handle as the sound layer gives it (0 = none).
//   AudioCalls               play a sample on a free voice (its channel, or -1), set a channel's
//                            volume (0..255), stop a channel.
//   UseAudio(calls)          the calls to make from now on; nullptr (the start) is silence: play
//                            gives -1 and the others do nothing. Tests install fakes here.
//   AudioPlay / AudioSetVolume / AudioStop   the three calls through the table.
//   LayerVolume(level)       a volume level as the layer takes it: rounded to the nearest
//                            (halves to even), kept within 0..255.
// The world links no sound library: it reaches sound through here only.
#pragma once

#include <cstdint>

using AudioSample = std::int32_t;

struct AudioCalls {
  int (*play)(AudioSample sample) = nullptr;
  void (*setVolume)(int channel, int volume) = nullptr;
  void (*stop)(int channel) = nullptr;
};

void UseAudio(const AudioCalls* calls);
int AudioPlay(AudioSample sample);
void AudioSetVolume(int channel, int volume);
void AudioStop(int channel);
std::int32_t LayerVolume(double level);
