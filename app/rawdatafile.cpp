// rawdatafile: the window. A click on Button1 converts TEST.TXT in the current
// directory, or in the one folder given, into TEMP.DAT and lists the report.
// Qt's options, such as -platform, still apply.

#include "Application.h"
#include "ConversionSettings.h"
#include "ProcessMemory.h"
#include "RawDataFile.h"
#include "StandardStreams.h"
#include "StartFolder.h"
#include "fMain.h"

#include <optional>
#include <unistd.h>

namespace {

constexpr const char* kProgram = "rawdatafile";

void ReportNoDisplay(const AnsiString& Message) {
    WriteMessageLine(kProgram, Message);
    WriteAllBestEffort(STDERR_FILENO, "rawdatafile-report gives the same report without a window.\n");
}

// A click writes TEMP.DAT from TEST.TXT; neither may take the toolkit's
// warnings or an error message.
bool RefuseStreamsOntoTheFiles() {
    return RefuseStreamsOnto(kProgram, {TRawDataFile::kScratchFileName, TRawDataFile::kTableFileName});
}

// The usage error of what is left of the command line once Qt took its
// options, if any; a folder given is entered.
std::optional<AnsiString> TakeArguments(int argc, char** argv) {
    if (argc > 2) return AnsiString("more than one folder is given");
    if (argc < 2) return std::nullopt;
    return EnterStartFolder(argv[1]);
}

}  // namespace

int main(int argc, char** argv) {
    OccupyClosedStandardStreams();
    ShareOneHeap();
    if (RefuseStreamsOntoTheFiles()) return 1;
    TApplication Instance(argc, argv);
    Application->OnNoDisplay = ReportNoDisplay;
    try {
        Application->Initialize();  // takes Qt's options out of argv
        if (const auto Refused = TakeArguments(argc, argv)) {
            Application->ShowException(Exception(*Refused));
            return 2;
        }
        if (RefuseStreamsOntoTheFiles()) return 1;  // those of the folder entered
        ConversionSettings::Default();  // read once, so that a setting's fault shows now
        Application->CreateForm(Form1);
        Application->Run();
    } catch (...) {
        Application->HandleException();
        return 1;
    }
    return 0;
}
