// Windows only: opening what a path leads to, and the steps of reading and safe writing that
// work on open handles and on files named by their folder and name.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "fileio/file_content.h"
#include "fileio/file_identity.h"
#include "fileio/io_result.h"
#include "fileio/windows/unique_handle.h"

namespace tabrosa {

// Opens what `path` leads to, links and junctions followed, only to ask about it (where it
// is, what it is): no access rights are needed, and folders open too.
UniqueHandle OpenToLookAt(const std::wstring& path);

// Reads everything from `handle` up to its end; a pipe's closed writing end is its end.
IoResult ReadAllFrom(HANDLE handle, FileContent& content);

// The identity, size and times of last writing and last change of the open file `handle`,
// and, when `links` is given, how many names it has.
bool VersionOf(HANDLE handle, FileVersion& version, std::uint64_t* links = nullptr);

// Opens the regular file at `path` for reading and reads it whole; anything else (a folder,
// a device, a pipe) is refused with kNotARegularFile. `version`, when given, is what the file
// was as it was read, and `links` how many names it had.
IoResult ReadRegularFile(const std::wstring& path, FileContent& content,
                         FileVersion* version = nullptr, std::uint64_t* links = nullptr);
IoResult ReadRegularFile(const std::wstring& path, std::string& content);

}  // namespace tabrosa
