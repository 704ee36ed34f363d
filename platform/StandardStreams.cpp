/*
 * Keeps descriptors 0 to 2 occupied and turns standard streams away from the named files. Closed
 * streams have to be filled before other files are opened, or those would take the low numbers.
 * The refusal pass then checks and detaches all three streams before it prints anything, writing
 * straight to a descriptor.
 */
#include "StandardStreams.h"

#include "AnsiString.h"
#include "Messages.h"
#include "SysUtils.h"
#include "VisibleText.h"

#include <cerrno>
#include <fcntl.h>
#include <vector>

void OccupyClosedStandardStreams() {
    for (int Handle = STDIN_FILENO; Handle <= STDERR_FILENO; ++Handle) {
        // Going upwards matters: with 0 and 2 closed, filling 2 first would land on 0.
        if (::fcntl(Handle, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free number, so Handle itself.
        ::open("/dev/null", Handle == STDIN_FILENO ? O_WRONLY : O_RDONLY);
    }
}

namespace {

// The refusal of the stream Handle, which is the file Name.
AnsiString Refusal(int Handle, const char* Name) {
    if (Handle == STDIN_FILENO) return Messages::CannotReadFile("standard input", Messages::SameFileAs(Name));
    return Messages::CannotWriteFile(Handle == STDOUT_FILENO ? "standard output" : "standard error",
                                     Messages::SameFileAs(Name));
}

// A stream open only for reading cannot change the file it is.
bool OpenForWriting(int Handle) {
    // Input counts too when it is open for both reading and writing.
    const int Flags = ::fcntl(Handle, F_GETFL);
    return Flags != -1 && (Flags & O_ACCMODE) != O_RDONLY;
}

// Points Handle at /dev/null, open the same way round as a standard stream.
void Detach(int Handle) {
    const int Null = ::open("/dev/null", Handle == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (Null < 0) return;
    ::dup2(Null, Handle);
    ::close(Null);
}

}  // namespace

bool RefuseStreamsOnto(std::string_view Program, std::initializer_list<const char*> Names) {
    std::vector<AnsiString> Refusals;
    bool Refused[STDERR_FILENO + 1] = {};
    for (int Handle = STDIN_FILENO; Handle <= STDERR_FILENO; ++Handle) {
        if (!OpenForWriting(Handle)) continue;
        for (const char* Name : Names) {
            if (!IsFile(Handle, Name)) continue;
            Refusals.push_back(Refusal(Handle, Name));
            Refused[Handle] = true;
            Detach(Handle);
            break;
        }
    }
    // Standard error is preferred, then standard output; with both refused nothing is printed, and
    // only the return value tells.
    const int Safe = !Refused[STDERR_FILENO] ? STDERR_FILENO : !Refused[STDOUT_FILENO] ? STDOUT_FILENO : -1;
    if (Safe >= 0) {
        for (const AnsiString& Message : Refusals) WriteMessageLine(Program, Message, Safe);
    }
    return !Refusals.empty();
}

void WriteMessageLine(std::string_view Program, std::string_view Message, int Handle) {
    AnsiString Line(Program);
    Line.append(": ").append(VisibleText(Message)).push_back('\n');
    WriteAllBestEffort(Handle, Line);
}

void WriteAllBestEffort(int Handle, std::string_view Text) {
    while (!Text.empty()) {
        const ssize_t Put = ::write(Handle, Text.data(), Text.size());
        // A signal before any byte was written is no failure; other errors drop the rest silently.
        if (Put < 0 && errno == EINTR) continue;
        if (Put <= 0) return;
        Text.remove_prefix(static_cast<std::size_t>(Put));
    }
}
