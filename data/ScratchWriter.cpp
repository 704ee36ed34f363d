#include "ScratchWriter.h"

#include "FileStream.h"
#include "SmallStackThread.h"

#include <algorithm>

namespace {
constexpr std::size_t kStackBytes = 256 * 1024;
// Room set aside past the cells to write: as much again as the file holds
// up to their end, within these bounds.
constexpr std::int64_t kLeastReserve = 1 << 20;
constexpr std::int64_t kMostReserve = 64 << 20;
}  // namespace

ScratchWriter::ScratchWriter(TFileStream& Scratch, std::size_t CapacityBytes)
    : FScratch(Scratch), FFront(CapacityBytes), FBack(CapacityBytes) {}

ScratchWriter::~ScratchWriter() {
    if (!FThreaded) return;
    {
        const std::lock_guard Lock(FMutex);
        FStopping = true;
    }
    FChanged.notify_all();
    pthread_join(FThread, nullptr);
}

// The thread starts with the first full buffer, so that a small table starts none.
void ScratchWriter::HandOver() {
    if (!FTriedThread) {
        FTriedThread = true;
        FThreaded = StartSmallStackThread(FThread, kStackBytes, &ScratchWriter::Serve, this);
    }
    if (!FThreaded) {
        Write(FFront);
        return;
    }
    std::unique_lock Lock(FMutex);
    WaitForBack(Lock);
    FFront.Swap(FBack);
    FBackFull = true;
    Lock.unlock();
    FChanged.notify_all();
}

void ScratchWriter::Finish() {
    if (FThreaded) {
        std::unique_lock Lock(FMutex);
        WaitForBack(Lock);
    }
    Write(FFront);
    // A refused request may still have taken some room, so what was asked
    // for counts; the cut never reaches the cells or what the file held.
    const std::int64_t Keep = std::max(FScratch.Position(), FSizeBefore);
    if (FReservedTo > Keep) FScratch.Size(Keep);
}

// Writes the cells at the file's position. Taking new blocks a few at a time,
// as buffered writes past the end do, costs the file system about half again
// as much as writing into blocks set aside in one go.
void ScratchWriter::Write(CellBuffer& Cells) {
    const std::int64_t Start = FScratch.Position();
    const std::int64_t End = Start + static_cast<std::int64_t>(Cells.Size());
    if (FReserving && End > FReservedTo) {
        if (FSizeBefore < 0) FSizeBefore = FScratch.Size();
        const std::int64_t From = std::max(Start, FReservedTo);
        const std::int64_t Through = End + std::clamp(End, kLeastReserve, kMostReserve);
        FReserving = FScratch.Reserve(From, Through - From);
        FReservedTo = Through;
    }
    Cells.FlushTo(FScratch);
}

// Waits until the back buffer is written; raises the error its writing met.
void ScratchWriter::WaitForBack(std::unique_lock<std::mutex>& Lock) {
    FChanged.wait(Lock, [&] { return !FBackFull; });
    if (FError) {
        const std::exception_ptr Error = FError;
        FFront.Clear();  // nothing after a failed write may land
        std::rethrow_exception(Error);
    }
}

void* ScratchWriter::Serve(void* Self) {
    static_cast<ScratchWriter*>(Self)->Serve();
    return nullptr;
}

void ScratchWriter::Serve() {
    std::unique_lock Lock(FMutex);
    for (;;) {
        FChanged.wait(Lock, [&] { return FStopping || FBackFull; });
        if (FStopping) return;
        Lock.unlock();
        std::exception_ptr Error;
        try {
            if (!FError) Write(FBack);
        } catch (...) {
            Error = std::current_exception();
        }
        FBack.Clear();
        Lock.lock();
        if (Error) FError = Error;
        FBackFull = false;
        FChanged.notify_all();
    }
}
