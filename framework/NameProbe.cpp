/*
 * Finds which names a file system folds into one by trying them. Identical spellings are merged
 * through a map first. Each remaining bare name is then created in a temporary probe folder, and
 * names that reach the same device and inode count as one. The folder and its files are gone
 * before the indices are remapped.
 */
#include "framework/NameProbe.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <numeric>
#include <utility>

#include "framework/SignalsHeld.h"

namespace NameProbe {

namespace {

// An empty name, or one with a slash, is never tried on disk and keeps the index its spelling
// gives.
bool fileNameAlone(const std::string& name) { return !name.empty() && name.find('/') == std::string::npos; }

// The hidden folder that the names are tried in, made in folder, and gone
// with the object; every signal is held while it is there.
class ProbeFolder {
 public:
  explicit ProbeFolder(const std::string& folder) {
    const std::string pattern =
        folder + (folder.empty() || folder.back() == '/' ? "" : "/") + ".thudrokka-probe.XXXXXX";
    mPath.assign(pattern.begin(), pattern.end());
    mPath.push_back('\0');
    // On failure mMade stays false and mFd stays -1, so open() is false and the destructor removes
    // nothing.
    if (!::mkdtemp(mPath.data())) return;
    mMade = true;
    mFd = ::open(mPath.data(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  }
  ~ProbeFolder() {
    for (const std::string& name : mFiles) ::unlinkat(mFd, name.c_str(), 0);
    if (mFd >= 0) ::close(mFd);
    if (mMade) ::rmdir(mPath.data());
  }
  ProbeFolder(const ProbeFolder&) = delete;
  ProbeFolder& operator=(const ProbeFolder&) = delete;

  bool open() const { return mFd >= 0; }

  // The file that name finds there, made under it when it finds none:
  // false when name can be neither made nor found.
  bool fileFor(const std::string& name, struct stat* file) {
    const int made = ::openat(mFd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (made >= 0) {
      mFiles.push_back(name);
      const bool told = ::fstat(made, file) == 0;
      ::close(made);
      return told;
    }
    // EEXIST means the name reaches a file an earlier name made; any other error leaves the name
    // only itself.
    return errno == EEXIST && ::fstatat(mFd, name.c_str(), file, AT_SYMLINK_NOFOLLOW) == 0;
  }

 private:
  const SignalsHeld mHeld;
  std::vector<char> mPath;
  bool mMade = false;
  int mFd = -1;
  std::vector<std::string> mFiles;
};

}  // namespace

std::vector<std::size_t> firstOfSameName(const std::string& folder, const std::vector<std::string>& names) {
  std::vector<std::size_t> first(names.size());
  std::map<std::string, std::size_t> spelled;
  std::vector<std::size_t> toTry;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const auto found = spelled.emplace(names[i], i);
    first[i] = found.first->second;
    if (found.second && fileNameAlone(names[i])) toTry.push_back(i);
  }
  // With fewer than two distinct bare names nothing can fold, so no folder is made.
  if (toTry.size() < 2) return first;
  std::vector<std::size_t> tried(names.size());
  std::iota(tried.begin(), tried.end(), 0);
  {
    ProbeFolder probe(folder);
    if (!probe.open()) return first;
    std::map<std::pair<dev_t, ino_t>, std::size_t> madeBy;
    for (const std::size_t i : toTry) {
      struct stat file;
      if (probe.fileFor(names[i], &file))
        tried[i] = madeBy.emplace(std::make_pair(file.st_dev, file.st_ino), i).first->second;
    }
  }
  // Example: names {"a","A","a"} on a case-folding folder give first {0,1,0} and tried {0,0,2}, so
  // first becomes {0,0,0}.
  for (std::size_t& index : first) index = tried[index];
  return first;
}

}  // namespace NameProbe
