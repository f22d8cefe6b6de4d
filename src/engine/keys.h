// SPDX-License-Identifier: GPL-3.0-or-later
// The game's own key codes and their names, free of any windowing library.
//
// Interface:
//   KEY_* constants     the codes the game uses; they are the numbers GLFW 3 gives its keys, so
//                       the platform passes GLFW's codes through unchanged. Letters and digits
//                       are their upper-case ASCII codes ('A'..'Z', '0'..'9').
//   KeyName(code)       the name written in config.eff ("SPACE", "LEFT", "A", "F5", ...), or ""
//                       for a code without a name.
//   KeyFromName(name)   the code of a name (case does not matter), or 0 for an unknown name.
#pragma once

#include <string>

constexpr int KEY_SPACE = 32;
constexpr int KEY_APOSTROPHE = 39;
constexpr int KEY_COMMA = 44;
constexpr int KEY_MINUS = 45;
constexpr int KEY_PERIOD = 46;
constexpr int KEY_SLASH = 47;
constexpr int KEY_SEMICOLON = 59;
constexpr int KEY_EQUAL = 61;
constexpr int KEY_LEFT_BRACKET = 91;
constexpr int KEY_BACKSLASH = 92;
constexpr int KEY_RIGHT_BRACKET = 93;
constexpr int KEY_GRAVE_ACCENT = 96;
constexpr int KEY_ESCAPE = 256;
constexpr int KEY_ENTER = 257;
constexpr int KEY_TAB = 258;
constexpr int KEY_BACKSPACE = 259;
constexpr int KEY_INSERT = 260;
constexpr int KEY_DELETE = 261;
constexpr int KEY_RIGHT = 262;
constexpr int KEY_LEFT = 263;
constexpr int KEY_DOWN = 264;
constexpr int KEY_UP = 265;
constexpr int KEY_PAGE_UP = 266;
constexpr int KEY_PAGE_DOWN = 267;
constexpr int KEY_HOME = 268;
constexpr int KEY_END = 269;
constexpr int KEY_F1 = 290;  // F1..F12 follow in order
constexpr int KEY_F12 = 301;
constexpr int KEY_KP_0 = 320;  // keypad 0..9 follow in order
constexpr int KEY_KP_9 = 329;
constexpr int KEY_KP_ENTER = 335;
constexpr int KEY_LEFT_SHIFT = 340;
constexpr int KEY_LEFT_CONTROL = 341;
constexpr int KEY_LEFT_ALT = 342;
constexpr int KEY_RIGHT_SHIFT = 344;
constexpr int KEY_RIGHT_CONTROL = 345;
constexpr int KEY_RIGHT_ALT = 346;
constexpr int KEY_LAST = 348;

std::string KeyName(int code);
int KeyFromName(const std::string& name);
