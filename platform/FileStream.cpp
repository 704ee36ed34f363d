#include "FileStream.h"

#include "Exceptions.h"
#include "Handles.h"
#include "Messages.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

int OpenFlags(std::uint16_t Mode) {
    if (Mode == fmCreate) return O_RDWR | O_CREAT | O_TRUNC;
    switch (Mode & 0x000F) {
    case fmOpenWrite:
        return O_WRONLY;
    case fmOpenReadWrite:
        return O_RDWR;
    default:
        return O_RDONLY;
    }
}

[[noreturn]] void ThrowOpenError(const AnsiString& FileName, std::uint16_t Mode, const AnsiString& Reason) {
    if (Mode == fmCreate) throw EFCreateError(Messages::CannotCreateFile(FileName, Reason));
    throw EFOpenError(Messages::CannotOpenFile(FileName, Reason));
}

int Open(const AnsiString& FileName, std::uint16_t Mode) {
    const int Handle = AboveStandardStreams(::open(FileName.c_str(), OpenFlags(Mode) | O_CLOEXEC | O_NOCTTY, 0666));
    if (Handle < 0) ThrowOpenError(FileName, Mode, Messages::SystemReason(errno));
    if (Mode != fmCreate && (Mode & 0x00F0) == fmShareExclusive && ::flock(Handle, LOCK_EX | LOCK_NB) != 0) {
        const int Error = errno;
        ::close(Handle);
        ThrowOpenError(FileName, Mode, Error == EWOULDBLOCK ? Messages::FileInUse() : Messages::SystemReason(Error));
    }
    return Handle;
}

}  // namespace

TFileStream::TFileStream(const AnsiString& FileName, std::uint16_t Mode)
    : THandleStream(Open(FileName, Mode), FileName) {}

TFileStream::~TFileStream() { ::close(Handle()); }
