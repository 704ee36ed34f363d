// rawdatafile: the window. A click on Button1 converts TEST.TXT in the current
// directory, or in the one folder given, into TEMP.DAT and lists the report.
// Qt's options, such as -platform, still apply.

#include "Application.h"
#include "CommandLine.h"
#include "MessageLine.h"
#include "ProgramStart.h"
#include "QtOptions.h"
#include "StandardStreams.h"
#include "WindowSteps.h"

#include <string>

namespace {

using WindowSteps::kProgram;

std::string Usage() {
    return WindowSteps::Usage("[QT-OPTION...] ", " Qt's options, such as\n-platform offscreen, apply.");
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
        if (const int Refused = WindowSteps::PrepareMainForm(Line)) return Refused;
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
    return WindowSteps::Answer(Line.Ask, Usage());
}
