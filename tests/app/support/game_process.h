#pragma once
// Runs the game's executable from a test: no shell, its standard error and standard output kept
// in files.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace ink::test {

inline const std::string kGameData = INKGUARD_DATA_DIR;
// The executable this build made: the test target depends on it, so it is never a stale one.
inline const std::string kGameBinary = INKGUARD_GAME_BINARY;

inline std::string ReadText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

/// A fresh folder for the running test case under the system's temporary folder, named
/// `prefix-<pid>-<case>`. A parameterised case's name holds a '/': flattened, so removing the
/// folder removes all of it instead of leaving the outer one behind.
inline std::filesystem::path FreshCaseFolder(const std::string& prefix) {
  std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  std::replace(name.begin(), name.end(), '/', '_');
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              (prefix + "-" + std::to_string(::getpid()) + "-" + name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

struct GameExit {
  int code = -1;       // the exit status; -1 when a signal ended it
  std::string errors;  // what the game wrote to its standard error
  std::string output;  // what it wrote to its standard output
};

/// Runs the game with `args` and waits for it; `dir` keeps its standard error and output. `inChild`
/// runs in the new process just before the game replaces it (same process id), e.g. to set the
/// environment or to plant a file under a name derived from the id.
inline GameExit RunGameProcess(const std::vector<std::string>& args,
                               const std::filesystem::path& dir,
                               const std::function<void()>& inChild = {}) {
  std::filesystem::path err = dir / "stderr.txt", out = dir / "stdout.txt";
  std::vector<char*> argv;  // built before the fork: the child only opens files and execs
  argv.push_back(const_cast<char*>(kGameBinary.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = ::fork();
  if (pid == 0) {
    int fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(fd, 2);
    int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(outFd, 1);
    if (inChild) inChild();
    ::execv(kGameBinary.c_str(), argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  GameExit r;
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.errors = ReadText(err);
  r.output = ReadText(out);
  return r;
}

}  // namespace ink::test
