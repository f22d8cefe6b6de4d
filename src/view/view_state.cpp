// SPDX-License-Identifier: GPL-3.0-or-later
// The process's one record of what drawing a hunt needs beside the world.
#include "view/view_state.h"

ViewState& TheView() {
  static ViewState view;
  return view;
}
