// What screen readers see of the program's own widgets, beyond what Qt tells them by itself:
// - widgets that paint their lines themselves (TPaintedLines) show each line as a child;
// - the About box's web address (TLinkLabel) is a link with a press action;
// - the entries of a list with tick boxes (TTickList) can be ticked by their default action;
// - the plain top-level windows (Options, statistics, Project) are windows, not fillers.
#pragma once

namespace tabrosa {

// Installs the accessibility interfaces for these widgets; later calls do nothing.
void InstallAccessibility();

}  // namespace tabrosa
