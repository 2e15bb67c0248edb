#include "platform/parent_console.h"

namespace tabrosa {

void UseParentConsole() {
  // The streams are the terminal's, or wherever they were redirected.
}

}  // namespace tabrosa
