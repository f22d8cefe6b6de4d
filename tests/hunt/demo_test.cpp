// SPDX-License-Identifier: GPL-3.0-or-later
// Recorded hunts as text: what the writer makes reads back the same, and every kind of damage
// is refused with its own reason rather than played wrongly.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/random.h"
#include "hunt/demo.h"

namespace {

// The number of the line that starts with `start`, as a refusal names it.
std::string LineOf(const std::string& text, const std::string& start) {
  const std::size_t at = text.find("\n" + start);
  return std::to_string(std::count(text.begin(), text.begin() + static_cast<long>(at) + 1, '\n') + 1);
}

Demo Sample() {
  Demo d;
  d.seed = 4000000000u;
  d.difficulty = 2;
  d.map = "data/maps/untitled.eff";
  d.steps = 900;
  d.changes = {{1, 1, 1}, {1, 3, 1}, {40, 1, 0}, {900, 3, 0}};
  return d;
}

TEST(DemoTest, WrittenTextReadsBackTheSameHunt) {
  const Demo d = Sample();
  Demo back;
  std::string why;
  ASSERT_TRUE(ParseDemo(DemoText(d), back, why)) << why;
  EXPECT_EQ(back.seed, d.seed);
  EXPECT_EQ(back.difficulty, d.difficulty);
  EXPECT_EQ(back.map, d.map);
  EXPECT_EQ(back.steps, d.steps);
  ASSERT_EQ(back.changes.size(), d.changes.size());
  for (size_t i = 0; i < d.changes.size(); ++i) {
    EXPECT_EQ(back.changes[i].step, d.changes[i].step);
    EXPECT_EQ(back.changes[i].action, d.changes[i].action);
    EXPECT_EQ(back.changes[i].down, d.changes[i].down);
  }
  // Line ends that went through a Windows editor read the same.
  std::string crlf;
  for (char c : DemoText(d)) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  EXPECT_TRUE(ParseDemo(crlf, back, why)) << why;
}

// A hunt continued from a checkpoint: version 4, its carry read back to the last bit, its
// changes after the carried time.
TEST(DemoTest, AContinuedHuntIsVersionFourAndReadsBackItsCarryExactly) {
  Demo d = Sample();
  d.continued = true;
  d.carry.steps = 70000;
  d.carry.random = SeededRandom(99);
  d.carry.held = 1u << 2;
  d.carry.lives = 2;
  d.carry.health = 0.1f + 0.2f;  // not a short decimal
  d.carry.infection = 1e-8f;
  d.carry.bossHealth = -0.0416666679f;
  d.carry.kills = 57;
  d.steps = 70900;
  d.changes = {{70001, 1, 1}, {70900, 1, 0}};
  const std::string text = DemoText(d);
  EXPECT_EQ(text.rfind("ghoulmarch demo 4\nseed 4000000000\ndifficulty 2\n", 0), 0u) << text;
  Demo back;
  std::string why;
  ASSERT_TRUE(ParseDemo(text, back, why)) << why;
  EXPECT_TRUE(back.continued);
  EXPECT_EQ(back.carry.steps, 70000u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(back.carry.random.words[i], d.carry.random.words[i]);
  EXPECT_EQ(back.carry.held, d.carry.held);
  EXPECT_EQ(back.carry.lives, 2);
  EXPECT_EQ(back.carry.health, d.carry.health);
  EXPECT_EQ(back.carry.infection, d.carry.infection);
  EXPECT_EQ(back.carry.bossHealth, d.carry.bossHealth);
  EXPECT_EQ(back.carry.kills, 57);
  EXPECT_EQ(DemoText(back), text);

  // Its inputs come after the carried time, and its end is not before it.
  const struct {
    std::string from, to, why;
  } cases[] = {
      {"70001 1 1", "70000 1 1", "has a damaged input line " + LineOf(text, "70001 1 1")},
      {"steps 70900", "steps 69999", "has a damaged steps line"},
      {"carry lives 2", "carry lives 200", "has a damaged line 9 (its carry of lives)"},
      {"carry health ", "carry hearts ", "has a damaged line 10 (its carry of health)"},
      {"carry infection 1e-08", "carry infection nan", "has a damaged line 11 (its carry of infection)"},
      {"carry random ", "carry random 0", "has a damaged line 6 (its carry of random)"},
      {"carry held 4", "carry held 32768", "has a damaged line 7 (its carry of held)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to);
    std::string damaged = text;
    const size_t at = damaged.find(c.from);
    ASSERT_NE(at, std::string::npos);
    damaged.replace(at, c.from.size(), c.to);
    EXPECT_FALSE(ParseDemo(damaged, back, why));
    EXPECT_EQ(why, c.why);
  }
  // A continued recording without its carry, or with a line of it missing, is damaged.
  const std::string head = "ghoulmarch demo 4\nseed 1\ndifficulty 0\nmap m\n";
  EXPECT_FALSE(ParseDemo(head + "steps 5\nend\n", back, why));
  EXPECT_EQ(why, "has a damaged line 5 (its carry of time)");
  EXPECT_FALSE(ParseDemo(head + "end\n", back, why));
  EXPECT_EQ(why, "has a damaged line 5 (its carry of time)");
}

TEST(DemoTest, DamageIsRefusedWithItsReason) {
  const std::string good = DemoText(Sample());
  const struct {
    std::string text;
    const char* why;
  } cases[] = {
      {"", "is not a recorded hunt"},
      {"\x89PNG\r\n", "is not a recorded hunt"},
      {good.substr(0, good.size() - 4), "is truncated"},
      {good.substr(0, good.size() / 2), "is truncated"},
      {"ghoulmarch demo 1\nend\n", "is version 1; this game plays versions 3 and 4"},
      {"ghoulmarch demo 2\nseed 1\ndifficulty 0\nmap m\nclock 0\nsteps 1\nend\n",
       "is version 2; this game plays versions 3 and 4"},
      {"ghoulmarch demo 3\nend\n", "is truncated"},
      {"ghoulmarch demo 3\nseed x\ndifficulty 0\nmap m\nsteps 1\nend\n",
       "has a damaged seed line"},
      {"ghoulmarch demo 3\nseed 1\ndifficulty 3\nmap m\nsteps 1\nend\n",
       "has a damaged difficulty line"},
      {"ghoulmarch demo 3\nseed 1\ndifficulty 0\nmap \nsteps 1\nend\n",
       "has a damaged map line"},
      {"ghoulmarch demo 3\nseed 1\ndifficulty 0\nmap m\nsteps 99999999999999999999999\nend\n",
       "has a damaged steps line"},
      // A change past the end, a key out of range, steps going back, a state that is no state.
      {"ghoulmarch demo 3\nseed 1\ndifficulty 0\nmap m\nsteps 5\n6 3 1\nend\n",
       "has a damaged input line 6"},
      {"ghoulmarch demo 3\nseed 1\ndifficulty 0\nmap m\nsteps 5\n1 64 1\nend\n",
       "has a damaged input line 6"},
      {"ghoulmarch demo 3\nseed 1\ndifficulty 0\nmap m\nsteps 5\n3 3 1\n2 3 0\nend\n",
       "has a damaged input line 7"},
      {"ghoulmarch demo 3\nseed 1\ndifficulty 0\nmap m\nsteps 5\n1 3 2\nend\n",
       "has a damaged input line 6"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Demo d;
    std::string why;
    EXPECT_FALSE(ParseDemo(c.text, d, why));
    EXPECT_EQ(why, c.why);
  }
}

TEST(DemoTest, AReplayHoldsEachActionFromItsChangeToTheNext) {
  const Demo d = Sample();
  DemoInput input;
  input.demo = &d;
  unsigned char down[DEMO_ACTION_LIMIT] = {};
  const struct {
    std::uint64_t step;
    int right, space;
  } steps[] = {{1, 1, 1}, {2, 1, 1}, {39, 1, 1}, {40, 0, 1}, {899, 0, 1}, {900, 0, 0}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.step);
    ActionsAtStep(input, s.step, down);
    EXPECT_EQ(down[1], s.right);
    EXPECT_EQ(down[3], s.space);
  }
}

}  // namespace
