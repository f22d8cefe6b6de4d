// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's music and volume calls: what menus and gameplay use instead of FSOUND directly.
//
// Interface: soundActive (0 at start) gates all four functions; while it is 0 none of them
// touches the sound layer. PlayMusic(path) replaces the music with a stream that loops forever
// on channel 1 and keeps it in musicStream (a file that does not open is said once on standard
// error, and plays nothing); StopMusic stops and closes it; PlaySample(sample)
// starts a sample on a free voice; SetVolumes(effects, music) sets the effects master and the
// music volume (0..255), a negative value leaving that one as it is. `UseSoundLayerForWorld()`
// routes the world's sound calls (engine/audio.h) to this layer. LayerVolume is engine/audio.h's.
#pragma once

#include <cstdint>
#include <string>

#include "engine/audio.h"
#include "platform/fsound.h"

extern int32_t soundActive;
extern FSOUND_STREAM musicStream;

void PlayMusic(const std::string& path);
void StopMusic();
void PlaySample(FSOUND_SAMPLE sample);
void SetVolumes(int32_t sfxVolume, int32_t musicVolume);
void UseSoundLayerForWorld();
