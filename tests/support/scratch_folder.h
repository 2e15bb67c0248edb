// A temporary folder for one test, removed with everything in it (even read-only parts) when
// the test ends.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tabrosa::cli::testing {

class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // Path() / name, as a string for command lines.
  std::string File(std::string_view name) const;

 private:
  std::filesystem::path path_;
};

void WriteBytes(const std::filesystem::path& file, std::string_view bytes);
std::string ReadBytes(const std::filesystem::path& file);
// The names in `folder`, sorted.
std::string ListFolder(const std::filesystem::path& folder);

// `path` spelled in UTF-8, as the programs take names on every system.
std::string Utf8Path(const std::filesystem::path& path);

// Makes `folder` the current folder for as long as it lives, and goes back where it was.
class InFolder {
 public:
  explicit InFolder(const std::filesystem::path& folder);
  ~InFolder();
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

 private:
  std::filesystem::path before_;
};

}  // namespace tabrosa::cli::testing
