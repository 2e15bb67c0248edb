// POSIX systems.
#include "tests/support/time_put_back.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "tests/support/scratch_folder.h"

namespace tabrosa::cli::testing {

namespace {

bool SameTime(const struct timespec& a, const struct timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

}  // namespace

bool WriteAndPutTimeBack(const std::filesystem::path& file, std::string_view bytes) {
  struct stat before {};
  if (stat(file.c_str(), &before) != 0) return false;
  // The first entry is the access time, left as it is; the second is the old time of writing.
  const struct timespec times[2] = {{0, UTIME_OMIT}, before.st_mtim};
  for (int attempt = 0; attempt < 1'000'000; ++attempt) {
    WriteBytes(file, bytes);
    struct stat now {};
    if (utimensat(AT_FDCWD, file.c_str(), times, 0) != 0 || stat(file.c_str(), &now) != 0) {
      return false;
    }
    // utimensat cannot set the time of change, so a difference here shows that the clock has
    // ticked since `before`. Otherwise the whole write is repeated.
    if (!SameTime(now.st_ctim, before.st_ctim)) return true;
  }
  return false;
}

}  // namespace tabrosa::cli::testing
