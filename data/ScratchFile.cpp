#include "ScratchFile.h"

#include "Exceptions.h"
#include "FileIdentity.h"
#include "Handles.h"
#include "Messages.h"
#include "NewFile.h"

#include <utility>

namespace {

// Each try after the first follows a change of the name by another holder,
// who then holds the new file: the next try nearly always finds it in use.
constexpr int kTries = 64;

// A file made anew under its name and locked, and the file the name led to
// before, if it had to be let go.
struct NewlyMade {
    int Handle = -1;   // open for reading and writing, locked while open
    int Earlier = -1;  // nameless now and still locked; -1 when there was none
};

[[noreturn]] void ThrowCreateError(const AnsiString& FileName, const AnsiString& Reason) {
    throw EFCreateError(Messages::CannotCreateFile(FileName, Reason));
}

[[noreturn]] void ThrowCreateError(const AnsiString& FileName, int Error) {
    ThrowCreateError(FileName, Messages::SystemReason(Error));
}

[[noreturn]] void ThrowOpenError(const AnsiString& FileName, int Error) {
    if (IsLinkRefused(Error) && IsSymbolicLink(FileName.c_str())) ThrowCreateError(FileName, Messages::SymbolicLink());
    ThrowCreateError(FileName, Error);
}

// Takes Handle's lock; false, with Handle closed, where the name moved. A
// holder may have given the name to a new file since Handle was opened, so
// the lock counts, and so does another's ("in use"), only while FileName
// still names Handle's file.
bool TakeLock(int Handle, const AnsiString& FileName) {
    const LockOutcome Lock = TakeFileLock(Handle);
    if (Lock == LockOutcome::Failed) {
        const int Error = LastSystemError();
        CloseHandle(Handle);
        ThrowCreateError(FileName, Error);
    }
    const bool Named = IsNamed(Handle, FileName.c_str());
    if (Lock == LockOutcome::Taken && Named) return true;
    CloseHandle(Handle);
    if (Named) ThrowCreateError(FileName, Messages::FileInUse());
    return false;
}

int EmptiedInPlace(int Handle, const AnsiString& FileName) {
    if (!EmptyInPlace(Handle)) {
        const int Error = LastSystemError();
        CloseHandle(Handle);
        ThrowCreateError(FileName, Error);
    }
    return Handle;
}

// A new file where FileName names none; none where another made one meanwhile.
NewlyMade TryCreate(const AnsiString& FileName) {
    const int Made = OpenNamedFile(FileName.c_str(), true);
    if (Made < 0) {
        const int Error = LastSystemError();
        if (IsNameTaken(Error)) return {};
        ThrowOpenError(FileName, Error);
    }
    // Between the open and the lock another instance may take the file.
    if (!TakeLock(Made, FileName)) return {};
    return {Made, -1};
}

// Whether Error, raised by the making or the naming of a new file in the
// folder of Earlier, leaves Earlier to be emptied in place: where the folder
// allows no new file or no change of a name; where Earlier is empty, with no
// bytes to lose (as the instance's own file is, made by its first Reset);
// and where the device is full and Earlier has no other name, whose room is
// then what the run needs. A shortage of descriptors, memory or processes
// otherwise passes, and so leaves Earlier's bytes to its other names.
bool MayEmptyInPlace(int Earlier, int Error) {
    if (IsNewFileRefused(Error)) return true;
    FileFacts Facts;
    if (!ReadFileFacts(Earlier, Facts)) return false;
    return Facts.Size == 0 || (IsShortOfSpace(Error) && Facts.Names == 1);
}

// Earlier emptied in place where Error allows it, else let go and Error raised.
int EmptiedInPlaceAfter(int Earlier, int Error, const AnsiString& FileName) {
    if (MayEmptyInPlace(Earlier, Error)) return EmptiedInPlace(Earlier, FileName);
    CloseHandle(Earlier);
    ThrowCreateError(FileName, Error);
}

// The locked file Earlier, named FileName, replaced by a new one made without
// a name and locked before it takes the name, so that no other instance can
// take it; a run cut short here leaves the earlier file, or none. Earlier is
// emptied in place where the new file cannot be made or named, as
// MayEmptyInPlace tells; none where another instance took the name meanwhile.
NewlyMade TryReplace(int Earlier, const AnsiString& FileName) {
    const int Made = MakeNamelessFile(FileName.c_str());
    if (Made < 0) return {EmptiedInPlaceAfter(Earlier, LastSystemError(), FileName), -1};
    if (TakeFileLock(Made) != LockOutcome::Taken || !RemoveName(FileName.c_str())) {
        const int Error = LastSystemError();
        CloseHandle(Made);
        return {EmptiedInPlaceAfter(Earlier, Error, FileName), -1};
    }
    if (GiveName(Made, FileName.c_str())) return {Made, Earlier};
    const int Error = LastSystemError();
    CloseHandle(Made);
    CloseHandle(Earlier);
    if (IsNameTaken(Error)) return {};
    ThrowCreateError(FileName, Error);
}

// One try: the new file, or none where the name moved meanwhile.
NewlyMade TryMakeAnew(const AnsiString& FileName) {
    const int Earlier = OpenNamedFile(FileName.c_str(), false);
    if (Earlier < 0) {
        const int Error = LastSystemError();
        if (IsNameMissing(Error)) return TryCreate(FileName);
        ThrowOpenError(FileName, Error);
    }
    if (!TakeLock(Earlier, FileName)) return {};
    // Anything but a regular file is emptied in place, or fails to be.
    if (!IsRegularHandle(Earlier)) return {EmptiedInPlace(Earlier, FileName), -1};
    return TryReplace(Earlier, FileName);
}

NewlyMade NewFileUnder(const AnsiString& FileName) {
    ReportFileSizeLimitAsError();
    for (int Try = 0; Try < kTries; ++Try) {
        const NewlyMade File = TryMakeAnew(FileName);
        if (File.Handle >= 0) return File;
    }
    ThrowCreateError(FileName, Messages::FileInUse());
}

}  // namespace

ScratchFile::ScratchFile(const AnsiString& FileName, ReleaseBy EarlierRelease)
    : TFileStream(FileName), FEarlierRelease(EarlierRelease) {
    MakeAnew();
}

ScratchFile::~ScratchFile() { Close(); }

void ScratchFile::Renew() {
    Close();
    MakeAnew();
}

void ScratchFile::Close() {
    CloseHandle(Handle());
    Rehandle(-1);
}

void ScratchFile::MakeAnew() {
    const NewlyMade File = NewFileUnder(FileName());
    Rehandle(File.Handle);
    FileRelease Earlier(File.Earlier, FEarlierRelease);
    // The file under the name before the first one made stays held, so that
    // freeing it never slows the writing of the cells.
    if (!FEarlier.Holds()) FEarlier = std::move(Earlier);
}

std::int64_t ScratchFile::Write(WritePart* Parts, int Count) {
    std::int64_t Done = THandleStream::Write(Parts, Count);
    while (IsShortOfSpace(WriteError()) && FEarlier.ReleaseNow()) Done += THandleStream::Write(Parts, Count);
    return Done;
}

bool ScratchFile::Reserve(std::int64_t Offset, std::int64_t Length) {
    DropAhead();
    const auto Reserved = [&] { return ReserveRoom(Handle(), Offset, Length); };
    return Reserved() || (IsShortOfSpace(LastSystemError()) && FEarlier.ReleaseNow() && Reserved());
}
