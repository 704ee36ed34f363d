#pragma once

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

// A named pipe made under Name and fed Bytes by a thread of its own, then,
// after Pause, Tail, and closed, so that its reader sees the end. The pipe is opened here, ahead of
// the reader, which thus never finds it without a writer. What a reader left
// unread is drained at the end, so that the writer never waits forever.
class PipeFeeder {
public:
    PipeFeeder(const char* Name, std::string Bytes, std::chrono::milliseconds Pause = {}, std::string Tail = {})
        : FName(Name) {
        if (::mkfifo(Name, 0600) != 0) throw std::system_error(errno, std::generic_category(), "mkfifo");
        FPipe = ::open(Name, O_RDWR | O_CLOEXEC);  // a program started meanwhile must not hold it
        if (FPipe < 0) throw std::system_error(errno, std::generic_category(), "open");
        FWriter = std::thread([this, Bytes = std::move(Bytes), Pause, Tail = std::move(Tail)] {
            if (WriteAll(Bytes) && !Tail.empty()) {
                std::this_thread::sleep_for(Pause);
                WriteAll(Tail);
            }
            ::close(FPipe);
        });
    }
    ~PipeFeeder() {
        const int Drain = ::open(FName.c_str(), O_RDONLY | O_NONBLOCK);
        if (Drain >= 0) {
            char Unread[4096];
            for (;;) {
                const ssize_t Got = ::read(Drain, Unread, sizeof Unread);
                if (Got == 0 || (Got < 0 && errno != EAGAIN)) break;  // no writer left
                if (Got < 0) std::this_thread::yield();
            }
            ::close(Drain);
        }
        FWriter.join();
    }
    PipeFeeder(const PipeFeeder&) = delete;
    PipeFeeder& operator=(const PipeFeeder&) = delete;

private:
    bool WriteAll(const std::string& Bytes) const {
        for (std::size_t Done = 0; Done < Bytes.size();) {
            const ssize_t Put = ::write(FPipe, Bytes.data() + Done, Bytes.size() - Done);
            if (Put <= 0) return false;
            Done += static_cast<std::size_t>(Put);
        }
        return true;
    }

    std::string FName;
    int FPipe = -1;
    std::thread FWriter;
};
