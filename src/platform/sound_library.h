// SPDX-License-Identifier: GPL-3.0-or-later
// SDL2_mixer (and the SDL2 it brings) loaded at run time, on the first sound start.
//
// Interface: `MixerLibrary()` gives the table of the SDL and SDL_mixer calls the sound layer
// makes, or null when the library cannot be loaded (then there is no sound, as without a
// device). The first call loads it; it is safe from any thread and never unloaded.
// Linked into the program instead, the library and the codec and synthesiser libraries it
// needs would all be loaded and relocated before main, holding up the first frame; loaded here
// they come on the sound's own thread (app/assets.h).
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

struct MixerCalls {
  decltype(&SDL_SetHint) SetHint;
  decltype(&SDL_InitSubSystem) InitSubSystem;
  decltype(&SDL_QuitSubSystem) QuitSubSystem;
  decltype(&SDL_WasInit) WasInit;
  decltype(&SDL_Quit) Quit;
  decltype(&SDL_RWFromFile) RWFromFile;
  decltype(&Mix_Init) MixInit;
  decltype(&Mix_Quit) MixQuit;
  decltype(&Mix_OpenAudio) OpenAudio;
  decltype(&Mix_CloseAudio) CloseAudio;
  decltype(&Mix_AllocateChannels) AllocateChannels;
  decltype(&Mix_Volume) Volume;
  decltype(&Mix_VolumeMusic) VolumeMusic;
  decltype(&Mix_HaltChannel) HaltChannel;
  decltype(&Mix_HaltMusic) HaltMusic;
  decltype(&Mix_Playing) Playing;
  decltype(&Mix_PlayingMusic) PlayingMusic;
  decltype(&Mix_PlayMusic) PlayMusic;
  decltype(&Mix_PlayChannelTimed) PlayChannelTimed;
  decltype(&Mix_LoadWAV_RW) LoadWAV_RW;
  decltype(&Mix_LoadMUS) LoadMUS;
  decltype(&Mix_FreeChunk) FreeChunk;
  decltype(&Mix_FreeMusic) FreeMusic;
};

const MixerCalls* MixerLibrary();
