/*
 * Puts a conversion choice into environment variables for the life of a scope: construction saves
 * each old value as it sets the new one, and destruction writes the saved values back.
 */
#include "ConversionChoice.h"

#include <cstdlib>

namespace differential {

std::string ConversionChoice::Describe() const {
    return std::to_string(Threads) + " thread(s), " + std::to_string(ChunkBytes) + "-byte chunks, " +
           (Path ? Path : "default") + " path";
}

ConversionChoiceScope::ConversionChoiceScope(const ConversionChoice& Choice)
    : FThreads(Set("RAWDATAFILE_THREADS", std::to_string(Choice.Threads).c_str())),
      FChunkBytes(Set("RAWDATAFILE_CHUNK_BYTES", std::to_string(Choice.ChunkBytes).c_str())),
      FPath(Set("RAWDATAFILE_PATH", Choice.Path)) {}

ConversionChoiceScope::~ConversionChoiceScope() {
    for (const Saved& Each : {FThreads, FChunkBytes, FPath}) {
        if (Each.Value) {
            ::setenv(Each.Name, Each.Value->c_str(), 1);
        } else {
            ::unsetenv(Each.Name);
        }
    }
}

ConversionChoiceScope::Saved ConversionChoiceScope::Set(const char* Name, const char* Value) {
    // An empty optional records that the variable was unset, which is not the same as set to an
    // empty text.
    Saved Previous{Name, std::nullopt};
    // Copied before the change below, since setenv may invalidate the pointer from getenv.
    if (const char* Text = std::getenv(Name)) Previous.Value = Text;
    if (Value) {
        ::setenv(Name, Value, 1);
    } else {
        ::unsetenv(Name);
    }
    return Previous;
}

}  // namespace differential
