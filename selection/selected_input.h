// What the file selection hands on: a file to format, or a problem to report in its place.
#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace tabrosa {

// The file name that stands for standard input (and, when printing, standard output).
inline constexpr std::string_view kStandardInputName = "-";
// How messages and --check name standard input.
inline constexpr std::string_view kStandardInputLabel = "<stdin>";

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

}  // namespace tabrosa
