// SPDX-License-Identifier: GPL-3.0-or-later
// The checkpoint and the records: their texts read back exactly and refuse damage with a reason;
// in a folder they are read once, written only when they change and never over a file the
// player protected, a damaged one is set aside in one line, and a best changes only for a
// faster hunt on its own difficulty.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/random.h"
#include "hunt/checkpoint.h"
#include "hunt/records.h"
#include "hunt/saved_hunts.h"

namespace {

// A continued start whose carry fields are all set away from their defaults, so that the round
// trip in the checkpoint text test has a value in each of them to keep; its map is a bare name,
// which only the folder tests below replace with a file that exists.
HuntStart Arrival() {
  HuntStart s;
  s.seed = 123;
  s.difficulty = 1;
  s.map = "map.eff";
  s.continued = true;
  s.carry.steps = 9000;
  s.carry.random = SeededRandom(5);
  s.carry.lives = 2;
  s.carry.health = 0.55f;
  s.carry.shells = 60;
  s.carry.kills = 12;
  s.carry.deaths = 1;
  s.carry.controlLock = 1;
  return s;
}

// A won tally in which only the difficulty, the steps and the kills vary; deaths 1, shots 40, hits
// 30 and grenades 3 stay fixed, so the expected records lines and the tally line can spell them
// out.
HuntTally Won(int difficulty, std::uint64_t steps, std::int32_t kills = 10) {
  HuntTally t;
  t.difficulty = difficulty;
  t.steps = steps;
  t.kills = kills;
  t.deaths = 1;
  t.shots = 40;
  t.hits = 30;
  t.grenades = 3;
  return t;
}

// The whole file byte for byte; a missing file gives an empty string, because the unopened stream
// yields no bytes.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Truncates and writes in binary, so the text lands unchanged; on a file without write permission
// the open fails and nothing is written, which is why the tests restore the mode before writing
// again.
void Write(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Tests existence only, so a folder at the path also counts.
bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

TEST(CheckpointTextTest, ReadsBackTheSameStartAndRefusesDamage) {
  const std::string text = CheckpointText(Arrival());
  // The rfind at position 0 checks for a prefix: the header with version 1, then the seed,
  // difficulty and map, with the carried steps written as "carry time".
  EXPECT_EQ(text.rfind("ghoulmarch checkpoint 1\nseed 123\ndifficulty 1\nmap map.eff\ncarry time 9000\n", 0), 0u)
      << text;
  HuntStart back;
  std::string why;
  ASSERT_TRUE(ParseCheckpoint(text, back, why)) << why;
  EXPECT_TRUE(back.continued);
  EXPECT_EQ(back.map, "map.eff");
  EXPECT_EQ(back.carry.health, 0.55f);
  // Writing the parsed start gives the same bytes again, so every carried field survives a read.
  EXPECT_EQ(CheckpointText(back), text);

  const struct {
    std::string text, why;
  } cases[] = {
      {"", "is not a checkpoint"},
      {"ghoulmarch demo 3\nseed 1\ndifficulty 0\nmap m\nsteps 1\nend\n", "is not a checkpoint"},
      {"\x89PNG\r\n\x1a\n", "is not a checkpoint"},
      {"ghoulmarch checkpoint 2\nend\n", "is version 2; this game reads version 1"},
      {text.substr(0, text.size() / 2), "is truncated"},
      {"ghoulmarch checkpoint 1\nseed 1\ndifficulty 0\nmap m\nend\n",
       "has a damaged line 5 (its carry of time)"},
      {"ghoulmarch checkpoint 1\nseed 1\ndifficulty 0\nend\n", "is truncated"},
      {"ghoulmarch checkpoint 1\nseed 1\ndifficulty 9\nmap m\nend\n", "has a damaged difficulty line"},
      {text.substr(0, text.size() - 4) + "steps 9\nend\n",
       "has a damaged line " + std::to_string(std::count(text.begin(), text.end(), '\n'))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The same `back` and `why` are reused; only the reason each failure leaves is checked.
    EXPECT_FALSE(ParseCheckpoint(c.text, back, why));
    EXPECT_EQ(why, c.why);
  }
}

TEST(RecordsTextTest, ReadsBackEachBestAndRefusesDamage) {
  HuntRecords r;
  // Only easy and hard get a best, so medium is left unkept and the text holds just two best
  // lines, in difficulty order.
  KeepBest(r, Won(0, 20000));
  HuntTally hard = Won(2, 31000, 90);
  hard.continued = true;
  KeepBest(r, hard);
  const std::string text = RecordsText(r);
  EXPECT_EQ(text,
            "ghoulmarch records 1\n"
            "best easy steps 20000 kills 10 deaths 1 shots 40 hits 30 grenades 3 continued 0\n"
            "best hard steps 31000 kills 90 deaths 1 shots 40 hits 30 grenades 3 continued 1\n"
            "end\n");
  HuntRecords back;
  std::string why;
  ASSERT_TRUE(ParseRecords(text, back, why)) << why;
  // The kept flags are indexed by difficulty: 0 is easy and 2 is hard.
  EXPECT_TRUE(back.kept[0] && !back.kept[1] && back.kept[2]);
  EXPECT_EQ(back.best[2].kills, 90);
  EXPECT_TRUE(back.best[2].continued);
  EXPECT_EQ(RecordsText(back), text);

  // A valid best line; the cases below reject a second best for the same difficulty, the name
  // medium, a negative count, a missing continued field and a continued value other than 0 or 1.
  const std::string line = "best easy steps 1 kills 1 deaths 1 shots 1 hits 1 grenades 1 continued 0\n";
  const struct {
    std::string text, why;
  } cases[] = {
      {"records\n", "is not a records file"},
      {"ghoulmarch records 7\nend\n", "is version 7; this game reads version 1"},
      {"ghoulmarch records 1\n" + line, "is truncated"},
      {"ghoulmarch records 1\n" + line + line + "end\n", "has a damaged line 3"},
      {"ghoulmarch records 1\nbest medium steps 1 kills 1 deaths 1 shots 1 hits 1 grenades 1 "
       "continued 0\nend\n", "has a damaged line 2"},
      {"ghoulmarch records 1\nbest easy steps 1 kills -1 deaths 1 shots 1 hits 1 grenades 1 "
       "continued 0\nend\n", "has a damaged line 2"},
      {"ghoulmarch records 1\nbest easy steps 1 kills 1 deaths 1 shots 1 hits 1 grenades 1\nend\n",
       "has a damaged line 2"},
      {"ghoulmarch records 1\nbest easy steps 1 kills 1 deaths 1 shots 1 hits 1 grenades 1 "
       "continued 2\nend\n", "has a damaged line 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_FALSE(ParseRecords(c.text, back, why));
    EXPECT_EQ(why, c.why);
  }
  // A header followed at once by end is valid: a records file with no best yet.
  EXPECT_TRUE(ParseRecords("ghoulmarch records 1\nend\n", back, why)) << "no best yet";
}

TEST(RecordsTextTest, TimesAreCutToHundredthsAndOnlyAFasterHuntOnItsDifficultyIsABest) {
  const struct {
    std::uint64_t steps;
    const char* shown;
  } times[] = {{0, "0:00.00"}, {127, "0:00.99"}, {128, "0:01.00"},
               {128 * 61 + 64, "1:01.50"}, {128 * 3600 * 2 + 128 * 65, "2:01:05.00"}};
  // Times run at 128 steps a second and are cut, not rounded: 127 steps is 0.992 s and shows
  // 0:00.99; 128*61+64 = 7872 steps is 61.5 s and shows 1:01.50; past an hour the hours come
  // first, as in 2:01:05.00.
  for (const auto& t : times) EXPECT_EQ(TallyTime(t.steps), t.shown) << t.steps;

  HuntRecords r;
  // Only strictly fewer steps than the kept best on the same difficulty make a new best.
  EXPECT_TRUE(IsNewBest(r, Won(1, 50000))) << "the first win of a difficulty";
  KeepBest(r, Won(1, 50000));
  EXPECT_FALSE(IsNewBest(r, Won(1, 50000))) << "an equal time keeps the older best";
  EXPECT_FALSE(IsNewBest(r, Won(1, 50001)));
  EXPECT_TRUE(IsNewBest(r, Won(1, 49999)));
  EXPECT_TRUE(IsNewBest(r, Won(0, 90000))) << "another difficulty has its own best";
  EXPECT_FALSE(IsNewBest(r, Won(3, 1))) << "no such difficulty";
  // 128*75 = 9600 steps is 75 s, shown as 1:15.00; difficulty 1 is written as med.
  EXPECT_EQ(TallyLine(Won(1, 128 * 75), BEST_NEW),
            "record: difficulty=med time=1:15.00 steps=9600 kills=10 deaths=1 shots=40 hits=30 "
            "grenades=3 continued=no best=new");
}

// A fresh folder for the files; standard error captured around what is done in it.
class SavedHuntsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp gives each test a folder of its own, and map.eff is made in it so that a loaded
    // checkpoint naming that map is accepted.
    char tmpl[] = "/tmp/gm_saved_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    Write(dir_ + "/map.eff", "a map\n");
  }
  void TearDown() override {
    // A failed test may leave the folder at 0555 or files at 0444; the modes are put back before
    // removal so the folder can be removed.
    chmod(dir_.c_str(), 0755);
    std::system(("chmod -R u+rwX '" + dir_ + "' && rm -rf '" + dir_ + "'").c_str());
  }
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  // What loading the folder says on standard error.
  std::string Load(SavedHunts& s) {
    ::testing::internal::CaptureStderr();
    // Whatever loading prints on standard error is returned, so each test can compare the complete
    // message text.
    LoadSavedHunts(s, dir_);
    return ::testing::internal::GetCapturedStderr();
  }
  HuntStart ArrivalHere() const {
    HuntStart a = Arrival();
    // Points the checkpoint at the folder's map, since loading ignores a checkpoint whose map is
    // not there.
    a.map = dir_ + "/map.eff";
    return a;
  }
  std::string dir_;
};

TEST_F(SavedHuntsTest, TheCheckpointIsKeptWrittenOnlyOnChangeAndDropped) {
  SavedHunts s;
  EXPECT_EQ(Load(s), "") << "nothing kept yet, nothing to say";
  EXPECT_FALSE(s.haveCheckpoint);
  ASSERT_TRUE(SaveCheckpoint(s, ArrivalHere()));
  // The saved file holds exactly the checkpoint's text.
  EXPECT_EQ(Read(Path(CHECKPOINT_FILE)), CheckpointText(ArrivalHere()));

  SavedHunts again;
  EXPECT_EQ(Load(again), "");
  ASSERT_TRUE(again.haveCheckpoint);
  EXPECT_EQ(CheckpointText(again.checkpoint), CheckpointText(ArrivalHere()));

  // The same checkpoint again is not written: a file changed behind the game's back stays.
  Write(Path(CHECKPOINT_FILE), "changed by hand");
  // The checkpoint equals the one loaded, so saving returns true without writing: the comparison
  // is with the checkpoint held in memory, not with the file.
  EXPECT_TRUE(SaveCheckpoint(again, ArrivalHere()));
  EXPECT_EQ(Read(Path(CHECKPOINT_FILE)), "changed by hand");

  DropCheckpoint(again);
  EXPECT_FALSE(again.haveCheckpoint);
  EXPECT_FALSE(Exists(Path(CHECKPOINT_FILE)));
  // A second drop with no file must do no harm.
  DropCheckpoint(again);  // nothing left to drop
}

TEST_F(SavedHuntsTest, DamagedOrForeignFilesAreNamedInOneLineEachSetAsideAndTheOtherKept) {
  HuntRecords r;
  KeepBest(r, Won(0, 5000));
  Write(Path(RECORDS_FILE), RecordsText(r));
  Write(Path(CHECKPOINT_FILE), "ghoulmarch checkpoint 1\nseed 1\n");  // cut short
  SavedHunts s;
  // Damage gives one line naming the file and the reason, and the file is renamed with the suffix
  // .damaged rather than deleted.
  EXPECT_EQ(Load(s), "ghoulmarch: the checkpoint \"" + Path(CHECKPOINT_FILE) +
                         "\" is truncated; it is ignored and kept as \"" + Path(CHECKPOINT_FILE) +
                         ".damaged\"\n");
  EXPECT_FALSE(s.haveCheckpoint);
  EXPECT_TRUE(s.records.kept[0]) << "the records are kept";
  EXPECT_EQ(Read(Path(CHECKPOINT_FILE) + ".damaged"), "ghoulmarch checkpoint 1\nseed 1\n");
  EXPECT_FALSE(Exists(Path(CHECKPOINT_FILE)));
  // With the damaged file moved aside, the new checkpoint is written in its place.
  EXPECT_TRUE(SaveCheckpoint(s, ArrivalHere())) << "the next checkpoint takes its place";

  // Now the records are damaged, and an older damaged file is not lost either.
  Write(Path(RECORDS_FILE), "\x89PNG\r\n");
  // An existing .damaged file is not overwritten; the next free name, .damaged-2, is taken.
  Write(Path(RECORDS_FILE) + ".damaged", "older");
  EXPECT_EQ(Load(s), "ghoulmarch: the records file \"" + Path(RECORDS_FILE) +
                         "\" is not a records file; it is ignored and kept as \"" +
                         Path(RECORDS_FILE) + ".damaged-2\"\n");
  // The checkpoint saved above still loads even though the records are damaged.
  EXPECT_TRUE(s.haveCheckpoint);
  EXPECT_FALSE(s.records.kept[0]);
  EXPECT_EQ(Read(Path(RECORDS_FILE) + ".damaged"), "older");

  // A checkpoint whose map has gone is ignored but not damage: it stays.
  const std::string kept = Read(Path(CHECKPOINT_FILE));
  // With the map gone the checkpoint is ignored but not renamed, since its text is sound.
  ASSERT_EQ(unlink(Path("map.eff").c_str()), 0);
  EXPECT_EQ(Load(s), "ghoulmarch: the checkpoint \"" + Path(CHECKPOINT_FILE) + "\" names the map \"" +
                         Path("map.eff") + "\", which is not there; it is ignored\n");
  EXPECT_FALSE(s.haveCheckpoint);
  EXPECT_EQ(Read(Path(CHECKPOINT_FILE)), kept);

  // A folder in a file's place is left alone and never written over.
  ASSERT_EQ(unlink(Path(CHECKPOINT_FILE).c_str()), 0);
  // A folder standing where the checkpoint file should be.
  ASSERT_EQ(mkdir(Path(CHECKPOINT_FILE).c_str(), 0755), 0);
  EXPECT_EQ(Load(s), "ghoulmarch: the checkpoint \"" + Path(CHECKPOINT_FILE) +
                         "\" is a folder; it is ignored and left as it is\n");
  ::testing::internal::CaptureStderr();
  // The save fails without a second message, since loading already named the folder.
  EXPECT_FALSE(SaveCheckpoint(s, ArrivalHere()));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  struct stat st;
  ASSERT_EQ(stat(Path(CHECKPOINT_FILE).c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
}

TEST_F(SavedHuntsTest, FilesAndFoldersThePlayerMadeReadOnlyAreNeverReplacedOrRemoved) {
  // A damaged checkpoint the player protected stays as it is, through saves and drops.
  Write(Path(CHECKPOINT_FILE), "mine");
  // Read-only damage is reported as "left as it is" instead of being renamed.
  chmod(Path(CHECKPOINT_FILE).c_str(), 0444);
  SavedHunts s;
  EXPECT_EQ(Load(s), "ghoulmarch: the checkpoint \"" + Path(CHECKPOINT_FILE) +
                         "\" is not a checkpoint; it is ignored and left as it is\n");
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(SaveCheckpoint(s, ArrivalHere()));
  DropCheckpoint(s);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(Read(Path(CHECKPOINT_FILE)), "mine");

  // A good one the player protected is read, kept for the run, and left on disk.
  chmod(Path(CHECKPOINT_FILE).c_str(), 0644);
  // The mode was restored first, because Write leaves a read-only file as it is.
  Write(Path(CHECKPOINT_FILE), CheckpointText(ArrivalHere()));
  chmod(Path(CHECKPOINT_FILE).c_str(), 0444);
  EXPECT_EQ(Load(s), "");
  EXPECT_TRUE(s.haveCheckpoint);
  HuntStart later = ArrivalHere();
  later.carry.steps += 500;
  ::testing::internal::CaptureStderr();
  // Two saves of a changed checkpoint both fail, and the read-only message appears only once for
  // both of them and the drop.
  EXPECT_FALSE(SaveCheckpoint(s, later));
  EXPECT_FALSE(SaveCheckpoint(s, later));
  DropCheckpoint(s);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "ghoulmarch: the checkpoint \"" + Path(CHECKPOINT_FILE) +
                "\" is read-only; this run's checkpoint is kept but not saved\n")
      << "said once";
  EXPECT_EQ(Read(Path(CHECKPOINT_FILE)), CheckpointText(ArrivalHere()));

  // A read-only folder: nothing is written into it, said once per file.
  chmod(Path(CHECKPOINT_FILE).c_str(), 0644);
  ASSERT_EQ(unlink(Path(CHECKPOINT_FILE).c_str()), 0);
  EXPECT_EQ(Load(s), "");
  // A read-only folder: no file can be created in it.
  chmod(dir_.c_str(), 0555);
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(SaveCheckpoint(s, ArrivalHere()));
  // The victory still counts as a new best and is kept in memory, while each file's folder message
  // is printed once.
  EXPECT_TRUE(SaveVictory(s, Won(0, 100), Demo()));
  EXPECT_TRUE(s.records.kept[0]) << "this run's best is kept";
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "ghoulmarch: the folder of the checkpoint \"" + Path(CHECKPOINT_FILE) +
                "\" is read-only; this run's checkpoint is kept but not saved\n"
                "ghoulmarch: the folder of the records file \"" + Path(RECORDS_FILE) +
                "\" is read-only; this run's records are kept but not saved\n");
  chmod(dir_.c_str(), 0755);
  EXPECT_FALSE(Exists(Path(CHECKPOINT_FILE)));
  EXPECT_FALSE(Exists(Path(RECORDS_FILE)));
  // The best's recording is not written either.
  EXPECT_FALSE(Exists(Path("best-easy.demo")));

  // Records the player protected keep their best's recording too: the two always agree.
  HuntRecords r;
  KeepBest(r, Won(0, 5000));
  Write(Path(RECORDS_FILE), RecordsText(r));
  Write(Path("best-easy.demo"), "the old best");
  chmod(Path(RECORDS_FILE).c_str(), 0444);
  EXPECT_EQ(Load(s), "");
  ::testing::internal::CaptureStderr();
  // The records file is read-only, so the new best of 4000 is kept only in memory, and the old
  // recording stays beside the old records.
  EXPECT_TRUE(SaveVictory(s, Won(0, 4000), Demo()));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "ghoulmarch: the records file \"" + Path(RECORDS_FILE) +
                "\" is read-only; this run's records are kept but not saved\n");
  EXPECT_EQ(s.records.best[0].steps, 4000u);
  EXPECT_EQ(Read(Path("best-easy.demo")), "the old best");
  EXPECT_EQ(Read(Path(RECORDS_FILE)), RecordsText(r));
}

TEST_F(SavedHuntsTest, AVictoryIsKeptWithItsRecordingOnlyWhenFasterOnItsDifficulty) {
  SavedHunts s;
  Load(s);
  // Each recording's steps match its win's steps, so a recording read back from disk shows which
  // win it belongs to.
  auto recording = [](std::uint64_t steps) {
    Demo d;
    d.seed = 8;
    d.map = "data/maps/untitled.eff";
    d.steps = steps;
    return d;
  };
  struct Win {
    int difficulty;
    std::uint64_t steps;
    bool best;
  } wins[] = {
      {1, 60000, true},  {1, 60000, false}, {1, 70000, false}, {1, 59000, true},
      {0, 90000, true},  {2, 80000, true},  {0, 95000, false},
  };
  // Zero means no best yet; every win in the table has nonzero steps.
  std::uint64_t best[DIFFICULTY_COUNT] = {};
  for (const Win& w : wins) {
    SCOPED_TRACE(::testing::Message() << w.difficulty << " in " << w.steps);
    EXPECT_EQ(SaveVictory(s, Won(w.difficulty, w.steps), recording(w.steps)), w.best);
    if (w.best) best[w.difficulty] = w.steps;
    // What the files hold agrees with the bests: each difficulty's time and its recording's end.
    SavedHunts read;
    // A fresh load after each victory checks what is on disk, not what is held in memory.
    EXPECT_EQ(Load(read), "");
    for (int d = 0; d < DIFFICULTY_COUNT; ++d) {
      EXPECT_EQ(read.records.kept[d], best[d] != 0);
      if (best[d] == 0) continue;
      EXPECT_EQ(read.records.best[d].steps, best[d]);
      Demo demo;
      std::string why;
      ASSERT_TRUE(ReadDemo(Path(BestRecordingFile(d)), demo, why)) << why;
      EXPECT_EQ(demo.steps, best[d]);
    }
  }
  // The recording's file name uses the difficulty's short name.
  EXPECT_EQ(BestRecordingFile(1), "best-med.demo");
}

}  // namespace
