// SPDX-License-Identifier: GPL-3.0-or-later
// eff_class documents: reading the text form, naming entries, getters, setters, groups, writing.
#include "data/eff_class.h"
#include "data/file_write.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "eff_test_util.h"

namespace {

// "name=value" for every entry, joined by "|".
std::string entries(eff_class& doc) {
  std::string out;
  for (NamedNode* n = first(doc.entries); n != endNode(doc.entries); n = n->next) {
    if (!out.empty()) out += '|';
    out += n->name + "=" + entryValue(n);
  }
  return out;
}

std::string loaded(std::string_view text) {
  eff_class doc;
  loadText(doc, text, "mem.eff");
  return entries(doc);
}

// The configuration as the game writes it (→ a TAB, every line ending in CR LF).
const char kConfig[] =
    "\r\n"
    "config_vars {\r\n"
    "\r\n"
    "\tres_bits = 32\r\n"
    "\tres_x = 800\r\n"
    "\tres_y = 600\r\n"
    "\tfullscreen = \"NO\"\r\n"
    "\tdifficulty = \"easy\"\r\n"
    "\tmusicvol = 255\r\n"
    "\tsoundfxvol = 255\r\n"
    "\r\n"
    "}\r\n";

TEST(EffLoad, ReadsTheConfigurationLayout) {
  eff_class doc;
  loadText(doc, kConfig, "config.eff");
  EXPECT_EQ(entries(doc),
            "config_vars{=config_vars{|config_vars:res_bits=32|config_vars:res_x=800|"
            "config_vars:res_y=600|config_vars:fullscreen=\"NO\"|"
            "config_vars:difficulty=\"easy\"|config_vars:musicvol=255|"
            "config_vars:soundfxvol=255|config_vars}=config_vars}");
  EXPECT_EQ(doc.fileName, "config.eff");
  EXPECT_EQ(doc.groupPath, "");
  EXPECT_EQ(getInteger(doc, "config_vars:res_x"), 800);
  EXPECT_EQ(getInteger(doc, "res_y"), 600);
  EXPECT_EQ(getString(doc, "fullscreen"), "NO");
  // Writing what was read gives the same bytes back.
  EXPECT_EQ(saveText(doc), kConfig);
}

TEST(EffLoad, LineForms) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      // Blanks and TABs around the parts mean nothing.
      {"res_x=800", "res_x=800"},
      {"res_x = 800", "res_x=800"},
      {"\t res_x  =  800", "res_x=800"},
      {"res_x=800\r\n", "res_x=800"},
      // A final line without a line end still counts; empty and control-only lines do not.
      {"a=1\n\n \t\r\n\x01\x02\nb=2", "a=1|b=2"},
      // A quoted value keeps its inner blanks; the quotes stay in the stored text.
      {"title = \"the  dead walk\"", "title=\"the  dead walk\""},
      // Only the first "=" splits.
      {"expr=a=b", "expr=a=b"},
      // A line without "=" has an empty key and the whole line as its value.
      {"g{\nloose words\n}", "g{=g{|g:=loosewords|g}=g}"},
      {"loose", "=loose"},
      // Groups nest, each level adding its name and ":".
      {"zombieZones {\n zone_1 {\n  radius = 2\n }\n}",
       "zombieZones{=zombieZones{|zombieZones:zone_1{=zone_1{|zombieZones:zone_1:radius=2|"
       "zombieZones:zone_1}=zone_1}|zombieZones}=zombieZones}"},
      // A TAB inside the quotes stops the removal before the blanks ahead of the quote: the
      // name is "k " and the value " \"a\tb\"".
      {"k = \"a\tb\"", "k = \"a\tb\""},
      {"\tk = \"a\tb\"\t ", "k = \"a\tb\""},
      // Unbalanced braces: an extra "}" is a closing entry named "}".
      {"}\na=1", "}=}|a=1"},
      {"a{\n}\n}", "a{=a{|a}=a}|}=}"},
      // A lone "{" opens a group with an empty name.
      {"{\nx=1\n}", "{={|:x=1|}=}"},
      // Values that end in braces become group entries.
      {"k=v{", "k=v{=k=v{"},
      // A UTF-8 byte-order mark before the first line is no part of its key; elsewhere it is.
      {"\xEF\xBB\xBFg {\r\nx = 1\r\n}", "g{=g{|g:x=1|g}=g}"},
      {"a=1\n\xEF\xBB\xBF b=2", "a=1|\xEF\xBB\xBF" "b=2"},
  };
  for (const Case& c : cases) EXPECT_EQ(loaded(c.text), c.expected) << c.text;

  eff_class open;
  loadText(open, "a{\nb{\nx=1\n}", "");
  EXPECT_EQ(open.groupPath, "a:");  // a missing "}" leaves the path open
}

TEST(EffLoad, FilesAndReloads) {
  TempDir dir;
  eff_class doc;
  load(doc, dir.path + "/missing.eff");
  EXPECT_EQ(count(doc.entries), 0u);
  EXPECT_EQ(doc.fileName, dir.path + "/missing.eff");

  WriteFile(dir.path + "/one.eff", "a{\nb=1\n");  // missing "}"
  WriteFile(dir.path + "/two.eff", "c=3\n");
  load(doc, dir.path + "/one.eff");
  EXPECT_EQ(entries(doc), "a{=a{|a:b=1");
  load(doc, dir.path + "/two.eff");  // replaces, and starts from the top level again
  EXPECT_EQ(entries(doc), "c=3");
  EXPECT_EQ(doc.fileName, dir.path + "/two.eff");

  load(doc, dir.path);  // a folder reads as an empty file
  EXPECT_EQ(count(doc.entries), 0u);

  // Neither an endless device nor a pipe without a writer holds the reader up.
  load(doc, "/dev/zero");
  EXPECT_EQ(count(doc.entries), 0u);
  std::string pipe = dir.path + "/pipe.eff";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  load(doc, pipe);
  EXPECT_EQ(count(doc.entries), 0u);

  // A file far larger than any data file reads as empty instead of filling memory.
  std::string huge = dir.path + "/huge.eff";
  WriteFile(huge, "a=1\n");
  ASSERT_EQ(truncate(huge.c_str(), (64 << 20) + 1), 0);
  load(doc, huge);
  EXPECT_EQ(count(doc.entries), 0u);
  ASSERT_EQ(truncate(huge.c_str(), 64 << 20), 0);  // at the limit it is still read
  load(doc, huge);
  EXPECT_EQ(entries(doc), "a=1");
}

// The blank removal as a sequence of single removals, each looking again from the start.
std::string removeBlanksOneByOne(std::string s) {
  for (;;) {
    size_t q1 = s.find('"');
    size_t q2 = s.rfind('"');
    size_t w = s.find('\t');
    if (w == std::string::npos) w = s.find(' ');
    if (q1 != std::string::npos && w != std::string::npos && q1 < w && w < q2) {
      w = s.find('\t', q2 + 1);
      if (w == std::string::npos) w = s.find(' ', q2 + 1);
    }
    if (w == std::string::npos) return s;
    s.erase(w, 1);
  }
}

TEST(EffLoad, BlankRemovalMatchesOneAtATime) {
  const char kAlphabet[] = {'a', ' ', '\t', '"', '=', ' ', '\t'};
  std::mt19937 random(12345);
  for (int i = 0; i < 20000; ++i) {
    std::string s(random() % 16, ' ');
    for (char& c : s) c = kAlphabet[random() % sizeof kAlphabet];
    ASSERT_EQ(removeBlanks(s), removeBlanksOneByOne(s)) << "'" << s << "'";
  }
}

TEST(EffGet, Values) {
  eff_class doc;
  EXPECT_EQ(getString(doc, "anything"), "");
  EXPECT_EQ(findKey(doc, "anything"), nullptr);
  loadText(doc,
           "top=1\nxres=9\na{\nres_x=800\nname=\"hard\"\nempty=\"\"\nq=\"\nnum=\"42\"\n"
           "f=3.9\nn=-0.5\nh=&H10\nw=abc\n}\nb{\nres_x=1024\n}\n",
           "");
  struct Case {
    const char* key;
    const char* text;
    int32_t integer;
  };
  const Case cases[] = {
      {"res_x", "800", 800},  // a bare key is found in any group, the first one wins
      {"b:res_x", "1024", 1024},
      {"a:name", "hard", 0},
      {"empty", "", 0},
      {"q", "", 0},  // a single quote reads as empty
      {"num", "42", 42},
      {"f", "3.9", 3},
      {"n", "-0.5", -1},
      {"h", "&H10", 16},
      {"w", "abc", 0},
      {"top", "1", 1},
      {"missing", "", 0},
      {"a:missing", "", 0},
      {"A:res_x", "", 0},  // case-sensitive
      {"res", "", 0},      // "xres" does not end in ":res"
  };
  for (const Case& c : cases) {
    EXPECT_EQ(getString(doc, c.key), c.text) << c.key;
    EXPECT_EQ(getInteger(doc, c.key), c.integer) << c.key;
  }
  EXPECT_FLOAT_EQ(getSingle(doc, "f"), 3.9f);
  EXPECT_EQ(findKey(doc, "xres")->name, "xres");
  EXPECT_EQ(findKey(doc, "res_x")->name, "a:res_x");
}

TEST(EffSet, SettersBuildGroupsInOrder) {
  eff_class doc;
  setInteger(doc, "config_vars:res_x", 800);
  EXPECT_EQ(entries(doc), "config_vars{=config_vars{|config_vars:res_x=800|config_vars}=config_vars}");
  setInteger(doc, "config_vars:res_y", 600);
  setInteger(doc, "config_vars:res_x", 1024);  // keeps its place
  EXPECT_EQ(entries(doc),
            "config_vars{=config_vars{|config_vars:res_x=1024|config_vars:res_y=600|"
            "config_vars}=config_vars}");

  setString(doc, "config_vars:difficulty", "hard");
  EXPECT_EQ(entryValue(find(doc.entries, "config_vars:difficulty")), "\"hard\"");
  EXPECT_EQ(getString(doc, "difficulty"), "hard");
  setString(doc, "config_vars:difficulty", "");
  EXPECT_EQ(entryValue(find(doc.entries, "config_vars:difficulty")), "\"\"");
  EXPECT_EQ(getString(doc, "difficulty"), "");
  setString(doc, "t", "\"already\"");
  EXPECT_EQ(entryValue(find(doc.entries, "t")), "\"already\"");
  setString(doc, "u", "\"half");
  EXPECT_EQ(entryValue(find(doc.entries, "u")), "\"half\"");

  setSingle(doc, "s", 3.5f);
  setSingle(doc, "s2", 2.0f);
  setInteger(doc, "neg", -5);
  EXPECT_EQ(entryValue(find(doc.entries, "s")), "3.5");
  EXPECT_EQ(entryValue(find(doc.entries, "s2")), "2");
  EXPECT_EQ(entryValue(find(doc.entries, "neg")), "-5");

  // A bare key updates the first entry that ends with it, wherever it is.
  setInteger(doc, "res_y", 480);
  EXPECT_EQ(getInteger(doc, "config_vars:res_y"), 480);

  // Keys that do nothing.
  std::string before = entries(doc);
  setInteger(doc, "", 1);
  setString(doc, "", "x");
  setSingle(doc, "", 1);
  setRaw(doc, "", "x");
  setRaw(doc, "config_vars:", "x");  // "group:" names no key
  EXPECT_EQ(entries(doc), before);
}

TEST(EffSet, NestedKeysMakeTheirGroups) {
  eff_class doc;
  setRaw(doc, "zombieZones:zone_1:radius", "2");
  setRaw(doc, "zombieZones:zone_2:radius", "3");
  setRaw(doc, "zombieZones:count", "2");
  EXPECT_EQ(entries(doc),
            "zombieZones{=zombieZones{|zombieZones:zone_1{=zone_1{|"
            "zombieZones:zone_1:radius=2|zombieZones:zone_1}=zone_1}|"
            "zombieZones:zone_2{=zone_2{|zombieZones:zone_2:radius=3|"
            "zombieZones:zone_2}=zone_2}|zombieZones:count=2|zombieZones}=zombieZones}");
  EXPECT_EQ(getInteger(doc, "zombieZones:zone_2:radius"), 3);
}

TEST(EffSet, AddGroup) {
  struct Case {
    std::vector<const char*> paths;
    const char* expected;
  };
  const Case cases[] = {
      {{"a:b:c"}, "a{=a{|a:b{=b{|a:b:c{=c{|a:b:c}=c}|a:b}=b}|a}=a}"},
      {{"a:b:c{"}, "a{=a{|a:b{=b{|a:b:c{=c{|a:b:c}=c}|a:b}=b}|a}=a}"},
      {{"a:"}, "a{=a{|a}=a}"},
      {{" a\t: b "}, "a{=a{|a:b{=b{|a:b}=b}|a}=a}"},
      {{"a", "a", "a{"}, "a{=a{|a}=a}"},
      {{"a:x", "a:y"}, "a{=a{|a:x{=x{|a:x}=x}|a:y{=y{|a:y}=y}|a}=a}"},
      {{""}, ""},
      {{"{"}, ""},
      {{":"}, ""},
  };
  for (const Case& c : cases) {
    eff_class doc;
    for (const char* p : c.paths) addGroup(doc, p);
    EXPECT_EQ(entries(doc), c.expected) << c.paths[0];
  }

  // A path of any depth is made without deep recursion.
  eff_class deep;
  std::string path = "g";
  for (int i = 0; i < 1000; ++i) path += ":g";
  addGroup(deep, path);
  EXPECT_EQ(count(deep.entries), 2u * 1001u);
}

TEST(EffSet, AppendAndInsertEntries) {
  eff_class doc;
  appendEntry(doc, "b", "2");
  insertEntryAt(doc, 0, "a", "1");
  insertEntryAt(doc, 3, "c", "3");
  insertEntryAt(doc, 2, "ab", "x");
  EXPECT_EQ(entries(doc), "a=1|ab=x|b=2|c=3");
  clear(doc);
  EXPECT_EQ(count(doc.entries), 0u);
}

TEST(EffSave, CanonicalLayout) {
  // Any spacing reads and writes back as TAB indentation, " = " and empty lines around groups.
  eff_class doc;
  loadText(doc,
           "top=1\n  outer{\nk = \"a b\"\n   inner {\nx=1\n}\nafter=2\n  }\nloose\nfree=3",
           "");
  const std::string expected =
      "top = 1\r\n"
      "\r\n"
      "outer {\r\n"
      "\r\n"
      "\tk = \"a b\"\r\n"
      "\r\n"
      "\tinner {\r\n"
      "\r\n"
      "\t\tx = 1\r\n"
      "\r\n"
      "\t}\r\n"
      "\r\n"
      "\tafter = 2\r\n"
      "\r\n"
      "}\r\n"
      "\r\n"
      " = loose\r\n"
      "free = 3\r\n";
  EXPECT_EQ(saveText(doc), expected);

  // Reading the written text gives the same entries, and writing them again the same bytes.
  eff_class again;
  loadText(again, expected, "");
  EXPECT_EQ(entries(again), entries(doc));
  EXPECT_EQ(saveText(again), expected);
}

TEST(EffSave, OddEntries) {
  eff_class doc;
  loadText(doc, "g{\nwords\n}", "");
  EXPECT_EQ(saveText(doc), "\r\ng {\r\n\r\n\t = words\r\n\r\n}\r\n");

  eff_class braces;
  appendEntry(braces, "k", "v{");
  appendEntry(braces, "j", "w}");
  EXPECT_EQ(saveText(braces), "\r\nv {\r\n\r\n\r\n}\r\n");

  eff_class extra;
  loadText(extra, "}\n}\na=1", "");  // depth below zero writes no TABs
  EXPECT_EQ(saveText(extra), "\r\n}\r\n\r\n}\r\n\r\na = 1\r\n");
}

TEST(EffSave, Files) {
  TempDir dir;
  std::string path = dir.path + "/config.eff";
  eff_class doc;
  loadText(doc, kConfig, path);
  save(doc);  // an empty path writes to the file it was read from
  EXPECT_EQ(ReadFile(path), kConfig);

  setInteger(doc, "res_x", 640);
  save(doc, dir.path + "/other.eff");
  EXPECT_EQ(ReadFile(path), kConfig);
  EXPECT_NE(ReadFile(dir.path + "/other.eff").find("res_x = 640"), std::string::npos);

  eff_class empty;
  save(empty);  // no path and no fileName: nothing
  save(empty, path);
  EXPECT_TRUE(FileExists(path));
  EXPECT_EQ(ReadFile(path), "");  // an empty document leaves an empty file

  // The folder holds only the two files: no temporary file stays behind.
  EXPECT_EQ(ListDir(dir.path), (std::vector<std::string>{"config.eff", "other.eff"}));
}

TEST(EffSave, StaleTemporariesOfAKilledSaveAreRemoved) {
  TempDir dir;
  const std::string path = dir.path + "/config.eff";
  WriteFile(path, "a=1\r\n");
  for (const char* name : {"config.eff.tmp-Ab3xY9", "config.eff.tmp-000000", "config.eff.tmp-12345",
                           "config.eff.tmp-1234567", "other.eff.tmp-Ab3xY9", "config.eff.tmp"})
    WriteFile(dir.path + "/" + name, "x");
  mkdir((dir.path + "/config.eff.tmp-folder").c_str(), 0755);
  EXPECT_EQ(RemoveStaleTemporaries(path), 2);
  EXPECT_EQ(ListDir(dir.path),
            (std::vector<std::string>{"config.eff", "config.eff.tmp", "config.eff.tmp-12345",
                                      "config.eff.tmp-1234567", "config.eff.tmp-folder",
                                      "other.eff.tmp-Ab3xY9"}));
  EXPECT_EQ(ReadFile(path), "a=1\r\n");
}

TEST(EffSave, FailedWriteLeavesTheOldFile) {
  TempDir dir;
  eff_class doc;
  setInteger(doc, "a:b", 1);
  // Into a folder that does not exist, or over a folder: nothing happens, nothing breaks.
  save(doc, dir.path + "/no/such/folder/x.eff");
  EXPECT_FALSE(FileExists(dir.path + "/no"));
  mkdir((dir.path + "/sub").c_str(), 0755);
  save(doc, dir.path + "/sub");
  struct stat st;
  ASSERT_EQ(stat((dir.path + "/sub").c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));

  // A write that fails half way (here: the file size limit) leaves the old file as it was
  // and no temporary file behind.
  std::string path = dir.path + "/keep.eff";
  WriteFile(path, "old=1\r\n");
  chmod(path.c_str(), 0640);
  {
    FileSizeLimit limit(16);
    setString(doc, "a:long", std::string(4096, 'x'));
    save(doc, path);
  }
  EXPECT_EQ(ReadFile(path), "old=1\r\n");
  EXPECT_EQ(ListDir(dir.path), (std::vector<std::string>{"keep.eff", "sub"}));

  // A good write replaces the file and keeps its permission bits.
  save(doc, path);
  EXPECT_EQ(ReadFile(path), saveText(doc));
  struct stat after;
  ASSERT_EQ(stat(path.c_str(), &after), 0);
  EXPECT_EQ(after.st_mode & 07777, 0640u);

  // Saving through a link writes the file it points at and keeps the link.
  std::string link = dir.path + "/link.eff";
  ASSERT_EQ(symlink(path.c_str(), link.c_str()), 0);
  setInteger(doc, "a:b", 2);
  save(doc, link);
  struct stat linkStat;
  ASSERT_EQ(lstat(link.c_str(), &linkStat), 0);
  EXPECT_TRUE(S_ISLNK(linkStat.st_mode));
  EXPECT_EQ(ReadFile(path), saveText(doc));
}

}  // namespace
