// One world update with 400 zombies near the player, 2,000 projectiles and a 500-segment line
// map: the plain collision loop (every segment, every probe) against the fast one. Both start
// every iteration from the same snapshot of the scene; the first iteration of each checks that
// they leave the world bit for bit the same. "of_16.7ms_frame" is the share of a 60 Hz frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/clock.h"
#include "engine/random.h"
#include "engine/timer.h"
#include "world/entities.h"
#include "world/game_state.h"
#include "world/line_map.h"
#include "world/physics.h"
#include "world/world_update.h"

namespace {

double gNow = 100.0;
double FakeTimer() { return gNow; }
constexpr double kFrame = 1.0 / 64.0;
constexpr double kFrameBudget = 0.0167;

struct Scene {
  GameState gs;
  std::vector<Actor*> actors;    // every listed actor, in list order
  std::vector<Actor> snapshot;   // their records at the start
  Actor player;
};

void Grid(Scene& s) {
  // A level-like line map: floors, ceilings and walls on a 0.05 grid over x -5..5, y -1..3,
  // with some sloped edges, like the diagonals a mesh's quads leave behind.
  auto at = [](double lo, double hi) { return std::floor((lo + Rnd() * (hi - lo)) * 20) / 20; };
  int tries = 0;
  while (s.gs.segmentCount < 500 && ++tries < 100000) {
    const double x = at(-5, 5), y = at(-1, 3), len = at(0.1, 1.5) + 0.05;
    const double shape = Rnd();
    if (shape < 0.45) AddSegment(s.gs, Vec2(x, y), Vec2(x + len, y));
    else if (shape < 0.9) AddSegment(s.gs, Vec2(x, y), Vec2(x, y + len));
    else AddSegment(s.gs, Vec2(x, y), Vec2(x + len, y + len * 0.5));
  }
  SortLineMap(s.gs);
}

Scene* MakeScene() {
  SetSystemTimer(&FakeTimer);
  Scene* s = new Scene();
  SeedRandom(42);
  Grid(*s);
  s->gs.player.pos = Vec2(0, 1);
  for (int i = 0; i < 400; ++i) {
    Actor* z = AddZombie(s->gs, static_cast<float>(Rnd() * 5.8 - 2.9),
                         static_cast<float>(Rnd() * 4 - 1));
    z->vel = Vec2(Rnd() * 0.2 - 0.1, 0);
  }
  const std::uint8_t kinds[] = {KIND_GRENADE, KIND_GIB, KIND_BLOOD_DROP, KIND_BLOOD_DROP,
                                KIND_MISSILE_LEFT, KIND_MISSILE_RIGHT};
  for (int i = 0; i < 2000; ++i) {
    Actor* p = AddActor(s->gs.projectiles);
    p->kind = kinds[i % 6];
    p->bouncy = 1;
    p->life = 1.0f;
    p->pos = Vec2(Rnd() * 10 - 5, Rnd() * 4 - 1);
    p->vel = Vec2(Rnd() * 3 - 1.5, Rnd() * 3 - 1.5);
  }
  for (NamedList* l : {&s->gs.projectiles, &s->gs.zombies}) {
    for (NamedNode* n = first(*l); n != endNode(*l); n = n->next) {
      s->actors.push_back(ActorAt(n));
      s->snapshot.push_back(*ActorAt(n));
    }
  }
  s->player = s->gs.player;
  // Start the clock past its first half second so Delta() is the frame step.
  gNow += 1.0;
  NextFrame();
  Update(s->gs.clock);
  return s;
}

Scene& TheScene() {
  static Scene* scene = MakeScene();
  return *scene;
}

void Restore(Scene& s) {
  for (size_t i = 0; i < s.actors.size(); ++i) *s.actors[i] = s.snapshot[i];
  s.gs.player = s.player;
  s.gs.headBumped = 0;
  s.gs.controlLock = 0;
}

void Frame(Scene& s, CollideFn collide) {
  Restore(s);
  SeedRandom(7);
  gNow += kFrame;
  NextFrame();
  UpdateWorldWith(s.gs, collide);
}

std::vector<Actor> Result(Scene& s) {
  std::vector<Actor> out(s.actors.size() + 1);
  for (size_t i = 0; i < s.actors.size(); ++i) out[i] = *s.actors[i];
  out.back() = s.gs.player;
  return out;
}

void CheckSameAsPlain(Scene& s) {
  static bool checked = false;
  if (checked) return;
  checked = true;
  Frame(s, CollideLineMapPlain);
  const std::vector<Actor> plain = Result(s);
  Frame(s, CollideLineMap);
  const std::vector<Actor> fast = Result(s);
  if (std::memcmp(plain.data(), fast.data(), plain.size() * sizeof(Actor)) != 0) {
    std::fprintf(stderr, "bench_world: the fast collision differs from the plain loop\n");
    std::exit(1);
  }
}

void Report(benchmark::State& state, Scene& s) {
  state.counters["of_16.7ms_frame"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kFrameBudget,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["segments"] = s.gs.segmentCount;
  state.counters["actors"] = static_cast<double>(s.actors.size() + 1);
}

void BM_WorldUpdatePlainLoop(benchmark::State& state) {
  Scene& s = TheScene();
  CheckSameAsPlain(s);
  for (auto _ : state) {
    Frame(s, CollideLineMapPlain);
    benchmark::ClobberMemory();
  }
  Report(state, s);
}
BENCHMARK(BM_WorldUpdatePlainLoop)->Unit(benchmark::kMillisecond);

void BM_WorldUpdate(benchmark::State& state) {
  Scene& s = TheScene();
  CheckSameAsPlain(s);
  for (auto _ : state) {
    Frame(s, CollideLineMap);
    benchmark::ClobberMemory();
  }
  Report(state, s);
}
BENCHMARK(BM_WorldUpdate)->Unit(benchmark::kMillisecond);

// The snapshot restore alone, to see what the figures above carry besides the update.
void BM_RestoreOnly(benchmark::State& state) {
  Scene& s = TheScene();
  for (auto _ : state) {
    Restore(s);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RestoreOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
