#include "in_place.h"

#include <sys/stat.h>

#include <cerrno>

#include "atomic_file_write.h"
#include "command_report.h"
#include "file_text_format.h"
#include "path_walk.h"

namespace tabrosa::cli {

bool RewriteInPlace(const std::string& file, const CommandOptions& options,
                    const StandardStreams& streams) {
  FileLocation location;
  IoResult located = LocateFile(file, location);
  if (located.Ok() && !location.exists) located = IoResult::FromErrno(ENOENT);
  if (!located.Ok()) {
    ReportFileProblem(streams, "cannot read", file, located);
    return false;
  }
  // A pipe would block the read, a device might never end it, and neither could be replaced
  // by a file.
  struct stat info {};
  if (fstatat(location.folder.Get(), location.name.c_str(), &info, 0) == 0 &&
      !S_ISREG(info.st_mode)) {
    ReportFileProblem(streams, "cannot rewrite", file,
                      IoResult::Failure(std::string(kNotARegularFile)));
    return false;
  }

  std::string content;
  if (IoResult read = ReadRegularFile(location.folder.Get(), location.name, content); !read.Ok()) {
    ReportFileProblem(streams, "cannot read", file, read);
    return false;
  }
  std::string formatted;
  if (IoResult format = FormatFileText(content, options.eol, options.engine, formatted);
      !format.Ok()) {
    ReportFileProblem(streams, "cannot read", file, format);
    return false;
  }
  // An unchanged file is not touched: its time stamp stays, and build tools stay quiet.
  if (formatted == content) return true;
  content = std::string();

  const IoResult written = ReplaceFileContent(location, formatted);
  if (!written.Ok()) {
    ReportFileProblem(streams, "cannot write", file, written);
    return false;
  }
  ReportLoss(streams, file, written);
  return true;
}

}  // namespace tabrosa::cli
