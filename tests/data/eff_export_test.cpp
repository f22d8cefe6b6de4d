// SPDX-License-Identifier: GPL-3.0-or-later
// srcExport against hand-written expected files; printEntries and dumpNodes lines.
#include "data/eff_export.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <string>

#include "eff_test_util.h"

namespace {

// Expected outputs are read from the fixtures folder under the source tree given by the
// GM_SOURCE_DIR macro, so the test does not depend on where it is run from.
const std::string kFixtures = std::string(GM_SOURCE_DIR) + "/tests/data/fixtures/";

// Runs in a temporary folder, as srcExport writes beside the working directory.
struct InTempDir {
  TempDir dir;
  std::string saved;
  InTempDir() {
    char buffer[4096];
    // If the working directory's path does not fit in 4096 bytes, getcwd fails and saved stays
    // empty, so the destructor makes no attempt to go back.
    if (getcwd(buffer, sizeof buffer)) saved = buffer;
    // EXPECT rather than ASSERT, since gtest's ASSERT macros return from the enclosing function
    // and cannot be used in a constructor.
    EXPECT_EQ(chdir(dir.path.c_str()), 0);
  }
  ~InTempDir() {
    if (!saved.empty() && chdir(saved.c_str()) != 0) ADD_FAILURE() << "cannot return to " << saved;
  }
};

TEST(SrcExport, WritesTheExpectedFiles) {
  eff_class doc;
  setString(doc, "music", "song0.ogg");
  setString(doc, "level:title", "The \"Crypt\" waits");
  setSingle(doc, "level:gravity", 3.5f);
  setInteger(doc, "level:zombies", 12);
  setInteger(doc, "level:offset", -5);
  setRaw(doc, "level:empty", "");
  setRaw(doc, "level:ver", "1.2.3");
  setInteger(doc, "level:spawn:x", 4);

  // Made after the document is filled, so that only srcExport's output lands in the temporary
  // folder.
  InTempDir here;
  srcExport(doc, "My Map.BAS");
  // "My Map.BAS" gives the base My_Map: the space becomes an underscore and the extension is
  // dropped whatever its case. Exactly the two files .bas and .bi appear, and nothing else.
  EXPECT_EQ(ListDir("."), (std::vector<std::string>{"My_Map.bas", "My_Map.bi"}));
  // Compared byte for byte, line endings included. The values above cover a quoted string, a
  // single, negative and positive integers, an empty raw value and a nested group.
  EXPECT_EQ(ReadFile("My_Map.bas"), ReadFile(kFixtures + "My_Map.bas"));
  EXPECT_EQ(ReadFile("My_Map.bi"), ReadFile(kFixtures + "My_Map.bi"));
}

TEST(SrcExport, DocumentWithoutValuesKeepsHeadersAndAnEmptyBlock) {
  eff_class doc;
  addGroup(doc, "only:groups");
  std::string procedure, declaration;
  // The same text as srcExport, returned in two strings instead of written to files.
  srcExportText(doc, "Empty", procedure, declaration);
  EXPECT_NE(procedure.find("sub Empty (myFile as eff_class ptr)\r\n\t\r\n\twith *myFile\r\n"
                           "\tend with\r\n\t\r\nend sub\r\n"),
            std::string::npos);
  EXPECT_EQ(procedure.find("' Program:  Empty Data File"), 81u);  // after the separator
  const std::string declare = "\r\n\r\ndeclare sub Empty (myFile as eff_class ptr)\r\n";
  // Guards the substr below: with a shorter declaration, the unsigned subtraction would wrap
  // around and substr would throw.
  ASSERT_GT(declaration.size(), declare.size());
  EXPECT_EQ(declaration.substr(declaration.size() - declare.size()), declare);
}

TEST(SrcExport, BaseNames) {
  struct Case {
    const char* name;
    const char* base;
  };
  // Only one trailing .bas or .bi is removed, in any case: "map.bas.bi" keeps ".bas", ".bas"
  // leaves an empty base and "bas" without a dot is kept whole.
  const Case cases[] = {
      {"My Map.BAS", "My_Map"}, {"map.bas", "map"},       {"map.Bi", "map"},
      {"map.bi.bas", "map"},    {"map.bas.bi", "map.bas"}, {"map", "map"},
      {"a b c", "a_b_c"},       {".bas", ""},             {"bas", "bas"},
  };
  for (const Case& c : cases) EXPECT_EQ(srcExportBase(c.name), c.base) << c.name;
}

// Runs print on an anonymous temporary file, rewinds it and reads everything back in 4096-byte
// chunks.
std::string captured(void (*print)(std::FILE*)) {
  std::FILE* f = std::tmpfile();
  print(f);
  std::rewind(f);
  std::string out;
  char chunk[4096];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) out.append(chunk, n);
  std::fclose(f);
  return out;
}

// The lambdas handed to captured must convert to plain function pointers, so they cannot capture
// anything. They reach their objects through these namespace-scope pointers instead.
eff_class* printed = nullptr;
NamedList* dumped = nullptr;

TEST(DebugDump, PrintEntriesAndDumpNodes) {
  eff_class doc;
  loadText(doc, "g{\nk = \"v w\"\n}\n", "");
  printed = &doc;
  // Each entry prints as "name = value". A group's opening and closing markers print as entries
  // whose value is the marker itself, keys carry their group path ("g:k"), and string values keep
  // their quotes.
  EXPECT_EQ(captured([](std::FILE* f) { printEntries(*printed, f); }),
            "g{ = g{\ng:k = \"v w\"\ng} = g}\n");

  NamedList list;
  NamedNode* a = addName(list, "alpha");
  NamedNode* b = addName(list, "beta");
  dumped = &list;
  char expected[256];
  // Node and list addresses change from run to run, so the expected text is built here. PRIuPTR
  // prints them as unsigned decimals, and lines are numbered from 1.
  std::snprintf(expected, sizeof expected,
                "1. nodeID( %" PRIuPTR " )=alpha, list ptr=%" PRIuPTR "\n"
                "2. nodeID( %" PRIuPTR " )=beta, list ptr=%" PRIuPTR "\n",
                reinterpret_cast<uintptr_t>(a), reinterpret_cast<uintptr_t>(&list),
                reinterpret_cast<uintptr_t>(b), reinterpret_cast<uintptr_t>(&list));
  EXPECT_EQ(captured([](std::FILE* f) { dumpNodes(*dumped, f); }), expected);
}

}  // namespace
