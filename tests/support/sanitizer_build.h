// Whether the tests run in a build with a sanitizer that maps its shadow memory up front:
// AddressSanitizer and ThreadSanitizer cannot even start under an address-space limit, so
// the tests that set one skip themselves there.
#pragma once

namespace tabrosa::cli::testing {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kUnderSanitizer = true;
#else
inline constexpr bool kUnderSanitizer = false;
#endif

}  // namespace tabrosa::cli::testing
