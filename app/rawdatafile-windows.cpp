// rawdatafile on Windows: the window, on the Win32 form classes. A click on
// Button1 converts TEST.TXT in the current directory, or in the one folder
// given, into TEMP.DAT and lists the report.

#include "Application.h"
#include "CommandLine.h"
#include "ProgramArguments.h"
#include "ProgramStart.h"
#include "WindowSteps.h"
#include "win32/ParentConsole.h"

#include <windows.h>

namespace {

using WindowSteps::kProgram;

// The window on the folder the command line gives.
int RunWindow(const CommandLine& Line, int Show) {
    TApplication Instance;
    try {
        Application->Initialize();
        if (!Line.Fault.empty()) {
            Application->ShowException(Exception(Line.Fault));
            return 2;
        }
        if (const int Refused = WindowSteps::PrepareMainForm(Line)) return Refused;
        Application->Run(Show);
    } catch (...) {
        Application->HandleException();
        return 1;
    }
    return 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE /*Instance*/, HINSTANCE /*Previous*/, PWSTR /*CommandLine*/, int Show) {
    const CommandLine Line = ReadCommandLine(ProgramArguments(0, nullptr));
    // An answer goes to the console the program was started from, or to
    // where standard output is redirected.
    if (Line.Ask != CommandLine::Request::Work) WriteClosedStreamsToParentConsole();
    // A click writes TEMP.DAT from TEST.TXT; neither may take an error message.
    if (StartProgram(kProgram)) return 1;
    if (Line.Ask == CommandLine::Request::Work) return RunWindow(Line, Show);
    return WindowSteps::Answer(Line.Ask, WindowSteps::Usage("", ""));
}
