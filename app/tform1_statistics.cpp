// "Sourcecode information": counts rows, words, characters, keywords and semicolons of the
// editor's text and shows the report in the statistics window.
#include "app/forms.h"
#include "app/text_codec.h"
#include "app/tform1.h"
#include "engine/text_lines.h"
#include "stats/statistics_report.h"
#include "stats/statistics_window.h"

namespace tabrosa {

void TForm1::QuelltextInformationen1Click() {
  // The counts are taken on the bytes the text has in its file's encoding (without a
  // byte-order mark, which is no part of the text). A character typed that the file's
  // encoding cannot hold yet is counted in UTF-8.
  const QString text = MemoLines.Text();
  TFileText WorkLines = FileText(text, MemoLines.Encoding());
  if (WorkLines.unencodableAt >= 0) WorkLines = FileText(text, TextEncoding::kUtf8);
  Form3->ShowReport(BuildStatisticsReport(SplitLines(WorkLines.bytes)));
}

}  // namespace tabrosa
