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

    static ProgramRun Of(const std::string& Program, const std::vector<std::string>& Args = {}) {
        const pid_t Child = ::fork();
        if (Child == 0) {
            std::vector<char*> Argv{const_cast<char*>(Program.c_str())};
            for (const auto& Arg : Args) Argv.push_back(const_cast<char*>(Arg.c_str()));
            Argv.push_back(nullptr);
            if (!std::freopen(".stdout", "w", stdout) || !std::freopen(".stderr", "w", stderr)) ::_exit(126);
            ::execv(Program.c_str(), Argv.data());
            ::_exit(127);
        }
        int Status = 0;
        ::waitpid(Child, &Status, 0);
        ProgramRun Run;
        Run.ExitCode = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
        Run.Out = WorkingDirectory::Read(".stdout");
        Run.Err = WorkingDirectory::Read(".stderr");
        std::filesystem::remove(".stdout");
        std::filesystem::remove(".stderr");
        return Run;
    }
};
