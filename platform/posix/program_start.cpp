#include "platform/program_start.h"

namespace tabrosa {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

void UseBinaryStandardStreams() {
  // The streams are bytes already.
}

}  // namespace tabrosa
