#pragma once

#include "AnsiString.h"
#include "ConversionSettings.h"

#include <cstdint>

class ScratchFile;
class TFileStream;

struct TableShape {
    std::int32_t DataCount = 0;
    std::int32_t FieldCount = 0;
    ConversionPath Path = ConversionPath::Plain;  // the way the body was read
};

// Converts a whole table in one streaming pass: the header line gives the
// field count, every further line is a row, and each value of the body goes
// to Scratch as one 4-byte cell. Memory stays bounded whatever the size of
// the table. When an error leaves, Scratch holds every value before it.
// Tells the bytes read through TellProgress once a chunk; a watcher that
// raises there stops the conversion as an error would.
TableShape ConvertTable(TFileStream& Input, ScratchFile& Scratch, const AnsiString& InputName,
                        const ConversionSettings& Settings);
