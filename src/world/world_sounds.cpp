// SPDX-License-Identifier: GPL-3.0-or-later
// The world's sample handles and its "play S" helper.
#include "world/world_sounds.h"

#include "engine/audio.h"

WorldSounds& TheWorldSounds() {
  static WorldSounds sounds;
  return sounds;
}

int PlaySample(const WorldSettings& settings, AudioSample sample, float factor) {
  if (settings.soundEnabled != 1) return -1;
  const int channel = AudioPlay(sample);
  if (channel < 0) return -1;
  // A factor past 1 or a volume out of range must not wrap; the layer clamps too, but the
  // value is ours to keep sane.
  AudioSetVolume(channel, LayerVolume(static_cast<double>(settings.sfxVolume) * factor));
  return channel;
}
