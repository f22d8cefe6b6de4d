// SPDX-License-Identifier: GPL-3.0-or-later
// The title's "Records" screen: the fastest won hunt of each difficulty, and its replay.
//
// Interface:
//   RECORDS_ROWS            its rows: easy, medium, hard, then "Return to Title Menu".
//   RecordValueText(row)    what a difficulty row shows beside its name: the best time
//                           ("4:12.35", hunt/records.h's TallyTime) or "none yet".
//   RecordDetailText(row)   the lines under the list for the highlighted row ("\n" between
//                           them): the best's tally ("87 kills, 1 death, 140 shots, 96 hits, 12
//                           grenades"), then "continued from a checkpoint" where it was and how
//                           to watch it, or why its recording cannot be watched once that was
//                           found; "" for the way back or a difficulty without a best.
//   RecordsInput()          the key handler: back, or confirm on the way back, returns to the
//                           title; confirm on a difficulty with a best replays its recording in
//                           the window (as --play does; back ends it), then the title comes back.
//                           A recording that cannot be played is said in one line on standard
//                           error (demo.h's reasons) and under the list.
//   DrawRecordsScreen()     draws while the screen is current, inside the menu's 2D view, in the
//                           options screen's layout: names at the left, times at the right, the
//                           markers beside the highlighted row.
#pragma once

#include <string>

constexpr int RECORDS_ROWS = 4;
constexpr int RECORDS_RETURN_ROW = 3;

std::string RecordValueText(int row);
std::string RecordDetailText(int row);
void RecordsInput();
void DrawRecordsScreen();
