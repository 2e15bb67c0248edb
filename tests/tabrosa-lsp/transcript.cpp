/*
 * Turns the text of a transcript into the bytes to send and the answers to expect, and later holds
 * the server's real output against them. ReadTranscript has StepsOf cut the text into marked
 * steps, then frames, unescapes or stores each one by its marker. Once the server has run,
 * FramedMessages takes its output apart and Mismatch compares one expected message with one
 * received. Nothing is shared between calls, and faults in a transcript's JSON surface as
 * exceptions naming a line.
 */
#include "tests/tabrosa-lsp/transcript.h"

#include <stdexcept>

#include "tabrosa-lsp/message_framing.h"

namespace tabrosa::lsp::testing {

namespace {

using nlohmann::json;

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// An escape it does not know gives the character itself, so "\\" becomes one backslash, and a
// backslash at the very end stays. "\x" needs two characters after it: "\x41" gives "A", but a
// closing "\x4" gives "x4".
std::string Unescaped(std::string_view text) {
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      bytes += text[i];
      continue;
    }
    const char next = text[++i];
    if (next == 'r') {
      bytes += '\r';
    } else if (next == 'n') {
      bytes += '\n';
    } else if (next == 'x' && i + 2 < text.size()) {
      bytes += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else {
      bytes += next;
    }
  }
  return bytes;
}

struct Step {
  std::string marker;
  std::string text;
  std::size_t line = 0;
};

// A line without a marker, even a blank one, joins the step before it behind a "\n"; in a raw step
// that adds bytes to send.
std::vector<Step> StepsOf(std::string_view text) {
  std::vector<Step> steps;
  std::size_t number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // For a last line without "\n" the rest is dropped whole; npos + 1 would wrap to 0 and the
    // loop would not end.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Counted before comments are skipped, so the numbers match the file, starting at 1.
    ++number;
    if (StartsWith(line, "#")) continue;
    if (StartsWith(line, "-->") || StartsWith(line, "<--") || StartsWith(line, "==>")) {
      steps.push_back({std::string(line.substr(0, 3)), std::string(line.substr(3)), number});
    } else if (!steps.empty()) {
      steps.back().text += "\n";
      steps.back().text += line;
    } else if (line.find_first_not_of(" \t\r") != std::string_view::npos) {
      throw std::runtime_error("line " + std::to_string(number) + ": text before any message");
    }
  }
  return steps;
}

// The line named is the one with the marker, even if the fault is in a continuation line.
json ParsedAt(const Step& step) {
  try {
    return json::parse(step.text);
  } catch (const json::exception& problem) {
    throw std::runtime_error("line " + std::to_string(step.line) + ": " + problem.what());
  }
}

}  // namespace

Transcript ReadTranscript(std::string_view text) {
  Transcript transcript;
  for (const Step& step : StepsOf(text)) {
    // For a step of spaces only, the search gives npos; min caps it at the size, so substr gives
    // "" instead of throwing. Leading spaces are lost to raw bytes too: write the first one as
    // \x20.
    const std::string_view body = std::string_view(step.text).substr(
        std::min(step.text.size(), step.text.find_first_not_of(' ')));
    if (step.marker == "-->") {
      transcript.input += FramedMessage(ParsedAt(step).dump());
    } else if (step.marker == "==>") {
      transcript.input += Unescaped(body);
    } else if (StartsWith(body, "exit ")) {
      transcript.exitStatus = std::stoi(std::string(body.substr(5)));
    } else if (StartsWith(body, "log ")) {
      transcript.logLines.emplace_back(body.substr(4));
    } else {
      transcript.expectedMessages.push_back(ParsedAt(step));
    }
  }
  return transcript;
}

// `where` grows into a path on the way down, as in "message 1.id: expected 1, got 2", and the
// first difference ends the search. Objects inside arrays may have extra members as well; only the
// array's length and order are strict.
std::string Mismatch(const json& expected, const json& actual, const std::string& where) {
  if (expected.is_object()) {
    if (!actual.is_object()) return where + ": an object was expected, got " + actual.dump();
    for (const auto& [key, value] : expected.items()) {
      if (!actual.contains(key)) return where + ": no member '" + key + "' in " + actual.dump();
      if (std::string problem = Mismatch(value, actual[key], where + "." + key); !problem.empty()) {
        return problem;
      }
    }
    return {};
  }
  if (expected.is_array()) {
    if (!actual.is_array() || actual.size() != expected.size()) {
      return where + ": expected " + expected.dump() + ", got " + actual.dump();
    }
    for (std::size_t i = 0; i < expected.size(); ++i) {
      if (std::string problem =
              Mismatch(expected[i], actual[i], where + "[" + std::to_string(i) + "]");
          !problem.empty()) {
        return problem;
      }
    }
    return {};
  }
  if (expected != actual) return where + ": expected " + expected.dump() + ", got " + actual.dump();
  return {};
}

std::vector<json> FramedMessages(std::string_view output) {
  MessageReader reader;
  reader.Feed(output);
  std::vector<json> messages;
  while (std::optional<FramedItem> item = reader.Next()) {
    if (item->kind == FramedItem::Kind::kProblem) {
      throw std::runtime_error("the server's output does not frame: " + item->text);
    }
    messages.push_back(json::parse(item->text));
  }
  // Without this, output cut off in its last message would pass as a shorter list.
  if (reader.InsideMessage()) throw std::runtime_error("the server's output ends inside a message");
  return messages;
}

}  // namespace tabrosa::lsp::testing
