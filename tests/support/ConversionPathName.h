#pragma once

#include "ConversionPath.h"

#include <ostream>

// Names a conversion path in test listings and messages.
inline void PrintTo(ConversionPath Path, std::ostream* Out) { *Out << NameOf(Path); }
