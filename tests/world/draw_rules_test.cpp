// The rules the world's draw walk runs (power-up pickup and fading, the rising character) and
// the sprite table, all without a window.
#include <gtest/gtest.h>

#include "world/draw_actor.h"
#include "world/draw_background.h"
#include "world/draw_hud.h"
#include "world/draw_rules.h"
#include "world/entities.h"
#include "world_fixture.h"

namespace {

using world_test::WorldTest;

// One pickup scenario: the player's offset from the power-up, its starting health and infected
// flag, and the health, infected flag and ammo the step should leave. Reach is checked per axis:
// offsets of 0.039 are taken and 0.041 are not, in x and in y alike.
struct PickupCase {
  const char* what;
  std::uint8_t kind;
  float dx, dy;          // player minus power-up
  float health;
  std::uint8_t infected;
  bool taken;
  float wantHealth;
  std::uint8_t wantInfected;
  int wantShells, wantGrenades;
};

// Health rises by 0.4 (0.3 gives 0.7), is capped at 1.0 (0.7 gives 1.0) and is refused at 1.0. The
// needle only clears the infected flag and is refused while the flag is 0. Shells and grenades
// each add their per-pickup amount once, 75 to 150 and 30 to 60, and leave the infected flag as it
// was.
const PickupCase kPickups[] = {
    {"health tops up", POWERUP_HEALTH, 0, 0, 0.3f, 0, true, 0.7f, 0, 75, 30},
    {"health stops at full", POWERUP_HEALTH, 0, 0, 0.7f, 0, true, 1.0f, 0, 75, 30},
    {"health left at full health", POWERUP_HEALTH, 0, 0, 1.0f, 0, false, 1.0f, 0, 75, 30},
    {"needle cures", POWERUP_NEEDLE, 0.03f, -0.03f, 0.5f, 1, true, 0.5f, 0, 75, 30},
    {"needle left while healthy", POWERUP_NEEDLE, 0, 0, 0.5f, 0, false, 0.5f, 0, 75, 30},
    {"shells", POWERUP_SHELLS, -0.039f, 0.039f, 0.5f, 1, true, 0.5f, 1, 150, 30},
    {"grenades", POWERUP_GRENADES, 0, 0, 0.5f, 0, true, 0.5f, 0, 75, 60},
    {"just out of reach in x", POWERUP_SHELLS, 0.041f, 0, 0.5f, 0, false, 0.5f, 0, 75, 30},
    {"just out of reach in y", POWERUP_GRENADES, 0, -0.041f, 0.5f, 0, false, 0.5f, 0, 75, 30},
};

TEST_F(WorldTest, PowerUpPickup) {
  for (const PickupCase& c : kPickups) {
    SCOPED_TRACE(c.what);
    // A fresh GameState per row keeps one row's taken flag, ammo and health out of the next; one
    // step is run before the pickup.
    gs = std::make_unique<GameState>();
    Advance(world_test::kStep);
    // Count and per-pickup amount are both 75, so a shell pickup must double the count.
    gs->shells = gs->shellsPerPickup = 75;
    gs->grenades = gs->grenadesPerPickup = 30;
    gs->health = c.health;
    gs->infection = 0.5f;
    gs->infected = c.infected;
    PowerUp* p = AddPowerUp(*gs, 2.0f, 1.0f, c.kind);
    gs->player.pos = Vec2(2.0 + c.dx, 1.0 + c.dy);
    // The result is a bit set; only the POWERUP_PICKED bit is compared with the row.
    const int r = PowerUpStep(*gs, *p);
    EXPECT_EQ((r & POWERUP_PICKED) != 0, c.taken);
    EXPECT_EQ(p->taken, c.taken ? 1 : 0);
    EXPECT_FLOAT_EQ(gs->health, c.wantHealth);
    EXPECT_EQ(gs->infected, c.wantInfected);
    EXPECT_FLOAT_EQ(gs->infection, 0.5f);  // the needle stops the infection, it does not undo it
    EXPECT_EQ(gs->shells, c.wantShells);
    EXPECT_EQ(gs->grenades, c.wantGrenades);
    // A second frame on the same spot never gives twice.
    Advance(world_test::kStep);
    // For the refused rows the player is still on the same spot, so this also shows a refusal
    // holds on the next frame.
    EXPECT_EQ(PowerUpStep(*gs, *p) & POWERUP_PICKED, 0);
    EXPECT_EQ(gs->shells, c.wantShells);
  }
}

TEST_F(WorldTest, TakenPowerUpFloatsUpFadesAndGoes) {
  // The power-up sits at the origin and the player 5 units away, far past the reach the pickup
  // table checks.
  PowerUp* p = AddPowerUp(*gs, 0.0f, 0.0f, POWERUP_SHELLS);
  gs->player.pos = Vec2(5.0, 0.0);
  EXPECT_EQ(PowerUpStep(*gs, *p), 0);  // out of reach: lies still
  EXPECT_FLOAT_EQ(p->pos.y, 0.0f);
  // Setting taken by hand starts the float-and-fade path without a pickup; the 1000-frame bound
  // turns a fade that never ends into a failure instead of a hang.
  p->taken = 1;
  int frames = 0, r = 0;
  while (!(r & POWERUP_GONE) && frames < 1000) {
    Advance(world_test::kStep);
    r = PowerUpStep(*gs, *p);
    ++frames;
  }
  // The fade runs 1.0 per second and goes only once it is below 0: 64 frames reach 0 exactly.
  EXPECT_EQ(frames, 65);
  // It rises on every one of the 65 steps, including the one that reports it gone: 65 × 0.4 / 64 =
  // 0.40625.
  EXPECT_NEAR(p->pos.y, 65 * 0.4 / 64, 1e-5);
}

TEST_F(WorldTest, RisingCharacterStartsTheBossFight) {
  // The character starts 0.01 below y 10; the KIND_HOTCHICK one shows that another kind neither
  // moves nor starts the fight.
  Actor* trv = AddNpc(*gs, 1.0f, 9.99f, KIND_TRV);
  Actor* other = AddNpc(*gs, 2.0f, 0.0f, KIND_HOTCHICK);
  UpdateNpc(*gs, *trv);
  EXPECT_FLOAT_EQ(trv->pos.y, 9.99f);  // the dialog is not over yet
  EXPECT_EQ(gs->bossFightActive, 0);
  gs->dialog.finished = 1;
  UpdateNpc(*gs, *other);
  EXPECT_EQ(gs->bossFightActive, 0);
  EXPECT_FLOAT_EQ(other->pos.y, 0.0f);
  Advance(world_test::kStep);
  UpdateNpc(*gs, *trv);
  // One step raises it by 1/64 to 10.005625, past 10, and that same update starts the boss fight.
  EXPECT_FLOAT_EQ(trv->pos.y, 9.99f + 1.0f / 64);
  EXPECT_EQ(gs->bossFightActive, 1);
  // Clearing the flag lets the next update show it is not set again once the character is above
  // 10.
  gs->bossFightActive = 0;
  UpdateNpc(*gs, *trv);  // above 10 it stays where it is
  EXPECT_FLOAT_EQ(trv->pos.y, 9.99f + 1.0f / 64);
  EXPECT_EQ(gs->bossFightActive, 0);
}

TEST_F(WorldTest, ZombieHiddenUntilActive) {
  Actor* z = AddZombie(*gs, 0.0f, 0.0f);
  EXPECT_TRUE(SpriteFor(*gs, *z).visible);  // made now: there at once
  // Active half a second ahead: hidden at +0.25 and shown at +0.5, so reaching activeFrom itself
  // counts as active.
  z->activeFrom = static_cast<float>(Time(gs->clock) + 0.5);
  EXPECT_FALSE(SpriteFor(*gs, *z).visible);
  Advance(0.25);
  EXPECT_FALSE(SpriteFor(*gs, *z).visible);
  Advance(0.25);
  EXPECT_TRUE(SpriteFor(*gs, *z).visible);
}

// Expected sprite for one actor: quad edges around its position, texture rectangle from (s0, t0)
// to (s1, t1), alpha, and whether depth testing is on.
struct SpriteCase {
  const char* what;
  std::uint8_t kind, facing;
  float animPhase, life;
  float left, bottom, right, top, s0, t0, s1, t1, alpha;
  bool depthTest;
};

// Alpha follows life for gibs, drops, smoke and the missile (0.5, 0.3, 0.5, 0.75), while the
// character at life 0 is still drawn at 1. Gibs, drops and smoke are drawn without depth test, the
// other kinds with it. Mirroring shows as s0 greater than s1, as in boss frame 1.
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
    // Only kind, facing, animPhase and life are set; every other field keeps the Actor default.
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

// The rows fit three walk frames 0.125 apart from s 0.5, picked by the whole part of the phase
// wrapped into 0..2: 1.4 gives frame 1 (0.625), 3.0 wraps to frame 0 (0.5) and -1.0 wraps to frame
// 2 (0.75). Facing picks the row: 0 gives t 0.5, 1 gives t 0.375.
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
    // Each frame is a cell 0.125 wide and 0.12109375 tall, as the s1 and t1 checks require.
    const ActorSprite s = PlayerSprite(*gs);
    EXPECT_FLOAT_EQ(s.s0, c.s0);
    EXPECT_FLOAT_EQ(s.s1, c.s0 + 0.125f);
    EXPECT_FLOAT_EQ(s.t0, c.t0);
    EXPECT_FLOAT_EQ(s.t1, c.t0 + 0.12109375f);
  }
}

// PitFade gets 3.0 in every row. The rows fit a product of two factors, each held to 0..1: one
// falling by 1 per unit of y below 0, one that halves at z -3 and is 0 by z -9. For y -0.5 and z
// -3 that is 0.5 × 0.5 = 0.25.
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
  // Worked rows: 0.5 gives 8.5, rounded to the even 8; 1.5/17 and 2.5/17 both give 2; -0.2 and 1.3
  // are held to 0 and 17.
  for (const auto& b : bars) {
    SCOPED_TRACE(b.value);
    EXPECT_EQ(BarTiles(b.value), b.tiles);
  }
}

}  // namespace
