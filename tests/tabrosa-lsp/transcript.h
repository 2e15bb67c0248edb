// Transcripts of a session with the server, as files: what the client sends, and what the
// server must answer. One small file per feature; the test runs the built server on each.
//
// A line starting with
//   -->  is a message to send, JSON (it may go on over the lines after it); the runner frames it;
//   ==>  is raw bytes to send as they are, with C escapes (\r \n \\ \xHH), for bad framing;
//   <--  is the next message the server must send: every member given must be there with
//        that value (objects may have more members; arrays are compared whole); or
//        "<-- exit N", the exit status; or "<-- log TEXT", a line the log must hold;
//   #    is a comment.
// The server must send no message beyond those expected. Standard input ends after the last
// message, as when a client goes away.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tabrosa::lsp::testing {

struct Transcript {
  std::string input;  // the bytes sent, framed
  std::vector<nlohmann::json> expectedMessages;
  std::optional<int> exitStatus;
  std::vector<std::string> logLines;
};

// Reads the text of a transcript file; throws std::runtime_error naming the faulty line.
Transcript ReadTranscript(std::string_view text);

// "" when `actual` has everything `expected` has, else where it differs.
std::string Mismatch(const nlohmann::json& expected, const nlohmann::json& actual,
                     const std::string& where = "message");

// The bodies of the framed messages in `output`, parsed; throws std::runtime_error when it
// holds anything else.
std::vector<nlohmann::json> FramedMessages(std::string_view output);

}  // namespace tabrosa::lsp::testing
