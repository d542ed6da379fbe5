// A file system that folds letter case, for tests on a machine that has
// none: serves the folder BACKING at MOUNTPOINT, a name standing for the
// entry that equals it but for the case of its letters A-Z, as a folder that
// folds case does, for what tests do there: look names up, list, make and
// remove folders, make, write and remove files. Runs until MOUNTPOINT is
// unmounted.
//
// usage: casefolding-fs BACKING MOUNTPOINT

#define FUSE_USE_VERSION 31

#include <dirent.h>
#include <fcntl.h>
#include <fuse.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string gBacking;

// The entry of folder that name stands for: itself when it is there, else
// the first that equals it ignoring case, else name, for one to be made.
std::string entryFor(const std::string& folder, const std::string& name) {
  struct stat info;
  if (::lstat((folder + "/" + name).c_str(), &info) == 0) return name;
  DIR* entries = ::opendir(folder.c_str());
  if (!entries) return name;
  std::string found = name;
  while (const dirent* entry = ::readdir(entries)) {
    if (::strcasecmp(entry->d_name, name.c_str()) == 0) {
      found = entry->d_name;
      break;
    }
  }
  ::closedir(entries);
  return found;
}

// The backing path that a path of the mount stands for.
std::string backed(const char* path) {
  std::string result = gBacking;
  const std::string rest = path;
  for (std::size_t start = 1; start <= rest.size();) {
    std::size_t end = rest.find('/', start);
    if (end == std::string::npos) end = rest.size();
    if (end > start) result += "/" + entryFor(result, rest.substr(start, end - start));
    start = end + 1;
  }
  return result;
}

int failure(int result) { return result < 0 ? -errno : 0; }

void* start(fuse_conn_info*, fuse_config* config) {
  // Inode numbers as the backing folder has them, and nothing kept by the
  // kernel, so that every name is looked up here afresh.
  config->use_ino = 1;
  config->entry_timeout = 0;
  config->attr_timeout = 0;
  config->negative_timeout = 0;
  return nullptr;
}

int getattr(const char* path, struct stat* info, fuse_file_info*) {
  return failure(::lstat(backed(path).c_str(), info));
}

int readdir(const char* path, void* buffer, fuse_fill_dir_t fill, off_t, fuse_file_info*, fuse_readdir_flags) {
  DIR* entries = ::opendir(backed(path).c_str());
  if (!entries) return -errno;
  while (const dirent* entry = ::readdir(entries)) fill(buffer, entry->d_name, nullptr, 0, fuse_fill_dir_flags{});
  ::closedir(entries);
  return 0;
}

int makeFolder(const char* path, mode_t mode) { return failure(::mkdir(backed(path).c_str(), mode)); }
int removeFolder(const char* path) { return failure(::rmdir(backed(path).c_str())); }
int removeFile(const char* path) { return failure(::unlink(backed(path).c_str())); }

int create(const char* path, mode_t mode, fuse_file_info* file) {
  const int fd = ::open(backed(path).c_str(), file->flags, mode);
  if (fd < 0) return -errno;
  file->fh = static_cast<uint64_t>(fd);
  return 0;
}

int open(const char* path, fuse_file_info* file) { return create(path, 0, file); }

int write(const char*, const char* buffer, size_t size, off_t offset, fuse_file_info* file) {
  const ssize_t n = ::pwrite(static_cast<int>(file->fh), buffer, size, offset);
  return n < 0 ? -errno : static_cast<int>(n);
}

int release(const char*, fuse_file_info* file) { return failure(::close(static_cast<int>(file->fh))); }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: casefolding-fs BACKING MOUNTPOINT\n");
    return 2;
  }
  char* real = ::realpath(argv[1], nullptr);
  if (!real) {
    std::perror(argv[1]);
    return 1;
  }
  gBacking = real;
  std::free(real);
  fuse_operations operations = {};
  operations.init = start;
  operations.getattr = getattr;
  operations.readdir = readdir;
  operations.mkdir = makeFolder;
  operations.rmdir = removeFolder;
  operations.unlink = removeFile;
  operations.create = create;
  operations.open = open;
  operations.write = write;
  operations.release = release;
  char* arguments[] = {argv[0], const_cast<char*>("-f"), const_cast<char*>("-s"), argv[2], nullptr};
  return fuse_main(4, arguments, &operations, nullptr);
}
