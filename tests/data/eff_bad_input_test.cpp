// SPDX-License-Identifier: GPL-3.0-or-later
// eff documents from hostile bytes: NULs, huge lines, no line ends, runaway braces, random data.
#include "data/eff_class.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "eff_test_util.h"

namespace {

size_t longestName(eff_class& doc) {
  size_t longest = 0;
  for (NamedNode* n = first(doc.entries); n != endNode(doc.entries); n = n->next) {
    longest = std::max(longest, n->name.size());
  }
  return longest;
}

TEST(EffBadInput, NulBytesAreOrdinaryCharacters) {
  eff_class doc;
  loadText(doc, std::string("a\0b = c\0d\n\0\n", 13), "");
  ASSERT_EQ(count(doc.entries), 1u);
  EXPECT_EQ(first(doc.entries)->name, std::string("a\0b", 3));
  EXPECT_EQ(entryValue(first(doc.entries)), std::string("c\0d", 3));
  eff_class again;
  loadText(again, saveText(doc), "");
  EXPECT_EQ(entryValue(first(again.entries)), std::string("c\0d", 3));
}

TEST(EffBadInput, HugeLinesAndNoLineEnds) {
  eff_class doc;
  std::string value(1 << 20, 'v');
  loadText(doc, "big = " + value, "");  // one megabyte line without a line end
  EXPECT_EQ(getString(doc, "big"), value);

  std::string noEnds(5 << 20, 'x');
  loadText(doc, noEnds, "");
  ASSERT_EQ(count(doc.entries), 1u);
  EXPECT_EQ(entryValue(first(doc.entries)), noEnds);

  std::string blanks(1 << 20, ' ');
  loadText(doc, "k = \"a b\"" + blanks + "\t" + blanks, "");  // removal stays linear
  EXPECT_EQ(getString(doc, "k"), "a b");
}

TEST(EffBadInput, RunawayBracesStayBounded) {
  // 100000 openings: the group path grows with the file, but entry names are cut, so the
  // document stays proportional to the file.
  std::string text;
  for (int i = 0; i < 100000; ++i) text += "g{\n";
  for (int i = 0; i < 1000; ++i) text += "k=1\n";
  for (int i = 0; i < 100000; ++i) text += "}\n";
  text += "}\n}\n";
  eff_class doc;
  loadText(doc, text, "");
  EXPECT_EQ(count(doc.entries), 201002u);
  EXPECT_LE(longestName(doc), 260u);
  EXPECT_EQ(doc.groupPath, "");
  EXPECT_EQ(last(doc.entries)->name, "}");
  // The short paths at both ends are exact.
  EXPECT_EQ(first(doc.entries)->name, "g{");
  EXPECT_EQ(nodeAt(doc.entries, 2)->name, "g:g{");
  EXPECT_EQ(nodeAt(doc.entries, 201000)->name, "g}");
  // Writing caps the indentation, so the text stays proportional too.
  EXPECT_LT(saveText(doc).size(), 201002u * 40);

  // Empty group names build a path of bare ":"; closing them is linear as well.
  std::string colons(200000, '\n');
  for (size_t i = 0; i < colons.size(); i += 2) colons[i] = i < colons.size() / 2 ? '{' : '}';
  loadText(doc, colons, "");
  EXPECT_EQ(count(doc.entries), 100000u);
  EXPECT_EQ(doc.groupPath, "");
}

TEST(EffBadInput, LargeOrdinaryFile) {
  // About 5 MB of groups and keys loads, writes and reads back entry for entry.
  std::string text;
  int groups = 0;
  while (text.size() < (5u << 20)) {
    text += "zone_" + std::to_string(groups++) + " {\n";
    for (int k = 0; k < 10; ++k) text += "\tkey_" + std::to_string(k) + " = \"value " + std::to_string(k) + "\"\n";
    text += "}\n";
  }
  eff_class doc;
  loadText(doc, text, "");
  EXPECT_EQ(count(doc.entries), static_cast<uint64_t>(groups) * 12);
  EXPECT_EQ(getString(doc, "zone_77:key_3"), "value 3");
  eff_class again;
  loadText(again, saveText(doc), "");
  EXPECT_EQ(count(again.entries), count(doc.entries));
  EXPECT_EQ(saveText(again), saveText(doc));
}

TEST(EffBadInput, RandomBytesRoundTrip) {
  // Without quotes (which keep blanks, and then the written " = " reads differently), whatever
  // was read writes a text that reads and writes back the same. With quotes: no harm done.
  const char kAlphabet[] = "ab=:{}\t \r\n\n\x01\xff\"";
  std::mt19937 random(2026);
  for (int i = 0; i < 6000; ++i) {
    bool quotes = i % 2 == 1;
    std::string bytes(random() % 200, ' ');
    for (char& c : bytes) c = kAlphabet[random() % (sizeof kAlphabet - (quotes ? 1 : 2))];
    eff_class doc;
    loadText(doc, bytes, "");
    std::string once = saveText(doc);
    eff_class again;
    loadText(again, once, "");
    std::string twice = saveText(again);
    eff_class third;
    loadText(third, twice, "");
    if (!quotes) {
      ASSERT_EQ(saveText(third), twice) << "input: " << bytes;
    }
  }
}

}  // namespace

// Inputs the fuzz target once failed on run through the very same steps again.
#include "../../fuzz/fuzz_eff.cpp"

namespace {

TEST(EffBadInput, FuzzFindingsStayFixed) {
  const std::string folder = std::string(GM_SOURCE_DIR) + "/tests/data/fixtures/fuzz";
  std::vector<std::string> files = ListDir(folder);
  ASSERT_FALSE(files.empty());
  for (const std::string& name : files) {
    std::string bytes = ReadFile(folder + "/" + name);
    SCOPED_TRACE(name);
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  }
}

}  // namespace
