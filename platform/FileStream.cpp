/*
 * Opens a file by name, with the access and lock its mode bits ask for, and hands the descriptor
 * to THandleStream. Opening comes before the base is built, so a failure throws and leaves no
 * stream.
 */
#include "FileStream.h"

#include "Exceptions.h"
#include "Handles.h"
#include "Messages.h"

namespace {

OpenMode OpenModeOf(std::uint16_t Mode) {
    // Tested before the mask: 0xFFFF & 0x000F is 0x000F, which would end up as Read.
    if (Mode == fmCreate) return OpenMode::Create;
    switch (Mode & 0x000F) {
    case fmOpenWrite:
        return OpenMode::Write;
    case fmOpenReadWrite:
        return OpenMode::ReadWrite;
    default:
        return OpenMode::Read;
    }
}

[[noreturn]] void ThrowOpenError(const AnsiString& FileName, std::uint16_t Mode, const AnsiString& Reason) {
    if (Mode == fmCreate) throw EFCreateError(Messages::CannotCreateFile(FileName, Reason));
    throw EFOpenError(Messages::CannotOpenFile(FileName, Reason));
}

int Open(const AnsiString& FileName, std::uint16_t Mode) {
    const int Handle = AboveStandardStreams(OpenFile(FileName.c_str(), OpenModeOf(Mode)));
    if (Handle < 0) ThrowOpenError(FileName, Mode, Messages::SystemReason(LastSystemError()));
    // Mode 0x0012 has share bits 0x0010 and goes on to the lock; 0x0002 has none and returns
    // unlocked.
    if (Mode == fmCreate || (Mode & 0x00F0) != fmShareExclusive) return Handle;
    const LockOutcome Lock = TakeFileLock(Handle);
    if (Lock != LockOutcome::Taken) {
        // Kept before CloseHandle, which may change the last error.
        const int Error = LastSystemError();
        CloseHandle(Handle);
        ThrowOpenError(FileName, Mode,
                       Lock == LockOutcome::HeldByAnother ? Messages::FileInUse() : Messages::SystemReason(Error));
    }
    return Handle;
}

}  // namespace

TFileStream::TFileStream(const AnsiString& FileName, std::uint16_t Mode)
    : THandleStream(Open(FileName, Mode), FileName) {}

TFileStream::TFileStream(const AnsiString& FileName) : THandleStream(-1, FileName) {}

TFileStream::~TFileStream() { CloseHandle(Handle()); }
