#include "commandline/in_place.h"

#include <cstring>

#include "commandline/buffered_sink.h"
#include "commandline/command_report.h"
#include "fileio/quoted_name.h"
#include "fileio/temporary_name.h"

namespace tabrosa::cli {

namespace {

// The new content as it comes: compared with the old one while they agree, then written into
// the replacement, the agreeing part first.
class Rewriting final : public TextSink {
 public:
  Rewriting(std::string_view old, const FileRewrite& rewrite) : old_(old), rewrite_(rewrite) {}

  bool Take(std::string_view piece) override {
    if (!written_.Ok()) return false;
    if (!replacement_.Started()) {
      if (agreed_ + piece.size() <= old_.size() &&
          std::memcmp(old_.data() + agreed_, piece.data(), piece.size()) == 0) {
        agreed_ += piece.size();
        return true;
      }
      if (!Begin()) return false;
    }
    if (!buffered_.Take(piece)) return false;
    return written_.Ok();
  }

  // The new content has ended; false when it could not be written.
  bool Finish() {
    // Shorter than the old one, and the same as far as it goes: a change too.
    if (!replacement_.Started() && agreed_ < old_.size() && written_.Ok()) Begin();
    if (replacement_.Started()) buffered_.Flush();
    return written_.Ok();
  }

  bool Changed() const { return replacement_.Started(); }
  IoResult Commit() { return replacement_.Commit(); }
  const IoResult& WriteResult() const { return written_; }

 private:
  // Writes what reaches the replacement, in pieces of some size.
  class ReplacementWriter final : public TextSink {
   public:
    explicit ReplacementWriter(Rewriting& owner) : owner_(owner) {}
    bool Take(std::string_view piece) override {
      owner_.written_ = owner_.replacement_.Write(piece);
      return owner_.written_.Ok();
    }

   private:
    Rewriting& owner_;
  };

  bool Begin() {
    written_ = rewrite_.BeginReplacement(replacement_);
    return written_.Ok() && buffered_.Take(old_.substr(0, agreed_));
  }

  std::string_view old_;
  const FileRewrite& rewrite_;
  std::size_t agreed_ = 0;  // the new content's first bytes are the old one's
  FileReplacement replacement_;
  IoResult written_ = IoResult::Success();
  ReplacementWriter writer_{*this};
  BufferedSink buffered_{writer_};
};

// Reports, naming the file `label`, anything but plain success of giving the file that
// `rewrite` read its new content, whole or in pieces: `written` is how that went. Answers
// whether the file now holds the new content.
bool ReportReplacement(const FileRewrite& rewrite, std::string_view label, const IoResult& written,
                       FileReport& report) {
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

// What a rewrite of the file `label` ended by force left beside it, in its folder: the file
// `left`, which is only named here, never removed, since the user decides about it.
std::string LeftBehindMessage(std::string_view label, std::string_view left) {
  const bool backup = left.find(kBackupTag) != std::string_view::npos;
  return "warning: the folder of " + NameInMessage(label) + " holds " + NameInMessage(left) +
         (backup ? ", the old text kept by an earlier rewrite that was ended by force after it "
                   "gave the file its new text; it can be removed"
                 : ", the unfinished new text of an earlier rewrite that was ended by force, "
                   "which left the file as it was; it can be removed");
}

}  // namespace

bool RewriteFileContent(const std::string& file, std::string_view label, const ContentMaker& format,
                        FileReport& report) {
  FileRewrite rewrite;
  if (IoResult located = rewrite.Locate(file); !located.Ok()) {
    report.Problem("cannot read", label, located);
    return false;
  }
  for (const std::string& left : rewrite.LeftBehind()) {
    report.Warning(LeftBehindMessage(label, left));
  }
  if (IoResult regular = rewrite.CheckRegularFile(); !regular.Ok()) {
    report.Problem("cannot rewrite", label, regular);
    return false;
  }
  FileContent content;
  if (IoResult read = rewrite.Read(content); !read.Ok()) {
    report.Problem("cannot read", label, read);
    return false;
  }
  Rewriting rewriting(content.View(), rewrite);
  const IoResult formatting = format(content.View(), rewriting);
  if (rewriting.WriteResult().Ok() && !formatting.Ok()) {
    report.Problem("cannot read", label, formatting);
    return false;
  }
  if (!rewriting.Finish())
    return ReportReplacement(rewrite, label, rewriting.WriteResult(), report);
  // An unchanged file is not touched: its time stamp stays, and build tools stay quiet.
  if (!rewriting.Changed()) return false;
  return ReportReplacement(rewrite, label, rewriting.Commit(), report);
}

bool ReplaceReadFile(const FileRewrite& rewrite, std::string_view label, std::string_view data,
                     FileReport& report) {
  return ReportReplacement(rewrite, label, rewrite.Replace(data), report);
}

bool RewriteFileContent(const std::string& file, std::string_view label,
                        const ContentFormatter& format, FileReport& report) {
  return RewriteFileContent(file, label,
                            ContentMaker([&format](std::string_view content, TextSink& sink) {
                              std::string formatted;
                              IoResult result = format(content, formatted);
                              if (result.Ok()) sink.Take(formatted);
                              return result;
                            }),
                            report);
}

}  // namespace tabrosa::cli
