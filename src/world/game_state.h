// SPDX-License-Identifier: GPL-3.0-or-later
// The state of a hunt: one value holding everything the rules read and write: the level
// geometry, the player, the counters the HUD shows, the map jump, the camera, the dialog, the six
// entity lists, the step count, the world's own random source, the step's actions and the
// requests the step leaves for the shell.
//
// Interface:
//   GameState        every field of the hunt; gameplay code reads and writes it directly.
//   LineSegment (line_map.h), Actor and PowerUp (actor.h), MapJump, Camera, Dialog,
//   WorldEvent (world_events.h).
//   WorldSettings settings   what the app's menus decide (the difficulty), filled by the app.
// A hunt starts from a fresh GameState (every field 0, the lists empty), so nothing of an earlier
// hunt can reach into it. Time is the step count (world_time.h); nothing here reads a clock, a
// global or a device. What only drawing needs (fonts, textures, display lists, the HUD's layout)
// is the view's (view/view_state.h). The entity lists hold their records through nodes with empty
// names whose release callback frees the record (entities.h), so a node leaving a list by
// removeIf or clear frees it; a GameState frees its line map and lists when destroyed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/named_list.h"
#include "engine/actions.h"
#include "engine/math/vec.h"
#include "engine/random.h"
#include "world/actor.h"
#include "world/line_map.h"
#include "world/line_map_index.h"
#include "world/world_events.h"
#include "world/world_settings.h"
#include "world/zombie_crowd.h"

struct MapJump {
  std::string fileName;       // "" = the level has no map jump
  Vec2 pos;                   // where pressing jump leaves the level
  std::uint8_t pending = 0;   // set by a jump at the door; the shell takes it after the step
};

struct Camera {
  float limitLeft = 0.0f, limitRight = 0.0f, limitTop = 0.0f, limitBottom = 0.0f;
  float center = 0.0f;        // vertical offset of the view
  double x = 0.0, y = 0.0;    // the point the view is centred on
};

struct Dialog {
  Vec2 pos;                         // trigger point; only x is compared
  std::int8_t lineCount = 0;        // 0 = no dialog
  std::vector<std::string> lines;   // "sprite,speaker,text"; at least lineCount entries
  std::uint8_t currentLine = 0;
  float nextAdvanceAt = 0.0f;       // world time; also holds both weapons back
  std::uint8_t active = 0;          // the box is open and the world frozen
  std::uint8_t finished = 0;
};

struct GameState {
  std::uint64_t steps = 0;      // fixed steps run in this hunt's world; WorldTime is made of it
  RandomState random = SeededRandom(0);  // every draw of the rules; a hunt seeds it
  ActionTable actions;          // this step's actions, given by WorldStep's caller
  std::uint8_t heldOver[ACTION_COUNT] = {};  // held actions that count once let go (world_actions.h)
  std::vector<WorldEvent> events;  // what this step asks of the shell (world_events.h)
  std::uint8_t leaveLevel = 0;
  float inputLockUntil = 0.0f;
  std::uint8_t paused = 0;
  float pauseFade = 0.0f;
  std::uint8_t pauseSelection = 0;
  std::uint8_t gameOver = 0;
  float gameOverFade = 0.0f;
  std::int32_t kills = 0;       // zombies the hunter's weapons killed in this hunt
  // The hunt's tally beside the kills, counted where the rules act: shotgun shots fired and the
  // ones that hit (a zombie, a boss missile, a fighting boss), grenades thrown, lives lost.
  std::int32_t shotsFired = 0, shotHits = 0, grenadesThrown = 0, deaths = 0;
  std::string mapFile;          // the map file of the level loaded last
  std::string backgroundFile;   // its background model, which only drawing needs
  LineSegment* segments = nullptr;
  std::int32_t segmentCount = 0;
  std::int32_t segmentCapacity = 0;
  std::uint32_t segmentsVersion = 0;  // moved on by every change of the line map
  LineMapIndex lineMapIndex;          // cache for the collision; see line_map_index.h
  Actor player;
  float health = 0.0f;
  float infection = 0.0f;
  float infectionPulse = 0.0f;
  std::uint8_t infected = 0;
  std::uint8_t controlLock = 0;
  float jumpStartedAt = 0.0f;
  std::uint8_t headBumped = 0;
  MapJump mapJump;
  Camera camera;
  Dialog dialog;
  std::uint8_t skyEnabled = 0;
  std::uint8_t pitIsDeadly = 0;
  NamedList projectiles, effects, zombies, npcs, powerUps, bosses;
  ZombieCrowd crowd;                  // the zombies by x during their thinking walk
  std::int32_t grenades = 0, grenadesPerPickup = 0, shells = 0, shellsPerPickup = 0;
  float grenadeReadyAt = 0.0f, shotgunReadyAt = 0.0f;
  std::int8_t lives = 0;
  float lifeLostFade = 0.0f;
  Vec2 respawnPoint;
  Vec2 respawnMarker;                 // the map's spawn point near its end, if it has one
  std::uint8_t hasRespawnMarker = 0;  // the hunter starts there after a death once he reached it
  std::uint8_t bossFightActive = 0;
  float bossHealth = 0.0f;
  std::uint8_t bossDead = 0;
  float bossNextMissileAt = 0.0f;
  float bossHomeX = 0.0f;             // where the map put the boss; his hops keep near it
  float eatingVolume = 0.0f, kidsVolume = 0.0f;  // the two loops' levels, 0..1
  WorldSettings settings;

  GameState() = default;
  ~GameState();
  GameState(const GameState&) = delete;
  GameState& operator=(const GameState&) = delete;
};

