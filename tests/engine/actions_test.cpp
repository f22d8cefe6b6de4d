// SPDX-License-Identifier: GPL-3.0-or-later
// Actions from keys and a pad: the default keys are the game's old ones, the pad's stick has a
// dead zone, a pad pulled out reads as nothing held, a rebinding swaps, held actions can be
// suppressed until let go, and key names read back.
#include <gtest/gtest.h>

#include "engine/actions.h"
#include "engine/input.h"
#include "engine/keys.h"

namespace {

// The fixture points the key and pad seams at its own members, so each test scripts exactly what
// is held. Bindings are reset to the defaults on both ends, so a rebinding made in one test never
// carries into the next.
class ActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TheBindings() = DefaultBindings();
    UseKeyTable(&keys);
    UsePadTable(&pad);
    for (int a = 0; a < ACTION_COUNT; ++a) ActionDown(a);  // nothing held: hold-overs let go
  }
  // The tables are members that die with the fixture, so the seams are pointed away from them
  // before any later test can read freed memory.
  void TearDown() override {
    UseKeyTable(nullptr);
    UsePadTable(nullptr);
    TheBindings() = DefaultBindings();
  }
  KeyTable keys;
  PadState pad;
};

TEST_F(ActionsTest, DefaultKeysAreTheOldOnes) {
  const struct {
    int key;
    int actions[4];  // ACTION_COUNT ends the list
  } cases[] = {
      {KEY_SPACE, {ACTION_FIRE, ACTION_PAGE, ACTION_CONFIRM, ACTION_COUNT}},
      {KEY_UP, {ACTION_JUMP, ACTION_AIM_UP, ACTION_MENU_UP, ACTION_COUNT}},
      {KEY_ESCAPE, {ACTION_PAUSE, ACTION_BACK, ACTION_COUNT}},
      {'P', {ACTION_PAUSE, ACTION_COUNT}},
      {KEY_RIGHT_CONTROL, {ACTION_GRENADE, ACTION_COUNT}},
      {KEY_ENTER, {ACTION_CONFIRM, ACTION_COUNT}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(KeyName(c.key));
    // Each case starts from an empty table, so keys set by the previous case cannot add actions to
    // this one.
    keys = KeyTable();
    SetKey(keys, c.key, true);
    // Unlisted actions stay at zero, so the loop below checks the exact set a key drives. A key
    // that also drove an extra action would fail.
    int expected[ACTION_COUNT] = {};
    for (int a : c.actions) {
      if (a == ACTION_COUNT) break;
      expected[a] = 1;
    }
    for (int a = 0; a < ACTION_COUNT; ++a) EXPECT_EQ(ActionDown(a), expected[a]) << ActionName(a);
  }
}

TEST_F(ActionsTest, PadStickHasADeadZoneAndAPulledPadHoldsNothing) {
  pad.connected = true;
  const struct {
    float x, y;
    unsigned char a, x_button;
    int left, right, up, down, jump, fire;
  } cases[] = {
      {-0.4f, 0.0f, 0, 0, 0, 0, 0, 0, 0, 0},  // inside the dead zone
      {-0.9f, 0.0f, 0, 0, 1, 0, 0, 0, 0, 0},
      {0.9f, -0.9f, 1, 0, 0, 1, 1, 0, 1, 0},
      {0.0f, 0.7f, 0, 1, 0, 0, 0, 1, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    pad.stickX = c.x;
    pad.stickY = c.y;
    pad.buttons[PAD_A] = c.a;
    pad.buttons[PAD_X] = c.x_button;
    EXPECT_EQ(ActionDown(ACTION_WALK_LEFT), c.left);
    EXPECT_EQ(ActionDown(ACTION_WALK_RIGHT), c.right);
    EXPECT_EQ(ActionDown(ACTION_AIM_UP), c.up);
    EXPECT_EQ(ActionDown(ACTION_AIM_DOWN), c.down);
    EXPECT_EQ(ActionDown(ACTION_JUMP), c.jump);
    EXPECT_EQ(ActionDown(ACTION_FIRE), c.fire);
  }
  // The last case left the stick at 0.7 and X pressed, yet a disconnected pad must still read as
  // nothing held.
  pad.connected = false;
  EXPECT_EQ(ActionDown(ACTION_JUMP), 0) << "a pad not connected holds nothing";

  // The platform's pad pulled out between frames: nothing stays held.
  UsePadTable(nullptr);
  // It is static so the capture-less lambda can read it while the test flips it between reads.
  static bool plugged = true;
  SetPadSource([](PadState& p) {
    // Returning false stands for the pad being gone. The next ReadPad must then forget the start
    // button it reported before.
    if (!plugged) return false;
    p.connected = true;
    p.buttons[PAD_START] = 1;
    return true;
  });
  ReadPad();
  EXPECT_EQ(ActionDown(ACTION_PAUSE), 1);
  plugged = false;
  ReadPad();
  EXPECT_EQ(ActionDown(ACTION_PAUSE), 0);
  // The source is cleared so no later test calls this lambda.
  SetPadSource(nullptr);
}

// Traced below: the rebound key goes to the action's first slot and its old first key moves to the
// second slot. Fire and page, which held space, end with left control. Confirm keeps space,
// because it is not one of the swapped actions. Rebinding to its own second key leaves that slot
// empty instead of holding the key twice.
TEST_F(ActionsTest, RebindingSwapsWithTheActionThatHadTheKey) {
  Bindings b = DefaultBindings();
  ASSERT_TRUE(Rebind(b, ACTION_JUMP, 'W'));
  EXPECT_EQ(b.keys[ACTION_JUMP][0], 'W');
  EXPECT_EQ(b.keys[ACTION_AIM_UP][0], KEY_UP);
  ASSERT_TRUE(Rebind(b, ACTION_GRENADE, KEY_SPACE));  // fire and page had space: they take ctrl
  EXPECT_EQ(b.keys[ACTION_GRENADE][0], KEY_SPACE);
  EXPECT_EQ(b.keys[ACTION_GRENADE][1], KEY_RIGHT_CONTROL);
  EXPECT_EQ(b.keys[ACTION_FIRE][0], KEY_LEFT_CONTROL);
  EXPECT_EQ(b.keys[ACTION_PAGE][0], KEY_LEFT_CONTROL);
  EXPECT_EQ(b.keys[ACTION_CONFIRM][1], KEY_SPACE) << "menu keys are not the hunter's";
  ASSERT_TRUE(Rebind(b, ACTION_GRENADE, KEY_RIGHT_CONTROL));  // its own second key: no copy
  EXPECT_EQ(b.keys[ACTION_GRENADE][0], KEY_RIGHT_CONTROL);
  EXPECT_EQ(b.keys[ACTION_GRENADE][1], 0);
  // Rebind refuses confirm, and it refuses key 0.
  EXPECT_FALSE(Rebind(b, ACTION_CONFIRM, 'Q'));
  EXPECT_FALSE(Rebind(b, ACTION_JUMP, 0));
}

// While space stays held after suppression, fire reads up on every read, and it still reads up
// once space is let go. Only a fresh press counts.
TEST_F(ActionsTest, SuppressedActionsCountOnceLetGoOrPressedAfresh) {
  SetKey(keys, KEY_SPACE, true);
  SuppressHeldActions();
  EXPECT_EQ(ActionDown(ACTION_FIRE), 0) << "held across the screen change";
  EXPECT_EQ(ActionDown(ACTION_FIRE), 0);
  SetKey(keys, KEY_SPACE, false);
  EXPECT_EQ(ActionDown(ACTION_FIRE), 0);
  SetKey(keys, KEY_SPACE, true);
  EXPECT_EQ(ActionDown(ACTION_FIRE), 1) << "pressed again";
}

// Codes with no name give an empty string and are skipped. Every named code must map back through
// KeyFromName. A name lookup ignores case, and an unknown or empty name gives 0.
TEST(KeyNamesTest, EveryNamedKeyReadsBack) {
  int named = 0;
  for (int code = 0; code <= KEY_LAST; ++code) {
    const std::string name = KeyName(code);
    if (name.empty()) continue;
    ++named;
    EXPECT_EQ(KeyFromName(name), code) << name;
  }
  EXPECT_GT(named, 60);
  EXPECT_EQ(KeyFromName("space"), KEY_SPACE) << "any case";
  EXPECT_EQ(KeyFromName("F12"), KEY_F12);
  EXPECT_EQ(KeyFromName("NOPE"), 0);
  EXPECT_EQ(KeyFromName(""), 0);
}

}  // namespace
