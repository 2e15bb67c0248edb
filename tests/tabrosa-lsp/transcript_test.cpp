// The built server, driven by the transcripts in transcripts/: each sends its messages and
// checks every answer, the log and the exit status.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/scratch_folder.h"
#include "tests/tabrosa-lsp/transcript.h"

namespace tabrosa::lsp::testing {
namespace {

// The macro holds the names with commas between them: "a,b" gives two tests, and an empty list
// gives none.
std::vector<std::string> TranscriptNames() {
  std::vector<std::string> names;
  std::istringstream list(TABROSA_LSP_TRANSCRIPTS);
  for (std::string name; std::getline(list, name, ',');) names.push_back(name);
  return names;
}

class TranscriptTest : public ::testing::TestWithParam<std::string> {};

TEST_P(TranscriptTest, ServerAnswersAsWritten) {
  const Transcript transcript = ReadTranscript(cli::testing::ReadBytes(
      std::string(TABROSA_LSP_TRANSCRIPT_DIR "/") + GetParam() + ".jsonrpc"));
  cli::testing::ProgramRun run;
  run.program = TABROSA_LSP_BINARY;
  run.args = {"--log=verbose"};
  run.standardInput = transcript.input;
  const cli::testing::ProgramResult result = cli::testing::RunFormatProgram(run);
  // Set before the first check, so every failure below shows the server's log.
  SCOPED_TRACE("log:\n" + result.err);
  // A negative exit code stands for an end by signal; the test stops here, before it reads output
  // that may be cut short.
  ASSERT_GE(result.exitCode, 0) << "the server did not exit by itself (signal " << result.signal
                                << ")";
  const std::vector<nlohmann::json> messages = FramedMessages(result.out);
  for (std::size_t i = 0; i < transcript.expectedMessages.size(); ++i) {
    // This must be an ASSERT: after a mere EXPECT, messages[i] below would be read past the end.
    ASSERT_LT(i, messages.size()) << "missing: " << transcript.expectedMessages[i].dump();
    EXPECT_EQ(
        Mismatch(transcript.expectedMessages[i], messages[i], "message " + std::to_string(i + 1)),
        "");
  }
  // Starts where the expected messages end, so only the surplus is reported, one failure for each.
  for (std::size_t i = transcript.expectedMessages.size(); i < messages.size(); ++i) {
    ADD_FAILURE() << "unexpected: " << messages[i].dump();
  }
  // A transcript without an exit line accepts any status that is not negative.
  if (transcript.exitStatus) {
    EXPECT_EQ(result.exitCode, *transcript.exitStatus);
  }
  // Each text may be part of a log line, and the order of the lines is not checked.
  for (const std::string& line : transcript.logLines) {
    EXPECT_NE(result.err.find(line), std::string::npos) << "the log lacks: " << line;
  }
}

INSTANTIATE_TEST_SUITE_P(Transcripts, TranscriptTest, ::testing::ValuesIn(TranscriptNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           // The transcript's name becomes part of the test's name, so it must be
                           // unique and hold only letters, digits and underscores, as GoogleTest
                           // demands.
                           return info.param;
                         });

}  // namespace
}  // namespace tabrosa::lsp::testing
