// rawdatafile-convert: converts the table FILE into TEMP.DAT in the current
// directory, and nothing else, so that the conversion can be timed alone.

#include "Exceptions.h"
#include "ProcessMemory.h"
#include "RawDataFile.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Usage: rawdatafile-convert FILE\n");
        return 2;
    }
    ShareOneHeap();  // as the programs do
    try {
        // It ends right after, as the console tool.
        const TRawDataFile Data(argv[1], ConversionSettings::Default(), ReleaseBy::Process);
    } catch (const Exception& Error) {
        std::fprintf(stderr, "rawdatafile-convert: %s\n", Error.Message().c_str());
        return 1;
    }
    return 0;
}
