// Text form of a single as the game prints it everywhere.
//
// Interface:
//   SingleToText(f)  "%.7g" of f, a trailing "." removed, negative zero as "-0".
#pragma once

#include <string>

std::string SingleToText(float f);
