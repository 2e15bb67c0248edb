// What the Windows tests set up that only Windows has: file attributes, a file that another
// program holds locked, folder links (junctions), and whether the tests run under Wine.
#pragma once

#include <filesystem>
#include <string>

namespace tabrosa::cli::testing {

enum class FileAttribute { kReadOnly, kHidden };

// Gives `file` the attribute; false when the system refuses.
bool AddFileAttribute(const std::filesystem::path& file, FileAttribute attribute);

// Holds `file` open without sharing it, as an editor that locks its file does, while it lives.
class LockedFile {
 public:
  explicit LockedFile(const std::filesystem::path& file);
  ~LockedFile();
  LockedFile(const LockedFile&) = delete;
  LockedFile& operator=(const LockedFile&) = delete;
  bool IsLocked() const;

 private:
  void* handle_;
};

// A junction `link` to the folder `target` while it lives. Wine cannot make junctions: there
// the link is the host's symbolic link, which Wine shows as a reparse point, as Windows shows
// a junction; and it is removed by the host too, since Wine would remove the folder it leads
// to.
class FolderLink {
 public:
  FolderLink(const std::filesystem::path& target, const std::filesystem::path& link);
  ~FolderLink();
  FolderLink(const FolderLink&) = delete;
  FolderLink& operator=(const FolderLink&) = delete;
  // False when the system can make no such link.
  bool Made() const { return made_; }

 private:
  std::filesystem::path link_;
  bool made_ = false;
};

bool RunningUnderWine();

// The exit status of a console program ended by Ctrl+C, Ctrl+Break or a closed console.
inline constexpr int kStatusControlCExit = static_cast<int>(0xC000013A);

// Whether the tests run in a console (Wine, started by the tests, gives them none).
bool HasConsole();
// Sends Ctrl+Break to every program of the console but this one.
void SendCtrlBreak();
// Clears the console's screen and puts its cursor at the top.
bool ClearConsole();
// The first line of the console's screen, in UTF-8.
std::string ConsoleFirstLine();

}  // namespace tabrosa::cli::testing
