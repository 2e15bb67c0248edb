// Which file a path leads to, and which version of it.
#pragma once

#include <compare>
#include <cstdint>

namespace tabrosa {

// A file as the system knows it, whatever path leads to it.
struct FileId {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;

  auto operator<=>(const FileId&) const = default;
};

// A file's identity with its size and times of last writing and last change, as it was seen
// at one moment: a program that writes to the file changes at least one of them. The time of
// last writing alone would not do: some programs put it back after they wrote, and a write of
// the same size then left everything else as it was. The time of last change (of content or
// status) the system sets itself, and no ordinary call puts back. FileRewrite keeps the
// version it read, so that Replace and a FileReplacement's Commit leave a file that another
// program wrote to meanwhile as it is.
struct FileVersion {
  FileId id;
  std::uint64_t size = 0;
  std::int64_t lastWrite = 0;   // in the system's own units
  std::int64_t lastChange = 0;  // POSIX's status change time, Windows' ChangeTime

  bool operator==(const FileVersion&) const = default;
};

}  // namespace tabrosa
