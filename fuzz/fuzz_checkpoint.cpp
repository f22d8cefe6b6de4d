// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: any bytes as a checkpoint. One the reader takes must write back to the very
// same text, and give a fresh world its carry without harm.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "hunt/checkpoint.h"
#include "world/game_state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  HuntStart start;
  std::string why;
  if (!ParseCheckpoint(text, start, why)) {
    if (why.empty()) std::abort();  // every refusal says why
    return 0;
  }
  HuntStart again;
  if (!start.continued || !ParseCheckpoint(CheckpointText(start), again, why) ||
      CheckpointText(again) != CheckpointText(start))
    std::abort();
  GameState gs;
  PutCarry(gs, start.carry);
  return 0;
}
