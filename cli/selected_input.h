// What the file selection hands on: a file to format, or a problem to report in its place.
#pragma once

#include <string>
#include <variant>

namespace tabrosa::cli {

struct InputFile {
  std::string path;  // as named or found; for standard input, "-"
  bool isStandardInput = false;
};

// A folder or file list that could not be read: one complete message, such as
// "cannot read folder 'src/old': Permission denied".
struct InputProblem {
  std::string message;
};

using SelectedInput = std::variant<InputFile, InputProblem>;

}  // namespace tabrosa::cli
