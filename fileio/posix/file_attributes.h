// What a file that replaces another takes over from it besides the content.
#pragma once

#include <sys/stat.h>

#include <string>

#include "fileio/io_result.h"

namespace tabrosa {

// Gives the new file `to` what the regular file `name` in the folder `folderFd` has (`old` is
// its status): its owner and group where the system allows, its extended attributes (POSIX
// ACLs among them: they are the "system.posix_acl_*" attributes) and last its permission
// bits. An ACL that `to` got from its folder's default ACL and `name` does not have is taken
// off again.
//
// Fails only when the permission bits cannot be set or an inherited ACL cannot be taken off:
// the new file would then show more than the old one did. Anything else that cannot be kept
// is a success whose Lost() names it, e.g. "the owner and the extended attribute 'user.x'".
IoResult KeepAttributes(int folderFd, const std::string& name, const struct stat& old, int to);

}  // namespace tabrosa
