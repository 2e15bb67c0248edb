// Reading the changed lines out of `git diff-index -p -U0`, and counting them as the
// formatter counts lines.
#include "git-tabrosa/git_changed_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tabrosa::cli {
namespace {

// Checks how a patch becomes a list of ChangedFile entries and how their ranges are renumbered for
// the formatter. Describe flattens the parsed list to one line a file, path, mode, base blob if
// there is one, then the ranges, so one string comparison catches a missing file, a wrong mode or
// a wrong range. The parsed ranges count lines as git does, at LF; FormatterLineRanges converts
// them to a count that also ends lines at a lone CR.
std::string Describe(const std::vector<ChangedFile>& files) {
  std::string text;
  for (const ChangedFile& file : files) {
    text += file.path + " " + file.mode + (file.HasBase() ? " " + file.baseBlob : "") + ":";
    for (const LineRange& range : file.lines) {
      text += " " + std::to_string(range.first) + "-" + std::to_string(range.last);
    }
    text += "\n";
  }
  return text;
}

TEST(ParseChangedLines, TakesTheNewSideOfEveryHunk) {
  // The three added lines after "+6,3" resemble headers but must count as text; read as headers,
  // they could replace the path or start another file.
  const std::string patch =
      "diff --git a/src/a.pas b/src/a.pas\n"
      "index 2aa656d..ddc94d8 100644\n"
      "--- a/src/a.pas\n"
      "+++ b/src/a.pas\n"
      "@@ -2,0 +3 @@ x;\n"
      "+y;\n"
      "@@ -5,2 +6,3 @@ end;\n"
      "-a\n"
      "-b\n"
      "+++ an added line that looks like a header\n"
      "+--- and one more\n"
      "+diff --git is text here\n"
      "@@ -9 +10,0 @@\n"  // only removed: nothing to re-indent
      "-gone\n"
      "diff --git a/my file.pas b/my file.pas\n"
      "new file mode 100755\n"
      "index 0000000..f2ad6c7\n"
      "--- /dev/null\n"
      "+++ b/my file.pas\t\n"
      "@@ -0,0 +1,2 @@\n"
      "+c\n"
      "+d\n"
      "\\ No newline at end of file\n"
      "diff --git a/old.pas b/old.pas\n"
      "deleted file mode 100644\n"
      "index f2ad6c7..0000000\n"
      "--- a/old.pas\n"
      "+++ /dev/null\n"
      "@@ -1 +0,0 @@\n"
      "-c\n"
      "diff --git \"a/tab\\there.pas\" \"b/tab\\there.pas\"\n"
      "old mode 100644\n"
      "new mode 100755\n"
      "index 6178079..f2ad6c7\n"
      "--- \"a/tab\\there.pas\"\n"
      "+++ \"b/tab\\there.pas\"\n"
      "@@ -1 +1 @@\n"
      "-b\n"
      "+c\n"
      "diff --git a/link.pas b/link.pas\n"
      "index 1111111..2222222 120000\n"
      "--- a/link.pas\n"
      "+++ b/link.pas\n"
      "@@ -1 +1 @@\n"
      "-x.pas\n"
      "\\ No newline at end of file\n"
      "+y.pas\n"
      "\\ No newline at end of file\n"
      "diff --git a/was.pas b/now.pas\n"
      "similarity index 90%\n"
      "rename from was.pas\n"
      "rename to now.pas\n"
      "index 6178079..f2ad6c7 100644\n"
      "--- a/was.pas\n"
      "+++ b/now.pas\n"
      "@@ -4 +4 @@\n"
      "-e\n"
      "+f\n"
      "diff --git a/moved.pas b/elsewhere.pas\n"
      "similarity index 100%\n"
      "rename from moved.pas\n"
      "rename to elsewhere.pas\n"
      "diff --git \"a/my \\\"q\\\" unit.pas\" \"b/my \\\"q\\\" unit.pas\"\n"
      "index 6178079..f2ad6c7 100644\n"
      "--- \"a/my \\\"q\\\" unit.pas\"\t\n"
      "+++ \"b/my \\\"q\\\" unit.pas\"\t\n"
      "@@ -2 +2 @@\n"
      "-b\n"
      "+c\n"
      "diff --git a/blob.pas b/blob.pas\n"
      "index 6178079..f2ad6c7 100644\n"
      "Binary files a/blob.pas and b/blob.pas differ\n";
  // The mode comes from the index line or, where that has none, from "new file mode" or "new
  // mode". Quoted names are unescaped, and the tab git puts after a name with blanks is dropped.
  EXPECT_EQ(Describe(ParseChangedLines(patch)),
            "src/a.pas 100644 2aa656d: 3-3 6-8\n"
            "my file.pas 100755: 1-2\n"
            "tab\there.pas 100755 6178079: 1-1\n"
            "link.pas 120000 1111111: 1-1\n"
            "now.pas 100644 6178079: 4-4\n"
            "my \"q\" unit.pas 100644 6178079: 2-2\n");
  EXPECT_EQ(Describe(ParseChangedLines("")), "");
}

// ParseChangedLines still lists link.pas with mode 120000, so telling such entries apart is left
// to IsRegularFile.
TEST(ChangedFile, OnlyOrdinaryFilesAreReindented) {
  for (const auto& [mode, regular] : std::vector<std::pair<std::string, bool>>{
           {"100644", true}, {"100755", true}, {"120000", false}, {"160000", false}, {"", false}}) {
    ChangedFile file;
    file.mode = mode;
    EXPECT_EQ(file.IsRegularFile(), regular) << mode;
  }
}

TEST(FormatterLineRanges, DifferOnlyWhereALoneCrEndsALine) {
  const std::vector<LineRange> lines = {{2, 2}, {4, 5}};
  EXPECT_EQ(FormatterLineRanges("a\nb\r\nc\nd\ne\n", lines), lines);
  // git's line 2 is "b\rc\rd": three lines for the formatter.
  const std::vector<LineRange> expected = {{2, 4}, {6, 7}};
  EXPECT_EQ(FormatterLineRanges("a\nb\rc\rd\ne\nf\ng\n", lines), expected);
  // A CR that ends the text starts no further line.
  EXPECT_EQ(FormatterLineRanges("a\r", {{1, 1}}), (std::vector<LineRange>{{1, 1}}));
}

}  // namespace
}  // namespace tabrosa::cli
