#include "git-tabrosa/git_changed_lines.h"

#include <algorithm>
#include <charconv>

#include "commandline/printed_name.h"
#include "engine/text_lines.h"

namespace tabrosa::cli {

namespace {

std::size_t ParseNumber(std::string_view text, std::size_t& pos) {
  std::size_t number = 0;
  const auto [end, error] = std::from_chars(text.data() + pos, text.data() + text.size(), number);
  pos = static_cast<std::size_t>(end - text.data());
  return error == std::errc() ? number : 0;
}

// The new side of "@@ -a,b +c,d @@": lines c .. c+d-1, where d is 1 when left out.
void AddHunkLines(std::string_view header, ChangedFile& file) {
  std::size_t pos = header.find(" +");
  if (pos == std::string_view::npos) return;
  pos += 2;
  const std::size_t first = ParseNumber(header, pos);
  std::size_t count = 1;
  if (pos < header.size() && header[pos] == ',') {
    ++pos;
    count = ParseNumber(header, pos);
  }
  if (first == 0 || count == 0) return;  // only removed lines
  file.lines.push_back({first, first + count - 1});
}

// "b/path" from a "+++ " line, as git writes it: quoted when need be, with a tab after a name
// holding a space, quoted or not. A tab of the name itself is always quoted.
std::optional<std::string> NewPath(std::string_view name) {
  if (name.ends_with('\t')) name.remove_suffix(1);
  auto path = UnquotedName(name);
  if (!path || !path->starts_with("b/")) return std::nullopt;
  return path->substr(2);
}

// The mode at the end of "index 1234567..89abcde 100644", if any.
std::string IndexLineMode(std::string_view line) {
  const std::size_t space = line.rfind(' ');
  return space > std::string_view("index").size() ? std::string(line.substr(space + 1))
                                                  : std::string();
}

// The old object of "index 1234567..89abcde 100644".
std::string IndexLineBase(std::string_view line) {
  line.remove_prefix(std::string_view("index ").size());
  const std::size_t dots = line.find("..");
  return dots == std::string_view::npos ? std::string() : std::string(line.substr(0, dots));
}

}  // namespace

std::vector<ChangedFile> ParseChangedLines(std::string_view patch) {
  std::vector<ChangedFile> files;
  ChangedFile current;
  bool inFile = false;   // between "diff --git" and the end of the file's part
  bool inHunks = false;  // after its first "@@": "+++ " lines are added lines there
  bool exists = false;   // its new version is a file
  const auto finish = [&] {
    if (inFile && exists) files.push_back(std::move(current));
    current = ChangedFile();
    inFile = inHunks = exists = false;
  };
  while (!patch.empty()) {
    const std::size_t end = std::min(patch.find('\n'), patch.size());
    const std::string_view line = patch.substr(0, end);
    patch.remove_prefix(std::min(end + 1, patch.size()));
    if (line.starts_with("diff ")) {
      finish();
      inFile = true;
    } else if (!inFile) {
      continue;
    } else if (line.starts_with("@@ ")) {
      inHunks = true;
      AddHunkLines(line, current);
    } else if (inHunks) {
      continue;  // removed and added lines, and "\ No newline at end of file"
    } else if (line.starts_with("+++ ")) {
      const auto path = NewPath(line.substr(4));
      exists = path.has_value();
      if (path) current.path = *path;
    } else if (line.starts_with("new file mode ")) {
      current.mode = line.substr(14);
    } else if (line.starts_with("new mode ")) {
      current.mode = line.substr(9);
    } else if (line.starts_with("index ")) {
      if (std::string mode = IndexLineMode(line); !mode.empty()) current.mode = mode;
      current.baseBlob = IndexLineBase(line);
    }
  }
  finish();
  return files;
}

std::vector<LineRange> FormatterLineRanges(std::string_view text,
                                           const std::vector<LineRange>& lines) {
  const bool hasLoneCr = [&] {
    for (std::size_t pos = text.find('\r'); pos != std::string_view::npos;
         pos = text.find('\r', pos + 1)) {
      if (pos + 1 == text.size() || text[pos + 1] != '\n') return true;
    }
    return false;
  }();
  if (!hasLoneCr) return lines;

  std::vector<LineRange> ranges;
  std::size_t formatterLine = 0;
  std::size_t gitLine = 1;
  std::size_t counted = 0;  // text before this has its LFs counted in gitLine
  ForEachLine(text, [&](std::size_t start, std::size_t) {
    ++formatterLine;
    gitLine +=
        static_cast<std::size_t>(std::count(text.begin() + counted, text.begin() + start, '\n'));
    counted = start;
    const bool changed = std::any_of(lines.begin(), lines.end(), [&](const LineRange& range) {
      return range.first <= gitLine && gitLine <= range.last;
    });
    if (!changed) return;
    if (!ranges.empty() && ranges.back().last + 1 == formatterLine) {
      ++ranges.back().last;
    } else {
      ranges.push_back({formatterLine, formatterLine});
    }
  });
  return ranges;
}

}  // namespace tabrosa::cli
