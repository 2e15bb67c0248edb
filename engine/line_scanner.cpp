#include "line_scanner.h"
// (being written)
