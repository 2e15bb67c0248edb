#include "fileio/posix/file_attributes.h"

#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

#include "fileio/posix/unique_fd.h"
#include "fileio/quoted_name.h"

namespace tabrosa {

namespace {

constexpr std::string_view kAccessAcl = "system.posix_acl_access";

// What could not be kept, each with the system's reason.
class Losses {
 public:
  void Add(std::string what, int error) {
    what_.push_back(std::move(what));
    const std::string reason = std::strerror(error);
    if (std::find(reasons_.begin(), reasons_.end(), reason) == reasons_.end()) {
      reasons_.push_back(reason);
    }
  }

  // "the owner, the group and the ACL"
  IoResult AsResult() const {
    if (what_.empty()) return IoResult::Success();
    std::string what;
    for (std::size_t i = 0; i < what_.size(); ++i) {
      if (i > 0) what += i + 1 == what_.size() ? " and " : ", ";
      what += what_[i];
    }
    std::string reason;
    for (const std::string& one : reasons_) {
      if (!reason.empty()) reason += "; ";
      reason += one;
    }
    return IoResult::SuccessWithLoss(std::move(what), std::move(reason));
  }

 private:
  std::vector<std::string> what_;
  std::vector<std::string> reasons_;
};

std::string AttributeLabel(std::string_view name) {
  if (name == kAccessAcl) return "the ACL";
  return "the extended attribute " + NameInMessage(name);
}

bool NoAttributesHere(int error) {
  return error == ENOTSUP || error == EOPNOTSUPP;
}

// Changing the owner clears set-id bits; the permission bits set afterwards restore them. Only
// a privileged user can hand a file to someone else, so the group alone is tried next.
void KeepOwner(const struct stat& old, int to, Losses& losses) {
  if (fchown(to, old.st_uid, old.st_gid) == 0) return;
  const int error = errno;
  struct stat now {};
  if (fstat(to, &now) != 0) now.st_uid = now.st_gid = static_cast<uid_t>(-1);
  const bool groupKept =
      now.st_gid == old.st_gid || fchown(to, static_cast<uid_t>(-1), old.st_gid) == 0;
  if (now.st_uid != old.st_uid) losses.Add("the owner", error);
  if (!groupKept) losses.Add("the group", error);
}

// The attribute names of `fd`, each ending in NUL; false with errno set on failure.
bool ListAttributes(int fd, std::string& names) {
  for (int attempt = 0; attempt < 5; ++attempt) {
    const ssize_t size = flistxattr(fd, nullptr, 0);
    if (size < 0) return false;
    names.resize(static_cast<std::size_t>(size));
    const ssize_t got = flistxattr(fd, names.data(), names.size());
    if (got >= 0) {
      names.resize(static_cast<std::size_t>(got));
      return true;
    }
    if (errno != ERANGE) return false;  // grew meanwhile: ask again
  }
  return false;
}

bool ReadAttribute(int fd, const char* name, std::string& value) {
  for (int attempt = 0; attempt < 5; ++attempt) {
    const ssize_t size = fgetxattr(fd, name, nullptr, 0);
    if (size < 0) return false;
    value.resize(static_cast<std::size_t>(size));
    const ssize_t got = fgetxattr(fd, name, value.data(), value.size());
    if (got >= 0) {
      value.resize(static_cast<std::size_t>(got));
      return true;
    }
    if (errno != ERANGE) return false;
  }
  return false;
}

std::vector<std::string> SplitNames(const std::string& names) {
  std::vector<std::string> list;
  for (std::size_t begin = 0; begin < names.size();) {
    const std::size_t end = names.find('\0', begin);
    list.emplace_back(names, begin, (end == std::string::npos ? names.size() : end) - begin);
    if (end == std::string::npos) break;
    begin = end + 1;
  }
  return list;
}

// Copies every extended attribute of `name` onto `to`. Answers the names copied or tried.
std::vector<std::string> KeepExtendedAttributes(int folderFd, const std::string& name, int to,
                                                Losses& losses) {
  const UniqueFd from(
      openat(folderFd, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
  std::string names;
  if (!from.IsOpen() || !ListAttributes(from.Get(), names)) {
    if (!NoAttributesHere(errno)) losses.Add("the extended attributes", errno);
    return {};
  }
  std::vector<std::string> list = SplitNames(names);
  std::string value;
  for (const std::string& attribute : list) {
    if (!ReadAttribute(from.Get(), attribute.c_str(), value) ||
        fsetxattr(to, attribute.c_str(), value.data(), value.size(), 0) != 0) {
      // Gone since it was listed: nothing to keep.
      if (errno != ENODATA) losses.Add(AttributeLabel(attribute), errno);
    }
  }
  return list;
}

}  // namespace

IoResult KeepAttributes(int folderFd, const std::string& name, const struct stat& old, int to) {
  Losses losses;
  KeepOwner(old, to, losses);
  const std::vector<std::string> kept = KeepExtendedAttributes(folderFd, name, to, losses);
  // A new file takes its folder's default ACL; the old one may have had none, or lost it.
  if (std::find(kept.begin(), kept.end(), kAccessAcl) == kept.end() &&
      fremovexattr(to, std::string(kAccessAcl).c_str()) != 0 && errno != ENODATA &&
      !NoAttributesHere(errno)) {
    return IoResult::FromErrno(errno);
  }
  if (fchmod(to, old.st_mode & 07777) != 0) return IoResult::FromErrno(errno);
  return losses.AsResult();
}

}  // namespace tabrosa
