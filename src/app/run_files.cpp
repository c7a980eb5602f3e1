#include "app/run_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace inkguard {
namespace {

[[noreturn]] void Fail(const std::string& path, const std::string& why) {
  throw std::runtime_error("cannot write the report " + path + ": " + why);
}

bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// The report goes into what stands at `path` (a device, a pipe, or the file behind a link).
void WriteInto(const std::string& path, const std::string& text) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) Fail(path, std::strerror(errno));
  bool ok = WriteAll(fd, text);
  int error = errno;
  ok = ::close(fd) == 0 && ok;
  if (!ok) Fail(path, std::strerror(error));
}

// The report replaces a regular file whole: a reader never sees half of it.
void WriteAside(const std::string& path, const std::string& text) {
  std::string part = path + ".part";
  int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  int fd = ::open(part.c_str(), flags, 0666);
  // A leftover of an earlier run, or a link planted there: unlinked, never written through.
  if (fd < 0 && errno == EEXIST && ::unlink(part.c_str()) == 0)
    fd = ::open(part.c_str(), flags, 0666);
  if (fd < 0) Fail(path, part + ": " + std::strerror(errno));
  bool ok = WriteAll(fd, text);
  int error = errno;
  ok = ::close(fd) == 0 && ok;
  if (ok && std::rename(part.c_str(), path.c_str()) == 0) return;
  if (ok) error = errno;
  ::unlink(part.c_str());
  Fail(path, std::strerror(error));
}

}  // namespace

void WriteReportFile(const std::string& path, const std::string& text) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    if (errno != ENOENT) Fail(path, std::strerror(errno));
    return WriteAside(path, text);
  }
  if (S_ISREG(st.st_mode)) return WriteAside(path, text);
  if (S_ISDIR(st.st_mode)) Fail(path, "it is a folder");
  WriteInto(path, text);
}

std::string MakeRunFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "inkguard-run-XXXXXX").string();
  if (!::mkdtemp(pattern.data()))
    throw std::runtime_error("cannot create a save folder for the run in " +
                             std::filesystem::temp_directory_path().string() + ": " +
                             std::strerror(errno));
  return pattern;
}

}  // namespace inkguard
