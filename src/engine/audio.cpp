// SPDX-License-Identifier: GPL-3.0-or-later
// The world's three sound calls, passed on to whatever sound layer the platform installed.
#include "engine/audio.h"

#include <cmath>

namespace {
const AudioCalls* gCalls = nullptr;
}

void UseAudio(const AudioCalls* calls) { gCalls = calls; }

int AudioPlay(AudioSample sample) {
  return gCalls && gCalls->play ? gCalls->play(sample) : -1;
}

void AudioSetVolume(int channel, int volume) {
  if (gCalls && gCalls->setVolume) gCalls->setVolume(channel, volume);
}

void AudioStop(int channel) {
  if (gCalls && gCalls->stop) gCalls->stop(channel);
}

std::int32_t LayerVolume(double level) {
  const double v = std::nearbyint(level);
  return !(v > 0.0) ? 0 : (v >= 255.0 ? 255 : static_cast<std::int32_t>(v));
}
