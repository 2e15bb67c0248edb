// A file's new content written in pieces (FileReplacement), and file content read without
// clearing its room first (FileContent): the pieces join to the content that Replace would
// write, with the same attributes kept; until Commit the file keeps its old content, and a
// replacement given up leaves nothing behind.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fileio/atomic_file_write.h"
#include "fileio/file_io.h"
#include "tests/fileio/file_attribute_probe.h"
#include "tests/support/named_pipe.h"
#include "tests/support/read_descriptor.h"
#include "tests/support/scratch_folder.h"

namespace tabrosa {
namespace {

using cli::testing::ListFolder;
using cli::testing::ReadBytes;
using cli::testing::ScratchFolder;
using cli::testing::WriteBytes;
using testing::ModeOf;

// Follows a replacement through its states: not started, started by BeginReplacement, and not
// started again once Commit has succeeded. The mode 0640 is set explicitly so that the result does
// not depend on the umask.
TEST(FileReplacement, PiecesReplaceTheFileOnlyAtCommitAndKeepItsBits) {
  ScratchFolder folder;
  const std::string file = folder.File("unit.pas");
  WriteBytes(file, "old");
  ASSERT_EQ(chmod(file.c_str(), 0640), 0);
  FileRewrite rewrite;
  ASSERT_TRUE(rewrite.Locate(file).Ok());

  FileReplacement replacement;
  EXPECT_FALSE(replacement.Started());
  ASSERT_TRUE(rewrite.BeginReplacement(replacement).Ok());
  EXPECT_TRUE(replacement.Started());
  // The empty piece in the middle must be accepted and add nothing.
  for (const std::string_view piece : {"new ", "", "content"})
    ASSERT_TRUE(replacement.Write(piece).Ok());
  EXPECT_EQ(ReadBytes(file), "old") << "not before Commit";

  const IoResult committed = replacement.Commit();
  ASSERT_TRUE(committed.Ok()) << committed.Reason();
  // Success alone does not mean that all attributes were kept; Lost names those that were not, so
  // it must be empty too.
  EXPECT_EQ(committed.Lost(), "");
  EXPECT_FALSE(replacement.Started());
  EXPECT_EQ(ReadBytes(file), "new content");
  EXPECT_EQ(ModeOf(file), 0640);
  EXPECT_EQ(ListFolder(folder.Path()), "unit.pas\n");
}

// The inner block destroys the replacement without a Commit, and that alone must remove the
// temporary file.
TEST(FileReplacement, GivenUpItLeavesTheFileAndNoTemporaryFile) {
  ScratchFolder folder;
  const std::string file = folder.File("unit.pas");
  WriteBytes(file, "old");
  FileRewrite rewrite;
  ASSERT_TRUE(rewrite.Locate(file).Ok());
  {
    FileReplacement replacement;
    ASSERT_TRUE(rewrite.BeginReplacement(replacement).Ok());
    ASSERT_TRUE(replacement.Write("half").Ok());
    const std::string names = ListFolder(folder.Path());
    // ListFolder gives one line for each name, so two line breaks mean the file and one temporary
    // file.
    EXPECT_EQ(std::count(names.begin(), names.end(), '\n'), 2) << "a temporary file beside it";
  }
  EXPECT_EQ(ReadBytes(file), "old");
  EXPECT_EQ(ListFolder(folder.Path()), "unit.pas\n");
}

// Locate accepts the pipe and BeginReplacement refuses it. Write and Commit on a replacement that
// never started must report failure, and the pipe must still be there afterwards.
TEST(FileReplacement, IsRefusedForWhatReplaceRefuses) {
  ScratchFolder folder;
  const std::string pipe = folder.File("pipe.pas");
  cli::testing::MakeNamedPipe(pipe);
  FileRewrite rewrite;
  ASSERT_TRUE(rewrite.Locate(pipe).Ok());
  FileReplacement replacement;
  const IoResult begun = rewrite.BeginReplacement(replacement);
  EXPECT_FALSE(begun.Ok());
  EXPECT_EQ(begun.Reason(), kNotARegularFile);
  EXPECT_FALSE(replacement.Started());
  EXPECT_FALSE(replacement.Write("x").Ok());
  EXPECT_FALSE(replacement.Commit().Ok());
  EXPECT_EQ(ListFolder(folder.Path()), "pipe.pas\n");
}

TEST(FileContent, HoldsWhatWasReadOfFilesOfAnySize) {
  ScratchFolder folder;
  for (const std::size_t size : {0u, 1u, 4095u, 65536u, 300000u}) {
    SCOPED_TRACE(size);
    std::string bytes;
    // The letters repeat every 26 bytes, which does not divide 65536, so a block of that size read
    // twice or out of place would show in the letters.
    for (std::size_t i = 0; i < size; ++i) bytes += static_cast<char>('a' + i % 26);
    const std::string file = folder.File("f" + std::to_string(size));
    WriteBytes(file, bytes);
    FileContent content;
    ASSERT_TRUE(ReadWholeFile(file, content).Ok());
    EXPECT_EQ(content.View(), bytes);
    FileRewrite rewrite;
    ASSERT_TRUE(rewrite.Locate(file).Ok());
    // Reads into the same object again: the second read must replace what it holds, not add to it.
    ASSERT_TRUE(rewrite.Read(content).Ok());
    EXPECT_EQ(content.View(), bytes);
  }
}

// A stream has no size to go by: the room starts small and grows as the bytes come.
TEST(FileContent, GrowsForAStream) {
  // 60000 bytes stay below the 65536 that a Linux pipe holds by default. The differing last byte
  // shows whether the end of the stream arrived in its place.
  std::string bytes(60000, 'x');
  bytes.back() = 'y';
  for (const std::size_t size : {std::size_t{0}, std::size_t{1}, bytes.size()}) {
    SCOPED_TRACE(size);
    FileContent content;
    const auto pipe = cli::testing::ReadDescriptor::PipeHolding(bytes.substr(0, size));
    ASSERT_TRUE(ReadAll(pipe.Get(), content).Ok());
    EXPECT_EQ(content.View(), bytes.substr(0, size));
  }
  FileContent content;
  // The temporary ScratchFolder lives until the end of this statement, so its folder exists while
  // the missing file "f" is looked for. The failed read must leave the content empty.
  ASSERT_TRUE(ReadWholeFile(ScratchFolder().File("f"), content).Ok() == false);
  EXPECT_EQ(content.Size(), 0u);
}

}  // namespace
}  // namespace tabrosa
