// Whose a file is, and acting as another user: giving files away and
// acting as another user take the superuser, as CI runs; elsewhere such
// tests skip with kNeedsSuperuser. Header-only.
#pragma once

#include <string>
#include <vector>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "core/save_set.h"

namespace testsupport {

using qm::Owner;

// A user and group the tests give files to, and act as: nobody's.
inline constexpr Owner kNobody{65534, 65534};
inline constexpr Owner kRoot{0, 0};

inline bool Superuser() { return ::geteuid() == 0; }
inline constexpr const char* kNeedsSuperuser = "needs the superuser, as CI runs";

inline Owner OwnerOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return {info.st_uid, info.st_gid};
}

inline mode_t ModeOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

inline ino_t InodeOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_ino;
}

inline void GiveTo(const std::string& path, Owner who) {
  ASSERT_EQ(::chown(path.c_str(), who.user, who.group), 0) << path;
}

// Acts as another user while it lives, without the superuser's own groups,
// as that user would run.
class AsUser {
 public:
  explicit AsUser(Owner who) : groups_(static_cast<std::size_t>(::getgroups(0, nullptr))) {
    groups_.resize(static_cast<std::size_t>(::getgroups(static_cast<int>(groups_.size()), groups_.data())));
    EXPECT_EQ(::setgroups(0, nullptr), 0);
    EXPECT_EQ(::setegid(who.group), 0);
    EXPECT_EQ(::seteuid(who.user), 0);
  }
  ~AsUser() {
    ::seteuid(0);
    ::setegid(0);
    ::setgroups(groups_.size(), groups_.data());
  }
  AsUser(const AsUser&) = delete;
  AsUser& operator=(const AsUser&) = delete;

 private:
  std::vector<gid_t> groups_;
};

}  // namespace testsupport
