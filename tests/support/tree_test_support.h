// A scratch folder to run the command in with relative paths, as users run it in their tree.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/scratch_folder.h"

namespace tabrosa::cli::testing {

class TreeTest : public ::testing::Test {
 protected:
  // Makes the file `relative` (and its folders) hold `bytes`.
  void Put(std::string_view relative, std::string_view bytes) {
    const std::filesystem::path file = folder_.Path() / relative;
    std::filesystem::create_directories(file.parent_path());
    WriteBytes(file, bytes);
  }
  std::string Read(std::string_view relative) const { return ReadBytes(folder_.Path() / relative); }

  // Runs tabrosa-format in the scratch folder.
  ProgramResult Run(std::vector<std::string> args, std::string input = {},
                    bool withoutRootRights = false) const {
    ProgramRun run;
    run.args = std::move(args);
    run.standardInput = std::move(input);
    run.workingDirectory = folder_.Path().string();
    run.withoutRootRights = withoutRootRights;
    return RunFormatProgram(run);
  }

  ScratchFolder folder_;
};

// Every file under `root` (relative path → bytes), to compare whole trees.
inline std::map<std::string, std::string> TreeContent(const std::filesystem::path& root) {
  std::map<std::string, std::string> content;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) {
      content[std::filesystem::relative(entry.path(), root).string()] = ReadBytes(entry.path());
    }
  }
  return content;
}

}  // namespace tabrosa::cli::testing
