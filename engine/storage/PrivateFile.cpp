/*
 * Creates a file exclusively, fills it, syncs it and deletes it again when a later step fails.
 */
#include "engine/storage/PrivateFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace engine {

int PrivateFile::createNew(const std::filesystem::path& file, const std::function<std::string()>& contents) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return errno;
  std::string text;
  try {
    text = contents();
  } catch (...) {
    ::close(fd);
    ::unlink(file.c_str());
    throw;
  }
  int error = 0;
  // write() may take only part of the text, so the loop goes on from `done`. A result of 0 sets no
  // errno and is reported as EIO.
  for (size_t done = 0; done < text.size() && error == 0;) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      error = n < 0 ? errno : EIO;
    else
      done += static_cast<size_t>(n);
  }
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  // The first error is kept; a failing close() counts only when all went well before.
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) ::unlink(file.c_str());
  return error;
}

}  // namespace engine
