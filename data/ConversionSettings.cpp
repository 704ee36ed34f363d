/*
 * Turns environment variables into the settings of a conversion. The two readers fall back to the
 * default they are given when a variable is unset or empty, and throw on a value they do not
 * accept, so FromEnvironment returns a complete set or none. Default keeps the first complete set.
 */
#include "ConversionSettings.h"

#include "ConversionErrors.h"
#include "Exceptions.h"
#include "Processors.h"
#include "SysUtils.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace {

// Past this many threads the scan is bound by memory and by the writer.
constexpr unsigned kDefaultMostThreads = 8;

// The setting's text; null when it is not set or empty.
const char* SettingText(const char* Name) {
    const char* Text = std::getenv(Name);
    return Text != nullptr && *Text != '\0' ? Text : nullptr;
}

// A whole number from 1 to Most, in decimal digits only.
std::size_t NumberSetting(const char* Name, std::size_t Most, std::size_t Default) {
    const char* Text = SettingText(Name);
    if (Text == nullptr) return Default;
    const char* End = Text + std::strlen(Text);
    std::size_t Value = 0;
    // For an unsigned type from_chars takes no blank, '+' or '-'. "8x" yields 8 but stops before
    // End, so it is refused too.
    const auto [Stop, Error] = std::from_chars(Text, End, Value);
    if (Error != std::errc() || Stop != End || Value < 1 || Value > Most) {
        throw EConvertError(
            ConversionErrors::InvalidSetting(Name, Text, "a whole number from 1 to " + IntToStr(std::int64_t(Most))));
    }
    return Value;
}

ConversionPath PathSetting(const char* Name, ConversionPath Default) {
    const char* Text = SettingText(Name);
    if (Text == nullptr) return Default;
    AnsiString Names;
    for (std::size_t I = 0; I < std::size(kConversionPathNames); ++I) {
        // The index becomes the enumerator, so "swar" at 1 gives Swar; both orders must stay
        // alike.
        if (std::strcmp(Text, kConversionPathNames[I]) == 0) return static_cast<ConversionPath>(I);
        Names.append(I == 0 ? "" : ", ").append(kConversionPathNames[I]);
    }
    throw EConvertError(ConversionErrors::InvalidSetting(Name, Text, "one of " + Names));
}


}  // namespace

ConversionSettings ConversionSettings::FromEnvironment() {
    ConversionSettings Settings;
    const unsigned Cores = UsableProcessors();
    // With 16 usable processors the default is 8, with 4 it is 4.
    Settings.Threads = static_cast<unsigned>(
        NumberSetting("RAWDATAFILE_THREADS", kMostThreads, std::min(Cores, kDefaultMostThreads)));
    Settings.ChunkBytes = NumberSetting("RAWDATAFILE_CHUNK_BYTES", kMostChunkBytes, Settings.ChunkBytes);
    Settings.Path = PathSetting("RAWDATAFILE_PATH", Settings.Path);
    return Settings;
}

const ConversionSettings& ConversionSettings::Default() {
    // If reading throws, the static stays uninitialised and the next call tries again.
    static const ConversionSettings kRead = FromEnvironment();
    return kRead;
}
