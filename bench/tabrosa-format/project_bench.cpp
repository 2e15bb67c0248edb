// Speed of the project batch as tabrosa-format --project runs it: 1,000 source files of 2,000
// lines each, read, formatted and written safely into the output folder; beside it the same
// formatting without any file work, to show what the files cost, the formatting of the same
// text in UTF-16, and -i on 200 of the files.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/text_lines.h"
#include "formatting/file_text_format.h"
#include "tabrosa-format/format_command.h"
#include "tabrosa-format/project_command.h"
#include "textfile/utf16_text.h"

namespace tabrosa {
namespace {

namespace fs = std::filesystem;

constexpr int kFiles = 1000;
constexpr std::size_t kLinesPerFile = 2000;

std::string ReadFixture(const char* name) {
  std::ifstream in(fs::path(TABROSA_TEST_DATA) / name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The fixture units' lines over and over, each file starting at another line, CR LF breaks.
std::vector<std::string> SourceFiles() {
  const std::string units = ReadFixture("unit_customer_form.pas") +
                            ReadFixture("unit_classes.pas") + ReadFixture("unit_control_flow.pas");
  const auto lines = SplitLines(units);
  std::vector<std::string> files;
  for (int f = 0; f < kFiles; ++f) {
    std::string text;
    for (std::size_t i = 0; i < kLinesPerFile; ++i) {
      text += lines[(static_cast<std::size_t>(f) * 7 + i) % lines.size()];
      text += "\r\n";
    }
    files.push_back(std::move(text));
  }
  return files;
}

// A temporary project folder with the source files, removed at the end of the program.
class ProjectFolder {
 public:
  ProjectFolder() : files_(SourceFiles()) {
    // A new folder of a random name: creating it fails if the name is taken.
    std::random_device random;
    path_ = fs::temp_directory_path() / ("tabrosa-project-bench-" + std::to_string(random()));
    if (!fs::create_directory(path_)) throw std::runtime_error("folder exists: " + path_.string());
    for (int f = 0; f < kFiles; ++f) {
      std::ofstream out(path_ / ("unit" + std::to_string(f) + ".pas"), std::ios::binary);
      out << files_[static_cast<std::size_t>(f)];
    }
  }
  ~ProjectFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }

  const fs::path& Path() const { return path_; }
  const std::vector<std::string>& Files() const { return files_; }
  std::size_t Bytes() const {
    std::size_t bytes = 0;
    for (const std::string& file : files_) bytes += file.size();
    return bytes;
  }

 private:
  std::vector<std::string> files_;
  fs::path path_;
};

const ProjectFolder& Folder() {
  static const ProjectFolder folder;
  return folder;
}

void BM_ProjectBatch(benchmark::State& state) {
  const ProjectFolder& folder = Folder();
  cli::CommandOptions options;
  options.mode = cli::FormatMode::Project;
  options.eol = EolChoice::Crlf;
  options.projectFolder = folder.Path().string();
  cli::StandardStreams streams;
  // The paths of the results are not what is measured.
  std::FILE* discarded = std::fopen("/dev/null", "wb");
  streams.out = fileno(discarded);

  for (auto _ : state) {
    if (cli::FormatProject(options, streams) != 0) state.SkipWithError("batch failed");
  }
  std::fclose(discarded);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * folder.Bytes()));
  state.counters["files"] = kFiles;
}
BENCHMARK(BM_ProjectBatch)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_FormatOnly(benchmark::State& state) {
  const ProjectFolder& folder = Folder();
  for (auto _ : state) {
    for (const std::string& file : folder.Files()) {
      std::string formatted;
      benchmark::DoNotOptimize(
          FormatFileText(file, EolChoice::Crlf, FormatEngine::kFast, formatted));
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * folder.Bytes()));
}
BENCHMARK(BM_FormatOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The same text in UTF-16: decoded to UTF-8, formatted, encoded again.
void BM_FormatUtf16(benchmark::State& state) {
  const ProjectFolder& folder = Folder();
  std::vector<std::string> files;
  std::size_t bytes = 0;
  for (const std::string& file : folder.Files()) {
    files.push_back(EncodeUtf16File(file, Utf16ByteOrder::kLittleEndian));
    bytes += files.back().size();
  }
  for (auto _ : state) {
    for (const std::string& file : files) {
      std::string formatted;
      benchmark::DoNotOptimize(
          FormatFileText(file, EolChoice::Crlf, FormatEngine::kFast, formatted));
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_FormatUtf16)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// tabrosa-format -i on the first 200 source files, each rewritten every time (the line breaks
// change between LF and CR LF) and flushed to disk on its own, its attributes kept.
void BM_InPlace(benchmark::State& state) {
  constexpr int kInPlaceFiles = 200;
  const ProjectFolder& folder = Folder();
  cli::CommandOptions options;
  options.mode = cli::FormatMode::InPlace;
  for (int f = 0; f < kInPlaceFiles; ++f) {
    options.files.push_back((folder.Path() / ("unit" + std::to_string(f) + ".pas")).string());
  }
  const cli::StandardStreams streams;
  bool lf = false;
  for (auto _ : state) {
    options.eol = lf ? EolChoice::Lf : EolChoice::Crlf;
    lf = !lf;
    if (cli::FormatFiles(options, streams) != 0) state.SkipWithError("-i failed");
  }
  state.counters["files"] = kInPlaceFiles;
}
BENCHMARK(BM_InPlace)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(4);

}  // namespace
}  // namespace tabrosa

BENCHMARK_MAIN();
