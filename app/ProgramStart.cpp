#include "ProgramStart.h"

#include "AnsiString.h"
#include "Interrupt.h"
#include "MessageLine.h"
#include "Messages.h"
#include "ProcessMemory.h"
#include "RawDataFile.h"
#include "StandardStreams.h"

#include <vector>

namespace {

// The refusal of the stream Handle, which is the file Name, or, without a
// Name, closed for want of a stand-in.
AnsiString Refusal(int Handle, const char* Name) {
    const AnsiString Reason = Name != nullptr ? Messages::SameFileAs(Name) : Messages::SystemReason(ClosedStreamError());
    if (Handle == kStandardInput) return Messages::CannotReadFile("standard input", Reason);
    return Messages::CannotWriteFile(Handle == kStandardOutput ? "standard output" : "standard error", Reason);
}

// The file of Names that the stream Handle writes to, if any.
const char* FileAmong(int Handle, std::initializer_list<const char*> Names) {
    for (const char* Name : Names) {
        if (StreamWritesTo(Handle, Name)) return Name;
    }
    return nullptr;
}

}  // namespace

bool RefuseStreamsOnto(std::string_view Program, std::initializer_list<const char*> Names) {
    std::vector<AnsiString> Refusals;
    // Indexed by handle, which relies on the three handles running from standard input up to
    // standard error.
    bool Refused[kStandardError + 1] = {};
    for (int Handle = kStandardInput; Handle <= kStandardError; ++Handle) {
        const bool Closed = IsStreamClosed(Handle);
        const char* Name = Closed ? nullptr : FileAmong(Handle, Names);
        if (!Closed && Name == nullptr) continue;
        Refusals.push_back(Refusal(Handle, Name));
        Refused[Handle] = true;
        if (!Closed) PutStandIn(Handle);
    }
    const int Safe = !Refused[kStandardError] ? kStandardError : !Refused[kStandardOutput] ? kStandardOutput : -1;
    if (Safe >= 0) {
        for (const AnsiString& Message : Refusals) WriteMessageLine(Program, Message, Safe);
    }
    return !Refusals.empty();
}

bool RefuseStreamsOntoTheFiles(std::string_view Program) {
    return RefuseStreamsOnto(Program, {TRawDataFile::kScratchFileName, TRawDataFile::kTableFileName});
}

bool StartProgram(std::string_view Program) {
    OccupyClosedStandardStreams();
    EndAtOnceOnInterrupt();
    ShareOneHeap();
    return RefuseStreamsOntoTheFiles(Program);
}
