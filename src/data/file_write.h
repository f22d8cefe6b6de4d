// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a whole file so that a crash or a full disk never leaves it half written.
//
//   WriteFileReplacing(path, bytes): writes the bytes to a new temporary file in the same folder,
//   flushes it to disk and renames it over path (through a symbolic link, the file it points
//   at). An existing file keeps its permission bits, a new one gets 0666 less the umask. On any
//   failure the temporary file is removed, the old file is left as it was, and false returned.
//   A process that may hit a file-size limit ignores SIGXFSZ, so the write fails instead.
//
//   RemoveStaleTemporaries(path): removes the temporary files WriteFileReplacing leaves beside
//   path when the process is killed between making and renaming one ("<path>.tmp-" and six
//   characters; regular files only). Returns how many went.
#pragma once

#include <string>
#include <string_view>

bool WriteFileReplacing(const std::string& path, std::string_view bytes);
int RemoveStaleTemporaries(const std::string& path);
