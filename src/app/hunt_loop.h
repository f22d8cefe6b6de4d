// SPDX-License-Identifier: GPL-3.0-or-later
// The parts of a windowed hunt that PlayLevel (hunt.h) strings together, open to tests.
//
// Interface:
//   InitHunt()          the first hunt of the process only: starts the hunt loop's clocks, loads
//                       the 14-pixel text font and scatters the HUD's 33 decoration spots
//                       (FillHudSpots); the view's `huntReady` says it is done.
//   FillHudSpots(view)  33 spots, x in [-2.5, 45) and y in [0, 0.8), each at least 5 apart in x
//                       from the earlier ones when that can be found in 100 draws (the 100th
//                       draw is taken as it comes), from the process's random source.
//   FrameLoop(hunt)     frames until the hunt is over (hunt/hunt.h), the window is closed, or
//                       a replay is left with a press of the back key, each paced to the display
//                       (engine/frame_pace.h).
//   StartHuntFrames()   forgets the real time owed to the world (FrameLoop starts with it).
//   HuntFrame(hunt)     one drawn frame: the world steps that the real time since the last frame
//                       calls for (StepsDue), each on the player's actions (or the replay's) with
//                       its sound requests carried out and what it leaves kept (hunt_keeping.h);
//                       then the loop timers and the drawing. A map jump stops the frame's
//                       steps: its frame shows "Loading...", and the next frame loads the map
//                       (HuntMapJump) before it steps on; the loading time is not made up in
//                       steps.
//   HuntLeaving()       the window was closed (or the game asked to quit) during the hunt.
//   ReplayStopped()     a replay was left with a fresh press of the back key (one held as it
//                       began does not count until let go).
//   StepsDue(elapsed, owed)  how many steps `elapsed` seconds of real time call for, with
//                       `owed` carrying the part of a step left over; at most
//                       MAX_STEPS_PER_FRAME (a quarter second), the rest of a longer stall is
//                       dropped so that the game slows down instead of rushing.
//   UpdateLoopTimers()  the hunt loop's clock and pacing step of one frame.
//   EndLevel(hunt)      silences the ambient loops, lets the title music start again, frees
//                       the level.
//   HuntFrameHooks()    what the world's frame drawing borrows from the shell: the sky and the
//                       overlays.
#pragma once

#include "view/draw_frame.h"

struct Hunt;
struct ViewState;

constexpr int MAX_STEPS_PER_FRAME = 32;

void InitHunt();
void FillHudSpots(ViewState& view);
void FrameLoop(Hunt& hunt);
void StartHuntFrames();
void HuntFrame(Hunt& hunt);
bool HuntLeaving();
bool ReplayStopped();
int StepsDue(double elapsed, double& owed);
void UpdateLoopTimers();
void EndLevel(Hunt& hunt);
const FrameHooks& HuntFrameHooks();
