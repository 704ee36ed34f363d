#include "ScratchWriter.h"

#include "Exceptions.h"
#include "ScratchFile.h"
#include "SmallStackThread.h"

#include <algorithm>

namespace {
constexpr std::size_t kStackBytes = 256 * 1024;
// Room reserved past the cells to write: as much again as the file holds
// up to their end, within these bounds.
constexpr std::int64_t kLeastReserve = 1 << 20;
constexpr std::int64_t kMostReserve = 64 << 20;
// The page cache takes each write in pages as large as the write allows, and
// the largest of them can cost far more to get than smaller ones; so no
// single write asks for more than this.
constexpr std::size_t kMostBytesAWrite = 1 << 20;

// Writes Parts in order, in writes of at most kMostBytesAWrite each.
void WriteInSteps(ScratchFile& Scratch, const std::vector<WritePart>& Parts) {
    std::vector<WritePart> Step;
    std::size_t StepBytes = 0;
    const auto WriteStep = [&] {
        Scratch.WriteBuffer(Step.data(), static_cast<int>(Step.size()));
        Step.clear();
        StepBytes = 0;
    };
    for (WritePart Part : Parts) {
        while (Part.Size > 0) {
            const std::size_t Taken = std::min(Part.Size, kMostBytesAWrite - StepBytes);
            Step.push_back(WritePart{Part.Data, Taken});
            StepBytes += Taken;
            Part.Data = static_cast<const char*>(Part.Data) + Taken;
            Part.Size -= Taken;
            if (StepBytes == kMostBytesAWrite) WriteStep();
        }
    }
    if (!Step.empty()) WriteStep();
}
}  // namespace

ScratchWriter::ScratchWriter(ScratchFile& Scratch, std::size_t CapacityBytes)
    : FScratch(Scratch), FWriteBytes(CapacityBytes), FFront(CapacityBytes), FBack(CapacityBytes) {}

ScratchWriter::~ScratchWriter() {
    if (!FThreaded) return;
    {
        const std::lock_guard Lock(FMutex);
        FStopping = true;
    }
    FChanged.notify_all();
    FThread.Join();
}

// The thread starts with the first buffer handed over, so that a small table
// starts none.
bool ScratchWriter::StartThread() {
    if (!FTriedThread) {
        FTriedThread = true;
        FThreaded = FThread.Start(kStackBytes, &ScratchWriter::Serve, this);
    }
    return FThreaded;
}

void ScratchWriter::HandOverFront() {
    if (!StartThread()) {
        CellBuffer* const Buffers[] = {&FFront};
        Write(Buffers);
        return;
    }
    std::unique_lock Lock(FMutex);
    WaitUntil(Lock, [&] { return !FBackWaiting; });
    FFront.Swap(FBack);
    FBackWaiting = true;
    Queue(FBack, Lock);
}

void ScratchWriter::HandOver(CellBuffer& Cells) {
    if (Cells.Size() == 0) return;
    if (!StartThread()) {
        CellBuffer* const Buffers[] = {&FFront, &Cells};
        Write(Buffers);
        return;
    }
    if (FFront.Size() != 0) HandOverFront();
    std::unique_lock Lock(FMutex);
    WaitUntil(Lock, [&] {
        return (!FSpare.empty() || FWholeBuffers.size() < kMostWaiting) && FWaitingBytes < 2 * FWriteBytes;
    });
    CellBuffer* Spare;
    if (FSpare.empty()) {
        Spare = FWholeBuffers.emplace_back(std::make_unique<CellBuffer>(Cells.Capacity())).get();
    } else {
        Spare = FSpare.back();
        FSpare.pop_back();
    }
    Spare->Swap(Cells);
    Queue(*Spare, Lock);
}

// Puts Cells after what waits, and lets go of the lock; the writing starts if
// that makes it worth it.
void ScratchWriter::Queue(CellBuffer& Cells, std::unique_lock<std::mutex>& Lock) {
    FWaiting.push_back(&Cells);
    FWaitingBytes += Cells.Size();
    const bool Wake = WorthWriting();
    Lock.unlock();
    if (Wake) FChanged.notify_all();
}

void ScratchWriter::Finish() {
    if (FThreaded) {
        std::unique_lock Lock(FMutex);
        WaitUntil(Lock, [&] { return FWaiting.empty(); });
    }
    CellBuffer* const Buffers[] = {&FFront};
    Write(Buffers);
    // Cutting a file at its own size frees the blocks reserved past it; the
    // cut never reaches the cells or what the file held.
    if (FReservedTo == 0) return;
    const std::int64_t Keep = FScratch.Size();
    if (FReservedTo > Keep) FScratch.Size(Keep);
}

// Writes the cells at the file's position, into room reserved in one go
// ahead of them: cheaper for the file system than taking new blocks a few at
// a time, as writes past the end do.
void ScratchWriter::Write(std::span<CellBuffer* const> Buffers) {
    const std::int64_t Start = FScratch.Position();
    std::int64_t End = Start;
    for (const CellBuffer* Each : Buffers) End += static_cast<std::int64_t>(Each->Size());
    if (FReserving && End > FReservedTo) {
        const std::int64_t From = std::max(Start, FReservedTo);
        const std::int64_t Through = End + std::clamp(End, kLeastReserve, kMostReserve);
        FReserving = FScratch.Reserve(From, Through - From);
        FReservedTo = Through;
    }
    std::vector<WritePart> Parts;
    Parts.reserve(Buffers.size());
    for (CellBuffer* Each : Buffers) {
        if (Each->Size() != 0) Parts.push_back(WritePart{Each->Data(), Each->Size()});
        Each->Clear();  // emptied even when the write fails, so it is not retried
    }
    if (Parts.empty()) return;
    try {
        WriteInSteps(FScratch, Parts);
    } catch (const EWriteError&) {
        // A write cut short can end inside a cell: keep only the whole ones.
        const std::int64_t Written = FScratch.Position();
        const std::int64_t Whole = Written - Written % ScratchLayout::kCellSize;
        FScratch.Size(Whole);
        FScratch.Position(Whole);
        throw;
    }
}

// Waits until IsReady, with the writing started whatever waits; raises the
// error a write met meanwhile.
template <class Ready>
void ScratchWriter::WaitUntil(std::unique_lock<std::mutex>& Lock, const Ready& IsReady) {
    const auto Done = [&] { return FError || IsReady(); };
    if (!Done()) {
        FOwnerWaiting = true;
        FChanged.notify_all();
        FChanged.wait(Lock, Done);
        FOwnerWaiting = false;
    }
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

// Whether what waits makes a write large enough, or must be written so that
// the owner can go on.
bool ScratchWriter::WorthWriting() const {
    return !FWaiting.empty() &&
           (FOwnerWaiting || FWaitingBytes >= FWriteBytes || FWaiting.size() >= kMostWaiting / 2);
}

// Writes all that waits in one go; what is handed over meanwhile waits for
// the next.
void ScratchWriter::Serve() {
    std::vector<CellBuffer*> Taken;
    std::unique_lock Lock(FMutex);
    for (;;) {
        FChanged.wait(Lock, [&] { return FStopping || WorthWriting(); });
        if (FStopping) return;
        Taken.assign(FWaiting.begin(), FWaiting.end());
        const std::size_t TakenBytes = FWaitingBytes;
        Lock.unlock();
        std::exception_ptr Error;
        try {
            if (!FError) Write(Taken);
        } catch (...) {
            Error = std::current_exception();
        }
        for (CellBuffer* Each : Taken) Each->Clear();
        Lock.lock();
        FWaitingBytes -= TakenBytes;
        if (Error) FError = Error;
        FWaiting.erase(FWaiting.begin(), FWaiting.begin() + static_cast<std::ptrdiff_t>(Taken.size()));
        for (CellBuffer* Each : Taken) {
            if (Each == &FBack) {
                FBackWaiting = false;
            } else {
                FSpare.push_back(Each);
            }
        }
        FChanged.notify_all();
    }
}
