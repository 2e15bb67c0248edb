// How long "Sourcecode formatting" takes on a 200,000-line unit, beside its two parts: the
// engine's own pass and the editor taking the new text. The menu command should need no
// more than twice the engine's time plus the editor's.
//
// And how much memory it takes on a unit whose result is ten times its size: run
//   app_format_bench --benchmark_filter=Tenfold
// alone, so that the peak is this benchmark's, and compare it with
//   app_format_bench --write-tenfold-unit=unit.pas && /usr/bin/time -v tabrosa-format unit.pas
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QTextDocument>

#include "app/form_lifetime.h"
#include "app/forms.h"
#include "app/tform1.h"
#include "engine/format.h"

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

// A unit that leaves one block open after every 82 procedures, 247 times: its lines move
// further right all the time, and the result is ten times the unit's size.
QString TenfoldUnit() {
  static const char* const kProcedure =
      "procedure P%1(const S: string);\nvar\ni, j: Integer;\nL: TStringList;\nbegin\n"
      "L := TStringList.Create;\ntry\nfor i := 0 to 10 do\nbegin\nif i mod 2 = 0 then\n"
      "L.Add(IntToStr(i))\nelse\nL.Add('odd begin'); // a begin in a comment\nend;\n"
      "finally\nL.Free;\nend;\nend;\n";
  QString text = QStringLiteral("unit Grow;\ninterface\nimplementation\n");
  int n = 0;
  for (int open = 0; open < 247; ++open) {
    for (int i = 0; i < 82; ++i) text += QString::fromLatin1(kProcedure).arg(n++);
    text += QStringLiteral("begin\n");
  }
  return text;
}

// The process's peak resident memory so far, in megabytes.
double PeakResidentMegabytes() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:"))
      return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
  return 0;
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
  const std::string formatted = FormatForEditor(Unit().toStdString());
  for (auto _ : state) {
    state.PauseTiming();
    ResetEditor();
    std::string result = formatted;
    state.ResumeTiming();
    Form1->MemoLines.SetUtf8Text(std::move(result));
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

// Loaded as a file is, then formatted from the menu once. Run alone (see the top).
void BM_FormatFromMenuTenfoldOutput(benchmark::State& state) {
  Form1->MemoLines.LoadFromBytes(TenfoldUnit().toUtf8().toStdString());
  QApplication::processEvents();
  state.counters["peak_rss_loaded_MB"] = PeakResidentMegabytes();
  for (auto _ : state) Form1->Quelltextstrukturieren1->trigger();
  state.counters["peak_rss_MB"] = PeakResidentMegabytes();
}
BENCHMARK(BM_FormatFromMenuTenfoldOutput)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace tabrosa

int main(int argc, char** argv) {
  using namespace tabrosa;
  const QByteArray writeOption("--write-tenfold-unit=");
  if (argc == 2 && QByteArray(argv[1]).startsWith(writeOption)) {
    QFile unit(QFile::decodeName(QByteArray(argv[1]).mid(writeOption.size())));
    return unit.open(QIODevice::WriteOnly) && unit.write(TenfoldUnit().toUtf8()) >= 0 ? 0 : 1;
  }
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
