#pragma once

#include "ConversionPath.h"
#include "TokenBytes.h"

// Each way through plain stretches of a body, and the fast reader it takes.

// The fastest path this processor has: AVX-512 blocks, else AVX2 blocks,
// else blocks classified with SSE2, else integers a word at a time.
ConversionPath FastestPath();

// Whether this processor has the instructions that Path is built for; where
// not, a tokenizer takes the fastest path it has in its place.
bool ProcessorHas(ConversionPath Path);

// The reader that a tokenizer takes for Path on this processor; none for the
// plain path.
FastReader ReaderFor(ConversionPath Path);

// The path whose reader Reader is.
ConversionPath PathOf(FastReader Reader);
