#pragma once

#include <string_view>

// How many arguments Qt takes from its command line at Argument: 1 for one
// of its options without a value or with the value after '=', 2 for one
// followed by its value, 0 for an argument that is not Qt's. Qt takes its
// options with one dash or two; the X11 ones count whatever the platform.
int QtOptionArguments(std::string_view Argument);
