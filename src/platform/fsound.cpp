// SPDX-License-Identifier: GPL-3.0-or-later
// The FSOUND sound layer on SDL2_mixer: chunks for samples, Mix_Music for the music stream.
// SDL2_mixer is loaded when the sound starts (sound_library.h); every call below that reaches
// it runs only while the layer is open, so the library is there.
#include "platform/fsound.h"

#include "platform/sound_library.h"

#include <map>
#include <vector>

namespace {

constexpr int kMaxVoices = 256;       // the voice index lives in a channel's low 8 bits
constexpr int32_t kMaxUse = 0x7fffff;  // use counts wrap before the channel turns negative

struct Sample {
  Mix_Chunk* chunk;
  bool loop;
};

struct Stream {
  Mix_Music* music;
  bool loop;
};

struct SoundLayer {
  bool open = false;
  int master = 255;
  int musicVolume = 255;
  std::vector<int> voiceVolumes;  // 0..255 per voice, before the effects master
  // Kept across FSOUND_Close so a channel from an earlier session never matches a new voice.
  int32_t voiceUse[kMaxVoices] = {};
  // Sample handle = index + 1. Entries are emptied by FSOUND_Close, never reused, so an old
  // handle never plays a different sound.
  std::vector<Sample> samples;
  std::map<FSOUND_STREAM, Stream> streams;
  FSOUND_STREAM nextStream = 1;
  FSOUND_STREAM playing = 0;  // the stream that owns the music, if any
};

SoundLayer& Layer() {
  static SoundLayer layer;
  return layer;
}

const MixerCalls& Mix() { return *MixerLibrary(); }

int Clamp255(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

// SDL_mixer volumes run 0..128; ours 0..255. Rounded so 255 gives 128 and 0 gives 0.
int MixVoiceVolume(int volume, int master) {
  return (volume * master * MIX_MAX_VOLUME + 255 * 255 / 2) / (255 * 255);
}

int MixMusicVolume(int volume) { return (volume * MIX_MAX_VOLUME + 127) / 255; }

// The voice index a sample channel names, or -1 when the channel is stale or not ours.
int VoiceOf(const SoundLayer& l, int channel) {
  if (!l.open || channel < 256) return -1;
  int index = channel & 0xff;
  int32_t use = channel >> 8;
  if (index >= static_cast<int>(l.voiceVolumes.size()) || use != l.voiceUse[index]) return -1;
  return index;
}

const Sample* FindSample(const SoundLayer& l, FSOUND_SAMPLE sample) {
  if (!l.open || sample < 1 || static_cast<size_t>(sample) > l.samples.size()) return nullptr;
  const Sample& s = l.samples[static_cast<size_t>(sample) - 1];
  return s.chunk ? &s : nullptr;
}

Stream* FindStream(SoundLayer& l, FSOUND_STREAM stream) {
  if (!l.open) return nullptr;
  auto it = l.streams.find(stream);
  return it == l.streams.end() ? nullptr : &it->second;
}

void ApplyVoiceVolume(const SoundLayer& l, int index) {
  Mix().Volume(index, MixVoiceVolume(l.voiceVolumes[static_cast<size_t>(index)], l.master));
}

}  // namespace

int FSOUND_Init(int mixrate, int maxchannels, unsigned int /*flags*/) {
  SoundLayer& l = Layer();
  if (l.open) return 1;
  if (mixrate < 8000 || mixrate > 192000 || maxchannels < 1 || maxchannels > kMaxVoices) return 0;
  if (!MixerLibrary()) return 0;
  // Ctrl+C and SIGTERM are the game's to handle (they end it like closing the window); SDL would
  // otherwise take them over and only queue an event nobody reads.
  Mix().SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (Mix().InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
  // Without the Ogg decoder WAV still plays, so its absence is not a failure of the device.
  Mix().MixInit(MIX_INIT_OGG);
  // 1024 frames: about 23 ms of latency at 44100 Hz, short enough for a shotgun to feel instant.
  if (Mix().OpenAudio(mixrate, AUDIO_S16SYS, 2, 1024) != 0) {
    Mix().MixQuit();
    Mix().QuitSubSystem(SDL_INIT_AUDIO);
    if (Mix().WasInit(SDL_INIT_EVERYTHING) == 0) Mix().Quit();
    return 0;
  }
  if (Mix().AllocateChannels(maxchannels) != maxchannels) {
    Mix().CloseAudio();
    Mix().MixQuit();
    Mix().QuitSubSystem(SDL_INIT_AUDIO);
    if (Mix().WasInit(SDL_INIT_EVERYTHING) == 0) Mix().Quit();
    return 0;
  }
  l.open = true;
  l.master = 255;
  l.musicVolume = 255;
  l.playing = 0;
  l.voiceVolumes.assign(static_cast<size_t>(maxchannels), 255);
  for (int i = 0; i < maxchannels; ++i) ApplyVoiceVolume(l, i);
  Mix().VolumeMusic(MixMusicVolume(l.musicVolume));
  return 1;
}

void FSOUND_Close() {
  SoundLayer& l = Layer();
  if (!l.open) return;
  Mix().HaltChannel(-1);
  Mix().HaltMusic();
  for (Sample& s : l.samples) {
    if (s.chunk) Mix().FreeChunk(s.chunk);
    s.chunk = nullptr;
  }
  for (auto& entry : l.streams) Mix().FreeMusic(entry.second.music);
  l.streams.clear();
  l.playing = 0;
  l.voiceVolumes.clear();
  l.open = false;
  Mix().CloseAudio();
  Mix().MixQuit();
  Mix().QuitSubSystem(SDL_INIT_AUDIO);
  if (Mix().WasInit(SDL_INIT_EVERYTHING) == 0) Mix().Quit();
}

FSOUND_SAMPLE FSOUND_Sample_Load(int /*index*/, const char* path, unsigned int mode, int offset,
                                 int length) {
  SoundLayer& l = Layer();
  if (!l.open || !path || offset != 0 || length != 0) return 0;
  if (l.samples.size() >= static_cast<size_t>(INT32_MAX)) return 0;
  Mix_Chunk* chunk = Mix().LoadWAV_RW(Mix().RWFromFile(path, "rb"), 1);
  if (!chunk) return 0;
  l.samples.push_back(Sample{chunk, (mode & FSOUND_LOOP_NORMAL) != 0});
  return static_cast<FSOUND_SAMPLE>(l.samples.size());
}

int FSOUND_PlaySound(int channel, FSOUND_SAMPLE sample) {
  SoundLayer& l = Layer();
  const Sample* s = FindSample(l, sample);
  if (!s || channel != FSOUND_FREE) return -1;
  const int count = static_cast<int>(l.voiceVolumes.size());
  for (int i = 0; i < count; ++i) {
    if (Mix().Playing(i)) continue;
    // The volume goes in before the voice starts so no buffer mixes at the old one.
    l.voiceVolumes[static_cast<size_t>(i)] = 255;
    ApplyVoiceVolume(l, i);
    if (Mix().PlayChannelTimed(i, s->chunk, s->loop ? -1 : 0, -1) != i) return -1;
    l.voiceUse[i] = l.voiceUse[i] >= kMaxUse ? 1 : l.voiceUse[i] + 1;
    return (l.voiceUse[i] << 8) | i;
  }
  return -1;
}

int FSOUND_StopSound(int channel) {
  SoundLayer& l = Layer();
  if (l.open && channel == FSOUND_MUSIC_CHANNEL) {
    Mix().HaltMusic();
    l.playing = 0;
    return 1;
  }
  int index = VoiceOf(l, channel);
  if (index < 0) return 0;
  Mix().HaltChannel(index);
  return 1;
}

int FSOUND_SetVolume(int channel, int volume) {
  SoundLayer& l = Layer();
  if (l.open && channel == FSOUND_MUSIC_CHANNEL) {
    l.musicVolume = Clamp255(volume);
    Mix().VolumeMusic(MixMusicVolume(l.musicVolume));
    return 1;
  }
  int index = VoiceOf(l, channel);
  if (index < 0) return 0;
  l.voiceVolumes[static_cast<size_t>(index)] = Clamp255(volume);
  ApplyVoiceVolume(l, index);
  return 1;
}

// The effects master applies to sample voices in both cases, so "absolute" differs from
// FSOUND_SetVolume only in name; the game uses it for the music channel.
int FSOUND_SetVolumeAbsolute(int channel, int volume) { return FSOUND_SetVolume(channel, volume); }

int FSOUND_GetVolume(int channel) {
  SoundLayer& l = Layer();
  if (l.open && channel == FSOUND_MUSIC_CHANNEL) return l.musicVolume;
  int index = VoiceOf(l, channel);
  return index < 0 ? 0 : l.voiceVolumes[static_cast<size_t>(index)];
}

int FSOUND_IsPlaying(int channel) {
  SoundLayer& l = Layer();
  if (l.open && channel == FSOUND_MUSIC_CHANNEL) return Mix().PlayingMusic() ? 1 : 0;
  int index = VoiceOf(l, channel);
  return index >= 0 && Mix().Playing(index) ? 1 : 0;
}

void FSOUND_SetSFXMasterVolume(int volume) {
  SoundLayer& l = Layer();
  if (!l.open) return;
  l.master = Clamp255(volume);
  for (int i = 0; i < static_cast<int>(l.voiceVolumes.size()); ++i) ApplyVoiceVolume(l, i);
}

int FSOUND_GetSFXMasterVolume() {
  const SoundLayer& l = Layer();
  return l.open ? l.master : 0;
}

FSOUND_STREAM FSOUND_Stream_Open(const char* path, unsigned int mode, int offset, int length) {
  SoundLayer& l = Layer();
  if (!l.open || !path || offset != 0 || length != 0) return 0;
  Mix_Music* music = Mix().LoadMUS(path);
  if (!music) return 0;
  FSOUND_STREAM id = l.nextStream;
  l.nextStream = l.nextStream == INT32_MAX ? 1 : l.nextStream + 1;
  l.streams[id] = Stream{music, (mode & FSOUND_LOOP_NORMAL) != 0};
  return id;
}

int FSOUND_Stream_Play(int channel, FSOUND_STREAM stream) {
  SoundLayer& l = Layer();
  Stream* s = FindStream(l, stream);
  if (!s || (channel != FSOUND_MUSIC_CHANNEL && channel != FSOUND_FREE)) return -1;
  if (Mix().PlayMusic(s->music, s->loop ? -1 : 0) != 0) {
    l.playing = 0;
    return -1;
  }
  Mix().VolumeMusic(MixMusicVolume(l.musicVolume));
  l.playing = stream;
  return FSOUND_MUSIC_CHANNEL;
}

int FSOUND_Stream_Stop(FSOUND_STREAM stream) {
  SoundLayer& l = Layer();
  if (!FindStream(l, stream)) return 0;
  if (l.playing == stream) {
    Mix().HaltMusic();
    l.playing = 0;
  }
  return 1;
}

int FSOUND_Stream_Close(FSOUND_STREAM stream) {
  SoundLayer& l = Layer();
  Stream* s = FindStream(l, stream);
  if (!s) return 0;
  FSOUND_Stream_Stop(stream);
  Mix().FreeMusic(s->music);
  l.streams.erase(stream);
  return 1;
}
