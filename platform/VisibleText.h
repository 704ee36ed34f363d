#pragma once

#include "AnsiString.h"

#include <string_view>

// Text as the programs show it in a message: one line of valid UTF-8 in which
// every byte can be seen, in the order it stands. Each control character
// (codes 0 to 31 and 127, and U+0080 to U+009F), each line separator and
// bidirectional control (U+2028, U+2029, U+202A to U+202E, U+2066 to
// U+2069) and each byte that is not part of valid UTF-8 stands as \xHH, its
// byte in two upper-case hexadecimal digits (a character of several bytes as
// one for each); a backslash stands as \\ before an x, another backslash or
// an escape, where it would read as one, and as itself elsewhere, as in a
// Windows path. The rest stays as it is.
AnsiString VisibleText(std::string_view Text);
