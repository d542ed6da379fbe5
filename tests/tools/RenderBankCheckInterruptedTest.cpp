// The main command's tests, run by ctest as the test command runs them,
// leave nothing in the temporary folder and nothing running however they
// end: interrupted at any moment (Ctrl-C, or a signal to ctest's whole
// process group as timeout sends), or killed outright at their time limit.

#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/FileContents.h"
#include "tests/support/TempDirectory.h"

namespace {

using testsupport::TempDirectory;

// The processes whose environment holds entry, with their names: one that
// has ended, even if not collected yet, runs nothing.
std::vector<std::pair<pid_t, std::string>> runningWith(const std::string& entry) {
  std::vector<std::pair<pid_t, std::string>> found;
  for (const auto& process : std::filesystem::directory_iterator("/proc")) {
    const std::string name = process.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const std::vector<std::string> environment =
        testsupport::split(testsupport::readFile(process.path() / "environ"), '\0');
    if (std::find(environment.begin(), environment.end(), entry) == environment.end()) continue;
    const std::string stat = testsupport::readFile(process.path() / "stat");
    const std::size_t named = stat.rfind(')');
    if (named == std::string::npos || stat.compare(named, 3, ") Z") == 0) continue;
    found.emplace_back(std::stoi(name), stat.substr(stat.find('(') + 1, named - stat.find('(') - 1));
  }
  return found;
}

// Whether a process namespace can be made here: only then does the kernel
// end what a test killed outright started.
std::string whyNoProcessNamespace() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(::unshare(CLONE_NEWPID) == 0 ? 0 : errno);
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? "" : std::strerror(WEXITSTATUS(status));
}

TEST(RenderBankCheck, LeavesNothingHoweverItEnds) {
  const struct {
    const char* what;
    int signal;     // none where its time limit ends it
    double within;  // seconds from ctest's start, for the signal
    int limit;      // seconds
  } cases[] = {
      {"interrupted at once", SIGINT, 1, 600},
      {"interrupted soon", SIGINT, 5, 600},
      {"interrupted later", SIGINT, 20, 600},
      {"terminated", SIGTERM, 20, 600},
      {"out of time", 0, 0, 5},
  };
  std::mt19937 random(std::random_device{}());
  for (const auto& c : cases) {
    const double moment = std::uniform_real_distribution<double>(0, c.within)(random);
    SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(moment) + " s");
    if (c.signal == 0) {
      const std::string why = whyNoProcessNamespace();
      if (!why.empty()) {
        std::printf("skipped %s: no process namespace, which ends what a test killed outright started: %s\n", c.what,
                    why.c_str());
        continue;
      }
    }
    const TempDirectory dir;
    std::filesystem::create_directory(dir.path("tmp"));
    std::ofstream tests(dir.path("CTestTestfile.cmake"));
    tests << "add_test(check";
    for (const char* argument : {THUDROKKA_RUN_APART, "sh", THUDROKKA_RENDER_BANK_CHECK, THUDROKKA_RENDER_BANK_SCRIPT,
                                 THUDROKKA_TOOL, THUDROKKA_CONTAINER}) {
      tests << " \"" << argument << "\"";
    }
    tests << ")\nset_tests_properties(check PROPERTIES TIMEOUT " << c.limit << ")\n";
    tests.close();
    const std::string mark = "THUDROKKA_CHECK_OF=" + dir.path();
    testsupport::ChildProcess ctest(
        {"/usr/bin/env", "TMPDIR=" + dir.path("tmp"), mark, THUDROKKA_CTEST, "--test-dir", dir.path()});
    std::this_thread::sleep_for(std::chrono::duration<double>(moment));
    if (c.signal != 0) ::kill(-ctest.pid(), c.signal);
    EXPECT_TRUE(ctest.wait(std::chrono::seconds(120)).inTime);
    EXPECT_TRUE(testsupport::eventually([&] { return runningWith(mark).empty(); }, std::chrono::seconds(10)));
    for (const auto& [pid, name] : runningWith(mark)) {
      ADD_FAILURE() << "still running: " << pid << " " << name;
      ::kill(pid, SIGKILL);
    }
    EXPECT_EQ(testsupport::folderEntries(dir.path("tmp")), std::vector<std::string>{});
  }
}

}  // namespace
