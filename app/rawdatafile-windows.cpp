// rawdatafile on Windows: the window, on the Win32 form classes. A click on
// Button1 converts TEST.TXT in the current directory, or in the one folder
// given, into TEMP.DAT and lists the report.

#include "Application.h"
#include "CommandLine.h"
#include "ConversionSettings.h"
#include "MessageLine.h"
#include "ProgramArguments.h"
#include "ProgramStart.h"
#include "StartFolder.h"
#include "fMain.h"
#include "win32/ParentConsole.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* kProgram = "rawdatafile";

std::string Usage() {
    return std::string("Usage: ") + kProgram +
           " [FOLDER | --help | --version]\n"
           "Opens a window whose button converts TEST.TXT in FOLDER (default: the\n"
           "current directory) into TEMP.DAT there and lists the row count, the\n"
           "field count and column 0 of every row.\n";
}

// The window on the folder the command line gives.
int RunWindow(const CommandLine& Line, int Show) {
    TApplication Instance;
    try {
        Application->Initialize();
        if (!Line.Fault.empty()) {
            Application->ShowException(Exception(Line.Fault));
            return 2;
        }
        if (Line.Folder) {
            if (const std::optional<AnsiString> Refused = EnterStartFolder(*Line.Folder)) {
                Application->ShowException(Exception(*Refused));
                return 2;
            }
            if (RefuseStreamsOntoTheFiles(kProgram)) return 1;  // those of the folder entered
        }
        ConversionSettings::Default();  // read once, so that a setting's fault shows now
        Application->CreateForm(Form1);
        Application->Run(Show);
    } catch (...) {
        Application->HandleException();
        return 1;
    }
    return 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE /*Instance*/, HINSTANCE /*Previous*/, PWSTR /*CommandLine*/, int Show) {
    const std::vector<std::string> Arguments = ProgramArguments(0, nullptr);
    std::vector<const char*> Argv;
    for (const std::string& Argument : Arguments) Argv.push_back(Argument.c_str());
    const CommandLine Line = ReadCommandLine(static_cast<int>(Argv.size()), Argv.data());
    // An answer goes to the console the program was started from, or to
    // where standard output is redirected.
    if (Line.Ask != CommandLine::Request::Work) WriteClosedStreamsToParentConsole();
    // A click writes TEMP.DAT from TEST.TXT; neither may take an error message.
    if (StartProgram(kProgram)) return 1;
    if (Line.Ask == CommandLine::Request::Work) return RunWindow(Line, Show);
    try {
        PrintAnswer(Line.Ask, kProgram, Usage());
        return 0;
    } catch (const Exception& Error) {
        WriteMessageLine(kProgram, Error.Message());
        return 1;
    }
}
