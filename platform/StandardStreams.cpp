#include "StandardStreams.h"

#include "AnsiString.h"
#include "Messages.h"
#include "SysUtils.h"
#include "VisibleText.h"

#include <cerrno>
#include <fcntl.h>
#include <vector>

namespace {

bool IsClosed(int Handle) { return ::fcntl(Handle, F_GETFD) == -1 && errno == EBADF; }

// Puts at Handle a stand-in on which every read and write fails: the root
// folder opened only as a place in the file tree (O_PATH), which any process
// can open, with or without /dev/null. Where no descriptor is left, a closed
// Handle stays closed.
void PutStandIn(int Handle) {
    const int StandIn = ::open("/", O_PATH | O_DIRECTORY);  // the lowest free number
    if (StandIn < 0 || StandIn == Handle) return;
    ::dup2(StandIn, Handle);
    ::close(StandIn);
}

// The refusal of the stream Handle, which is the file Name, or, without a
// Name, closed for want of a stand-in.
AnsiString Refusal(int Handle, const char* Name) {
    const AnsiString Reason = Name != nullptr ? Messages::SameFileAs(Name) : Messages::SystemReason(EBADF);
    if (Handle == STDIN_FILENO) return Messages::CannotReadFile("standard input", Reason);
    return Messages::CannotWriteFile(Handle == STDOUT_FILENO ? "standard output" : "standard error", Reason);
}

// A stream open only for reading cannot change the file it is.
bool OpenForWriting(int Handle) {
    // Input counts too when it is open for both reading and writing.
    const int Flags = ::fcntl(Handle, F_GETFL);
    return Flags != -1 && (Flags & O_ACCMODE) != O_RDONLY;
}

// The file of Names that the stream Handle is, if any.
const char* FileAmong(int Handle, std::initializer_list<const char*> Names) {
    if (!OpenForWriting(Handle)) return nullptr;
    for (const char* Name : Names) {
        if (IsFile(Handle, Name)) return Name;
    }
    return nullptr;
}

}  // namespace

void OccupyClosedStandardStreams() {
    for (int Handle = STDIN_FILENO; Handle <= STDERR_FILENO; ++Handle) {
        if (IsClosed(Handle)) PutStandIn(Handle);
    }
}

bool RefuseStreamsOnto(std::string_view Program, std::initializer_list<const char*> Names) {
    std::vector<AnsiString> Refusals;
    bool Refused[STDERR_FILENO + 1] = {};
    for (int Handle = STDIN_FILENO; Handle <= STDERR_FILENO; ++Handle) {
        const bool Closed = IsClosed(Handle);
        const char* Name = Closed ? nullptr : FileAmong(Handle, Names);
        if (!Closed && Name == nullptr) continue;
        Refusals.push_back(Refusal(Handle, Name));
        Refused[Handle] = true;
        if (!Closed) PutStandIn(Handle);
    }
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
