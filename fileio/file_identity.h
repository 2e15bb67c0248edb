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

// A file's identity with its size and time of last writing, as it was seen at one moment: a
// program that writes to the file changes at least one of them. FileRewrite keeps the version
// it read, so that Replace and a FileReplacement's Commit leave a file that another program
// wrote to meanwhile as it is.
struct FileVersion {
  FileId id;
  std::uint64_t size = 0;
  std::int64_t lastWrite = 0;  // in the system's own units

  bool operator==(const FileVersion&) const = default;
};

}  // namespace tabrosa
