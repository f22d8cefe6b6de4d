// The world's sample handles and its "play S" helper.
#include "world/world_sounds.h"

#include <cmath>

WorldSounds& TheWorldSounds() {
  static WorldSounds sounds;
  return sounds;
}

int PlaySample(const WorldSettings& settings, FSOUND_SAMPLE sample, float factor) {
  if (settings.soundEnabled != 1) return -1;
  const int channel = FSOUND_PlaySound(FSOUND_FREE, sample);
  if (channel < 0) return -1;
  const double v = std::nearbyint(static_cast<double>(settings.sfxVolume) * factor);
  // A factor past 1 or a volume out of range must not wrap; the layer clamps too, but the
  // value is ours to keep sane.
  const int volume = !(v > 0.0) ? 0 : (v >= 255.0 ? 255 : static_cast<int>(v));
  FSOUND_SetVolume(channel, volume);
  return channel;
}
