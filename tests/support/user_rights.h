// Running parts of a test with the rights of an ordinary user. The tests run as root in CI,
// and permissions bind root nowhere: a test that needs a refusal takes the rights of the
// user "nobody" for a while.
#pragma once

namespace tabrosa::cli::testing {

// Whether the test runs with root's rights.
bool RunningAsRoot();

// The user id of "nobody", owner of the files a test hands to someone else.
inline constexpr unsigned kNobodyId = 65534;

// While it lives, this process works with the rights of "nobody" when it runs as root (the
// effective user and group change, the real ones stay); for any other user it changes
// nothing.
class WithoutRootRights {
 public:
  WithoutRootRights();
  ~WithoutRootRights();
  WithoutRootRights(const WithoutRootRights&) = delete;
  WithoutRootRights& operator=(const WithoutRootRights&) = delete;

 private:
  bool changed_ = false;
};

}  // namespace tabrosa::cli::testing
