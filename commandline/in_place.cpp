#include "in_place.h"

#include "command_report.h"
#include "quoted_name.h"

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
  return ReplaceReadFile(rewrite, label, formatted, report);
}

bool ReplaceReadFile(const FileRewrite& rewrite, std::string_view label, std::string_view data,
                     FileReport& report) {
  const IoResult written = rewrite.Replace(data);
  if (!written.Ok() && written.Reason() == kChangedSinceRead) {
    report.Problem(NameInMessage(label) + " " + std::string(kChangedSinceRead) + "; left as it is");
    return false;
  }
  if (!written.Ok()) {
    report.Problem("cannot write", label, written);
    return false;
  }
  if (std::string loss = LossMessage(label, written); !loss.empty()) {
    report.Warning(std::move(loss));
  }
  if (rewrite.Links() > 1) {
    report.Warning("warning: " + NameInMessage(label) + " had " + std::to_string(rewrite.Links()) +
                   " links; the other names keep the old text");
  }
  return true;
}

}  // namespace tabrosa::cli
