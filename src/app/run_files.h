#pragma once
// Files of a headless level run: the report it writes and the save folder it makes for itself.
// Both are written so that no planted name (a link, a guessed folder) redirects them.

#include <string>

namespace inkguard {

/// Writes `text` to `path` by ink::WriteUserFile. A regular file (or nothing) at `path` is replaced
/// whole: the text is written aside into a file of our own, then renamed onto it. Anything else
/// there (a device, a pipe, a link) is written into, so it stays what it was. Throws
/// std::runtime_error naming `path` when the write fails or `path` is a folder.
void WriteReportFile(const std::string& path, const std::string& text);

/// Creates a new folder of its own, readable only by this user, in the system's temporary
/// folder, under a name nobody can guess beforehand. Throws std::runtime_error when it cannot.
std::string MakeRunFolder();

}  // namespace inkguard
