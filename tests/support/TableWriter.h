#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

// Writes a table piece by piece, so that inputs of any size are made without
// holding them in memory.
class TableWriter {
public:
    explicit TableWriter(const char* FileName) : FOut(FileName, std::ios::binary | std::ios::trunc) {}
    TableWriter(const TableWriter&) = delete;
    TableWriter& operator=(const TableWriter&) = delete;

    TableWriter& Text(std::string_view Bytes) {
        FOut.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
        return *this;
    }

    TableWriter& Repeat(std::string_view Bytes, std::int64_t Times) {
        for (std::int64_t I = 0; I < Times; ++I) Text(Bytes);
        return *this;
    }

private:
    std::ofstream FOut;
};
