#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "tests/support/MountsOfItsOwn.h"

namespace testsupport {

// The names in a folder, hidden ones included, sorted.
inline std::vector<std::string> folderEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// A test process's folders are made where the machine never sees them,
// wherever it can mount (see temporaryFolderOfItsOwn): a test that a signal
// ends, which runs no destructor then, leaves none behind. Set up before
// main, so that every thread of the process, started from its main thread,
// sees the same folder. Empty, or why the folder is the machine's.
inline const std::string kTemporaryFolderOfItsOwn = temporaryFolderOfItsOwn();

// Elsewhere, each folder is held under a lock of the open folder for as long
// as it is a test's, and the first folder a test process makes removes those
// that no test holds: a test that ended without its destructors left them.
// A folder is certainly a test's where it bears the mark a test writes in it
// once it holds it, beside the folder the test works in; its name,
// "thudrokka-test-PID-N", only saves opening others. A folder without the
// mark is left alone, whatever its name and whether or not it is held.
constexpr char kTestFolderPrefix[] = "thudrokka-test-";
constexpr char kTestFolderMark[] = "made-and-held-by-a-thudrokka-test";
constexpr char kTestWorkFolder[] = "work";

inline bool isHeldTestFolderName(const std::string& name) {
  const std::size_t prefix = sizeof kTestFolderPrefix - 1;
  if (name.compare(0, prefix, kTestFolderPrefix) != 0) return false;
  const std::size_t dash = name.find('-', prefix);
  const auto digits = [&name](std::size_t from, std::size_t to) {
    return from < to && name.find_first_not_of("0123456789", from) >= to;
  };
  return dash != std::string::npos && digits(prefix, dash) && digits(dash + 1, name.size());
}

// Whether the folder open at fd is the one at path.
inline bool stillNamed(int fd, const std::filesystem::path& path) {
  struct stat opened, named;
  return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
         opened.st_ino == named.st_ino;
}

// Whether the folder bears a test's mark, as a file of its own.
inline bool bearsTestMark(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(std::filesystem::symlink_status(path / kTestFolderMark, error));
}

// Removes the test folders in folder that no test holds.
inline void removeAbandonedTestFolders(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> found;
  std::error_code error;
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    if (isHeldTestFolderName(entry->path().filename())) found.push_back(entry->path());
  }
  for (const std::filesystem::path& path : found) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    // Held from the test to the removal, no test can take it meanwhile.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && stillNamed(fd, path) && bearsTestMark(path)) {
      std::filesystem::remove_all(path, error);
    }
    ::close(fd);
  }
}

// A fresh directory under the system's temporary folder, removed with its
// contents when the test ends.
class TempDirectory {
 public:
  TempDirectory() {
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    static const bool swept = (removeAbandonedTestFolders(folder), true);
    (void)swept;
    std::random_device seed;
    for (int attempt = 0; attempt < 100; ++attempt) {
      mPath = folder / (kTestFolderPrefix + std::to_string(::getpid()) + "-" + std::to_string(seed()));
      if (std::filesystem::create_directory(mPath) && held()) {
        std::ofstream(mPath / kTestFolderMark).flush();
        break;
      }
    }
    // Never held, it is made all the same, and bears no mark.
    std::filesystem::create_directories(mPath / kTestWorkFolder);
  }
  ~TempDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(mPath, ignored);
    if (mHeld >= 0) ::close(mHeld);
  }
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  std::string path(const std::string& name = "") const { return (mPath / kTestWorkFolder / name).string(); }

  // The names in the directory, hidden ones included, sorted.
  std::vector<std::string> entries() const { return folderEntries(path()); }

 private:
  // Whether the directory just made is now held. One taken for abandoned
  // before it was held is the remover's; where the file system keeps no
  // locks, no remover can take one either.
  bool held() {
    mHeld = ::open(mPath.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (mHeld >= 0 && (::flock(mHeld, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK) && stillNamed(mHeld, mPath)) {
      return true;
    }
    if (mHeld >= 0) ::close(mHeld);
    mHeld = -1;
    return false;
  }

  std::filesystem::path mPath;
  int mHeld = -1;  // the directory, open and locked
};

}  // namespace testsupport
