#include "engine/core/user_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace ink {
namespace {

// What a reserve trusts of a file's own size before the bytes are there to prove it.
constexpr off_t kMaxReserve = 64 << 20;

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a file";
}

FileRead Refuse(mode_t mode, std::string& why) {
  why = std::string("not a regular file (") + KindOf(mode) + ")";
  return S_ISDIR(mode) ? FileRead::kFolder : FileRead::kNotRegular;
}

FileRead Failed(int error, std::string& why) {
  why = std::strerror(error);
  return error == ENOENT || error == ENOTDIR ? FileRead::kMissing : FileRead::kFailed;
}

// Reads `fd` to its end: the size fstat gave is only a hint, a file may grow or shrink meanwhile.
bool ReadToEnd(int fd, off_t sizeHint, std::string& bytes) {
  bytes.clear();
  bytes.reserve(static_cast<size_t>(std::clamp<off_t>(sizeHint, 0, kMaxReserve)));
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    bytes.append(buffer, static_cast<size_t>(n));
  }
}

// Writes into what stands at `path` (a device, a FIFO, or the file behind a link), so it stays
// what it was. Opening does not wait: a FIFO nobody reads is refused at once (ENXIO).
std::string WriteInto(const std::string& path, std::string_view bytes) {
  int fd =
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return errno == ENXIO ? "a FIFO that nobody reads" : std::strerror(errno);
  // Once open, a slow reader of a FIFO is waited for rather than cut off mid-way.
  int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  bool ok = WriteAllTo(fd, bytes);
  int error = errno;
  if (::close(fd) != 0 && ok) return std::strerror(errno);
  return ok ? std::string() : std::strerror(error);
}

void SyncFolderOf(const std::string& path) {
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Makes a new file under a fresh name beside `path` (O_CREAT | O_EXCL | O_NOFOLLOW): neither a
// leftover of a killed write, nor a folder or a link planted at a predictable name, stands in the
// way or is followed. Made with mode 0666 like any file the game writes, so the user's umask
// decides who may read it (mkstemp would make every save private to its owner).
int CreateBeside(const std::string& path, std::string& temp) {
  static std::atomic<unsigned> made{0};
  unsigned seed =
      static_cast<unsigned>(::getpid()) * 2654435761u ^
      static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, ".tmp-%08x", seed ^ (made.fetch_add(1) * 0x9E3779B9u));
    temp = path + suffix;
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

FileRead ReadUserFile(const std::string& path, std::string& bytes, std::string& why) {
  // Checked by name first, so a device or a FIFO is never even opened.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return Failed(errno, why);
  if (!S_ISREG(st.st_mode)) return Refuse(st.st_mode, why);
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return Failed(errno, why);
  // What stands at the name may have been swapped since: the open file decides.
  FileRead result = FileRead::kRead;
  if (::fstat(fd, &st) != 0)
    result = Failed(errno, why);
  else if (!S_ISREG(st.st_mode))
    result = Refuse(st.st_mode, why);
  else if (!ReadToEnd(fd, st.st_size, bytes))
    result = Failed(errno, why);
  ::close(fd);
  return result;
}

std::string WriteUserFile(const std::string& path, std::string_view bytes) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    if (errno != ENOENT) return std::strerror(errno);
    return ReplaceFile(path, bytes, false);
  }
  if (S_ISREG(st.st_mode)) return ReplaceFile(path, bytes, false);
  if (S_ISDIR(st.st_mode)) return "it is a folder";
  return WriteInto(path, bytes);
}

std::string ReplaceFile(const std::string& path, std::string_view bytes, bool durable) {
  std::string temp;
  int fd = CreateBeside(path, temp);
  if (fd < 0) return std::string("cannot create a file beside it: ") + std::strerror(errno);
  bool ok = WriteAllTo(fd, bytes) && (!durable || ::fsync(fd) == 0);
  int error = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && ::rename(temp.c_str(), path.c_str()) == 0) {
    if (durable) SyncFolderOf(path);
    return {};
  }
  if (ok) error = errno;
  ::unlink(temp.c_str());
  return std::string("cannot write ") + temp + ": " + std::strerror(error);
}

bool WriteAllTo(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace ink
