// "Sourcecode information": counts rows, words, characters, keywords and semicolons of the
// editor's text and shows the report in the statistics window.
#include "forms.h"
#include "statistics_report.h"
#include "statistics_window.h"
#include "text_codec.h"
#include "text_lines.h"
#include "tform1.h"

namespace tabrosa {

void TForm1::QuelltextInformationen1Click() {
  // The counts are taken on the bytes the text has in its file's encoding (without a
  // byte-order mark, which is no part of the text). A character typed that the file's
  // encoding cannot hold yet is counted in UTF-8.
  const QString text = Form1->MemoLines.Text();
  const TTextEncoding encoding = Form1->MemoLines.Encoding() == TTextEncoding::Windows1252
                                     ? TTextEncoding::Windows1252
                                     : TTextEncoding::Utf8;
  TEncodedText WorkLines = EncodeText(text, encoding);
  if (WorkLines.unencodableAt >= 0) WorkLines = EncodeText(text, TTextEncoding::Utf8);
  const std::string_view bytes(WorkLines.bytes.constData(),
                               static_cast<std::size_t>(WorkLines.bytes.size()));
  Form3->ShowReport(BuildStatisticsReport(SplitLines(bytes)));
}

}  // namespace tabrosa
