/*
 * Returns a fixed Pascal procedure, written almost without indentation, as one string. Its loops
 * show a small body in several shapes: a single statement, an if on one line, an if with its
 * statement on the next, and nested begin blocks with an else.
 */
#include "app/sample_text.h"

#include <QStringList>

namespace tabrosa {

QString SampleText() {
  // Built once, on the first call; later calls only join the lines again.
  static const QStringList lines = {
      QStringLiteral("procedure Execute (test: String);"),
      QStringLiteral("var"),
      QStringLiteral("e, f : Integer;"),
      QStringLiteral("TempList : TStringList;"),
      QString(),
      QStringLiteral("begin"),
      QStringLiteral("TempList := TStringList.Create;"),
      QStringLiteral("TempList.Clear;"),
      QStringLiteral(" "),
      QStringLiteral("For e := 0 to 10 Do"),
      QStringLiteral("TempList.Add ('test');"),
      QStringLiteral(" "),
      QStringLiteral("For e := 0 to 10 Do"),
      QStringLiteral("if e < 0 then TempList.Add ('test');"),
      QStringLiteral(" "),
      QStringLiteral("For e := 0 to 10 Do"),
      QStringLiteral("if e < 0 then"),
      QStringLiteral("TempList.Add ('test');"),
      QStringLiteral(" "),
      QStringLiteral("For e := 0 to 10 Do"),
      QStringLiteral("begin"),
      QStringLiteral(" if e < 0 then"),
      QStringLiteral("begin"),
      QStringLiteral("TempList.Add ('test');"),
      QStringLiteral("end"),
      QStringLiteral("else"),
      QStringLiteral("begin"),
      QStringLiteral("TempList.Add ('test');"),
      QStringLiteral("end;"),
      QStringLiteral(" "),
      QStringLiteral("if e <0 then f := 4"),
      QStringLiteral("else f:=5;"),
      QStringLiteral("end;"),
      QStringLiteral("end;"),
  };
  QString text;
  // The last line gets its "\n" too, and the empty entry becomes a line of its own.
  for (const QString& line : lines) text += line + u'\n';
  return text;
}

}  // namespace tabrosa
