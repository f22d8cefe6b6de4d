// SPDX-License-Identifier: GPL-3.0-or-later
// Actions from the bound keys and the pad, with step tables and suppression for fresh presses.
#include "engine/actions.h"

#include "engine/input.h"
#include "engine/keys.h"

namespace {

// One flag per action, set by SuppressHeldActions and read only by ActionDown; LiveActionDown and
// LiveActions ignore it, so a hunt's step input is never held back.
unsigned char gSuppressed[ACTION_COUNT] = {};

struct ActionText {
  const char* name;
  const char* label;
  const char* pad;
};

// Indexed by the Action value, so the rows must stay in enum order; ActionName, ActionLabel and
// PadLabel give "" for any index outside it.
const ActionText kText[ACTION_COUNT] = {
    {"walk_left", "Walk Left", "Stick / Pad Left"},
    {"walk_right", "Walk Right", "Stick / Pad Right"},
    {"jump", "Jump", "A"},
    {"fire", "Fire Shotgun", "X"},
    {"grenade", "Throw Grenade", "B / RB"},
    {"aim_up", "Aim Up", "Stick Up"},
    {"aim_down", "Aim Down", "Stick Down"},
    {"pause", "Pause", "Start"},
    {"page", "Next Page", "A / X"},
    {"menu_up", "Menu Up", "Stick / Pad Up"},
    {"menu_down", "Menu Down", "Stick / Pad Down"},
    {"menu_left", "Menu Left", "Stick / Pad Left"},
    {"menu_right", "Menu Right", "Stick / Pad Right"},
    {"confirm", "Confirm", "A / Start"},
    {"back", "Back", "B"},
};

bool Button(const PadState& p, int b) { return p.buttons[b] != 0; }

// A disconnected pad reads as nothing held; walk and menu actions share one direction test, and a
// negative stickY counts as up.
bool PadDown(int action) {
  const PadState& p = PadNow();
  if (!p.connected) return false;
  const bool left = p.stickX < -PAD_DEAD_ZONE || Button(p, PAD_DPAD_LEFT);
  const bool right = p.stickX > PAD_DEAD_ZONE || Button(p, PAD_DPAD_RIGHT);
  const bool up = p.stickY < -PAD_DEAD_ZONE || Button(p, PAD_DPAD_UP);
  const bool down = p.stickY > PAD_DEAD_ZONE || Button(p, PAD_DPAD_DOWN);
  switch (action) {
    case ACTION_WALK_LEFT:
    case ACTION_MENU_LEFT: return left;
    case ACTION_WALK_RIGHT:
    case ACTION_MENU_RIGHT: return right;
    case ACTION_AIM_UP:
    case ACTION_MENU_UP: return up;
    case ACTION_AIM_DOWN:
    case ACTION_MENU_DOWN: return down;
    case ACTION_JUMP: return Button(p, PAD_A);
    case ACTION_FIRE: return Button(p, PAD_X);
    case ACTION_GRENADE: return Button(p, PAD_B) || Button(p, PAD_RIGHT_BUMPER);
    case ACTION_PAUSE: return Button(p, PAD_START);
    case ACTION_PAGE: return Button(p, PAD_A) || Button(p, PAD_X);
    case ACTION_CONFIRM: return Button(p, PAD_A) || Button(p, PAD_START);
    case ACTION_BACK: return Button(p, PAD_B);
    default: return false;
  }
}

// Covers all ACTION_COUNT actions, the menus' too, unlike Rebind's GAME_ACTION_COUNT limit.
bool Valid(int action) { return action >= 0 && action < ACTION_COUNT; }

}  // namespace

// Compares key slots only; slot order matters, so {A,B} differs from {B,A}.
bool operator==(const Bindings& a, const Bindings& b) {
  for (int i = 0; i < ACTION_COUNT; ++i)
    for (int s = 0; s < ACTION_KEY_SLOTS; ++s)
      if (a.keys[i][s] != b.keys[i][s]) return false;
  return true;
}

// Unset second slots stay 0 (no key); KEY_UP serves jump, aim up and menu up at once.
Bindings DefaultBindings() {
  Bindings b;
  auto set = [&b](int a, int k0, int k1 = 0) {
    b.keys[a][0] = k0;
    b.keys[a][1] = k1;
  };
  set(ACTION_WALK_LEFT, KEY_LEFT);
  set(ACTION_WALK_RIGHT, KEY_RIGHT);
  set(ACTION_JUMP, KEY_UP);
  set(ACTION_FIRE, KEY_SPACE);
  set(ACTION_GRENADE, KEY_LEFT_CONTROL, KEY_RIGHT_CONTROL);
  set(ACTION_AIM_UP, KEY_UP);
  set(ACTION_AIM_DOWN, KEY_DOWN);
  set(ACTION_PAUSE, KEY_ESCAPE, 'P');
  set(ACTION_PAGE, KEY_SPACE);
  set(ACTION_MENU_UP, KEY_UP);
  set(ACTION_MENU_DOWN, KEY_DOWN);
  set(ACTION_MENU_LEFT, KEY_LEFT);
  set(ACTION_MENU_RIGHT, KEY_RIGHT);
  set(ACTION_CONFIRM, KEY_ENTER, KEY_SPACE);
  set(ACTION_BACK, KEY_ESCAPE);
  return b;
}

// Made from DefaultBindings on the first call; later changes through the reference persist for the
// program's run.
Bindings& TheBindings() {
  static Bindings b = DefaultBindings();
  return b;
}

// Example with the defaults: rebinding fire (space) to KEY_UP turns jump's and aim up's KEY_UP
// into space, while menu up keeps KEY_UP because only hunter actions are searched. If the action
// had no first key, the other action loses that key outright (0).
bool Rebind(Bindings& b, int action, int key) {
  if (action < 0 || action >= GAME_ACTION_COUNT || key <= 0 || key >= KEY_TABLE_SIZE) return false;
  const int old = b.keys[action][0];
  if (old == key) return true;
  for (int o = 0; o < GAME_ACTION_COUNT; ++o) {
    if (o == action) continue;
    for (int s = 0; s < ACTION_KEY_SLOTS; ++s)
      if (b.keys[o][s] == key) b.keys[o][s] = old;
  }
  // Drops the key from this action's own later slots so it is not listed twice.
  for (int s = 1; s < ACTION_KEY_SLOTS; ++s)
    if (b.keys[action][s] == key) b.keys[action][s] = 0;
  b.keys[action][0] = key;
  return true;
}

const char* ActionName(int action) { return Valid(action) ? kText[action].name : ""; }
const char* ActionLabel(int action) { return Valid(action) ? kText[action].label : ""; }
const char* PadLabel(int action) { return Valid(action) ? kText[action].pad : ""; }

std::string BoundKeysText(const Bindings& b, int action) {
  std::string text;
  if (!Valid(action)) return text;
  for (int s = 0; s < ACTION_KEY_SLOTS; ++s) {
    const std::string name = KeyName(b.keys[action][s]);
    if (name.empty()) continue;
    if (!text.empty()) text += ",";
    text += name;
  }
  return text;
}

// Keys come first, then the pad; a 0 slot is skipped, so an unbound slot never reads as held.
int LiveActionDown(int action) {
  if (!Valid(action)) return 0;
  const Bindings& b = TheBindings();
  for (int s = 0; s < ACTION_KEY_SLOTS; ++s)
    if (b.keys[action][s] != 0 && KeyDown(b.keys[action][s])) return 1;
  return PadDown(action) ? 1 : 0;
}

// `down` must have room for ACTION_COUNT entries.
void LiveActions(unsigned char* down) {
  for (int a = 0; a < ACTION_COUNT; ++a) down[a] = static_cast<unsigned char>(LiveActionDown(a));
}

// The flag clears only when this is called after a release, so a suppressed action must be polled
// to count again.
int ActionDown(int action) {
  if (!Valid(action)) return 0;
  const int raw = LiveActionDown(action);
  if (gSuppressed[action]) {
    if (raw) return 0;
    gSuppressed[action] = 0;  // let go: the action counts again
  }
  return raw;
}

// Only sets flags: an action already suppressed but not held now keeps its flag until ActionDown
// sees it released.
void SuppressHeldActions() {
  for (int a = 0; a < ACTION_COUNT; ++a)
    if (LiveActionDown(a)) gSuppressed[a] = 1;
}
