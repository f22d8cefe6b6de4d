// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's music and volume calls on top of the FSOUND layer.
#include "platform/sound.h"

#include <cmath>
#include <cstdio>
#include <set>

#include "data/file_read.h"

int32_t soundActive = 0;
FSOUND_STREAM musicStream = 0;

void PlayMusic(const std::string& path) {
  if (!soundActive) return;
  StopMusic();
  musicStream = FSOUND_Stream_Open(path.c_str(), FSOUND_LOOP_NORMAL, 0, 0);
  // A stream that failed to open is 0; the layer plays nothing for it, and the game goes on
  // silent after saying so once per file.
  static std::set<std::string> said;
  if (musicStream == 0 && said.insert(path).second) {
    std::string problem = FileProblem(path, size_t{256} << 20);
    if (problem.empty()) problem = "is not music the game can play";
    std::fprintf(stderr, "ghoulmarch: cannot load \"%s\": %s; the game goes on without it\n",
                 path.c_str(), problem.c_str());
  }
  FSOUND_Stream_Play(FSOUND_MUSIC_CHANNEL, musicStream);
}

void StopMusic() {
  if (!soundActive || musicStream == 0) return;
  FSOUND_Stream_Stop(musicStream);
  FSOUND_Stream_Close(musicStream);
}

void PlaySample(FSOUND_SAMPLE sample) {
  if (!soundActive) return;
  FSOUND_PlaySound(FSOUND_FREE, sample);
}

void SetVolumes(int32_t sfxVolume, int32_t musicVolume) {
  if (!soundActive) return;
  if (sfxVolume >= 0) FSOUND_SetSFXMasterVolume(sfxVolume);
  if (musicVolume >= 0) FSOUND_SetVolumeAbsolute(FSOUND_MUSIC_CHANNEL, musicVolume);
}


namespace {

int LayerPlay(AudioSample sample) { return FSOUND_PlaySound(FSOUND_FREE, sample); }
void LayerSetVolume(int channel, int volume) { FSOUND_SetVolume(channel, volume); }
void LayerStop(int channel) { FSOUND_StopSound(channel); }

}  // namespace

void UseSoundLayerForWorld() {
  static const AudioCalls calls = [] {
    AudioCalls c;
    c.play = LayerPlay;
    c.setVolume = LayerSetVolume;
    c.stop = LayerStop;
    return c;
  }();
  UseAudio(&calls);
}
