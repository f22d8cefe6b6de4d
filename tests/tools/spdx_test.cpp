// SPDX-License-Identifier: GPL-3.0-or-later
// The licence line of the source files: every tracked source file of this checkout has it, and
// scripts/spdx.sh puts it in the right place for each kind of file, once, leaving data alone.
#include <cstdio>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "run_program.h"

namespace {

// The script path is wrapped in single quotes so that a source folder containing spaces reaches
// the shell as one argument; GM_SOURCE_DIR is supplied by the build.
const std::string kScript = std::string("'") + GM_SOURCE_DIR + "/scripts/spdx.sh'";

TEST(SpdxTest, EveryTrackedSourceFileCarriesTheLicenceLine) {
  // stderr is merged into stdout with 2>&1, so the script's list of offending files lands in
  // run.output and is printed beside the failure message when the status is not 0.
  const ProgramRun run = RunProgram(kScript + " --check '" + GM_SOURCE_DIR + "' 2>&1");
  EXPECT_EQ(run.status, 0) << run.output << "run scripts/spdx.sh to add the missing lines";
}

// A scratch checkout holding one file of each kind, tracked or not.
class SpdxScratchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp rewrites the six X's in place and returns null on failure, so the template must be a
    // writable array and not a string literal.
    char tmpl[] = "/tmp/gm_spdx_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    // The scratch folder has to be a git repository because the script only considers tracked
    // files; later git add and git rm --cached decide which files are tracked.
    ASSERT_EQ(RunProgram("git -C '" + dir_ + "' init -q 2>&1").status, 0);
  }
  // Removes the whole scratch checkout, including the .git folder, after each test.
  void TearDown() override { RunProgram("rm -rf '" + dir_ + "'"); }

  void Write(const std::string& name, const std::string& bytes, bool executable = false) {
    // mkdir -p creates nested folders such as cmake/ or tests/fixtures/ first, because fopen
    // cannot create missing folders.
    RunProgram("mkdir -p \"$(dirname '" + dir_ + "/" + name + "')\"");
    // Binary mode writes the bytes exactly, so a case without a final newline, such as
    // cmake/More.cmake, stays without one.
    std::FILE* f = std::fopen((dir_ + "/" + name).c_str(), "wb");
    ASSERT_NE(f, nullptr) << name;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    // The executable bit is set after writing; the test later checks that rewriting the file kept
    // it.
    if (executable) RunProgram("chmod +x '" + dir_ + "/" + name + "'");
  }
  std::string Read(const std::string& name) {
    // Reading through cat returns the file's bytes unchanged, so they can be compared exactly with
    // the expected text.
    return RunProgram("cat '" + dir_ + "/" + name + "'").output;
  }
  ProgramRun Spdx(const std::string& flags = "") {
    // The flags go before the folder; with the default empty flags the script runs in its fixing
    // mode rather than --check.
    return RunProgram(kScript + " " + flags + " '" + dir_ + "' 2>&1");
  }

  std::string dir_;
};

TEST_F(SpdxScratchTest, AddsTheLineOnceAfterAnyShebangAndLeavesDataAlone) {
  const std::string cpp = "// SPDX-License-Identifier: GPL-3.0-or-later\n";
  const std::string hash = "# SPDX-License-Identifier: GPL-3.0-or-later\n";
  const struct {
    std::string name, before, after;
    bool executable;
  } files[] = {
      {"src/a.cpp", "// What a is for.\nint a;\n", cpp + "// What a is for.\nint a;\n", false},
      {"src/a.h", "#pragma once\n", cpp + "#pragma once\n", false},
      {"CMakeLists.txt", "project(x)\n", hash + "project(x)\n", false},
      {"cmake/More.cmake", "set(a 1)", hash + "set(a 1)", false},  // no last newline
      {"scripts/go.sh", "#!/bin/sh\necho hi\n", "#!/bin/sh\n" + hash + "echo hi\n", true},
      {"tools/gen.py", "#!/usr/bin/python3\nprint(1)\n", "#!/usr/bin/python3\n" + hash + "print(1)\n",
       true},
      {"tools/lib.py", "x = 1\n", hash + "x = 1\n", false},
      {".ci/run", "#!/usr/bin/env bash\ntrue\n", "#!/usr/bin/env bash\n" + hash + "true\n", true},
      {"src/done.cpp", cpp + "int b;\n", cpp + "int b;\n", false},
      {"tools/done.sh", "#!/bin/sh\n" + hash + "true\n", "#!/bin/sh\n" + hash + "true\n", true},
      {"data/maps/a.eff", "a = 1\n", "a = 1\n", false},
      {"tests/fixtures/My_Map.bas", "DIM a\n", "DIM a\n", false},
      {"README.md", "# x\n", "# x\n", false},
  };
  for (const auto& f : files) Write(f.name, f.before, f.executable);
  Write("untracked.cpp", "int c;\n");
  // git add . tracks every file, then git rm --cached untracks only untracked.cpp while leaving it
  // on disk, giving exactly one untracked source file.
  ASSERT_EQ(RunProgram("cd '" + dir_ + "' && git add . && git rm -q --cached untracked.cpp 2>&1")
                .status,
            0);

  const ProgramRun before = Spdx("--check");
  // Before fixing, check mode must fail with status 1 because several tracked files lack the line.
  EXPECT_EQ(before.status, 1);
  // One file of each kind that needs the line: C++ source, CMake, an extensionless shebang script
  // and a Python file without a shebang.
  for (const char* named : {"src/a.cpp", "CMakeLists.txt", ".ci/run", "tools/lib.py"})
    EXPECT_NE(before.output.find(named), std::string::npos) << named << " in " << before.output;
  // Files that already carry the line, data files, Markdown and the untracked file must not appear
  // in the report.
  for (const char* unnamed : {"src/done.cpp", "data/maps/a.eff", "README.md", "untracked.cpp"})
    EXPECT_EQ(before.output.find(unnamed), std::string::npos) << unnamed << " in " << before.output;

  ASSERT_EQ(Spdx().status, 0);
  for (const auto& f : files) {
    EXPECT_EQ(Read(f.name), f.after) << f.name;
    if (f.executable) {
      // access with X_OK confirms that the rewritten scripts are still executable.
      EXPECT_EQ(access((dir_ + "/" + f.name).c_str(), X_OK), 0) << f.name;
    }
  }
  // The untracked source file is left unchanged by the fixing run.
  EXPECT_EQ(Read("untracked.cpp"), "int c;\n");

  // A second run checks idempotence: it prints nothing, exits 0, --check then passes, and every
  // file keeps its fixed contents.
  const ProgramRun again = Spdx();
  EXPECT_EQ(again.status, 0);
  EXPECT_EQ(again.output, "") << "a second run changes nothing";
  EXPECT_EQ(Spdx("--check").status, 0);
  for (const auto& f : files) EXPECT_EQ(Read(f.name), f.after) << f.name;
}

}  // namespace
