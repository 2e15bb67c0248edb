// --report=sarif: a SARIF 2.1.0 log, the form that code-scanning pages read. It is written in
// pieces, as the files of a run come: the opening, each result, the closing.
#pragma once

#include <string>
#include <string_view>

#include "tabrosa-format/line_finding.h"

namespace tabrosa::cli {

// The log up to the first result: the schema, the version, the tool and its rules.
std::string SarifOpening();
// One result: the rule, the message and where, as JSON.
std::string SarifResult(std::string_view file, const LineFinding& finding);
// The rest of the log after the last result.
std::string SarifClosing();

// `path` as a URI reference, with "/" between its folders (on Windows for "\" too): relative
// paths stay relative, absolute ones become file: URIs (on Windows "C:\src" the URI
// "file:///C:/src"); every byte but letters, digits, "-._~" and "/" is percent-encoded.
std::string PathUri(std::string_view path);

}  // namespace tabrosa::cli
