// SPDX-License-Identifier: GPL-3.0-or-later
// The game's controls as actions: what the world and the menus ask for instead of keys.
//
// Interface:
//   Action                the controls: the hunter's nine (walk left/right, jump, fire, throw
//                         a grenade, aim up/down, pause, page the dialog; the rebindable ones,
//                         GAME_ACTION_COUNT of them, first) and the menus' six.
//   Bindings              up to ACTION_KEY_SLOTS keys per action (0 = none). DefaultBindings()
//                         are the keys the game always had: arrows walk, up jumps and aims,
//                         space fires and pages, ctrl throws, esc or P pauses, enter or space
//                         confirm, esc goes back. TheBindings() are the ones in force.
//   Rebind(b, a, key)     a hunter's action on `key` (its first key); another hunter's action
//                         that had `key` takes the first key `a` had instead (a swap).
//   ActionName(a)         the action's key in config.eff's "controls" group ("walk_left", ...).
//   ActionLabel(a)        its name on the controls screen; PadLabel(a) the pad's buttons for it.
//   LiveActions(down)     LiveActionDown of every action into `down` (ACTION_COUNT flags): what
//                         the player holds for a hunt's next step (hunt/step_input.h).
//   LiveActionDown(a)     a bound key held, or the pad: left stick (outside PAD_DEAD_ZONE) and
//                         d-pad walk, aim and move through menus, A jumps and confirms, X fires,
//                         B or the right shoulder throws, Start pauses, B goes back, A or X page.
//   ActionTable           one step's actions of a hunt, held and newly pressed: what the world's
//                         step is given (world/world_step.h, hunt/step_input.h).
//   ActionDown(a)         held now, for the menus.
//   SuppressHeldActions() after a screen change: every action held now reads as up in the menus
//                         until it has been let go.
#pragma once

#include <string>

enum Action : int {
  ACTION_WALK_LEFT,
  ACTION_WALK_RIGHT,
  ACTION_JUMP,
  ACTION_FIRE,
  ACTION_GRENADE,
  ACTION_AIM_UP,
  ACTION_AIM_DOWN,
  ACTION_PAUSE,
  ACTION_PAGE,
  ACTION_MENU_UP,
  ACTION_MENU_DOWN,
  ACTION_MENU_LEFT,
  ACTION_MENU_RIGHT,
  ACTION_CONFIRM,
  ACTION_BACK,
  ACTION_COUNT
};

constexpr int GAME_ACTION_COUNT = ACTION_PAGE + 1;
constexpr int ACTION_KEY_SLOTS = 2;
constexpr float PAD_DEAD_ZONE = 0.5f;

struct Bindings {
  int keys[ACTION_COUNT][ACTION_KEY_SLOTS] = {};
};

bool operator==(const Bindings& a, const Bindings& b);
Bindings DefaultBindings();
Bindings& TheBindings();
bool Rebind(Bindings& b, int action, int key);
const char* ActionName(int action);
const char* ActionLabel(int action);
const char* PadLabel(int action);
std::string BoundKeysText(const Bindings& b, int action);  // "LCTRL,RCTRL"

struct ActionTable {
  unsigned char down[ACTION_COUNT] = {};
  unsigned char pressed[ACTION_COUNT] = {};
};

int LiveActionDown(int action);
void LiveActions(unsigned char* down);
int ActionDown(int action);
void SuppressHeldActions();
