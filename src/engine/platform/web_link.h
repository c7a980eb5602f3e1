#pragma once
// Opening a web link: hands the address to the system's link opener ("xdg-open" unless set
// otherwise) as one argument of a new process, started with fork and exec and never through a
// shell, so nothing in the address is interpreted. Only http and https addresses without spaces
// or control characters are opened. In recording mode (tests, headless runs) nothing is started
// and the address is only recorded. Main thread only.

#include <string>
#include <string_view>
#include <vector>

namespace ink {

class WebLink {
 public:
  /// Opens `url` (or records it). False when the address is refused or the process could not
  /// be started; a refusal is logged as a warning.
  static bool Open(std::string_view url);
  /// Whether `url` is an http(s) address that may be handed to the opener.
  static bool IsSafeLink(std::string_view url);

  /// Recording mode: Open records instead of starting the opener.
  static void SetRecording(bool recording);
  static bool Recording();
  /// Every address passed to Open and accepted, in order, in either mode.
  static const std::vector<std::string>& Opened();
  static void ClearOpened();

  /// The opener program (looked up on PATH when it has no slash).
  static void SetOpener(std::string program);
};

}  // namespace ink
