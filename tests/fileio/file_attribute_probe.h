// What the fileio tests look at besides a file's bytes: its permission bits, owner, extended
// attributes and POSIX ACLs, read and set straight from the system.
#pragma once

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace tabrosa::testing {

inline mode_t ModeOf(const std::string& file) {
  struct stat info {};
  EXPECT_EQ(stat(file.c_str(), &info), 0) << file;
  return info.st_mode & 07777;
}

struct Owner {
  uid_t user = 0;
  gid_t group = 0;
  bool operator==(const Owner&) const = default;
};

inline Owner OwnerOf(const std::string& file) {
  struct stat info {};
  EXPECT_EQ(stat(file.c_str(), &info), 0) << file;
  return {info.st_uid, info.st_gid};
}

// The value of a "system.posix_acl_*" attribute: the entries of an ACL in the kernel's form.
struct AclEntry {
  std::uint16_t tag;
  std::uint16_t permissions;
  std::uint32_t id = 0xFFFFFFFF;  // for named users and groups only
};
enum : std::uint16_t { kUserObj = 1, kUser = 2, kGroupObj = 4, kMask = 0x10, kOther = 0x20 };

inline std::string AclValue(const std::vector<AclEntry>& entries) {
  std::string value;
  const auto put = [&](auto number) {
    for (std::size_t i = 0; i < sizeof number; ++i) value += static_cast<char>(number >> (8 * i));
  };
  put(std::uint32_t{2});  // the version
  for (const AclEntry& entry : entries) {
    put(entry.tag);
    put(entry.permissions);
    put(entry.id);
  }
  return value;
}

// The attribute's value, or "<none>".
inline std::string Attribute(const std::string& file, const char* name) {
  std::string value(4096, '\0');
  const ssize_t size = getxattr(file.c_str(), name, value.data(), value.size());
  value.resize(size < 0 ? 0 : static_cast<std::size_t>(size));
  return size < 0 ? "<none>" : value;
}

inline void SetAttribute(const std::string& file, const char* name, const std::string& value) {
  ASSERT_EQ(setxattr(file.c_str(), name, value.data(), value.size(), 0), 0)
      << name << ": " << std::strerror(errno);
}

}  // namespace tabrosa::testing
