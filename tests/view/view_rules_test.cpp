// SPDX-License-Identifier: GPL-3.0-or-later
// The sprite table, the player's walk frames and the HUD's tiles: what the world's drawing picks,
// decided without a window.
#include <gtest/gtest.h>

#include "view/draw_actor.h"
#include "view/draw_background.h"
#include "view/draw_hud.h"
#include "world/entities.h"
#include "world_fixture.h"

namespace {

using world_test::WorldTest;

// A zombie's visibility depends on its activeFrom time compared with the world clock.
TEST_F(WorldTest, ZombieHiddenUntilActive) {
  Actor* z = AddZombie(*gs, 0.0f, 0.0f);
  EXPECT_TRUE(SpriteFor(*gs, *z).visible);  // made now: there at once
  // activeFrom is a float while WorldTime is a double, hence the cast; this sets activation half a
  // second ahead.
  z->activeFrom = static_cast<float>(WorldTime(*gs) + 0.5);
  EXPECT_FALSE(SpriteFor(*gs, *z).visible);
  Advance(0.25);
  // Halfway to activation the zombie is still hidden; after the full 0.5 s it shows.
  EXPECT_FALSE(SpriteFor(*gs, *z).visible);
  Advance(0.25);
  EXPECT_TRUE(SpriteFor(*gs, *z).visible);
}

// One row per actor state: kind, facing, animPhase and life are the inputs; the remaining fields
// are the expected quad edges, texture coordinates, alpha and depth test.
struct SpriteCase {
  const char* what;
  std::uint8_t kind, facing;
  float animPhase, life;
  float left, bottom, right, top, s0, t0, s1, t1, alpha;
  bool depthTest;
};

// Alpha follows life for gibs, blood, smoke and missiles, and depth testing is off for gibs, blood
// and smoke. In the mirrored boss frame s0 (0.980525) is greater than s1 (0.636775), so the
// texture runs right to left.
const SpriteCase kSprites[] = {
    {"zombie A faces right", KIND_ZOMBIE_A, 1, 0, 1, -0.12f, -0.0128f, 0.12f, 0.2272f,
     0.87109375f, 0.37109375f, 0.99609375f, 0.49609375f, 1, true},
    {"zombie B faces left", KIND_ZOMBIE_B, 0, 0, 1, -0.12f, -0.0128f, 0.12f, 0.2272f, 0.75f,
     0.625f, 0.875f, 0.75f, 1, true},
    {"gib variant 4", KIND_GIB, 4, 30, 0.5f, -0.04f, -0.04f, 0.04f, 0.04f, 0.0625f, 0.0625f,
     0.125f, 0.125f, 0.5f, false},
    {"blood drop grows with variant", KIND_BLOOD_DROP, 2, 0, 0.3f, -0.04f, -0.04f, 0.04f, 0.04f,
     0.125f, 0.0f, 0.1875f, 0.0625f, 0.3f, false},
    {"smoke shrinks as it fades", KIND_SMOKE, 1, 0, 0.5f, -0.06f, -0.06f, 0.06f, 0.06f, 0.5f,
     0.75f, 0.75f, 1.0f, 0.5f, false},
    {"boss frame 0", KIND_BOSS, 0, 2.5f, 1, -0.36f, -0.0857f, 0.36f, 0.6343f, 0.640625f, 0.0f,
     0.984375f, 0.375f, 1, true},
    {"boss frame 1 is mirrored", KIND_BOSS, 0, 1.0f, 1, -0.36f, -0.0857f, 0.36f, 0.6343f,
     0.980525f, 0.0f, 0.636775f, 0.375f, 1, true},
    {"missile", KIND_MISSILE_RIGHT, 0, 0, 0.75f, -0.06f, -0.06f, 0.06f, 0.06f, 0.0625f, 0.875f,
     0.125f, 0.9375f, 0.75f, true},
    {"character", KIND_TRV, 0, 0, 0, -0.12f, -0.036f, 0.12f, 0.204f, 0.875f, 0.625f, 1.0f,
     0.75f, 1, true},
};

TEST_F(WorldTest, SpriteTable) {
  for (const SpriteCase& c : kSprites) {
    SCOPED_TRACE(c.what);
    // A default Actor with only these four fields set, so each row tests the table alone.
    Actor a;
    a.kind = c.kind;
    a.facing = c.facing;
    a.animPhase = c.animPhase;
    a.life = c.life;
    const ActorSprite s = SpriteFor(*gs, a);
    ASSERT_TRUE(s.visible);
    EXPECT_FLOAT_EQ(s.left, c.left);
    EXPECT_FLOAT_EQ(s.bottom, c.bottom);
    EXPECT_FLOAT_EQ(s.right, c.right);
    EXPECT_FLOAT_EQ(s.top, c.top);
    EXPECT_FLOAT_EQ(s.s0, c.s0);
    EXPECT_FLOAT_EQ(s.t0, c.t0);
    EXPECT_FLOAT_EQ(s.s1, c.s1);
    EXPECT_FLOAT_EQ(s.t1, c.t1);
    EXPECT_FLOAT_EQ(s.a, c.alpha);
    EXPECT_EQ(s.depthTest, c.depthTest);
  }
  Actor player;
  EXPECT_FALSE(SpriteFor(*gs, player).visible);  // drawn by DrawPlayer only
}

// Walk frames are 0.125 wide in s and chosen from animPhase; facing picks the row, t0 0.5 for
// facing 0 and 0.375 for facing 1. Phase 1.4 gives frame 1, 2.5 gives frame 2, 3.0 wraps to frame
// 0 and -1.0 to frame 2.
TEST_F(WorldTest, PlayerSpriteWalkFrames) {
  const struct {
    float phase;
    std::uint8_t facing;
    float s0, t0;
  } cases[] = {{0.0f, 0, 0.5f, 0.5f}, {1.4f, 1, 0.625f, 0.375f}, {2.5f, 0, 0.75f, 0.5f},
               {3.0f, 1, 0.5f, 0.375f}, {-1.0f, 0, 0.75f, 0.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.phase);
    gs->player.animPhase = c.phase;
    gs->player.facing = c.facing;
    const ActorSprite s = PlayerSprite(*gs);
    EXPECT_FLOAT_EQ(s.s0, c.s0);
    EXPECT_FLOAT_EQ(s.s1, c.s0 + 0.125f);
    EXPECT_FLOAT_EQ(s.t0, c.t0);
    EXPECT_FLOAT_EQ(s.t1, c.t0 + 0.12109375f);
  }
}

// The fade is clamped to [0, 1]; the row with both y -0.5 and z -3 gives 0.25, the product of the
// two single fades of 0.5 each.
TEST(DrawRules, PitFadeAndBarTiles) {
  const struct {
    float y, z, alpha;
  } fades[] = {
      {0.5f, 0.0f, 1.0f},    // above the pit, at the front: solid
      {-0.25f, 0.0f, 0.75f}, // fading downwards
      {-1.5f, 0.0f, 0.0f},   // deep in the pit: gone, not negative
      {0.0f, -3.0f, 0.5f},   // fading backwards
      {0.0f, 2.0f, 1.0f},    // in front: not above 1
      {-0.5f, -3.0f, 0.25f}, // both
      {0.0f, -9.0f, 0.0f},
  };
  for (const auto& f : fades) {
    SCOPED_TRACE(testing::Message() << f.y << ", " << f.z);
    EXPECT_FLOAT_EQ(PitFade(3.0f, f.y, f.z), f.alpha);
  }
  // round(17 x value), halves to even; a bar never leaves its frame.
  const struct {
    float value;
    int tiles;
  } bars[] = {{0.0f, 0}, {1.0f, 17}, {0.5f, 8}, {1.5f / 17, 2}, {2.5f / 17, 2}, {-0.2f, 0},
              {1.3f, 17}};
  for (const auto& b : bars) {
    SCOPED_TRACE(b.value);
    EXPECT_EQ(BarTiles(b.value), b.tiles);
  }
}

}  // namespace
