// How the process takes signals of its own.
#pragma once

namespace tabrosa {

// A pipe closed by its reader (git stopping early, say) makes a write fail with a reason,
// which is reported, instead of ending the program.
void SurviveClosedPipes();

}  // namespace tabrosa
