// The unified diff of --diff: hunks, context, line ends and the names in its headers.
#include "commandline/unified_diff.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commandline/printed_name.h"
#include "engine/text_sink.h"

namespace tabrosa::cli {
namespace {

// Lines "1" to "<count>", each followed by LF.
std::string NumberedLines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += std::to_string(i) + "\n";
  return text;
}

// `text` with " " put in front of the lines numbered in `lines`.
std::string Indented(std::string text, const std::vector<int>& lines) {
  for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
    const std::string numbered = std::to_string(*line) + "\n";
    const std::size_t at = ("\n" + text).find("\n" + numbered);
    text.insert(at, " ");
  }
  return text;
}

struct MadeDiff {
  std::string text;
  int madeTimes = 0;
};

// The diff of `after` made in pieces of `pieceSize` bytes, kept while no larger than
// `keptLimit`: by default never, so that every making comes in those pieces.
MadeDiff DiffInPieces(std::string_view before, std::string_view after, std::size_t pieceSize,
                      std::size_t keptLimit = 0) {
  MadeDiff made;
  StringSink collected(made.text);
  WriteUnifiedDiff(
      before,
      [&](TextSink& sink) {
        ++made.madeTimes;
        for (std::size_t at = 0; at < after.size(); at += pieceSize)
          if (!sink.Take(after.substr(at, pieceSize))) return false;
        return true;
      },
      "u.pas", collected, keptLimit);
  return made;
}

struct DiffCase {
  std::string name;
  std::string before;
  std::string after;
  std::string expectedBody;  // after the two header lines
};

TEST(UnifiedDiff, ShowsEachChangeWithThreeLinesOfContext) {
  const std::string ten = NumberedLines(10);
  const std::string twenty = NumberedLines(20);
  const std::vector<DiffCase> cases = {
      {"middle line", ten, Indented(ten, {5}),
       "@@ -2,7 +2,7 @@\n 2\n 3\n 4\n-5\n+ 5\n 6\n 7\n 8\n"},
      {"first line", ten, Indented(ten, {1}), "@@ -1,4 +1,4 @@\n-1\n+ 1\n 2\n 3\n 4\n"},
      {"last line", ten, Indented(ten, {10}), "@@ -7,4 +7,4 @@\n 7\n 8\n 9\n-10\n+ 10\n"},
      {"a run of lines", ten, Indented(ten, {4, 5}),
       "@@ -1,8 +1,8 @@\n 1\n 2\n 3\n-4\n-5\n+ 4\n+ 5\n 6\n 7\n 8\n"},
      // Six unchanged lines between two changes: one hunk, no line shown twice.
      {"close changes share a hunk", twenty, Indented(twenty, {5, 12}),
       "@@ -2,14 +2,14 @@\n 2\n 3\n 4\n-5\n+ 5\n 6\n 7\n 8\n 9\n 10\n 11\n-12\n+ 12\n"
       " 13\n 14\n 15\n"},
      // Seven: two hunks.
      {"distant changes get hunks of their own", twenty, Indented(twenty, {5, 13}),
       "@@ -2,7 +2,7 @@\n 2\n 3\n 4\n-5\n+ 5\n 6\n 7\n 8\n"
       "@@ -10,7 +10,7 @@\n 10\n 11\n 12\n-13\n+ 13\n 14\n 15\n 16\n"},
      {"one line", "x\n", " x\n", "@@ -1 +1 @@\n-x\n+ x\n"},
      {"missing last break", "a\nb", "a\n b\n",
       "@@ -1,2 +1,2 @@\n a\n-b\n\\ No newline at end of file\n+ b\n"},
      {"only the last break differs", "a\nb", "a\nb\n",
       "@@ -1,2 +1,2 @@\n a\n-b\n\\ No newline at end of file\n+b\n"},
      {"both without last break", "a\nb", "a\n b",
       "@@ -1,2 +1,2 @@\n a\n-b\n\\ No newline at end of file\n+ b\n\\ No newline at end of "
       "file\n"},
      {"CR LF stays in the line", "a\r\nb\r\n", "a\r\n b\r\n",
       "@@ -1,2 +1,2 @@\n a\r\n-b\r\n+ b\r\n"},
      // Lone CRs are no line ends to the tools that apply diffs: one line became three.
      {"lone CR breaks", "a\rb\r", "a\r\n b\r\n",
       "@@ -1 +1,2 @@\n-a\rb\r\n\\ No newline at end of file\n+a\r\n+ b\r\n"},
      {"lines added at the end", "a\n", "a\n\n\n", "@@ -1 +1,3 @@\n a\n+\n+\n"},
      {"from empty", "", "x\n", "@@ -0,0 +1 @@\n+x\n"},
      // Another number of lines: one change between the equal lines at both ends.
      {"a line added in the middle", "1\n2\n3\n4\n5\n", "1\n2\nX\n3\n4\n5\n",
       "@@ -1,5 +1,6 @@\n 1\n 2\n+X\n 3\n 4\n 5\n"},
      {"lines removed at the end", "a\nb\nc\n", "a\n", "@@ -1,3 +1 @@\n a\n-b\n-c\n"},
      {"to empty", "x\n", "", "@@ -1 +0,0 @@\n-x\n"},
  };
  for (const DiffCase& c : cases) {
    EXPECT_EQ(UnifiedDiff(c.before, c.after, "u.pas"),
              "--- a/u.pas\n+++ b/u.pas\n" + c.expectedBody)
        << c.name;
    // The new text made in pieces cut anywhere, a CR LF or a line's end included.
    for (std::size_t pieceSize = 1; pieceSize <= 3; ++pieceSize) {
      EXPECT_EQ(DiffInPieces(c.before, c.after, pieceSize).text,
                "--- a/u.pas\n+++ b/u.pas\n" + c.expectedBody)
          << c.name << ", pieces of " << pieceSize;
    }
  }
}

// Not kept, the new text is made once when nothing changed, twice when its lines pair with
// the old ones, three times when it has another number of lines. Kept, it is made once, unless
// it outgrows the limit: a deep nesting's result, thousands of times its source, is never held.
TEST(WriteUnifiedDiff, MakesTheNewTextOnlyAsOftenAsItMust) {
  struct Case {
    std::string name;
    std::string before;
    std::string after;
    std::size_t keptLimit;
    int madeTimes;
  };
  const std::string big = "a\n" + std::string(KeptNewTextLimit(4), ' ') + "b\n";
  const std::vector<Case> cases = {
      {"unchanged", "a\nb\n", "a\nb\n", 0, 1},
      {"lines paired", "a\nb\n", "a\n b\n", 0, 2},
      {"another number of lines", "a\nb\n", "a\n\nb\n", 0, 3},
      {"kept, lines paired", "a\nb\n", "a\n b\n", KeptNewTextLimit(4), 1},
      {"kept, another number of lines", "a\nb\n", "a\n\nb\n", KeptNewTextLimit(4), 1},
      {"too large to keep", "a\nb\n", big, KeptNewTextLimit(4), 2},
      {"too large to keep, another number of lines", "a\nb\n", big + "c\n", KeptNewTextLimit(4), 3},
  };
  for (const Case& c : cases) {
    const MadeDiff made = DiffInPieces(c.before, c.after, 1000, c.keptLimit);
    EXPECT_EQ(made.madeTimes, c.madeTimes) << c.name;
    EXPECT_EQ(made.text, UnifiedDiff(c.before, c.after, "u.pas")) << c.name;
  }
}

// A sink that stops: the diff stops making the text.
TEST(WriteUnifiedDiff, StopsWhenTheOutputDoes) {
  struct Refusing final : TextSink {
    bool Take(std::string_view) override {
      ++calls;
      return false;
    }
    int calls = 0;
  } refusing;
  std::string after;
  for (int i = 0; i < 100000; ++i) after += " line\n";
  std::string before;
  for (int i = 0; i < 100000; ++i) before += "line\n";
  EXPECT_TRUE(WriteUnifiedDiff(
      before, [&](TextSink& sink) { return sink.Take(after); }, "u.pas", refusing));
  EXPECT_EQ(refusing.calls, 1);
}

// Text with NUL bytes (UTF-16) gets a git binary patch: the object names of both contents, as
// `git hash-object` gives them, then each content compressed (whose bytes depend on zlib's
// version: the tests of the command apply them with git).
TEST(UnifiedDiff, GivesTextWithNulBytesAGitBinaryPatch) {
  using namespace std::string_literals;
  const std::string diff = UnifiedDiff("\xFF\xFEx\0\n\0"s, "\xFF\xFE \0x\0\n\0"s, "./u.pas");
  const std::string header =
      "diff --git a/u.pas b/u.pas\n"
      "index 58be4f6354e3720ed4148327d3a2228855764b4f..41b5191438bfda9f5166c57aefbfe5afcaa470c3\n"
      "GIT binary patch\n"
      "literal 8\n";
  EXPECT_EQ(diff.substr(0, header.size()), header);
  EXPECT_NE(diff.find("\n\nliteral 6\n"), std::string::npos) << "the way back";
  EXPECT_TRUE(diff.ends_with("\n\n"));
  EXPECT_EQ(UnifiedDiff("a\0\n"s, "a\0\n"s, "u.pas"), "");
  // NUL bytes only in the new text.
  EXPECT_TRUE(UnifiedDiff("a\n"s, "a\0\n"s, "u.pas").starts_with("diff --git a/u.pas b/u.pas\n"));
  EXPECT_TRUE(UnifiedDiff("\0"s, "\0\0"s, "tab\tname.pas")
                  .starts_with("diff --git \"a/tab\\tname.pas\" \"b/tab\\tname.pas\"\n"));
}

TEST(UnifiedDiff, IsEmptyWithoutChange) {
  EXPECT_EQ(UnifiedDiff("", "", "u.pas"), "");
  EXPECT_EQ(UnifiedDiff("a\r\nb", "a\r\nb", "u.pas"), "");
}

TEST(UnifiedDiff, HeadersNameThePathAsToolsReadIt) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"src/u.pas", "--- a/src/u.pas\n+++ b/src/u.pas\n"},
      {"./src/u.pas", "--- a/src/u.pas\n+++ b/src/u.pas\n"},
      {"././u.pas", "--- a/u.pas\n+++ b/u.pas\n"},
      {"my unit.pas", "--- a/my unit.pas\t\n+++ b/my unit.pas\t\n"},
      {"tab\there.pas", "--- \"a/tab\\there.pas\"\n+++ \"b/tab\\there.pas\"\n"},
      {"<stdin>", "--- a/<stdin>\n+++ b/<stdin>\n"},
  };
  for (const auto& [path, headers] : cases) {
    const std::string diff = UnifiedDiff("x\n", " x\n", path);
    EXPECT_EQ(diff.substr(0, headers.size()), headers) << path;
  }
}

}  // namespace
}  // namespace tabrosa::cli
