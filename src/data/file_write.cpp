// SPDX-License-Identifier: GPL-3.0-or-later
// Replacing a file through a temporary file in the same folder and a rename.
#include "data/file_write.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace {

// The file a path finally names, so that a link to the settings stays a link.
std::string resolveTarget(const std::string& path) {
  struct stat st;
  // Only a symbolic link is resolved; a plain path comes back as given. realpath allocates the
  // string it returns, hence the free.
  if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    char* real = realpath(path.c_str(), nullptr);
    if (real) {
      std::string resolved(real);
      std::free(real);
      return resolved;
    }
  }
  return path;
}

bool writeAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    // write may take fewer bytes than asked; the loop resumes where it stopped until all are
    // written.
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

bool WriteFileReplacing(const std::string& path, std::string_view bytes) {
  if (path.empty()) return false;
  std::string target = resolveTarget(path);

  struct stat st;
  bool exists = stat(target.c_str(), &st) == 0;
  if (exists && !S_ISREG(st.st_mode)) return false;  // never replace a folder or a device
  mode_t mode;
  if (exists) {
    // The permission bits, set-id and sticky bits included, carry over from the file being
    // replaced.
    mode = st.st_mode & 07777;
  } else {
    // umask can only be read by setting it, so it is set to 0 and put straight back.
    mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }

  std::vector<char> temp(target.begin(), target.end());
  static const char kSuffix[] = ".tmp-XXXXXX";  // RemoveStaleTemporaries knows this shape
  // mkstemp takes a C string ending in six X characters, replaces them with a unique name and
  // opens that file.
  temp.insert(temp.end(), kSuffix, kSuffix + sizeof kSuffix);  // with the terminating NUL
  int fd = mkstemp(temp.data());
  if (fd < 0) return false;

  // fsync puts the bytes on disk before the rename points the name at them; close runs even after
  // a failure, and its own error also counts.
  bool ok = writeAll(fd, bytes) && fchmod(fd, mode) == 0 && fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  // A rename within one folder replaces the target in one step, so readers see either the old file
  // or the new one.
  if (ok) ok = std::rename(temp.data(), target.c_str()) == 0;
  if (!ok) ::unlink(temp.data());
  return ok;
}

WriteGuard WriteGuardOf(const std::string& path) {
  auto locked = [](const std::string& p, const struct stat& st) {
    return (st.st_mode & 0222) == 0 || access(p.c_str(), W_OK) != 0;
  };
  struct stat st;
  if (stat(path.c_str(), &st) == 0 && locked(path, st)) return FILE_READ_ONLY;
  const size_t slash = path.rfind('/');
  // A path with no slash is judged by the working folder.
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  if (stat(folder.c_str(), &st) == 0 && locked(folder, st)) return FOLDER_READ_ONLY;
  return WRITE_ALLOWED;
}

int RemoveStaleTemporaries(const std::string& path) {
  if (path.empty()) return 0;
  const std::string target = resolveTarget(path);
  const size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
  const std::string prefix =
      (slash == std::string::npos ? target : target.substr(slash + 1)) + ".tmp-";
  DIR* dir = opendir(folder.c_str());
  if (!dir) return 0;
  int removed = 0;
  while (dirent* e = readdir(dir)) {
    const std::string name = e->d_name;
    // A match is the prefix plus exactly six characters, the part mkstemp filled in.
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string full = slash == std::string::npos ? name : folder + name;
    struct stat st;
    if (lstat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (::unlink(full.c_str()) == 0) ++removed;
  }
  closedir(dir);
  return removed;
}
