#include "in_place.h"

#include <sys/stat.h>

#include <cerrno>

#include "atomic_file_write.h"
#include "command_report.h"
#include "path_walk.h"

namespace tabrosa::cli {

bool RewriteFileContent(const std::string& file, std::string_view label,
                        const ContentFormatter& format, FileReport& report) {
  FileLocation location;
  IoResult located = LocateFile(file, location);
  if (located.Ok() && !location.exists) located = IoResult::FromErrno(ENOENT);
  if (!located.Ok()) {
    report.Problem("cannot read", label, located);
    return false;
  }
  // A pipe would block the read, a device might never end it, and neither could be replaced
  // by a file.
  struct stat info {};
  if (fstatat(location.folder.Get(), location.name.c_str(), &info, 0) == 0 &&
      !S_ISREG(info.st_mode)) {
    report.Problem("cannot rewrite", label, IoResult::Failure(std::string(kNotARegularFile)));
    return false;
  }

  std::string content;
  if (IoResult read = ReadRegularFile(location.folder.Get(), location.name, content); !read.Ok()) {
    report.Problem("cannot read", label, read);
    return false;
  }
  std::string formatted;
  if (IoResult formatting = format(content, formatted); !formatting.Ok()) {
    report.Problem("cannot read", label, formatting);
    return false;
  }
  // An unchanged file is not touched: its time stamp stays, and build tools stay quiet.
  if (formatted == content) return false;
  content = std::string();

  const IoResult written = ReplaceFileContent(location, formatted);
  if (!written.Ok()) {
    report.Problem("cannot write", label, written);
    return false;
  }
  if (std::string loss = LossMessage(label, written); !loss.empty())
    report.Warning(std::move(loss));
  return true;
}

}  // namespace tabrosa::cli
