#pragma once

#include "WorkingDirectory.h"

#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// A program run to its end in the current directory, its output captured.
struct ProgramRun {
    int ExitCode = -1;  // -1 when a signal ended it
    std::string Out;
    std::string Err;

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
};
