#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace differential {

// One way through the conversion, as the settings' environment variables
// choose it: worker threads, bytes read at a time, and the path by its
// setting's name ("plain", "swar"), or nullptr for the default one.
struct ConversionChoice {
    unsigned Threads = 1;
    std::size_t ChunkBytes = 1;
    const char* Path = nullptr;

    std::string Describe() const;
};

// Selects Choice for the scope's life and then restores the variables as they were.
class ConversionChoiceScope {
public:
    explicit ConversionChoiceScope(const ConversionChoice& Choice);
    ~ConversionChoiceScope();
    ConversionChoiceScope(const ConversionChoiceScope&) = delete;
    ConversionChoiceScope& operator=(const ConversionChoiceScope&) = delete;

private:
    struct Saved {
        const char* Name;
        std::optional<std::string> Value;
    };
    // Sets, or with nullptr unsets, the variable Name.
    static Saved Set(const char* Name, const char* Value);

    Saved FThreads;
    Saved FChunkBytes;
    Saved FPath;
};

}  // namespace differential
