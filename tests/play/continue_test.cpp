// SPDX-License-Identifier: GPL-3.0-or-later
// Going on from a checkpoint, and the records of won hunts, on the game's own maps played headless.
//
// A hunt takes the crypt's door (moved next to the start in a copy of the map) with its weapons
// fired, a grenade thrown and keys held through the door, then plays on in the catacombs. Its
// checkpoint, written to a file and read back, begins a second hunt that, given the same
// inputs, is the same world as the first at every step; recorded, that continued hunt replays
// in the real game to the same line. Hunts won on a small map (Vexil over nothing, so he falls
// as the fight begins) keep a best only when faster on their difficulty, and the best's
// recording replays in the real game to the line the victory printed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/file_write.h"
#include "engine/actions.h"
#include "engine/mesh.h"
#include "hunt/checkpoint.h"
#include "hunt/hunt.h"
#include "hunt/records.h"
#include "hunt/saved_hunts.h"
#include "world/entities.h"
#include "world/game_state.h"
#include "world/step_rules.h"

#include "run_program.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Everything of a world the rules act on, as text, field by field: the hunt's line, the step
// count and random source, the held-over actions, the hunter and his counters, every deadline
// and fade, the dialog, the boss, the camera, and every actor and power-up of every list.
std::string Print(const GameState& gs) {
  std::ostringstream o;
  o.precision(9);
  o << HuntSummary(gs) << "\nsteps " << gs.steps << " random";
  for (unsigned long long w : gs.random.words) o << ' ' << w;
  o << "\nheld over";
  for (int a = 0; a < ACTION_COUNT; ++a) o << ' ' << int(gs.heldOver[a]);
  const Actor& p = gs.player;
  o << "\nhunter " << p.pos.x << ' ' << p.pos.y << ' ' << p.vel.x << ' ' << p.vel.y << ' '
    << int(p.facing) << ' ' << p.animPhase << ' ' << int(p.wasColliding) << ' ' << int(gs.lives)
    << ' ' << gs.health << ' ' << gs.infection << ' ' << gs.infectionPulse << ' '
    << int(gs.infected) << ' ' << int(gs.controlLock) << ' ' << int(gs.headBumped) << ' '
    << gs.jumpStartedAt << ' ' << gs.respawnPoint.x << ' ' << gs.respawnPoint.y;
  o << "\ncounts " << gs.shells << ' ' << gs.grenades << ' ' << gs.shellsPerPickup << ' '
    << gs.grenadesPerPickup << ' ' << gs.kills << ' ' << gs.shotsFired << ' ' << gs.shotHits
    << ' ' << gs.grenadesThrown << ' ' << gs.deaths;
  o << "\ntimes " << gs.shotgunReadyAt << ' ' << gs.grenadeReadyAt << ' ' << gs.inputLockUntil
    << ' ' << gs.dialog.nextAdvanceAt << ' ' << int(gs.paused) << ' ' << int(gs.pauseSelection)
    << ' ' << gs.pauseFade << ' ' << int(gs.gameOver) << ' ' << gs.gameOverFade << ' '
    << gs.lifeLostFade << ' ' << gs.eatingVolume << ' ' << gs.kidsVolume;
  o << "\ndialog " << int(gs.dialog.lineCount) << ' ' << int(gs.dialog.currentLine) << ' '
    << int(gs.dialog.active) << ' ' << int(gs.dialog.finished);
  o << "\nboss " << int(gs.bossFightActive) << ' ' << int(gs.bossDead) << ' ' << gs.bossHealth
    << ' ' << gs.bossNextMissileAt << ' ' << gs.bossHomeX << "\nrespawn marker "
    << int(gs.hasRespawnMarker) << ' ' << gs.respawnMarker.x << ' ' << gs.respawnMarker.y
    << "\ncamera " << gs.camera.x << ' ' << gs.camera.y
    << "\njump " << gs.mapJump.fileName << ' ' << int(gs.mapJump.pending) << "\n";
  for (const NamedList* list : {&gs.projectiles, &gs.effects, &gs.zombies, &gs.npcs, &gs.bosses}) {
    forEach(*list, [&](const void* d) {
      const Actor& a = *static_cast<const Actor*>(d);
      o << int(a.kind) << ' ' << a.pos.x << ' ' << a.pos.y << ' ' << a.vel.x << ' ' << a.vel.y
        << ' ' << a.life << ' ' << a.nextTurnAt << ' ' << a.nextBiteAt << ' ' << int(a.facing)
        << "\n";
    });
    o << "--\n";
  }
  forEach(gs.powerUps, [&](const void* d) {
    const PowerUp& u = *static_cast<const PowerUp*>(d);
    o << "power-up " << int(u.kind) << ' ' << int(u.taken) << ' ' << u.fade << "\n";
  });
  return o.str();
}

// Held actions as the step input takes them.
struct Keys {
  unsigned char down[ACTION_COUNT] = {};
  Keys& operator+(int action) {
    down[action] = 1;
    return *this;
  }
};

// What the hunter does `t` steps after arriving in the catacombs: the same for the hunt that
// took the door and the one that goes on from its checkpoint. Jump and fire are held through
// the door; nothing goes down in the very first step after it (for the continued hunt that
// would be a key held from the menu, which does nothing until let go).
Keys AfterArrival(std::uint64_t t) {
  Keys k;
  if (t < 30) k + ACTION_JUMP;
  if (t < 200) k + ACTION_FIRE;
  if (t >= 40 && t < 600) k + ACTION_WALK_RIGHT;
  if ((t >= 100 && t < 110) || (t >= 300 && t < 310)) k + ACTION_GRENADE;
  if (t >= 250 && t < 260) k + ACTION_AIM_UP + ACTION_GRENADE;
  if (t >= 400 && t < 420) k + ACTION_JUMP;
  if (t >= 600 && t < 900) k + ACTION_WALK_LEFT + ACTION_FIRE;
  if (t >= 900 && t < 1500 && t % 90 < 30) k + ACTION_WALK_RIGHT + ACTION_JUMP;
  if (t >= 1500 && t % 40 < 10) k + ACTION_FIRE;
  return k;
}

class ContinueTest : public ::testing::Test {
 protected:
  // A game folder of our own: the shipped maps and models, the crypt's door moved next to the
  // hunter's start, and a small map to win on.
  void SetUp() override {
    char tmpl[] = "/tmp/gm_continue_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    home_ = cwd;
    const std::string maps = std::string(GM_SOURCE_DIR) + "/data/maps";
    ASSERT_EQ(std::system(("mkdir -p '" + dir_ + "/data/maps' && ln -s '" + maps + "'/* '" + dir_ +
                           "/data/maps/'").c_str()),
              0);
    std::string crypt = ReadAll(maps + "/untitled.eff");
    const std::size_t door = crypt.find("position", crypt.find("mapJump {"));
    ASSERT_NE(door, std::string::npos);
    crypt.replace(door, crypt.find('\n', door) - door, "position = \"1.55,0.405\"");
    std::ofstream(dir_ + "/data/maps/door.eff") << crypt;
    std::ofstream(dir_ + "/data/maps/vexil.eff")
        << "lineMap = \"data/maps/untitled_lines.obj\"\nbackground = \"data/maps/untitled.obj\"\n"
        << "player {\nposition = \"0.55,0.41\"\n}\n"
        << "camera {\nlimit_left = 0.97\nlimit_right = 11.43\nlimit_top = 1.17\n"
        << "limit_bottom = 0.48\ncenter = -25\n}\n"
        << "npcs {\nnumNpcs = 1\nnpc_0 {\nposition = \"0.95,0.41\"\nspriteIndex = \"SI_TRV\"\n}\n}\n"
        << "vexil {\nposition = \"-5,3\"\n}\n"
        << "dialog {\nnumLines = 1\nposition = \"1.2,0.41\"\n"
        << "line_0 = \"SI_TRV,The Reverend,Rise Vexil!\"\n}\n";
    ASSERT_EQ(chdir(dir_.c_str()), 0);
    CreateMeshTable();
  }
  void TearDown() override {
    CreateMeshTable();
    if (!home_.empty() && chdir(home_.c_str()) == 0 && !dir_.empty())
      std::system(("rm -rf '" + dir_ + "'").c_str());
  }

  // The real game's headless replay of a recording in the folder: what it prints.
  std::string Replayed(const Demo& demo, const std::string& name) {
    EXPECT_TRUE(WriteFileReplacing(name, DemoText(demo)));
    return RunProgram("cd '" + dir_ + "' && '" GM_BINARY_DIR "/bin/ghoulmarch' --play '" + name +
                      "' --headless")
        .output;
  }

  std::string dir_, home_;
};

TEST_F(ContinueTest, GoingOnFromTheCheckpointIsTheSameWorldStepForStepAndReplays) {
  HuntStart start;
  start.seed = 31;
  start.difficulty = 1;
  start.map = "data/maps/door.eff";
  Hunt first;
  Demo firstRecording;
  ASSERT_TRUE(BeginHunt(first, start, &firstRecording, nullptr));
  GameState& a = *first.world;
  EXPECT_EQ(first.arrival.map, "data/maps/door.eff") << "the first map is a checkpoint too";
  EXPECT_FALSE(OnGameMaps(first)) << "not the game's own first map: no records from it";

  // Shoot, throw two grenades, walk to the door and jump through it with fire held.
  const float doorX = a.mapJump.pos.x;
  std::uint64_t arrivedAt = 0;
  while (a.steps < 3000 && arrivedAt == 0) {
    Keys k;
    const std::uint64_t s = a.steps + 1;
    if (s < 256) k + ACTION_FIRE;
    if ((s >= 300 && s < 310) || (s >= 340 && s < 350)) k + ACTION_GRENADE;
    if (s >= 500) {
      k + ACTION_FIRE;
      const float dx = doorX - a.player.pos.x;
      if (MapJumpInReach(a)) k + ACTION_JUMP;
      else if (std::fabs(dx) > 0.03f && !(std::fabs(dx) < 0.08f && std::fabs(a.player.vel.x) > 0.1f))
        k + (dx > 0 ? ACTION_WALK_RIGHT : ACTION_WALK_LEFT);
    }
    HuntStep(first, k.down);
    if (a.mapJump.pending) {
      ASSERT_EQ(HuntMapJump(first), 1);
      arrivedAt = a.steps;
    }
  }
  ASSERT_NE(arrivedAt, 0u) << "the hunter reached the door at " << a.player.pos.x;
  ASSERT_EQ(a.mapFile, "data/maps/catacombs.eff");
  EXPECT_GT(a.shotsFired, 0);
  EXPECT_GT(a.grenadesThrown, 1);
  EXPECT_NE(first.arrival.carry.held, 0u) << "keys held through the door";
  EXPECT_EQ(first.arrival.carry.steps, arrivedAt);

  // The checkpoint, through its file, as the game keeps it.
  SavedHunts saved;
  LoadSavedHunts(saved, ".");
  ASSERT_TRUE(SaveCheckpoint(saved, first.arrival));
  SavedHunts read;
  LoadSavedHunts(read, ".");
  ASSERT_TRUE(read.haveCheckpoint);
  EXPECT_EQ(read.checkpoint.map, "data/maps/catacombs.eff");

  Hunt second;
  Demo secondRecording;
  ASSERT_TRUE(BeginHunt(second, read.checkpoint, &secondRecording, nullptr));
  GameState& b = *second.world;
  ASSERT_EQ(Print(b), Print(a)) << "the world on arrival";
  EXPECT_EQ(CheckpointText(second.arrival), CheckpointText(first.arrival))
      << "going on, the hunt keeps the checkpoint it went on from";

  // The hunt that took the door plays on, and is left; the continued one gets the same keys.
  for (std::uint64_t t = 1; t <= 2400; ++t) {
    const Keys k = AfterArrival(t);
    HuntStep(first, k.down);
    HuntStep(second, k.down);
    ASSERT_EQ(a.mapJump.pending, 0);
    ASSERT_EQ(Print(b), Print(a)) << t << " steps after the arrival";
  }
  EXPECT_EQ(b.steps, arrivedAt + 2400) << "the time counts from the hunt's start";
  EXPECT_GT(b.kills, first.arrival.carry.kills) << "the zombies of the catacombs fell too";
  EXPECT_FALSE(OnGameMaps(second)) << "nor from a checkpoint of a hunt that began elsewhere";
  EXPECT_GT(b.shotsFired, first.arrival.carry.shotsFired);

  // The continued hunt is itself a hunt that replays, in the real game.
  secondRecording.steps = b.steps;
  EXPECT_EQ(Replayed(secondRecording, "continued.demo"), HuntSummary(b) + "\n");
  firstRecording.steps = a.steps;
  EXPECT_EQ(Replayed(firstRecording, "first.demo"), HuntSummary(a) + "\n");
}

// Only a hunt from the game's own first map, and one that goes on from its checkpoints, races
// for the records.
TEST_F(ContinueTest, TheGamesOwnFirstMapAndItsCheckpointsMakeRecords) {
  HuntStart start;
  start.map = GAME_FIRST_MAP;
  Hunt fresh;
  ASSERT_TRUE(BeginHunt(fresh, start, nullptr, nullptr));
  EXPECT_TRUE(OnGameMaps(fresh));
  EXPECT_EQ(fresh.arrival.carry.gameMaps, 1);
  HuntStart checkpoint;
  std::string why;
  ASSERT_TRUE(ParseCheckpoint(CheckpointText(fresh.arrival), checkpoint, why)) << why;
  Hunt continued;
  ASSERT_TRUE(BeginHunt(continued, checkpoint, nullptr, nullptr));
  EXPECT_TRUE(OnGameMaps(continued));
  checkpoint.carry.gameMaps = 0;
  ASSERT_TRUE(BeginHunt(continued, checkpoint, nullptr, nullptr));
  EXPECT_FALSE(OnGameMaps(continued));
}

// A hunt on the small map: the hunter fires `shots` shots, waits until `wait` steps, walks to the
// Reverend and pages his one line; Vexil falls as the fight begins. Its tally, and its
// recording up to the victory.
struct Won {
  HuntTally tally;
  Demo recording;
  std::string line;  // HuntSummary at the victory
};

Won WinAfter(int difficulty, std::uint64_t wait, int shots) {
  HuntStart start;
  start.seed = static_cast<std::uint32_t>(wait);
  start.difficulty = difficulty;
  start.map = "data/maps/vexil.eff";
  Hunt h;
  Won w;
  if (!BeginHunt(h, start, &w.recording, nullptr)) return w;
  GameState& gs = *h.world;
  while (!gs.gameOver && gs.steps < wait + 2000) {
    Keys k;
    if (gs.steps > 8 && gs.steps <= static_cast<std::uint64_t>(shots) * 32) k + ACTION_FIRE;
    if (gs.steps > wait && !gs.dialog.active) k + ACTION_WALK_RIGHT;
    if (gs.dialog.active && gs.steps % 64 < 8) k + ACTION_PAGE;
    HuntStep(h, k.down);
  }
  w.tally = TallyOf(h);
  w.recording.steps = gs.steps;
  w.line = gs.bossDead ? HuntSummary(gs) : "";
  return w;
}

TEST_F(ContinueTest, ABestChangesOnlyForAFasterWinOnItsDifficultyAndItsRecordingReplaysToTheVictory) {
  SavedHunts saved;
  LoadSavedHunts(saved, ".");
  const struct {
    int difficulty;
    std::uint64_t wait;
    bool best;
  } hunts[] = {
      {0, 600, true}, {0, 900, false}, {1, 900, true}, {0, 300, true}, {0, 300, false},
  };
  std::string bestLine[DIFFICULTY_COUNT];
  for (const auto& c : hunts) {
    SCOPED_TRACE(::testing::Message() << "difficulty " << c.difficulty << ", waiting " << c.wait);
    const Won w = WinAfter(c.difficulty, c.wait, 3);
    ASSERT_FALSE(w.line.empty()) << "Vexil fell";
    EXPECT_EQ(w.tally.shots, 3);
    EXPECT_EQ(w.tally.difficulty, c.difficulty);
    const std::string before = ReadAll(RECORDS_FILE);
    EXPECT_EQ(SaveVictory(saved, w.tally, w.recording), c.best);
    if (c.best) bestLine[c.difficulty] = w.line;
    else EXPECT_EQ(ReadAll(RECORDS_FILE), before) << "the records are as they were";
  }
  // Each difficulty's best recording replays to the line its victory printed.
  for (int d = 0; d < 2; ++d) {
    SCOPED_TRACE(d);
    const ProgramRun replay = RunProgram("cd '" + dir_ + "' && '" GM_BINARY_DIR
                                         "/bin/ghoulmarch' --play '" + BestRecordingFile(d) +
                                         "' --headless");
    EXPECT_EQ(replay.status, 0);
    EXPECT_EQ(replay.output, bestLine[d] + "\n");
    EXPECT_NE(replay.output.find("boss=dead"), std::string::npos);
  }
  SavedHunts read;
  LoadSavedHunts(read, ".");
  EXPECT_TRUE(read.records.kept[0] && read.records.kept[1] && !read.records.kept[2]);
  EXPECT_LT(read.records.best[0].steps, read.records.best[1].steps);
}

}  // namespace
