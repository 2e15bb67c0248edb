// Loaded into tabrosa-format with LD_PRELOAD by the signal tests: when the command closes one
// of its temporary files, the file is complete and about to be renamed into place. There it
// tells the test so, by a byte on descriptor 3, and waits for the signal the test sends.
// Nothing of the command itself changes.
#include <dlfcn.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace {

using CloseFn = int (*)(int);

bool IsTemporaryFile(int fd) {
  char name[4096];
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t size = readlink(link.c_str(), name, sizeof name - 1);
  if (size <= 0) return false;
  name[size] = '\0';
  return std::strstr(name, ".tabrosa-") != nullptr;
}

}  // namespace

extern "C" int close(int fd) {
  if (fd != 3 && IsTemporaryFile(fd)) {
    const char ready = 'r';
    if (write(3, &ready, 1) == 1) {
      for (;;) pause();
    }
  }
  static const auto real = reinterpret_cast<CloseFn>(dlsym(RTLD_NEXT, "close"));
  return real(fd);
}
