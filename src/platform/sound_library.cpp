// SPDX-License-Identifier: GPL-3.0-or-later
// Loading SDL2_mixer at run time and looking up the calls the sound layer makes.
#include "platform/sound_library.h"

#include <dlfcn.h>

namespace {

template <class Fn>
bool Find(void* library, const char* name, Fn& fn) {
  fn = reinterpret_cast<Fn>(dlsym(library, name));
  return fn != nullptr;
}

const MixerCalls* Load() {
  // The versioned name is what the runtime package installs; the bare one comes with -dev.
  void* library = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  if (!library) library = dlopen("libSDL2_mixer.so", RTLD_NOW | RTLD_LOCAL);
  if (!library) return nullptr;
  static MixerCalls calls;
  MixerCalls& c = calls;
  // The SDL calls are found through the mixer, which depends on SDL2.
  const bool all = Find(library, "SDL_SetHint", c.SetHint) &&
                   Find(library, "SDL_InitSubSystem", c.InitSubSystem) &&
                   Find(library, "SDL_QuitSubSystem", c.QuitSubSystem) &&
                   Find(library, "SDL_WasInit", c.WasInit) && Find(library, "SDL_Quit", c.Quit) &&
                   Find(library, "SDL_RWFromFile", c.RWFromFile) &&
                   Find(library, "Mix_Init", c.MixInit) && Find(library, "Mix_Quit", c.MixQuit) &&
                   Find(library, "Mix_OpenAudio", c.OpenAudio) &&
                   Find(library, "Mix_CloseAudio", c.CloseAudio) &&
                   Find(library, "Mix_AllocateChannels", c.AllocateChannels) &&
                   Find(library, "Mix_Volume", c.Volume) &&
                   Find(library, "Mix_VolumeMusic", c.VolumeMusic) &&
                   Find(library, "Mix_HaltChannel", c.HaltChannel) &&
                   Find(library, "Mix_HaltMusic", c.HaltMusic) &&
                   Find(library, "Mix_Playing", c.Playing) &&
                   Find(library, "Mix_PlayingMusic", c.PlayingMusic) &&
                   Find(library, "Mix_PlayMusic", c.PlayMusic) &&
                   Find(library, "Mix_PlayChannelTimed", c.PlayChannelTimed) &&
                   Find(library, "Mix_LoadWAV_RW", c.LoadWAV_RW) &&
                   Find(library, "Mix_LoadMUS", c.LoadMUS) &&
                   Find(library, "Mix_FreeChunk", c.FreeChunk) &&
                   Find(library, "Mix_FreeMusic", c.FreeMusic);
  return all ? &calls : nullptr;
}

}  // namespace

const MixerCalls* MixerLibrary() {
  static const MixerCalls* calls = Load();
  return calls;
}
