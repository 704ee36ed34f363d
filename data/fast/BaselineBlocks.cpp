// The block reader with the baseline instructions (SSE2 on x86-64, plain C++
// elsewhere).

#include "BlockLoop.h"

const char* BlockReaders::ReadBaseline(const char* P, const char* Last, BetweenTokens& At) {
    return ReadBlocks<BaselineMasks, ScalarParsers>(P, Last, At);
}
