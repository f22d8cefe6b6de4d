// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a whole file of outside data without letting it hang the game or take all memory.
//
//   ReadFileLimited(path, maxBytes): the file's bytes, or "" when it cannot be opened, is not a
//   regular file (a folder, a device such as /dev/zero, a pipe: any of which a map could name,
//   and which would never end) or holds more than maxBytes (also when it grows while read).
//
//   FileProblem(path, maxBytes): why ReadFileLimited would give nothing, in words a player can
//   act on ("is missing", "cannot be read (Permission denied)", "is a folder", "is not a
//   regular file", "is empty", "is larger than N MiB"), or "" when the file can be read.
#pragma once

#include <cstddef>
#include <string>

std::string ReadFileLimited(const std::string& path, size_t maxBytes);
std::string FileProblem(const std::string& path, size_t maxBytes);
