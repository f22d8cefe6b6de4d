// SPDX-License-Identifier: GPL-3.0-or-later
// Plays a music file and a sample through the game's sound layer for a few seconds, to hear on a
// machine with a sound device that both come out. Usage: sound_demo [music.ogg sample.ogg];
// without files it plays tones of its own.
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "platform/fsound.h"
#include "platform/sound.h"
#include "sound_fixture.h"

int main(int argc, char** argv) {
  TempDir dir;
  std::string music = argc > 2 ? argv[1] : dir.File("music.ogg");
  std::string sample = argc > 2 ? argv[2] : dir.File("sample.wav");
  if (argc <= 2 && (!MakeToneOgg(music, 0.5, 0.5, 0.3) || !WriteToneWav(sample, 0.1, 0.0, 0.5))) {
    std::fprintf(stderr, "sound_demo: cannot write test tones into %s\n", dir.path.c_str());
    return 1;
  }
  if (!FSOUND_Init(44100, 32, 0)) {
    std::fprintf(stderr, "sound_demo: no sound device could be opened\n");
    return 1;
  }
  FSOUND_SAMPLE shot = FSOUND_Sample_Load(FSOUND_FREE, sample.c_str(), 0, 0, 0);
  soundActive = 1;
  SetVolumes(255, 200);
  PlayMusic(music);
  std::printf("music %s (stream %d), sample %s (handle %d)\n", music.c_str(), musicStream,
              sample.c_str(), shot);
  for (int i = 0; i < 8; ++i) {
    PlaySample(shot);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }
  StopMusic();
  FSOUND_Close();
  return musicStream != 0 && shot != 0 ? 0 : 1;
}
