// SPDX-License-Identifier: GPL-3.0-or-later
// The world update: what it steps, and that it stands still while paused or in a dialog.
#include "world/entities.h"
#include "world/world_update.h"
#include "world_fixture.h"

namespace world_test {
namespace {

using WorldUpdateTest = WorldTest;

TEST_F(WorldUpdateTest, StepsThePlayerAndTheMovingListsOnlyWhileTheWorldRuns) {
  gs->player.pos = Vec2(0, 5);
  Actor* grenade = AddActor(gs->projectiles);
  grenade->kind = KIND_GRENADE;
  grenade->pos = Vec2(0, 5);
  grenade->life = 1.0f;  // a fresh fuse: a spent one would explode on its first step
  Actor* zombie = AddZombie(*gs, 1, 5);
  Actor* frozen = AddZombie(*gs, 4, 5);
  Actor* smoke = AddActor(gs->effects);
  smoke->kind = KIND_SMOKE;
  smoke->pos = Vec2(0, 5);
  smoke->vel = Vec2(0, 1);
  smoke->life = 1.0f;  // faded smoke is removed at once
  Actor* boss = AddBoss(*gs, 2, 5);
  Actor* npc = AddNpc(*gs, 0, 5, KIND_TRV);
  PowerUp* pickup = AddPowerUp(*gs, 0, 5, POWERUP_HEALTH);

  struct Case {
    const char* what;
    std::uint8_t paused, dialog, gameOver;
    bool moves;
  };
  const Case cases[] = {
      {"paused", 1, 0, 0, false},
      {"dialog open", 0, 1, 0, false},
      {"running", 0, 0, 0, true},
      {"after the game is over", 0, 0, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gs->paused = c.paused;
    gs->dialog.active = c.dialog;
    gs->gameOver = c.gameOver;
    const float before[] = {gs->player.pos.y, grenade->pos.y, zombie->pos.y, smoke->pos.y,
                            boss->pos.y};
    Advance(kStep);
    UpdateWorld(*gs);
    const float after[] = {gs->player.pos.y, grenade->pos.y, zombie->pos.y, smoke->pos.y,
                           boss->pos.y};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(after[i] != before[i], c.moves) << "actor " << i;
    EXPECT_EQ(frozen->pos.y, 5.0f) << "beyond the freeze distance";
    EXPECT_EQ(npc->pos.y, 5.0f) << "characters are not stepped";
    EXPECT_EQ(pickup->pos.y, 5.0f) << "power-ups are not stepped";
  }
  EXPECT_EQ(count(gs->projectiles) + count(gs->zombies) + count(gs->effects) +
                count(gs->bosses), 5u);
}

TEST_F(WorldUpdateTest, RemovedActorsAreFreedWithTheirNodes) {
  // A walk that reports every other actor; the sanitizer run checks that their records go.
  for (int i = 0; i < 10; ++i) AddActor(gs->projectiles)->life = static_cast<float>(i % 2);
  removeIf(gs->projectiles, [](void* data) { return static_cast<Actor*>(data)->life == 0.0f; });
  EXPECT_EQ(count(gs->projectiles), 5u);
  for (NamedNode* n = first(gs->projectiles); n != endNode(gs->projectiles); n = n->next)
    EXPECT_EQ(ActorAt(n)->life, 1.0f);
}

}  // namespace
}  // namespace world_test
