// Loaded into a program with LD_PRELOAD by the tests of RenamePause. Where TABROSA_PAUSE_AT
// says, it tells the test by a byte on descriptor 3 and waits until the test lets it go on
// (it then reads the end of descriptor 3):
//
// - "rename" (the default): when the program closes one of its temporary files, which is
//   then complete and about to be renamed into place;
// - "create": right after the program created one of its temporary files.
//
// Nothing of the program itself changes.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using CloseFn = int (*)(int);
using OpenAtFn = int (*)(int, const char*, int, ...);

bool PausesAt(const char* point) {
  const char* chosen = std::getenv("TABROSA_PAUSE_AT");
  return std::strcmp(chosen != nullptr ? chosen : "rename", point) == 0;
}

bool IsTemporaryName(const char* name) {
  return name != nullptr && std::strstr(name, ".tabrosa-") != nullptr;
}

bool IsTemporaryFile(int fd) {
  char name[4096];
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t size = readlink(link.c_str(), name, sizeof name - 1);
  if (size <= 0) return false;
  name[size] = '\0';
  return IsTemporaryName(name);
}

// Reports, then waits for the test to let the thread go on.
void Pause() {
  const int savedErrno = errno;
  const char ready = 'r';
  if (write(3, &ready, 1) == 1) {
    char ignored = 0;
    while (read(3, &ignored, 1) != 0) {
    }
  }
  errno = savedErrno;
}

int OpenAt(const char* symbol, int folder, const char* name, int flags, mode_t mode) {
  const auto real = reinterpret_cast<OpenAtFn>(dlsym(RTLD_NEXT, symbol));
  const int fd = real(folder, name, flags, mode);
  if (fd >= 0 && (flags & O_CREAT) != 0 && IsTemporaryName(name) && PausesAt("create")) Pause();
  return fd;
}

}  // namespace

extern "C" int close(int fd) {
  if (fd != 3 && PausesAt("rename") && IsTemporaryFile(fd)) Pause();
  static const auto real = reinterpret_cast<CloseFn>(dlsym(RTLD_NEXT, "close"));
  return real(fd);
}

extern "C" int openat(int folder, const char* name, int flags, ...) {
  va_list rest;
  va_start(rest, flags);
  const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) != 0 ? va_arg(rest, mode_t) : 0;
  va_end(rest);
  return OpenAt("openat", folder, name, flags, mode);
}

extern "C" int openat64(int folder, const char* name, int flags, ...) {
  va_list rest;
  va_start(rest, flags);
  const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) != 0 ? va_arg(rest, mode_t) : 0;
  va_end(rest);
  return OpenAt("openat64", folder, name, flags, mode);
}
