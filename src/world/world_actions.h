// SPDX-License-Identifier: GPL-3.0-or-later
// The actions a step of the world sees: the step's table, and the ones held over a change of
// scene that must be let go before they act again.
//
// Interface:
//   ActionDown(gs, a)       action `a` (engine/actions.h) is held in this step, unless it is
//                           held over (below); a fresh press of it in this step counts again.
//   ActionPressed(gs, a)    `a` went down in this step (it also clears a hold-over).
//   SuppressHeldActions(gs) every action held now reads as up until it is let go or pressed
//                           afresh: the dialog's closing key, and the keys held from the menu
//                           into a hunt's first step.
// The table comes from WorldStep's caller (gs.actions); nothing here reads keys or the pad.
#pragma once

struct GameState;

int ActionDown(GameState& gs, int action);
int ActionPressed(GameState& gs, int action);
void SuppressHeldActions(GameState& gs);
