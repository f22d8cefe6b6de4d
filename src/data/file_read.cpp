// Whole-file reading with the checks every reader of outside data needs.
#include "data/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

std::string ReadFileLimited(const std::string& path, size_t maxBytes) {
  std::string bytes;
  // Non-blocking, so opening a pipe with no writer cannot wait; the regular-file test follows.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return bytes;
  struct stat st;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
      static_cast<unsigned long long>(st.st_size) <= maxBytes) {
    bytes.reserve(static_cast<size_t>(st.st_size));
    char chunk[65536];
    for (;;) {
      ssize_t n = ::read(fd, chunk, sizeof chunk);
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
