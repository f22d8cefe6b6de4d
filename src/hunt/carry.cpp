// SPDX-License-Identifier: GPL-3.0-or-later
// Taking a hunt's carry from its world, giving it to a fresh one, and its lines of text.
#include "hunt/carry.h"

#include <cinttypes>
#include <cstdio>
#include <limits>
#include <type_traits>

#include "hunt/text_lines.h"
#include "world/game_state.h"

namespace {

// The world's fields a carry holds, each beside its place in the carry. The random source and
// the actions are taken apart (CarryOf, PutCarry): they are not one field each in the world.
template <class World, class Carry, class Fn>
void EachCarried(World& gs, Carry& c, Fn&& fn) {
  // The world field comes first and the carry field second, and the constness of each side sets
  // the direction: CarryOf copies world into carry, PutCarry copies carry into world. The held
  // masks and gameMaps are never copied here, and neither is the random source.
  fn(gs.steps, c.steps);
  fn(gs.lives, c.lives);
  fn(gs.health, c.health);
  fn(gs.infection, c.infection);
  fn(gs.infectionPulse, c.infectionPulse);
  fn(gs.infected, c.infected);
  fn(gs.controlLock, c.controlLock);
  fn(gs.headBumped, c.headBumped);
  fn(gs.jumpStartedAt, c.jumpStartedAt);
  fn(gs.shells, c.shells);
  fn(gs.grenades, c.grenades);
  fn(gs.kills, c.kills);
  fn(gs.shotsFired, c.shotsFired);
  fn(gs.shotHits, c.shotHits);
  fn(gs.grenadesThrown, c.grenadesThrown);
  fn(gs.deaths, c.deaths);
  fn(gs.shotgunReadyAt, c.shotgunReadyAt);
  fn(gs.grenadeReadyAt, c.grenadeReadyAt);
  fn(gs.inputLockUntil, c.inputLockUntil);
  fn(gs.dialog.nextAdvanceAt, c.pageReadyAt);
  fn(gs.pauseSelection, c.pauseSelection);
  fn(gs.pauseFade, c.pauseFade);
  fn(gs.gameOverFade, c.gameOverFade);
  fn(gs.lifeLostFade, c.lifeLostFade);
  fn(gs.eatingVolume, c.eatingVolume);
  fn(gs.kidsVolume, c.kidsVolume);
  fn(gs.bossHealth, c.bossHealth);
  fn(gs.bossNextMissileAt, c.bossNextMissileAt);
  fn(gs.bossHomeX, c.bossHomeX);
  fn(gs.player.facing, c.facing);
  fn(gs.player.wasColliding, c.wasColliding);
  fn(gs.player.animPhase, c.animPhase);
}

// The carry's values by the names its lines give them, in the order they are written.
template <class Carry, class Fn>
void EachNamed(Carry& c, Fn&& fn) {
  // This order is both the order CarryLines writes and the only order ParseCarryLines accepts, so
  // moving an entry breaks reading older text. The random line is not listed; it follows "time" in
  // both.
  fn("time", c.steps);
  fn("held", c.held);
  fn("held_over", c.heldOver);
  fn("lives", c.lives);
  fn("health", c.health);
  fn("infection", c.infection);
  fn("infection_pulse", c.infectionPulse);
  fn("infected", c.infected);
  fn("control_lock", c.controlLock);
  fn("head_bumped", c.headBumped);
  fn("jumped_at", c.jumpStartedAt);
  fn("shells", c.shells);
  fn("grenades", c.grenades);
  fn("kills", c.kills);
  fn("shots_fired", c.shotsFired);
  fn("shot_hits", c.shotHits);
  fn("grenades_thrown", c.grenadesThrown);
  fn("deaths", c.deaths);
  fn("shotgun_ready_at", c.shotgunReadyAt);
  fn("grenade_ready_at", c.grenadeReadyAt);
  fn("keys_locked_until", c.inputLockUntil);
  fn("page_ready_at", c.pageReadyAt);
  fn("pause_selection", c.pauseSelection);
  fn("pause_fade", c.pauseFade);
  fn("game_over_fade", c.gameOverFade);
  fn("life_lost_fade", c.lifeLostFade);
  fn("eating_volume", c.eatingVolume);
  fn("kids_volume", c.kidsVolume);
  fn("boss_health", c.bossHealth);
  fn("boss_missile_at", c.bossNextMissileAt);
  fn("boss_home_x", c.bossHomeX);
  fn("facing", c.facing);
  fn("was_colliding", c.wasColliding);
  fn("anim_phase", c.animPhase);
  fn("game_maps", c.gameMaps);
}

// Every uint64_t value read back is capped here, not just time: ReadValue bounds by type, not by
// name.
constexpr std::uint64_t kMaxTime = 1ull << 40;  // the longest hunt a recording may hold
// Only bits for existing actions pass; with ACTION_COUNT 5 the mask is 31, so a read value of 32
// is rejected.
constexpr std::uint32_t kActionMask = (1u << ACTION_COUNT) - 1;

// Four words of exactly sixteen lower-case hexadecimal digits, one blank between them.
bool HexWords(const std::string& text, unsigned long long* w) {
  // 67 characters in all: word i starts at i * 17 and its blank sits at i * 17 + 16, so word 1
  // spans 17 to 32 and its blank is at 33. Upper-case digits fail.
  if (text.size() != 4 * 16 + 3) return false;
  for (int i = 0; i < 4; ++i) {
    w[i] = 0;
    for (int k = 0; k < 16; ++k) {
      const char ch = text[static_cast<std::size_t>(i * 17 + k)];
      const int digit = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10 : -1;
      if (digit < 0) return false;
      w[i] = (w[i] << 4) | static_cast<unsigned>(digit);
    }
    if (i < 3 && text[static_cast<std::size_t>(i * 17 + 16)] != ' ') return false;
  }
  return true;
}

// Bit a is set when flags[a] is nonzero, so flags {1, 0, 1} give 5.
std::uint32_t Mask(const unsigned char* flags) {
  std::uint32_t m = 0;
  for (int a = 0; a < ACTION_COUNT; ++a)
    if (flags[a]) m |= 1u << a;
  return m;
}

template <class T>
std::string ValueText(const T& v) {
  // Integers are printed as long long, which holds every accepted value, including uint64_t up to
  // kMaxTime.
  if constexpr (std::is_same_v<T, float>) {
    return FloatText(v);
  } else {
    return std::to_string(static_cast<long long>(v));
  }
}

template <class T>
bool ReadValue(const std::string& text, T& v) {
  // The type alone picks the bound, so a new uint32_t field would also be limited to kActionMask.
  if constexpr (std::is_same_v<T, float>) {
    return FloatField(text, v);
  } else if constexpr (std::is_same_v<T, std::uint64_t>) {
    return WholeField(text, kMaxTime, v);
  } else if constexpr (std::is_same_v<T, std::uint32_t>) {  // the action masks
    std::uint64_t n = 0;
    if (!WholeField(text, kActionMask, n)) return false;
    v = static_cast<T>(n);
    return true;
  } else {
    std::int64_t n = 0;
    if (!SignedField(text, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), n))
      return false;
    v = static_cast<T>(n);
    return true;
  }
}

}  // namespace

// The random state is taken from beforeMap rather than gs.random. held comes from the keys down
// now, while heldOver comes from the world's own mask.
HuntCarry CarryOf(const GameState& gs, const RandomState& beforeMap) {
  HuntCarry c;
  EachCarried(gs, c, [](const auto& world, auto& carried) { carried = world; });
  c.random = beforeMap;
  c.held = Mask(gs.actions.down);
  c.heldOver = Mask(gs.heldOver);
  return c;
}

// held is not restored into the world here; it is only compared against the current keys in
// HoldOverFreshActions.
void PutCarry(GameState& gs, const HuntCarry& c) {
  EachCarried(gs, c, [](auto& world, const auto& carried) { world = carried; });
  gs.random = c.random;
  for (int a = 0; a < ACTION_COUNT; ++a) gs.heldOver[a] = (c.heldOver >> a) & 1u;
}

// This only ever sets flags and never clears them. With held 0b01 and actions 0 and 1 both down,
// only action 1 becomes held over.
void HoldOverFreshActions(GameState& gs, const HuntCarry& c, const ActionTable& actions) {
  for (int a = 0; a < ACTION_COUNT; ++a)
    if (actions.down[a] && !((c.held >> a) & 1u)) gs.heldOver[a] = 1;
}

// The random words are zero-padded lower-case hex, the same form HexWords reads back. The full
// line is 81 characters plus the terminator, so it fits in 96 bytes.
std::string CarryLines(const HuntCarry& c) {
  std::string text;
  EachNamed(c, [&text, &c](const char* name, const auto& v) {
    text += std::string("carry ") + name + " " + ValueText(v) + "\n";
    if (std::string(name) == "time") {
      char words[96];
      std::snprintf(words, sizeof words, "carry random %016llx %016llx %016llx %016llx\n",
                    c.random.words[0], c.random.words[1], c.random.words[2], c.random.words[3]);
      text += words;
    }
  });
  return text;
}

// Values are parsed into a local copy, so c is only changed when every line parses. why keeps only
// the first failure. at stays advanced past each line consumed, even when parsing fails.
bool ParseCarryLines(const std::vector<std::string>& lines, std::size_t& at, HuntCarry& c,
                     std::string& why) {
  HuntCarry read;
  bool ok = true;
  auto fail = [&](const std::string& what) {
    if (ok) why = what;
    ok = false;
  };
  auto next = [&](const char* name, std::string& value) {
    if (!ok) return false;
    // The last line is the file's "end": a carry line in its place is missing.
    if (at + 1 >= lines.size() ||
        !LineField(lines[at], (std::string("carry ") + name).c_str(), value)) {
      fail("has a damaged line " + std::to_string(at + 1) + " (its carry of " + name + ")");
      return false;
    }
    ++at;
    return true;
  };
  EachNamed(read, [&](const char* name, auto& v) {
    std::string value;
    // Once ok is false, next refuses at once, so the names that remain are skipped without
    // reading.
    if (!next(name, value)) return;
    if (!ReadValue(value, v))
      fail("has a damaged line " + std::to_string(at) + " (its carry of " + name + ")");
    // The random line is read only when time itself parsed.
    if (ok && std::string(name) == "time") {
      std::string words;
      if (!next("random", words)) return;
      unsigned long long w[4];
      // An all-zero state would draw nothing but zeros: no source the game ever makes.
      if (!HexWords(words, w) || (w[0] | w[1] | w[2] | w[3]) == 0) {
        fail("has a damaged line " + std::to_string(at) + " (its carry of random)");
        return;
      }
      // The words are copied only after both checks pass.
      for (int i = 0; i < 4; ++i) read.random.words[i] = w[i];
    }
  });
  if (!ok) return false;
  c = read;
  return true;
}
