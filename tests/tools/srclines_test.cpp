// SPDX-License-Identifier: GPL-3.0-or-later
// srclines in folders of known files: entry counting, the four searches and the total.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "run_program.h"

namespace {

// A fresh folder to run srclines in; removed afterwards.
class SrclinesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp rewrites the X's in place, so the template must be a writable array.
    char tmpl[] = "/tmp/srclines_test_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override { RunProgram("rm -rf '" + dir_ + "'"); }

  void Write(const std::string& name, const std::string& bytes) {
    std::FILE* f = std::fopen((dir_ + "/" + name).c_str(), "wb");
    ASSERT_NE(f, nullptr) << name;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  // mkdir fails if the folder already exists, so each test may create a given folder only once.
  void MakeDir(const std::string& name) { ASSERT_EQ(mkdir((dir_ + "/" + name).c_str(), 0755), 0); }

  // cd makes srclines see only this scratch folder; stdin comes from /dev/null, so the tool reads
  // no input from the test's terminal.
  ProgramRun Run() { return RunProgram("cd '" + dir_ + "' && " + ToolPath("srclines") + " </dev/null"); }

  std::string dir_;
};

// The output expected when the only file is one .bas file in the working folder.
std::string OneFile(const std::string& name, int count) {
  const std::string n = std::to_string(count);
  // Five CR LF lines: the file's own line, then a search with no match printing its folder prefix
  // and 0, two such lines for modules/, and the total. For example, OneFile("prog.bas", 3) gives
  // "prog.bas 3\r\n 0\r\nmodules/ 0\r\nmodules/ 0\r\n 3\r\n".
  return name + " " + n + "\r\n 0\r\nmodules/ 0\r\nmodules/ 0\r\n " + n + "\r\n";
}

TEST_F(SrclinesTest, CountsEntriesTheCommaSeparatedWay) {
  // A line of exactly 4096 characters is one entry; a 4097th character starts another, so two
  // lines of 4096 characters plus "b" count as 3.
  const std::string longLine(4096, 'a');
  struct Case {
    const char* what;
    std::string bytes;
    int count;
  } cases[] = {
      {"three lines", "a\nb\nc\n", 3},
      {"no final line end", "a\nb\nc", 3},
      {"empty file", "", 0},
      {"empty lines", "\n\n", 2},
      {"call with two arguments", "PRINT LEFT$(A$, 3)\n", 2},
      {"line ending in a comma", "a,\n", 2},
      {"CR LF and lone CR", "a\r\nb\rc\r\n", 3},
      {"blanks before an entry", "  \t a,   b\n", 2},
      {"leading quote keeps commas", "\"a, b, c\"\n", 1},
      {"quoted then comma", "\"a,b\" , c\n", 2},
      {"quote later is ordinary", "x = \"a,b\"\n", 2},
      {"quote spans lines", "\"a\nb\"\nc\n", 2},
      {"unclosed quote", "\"a, b\nc", 1},
      {"trailing blanks form an entry", "a\n  ", 2},
      {"exactly 4096 characters", longLine + "\n", 1},
      {"4097 characters split", longLine + "b\n", 2},
      {"two splits", longLine + longLine + "b", 3},
      {"quoted 4096 characters", "\"" + longLine + "\"\n", 1},
  };
  for (const Case& c : cases) {
    // Every case overwrites the same prog.bas in the same folder, so no earlier case's file
    // remains.
    Write("prog.bas", c.bytes);
    const ProgramRun run = Run();
    EXPECT_EQ(run.status, 0) << c.what;
    EXPECT_EQ(run.output, OneFile("prog.bas", c.count)) << c.what;
  }
}

TEST_F(SrclinesTest, EmptyOrMissingFoldersPrintAZeroLineEach) {
  // With no matching files, each of the four searches prints its prefix and 0, and the total is 0.
  const std::string nothing = " 0\r\n 0\r\nmodules/ 0\r\nmodules/ 0\r\n 0\r\n";
  EXPECT_EQ(Run().output, nothing);
  MakeDir("modules");
  // An empty modules folder gives the same output as a missing one.
  EXPECT_EQ(Run().output, nothing);
}

TEST_F(SrclinesTest, CountsEveryFolderAndSumsTheTotal) {
  std::string ten, five;
  for (int i = 0; i < 10; ++i) ten += "line\n";
  // Ten LF lines and five CR LF lines; CR LF counts as a single line end, giving 10 and 5.
  for (int i = 0; i < 5; ++i) five += "line\r\n";
  Write("main.bas", ten);
  Write("game.bas", five);
  MakeDir("modules");
  // Two lines without a final newline count as 2, so the total is 10 + 5 + 2 = 17.
  Write("modules/util.bi", "DECLARE SUB A\nDECLARE SUB B");
  // Not counted: other extensions, hidden, read-only, and folders that match the pattern.
  Write("notes.txt", "x\n");
  Write(".hidden.bas", "x\n");
  Write("locked.bas", "x\n");
  // Mode 0444 makes the file read-only; the test expects such a file to be skipped.
  ASSERT_EQ(chmod((dir_ + "/locked.bas").c_str(), 0444), 0);
  MakeDir("folder.bas");

  const ProgramRun run = Run();
  EXPECT_EQ(run.status, 0);
  // Files come in the order the folder lists them, so compare the lines as a set.
  std::vector<std::string> lines;
  std::size_t at = 0;
  // Splits the output on CR LF; a trailing fragment without CR LF fails the ASSERT below.
  while (at < run.output.size()) {
    const std::size_t end = run.output.find("\r\n", at);
    ASSERT_NE(end, std::string::npos) << "every line ends in CR LF";
    lines.push_back(run.output.substr(at, end - at));
    at = end + 2;
  }
  // Six lines: the two .bas files, the empty second search, the empty modules/ search, util.bi and
  // the total.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines.back(), " 17");
  // Only the first two lines follow directory order, so they alone are sorted before comparing.
  std::vector<std::string> files(lines.begin(), lines.begin() + 2);
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"game.bas 5", "main.bas 10"}));
  EXPECT_EQ(lines[2], " 0");
  EXPECT_EQ(lines[3], "modules/ 0");
  EXPECT_EQ(lines[4], "modules/util.bi 2");
}

}  // namespace
