// The language server answering for a 20,000-line unit: the time from a request's body to
// the response's body (parsing, formatting the whole text, the edits, JSON), and the same
// through the framing. Editors wait for this on every format; it must stay well under 100 ms.
//
// The unit is the real units of tests/data one after the other, their leading spaces taken
// away, so that nearly every line gets an edit.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/text_lines.h"
#include "fileio/file_io.h"
#include "tabrosa-lsp/json_rpc.h"
#include "tabrosa-lsp/language_server.h"
#include "tabrosa-lsp/message_framing.h"

namespace tabrosa::lsp {
namespace {

constexpr std::size_t kLines = 20000;
constexpr const char* kUri = "file:///bench/unit.pas";

std::string Unindented(std::string_view line) {
  return std::string(line.substr(std::min(line.find_first_not_of(' '), line.size())));
}

// The units of tests/data repeated up to kLines lines with CR LF breaks; `indented` keeps
// their formatted indentation (then nothing is to change), else none is left.
std::string TwentyThousandLines(bool indented) {
  std::vector<std::string> units;
  for (const char* name : {"sample", "unit_classes", "unit_control_flow", "unit_customer_form"}) {
    std::string content;
    const std::string file =
        std::string(TABROSA_TEST_DATA_DIR "/") + name + (indented ? ".expected.pas" : ".pas");
    if (!ReadWholeFile(file, content).Ok()) throw std::runtime_error("cannot read " + file);
    units.push_back(std::move(content));
  }
  std::string text;
  std::size_t lines = 0;
  while (lines < kLines) {
    for (const std::string& unit : units) {
      for (std::string_view line : SplitLines(unit)) {
        if (lines == kLines) break;
        text += indented ? std::string(line) : Unindented(line);
        text += "\r\n";
        ++lines;
      }
    }
  }
  return text;
}

std::string Message(Json message) {
  message["jsonrpc"] = "2.0";
  return message.dump();
}

// A server with the unit open, as an editor leaves it.
class OpenUnit {
 public:
  explicit OpenUnit(bool indented) {
    server_.Receive(Message({{"id", 0}, {"method", "initialize"}, {"params", Json::object()}}));
    server_.Receive(Message({{"method", "textDocument/didOpen"},
                             {"params",
                              {{"textDocument",
                                {{"uri", kUri},
                                 {"languageId", "pascal"},
                                 {"version", 1},
                                 {"text", TwentyThousandLines(indented)}}}}}}));
    server_.Process();
  }
  LanguageServer& Server() { return server_; }

 private:
  SilentLog log_;
  LanguageServer server_{log_};
};

std::string FormattingRequest() {
  return Message({{"id", 1},
                  {"method", "textDocument/formatting"},
                  {"params",
                   {{"textDocument", {{"uri", kUri}}},
                    {"options", {{"tabSize", 2}, {"insertSpaces", true}}}}}});
}

void RunRequest(benchmark::State& state, OpenUnit& unit, const std::string& request) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    unit.Server().Receive(request);
    const std::vector<std::string> answers = unit.Server().Process();
    bytes = answers.front().size();
    benchmark::DoNotOptimize(answers);
  }
  state.counters["response_bytes"] = static_cast<double>(bytes);
}

void BM_FormattingEveryLineChanges(benchmark::State& state) {
  OpenUnit unit(false);
  RunRequest(state, unit, FormattingRequest());
}
BENCHMARK(BM_FormattingEveryLineChanges)->Unit(benchmark::kMillisecond);

void BM_FormattingNothingChanges(benchmark::State& state) {
  OpenUnit unit(true);
  RunRequest(state, unit, FormattingRequest());
}
BENCHMARK(BM_FormattingNothingChanges)->Unit(benchmark::kMillisecond);

void BM_RangeFormattingFiftyLines(benchmark::State& state) {
  OpenUnit unit(false);
  RunRequest(state, unit,
             Message({{"id", 1},
                      {"method", "textDocument/rangeFormatting"},
                      {"params",
                       {{"textDocument", {{"uri", kUri}}},
                        {"range",
                         {{"start", {{"line", 10000}, {"character", 0}}},
                          {"end", {{"line", 10050}, {"character", 0}}}}}}}}));
}
BENCHMARK(BM_RangeFormattingFiftyLines)->Unit(benchmark::kMillisecond);

void BM_OnTypeLineBreak(benchmark::State& state) {
  OpenUnit unit(false);
  RunRequest(state, unit,
             Message({{"id", 1},
                      {"method", "textDocument/onTypeFormatting"},
                      {"params",
                       {{"textDocument", {{"uri", kUri}}},
                        {"position", {{"line", 10000}, {"character", 0}}},
                        {"ch", "\n"}}}}));
}
BENCHMARK(BM_OnTypeLineBreak)->Unit(benchmark::kMillisecond);

// A character typed in the middle of the unit, and taken back: two incremental changes.
void BM_IncrementalChangeInTheMiddle(benchmark::State& state) {
  OpenUnit unit(false);
  const auto change = [](int version, Json range, const char* text) {
    return Message({{"method", "textDocument/didChange"},
                    {"params",
                     {{"textDocument", {{"uri", kUri}}, {"version", version}},
                      {"contentChanges", Json::array({{{"range", range}, {"text", text}}})}}}});
  };
  const Json at = {{"start", {{"line", 10000}, {"character", 0}}},
                   {"end", {{"line", 10000}, {"character", 0}}}};
  const Json typed = {{"start", {{"line", 10000}, {"character", 0}}},
                      {"end", {{"line", 10000}, {"character", 1}}}};
  const std::string insert = change(2, at, "x");
  const std::string remove = change(3, typed, "");
  for (auto _ : state) {
    unit.Server().Receive(insert);
    unit.Server().Receive(remove);
    benchmark::DoNotOptimize(unit.Server().Process());
  }
}
BENCHMARK(BM_IncrementalChangeInTheMiddle)->Unit(benchmark::kMicrosecond);

// The whole way of a formatting request as the program takes it: framed bytes in, framed
// bytes out.
void BM_FramedFormattingRoundTrip(benchmark::State& state) {
  OpenUnit unit(false);
  const std::string framed = FramedMessage(FormattingRequest());
  for (auto _ : state) {
    MessageReader reader;
    reader.Feed(framed);
    while (auto item = reader.Next()) unit.Server().Receive(item->text);
    std::string out;
    for (const std::string& answer : unit.Server().Process()) out += FramedMessage(answer);
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_FramedFormattingRoundTrip)->Unit(benchmark::kMillisecond);

void BM_DidOpen(benchmark::State& state) {
  const std::string open = Message({{"method", "textDocument/didOpen"},
                                    {"params",
                                     {{"textDocument",
                                       {{"uri", kUri},
                                        {"languageId", "pascal"},
                                        {"version", 1},
                                        {"text", TwentyThousandLines(false)}}}}}});
  OpenUnit unit(false);
  for (auto _ : state) {
    unit.Server().Receive(open);
    benchmark::DoNotOptimize(unit.Server().Process());
  }
}
BENCHMARK(BM_DidOpen)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tabrosa::lsp

BENCHMARK_MAIN();
