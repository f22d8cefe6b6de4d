// SPDX-License-Identifier: GPL-3.0-or-later
// The state of a hunt: one record holding the clocks, the level geometry, the player, the
// counters the HUD shows, the map jump, the camera, the dialog and the six entity lists.
//
// Interface:
//   GameState        every field of the hunt; gameplay code reads and writes it directly.
//   TheGameState()   the process's one GameState, made on first use.
//   LineSegment (line_map.h), Actor and PowerUp (actor.h), MapJump, Camera, Dialog.
//   WorldSettings settings   what the app's menus decide (difficulty, sound), filled by the app.
// The entity lists hold their records through nodes with empty names whose release callback
// frees the record (entities.h), so a node leaving a list by removeIf or clear frees it.
// A GameState is built with every field 0, the clocks running and the lists empty; it frees
// its line map and lists when destroyed. It draws nothing and opens nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/named_list.h"
#include "engine/clock.h"
#include "engine/font_record.h"
#include "engine/math/vec.h"
#include "world/actor.h"
#include "world/line_map.h"
#include "world/line_map_index.h"
#include "world/world_settings.h"
#include "world/zombie_crowd.h"

struct MapJump {
  std::string fileName;       // "" = the level has no map jump
  Vec2 pos;                   // where pressing jump leaves the level
  std::uint8_t pending = 0;   // set by the player update, taken at the next one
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
  float nextAdvanceAt = 0.0f;       // also holds both weapons back
  std::uint8_t active = 0;          // the box is open and the world frozen
  std::uint8_t finished = 0;
};

constexpr int HUD_SPOT_COUNT = 33;

struct GameState {
  std::uint8_t huntReady = 0;
  std::uint8_t leaveLevel = 0;
  float inputLockUntil = 0.0f;
  std::uint8_t paused = 0;
  float pauseFade = 0.0f;
  std::uint8_t pauseSelection = 0;
  std::uint8_t gameOver = 0;
  float gameOverFade = 0.0f;
  GameClock clock;              // every Time() and Delta() of the world
  GameClock stepClock;          // the world clock's source in fixed steps (world_step.h)
  std::uint64_t steps = 0;      // fixed steps run in this hunt
  std::int32_t kills = 0;       // zombies the hunter's weapons killed in this hunt
  std::string mapFile;          // the map file of the level loaded last
  FpsCounter fpsA, fpsB;
  GameClock pacer;
  std::int32_t frameDue = 0;
  BitmapFont textFont;           // dialog and HUD text; loaded and freed by the app (GL)
  BitmapFont titleFont;          // menus, overlays, HUD labels
  std::int32_t backgroundModel = 0;  // mesh table slot
  std::uint32_t backgroundList = 0;  // GL display list, made by the app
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
  Vec2 hudSpots[HUD_SPOT_COUNT];
  Dialog dialog;
  std::uint32_t spriteTexture = 0;
  std::uint32_t skyTexture = 0;
  std::uint8_t skyEnabled = 0;
  std::uint8_t pitIsDeadly = 0;
  NamedList projectiles, effects, zombies, npcs, powerUps, bosses;
  ZombieCrowd crowd;                  // the zombies by x during their thinking walk
  std::int32_t grenades = 0, grenadesPerPickup = 0, shells = 0, shellsPerPickup = 0;
  float grenadeReadyAt = 0.0f, shotgunReadyAt = 0.0f;
  std::int8_t lives = 0;
  float lifeLostFade = 0.0f;
  Vec2 respawnPoint;
  std::uint8_t bossFightActive = 0;
  float bossHealth = 0.0f;
  std::uint8_t bossDead = 0;
  float bossNextMissileAt = 0.0f;
  float eatingVolume = 0.0f, kidsVolume = 0.0f;
  std::int32_t eatingChannel = 0, kidsChannel = 0;
  WorldSettings settings;

  GameState() = default;
  ~GameState();
  GameState(const GameState&) = delete;
  GameState& operator=(const GameState&) = delete;
};

GameState& TheGameState();
