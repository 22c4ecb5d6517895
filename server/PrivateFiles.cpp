/*
 * Creates directories and files for the owner alone and corrects the mode of existing ones. The
 * public calls open a descriptor, or take the caller's, and pass it to tightenTo, which compares
 * and changes the mode and words the warning. A directory that cannot be made or opened throws,
 * while trouble with a file comes back as text.
 */
#include "server/PrivateFiles.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace server {
namespace {

// Works on the descriptor, so the check and the change reach the same file even if the path is
// renamed meanwhile; path serves the messages alone. The descriptor stays open for the caller.
std::string tightenTo(int fd, const std::filesystem::path& path, mode_t mode) {
  struct stat st{};
  if (::fstat(fd, &st) != 0) return fmt::format("cannot read the mode of {}: {}", path.string(), std::strerror(errno));
  // A stricter mode counts as different too: 0400 becomes 0600.
  if ((st.st_mode & 0777) == mode) return {};
  if (::fchmod(fd, mode) != 0)
    return fmt::format("{} is mode {:o} and cannot be made {:o} ({}): other users may read personal data", path.string(),
                       st.st_mode & 0777, mode, std::strerror(errno));
  return {};
}

}  // namespace

std::string PrivateFiles::ensureDirectory(const std::filesystem::path& dir) {
  std::filesystem::path partial;
  for (const auto& part : dir) {
    partial /= part;
    if (partial.empty() || partial == partial.root_path()) continue;
    // EEXIST is also what a regular file in the way gives; O_DIRECTORY below catches that for the
    // last part. Parents that already exist keep their mode.
    if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST)
      throw std::runtime_error(fmt::format("cannot create directory {}: {}", partial.string(), std::strerror(errno)));
  }
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) throw std::runtime_error(fmt::format("not a directory: {}", dir.string()));
  std::string warning = tightenTo(fd, dir, 0700);
  ::close(fd);
  return warning;
}

std::string PrivateFiles::ensureFile(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return fmt::format("cannot open {}: {}", file.string(), std::strerror(errno));
  std::string warning = tightenTo(fd, file, 0600);
  ::close(fd);
  return warning;
}

std::string PrivateFiles::tighten(const std::filesystem::path& file) {
  // With O_NOFOLLOW a symbolic link as the last part fails to open and gives a warning, so the
  // mode of its target is not changed.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return errno == ENOENT ? std::string() : fmt::format("cannot open {}: {}", file.string(), std::strerror(errno));
  std::string warning = tightenTo(fd, file, 0600);
  ::close(fd);
  return warning;
}

std::string PrivateFiles::tighten(int fd, const std::filesystem::path& file) { return tightenTo(fd, file, 0600); }

}  // namespace server
