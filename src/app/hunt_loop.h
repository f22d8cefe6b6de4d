// SPDX-License-Identifier: GPL-3.0-or-later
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
//   FrameLoop()         frames until `leaveLevel` is set (checked after each frame), each paced
//                       to the display (engine/frame_pace.h).
//   StartHuntFrames()   forgets the real time owed to the world (FrameLoop starts with it).
//   HuntFrame()         one drawn frame: the world steps that the real time since the last
//                       frame calls for (StepsDue), each through HuntStep, then the loop timers
//                       and the drawing. A map jump's loading time is not made up in steps.
//   HuntStep()          one world step (world/world_step.h) on the step's fixed keys, with the
//                       shell's hooks: the window check, the level music, the new background.
//   StepsDue(elapsed, owed)  how many steps `elapsed` seconds of real time call for, with
//                       `owed` carrying the part of a step left over; at most
//                       MAX_STEPS_PER_FRAME (a quarter second), the rest of a longer stall is
//                       dropped so that the game slows down instead of rushing.
//   UpdateLoopTimers()  the game clock and pacing step of one frame.
//   EndLevel()          silences the ambient loops, lets the title music start again, frees
//                       the level.
//   CheckWindow()       ends the hunt when the window was closed; runs DebugNudge.
//   HuntFrameHooks()    what the world's frame drawing borrows from the shell: the sky and the
//                       overlays.
#pragma once

#include "view/draw_frame.h"

struct GameState;

void InitHunt();
void FillHudSpots(GameState& gs);
void StartHunt(GameState& gs, int difficulty);
int AmmoPerPickup(int base, int difficulty);
constexpr int MAX_STEPS_PER_FRAME = 32;

void FrameLoop();
void StartHuntFrames();
void HuntFrame();
void HuntStep();
int StepsDue(double elapsed, double& owed);
void UpdateLoopTimers();
void EndLevel();
void CheckWindow();
const FrameHooks& HuntFrameHooks();
