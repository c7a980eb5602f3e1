/*
 * Checks a web address, records it and, outside recording mode, passes it to an opener program in
 * a separate process. Open ties the steps together: a refused address is neither recorded nor
 * started. The mode, the record and the opener's name live in one state shared by the whole
 * process, without locking.
 */
#include "engine/platform/web_link.h"

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "engine/core/log.h"

namespace ink {

namespace {
struct WebLinkState {
  bool recording = false;
  std::vector<std::string> opened;
  std::string opener = "xdg-open";
};
WebLinkState& State() {
  static WebLinkState state;
  return state;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

/// Starts `program url` detached: the intermediate child forks the opener and exits at once,
/// so the opener is never left as our zombie and the game never waits for it.
bool Spawn(const std::string& program, const std::string& url) {
  pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    pid_t grandchild = ::fork();
    if (grandchild == 0) {
      ::setsid();
      char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(url.c_str()), nullptr};
      ::execvp(argv[0], argv);
      ::_exit(127);
    }
    ::_exit(grandchild < 0 ? 1 : 0);
  }
  // A signal can interrupt the wait, so EINTR tries again. The status is that of the intermediate
  // child: 0 when its own fork worked, 1 when it failed.
  int status = 0;
  while (::waitpid(child, &status, 0) < 0)
    if (errno != EINTR) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
}  // namespace

bool WebLink::IsSafeLink(std::string_view url) {
  if (!StartsWith(url, "https://") && !StartsWith(url, "http://")) return false;
  // The bytes are read as unsigned: where char is signed, a UTF-8 byte such as 0xC3 would be
  // negative and be refused as a control character.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  return true;
}

bool WebLink::Open(std::string_view url) {
  if (!IsSafeLink(url)) {
    Log::Warning("Web link refused (not an http or https address): " + std::string(url));
    return false;
  }
  WebLinkState& s = State();
  // Recording precedes the mode check, so an accepted address is listed even if Spawn then fails.
  s.opened.emplace_back(url);
  if (s.recording) return true;
  return Spawn(s.opener, std::string(url));
}

void WebLink::SetRecording(bool recording) {
  State().recording = recording;
}
bool WebLink::Recording() {
  return State().recording;
}
const std::vector<std::string>& WebLink::Opened() {
  return State().opened;
}
void WebLink::ClearOpened() {
  State().opened.clear();
}
void WebLink::SetOpener(std::string program) {
  State().opener = std::move(program);
}

}  // namespace ink
