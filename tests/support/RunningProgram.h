#pragma once

#include <string>

#ifdef _WIN32
#include "WindowsCommandLine.h"

#include <windows.h>
#else
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <vector>

// A program started in the current directory with no arguments, its standard
// output going nowhere and Setting (NAME=VALUE) in its environment, then
// waited for or stopped in one of the ways the system has of stopping a
// program from outside: on POSIX systems SIGINT, SIGTERM and SIGKILL, on
// Windows TerminateProcess.
class RunningProgram {
public:
#ifdef _WIN32
    using Stop = UINT;  // the exit code TerminateProcess gives
    static std::vector<Stop> Stops() { return {1}; }

    RunningProgram(const std::string& Program, const std::string& Setting) {
        const std::wstring Wide = WideOf(Setting);
        const std::size_t Equals = Wide.find(L'=');
        const std::wstring Name = Wide.substr(0, Equals);
        ::SetEnvironmentVariableW(Name.c_str(), Wide.substr(Equals + 1).c_str());
        SECURITY_ATTRIBUTES Inherited{sizeof Inherited, nullptr, TRUE};
        STARTUPINFOW Startup{};
        Startup.cb = sizeof Startup;
        Startup.dwFlags = STARTF_USESTDHANDLES;
        Startup.hStdOutput = ::CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &Inherited,
                                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        std::wstring CommandLine = QuotedArgument(Program);
        PROCESS_INFORMATION Process{};
        if (::CreateProcessW(nullptr, CommandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &Startup,
                             &Process)) {
            ::CloseHandle(Process.hThread);
            FProcess = Process.hProcess;
        }
        ::CloseHandle(Startup.hStdOutput);
        ::SetEnvironmentVariableW(Name.c_str(), nullptr);
    }
    ~RunningProgram() {
        if (FProcess) {
            ::TerminateProcess(FProcess, 1);
            Wait();
        }
    }

    void StopWith(Stop Way) { ::TerminateProcess(FProcess, Way); }

    void Wait() {
        ::WaitForSingleObject(FProcess, INFINITE);
        ::CloseHandle(FProcess);
        FProcess = nullptr;
    }

private:
    HANDLE FProcess = nullptr;
#else
    using Stop = int;  // a signal
    static std::vector<Stop> Stops() { return {SIGINT, SIGTERM, SIGKILL}; }

    RunningProgram(const std::string& Program, const std::string& Setting) {
        FPid = ::fork();
        if (FPid == 0) {
            const int Null = ::open("/dev/null", O_WRONLY);
            ::dup2(Null, STDOUT_FILENO);
            ::putenv(const_cast<char*>(Setting.c_str()));
            ::execl(Program.c_str(), Program.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    ~RunningProgram() {
        if (FPid > 0) {
            ::kill(FPid, SIGKILL);
            Wait();
        }
    }

    void StopWith(Stop Signal) { ::kill(FPid, Signal); }

    void Wait() {
        int Status = 0;
        ::waitpid(FPid, &Status, 0);
        FPid = -1;
    }

private:
    pid_t FPid = -1;
#endif

public:
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;
};
