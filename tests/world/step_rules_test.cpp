// SPDX-License-Identifier: GPL-3.0-or-later
// The rules the world's step runs for what lies about (power-up pickup and fading, the rising
// character), without a window.
#include <gtest/gtest.h>

#include "world/step_rules.h"
#include "world/entities.h"
#include "world_fixture.h"

namespace {

using world_test::WorldTest;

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
    gs = std::make_unique<GameState>();
    Advance(world_test::kStep);
    gs->shells = gs->shellsPerPickup = 75;
    gs->grenades = gs->grenadesPerPickup = 30;
    gs->health = c.health;
    gs->infection = 0.5f;
    gs->infected = c.infected;
    PowerUp* p = AddPowerUp(*gs, 2.0f, 1.0f, c.kind);
    gs->player.pos = Vec2(2.0 + c.dx, 1.0 + c.dy);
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
    EXPECT_EQ(PowerUpStep(*gs, *p) & POWERUP_PICKED, 0);
    EXPECT_EQ(gs->shells, c.wantShells);
  }
}

TEST_F(WorldTest, TakenPowerUpFloatsUpFadesAndGoes) {
  PowerUp* p = AddPowerUp(*gs, 0.0f, 0.0f, POWERUP_SHELLS);
  gs->player.pos = Vec2(5.0, 0.0);
  EXPECT_EQ(PowerUpStep(*gs, *p), 0);  // out of reach: lies still
  EXPECT_FLOAT_EQ(p->pos.y, 0.0f);
  p->taken = 1;
  int frames = 0, r = 0;
  while (!(r & POWERUP_GONE) && frames < 1000) {
    Advance(world_test::kStep);
    r = PowerUpStep(*gs, *p);
    ++frames;
  }
  // The fade runs 1.0 per second and goes only once it is below 0: 128 steps reach 0 exactly.
  EXPECT_EQ(frames, 129);
  EXPECT_NEAR(p->pos.y, 129 * 0.4 / 128, 1e-5);
}

TEST_F(WorldTest, RisingCharacterStartsTheBossFight) {
  Actor* trv = AddNpc(*gs, 1.0f, 9.995f, KIND_TRV);
  Actor* other = AddNpc(*gs, 2.0f, 0.0f, KIND_HOTCHICK);
  UpdateNpc(*gs, *trv);
  EXPECT_FLOAT_EQ(trv->pos.y, 9.995f);  // the dialog is not over yet
  EXPECT_EQ(gs->bossFightActive, 0);
  gs->dialog.finished = 1;
  UpdateNpc(*gs, *other);
  EXPECT_EQ(gs->bossFightActive, 0);
  EXPECT_FLOAT_EQ(other->pos.y, 0.0f);
  Advance(world_test::kStep);
  UpdateNpc(*gs, *trv);
  EXPECT_FLOAT_EQ(trv->pos.y, 9.995f + 1.0f / 128);
  EXPECT_EQ(gs->bossFightActive, 1);
  gs->bossFightActive = 0;
  UpdateNpc(*gs, *trv);  // above 10 it stays where it is
  EXPECT_FLOAT_EQ(trv->pos.y, 9.995f + 1.0f / 128);
  EXPECT_EQ(gs->bossFightActive, 0);
}

}  // namespace
