// SPDX-License-Identifier: GPL-3.0-or-later
// The notices a hunt draws over its world: the pause menu, the map jump's "Loading...", the lives
// notice, "Game Over" with the infection notice, and the victory text.
//
// Interface (each inside the frame's last `Begin2D`/`End2D`, in the order listed; W, H the
// window's size, s = W / 640 so every notice keeps its size relative to the window's width):
// `DrawPauseMenu(gs)`, `DrawJumpLoading(gs)`, `DrawLivesNotice(gs)`, `DrawGameOver(gs)`,
// `DrawVictory(gs)`, `DrawTally(gs)` (overlay_tally.cpp: under the victory, the won hunt's time
// on its difficulty, whether it is a new best (or, on a player's map, that it makes no record),
// its tally, and that it went on from a checkpoint, from hunt_keeping.h's HuntVictory). Each
// decides from the game state alone whether it shows, at the opacity the world's step left its
// fade at (StepNoticeFades, world/step_rules.h). None reads keys or moves anything.
// `DrawCentredText(text, scale, dy, alpha)` puts one white text of the title font centred on
// (W/2, H/2 + dy). `DrawHuntNotices(gs)` draws one notice at a time, the first that shows of:
// the map jump's "Loading...", the pause menu (which dims the whole picture under it), "Game
// Over" or the victory text with its tally (a won hunt shows only its own), the lives notice
// (not while a dialog is open); and "Replay" in the top-left corner while a recording plays in
// the window.
// `DrawReplayMark()` is that corner text.
#pragma once

#include <string>

struct GameState;

void DrawCentredText(const std::string& text, float scale, float dy, float alpha);
void DrawPauseMenu(const GameState& gs);
void DrawJumpLoading(const GameState& gs);
void DrawLivesNotice(const GameState& gs);
void DrawGameOver(const GameState& gs);
void DrawVictory(const GameState& gs);
void DrawReplayMark();
void DrawTally(const GameState& gs);
void DrawHuntNotices(const GameState& gs);
