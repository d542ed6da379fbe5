// What the tests mount (a folder that folds letter case, served by a program
// of their own, and a bind mount) goes with them however they end, and a
// test that cannot mount says why at once.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/BindMount.h"
#include "tests/support/CaseFoldingFolder.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FileContents.h"
#include "tests/support/TempDirectory.h"

namespace {

using testsupport::TempDirectory;

// The processes that run with text on their command line: one that has
// ended, even if not collected yet, runs nothing.
std::vector<pid_t> runningWith(const std::string& text) {
  std::vector<pid_t> found;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::string line, state;
    std::getline(std::ifstream(entry.path() / "cmdline"), line);
    if (line.find(text) == std::string::npos) continue;
    std::ifstream status(entry.path() / "status");
    while (std::getline(status, state) && state.rfind("State:", 0) != 0) {
    }
    if (state.find('Z') == std::string::npos) found.push_back(std::stoi(name));
  }
  return found;
}

// The mount points below folder that this process sees, deepest first.
std::vector<std::string> mountedBelow(std::string folder) {
  if (folder.back() != '/') folder += '/';
  std::vector<std::string> found;
  std::ifstream mounts("/proc/self/mountinfo");
  for (std::string line; std::getline(mounts, line);) {
    std::istringstream fields(line);
    std::string id, parent, device, root, point;
    fields >> id >> parent >> device >> root >> point;
    if (point.rfind(folder, 0) == 0) found.insert(found.begin(), point);
  }
  return found;
}

// The command of a test that mounts and runs until a signal ends it, in a
// process of its own whose temporary folder is dir's "tmp": once it has
// mounted, or could not, it says so in dir's "said".
std::vector<std::string> mountingTest(const TempDirectory& dir) {
  std::filesystem::create_directory(dir.path("tmp"));
  return {"/usr/bin/env", "TMPDIR=" + dir.path("tmp"), THUDROKKA_MOUNTING_TEST, THUDROKKA_CASEFOLDING_FS,
          dir.path("said")};
}

// What the test that process runs said, "mounted" or why it could not
// mount, once it has; empty if it ended first.
std::string saidBy(const TempDirectory& dir, testsupport::ChildProcess& process) {
  const std::string said = dir.path("said");
  testsupport::eventually([&] { return std::filesystem::exists(said) || !process.running(); });
  return testsupport::readFile(said);
}

// Whether nothing of the test in dir runs, its file system's server
// included, and nothing it mounted is mounted where the machine looks; what
// a fault left goes, so that the machine is as it was.
bool nothingLeftOf(const TempDirectory& dir) {
  const bool gone =
      testsupport::eventually([&] { return runningWith(dir.path()).empty() && mountedBelow(dir.path()).empty(); });
  for (const pid_t left : runningWith(dir.path())) ::kill(left, SIGKILL);
  for (const std::string& point : mountedBelow(dir.path())) ::umount2(point.c_str(), MNT_DETACH);
  return gone;
}

// However the test ends: by the terminal's signal, timeout's, a hang-up or a
// kill, once it has ended nothing is left in its temporary folder, and its
// file system's server has ended too and nothing it mounted is mounted where
// the machine looks.
TEST(TestMounts, WhatATestMountsGoesWithItWhateverSignalEndsIt) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGKILL}) {
    const TempDirectory dir;
    testsupport::ChildProcess test(mountingTest(dir));
    const std::string said = saidBy(dir, test);
    ASSERT_FALSE(said.empty()) << "the test ended before it said whether it could mount";
    if (said != "mounted") GTEST_SKIP() << "cannot mount: " << said;
    ::kill(test.pid(), signal);
    const testsupport::ChildProcess::End end = test.wait(std::chrono::seconds(60));
    EXPECT_TRUE(WIFSIGNALED(end.status) && WTERMSIG(end.status) == signal) << strsignal(signal);
    EXPECT_EQ(testsupport::folderEntries(dir.path("tmp")), std::vector<std::string>{}) << strsignal(signal);
    EXPECT_TRUE(nothingLeftOf(dir)) << strsignal(signal);
  }
}

// The same under ctest, ended as Ctrl-C ends it or timeout does (a signal
// to its whole group), by the test's time limit, or by a signal to ctest
// alone, which leaves its test running: a kill ends it here.
TEST(TestMounts, WhatATestMountsGoesWithItWhateverEndsCtestOverIt) {
  const struct {
    const char* what;
    int signal;  // none for the time limit
    bool wholeGroup;
    int limit;  // seconds
  } cases[] = {
      {"interrupted", SIGINT, true, 600},
      {"terminated", SIGTERM, true, 600},
      {"ctest alone terminated", SIGTERM, false, 600},
      {"out of time", 0, false, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // On a busy machine the time limit may come before the test has
    // mounted: then again, with twice the time.
    for (int limit = c.limit;; limit *= 2) {
      const TempDirectory dir;
      std::ofstream tests(dir.path("CTestTestfile.cmake"));
      tests << "add_test(mounting";
      for (const std::string& argument : mountingTest(dir)) tests << " \"" << argument << "\"";
      tests << ")\nset_tests_properties(mounting PROPERTIES TIMEOUT " << limit << ")\n";
      tests.close();
      testsupport::ChildProcess ctest({THUDROKKA_CTEST, "--test-dir", dir.path()});
      const std::string said = saidBy(dir, ctest);
      if (said.empty() && c.signal == 0 && limit < 600) continue;
      ASSERT_FALSE(said.empty()) << "the test ended before it said whether it could mount";
      if (said != "mounted") GTEST_SKIP() << "cannot mount: " << said;
      if (c.signal != 0) ::kill(c.wholeGroup ? -ctest.pid() : ctest.pid(), c.signal);
      EXPECT_TRUE(ctest.wait(std::chrono::seconds(60)).inTime);
      if (c.signal != 0 && !c.wholeGroup) ::kill(-ctest.pid(), SIGKILL);
      EXPECT_TRUE(nothingLeftOf(dir));
      EXPECT_EQ(testsupport::folderEntries(dir.path("tmp")), std::vector<std::string>{});
      break;
    }
  }
}

// Where FUSE cannot mount (here its device is /dev/null, as a machine that
// withholds it may have it) a folder that folds case says so, with the
// server's reason, at once, as its server ends, without waiting out the time
// a server may take to mount: its server has ended, though not yet
// collected.
TEST(TestMounts, AFoldingFolderThatCannotBeMountedSaysWhyAtOnce) {
  if (std::string(THUDROKKA_CASEFOLDING_FS).empty()) GTEST_SKIP() << "built without the FUSE library";
  const TempDirectory dir;
  std::filesystem::create_directory(dir.path("backing"));
  std::filesystem::create_directory(dir.path("folding"));
  std::optional<testsupport::BindMount> withheld;
  if (std::filesystem::exists("/dev/fuse")) {
    withheld.emplace("/dev/null", "/dev/fuse");
    if (!withheld->mounted()) GTEST_SKIP() << "cannot take the FUSE device away: " << withheld->why();
  }
  const auto start = std::chrono::steady_clock::now();
  const testsupport::CaseFoldingFolder folding(THUDROKKA_CASEFOLDING_FS, dir.path("backing"), dir.path("folding"));
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_FALSE(folding.mounted());
  const std::string cause = "casefolding-fs could not mount: ";
  EXPECT_EQ(folding.why().rfind(cause, 0), 0u) << folding.why();
  EXPECT_GT(folding.why().size(), cause.size()) << folding.why();
  EXPECT_LT(took, testsupport::CaseFoldingFolder::kMountLimit)
      << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
}

}  // namespace
