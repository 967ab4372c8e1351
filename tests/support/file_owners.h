// Whose a file is and who may use it, and acting as another user: giving
// files away and acting as another user take the superuser, as CI runs;
// elsewhere such tests skip with kNeedsSuperuser. Header-only.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

#include <grp.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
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

// The tags of a POSIX access list's entries, and the id of an entry that
// names no one.
namespace acl {
inline constexpr std::uint16_t kUserObj = 0x01, kUser = 0x02, kGroupObj = 0x04, kGroup = 0x08, kMask = 0x10,
                               kOther = 0x20;
inline constexpr std::uint32_t kNoId = 0xFFFFFFFF;
}  // namespace acl

// A POSIX access list as the file system stores it: a version, then each
// entry's tag, permissions and id.
inline std::vector<char> AccessList(
    std::initializer_list<std::tuple<std::uint16_t, std::uint16_t, std::uint32_t>> entries) {
  std::vector<char> bytes;
  const auto put = [&bytes](std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>(value >> (8 * i)));
  };
  put(2, 4);
  for (const auto& [tag, perm, id] : entries) {
    put(tag, 2);
    put(perm, 2);
    put(id, 4);
  }
  return bytes;
}

// A file's access list, or a folder's default one; empty where there is none.
inline std::vector<char> AccessListOf(const std::string& path, const char* name = "system.posix_acl_access") {
  std::vector<char> bytes(256);
  const ssize_t size = ::getxattr(path.c_str(), name, bytes.data(), bytes.size());
  bytes.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
  return bytes;
}

// Takes a right (a capability, such as CAP_CHOWN) from the process while
// it lives, as a container that withholds it runs its superuser.
class WithoutRight {
 public:
  explicit WithoutRight(int right) {
    EXPECT_EQ(::syscall(SYS_capget, &header_, saved_.data()), 0);
    auto data = saved_;
    data[CAP_TO_INDEX(right)].effective &= ~CAP_TO_MASK(right);
    EXPECT_EQ(::syscall(SYS_capset, &header_, data.data()), 0);
  }
  ~WithoutRight() { ::syscall(SYS_capset, &header_, saved_.data()); }
  WithoutRight(const WithoutRight&) = delete;
  WithoutRight& operator=(const WithoutRight&) = delete;

 private:
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  std::array<__user_cap_data_struct, _LINUX_CAPABILITY_U32S_3> saved_{};
};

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
