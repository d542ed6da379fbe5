#include "framework/FileNames.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <system_error>
#include <tuple>
#include <utility>
#include <vector>

#include "framework/NameProbe.h"

namespace FileNames {

namespace {

// As many links as the system itself follows in one path.
constexpr int kMaxLinks = 40;

// The number that text holds, digits only, or -1.
int descriptorNumber(const std::string& text) {
  if (text.empty() || text.size() > 9) return -1;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
  }
  return std::atoi(text.c_str());
}

int descriptorSpelledBy(const std::string& path) {
  if (path == "/dev/stdin") return 0;
  if (path == "/dev/stdout") return 1;
  if (path == "/dev/stderr") return 2;
  const std::string folders[] = {"/dev/fd/", "/proc/self/fd/", "/proc/thread-self/fd/",
                                 "/proc/" + std::to_string(::getpid()) + "/fd/"};
  for (const std::string& folder : folders) {
    if (path.compare(0, folder.size(), folder) == 0) return descriptorNumber(path.substr(folder.size()));
  }
  return -1;
}

// Follows the chain of links from path until stop says so or the chain
// ends. 0, or the errno of what stopped the chain being followed.
template <class Stop>
int followChain(std::string* path, Stop stop) {
  for (int hops = 0; hops < kMaxLinks; ++hops) {
    if (stop(*path)) return 0;
    struct stat info;
    if (::lstat(path->c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return 0;
    std::vector<char> to(PATH_MAX);
    const ssize_t n = ::readlink(path->c_str(), to.data(), to.size());
    if (n < 0) return errno;
    if (static_cast<std::size_t>(n) == to.size()) return ENAMETOOLONG;
    const std::string next(to.data(), static_cast<std::size_t>(n));
    *path = next[0] == '/' ? next : folderOf(*path) + next;
  }
  return ELOOP;
}

// What path names, links followed, as a descriptor's name names the
// descriptor's file; false when it names nothing.
bool statNamed(const std::string& path, struct stat* info) {
  const int descriptor = namedDescriptor(path);
  return (descriptor >= 0 ? ::fstat(descriptor, info) : ::stat(path.c_str(), info)) == 0;
}

// Where a new file would be made: the deepest folder on its way that is
// there, as the file system knows it (one folder has one device and inode
// however it is reached), and the names below that folder.
struct NewFilePlace {
  std::string folder;
  dev_t device = 0;
  ino_t inode = 0;
  std::vector<std::string> names;
};

// False when the place cannot be told.
bool newFilePlace(std::string path, NewFilePlace* place) {
  if (path.empty() || followLinks(&path) != 0) return false;
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error) return false;
  std::filesystem::path folder = std::filesystem::weakly_canonical(absolute, error);
  if (error) return false;
  struct stat info;
  while (::stat(folder.c_str(), &info) != 0) {
    if (!folder.has_relative_path()) return false;
    place->names.insert(place->names.begin(), folder.filename().string());
    folder = folder.parent_path();
  }
  place->folder = folder.string();
  place->device = info.st_dev;
  place->inode = info.st_ino;
  return true;
}

// Where writing a path ends, as far as names tell: a regular file that is
// there, or the place of a new file, with the names below its folder as the
// folder's file system takes them. A path that names anything else, or
// whose place cannot be told, is told nothing, and is one file with none.
struct Landing {
  bool told = false;
  bool isNew = false;
  dev_t device = 0;
  ino_t inode = 0;
  std::vector<std::string> names;

  bool operator<(const Landing& other) const {
    return std::tie(isNew, device, inode, names) < std::tie(other.isNew, other.device, other.inode, other.names);
  }
};

}  // namespace

int namedDescriptor(const std::string& path) {
  std::string followed = path;
  int descriptor = -1;
  followChain(&followed, [&descriptor](const std::string& step) {
    descriptor = descriptorSpelledBy(step);
    return descriptor >= 0;
  });
  return descriptor;
}

int followLinks(std::string* path) {
  return followChain(path, [](const std::string&) { return false; });
}

bool sameFile(const std::string& a, const std::string& b) {
  const auto regularFile = [](const std::string& path, struct stat* info) {
    return statNamed(path, info) && S_ISREG(info->st_mode);
  };
  struct stat first, second;
  return regularFile(a, &first) && regularFile(b, &second) && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

bool sameFileWritten(const std::string& a, const std::string& b) { return filesWritten({a, b})[1] == 0; }

std::vector<std::size_t> filesWritten(const std::vector<std::string>& paths) {
  std::vector<std::size_t> first(paths.size());
  std::vector<Landing> landings(paths.size());
  std::vector<NewFilePlace> places(paths.size());
  std::map<std::pair<dev_t, ino_t>, std::vector<std::size_t>> newInFolder;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    first[i] = i;
    struct stat info;
    if (statNamed(paths[i], &info)) {
      landings[i] = {S_ISREG(info.st_mode), false, info.st_dev, info.st_ino, {}};
    } else if (newFilePlace(paths[i], &places[i])) {
      landings[i] = {true, true, places[i].device, places[i].inode, {}};
      newInFolder[{places[i].device, places[i].inode}].push_back(i);
    }
  }
  // Each folder is asked once about every name below it: folders not made
  // yet fold names as the folder they are made in.
  for (const auto& folder : newInFolder) {
    std::vector<std::string> names;
    for (const std::size_t i : folder.second) names.insert(names.end(), places[i].names.begin(), places[i].names.end());
    const std::vector<std::size_t> same = NameProbe::firstOfSameName(places[folder.second.front()].folder, names);
    std::size_t name = 0;
    for (const std::size_t i : folder.second) {
      for (std::size_t level = 0; level < places[i].names.size(); ++level) {
        landings[i].names.push_back(names[same[name++]]);
      }
    }
  }
  std::map<Landing, std::size_t> firstLanding;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (landings[i].told) first[i] = firstLanding.emplace(landings[i], i).first->second;
  }
  return first;
}

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

}  // namespace FileNames
