#pragma once

#include "CellBuffer.h"
#include "SmallStackThread.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

class ScratchFile;

// Cells on their way to the scratch file, written in the order they are
// handed over by a thread of its own. Cells gather in Front(); a full front
// buffer is handed over and the next one fills. Buffers filled elsewhere are
// handed over whole, without a copy, and wait until there are enough of them
// for one large write.
// Where the thread cannot be started, the writing happens in place. Room in
// the file is reserved ahead of the writing without growing its size, so
// that the file holds only cells written even if the process dies; what is
// left of that room is given back when the writing finishes.
class ScratchWriter {
public:
    ScratchWriter(ScratchFile& Scratch, std::size_t CapacityBytes);
    ~ScratchWriter();
    ScratchWriter(const ScratchWriter&) = delete;
    ScratchWriter& operator=(const ScratchWriter&) = delete;

    // The buffer to fill; the same object for the writer's whole life.
    CellBuffer& Front() { return FFront; }

    // Makes sure that Front() has room for Bytes more.
    void MakeRoom(std::size_t Bytes) {
        if (FFront.Room() < Bytes) HandOverFront();
    }

    // Has Cells written after what Front() holds, and Cells takes an empty
    // buffer of the same capacity in exchange. The buffers handed over this
    // way must all have one capacity.
    void HandOver(CellBuffer& Cells);

    // Writes everything handed over and what Front() holds, gives back the
    // room reserved past it, then returns; raises the first write error.
    void Finish();

private:
    // Buffers handed over whole that may wait or be written at a time, so
    // long as they hold less than two writes' worth. The writing starts once
    // half of them, or one write's worth, wait, or when the owner has to wait.
    static constexpr std::size_t kMostWaiting = 16;

    void HandOverFront();
    void Queue(CellBuffer& Cells, std::unique_lock<std::mutex>& Lock);
    bool StartThread();
    void Write(std::span<CellBuffer* const> Buffers);
    template <class Ready>
    void WaitUntil(std::unique_lock<std::mutex>& Lock, const Ready& IsReady);
    static void* Serve(void* Self);
    void Serve();
    bool WorthWriting() const;

    ScratchFile& FScratch;
    const std::size_t FWriteBytes;  // what the waiting buffers hold when their writing starts
    std::int64_t FReservedTo = 0;   // where the room asked for so far ends
    bool FReserving = true;         // false once the file system refused
    CellBuffer FFront;
    CellBuffer FBack;  // the front's cells while they wait or are written
    std::vector<std::unique_ptr<CellBuffer>> FWholeBuffers;  // made as needed
    std::vector<CellBuffer*> FSpare;                         // of those, the empty ones
    std::mutex FMutex;
    std::condition_variable FChanged;
    std::deque<CellBuffer*> FWaiting;  // in order: FBack or whole buffers
    std::size_t FWaitingBytes = 0;
    bool FBackWaiting = false;
    bool FOwnerWaiting = false;
    bool FStopping = false;
    std::exception_ptr FError;
    SmallStackThread FThread;
    bool FTriedThread = false;
    bool FThreaded = false;
};
