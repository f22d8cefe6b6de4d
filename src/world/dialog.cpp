// Opening and paging the dialog.
#include "world/dialog.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <cmath>

#include "engine/clock.h"
#include "engine/input.h"
#include "world/game_state.h"

void AdvanceDialog(GameState& gs) {
  Dialog& d = gs.dialog;
  // A count read as negative (a map's count past 127) is no dialog: paging could never reach
  // it, and the hunter would stand frozen in front of it for good.
  if (d.lineCount <= 0 || d.finished == 1) return;
  if (std::fabs(d.pos.x - gs.player.pos.x) < DIALOG_REACH) d.active = 1;
  const double now = Time(gs.clock);
  if (KeyDown(GLFW_KEY_SPACE) && d.active == 1 && now > d.nextAdvanceAt) {
    d.currentLine += 1;
    d.nextAdvanceAt = static_cast<float>(now + DIALOG_PAGE_DELAY);
    if (d.currentLine == d.lineCount) {
      d.finished = 1;
      d.active = 0;
    }
  }
}
