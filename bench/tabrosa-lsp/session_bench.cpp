// An editor session with tabrosa-lsp on a real unit, as the server lives it: the unit
// opened with its leading spaces stripped, formatted whole, the edits echoed back as the
// client applies them (one didChange holding them all, as eglot and VS Code send it; or one
// didChange for each line, as Neovim sends it), then a keystroke on the last line and an
// on-type request there. Each step's time is a counter of its own.
//
// The unit is TABROSA_BENCH_UNIT, or else the largest unit of Debian's fpc-source that
// holds 20,000 to 30,000 lines (fcl-passrc's pasresolver.pp); UTF-8 with a byte-order mark
// and CR LF breaks, as a Delphi unit is.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fileio/file_io.h"
#include "tabrosa-lsp/json_rpc.h"
#include "tabrosa-lsp/language_server.h"

namespace tabrosa::lsp {
namespace {

constexpr const char* kUri = "file:///bench/session.pas";
// The unit, in whichever version of fpc-source is installed.
std::string DefaultUnit() {
  std::error_code error;
  for (const auto& version : std::filesystem::directory_iterator("/usr/share/fpcsrc", error)) {
    const std::filesystem::path unit =
        version.path() / "packages" / "fcl-passrc" / "src" / "pasresolver.pp";
    if (std::filesystem::exists(unit, error)) return unit.string();
  }
  return {};
}

// The unit's lines without their leading blanks, CR LF after each, behind a UTF-8 mark.
std::string StrippedUnit() {
  const char* named = std::getenv("TABROSA_BENCH_UNIT");
  std::string content;
  const std::string path = named != nullptr ? std::string(named) : DefaultUnit();
  if (path.empty() || !ReadWholeFile(path, content).Ok()) return {};
  std::string text = "\xEF\xBB\xBF";
  std::size_t start = 0;
  while (start < content.size()) {
    std::size_t end = content.find('\n', start);
    if (end == std::string::npos) end = content.size();
    std::string_view line(content.data() + start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
    text += line;
    text += "\r\n";
    start = end + 1;
  }
  return text;
}

std::string Message(Json message) {
  message["jsonrpc"] = "2.0";
  return message.dump();
}

Json Position(std::size_t line, std::size_t character) {
  return {{"line", line}, {"character", character}};
}

std::string DidChange(int version, Json changes) {
  return Message({{"method", "textDocument/didChange"},
                  {"params",
                   {{"textDocument", {{"uri", kUri}, {"version", version}}},
                    {"contentChanges", std::move(changes)}}}});
}

// The lines of `text` as the protocol splits them (CR LF here).
std::vector<std::string_view> LinesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string_view::npos;
       start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  lines.push_back(text.substr(start));
  return lines;
}

// The client's buffer after `edits`, from the last one back.
std::string Applied(std::string text, const Json& edits) {
  const std::vector<std::string_view> lines = LinesOf(text);
  std::vector<std::size_t> starts;
  for (const std::string_view line : lines) starts.push_back(line.data() - text.data());
  // Positions here are ASCII spaces at line starts, behind the three-byte mark on line 0
  // (one UTF-16 unit), and line ends, so units are bytes apart from the mark.
  const auto offset = [&](const Json& position) {
    const std::size_t line = position["line"];
    const std::size_t character = position["character"];
    return starts.at(line) + character + (line == 0 && character > 0 ? 2 : 0);
  };
  for (auto edit = edits.rbegin(); edit != edits.rend(); ++edit) {
    const std::size_t from = offset((*edit)["range"]["start"]);
    const std::size_t to = offset((*edit)["range"]["end"]);
    text.replace(from, to - from, (*edit)["newText"].get<std::string>());
  }
  return text;
}

// What Neovim sends for a format applied: a change for each line whose text changed,
// replacing its leading spaces.
std::vector<Json> ChangePerLine(std::string_view before, std::string_view after) {
  const std::vector<std::string_view> old = LinesOf(before);
  const std::vector<std::string_view> now = LinesOf(after);
  std::vector<Json> changes;
  for (std::size_t i = 0; i < old.size() && i < now.size(); ++i) {
    if (old[i] == now[i]) continue;
    const std::size_t mark = i == 0 ? 3 : 0;
    const auto spaces = [mark](std::string_view line) {
      return std::min(line.find_first_not_of(' ', mark), line.size()) - mark;
    };
    const std::size_t oldSpaces = spaces(old[i]);
    const std::size_t newSpaces = spaces(now[i]);
    const std::size_t at = mark > 0 ? 1 : 0;
    changes.push_back(
        Json::array({{{"range", {{"start", Position(i, at)}, {"end", Position(i, at + oldSpaces)}}},
                      {"text", std::string(newSpaces, ' ')}}}));
  }
  return changes;
}

double Milliseconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count();
}

void RunSession(benchmark::State& state, bool changePerLine) {
  const std::string unit = StrippedUnit();
  if (unit.empty()) {
    state.SkipWithError("no unit: set TABROSA_BENCH_UNIT or install fpc-source");
    return;
  }
  const std::size_t lines = LinesOf(unit).size();
  double open = 0, format = 0, echo = 0, keystroke = 0, onType = 0;
  std::size_t edits = 0;
  for (auto _ : state) {
    SilentLog log;
    LanguageServer server(log);
    server.Receive(Message({{"id", 0}, {"method", "initialize"}, {"params", Json::object()}}));
    server.Process();
    auto start = std::chrono::steady_clock::now();
    server.Receive(
        Message({{"method", "textDocument/didOpen"},
                 {"params",
                  {{"textDocument",
                    {{"uri", kUri}, {"languageId", "pascal"}, {"version", 1}, {"text", unit}}}}}}));
    server.Process();
    open += Milliseconds(start);

    start = std::chrono::steady_clock::now();
    server.Receive(Message({{"id", 1},
                            {"method", "textDocument/formatting"},
                            {"params", {{"textDocument", {{"uri", kUri}}}}}}));
    const Json result = Json::parse(server.Process().at(0))["result"];
    format += Milliseconds(start);
    edits = result.size();

    // The echo, made before the clock runs: the client's own work.
    const std::string formatted = Applied(unit, result);
    std::vector<std::string> echoes;
    if (changePerLine) {
      int version = 2;
      for (Json& change : ChangePerLine(unit, formatted)) {
        echoes.push_back(DidChange(version++, std::move(change)));
      }
    } else {
      // As VS Code sends them: from the last edit back, each in the text the one before left.
      Json changes = Json::array();
      for (auto edit = result.rbegin(); edit != result.rend(); ++edit) {
        changes.push_back({{"range", (*edit)["range"]}, {"text", (*edit)["newText"]}});
      }
      echoes.push_back(DidChange(2, std::move(changes)));
    }
    start = std::chrono::steady_clock::now();
    for (const std::string& change : echoes) server.Receive(change);
    server.Process();
    echo += Milliseconds(start);
    // The server holds what the client holds: formatting it again changes nothing.
    server.Receive(Message({{"id", 3},
                            {"method", "textDocument/formatting"},
                            {"params", {{"textDocument", {{"uri", kUri}}}}}}));
    if (!Json::parse(server.Process().at(0))["result"].empty()) {
      state.SkipWithError("the server's text is not the client's after the echo");
      return;
    }

    // A line break typed at the end of the last line but one, then on-type formatting there.
    const std::size_t last = lines - 2;
    const std::size_t end = LinesOf(formatted)[last].size();
    start = std::chrono::steady_clock::now();
    server.Receive(DidChange(
        100000,
        Json::array({{{"range", {{"start", Position(last, end)}, {"end", Position(last, end)}}},
                      {"text", "\r\n"}}})));
    server.Process();
    keystroke += Milliseconds(start);
    start = std::chrono::steady_clock::now();
    server.Receive(Message({{"id", 2},
                            {"method", "textDocument/onTypeFormatting"},
                            {"params",
                             {{"textDocument", {{"uri", kUri}}},
                              {"position", Position(last + 1, 0)},
                              {"ch", "\n"},
                              {"options", {{"tabSize", 2}, {"insertSpaces", true}}}}}}));
    benchmark::DoNotOptimize(server.Process());
    onType += Milliseconds(start);
  }
  const auto perIteration = [&](double total) {
    return benchmark::Counter(total / static_cast<double>(state.iterations()));
  };
  state.counters["lines"] = static_cast<double>(lines);
  state.counters["edits"] = static_cast<double>(edits);
  state.counters["open_ms"] = perIteration(open);
  state.counters["format_ms"] = perIteration(format);
  state.counters["echo_ms"] = perIteration(echo);
  state.counters["keystroke_ms"] = perIteration(keystroke);
  state.counters["on_type_ms"] = perIteration(onType);
}

void BM_SessionEchoAsOneChange(benchmark::State& state) {
  RunSession(state, false);
}
BENCHMARK(BM_SessionEchoAsOneChange)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SessionEchoAsAChangePerLine(benchmark::State& state) {
  RunSession(state, true);
}
BENCHMARK(BM_SessionEchoAsAChangePerLine)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace tabrosa::lsp

BENCHMARK_MAIN();
