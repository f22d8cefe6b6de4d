// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-file reading with the checks every reader of outside data needs.
#include "data/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

std::string ReadFileLimited(const std::string& path, size_t maxBytes) {
  std::string bytes;
  // Non-blocking, so opening a pipe with no writer cannot wait; the regular-file test follows.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return bytes;
  struct stat st;
  // Only a regular file whose size at open time fits is read; anything else leaves bytes empty.
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
      static_cast<unsigned long long>(st.st_size) <= maxBytes) {
    bytes.reserve(static_cast<size_t>(st.st_size));
    char chunk[65536];
    for (;;) {
      ssize_t n = ::read(fd, chunk, sizeof chunk);
      // An interrupted read is retried; a read of 0 bytes is the end of the file and ends the
      // loop.
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      bytes.append(chunk, static_cast<size_t>(n));
      if (bytes.size() > maxBytes) {  // grew while we read it
        bytes.clear();
        break;
      }
    }
  }
  ::close(fd);
  return bytes;
}

std::string FileProblem(const std::string& path, size_t maxBytes) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) {
    // ENOTDIR counts as missing too: some part of the path is a plain file, as in "config.eff/x".
    if (errno == ENOENT || errno == ENOTDIR) return "is missing";
    return std::string("cannot be read (") + std::strerror(errno) + ")";
  }
  if (S_ISDIR(st.st_mode)) return "is a folder";
  if (!S_ISREG(st.st_mode)) return "is not a regular file";
  // The open tests read permission, which stat alone does not; as the checks run in order, an
  // unreadable empty file reports "cannot be read".
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::string("cannot be read (") + std::strerror(errno) + ")";
  ::close(fd);
  if (st.st_size == 0) return "is empty";
  // The limit is shown in whole MiB: 64 << 20 bytes prints "64".
  if (static_cast<unsigned long long>(st.st_size) > maxBytes)
    return "is larger than " + std::to_string(maxBytes >> 20) + " MiB";
  return std::string();
}
