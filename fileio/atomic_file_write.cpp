// The part of FileReplacement that is the same on every system; what a replacement holds, and
// how it is written, committed and deleted, is in the system's own atomic_file_write.cpp.
#include "fileio/atomic_file_write.h"

namespace tabrosa {

FileReplacement::FileReplacement() = default;
FileReplacement::~FileReplacement() = default;

bool FileReplacement::Started() const {
  return pending_ != nullptr;
}

}  // namespace tabrosa
