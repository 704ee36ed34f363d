#pragma once

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <exception>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

// A resource limit to set in a child process only.
struct ResourceLimit {
    int Resource;
    rlim_t Value;
};

// How a child ended and what its body reported.
struct ChildOutcome {
    bool Exited = false;  // false when a signal ended it
    int Status = 0;       // the exit code, or the signal
    std::string Report;
};

// Both ends of a pipe, each closed at the latest when the pipe goes.
struct Pipe {
    int Read = -1;
    int Write = -1;

    Pipe() {
        int Ends[2];
        if (::pipe(Ends) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
        Read = Ends[0];
        Write = Ends[1];
    }
    ~Pipe() {
        CloseRead();
        CloseWrite();
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    void CloseRead() { Close(Read); }
    void CloseWrite() { Close(Write); }

private:
    static void Close(int& End) {
        if (End >= 0) ::close(End);
        End = -1;
    }
};

// Runs Body in a forked child under Limits and passes back the text it
// returns. The child leaves with _exit, so no destructor of the test process
// (a working directory's clean-up, say) runs twice.
class ChildProcess {
public:
    ChildProcess(std::vector<ResourceLimit> Limits, std::function<std::string()> Body) {
        Pipe Report;
        std::fflush(nullptr);
        FPid = ::fork();
        if (FPid < 0) throw std::system_error(errno, std::generic_category(), "fork");
        if (FPid == 0) {
            Report.CloseRead();
            const std::string Text = RunBody(Limits, Body);
            for (std::size_t Done = 0; Done < Text.size();) {
                const ssize_t Put = ::write(Report.Write, Text.data() + Done, Text.size() - Done);
                if (Put <= 0) ::_exit(125);
                Done += static_cast<std::size_t>(Put);
            }
            ::_exit(0);
        }
        Report.CloseWrite();
        FReport = Report.Read;
        Report.Read = -1;
    }

    // A child not waited for, as when a test stops early, is ended first.
    ~ChildProcess() {
        if (FPid > 0) {
            ::kill(FPid, SIGKILL);
            Wait();
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    ChildOutcome Wait() {
        ChildOutcome Outcome;
        char Buffer[4096];
        ssize_t Got;
        while ((Got = ::read(FReport, Buffer, sizeof Buffer)) > 0) {
            Outcome.Report.append(Buffer, static_cast<std::size_t>(Got));
        }
        ::close(FReport);
        int Status = 0;
        ::waitpid(FPid, &Status, 0);
        FPid = -1;
        Outcome.Exited = WIFEXITED(Status);
        Outcome.Status = Outcome.Exited ? WEXITSTATUS(Status) : WTERMSIG(Status);
        return Outcome;
    }

private:
    static std::string RunBody(const std::vector<ResourceLimit>& Limits,
                               const std::function<std::string()>& Body) {
        for (const ResourceLimit& Limit : Limits) {
            const rlimit Value{Limit.Value, Limit.Value};
            if (::setrlimit(Limit.Resource, &Value) != 0) return "setrlimit failed";
        }
        try {
            return Body();
        } catch (const std::exception& Error) {
            return std::string("uncaught exception: ") + Error.what();
        }
    }

    pid_t FPid = -1;
    int FReport = -1;
};

inline ChildOutcome RunInChild(std::vector<ResourceLimit> Limits, std::function<std::string()> Body) {
    return ChildProcess(std::move(Limits), std::move(Body)).Wait();
}
