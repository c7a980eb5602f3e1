#pragma once
// Reading and writing the files the game is pointed at: data, pictures, sounds, fonts, saves,
// reports and screenshots. Only a regular file is read, so a folder, a FIFO or a device planted
// at a data path is one error instead of a hang or an absurd allocation; a written file replaces
// only a regular file (or nothing), so a device, a FIFO or a link at the path stays what it is.

#include <string>
#include <string_view>

namespace ink {

/// How a read of ReadUserFile ended.
enum class FileRead {
  kRead,        // `bytes` hold the whole file
  kMissing,     // nothing at the path (or a part of it is no folder)
  kFolder,      // a folder stands at the path
  kNotRegular,  // a FIFO, a device or a socket stands at the path: never opened for long
  kFailed,      // it is a file but opening or reading it failed
};

/// Reads the whole regular file at `path` (a link to one is followed) into `bytes`, on any
/// thread. Anything but a regular file is refused at once, without waiting on a FIFO's writer.
/// On failure `why` says what stands there or why it failed ("not a regular file (a FIFO)",
/// "No such file or directory"), without the path: the caller names the file in its message.
FileRead ReadUserFile(const std::string& path, std::string& bytes, std::string& why);

/// Writes `bytes` to `path` as the user asked, on any thread. A regular file or nothing at
/// `path` is replaced whole (ReplaceFile). A device, or a FIFO with a reader, is written into;
/// a FIFO without a reader is refused at once; a link is written through, so it stays a link.
/// A folder is refused. Returns why it failed, without the path, or an empty text.
std::string WriteUserFile(const std::string& path, std::string_view bytes);

/// Writes `bytes` into a new file of its own beside `path` (a name nobody can plant beforehand)
/// and renames it onto `path`, so a reader sees the old file or the new one, never half; with
/// `durable` the file and its folder are flushed to the disk first. On failure the old file is
/// left whole and the file beside it removed. Returns why it failed, or an empty text.
std::string ReplaceFile(const std::string& path, std::string_view bytes, bool durable);

/// Writes all of `bytes` to `fd`, going on after interrupted and partial writes; false (errno
/// set) when a write fails.
bool WriteAllTo(int fd, std::string_view bytes);

}  // namespace ink
