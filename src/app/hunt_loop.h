// The parts of a hunt that PlayLevel (hunt.h) strings together, open to tests.
//
// Interface:
//   InitHunt()          the first hunt of the process only: names the window "Ghoulmarch",
//                       starts the game clock and the pacing clocks, loads the 14-pixel text
//                       font and scatters the HUD's 33 decoration spots (FillHudSpots).
//   FillHudSpots(gs)    33 spots, x in [-2.5, 45) and y in [0, 0.8), each at least 5 apart in x
//                       from the earlier ones when that can be found in 100 draws (the 100th
//                       draw is taken as it comes).
//   StartHunt(gs, difficulty)  steps 3 to 10 of a hunt on a loaded level (everything but the
//                       GL work): leaveLevel, the camera and the respawn point on the player,
//                       full health, ammunition by difficulty (AmmoPerPickup), three lives and
//                       the cleared pause, game-over, dialog and infection state.
//   AmmoPerPickup(base, difficulty)  round(base / (difficulty + 1)): grenades 60/30/20 and
//                       shells 150/75/50 for easy, medium and hard.
//   FrameLoop()         frames until `leaveLevel` is set (checked after each frame).
//   HuntFrame()         one frame of the hunt in the game's fixed order.
//   UpdateLoopTimers()  the game clock and pacing step of one frame.
//   EndLevel()          silences the ambient loops, lets the title music start again, frees
//                       the level.
//   CheckWindow()       ends the hunt when the window was closed; runs DebugNudge.
//   HuntFrameHooks()    what the world's frame drawing borrows from the shell: the sky, the
//                       overlays and the pickup sound.
#pragma once

#include "world/draw_frame.h"

struct GameState;

void InitHunt();
void FillHudSpots(GameState& gs);
void StartHunt(GameState& gs, int difficulty);
int AmmoPerPickup(int base, int difficulty);
void FrameLoop();
void HuntFrame();
void UpdateLoopTimers();
void EndLevel();
void CheckWindow();
const FrameHooks& HuntFrameHooks();
