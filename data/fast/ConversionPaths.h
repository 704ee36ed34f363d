#pragma once

#include "ConversionPath.h"
#include "TokenBytes.h"

// Each way through plain stretches of a body, and the fast reader it takes.

// The fastest path this processor has: AVX2 blocks, else blocks classified
// with SSE2, else integers a word at a time.
ConversionPath FastestPath();

// The reader that a tokenizer takes for Path on this processor; none for the
// plain path.
FastReader ReaderFor(ConversionPath Path);

// The path whose reader Reader is.
ConversionPath PathOf(FastReader Reader);
