// list-based-baseline: the conversion done the plain way, as a yardstick.
// Reads the whole table FILE into memory, builds the lists of lines and
// tokens, converts them, then writes each value to OUTPUT with its own
// 4-byte write in the machine's byte order.

#include "ListBasedOracle.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

bool ReadWhole(const char* Path, std::string& Text) {
    std::ifstream In(Path, std::ios::binary);
    if (!In) return false;
    Text.assign(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
    return !In.bad();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "Usage: list-based-baseline FILE OUTPUT\n");
        return 2;
    }
    std::string Table;
    if (!ReadWhole(argv[1], Table)) {
        std::fprintf(stderr, "list-based-baseline: cannot read %s: %s\n", argv[1], std::strerror(errno));
        return 1;
    }
    const oracle::Outcome Result = oracle::Convert(Table);
    const int Output = ::open(argv[2], O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (Output < 0) {
        std::fprintf(stderr, "list-based-baseline: cannot create %s: %s\n", argv[2], std::strerror(errno));
        return 1;
    }
    for (const std::int32_t Value : Result.Values) {
        if (::write(Output, &Value, sizeof Value) != sizeof Value) {
            std::fprintf(stderr, "list-based-baseline: cannot write %s: %s\n", argv[2], std::strerror(errno));
            return 1;
        }
    }
    ::close(Output);
    if (Result.Error != oracle::Failure::None) {
        std::fprintf(stderr, "list-based-baseline: the table has a bad value on line %lld\n",
                     static_cast<long long>(Result.Line));
        return 1;
    }
    return 0;
}
