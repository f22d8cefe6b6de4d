// SPDX-License-Identifier: GPL-3.0-or-later
// The game's FSOUND sound layer: samples on free voices, one looping music stream, volumes.
//
// Interface: FSOUND_Init starts sound (non-zero when a device opened, 0 otherwise) and
// FSOUND_Close stops it all. FSOUND_Sample_Load gives a sample handle; FSOUND_PlaySound starts
// it on a free voice and returns that voice's channel, which FSOUND_SetVolume,
// FSOUND_SetVolumeAbsolute, FSOUND_GetVolume, FSOUND_IsPlaying and FSOUND_StopSound take.
// FSOUND_SetSFXMasterVolume scales every sample voice, never the music. A music stream from
// FSOUND_Stream_Open plays on FSOUND_MUSIC_CHANNEL (1) with FSOUND_Stream_Play and loops forever
// when opened with FSOUND_LOOP_NORMAL; FSOUND_SetVolumeAbsolute(1, v) sets its volume.
// Volumes run from 0 (silent) to 255 (full); values outside are clamped.
//
// Handles are plain numbers and 0 is "none". Sample channels carry a use count in their upper
// bits, so a channel kept after its voice was taken for another sound no longer reaches that
// voice; they are never 0, 1 or negative. Every call is a quiet no-op (false, 0 or -1) before
// FSOUND_Init, after a failed init or FSOUND_Close, and for any handle or channel the layer did not
// hand out.
#pragma once

#include <cstdint>

typedef int32_t FSOUND_SAMPLE;  // sample handle, 0 = none
typedef int32_t FSOUND_STREAM;  // stream handle, 0 = none

enum : int32_t {
  FSOUND_FREE = -1,           // "pick a free voice" / "pick a free sample slot"
  FSOUND_LOOP_OFF = 1,        // sample or stream plays once (also what mode 0 does)
  FSOUND_LOOP_NORMAL = 2,     // sample or stream loops forever
  FSOUND_MUSIC_CHANNEL = 1,   // the one channel music streams play on
};

// Opens the sound device at mixrate Hz with maxchannels sample voices (1..256); flags are
// unused. Returns 1 when sound works, 0 when no device opened. A second call while open keeps
// everything and returns 1.
int FSOUND_Init(int mixrate, int maxchannels, unsigned int flags);
// Stops every voice and the music, frees every sample and stream, closes the device.
void FSOUND_Close();

// Loads a WAV or Ogg Vorbis file fully into memory. index is taken as FSOUND_FREE; mode 0 or
// FSOUND_LOOP_OFF plays once, FSOUND_LOOP_NORMAL loops. offset and length must be 0 (whole
// file). Returns 0 when the file cannot be read.
FSOUND_SAMPLE FSOUND_Sample_Load(int index, const char* path, unsigned int mode, int offset,
                                 int length);

// Starts sample on a free voice (channel must be FSOUND_FREE) at full volume, scaled by the
// effects master. Returns the new voice's channel, or -1 when nothing played.
int FSOUND_PlaySound(int channel, FSOUND_SAMPLE sample);
// Stops the voice (on channel 1: the music). Returns 1 when the channel was valid.
int FSOUND_StopSound(int channel);
// Sets a voice's volume, 0..255; channel 1 is the music. Returns 1 when the channel was valid.
int FSOUND_SetVolume(int channel, int volume);
int FSOUND_SetVolumeAbsolute(int channel, int volume);
// The volume last set on a channel (255 for a fresh voice), or 0 for an invalid channel.
int FSOUND_GetVolume(int channel);
// 1 while the channel's voice (or on channel 1 the music) is sounding, else 0.
int FSOUND_IsPlaying(int channel);
// Effects master volume, 0..255 (255 at init): scales every sample voice, not the music.
void FSOUND_SetSFXMasterVolume(int volume);
int FSOUND_GetSFXMasterVolume();

// Opens a WAV or Ogg Vorbis file as a music stream; FSOUND_LOOP_NORMAL in mode makes it loop
// forever. offset and length must be 0. Returns 0 when the file cannot be opened.
FSOUND_STREAM FSOUND_Stream_Open(const char* path, unsigned int mode, int offset, int length);
// Plays stream from its start on channel 1 (channel may be 1 or FSOUND_FREE), replacing any
// music that plays. Returns 1, or -1 when nothing played.
int FSOUND_Stream_Play(int channel, FSOUND_STREAM stream);
// Stops stream if it is the music that plays. Returns 1 when the handle was valid.
int FSOUND_Stream_Stop(FSOUND_STREAM stream);
// Stops and frees stream; its handle is invalid from then on. Returns 1 when it was valid.
int FSOUND_Stream_Close(FSOUND_STREAM stream);
