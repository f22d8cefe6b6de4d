// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a whole file so that a crash or a full disk never leaves it half written.
//
//   WriteFileReplacing(path, bytes): writes the bytes to a new temporary file in the same folder,
//   flushes it to disk and renames it over path (through a symbolic link, the file it points
//   at). An existing file keeps its permission bits, a new one gets 0666 less the umask. On any
//   failure the temporary file is removed, the old file is left as it was, and false returned.
//   A process that may hit a file-size limit ignores SIGXFSZ, so the write fails instead.
//
//   WriteGuardOf(path): whether the player has protected the file from being replaced: the file
//   has no write bit at all (even a root player's "chmod a-w" means "leave it alone") or may not
//   be written (FILE_READ_ONLY), or its folder likewise (FOLDER_READ_ONLY); else WRITE_ALLOWED.
//   A missing file is judged by its folder. The game neither replaces nor removes a protected
//   file.
//
//   RemoveStaleTemporaries(path): removes the temporary files WriteFileReplacing leaves beside
//   path when the process is killed between making and renaming one ("<path>.tmp-" and six
//   characters; regular files only). Returns how many went.
#pragma once

#include <string>
#include <string_view>

enum WriteGuard { WRITE_ALLOWED, FILE_READ_ONLY, FOLDER_READ_ONLY };

bool WriteFileReplacing(const std::string& path, std::string_view bytes);
WriteGuard WriteGuardOf(const std::string& path);
int RemoveStaleTemporaries(const std::string& path);
