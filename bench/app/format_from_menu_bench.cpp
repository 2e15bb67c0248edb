// How long "Sourcecode formatting" takes on a 200,000-line unit, beside its two parts: the
// engine's own pass and the editor taking the new text. The menu command should need no
// more than twice the engine's time plus the editor's.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTextDocument>

#include "format.h"
#include "forms.h"
#include "tform1.h"

namespace tabrosa {
namespace {

constexpr int kLines = 200'000;

// A unit of procedures with loops, conditions, try blocks and comments, none of it indented.
QString LongUnit() {
  static const char* const kProcedure[] = {
      "procedure P%1(const S: string);",
      "var",
      "i, j: Integer;",
      "L: TStringList;",
      "begin",
      "L := TStringList.Create;",
      "try",
      "for i := 0 to 10 do",
      "begin",
      "if i mod 2 = 0 then",
      "L.Add(IntToStr(i))",
      "else",
      "L.Add('odd begin'); // a begin in a comment",
      "end;",
      "case j of",
      "0: L.Clear;",
      "end;",
      "while j < 3 do",
      "Inc(j);",
      "{ a comment",
      "  over two lines }",
      "finally",
      "L.Free;",
      "end;",
      "end;",
  };
  QString text = QStringLiteral("unit Big;\ninterface\nimplementation\n");
  int lines = 3;
  for (int n = 0; lines < kLines - 1; ++n)
    for (const char* line : kProcedure) {
      if (lines == kLines - 1) break;
      const QString lineText = QString::fromLatin1(line);
      text += (lineText.contains(u'%') ? lineText.arg(n) : lineText) + u'\n';
      ++lines;
    }
  text += QStringLiteral("end.\n");
  return text;
}

const QString& Unit() {
  static const QString unit = LongUnit();
  return unit;
}

void ResetEditor() {
  Form1->Memo->setPlainText(Unit());
  Form1->Memo->document()->clearUndoRedoStacks();
  QApplication::processEvents();
}

// The engine's result with the editor's "\n" line breaks.
std::string FormatForEditor(const std::string& text) {
  FormatOptions options;
  options.lineBreak = "\n";
  return FormatText(text, StoredKeywordLists(), options);
}

void BM_EngineFormatText(benchmark::State& state) {
  const std::string text = Unit().toStdString();
  for (auto _ : state) benchmark::DoNotOptimize(FormatForEditor(text));
}
BENCHMARK(BM_EngineFormatText)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_EditorTakesText(benchmark::State& state) {
  const QString formatted = QString::fromStdString(FormatForEditor(Unit().toStdString()));
  for (auto _ : state) {
    state.PauseTiming();
    ResetEditor();
    state.ResumeTiming();
    Form1->MemoLines.SetText(formatted);
  }
}
BENCHMARK(BM_EditorTakesText)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_FormatFromMenu(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    ResetEditor();
    state.ResumeTiming();
    Form1->Quelltextstrukturieren1->trigger();
  }
  state.counters["lines"] = Form1->MemoLines.Count();
}
BENCHMARK(BM_FormatFromMenu)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// A unit that is formatted already: the editor keeps its text, so this is the pass as the
// menu runs it, progress panel included.
void BM_FormatFromMenuFormattedUnit(benchmark::State& state) {
  const QString formatted = QString::fromStdString(FormatForEditor(Unit().toStdString()));
  Form1->Memo->setPlainText(formatted);
  QApplication::processEvents();
  for (auto _ : state) Form1->Quelltextstrukturieren1->trigger();
  if (Form1->Memo->document()->availableUndoSteps() != 0) state.SkipWithError("text changed");
}
BENCHMARK(BM_FormatFromMenuFormattedUnit)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

}  // namespace
}  // namespace tabrosa

int main(int argc, char** argv) {
  using namespace tabrosa;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  CreateForms();
  Form1->show();
  QApplication::processEvents();

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  DestroyForms();
  return 0;
}
