#include "ScratchWriter.h"

#include "FileStream.h"
#include "SmallStackThread.h"

namespace {
constexpr std::size_t kStackBytes = 256 * 1024;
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
        FFront.FlushTo(FScratch);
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
    FFront.FlushTo(FScratch);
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
            if (!FError) FBack.FlushTo(FScratch);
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
