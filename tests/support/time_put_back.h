// Another program's write that leaves no trace in the file's size or time of last writing, as
// some programs write: new bytes of the same size in place, then the time put back.
#pragma once

#include <filesystem>
#include <string_view>

namespace tabrosa::cli::testing {

// Writes `bytes` (as many as `file` holds) over the file's content in place and gives it back
// the time of last writing it had. The system's own time of change moves with its clock, which
// may tick more coarsely than a write takes: the write is made again until that time has
// moved. False when it never does (a file system that keeps none).
bool WriteAndPutTimeBack(const std::filesystem::path& file, std::string_view bytes);

}  // namespace tabrosa::cli::testing
