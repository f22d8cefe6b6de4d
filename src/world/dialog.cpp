// SPDX-License-Identifier: GPL-3.0-or-later
// Opening and paging the dialog.
#include "world/dialog.h"

#include <cmath>

#include "world/world_time.h"
#include "engine/actions.h"
#include "world/world_actions.h"
#include "world/game_state.h"

void AdvanceDialog(GameState& gs) {
  Dialog& d = gs.dialog;
  // A count read as negative (a map's count past 127) is no dialog: paging could never reach
  // it, and the hunter would stand frozen in front of it for good.
  if (d.lineCount <= 0 || d.finished == 1) return;
  if (std::fabs(d.pos.x - gs.player.pos.x) < DIALOG_REACH) d.active = 1;
  const double now = WorldTime(gs);
  // A page turns on a fresh press only, so that holding fire never pages a dialog away unread.
  if (d.active == 1 && now > d.nextAdvanceAt && ActionPressed(gs, ACTION_PAGE)) {
    d.currentLine += 1;
    d.nextAdvanceAt = static_cast<float>(now + DIALOG_PAGE_DELAY);
    if (d.currentLine == d.lineCount) {
      d.finished = 1;
      d.active = 0;
      // The key that closed it (space, which also fires) must be let go before it acts again.
      SuppressHeldActions(gs);
    }
  }
}
