#pragma once

#include "FastReaders.h"

#include <ostream>

// Names a conversion path in test listings and messages.
inline void PrintTo(ConversionPath Path, std::ostream* Out) { *Out << kConversionPathNames[static_cast<int>(Path)]; }
