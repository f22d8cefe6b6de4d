// SPDX-License-Identifier: GPL-3.0-or-later
// One world update of a level-like scene: a 500-segment line map, zombies near the player and
// projectiles in flight, at 100 to 6,400 zombies and 500 to 8,000 projectiles. The plain
// collision loop (every segment, every probe) is the reference beside the indexed one. Every
// sample gets its scene built from scratch outside the timing, so no run sees what an earlier
// one added, moved or freed; before timing, each load is run once both ways on identical scenes
// and the two worlds must come out bit for bit the same. "of_16.7ms_frame" is the share of a
// 60 Hz frame that the world's updates take, counting the 128/60 fixed steps a frame runs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/random.h"
#include "world/entities.h"
#include "world/game_state.h"
#include "world/line_map.h"
#include "world/line_map_index.h"
#include "world/physics.h"
#include "world/world_step.h"
#include "world/world_update.h"

namespace {

constexpr double kFrameBudget = 1.0 / 60.0;
// The steps a 60 Hz frame runs on average: the world moves in fixed steps, not per frame.
constexpr double kStepsPerFrame = kFrameBudget / WORLD_STEP;
constexpr int kSegments = 500;
const int kZombieCounts[] = {100, 400, 1600, 6400};
const int kProjectileCounts[] = {500, 2000, 8000};

void Grid(GameState& gs) {
  // A level-like line map: floors, ceilings and walls on a 0.05 grid over x -5..5, y -1..3,
  // with some sloped edges, like the diagonals a mesh's quads leave behind.
  auto at = [](double lo, double hi) { return std::floor((lo + Rnd() * (hi - lo)) * 20) / 20; };
  int tries = 0;
  while (gs.segmentCount < kSegments && ++tries < 100000) {
    const double x = at(-5, 5), y = at(-1, 3), len = at(0.1, 1.5) + 0.05;
    const double shape = Rnd();
    if (shape < 0.45) AddSegment(gs, Vec2(x, y), Vec2(x + len, y));
    else if (shape < 0.9) AddSegment(gs, Vec2(x, y), Vec2(x, y + len));
    else AddSegment(gs, Vec2(x, y), Vec2(x + len, y + len * 0.5));
  }
  SortLineMap(gs);
}

// The same scene for the same load every time: both random sources start over.
std::unique_ptr<GameState> MakeScene(int zombies, int projectiles) {
  auto gs = std::make_unique<GameState>();
  SeedRandom(42);
  gs->random = SeededRandom(42);
  Grid(*gs);
  gs->player.pos = Vec2(0, 1);
  for (int i = 0; i < zombies; ++i) {
    Actor* z = AddZombie(*gs, static_cast<float>(Rnd() * 5.8 - 2.9),
                         static_cast<float>(Rnd() * 4 - 1));
    z->vel = Vec2(Rnd() * 0.2 - 0.1, 0);
  }
  const std::uint8_t kinds[] = {KIND_GRENADE, KIND_GIB, KIND_BLOOD_DROP, KIND_BLOOD_DROP,
                                KIND_MISSILE_LEFT, KIND_MISSILE_RIGHT};
  for (int i = 0; i < projectiles; ++i) {
    Actor* p = AddActor(gs->projectiles);
    p->kind = kinds[i % 6];
    p->bouncy = 1;
    p->life = 1.0f;
    p->pos = Vec2(Rnd() * 10 - 5, Rnd() * 4 - 1);
    p->vel = Vec2(Rnd() * 3 - 1.5, Rnd() * 3 - 1.5);
  }
  // The collision index is made once per level, not per frame: make it here, untimed.
  std::vector<std::int32_t> near;
  IndexedSegments(*gs, 0.0f, 0.0f, near);
  gs->steps = 128;  // a second into the hunt
  return gs;
}

void Step(GameState& gs, CollideFn collide) {
  gs.random = SeededRandom(7);
  gs.steps += 1;
  UpdateWorldWith(gs, collide);
}

// Every actor of every moving list in order, the player last, and the counters a frame moves.
struct Outcome {
  std::vector<Actor> actors;
  std::vector<std::uint64_t> counts;
  std::vector<float> values;
};

Outcome Result(GameState& gs) {
  Outcome out;
  for (NamedList* l : {&gs.projectiles, &gs.zombies, &gs.effects, &gs.bosses}) {
    out.counts.push_back(count(*l));
    for (NamedNode* n = first(*l); n != endNode(*l); n = n->next) out.actors.push_back(*ActorAt(n));
  }
  out.actors.push_back(gs.player);
  out.counts.push_back(gs.headBumped);
  out.counts.push_back(gs.controlLock);
  out.counts.push_back(gs.infected);
  out.values = {gs.health, gs.kidsVolume, gs.eatingVolume};
  return out;
}

bool Same(const Outcome& a, const Outcome& b) {
  return a.counts == b.counts && a.actors.size() == b.actors.size() &&
         std::memcmp(a.actors.data(), b.actors.data(), a.actors.size() * sizeof(Actor)) == 0 &&
         std::memcmp(a.values.data(), b.values.data(), a.values.size() * sizeof(float)) == 0;
}

bool SameAsPlain(int zombies, int projectiles) {
  std::unique_ptr<GameState> plain = MakeScene(zombies, projectiles);
  Step(*plain, CollideLineMapPlain);
  std::unique_ptr<GameState> fast = MakeScene(zombies, projectiles);
  Step(*fast, CollideLineMap);
  return Same(Result(*plain), Result(*fast));
}

void Run(benchmark::State& state, CollideFn collide) {
  const int zombies = static_cast<int>(state.range(0));
  const int projectiles = static_cast<int>(state.range(1));
  std::unique_ptr<GameState> gs;
  int segments = 0;
  for (auto _ : state) {
    state.PauseTiming();
    gs.reset();
    gs = MakeScene(zombies, projectiles);
    segments = gs->segmentCount;
    state.ResumeTiming();
    Step(*gs, collide);
    benchmark::ClobberMemory();
  }
  gs.reset();  // the timing has stopped with the loop
  state.counters["of_16.7ms_frame"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kFrameBudget / kStepsPerFrame,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["segments"] = segments;
}

void BM_WorldUpdatePlainLoop(benchmark::State& state) { Run(state, CollideLineMapPlain); }
void BM_WorldUpdate(benchmark::State& state) { Run(state, CollideLineMap); }

void Loads(benchmark::internal::Benchmark* b) {
  b->ArgNames({"zombies", "projectiles"});
  for (int z : kZombieCounts)
    for (int p : kProjectileCounts) b->Args({z, p});
  b->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_WorldUpdatePlainLoop)->Apply(Loads);
BENCHMARK(BM_WorldUpdate)->Apply(Loads);

}  // namespace

int main(int argc, char** argv) {
  for (int z : kZombieCounts) {
    for (int p : kProjectileCounts) {
      if (!SameAsPlain(z, p)) {
        std::fprintf(stderr,
                     "bench_world: with %d zombies and %d projectiles the indexed collision "
                     "leaves the world different from the plain loop\n", z, p);
        return 1;
      }
    }
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
