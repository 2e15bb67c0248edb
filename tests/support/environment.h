// Setting and removing the test process's environment variables, which the programs it starts
// inherit, on either system.
#pragma once

#include <cstdlib>

namespace tabrosa::cli::testing {

inline void SetVariable(const char* name, const char* value) {
#ifdef _WIN32
  _putenv_s(name, value);
#else
  setenv(name, value, 1);
#endif
}

// On Windows a variable set to nothing is no variable.
inline void RemoveVariable(const char* name) {
#ifdef _WIN32
  _putenv_s(name, "");
#else
  unsetenv(name);
#endif
}

}  // namespace tabrosa::cli::testing
