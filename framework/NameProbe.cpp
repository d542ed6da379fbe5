#include "framework/NameProbe.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "framework/SignalsHeld.h"

namespace NameProbe {

bool oneName(const std::string& folder, const std::string& a, const std::string& b) {
  if (a == b) return true;
  if (a.empty() || b.empty() || a.find('/') != std::string::npos || b.find('/') != std::string::npos) return false;
  const std::string pattern = folder + (folder.empty() || folder.back() == '/' ? "" : "/") + ".thudrokka-probe.XXXXXX";
  std::vector<char> probe(pattern.begin(), pattern.end());
  probe.push_back('\0');
  const SignalsHeld held;
  if (!::mkdtemp(probe.data())) return false;
  const int dir = ::open(probe.data(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  bool same = false;
  if (dir >= 0) {
    const int file = ::openat(dir, a.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (file >= 0) {
      struct stat made, found;
      same = ::fstat(file, &made) == 0 && ::fstatat(dir, b.c_str(), &found, AT_SYMLINK_NOFOLLOW) == 0 &&
             made.st_dev == found.st_dev && made.st_ino == found.st_ino;
      ::close(file);
      ::unlinkat(dir, a.c_str(), 0);
    }
    ::close(dir);
  }
  ::rmdir(probe.data());
  return same;
}

}  // namespace NameProbe
