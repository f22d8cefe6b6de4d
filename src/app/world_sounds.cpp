// SPDX-License-Identifier: GPL-3.0-or-later
// The nine samples, the two loop voices, and the world's sound requests carried out.
#include "app/world_sounds.h"

#include "app/menu_state.h"
#include "world/game_state.h"

namespace {

// The effects volume as the player set it, a whole number within 0..255.
double EffectsVolume() { return static_cast<double>(SoundVolume(MenuState.sfxVolume)); }

// In the order of WorldSound.
AudioSample WorldSounds::* const kHandles[SOUND_COUNT] = {
    &WorldSounds::bounce,       &WorldSounds::grenadeLauncher, &WorldSounds::shotgun,
    &WorldSounds::grenade,      &WorldSounds::zombieSnarl,     &WorldSounds::zombieSnarl2,
    &WorldSounds::cock,         &WorldSounds::zombieEating,    &WorldSounds::zombieKids};

// The voice each loop plays on (-1: none), and the sample a loop starts with.
int gLoopChannel[LOOP_COUNT] = {-1, -1};
const WorldSound kLoopSound[LOOP_COUNT] = {SOUND_ZOMBIE_EATING, SOUND_ZOMBIE_KIDS};

void SetLoopVolume(WorldLoop loop, float level) {
  AudioSetVolume(gLoopChannel[loop], LayerVolume(static_cast<double>(level) * EffectsVolume()));
}

}  // namespace

WorldSounds& TheWorldSounds() {
  static WorldSounds sounds;
  return sounds;
}

AudioSample SampleFor(WorldSound sound) {
  return sound < SOUND_COUNT ? TheWorldSounds().*kHandles[sound] : 0;
}

int PlayWorldSound(WorldSound sound, float level) {
  if (MenuState.soundEnabled != 1) return -1;
  const int channel = AudioPlay(SampleFor(sound));
  if (channel < 0) return -1;
  // A level past 1 or a volume out of range must not wrap; the layer clamps too, but the
  // value is ours to keep sane.
  AudioSetVolume(channel, LayerVolume(EffectsVolume() * level));
  return channel;
}

void CarryOutWorldEvents(const GameState& gs) {
  for (const WorldEvent& e : gs.events) {
    const WorldLoop loop = e.id < LOOP_COUNT ? static_cast<WorldLoop>(e.id) : LOOP_EATING;
    switch (e.kind) {
      case EVENT_SOUND: PlayWorldSound(static_cast<WorldSound>(e.id), e.level); break;
      case EVENT_LOOP_START: gLoopChannel[loop] = PlayWorldSound(kLoopSound[loop]); break;
      case EVENT_LOOP_VOLUME: SetLoopVolume(loop, e.level); break;
      case EVENT_LOOP_STOP: AudioStop(gLoopChannel[loop]); break;
      case EVENT_MAP_JUMP: break;  // the hunt loop takes it
    }
  }
}

void SilenceWorldLoops() {
  for (int l = 0; l < LOOP_COUNT; ++l) AudioSetVolume(gLoopChannel[l], 0);
}

int LoopChannel(WorldLoop loop) { return loop < LOOP_COUNT ? gLoopChannel[loop] : -1; }

void SetLoopChannels(int kids, int eating) {
  gLoopChannel[LOOP_KIDS] = kids;
  gLoopChannel[LOOP_EATING] = eating;
}
