// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: any bytes as a records file. Records the reader takes must write back to
// text that reads as the same records, and show as the Records screen and the tally show them.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "hunt/records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  HuntRecords records;
  std::string why;
  if (!ParseRecords(text, records, why)) {
    if (why.empty()) std::abort();  // every refusal says why
    return 0;
  }
  HuntRecords again;
  if (!ParseRecords(RecordsText(records), again, why) ||
      RecordsText(again) != RecordsText(records))
    std::abort();
  for (int d = 0; d < DIFFICULTY_COUNT; ++d) {
    if (!records.kept[d]) continue;
    if (TallyTime(records.best[d].steps).empty() || TallyCounts(records.best[d]).empty() ||
        TallyLine(records.best[d], BEST_KEPT).empty())
      std::abort();
  }
  return 0;
}
