#pragma once

#include "WorkingDirectory.h"

#include <string>
#include <vector>

#ifdef _WIN32
#include "WindowsCommandLine.h"

#include <windows.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

// A program run to its end in the current directory, its output captured.
struct ProgramRun {
    int ExitCode = -1;  // -1 when a signal ended it
    std::string Out;
    std::string Err;

#ifdef _WIN32
    // Its standard output and error into files, which it inherits, and no
    // standard input. With OutputOnto, its standard output is that file,
    // open for reading and writing, or none where it is empty, and Out stays
    // empty.
    static ProgramRun Of(const std::string& Program, const std::vector<std::string>& Args = {},
                         const wchar_t* OutputOnto = nullptr) {
        std::wstring CommandLine = QuotedArgument(Program);
        for (const std::string& Arg : Args) CommandLine += L" " + QuotedArgument(Arg);
        SECURITY_ATTRIBUTES Inherited{sizeof Inherited, nullptr, TRUE};
        const auto Capture = [&](const wchar_t* Name) {
            return ::CreateFileW(Name, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, &Inherited, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
        };
        const auto Onto = [&](const wchar_t* Name) {
            return ::CreateFileW(Name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 &Inherited, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        };
        STARTUPINFOW Startup{};
        Startup.cb = sizeof Startup;
        Startup.dwFlags = STARTF_USESTDHANDLES;
        Startup.hStdOutput = !OutputOnto ? Capture(L".stdout") : *OutputOnto ? Onto(OutputOnto) : nullptr;
        Startup.hStdError = Capture(L".stderr");
        PROCESS_INFORMATION Process{};
        ProgramRun Run;
        if (::CreateProcessW(nullptr, CommandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &Startup,
                             &Process)) {
            ::WaitForSingleObject(Process.hProcess, INFINITE);
            DWORD Code = 0;
            if (::GetExitCodeProcess(Process.hProcess, &Code)) Run.ExitCode = static_cast<int>(Code);
            ::CloseHandle(Process.hThread);
            ::CloseHandle(Process.hProcess);
        }
        if (Startup.hStdOutput) ::CloseHandle(Startup.hStdOutput);
        ::CloseHandle(Startup.hStdError);
        if (!OutputOnto) Run.Out = WorkingDirectory::Read(".stdout");
        Run.Err = WorkingDirectory::Read(".stderr");
        std::filesystem::remove(".stdout");
        std::filesystem::remove(".stderr");
        return Run;
    }
#else
    // With ErrorTo, its standard error goes to that descriptor, and Err stays empty.
    static ProgramRun Of(const std::string& Program, const std::vector<std::string>& Args = {}, int ErrorTo = -1) {
        const pid_t Child = ::fork();
        if (Child == 0) {
            std::vector<char*> Argv{const_cast<char*>(Program.c_str())};
            for (const auto& Arg : Args) Argv.push_back(const_cast<char*>(Arg.c_str()));
            Argv.push_back(nullptr);
            const bool ErrorSet =
                ErrorTo >= 0 ? ::dup2(ErrorTo, STDERR_FILENO) >= 0 : std::freopen(".stderr", "w", stderr) != nullptr;
            if (!std::freopen(".stdout", "w", stdout) || !ErrorSet) ::_exit(126);
            ::execv(Program.c_str(), Argv.data());
            ::_exit(127);
        }
        int Status = 0;
        ::waitpid(Child, &Status, 0);
        ProgramRun Run;
        Run.ExitCode = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
        Run.Out = WorkingDirectory::Read(".stdout");
        if (ErrorTo < 0) Run.Err = WorkingDirectory::Read(".stderr");
        std::filesystem::remove(".stdout");
        std::filesystem::remove(".stderr");
        return Run;
    }

    // Program run by the shell's Script, in which "$0" is Program and "$@"
    // the Args: for redirections and limits set before it starts.
    static ProgramRun InShell(const std::string& Script, const std::string& Program,
                              const std::vector<std::string>& Args = {}) {
        std::vector<std::string> Shell{"-c", Script, Program};
        Shell.insert(Shell.end(), Args.begin(), Args.end());
        return Of("/bin/sh", Shell);
    }
#endif
};
