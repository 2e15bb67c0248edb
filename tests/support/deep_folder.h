// A folder deeper than PATH_MAX below a scratch folder: no path the system takes can name it,
// so it is made, and its files are reached, one folder at a time from an open descriptor.
#pragma once

#include <string>
#include <string_view>

#include "tests/support/scratch_folder.h"

namespace tabrosa::cli::testing {

class DeepFolder {
 public:
  // Twenty folders of 250-letter names below a new scratch folder; throws when the system
  // will not make them.
  DeepFolder();
  ~DeepFolder();
  DeepFolder(const DeepFolder&) = delete;
  DeepFolder& operator=(const DeepFolder&) = delete;

  const ScratchFolder& Scratch() const { return scratch_; }
  // From the scratch folder to the deep one, ending in "/": longer than PATH_MAX.
  const std::string& RelativePath() const { return relative_; }
  // Open on the deep folder, e.g. as ProgramRun::workingDirectoryFd.
  int Descriptor() const { return fd_; }

  // Each `name` is relative to the deep folder and short.
  void MakeFolder(std::string_view name) const;
  void Put(std::string_view name, std::string_view bytes) const;
  std::string Get(std::string_view name) const;  // empty when it cannot be read
  void MakeLink(std::string_view target, std::string_view name) const;
  std::string ReadLink(std::string_view name) const;

 private:
  ScratchFolder scratch_;
  int fd_ = -1;
  std::string relative_;
};

}  // namespace tabrosa::cli::testing
