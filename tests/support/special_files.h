#pragma once
// Files that are not what a path promises, made in a test's own folder (never a system path):
// FIFOs, folders, links and device nodes; and a child process with a small file size limit, to
// stand for a full disk.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

namespace test {

enum class Planted { kFifo, kFolder, kDevice, kLinkToFifo };

inline const char* NameOf(Planted kind) {
  switch (kind) {
    case Planted::kFifo:
      return "Fifo";
    case Planted::kFolder:
      return "Folder";
    case Planted::kDevice:
      return "Device";
    case Planted::kLinkToFifo:
      return "LinkToFifo";
  }
  return "Unknown";
}

/// How the readers' one-line error calls what stands there.
inline const char* KindText(Planted kind) {
  return kind == Planted::kFolder ? "a folder" : kind == Planted::kDevice ? "a device" : "a FIFO";
}

/// Whether this process may make device nodes (only root may).
inline bool MayMakeDevices() {
  return ::geteuid() == 0;
}

/// Makes `kind` at `path`; a device node gets /dev/null's numbers (c 1 3). Call from a test body:
/// it fails the test when the node cannot be made.
inline void Plant(Planted kind, const std::filesystem::path& path) {
  namespace fs = std::filesystem;
  fs::create_directories(path.parent_path());
  switch (kind) {
    case Planted::kFifo:
      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
      return;
    case Planted::kFolder:
      fs::create_directory(path);
      return;
    case Planted::kDevice:
      ASSERT_EQ(::mknod(path.c_str(), S_IFCHR | 0600, ::makedev(1, 3)), 0) << path;
      return;
    case Planted::kLinkToFifo: {
      fs::path target = path.string() + ".fifo";
      ASSERT_EQ(::mkfifo(target.c_str(), 0600), 0) << target;
      fs::create_symlink(target, path);
      return;
    }
  }
}

/// Runs `body` in a child process whose files cannot grow past `bytes`, as on a full disk: a
/// write is cut short at the limit and the next one fails. Returns what `body` returned, or -1
/// when the child did not exit by itself.
inline int RunWithFileLimit(rlim_t bytes, const std::function<int()>& body) {
  pid_t child = ::fork();
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG instead of killing
    rlimit limit{bytes, bytes};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(100);
    ::_exit(body());
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace test
