// SPDX-License-Identifier: GPL-3.0-or-later
// split (both variants) and replaceAll, including empty pieces and overlapping delimiters.
#include "data/text_split.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Pieces = std::vector<std::string>;

TEST(TextSplit, Pieces) {
  struct Case {
    const char* delimiter;
    const char* text;
    Pieces expected;
  };
  // Every occurrence of the delimiter splits, and empty pieces are kept, so empty text gives one
  // empty piece and ",", two. An empty delimiter splits nothing.
  const Case cases[] = {
      {",", "a,,b", {"a", "", "b"}},
      {",", "a,", {"a", ""}},
      {",", "abc", {"abc"}},
      {",", "", {""}},
      {",", ",", {"", ""}},
      {",", ",a", {"", "a"}},
      {" ", "v 1 2 3", {"v", "1", "2", "3"}},
      {"::", "a::b::", {"a", "b", ""}},
      {"aa", "aaa", {"", "", ""}},     // occurrences at 0 and 1 overlap
      {"aa", "xaaay", {"x", "", "y"}},
      {"", "abc", {"abc"}},
      {"long delimiter", "short", {"short"}},
  };
  for (const Case& c : cases) {
    // out starts with a stale entry, to show that split replaces the vector's contents rather than
    // appending to them.
    Pieces out{"stale"};
    split(c.delimiter, c.text, out);
    EXPECT_EQ(out, c.expected) << "'" << c.delimiter << "' in '" << c.text << "'";
    EXPECT_EQ(splitShared(c.delimiter, c.text), c.expected);
  }
}

TEST(TextSplit, SharedArrayIsReused) {
  // splitShared returns a reference to one shared vector, so the next call overwrites what a
  // refers to.
  const Pieces& a = splitShared("/", "a/b/c");
  EXPECT_EQ(a.size(), 3u);
  const Pieces& b = splitShared("/", "x");
  EXPECT_EQ(&a, &b);
  EXPECT_EQ(b, Pieces{"x"});
}

TEST(TextSplit, ReplaceAll) {
  struct Case {
    const char* text;
    const char* find;
    const char* with;
    const char* expected;
  };
  const Case cases[] = {
      {"a b c", " ", "_", "a_b_c"},
      {"aaa", "a", "aa", "aaaaaa"},  // replacements are not searched again
      {"aaaa", "aa", "b", "bb"},
      {"abc", "", "x", "abc"},
      {"", "a", "x", ""},
      {"My Map", "My", "", " Map"},
      {"\\n\\n", "\\n", "\n", "\n\n"},
  };
  // Matches are taken left to right without overlap, and scanning resumes after the inserted text.
  // An empty find string returns the text unchanged.
  for (const Case& c : cases) {
    EXPECT_EQ(replaceAll(c.text, c.find, c.with), c.expected) << c.text;
  }
}

}  // namespace
