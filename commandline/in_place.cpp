#include "in_place.h"

#include "atomic_file_write.h"
#include "command_report.h"

namespace tabrosa::cli {

bool RewriteFileContent(const std::string& file, std::string_view label,
                        const ContentFormatter& format, FileReport& report) {
  FileRewrite rewrite;
  if (IoResult located = rewrite.Locate(file); !located.Ok()) {
    report.Problem("cannot read", label, located);
    return false;
  }
  if (IoResult regular = rewrite.CheckRegularFile(); !regular.Ok()) {
    report.Problem("cannot rewrite", label, regular);
    return false;
  }
  std::string content;
  if (IoResult read = rewrite.Read(content); !read.Ok()) {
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

  const IoResult written = rewrite.Replace(formatted);
  if (!written.Ok()) {
    report.Problem("cannot write", label, written);
    return false;
  }
  if (std::string loss = LossMessage(label, written); !loss.empty())
    report.Warning(std::move(loss));
  return true;
}

}  // namespace tabrosa::cli
