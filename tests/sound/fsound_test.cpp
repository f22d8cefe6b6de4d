// SPDX-License-Identifier: GPL-3.0-or-later
// The FSOUND layer heard through SDL's disk driver: volumes, loops, stops, voices, the music.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/fsound.h"
#include "sound_fixture.h"

namespace {

// The RMS of a sine is its amplitude over the square root of two, so a half-scale tone measures
// about 0.354; the expected levels below are fractions of this.
const double kToneRms = 0.5 / std::sqrt(2.0);  // the test tones are sines at half scale

// Each test gets its own temporary folder, the disk-audio output file in it, a 0.2 s half-scale
// tone file, and an initialized layer that TearDown closes.
class DiskSound : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir.path.empty());
    // The environment is set before FSOUND_Init so the device it opens writes into out.raw in this
    // folder, the same file out.path reads.
    UseDiskAudio(dir);
    out.path = dir.File("out.raw");
    tone = dir.File("tone.wav");
    ASSERT_TRUE(WriteToneWav(tone, 0.2, 0.0, 0.5));
    ASSERT_NE(FSOUND_Init(44100, 32, 0), 0);
  }
  void TearDown() override { FSOUND_Close(); }

  // Loudness of the output over seconds, starting once a call made now has surely arrived.
  double Next(double seconds) const {
    // Mark counts the frames written so far; adding kMargin skips output mixed before the call
    // took effect, and Measure waits until the whole window exists.
    size_t from = out.Mark() + kMargin;
    return out.Measure(from, from + Frames(seconds));
  }

  TempDir dir;
  DiskCapture out;
  std::string tone;
};

void ExpectLevel(double rms, double ratio) {
  // Silence is checked absolutely against kSilent, because a ratio says little near zero; other
  // levels must lie within 0.05 of the ratio. A -1 from a timed-out Measure fails both checks.
  if (ratio == 0.0) {
    EXPECT_NEAR(rms, 0.0, kSilent);
  } else {
    EXPECT_NEAR(rms / kToneRms, ratio, 0.05);
  }
}

TEST_F(DiskSound, VoiceVolumeAndEffectsMasterScaleEverySample) {
  struct Case {
    const char* what;
    int voice, master, music;
    double ratio;  // of the tone's own loudness
  };
  // 128 of 255 is about 0.502, inside the 0.05 tolerance of a half. Volumes are clamped: 1000
  // plays as 255 and -5 as silence.
  const Case cases[] = {
      {"full volume", 255, 255, 255, 1.0},
      {"half voice volume", 128, 255, 255, 0.5},
      {"half effects master", 255, 128, 255, 0.5},
      {"voice volume 0", 0, 255, 255, 0.0},
      {"effects master 0", 255, 0, 255, 0.0},
      {"music volume leaves samples alone", 255, 255, 0, 1.0},
      {"volume above 255 is full", 1000, 255, 255, 1.0},
      {"negative volume is silent", -5, 255, 255, 0.0},
  };
  FSOUND_SAMPLE loop = FSOUND_Sample_Load(FSOUND_FREE, tone.c_str(), FSOUND_LOOP_NORMAL, 0, 0);
  ASSERT_NE(loop, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FSOUND_SetSFXMasterVolume(c.master);
    FSOUND_SetVolumeAbsolute(FSOUND_MUSIC_CHANNEL, c.music);
    int channel = FSOUND_PlaySound(FSOUND_FREE, loop);
    ASSERT_GT(channel, 1);
    EXPECT_EQ(FSOUND_GetVolume(channel), 255);  // a fresh voice starts at full volume
    EXPECT_EQ(FSOUND_SetVolume(channel, c.voice), 1);
    // Each case starts a fresh voice and stops it afterwards, so no earlier voice volume carries
    // over; master and music volumes do persist, which is why every case sets both.
    ExpectLevel(Next(0.3), c.ratio);
    EXPECT_EQ(FSOUND_StopSound(channel), 1);
  }
}

TEST_F(DiskSound, OneShotEndsLoopSoundsOnUntilStopped) {
  // The tone file lasts 0.2 s, so length is the one-shot's whole duration in frames.
  const size_t length = Frames(0.2);
  FSOUND_SAMPLE once = FSOUND_Sample_Load(FSOUND_FREE, tone.c_str(), 0, 0, 0);
  FSOUND_SAMPLE loop = FSOUND_Sample_Load(FSOUND_FREE, tone.c_str(), FSOUND_LOOP_NORMAL, 0, 0);
  ASSERT_NE(once, 0);
  ASSERT_NE(loop, 0);
  ASSERT_NE(once, loop);

  size_t start = out.Mark();
  int channel = FSOUND_PlaySound(FSOUND_FREE, once);
  ASSERT_GT(channel, 1);
  ExpectLevel(out.Measure(start + kMargin, start + length), 1.0);
  // From one length past the margin onward the one-shot must be over, so the next two lengths are
  // silent.
  ExpectLevel(out.Measure(start + kMargin + length, start + kMargin + 3 * length), 0.0);
  EXPECT_EQ(FSOUND_IsPlaying(channel), 0);

  start = out.Mark();
  channel = FSOUND_PlaySound(FSOUND_FREE, loop);
  ASSERT_GT(channel, 1);
  // The window lies three to five lengths after the start, well past where one play would end, so
  // sound here shows the sample loops.
  ExpectLevel(out.Measure(start + kMargin + 3 * length, start + kMargin + 5 * length), 1.0);
  EXPECT_EQ(FSOUND_IsPlaying(channel), 1);
  EXPECT_EQ(FSOUND_StopSound(channel), 1);
  ExpectLevel(Next(0.3), 0.0);
  EXPECT_EQ(FSOUND_IsPlaying(channel), 0);
}

TEST_F(DiskSound, MusicLoopsOnChannelOneAtItsOwnVolume) {
  const std::string song = dir.File("song.ogg");
  // A 0.25 s tone with no silence, so a loop sounds continuous.
  ASSERT_TRUE(MakeToneOgg(song, 0.25, 0.0, 0.5));
  FSOUND_STREAM stream = FSOUND_Stream_Open(song.c_str(), FSOUND_LOOP_NORMAL, 0, 0);
  ASSERT_NE(stream, 0);
  size_t start = out.Mark();
  EXPECT_EQ(FSOUND_Stream_Play(FSOUND_MUSIC_CHANNEL, stream), FSOUND_MUSIC_CHANNEL);
  // Four times its length later it still plays.
  const size_t length = Frames(0.25);
  const double full = out.Measure(start + kMargin + 4 * length, start + kMargin + 5 * length);
  // The music gets a wider tolerance than the samples, and the level measured here is the baseline
  // for the steps below.
  EXPECT_NEAR(full / kToneRms, 1.0, 0.1);
  EXPECT_EQ(FSOUND_IsPlaying(FSOUND_MUSIC_CHANNEL), 1);

  struct Step {
    const char* what;
    int master, music;
    double ratio;  // of the music's loudness at full volume
  };
  // Steps run in order and keep the previous settings: the first shows the effects master does not
  // touch the music, the last that the music returns from 0.
  const Step steps[] = {
      {"effects master 0 leaves the music alone", 0, 255, 1.0},
      {"half music volume", 0, 128, 0.5},
      {"music volume 0", 255, 0, 0.0},
      {"music back to full", 255, 255, 1.0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    FSOUND_SetSFXMasterVolume(s.master);
    EXPECT_EQ(FSOUND_SetVolumeAbsolute(FSOUND_MUSIC_CHANNEL, s.music), 1);
    EXPECT_EQ(FSOUND_GetVolume(FSOUND_MUSIC_CHANNEL), s.music);
    double rms = Next(0.25);
    if (s.ratio == 0.0) {
      EXPECT_NEAR(rms, 0.0, kSilent);
    } else {
      EXPECT_NEAR(rms / full, s.ratio, 0.05);
    }
  }

  EXPECT_EQ(FSOUND_Stream_Stop(stream), 1);
  ExpectLevel(Next(0.2), 0.0);
  EXPECT_EQ(FSOUND_IsPlaying(FSOUND_MUSIC_CHANNEL), 0);
  EXPECT_EQ(FSOUND_Stream_Close(stream), 1);
  // Closed: the handle reaches nothing any more.
  EXPECT_EQ(FSOUND_Stream_Close(stream), 0);
  EXPECT_EQ(FSOUND_Stream_Stop(stream), 0);
  EXPECT_EQ(FSOUND_Stream_Play(FSOUND_MUSIC_CHANNEL, stream), -1);
}

TEST_F(DiskSound, ThirtyTwoVoicesBesideTheMusicAndStaleChannelsReachNothing) {
  const std::string song = dir.File("song.ogg");
  ASSERT_TRUE(MakeToneOgg(song, 0.25, 0.0, 0.5));
  FSOUND_STREAM stream = FSOUND_Stream_Open(song.c_str(), FSOUND_LOOP_NORMAL, 0, 0);
  ASSERT_EQ(FSOUND_Stream_Play(FSOUND_MUSIC_CHANNEL, stream), FSOUND_MUSIC_CHANNEL);
  FSOUND_SAMPLE loop = FSOUND_Sample_Load(FSOUND_FREE, tone.c_str(), FSOUND_LOOP_NORMAL, 0, 0);
  ASSERT_NE(loop, 0);

  std::vector<int> channels;
  for (int i = 0; i < 32; ++i) {
    int channel = FSOUND_PlaySound(FSOUND_FREE, loop);
    // Voices are numbered above the music channel, which stays reserved for the stream.
    ASSERT_GT(channel, FSOUND_MUSIC_CHANNEL) << "voice " << i;
    channels.push_back(channel);
  }
  // All 32 handles are distinct, and a 33rd request with every voice busy gets -1 instead of
  // taking a playing voice.
  EXPECT_EQ(std::set<int>(channels.begin(), channels.end()).size(), 32u);
  for (int channel : channels) EXPECT_EQ(FSOUND_IsPlaying(channel), 1);
  EXPECT_EQ(FSOUND_PlaySound(FSOUND_FREE, loop), -1) << "a 33rd voice";
  EXPECT_EQ(FSOUND_IsPlaying(FSOUND_MUSIC_CHANNEL), 1);

  // The game keeps a loop's channel after stopping it and still sets its volume and stops it
  // every frame; once the voice plays another sound, that must not reach the new sound.
  const int stale = channels[5];
  ASSERT_EQ(FSOUND_StopSound(stale), 1);
  // Even when this reuses the freed voice, its handle must differ from stale, so calls through
  // stale fail and fresh stays at 255 and playing.
  int fresh = FSOUND_PlaySound(FSOUND_FREE, loop);
  ASSERT_GT(fresh, FSOUND_MUSIC_CHANNEL);
  EXPECT_NE(fresh, stale);
  EXPECT_EQ(FSOUND_SetVolume(stale, 0), 0);
  EXPECT_EQ(FSOUND_StopSound(stale), 0);
  EXPECT_EQ(FSOUND_GetVolume(fresh), 255);
  EXPECT_EQ(FSOUND_IsPlaying(fresh), 1);
  // Stopping every old handle, stale included, must leave fresh and the music playing.
  for (int channel : channels) FSOUND_StopSound(channel);
  EXPECT_EQ(FSOUND_IsPlaying(fresh), 1);
  EXPECT_EQ(FSOUND_IsPlaying(FSOUND_MUSIC_CHANNEL), 1);
}

TEST_F(DiskSound, BadHandlesChannelsAndFilesDoNothing) {
  FSOUND_SAMPLE sample = FSOUND_Sample_Load(FSOUND_FREE, tone.c_str(), FSOUND_LOOP_NORMAL, 0, 0);
  ASSERT_NE(sample, 0);
  int playing = FSOUND_PlaySound(FSOUND_FREE, sample);
  ASSERT_GT(playing, 1);
  // An unusual volume marks this voice so the final level can show that no bad call below changed
  // it: 77/255 is about 0.302 of the tone.
  FSOUND_SetVolume(playing, 77);

  // Raw voice numbers, a voice beyond the 32, the next use of the playing voice, extremes.
  const int channels[] = {0,  -1, 2, 31, 32, 255, (playing & ~0xff) | 32, playing + 256,
                          INT_MAX, INT_MIN};
  for (int c : channels) {
    SCOPED_TRACE(c);
    EXPECT_EQ(FSOUND_SetVolume(c, 10), 0);
    EXPECT_EQ(FSOUND_SetVolumeAbsolute(c, 10), 0);
    EXPECT_EQ(FSOUND_GetVolume(c), 0);
    EXPECT_EQ(FSOUND_IsPlaying(c), 0);
    EXPECT_EQ(FSOUND_StopSound(c), 0);
    EXPECT_EQ(FSOUND_Stream_Play(c, 1), -1);
  }
  EXPECT_EQ(FSOUND_GetVolume(playing), 77);
  EXPECT_EQ(FSOUND_IsPlaying(playing), 1);

  for (int s : {0, -1, sample + 1, INT_MAX, INT_MIN}) {
    SCOPED_TRACE(s);
    EXPECT_EQ(FSOUND_PlaySound(FSOUND_FREE, s), -1);
    EXPECT_EQ(FSOUND_Stream_Play(FSOUND_MUSIC_CHANNEL, s), -1);
    EXPECT_EQ(FSOUND_Stream_Stop(s), 0);
    EXPECT_EQ(FSOUND_Stream_Close(s), 0);
  }
  // Only free voices are handed out; a named channel is not.
  EXPECT_EQ(FSOUND_PlaySound(playing, sample), -1);
  EXPECT_EQ(FSOUND_PlaySound(3, sample), -1);

  const std::string garbage = dir.File("garbage.ogg");
  FILE* f = std::fopen(garbage.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  // The file begins with the Ogg page tag but holds nothing decodable.
  std::fputs("OggS but nothing after it that a decoder could use", f);
  std::fclose(f);
  const std::string missing = dir.File("missing.ogg");
  // A null path, a missing file, an undecodable file and a directory must each open nothing.
  for (const char* path : {static_cast<const char*>(nullptr), missing.c_str(), garbage.c_str(),
                           dir.path.c_str()}) {
    SCOPED_TRACE(path ? path : "null");
    EXPECT_EQ(FSOUND_Sample_Load(FSOUND_FREE, path, 0, 0, 0), 0);
    EXPECT_EQ(FSOUND_Stream_Open(path, FSOUND_LOOP_NORMAL, 0, 0), 0);
  }
  // Loading a part of a file is not offered.
  EXPECT_EQ(FSOUND_Sample_Load(FSOUND_FREE, tone.c_str(), 0, 4, 0), 0);
  // A non-zero offset or length is refused even for a readable file.
  EXPECT_EQ(FSOUND_Stream_Open(tone.c_str(), 0, 0, 100), 0);
  // None of that disturbed what plays.
  ExpectLevel(Next(0.1), 77.0 / 255.0);
}

TEST_F(DiskSound, CloseEndsEveryHandleAndTheLayerStartsAgain) {
  FSOUND_SAMPLE sample = FSOUND_Sample_Load(FSOUND_FREE, tone.c_str(), FSOUND_LOOP_NORMAL, 0, 0);
  int channel = FSOUND_PlaySound(FSOUND_FREE, sample);
  FSOUND_STREAM stream = FSOUND_Stream_Open(tone.c_str(), FSOUND_LOOP_NORMAL, 0, 0);
  ASSERT_EQ(FSOUND_Stream_Play(FSOUND_MUSIC_CHANNEL, stream), FSOUND_MUSIC_CHANNEL);
  ASSERT_GT(channel, 1);
  EXPECT_EQ(FSOUND_Init(44100, 32, 0), 1) << "a second init keeps what is open";
  EXPECT_EQ(FSOUND_IsPlaying(channel), 1);

  FSOUND_Close();
  // A second Close must be harmless; after it the old sample, channel and stream all fail.
  FSOUND_Close();
  EXPECT_EQ(FSOUND_PlaySound(FSOUND_FREE, sample), -1);
  EXPECT_EQ(FSOUND_IsPlaying(channel), 0);
  EXPECT_EQ(FSOUND_Stream_Play(FSOUND_MUSIC_CHANNEL, stream), -1);

  // Started again, the old handles still reach nothing and new ones work.
  ASSERT_NE(FSOUND_Init(44100, 32, 0), 0);
  // After restarting, old handles still fail, the new sample and voice get different handles, and
  // SetVolume(0) on the old channel returns 0 without quieting the new voice, which measures at
  // full level.
  EXPECT_EQ(FSOUND_PlaySound(FSOUND_FREE, sample), -1);
  EXPECT_EQ(FSOUND_Stream_Play(FSOUND_MUSIC_CHANNEL, stream), -1);
  FSOUND_SAMPLE again = FSOUND_Sample_Load(FSOUND_FREE, tone.c_str(), FSOUND_LOOP_NORMAL, 0, 0);
  EXPECT_NE(again, sample);
  int next = FSOUND_PlaySound(FSOUND_FREE, again);
  EXPECT_NE(next, channel);
  EXPECT_EQ(FSOUND_SetVolume(channel, 0), 0);
  ExpectLevel(Next(0.2), 1.0);
}

TEST(SoundInit, RefusesArgumentsItCannotServe) {
  TempDir dir;
  UseDiskAudio(dir);
  // Rates of zero, below zero or INT_MAX and voice counts of 0, -1 or 257 are refused, and after
  // each refusal the master volume reads 0, as when nothing is open.
  for (auto args : {std::pair<int, int>{0, 32}, {-44100, 32}, {44100, 0}, {44100, -1},
                    {44100, 257}, {INT_MAX, 32}}) {
    SCOPED_TRACE(testing::Message() << args.first << " Hz, " << args.second << " voices");
    EXPECT_EQ(FSOUND_Init(args.first, args.second, 0), 0);
    EXPECT_EQ(FSOUND_GetSFXMasterVolume(), 0);
  }
  // 256 voices at 22050 Hz is accepted, so 257 is the first voice count refused.
  EXPECT_EQ(FSOUND_Init(22050, 256, 0), 1);
  FSOUND_Close();
}

}  // namespace
