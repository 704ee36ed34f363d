// rawdatafile: the window. A click on Button1 converts TEST.TXT in the current
// directory into TEMP.DAT and lists the report. Takes no arguments of its own;
// Qt's, such as -platform, still apply.

#include "Application.h"
#include "ConversionSettings.h"
#include "ProcessMemory.h"
#include "RawDataFile.h"
#include "StandardStreams.h"
#include "fMain.h"

#include <cstdio>

namespace {

void ReportNoDisplay(const AnsiString& Message) {
    std::fprintf(stderr,
                 "rawdatafile: %s\n"
                 "rawdatafile-report gives the same report without a window.\n",
                 Message.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    OccupyClosedStandardStreams();
    ShareOneHeap();
    // A click writes TEMP.DAT from TEST.TXT; neither may take the toolkit's
    // warnings or an error message.
    if (RefuseStreamsOnto("rawdatafile", {TRawDataFile::kScratchFileName, "TEST.TXT"})) return 1;
    TApplication Instance(argc, argv);
    Application->OnNoDisplay = ReportNoDisplay;
    try {
        Application->Initialize();
        ConversionSettings::Default();  // read once, so that a setting's fault shows now
        Application->CreateForm(Form1);
        Application->Run();
    } catch (...) {
        Application->HandleException();
        return 1;
    }
    return 0;
}
