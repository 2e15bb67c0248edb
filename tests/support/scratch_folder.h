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

}  // namespace tabrosa::cli::testing
