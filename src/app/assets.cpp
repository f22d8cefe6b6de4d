// SPDX-License-Identifier: GPL-3.0-or-later
// Loading the shared assets once, and the shutdown that releases models and sound.
#include "app/assets.h"

#include <algorithm>
#include <cstdlib>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>

#include "app/asset_check.h"
#include "app/config.h"
#include "app/menu_state.h"
#include "platform/sound.h"
#include "platform/font.h"
#include "platform/font_raster.h"
#include "data/file_read.h"
#include "engine/mesh.h"
#include "platform/texture.h"
#include "app/world_sounds.h"
#include "view/view_state.h"

namespace {

struct SampleFile {
  AudioSample WorldSounds::*handle;
  const char* path;
  unsigned int mode;
};

// In the order they load; the two ambient loops loop forever.
const SampleFile kSamples[] = {
    {&WorldSounds::bounce, "data/sounds/bounce.ogg", 0},
    {&WorldSounds::grenadeLauncher, "data/sounds/grenade_launcher.ogg", 0},
    {&WorldSounds::shotgun, "data/sounds/shotgun.ogg", 0},
    {&WorldSounds::grenade, "data/sounds/grenade.ogg", 0},
    {&WorldSounds::zombieSnarl, "data/sounds/zombie_snarl.ogg", 0},
    {&WorldSounds::zombieSnarl2, "data/sounds/zombie_snarl_2.ogg", 0},
    {&WorldSounds::cock, "data/sounds/cock.ogg", 0},
    {&WorldSounds::zombieEating, "data/sounds/zombie_eating.ogg", FSOUND_LOOP_NORMAL},
    {&WorldSounds::zombieKids, "data/sounds/zombie_kids.ogg", FSOUND_LOOP_NORMAL},
};

// What the sound thread makes, handed over to the game's globals once it is done. The thread
// touches nothing else, and nothing calls the sound layer while it runs.
struct SoundOpening {
  std::mutex mutex;
  std::condition_variable finished;
  bool wanted = false;  // LoadAssets asked for it; the thread starts after the first frame
  bool started = false;
  bool done = false;
  bool settled = false;
  bool opened = false;
  FSOUND_SAMPLE handles[sizeof kSamples / sizeof kSamples[0]] = {};
  int kidsChannel = 0, eatingChannel = 0;
};

// Made once and never freed: the thread is detached, so a process that ends while the device
// is still opening must not find the record gone.
SoundOpening& Opening() {
  static SoundOpening* opening = new SoundOpening();
  return *opening;
}

void OpenSound(SoundOpening& o) {
  const bool opened = FSOUND_Init(44100, 32, 0) != 0;
  int kids = 0, eating = 0;
  FSOUND_SAMPLE handles[sizeof kSamples / sizeof kSamples[0]] = {};
  if (opened) {
    for (size_t i = 0; i < sizeof kSamples / sizeof kSamples[0]; ++i) {
      handles[i] = FSOUND_Sample_Load(FSOUND_FREE, kSamples[i].path, kSamples[i].mode, 0, 0);
      if (handles[i] != 0) continue;
      // A sound the game can do without: it plays nothing for a 0 handle.
      const std::string problem = FileProblem(kSamples[i].path, size_t{256} << 20);
      SayAssetSkipped(kSamples[i].path,
                      problem.empty() ? "is not a sound the game can play" : problem);
    }
    // The two ambient loops, in this order: kids (the last sample), then eating.
    kids = FSOUND_PlaySound(FSOUND_FREE, handles[8]);
    eating = FSOUND_PlaySound(FSOUND_FREE, handles[7]);
    FSOUND_SetVolume(eating, 0);
    FSOUND_SetVolume(kids, 0);
  }
  std::lock_guard<std::mutex> lock(o.mutex);
  o.opened = opened;
  std::copy(handles, handles + sizeof handles / sizeof handles[0], o.handles);
  o.kidsChannel = kids;
  o.eatingChannel = eating;
  o.done = true;
  o.finished.notify_all();
}

const char kTitleFont[] = "data/fonts/BlackLetter.ttf";
const char kTitlePicture[] = "data/images/title.png";
const char kSpriteAtlas[] = "data/maps/tiles.png";

// The window's assets as files give them, before any GL: made on a thread while the window
// opens (PrepareWindowAssets) or in place when a window is reopened.
struct WindowAssetFiles {
  RenderedFont font;
  DecodedPicture title;
  DecodedPicture tiles;
};

void ReadWindowAssetFiles(WindowAssetFiles& files) {
  RenderFont(files.font, kTitleFont, 24);
  DecodePicture(files.title, kTitlePicture);
  AddMipmaps(files.title);  // the title picture's loader builds them
  DecodePicture(files.tiles, kSpriteAtlas);
}

// Made once and never freed, like the sound's record: an exit() while the thread runs must not
// find it gone.
struct PreparedWindowAssets {
  std::thread worker;
  std::unique_ptr<WindowAssetFiles> files = std::make_unique<WindowAssetFiles>();
};

PreparedWindowAssets* gPrepared = nullptr;

// The thread ends before anything exit() tears down could be in its way.
void JoinPreparedWindowAssets() {
  if (gPrepared && gPrepared->worker.joinable()) gPrepared->worker.join();
}

void UploadWindowAssets(const WindowAssetFiles& files) {
  BitmapFont& font = TheView().titleFont;
  const int fontResult = LoadFont(font, files.font);
  RequireFont(fontResult, font.glyphCount, kTitleFont);
  RequireTexture(LoadTextureRGB(MenuState.titleTexture, files.title), kTitlePicture);
  RequireTexture(LoadTextureRGBA(MenuState.tilesTexture, files.tiles), kSpriteAtlas);
}

}  // namespace

void WantSound() {
  SoundOpening& o = Opening();
  if (o.started && !o.settled) return;  // still opening: that one will do
  o.wanted = true;
  o.started = false;  // a sound opened before (and closed since) opens again
  // Silent until the device is there; the menus and hunts wait for it where they must sound.
  MenuState.soundEnabled = 0;
}

void StartSound() {
  SoundOpening& o = Opening();
  if (o.started && !o.settled) return;
  o.wanted = true;
  o.started = true;
  o.settled = false;
  o.done = false;  // no thread runs now, so no lock is needed
  MenuState.soundEnabled = 0;
  std::thread(OpenSound, std::ref(o)).detach();
}

void StartWantedSound() {
  const SoundOpening& o = Opening();
  if (o.wanted && !o.started) StartSound();
}

bool SoundSettled(bool wait) {
  SoundOpening& o = Opening();
  if (!o.started) {
    if (!o.wanted) return true;
    if (!wait) return false;
    StartSound();  // needed before the first frame had a chance to start it
  }
  if (o.settled) return true;
  {
    std::unique_lock<std::mutex> lock(o.mutex);
    if (!wait && !o.done) return false;
    o.finished.wait(lock, [&o] { return o.done; });
  }
  o.settled = true;
  if (!o.opened) {
    // The volumes stay as the player set them: the game is silent because soundEnabled is 0,
    // and a later WriteConfig must not store silence over the player's choice.
    std::fputs("ghoulmarch: no sound device could be opened; the game runs silent\n", stderr);
    return true;
  }
  MenuState.soundEnabled = 1;
  UseSoundLayerForWorld();
  for (size_t i = 0; i < sizeof kSamples / sizeof kSamples[0]; ++i)
    TheWorldSounds().*kSamples[i].handle = o.handles[i];
  SetLoopChannels(o.kidsChannel, o.eatingChannel);
  return true;
}

void AwaitSound() { SoundSettled(true); }

void LoadAssets() {
  if (MenuState.initialised == 1) return;
  InitMenuState();
  // The device opens (and the samples load) once the first title frame is up, so the two
  // cores go to the window and its pictures first; it takes longer than all of them together.
  WantSound();
  LoadWindowAssets();
  ReadConfig();
}

void PrepareWindowAssets() {
  if (gPrepared) return;
  gPrepared = new PreparedWindowAssets();
  std::atexit(JoinPreparedWindowAssets);
  gPrepared->worker = std::thread(ReadWindowAssetFiles, std::ref(*gPrepared->files));
}

void LoadWindowAssets() {
  // The files read while the window opened are taken once; a reopened window reads them here.
  std::unique_ptr<WindowAssetFiles> files;
  if (gPrepared && gPrepared->worker.joinable()) {
    gPrepared->worker.join();
    files = std::move(gPrepared->files);
  } else {
    files = std::make_unique<WindowAssetFiles>();
    ReadWindowAssetFiles(*files);
  }
  UploadWindowAssets(*files);
}  // the pixels are in GL now and are freed with `files`

void ShutDown() {
  if (Opening().started) AwaitSound();  // a sound never opened needs no waiting for
  for (int32_t i = 0; i < MeshCount(); ++i) FreeMesh(i);
  FSOUND_Close();
}
