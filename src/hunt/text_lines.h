// SPDX-License-Identifier: GPL-3.0-or-later
// The small line-based text files of a hunt (recordings, the checkpoint, the records): their
// lines, their "name value" fields and their numbers, read strictly, since a stray byte in one
// of them is damage to report rather than a value to guess.
//
// Interface:
//   TextLines(text)            the lines, a CR before each LF dropped (a file that went through
//                              an editor); no empty last line for a final line end.
//   WholeFile(lines, head, version, kind, why)   the lines of a whole file of this kind and
//                              version: the first "HEAD VERSION" (else `why` is "is not KIND"),
//                              of that version (else "is version N; this game reads version V"),
//                              the last "end" (else "is truncated").
//   LineField(line, name, v)   true with `v` the rest after "name " when the line starts so.
//   HasControl(s)              s holds a control character (no map name or such holds one).
//   WholeField(s, max, out)    digits only, at most `max` (data/text_number.h's WholeNumberFrom).
//   SignedField(s, min, max, out)   the same with an optional "-".
//   FloatField(s, out)         a finite float as FloatText writes it, read back to the same bits.
//   FloatText(x)               the shortest text that reads back as exactly x ("0.5", "-1e-08").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

std::vector<std::string> TextLines(const std::string& text);
bool WholeFile(const std::vector<std::string>& lines, const char* head, int version,
               const char* kind, std::string& why);
bool LineField(const std::string& line, const char* name, std::string& value);
bool HasControl(std::string_view s);
bool WholeField(std::string_view s, std::uint64_t max, std::uint64_t& out);
bool SignedField(std::string_view s, std::int64_t min, std::int64_t max, std::int64_t& out);
bool FloatField(std::string_view s, float& out);
std::string FloatText(float x);
