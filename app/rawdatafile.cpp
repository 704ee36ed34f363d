// rawdatafile: the window. A click on Button1 converts TEST.TXT in the current
// directory, or in the one folder given, into TEMP.DAT and lists the report.
// Qt's options, such as -platform, still apply.

#include "Application.h"
#include "CommandLine.h"
#include "ConversionSettings.h"
#include "QtOptions.h"
#include "RawDataFile.h"
#include "MessageLine.h"
#include "ProgramStart.h"
#include "StandardStreams.h"
#include "StartFolder.h"
#include "fMain.h"

#include <optional>
#include <string>

namespace {

constexpr const char* kProgram = "rawdatafile";

std::string Usage() {
    return std::string("Usage: ") + kProgram +
           " [QT-OPTION...] [FOLDER | --help | --version]\n"
           "Opens a window whose button converts TEST.TXT in FOLDER (default: the\n"
           "current directory) into TEMP.DAT there and lists the row count, the\n"
           "field count and column 0 of every row. Qt's options, such as\n"
           "-platform offscreen, apply.\n";
}

int ReportNoDisplay(const AnsiString& Message) {
    WriteMessageLine(kProgram, Message);
    WriteAll(kStandardError, "rawdatafile-report gives the same report without a window.\n");
    return 1;
}

// The usage error in an error box, or on standard error where no display
// opens; exit code 2 either way.
int ShowUsageError(const AnsiString& Fault) {
    Application->OnNoDisplay = [&Fault](const AnsiString&) {
        PrintUsageError(kProgram, Fault, Usage());
        return 2;
    };
    Application->Initialize();
    Application->ShowException(Exception(Fault));
    return 2;
}

// The window on the folder the command line gives; Qt takes its options out
// of argv.
int RunWindow(const CommandLine& Line, int& argc, char** argv) {
    TApplication Instance(argc, argv);
    try {
        if (!Line.Fault.empty()) return ShowUsageError(Line.Fault);
        Application->OnNoDisplay = ReportNoDisplay;
        Application->Initialize();
        if (Line.Folder) {
            if (const std::optional<AnsiString> Refused = EnterStartFolder(*Line.Folder)) {
                Application->ShowException(Exception(*Refused));
                return 2;
            }
            if (RefuseStreamsOntoTheFiles(kProgram)) return 1;  // those of the folder entered
        }
        ConversionSettings::Default();  // read once, so that a setting's fault shows now
        Application->CreateForm(Form1);
        Application->Run();
    } catch (...) {
        Application->HandleException();
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // A click writes TEMP.DAT from TEST.TXT; neither may take the toolkit's
    // warnings or an error message.
    if (StartProgram(kProgram)) return 1;
    // Read before a display is needed, so that --help, --version and a usage
    // error answer without one.
    const CommandLine Line = ReadCommandLine(argc, argv, QtOptionArguments);
    if (Line.Ask == CommandLine::Request::Work) return RunWindow(Line, argc, argv);
    try {
        PrintAnswer(Line.Ask, kProgram, Usage());
        return 0;
    } catch (const Exception& Error) {
        WriteMessageLine(kProgram, Error.Message());
        return 1;
    }
}
