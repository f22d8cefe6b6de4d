// SPDX-License-Identifier: GPL-3.0-or-later
// Key names as config.eff writes them, and back.
#include "engine/keys.h"

namespace {

// Pairs a key code with the name config.eff uses for it; only keys outside the letter, digit,
// F-key and keypad ranges handled directly in KeyName need a row.
struct Named {
  int code;
  const char* name;
};

// Searched front to back by KeyName, so each code needs at most one row; names must differ, since
// KeyFromName returns the lowest code whose name matches.
const Named kNamed[] = {
    {KEY_SPACE, "SPACE"},         {KEY_APOSTROPHE, "APOSTROPHE"},
    {KEY_COMMA, "COMMA"},         {KEY_MINUS, "MINUS"},
    {KEY_PERIOD, "PERIOD"},       {KEY_SLASH, "SLASH"},
    {KEY_SEMICOLON, "SEMICOLON"}, {KEY_EQUAL, "EQUAL"},
    {KEY_LEFT_BRACKET, "LEFT_BRACKET"}, {KEY_BACKSLASH, "BACKSLASH"},
    {KEY_RIGHT_BRACKET, "RIGHT_BRACKET"}, {KEY_GRAVE_ACCENT, "GRAVE"},
    {KEY_ESCAPE, "ESC"},          {KEY_ENTER, "ENTER"},
    {KEY_TAB, "TAB"},             {KEY_BACKSPACE, "BACKSPACE"},
    {KEY_INSERT, "INSERT"},       {KEY_DELETE, "DELETE"},
    {KEY_RIGHT, "RIGHT"},         {KEY_LEFT, "LEFT"},
    {KEY_DOWN, "DOWN"},           {KEY_UP, "UP"},
    {KEY_PAGE_UP, "PAGE_UP"},     {KEY_PAGE_DOWN, "PAGE_DOWN"},
    {KEY_HOME, "HOME"},           {KEY_END, "END"},
    {KEY_KP_ENTER, "KP_ENTER"},   {KEY_LEFT_SHIFT, "LSHIFT"},
    {KEY_LEFT_CONTROL, "LCTRL"},  {KEY_LEFT_ALT, "LALT"},
    {KEY_RIGHT_SHIFT, "RSHIFT"},  {KEY_RIGHT_CONTROL, "RCTRL"},
    {KEY_RIGHT_ALT, "RALT"},
};

// Upper-cases ASCII letters only, so "esc", "Esc" and "ESC" all match "ESC"; other bytes pass
// unchanged.
std::string Upper(const std::string& s) {
  std::string u = s;
  for (char& c : u)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return u;
}

}  // namespace

// Ranges are checked before the table: 'A' (65) gives "A", KEY_F1 + 4 (294) gives "F5", KEY_KP_0 +
// 7 (327) gives "KP_7"; a code with no name gives "".
std::string KeyName(int code) {
  if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9'))
    return std::string(1, static_cast<char>(code));
  if (code >= KEY_F1 && code <= KEY_F12) return "F" + std::to_string(code - KEY_F1 + 1);
  if (code >= KEY_KP_0 && code <= KEY_KP_9) return "KP_" + std::to_string(code - KEY_KP_0);
  for (const Named& n : kNamed)
    if (n.code == code) return n.name;
  return "";
}

int KeyFromName(const std::string& name) {
  const std::string u = Upper(name);
  // No name KeyName produces is longer than 16 characters, so longer input is rejected before the
  // scan; empty input gives 0 as well.
  if (u.empty() || u.size() > 16) return 0;
  // Inverts KeyName by trying every code from 0 to KEY_LAST, so a name added to KeyName is read
  // back with no second table; 0 can mean "unknown" because code 0 has no name.
  for (int code = 0; code <= KEY_LAST; ++code)
    if (KeyName(code) == u) return code;
  return 0;
}
