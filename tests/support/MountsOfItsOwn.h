#pragma once

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace testsupport {

// Gives the calling thread, and the processes it starts from then on, a
// mount namespace of their own that shares nothing with the machine's: what
// a test mounts there is seen by it and its children alone, and goes with
// the last of them, however they end. A test run as root in the machine's
// namespace would leave its mounts there when a signal ends it, as no
// destructor runs then. Once per thread (a forked process is a thread of
// its own); empty, or why it cannot be.
inline std::string mountsOfItsOwn() {
  static thread_local pid_t enteredBy = 0;
  if (enteredBy == ::gettid()) return "";
  if (::unshare(CLONE_NEWNS) != 0) return std::string("no mount namespace of its own: ") + std::strerror(errno);
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    return std::string("mounts that the machine would not see: ") + std::strerror(errno);
  }
  enteredBy = ::gettid();
  return "";
}

// Whether path lies in folder, both as their links lead.
inline bool liesIn(const std::filesystem::path& path, const std::filesystem::path& folder) {
  std::error_code error;
  const std::filesystem::path inner = std::filesystem::weakly_canonical(path, error);
  const std::filesystem::path outer = std::filesystem::weakly_canonical(folder, error);
  const auto [outerEnd, innerAt] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
  return outerEnd == outer.end();
}

// Mounts a file system in memory over the temporary folder (TMPDIR, or
// /tmp) in the calling thread's own mount namespace: what is made there
// then is the thread's and its children's alone, and goes with the last of
// them however they end, SIGKILL too, as the machine never sees it. Not
// where the test runs from in it, a build or a checkout there, which it
// would hide. Empty, or why it cannot be.
inline std::string temporaryFolderOfItsOwn() {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
  if (error) return "no temporary folder: " + error.message();
  for (const char* used : {"/proc/self/exe", "."}) {
    if (liesIn(used, folder)) return "the test runs from inside " + folder.string();
  }
  std::string why = mountsOfItsOwn();
  if (!why.empty()) return why;
  if (::mount("thudrokka-test", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "mode=1777") != 0) {
    return "no file system in memory over " + folder.string() + ": " + std::strerror(errno);
  }
  return "";
}

}  // namespace testsupport
