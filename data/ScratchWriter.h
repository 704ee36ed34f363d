#pragma once

#include "CellBuffer.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <mutex>
#include <pthread.h>

class TFileStream;

// Cells on their way to the scratch file. They gather in Front(); a full
// front buffer is written by a thread of its own while the next one fills,
// in the order handed over. Where that thread cannot be started, the
// writing happens in place. Room in the file is set aside ahead of the
// writing, and what the file gained by that past the last cell is given
// back when the writing finishes.
class ScratchWriter {
public:
    ScratchWriter(TFileStream& Scratch, std::size_t CapacityBytes);
    ~ScratchWriter();
    ScratchWriter(const ScratchWriter&) = delete;
    ScratchWriter& operator=(const ScratchWriter&) = delete;

    // The buffer to fill; the same object for the writer's whole life.
    CellBuffer& Front() { return FFront; }

    // Makes sure that Front() has room for Bytes more.
    void MakeRoom(std::size_t Bytes) {
        if (FFront.Room() < Bytes) HandOver();
    }

    // Writes everything handed over and what Front() holds, gives back the
    // room set aside past it, then returns; raises the first write error.
    void Finish();

private:
    void HandOver();
    void Write(CellBuffer& Cells);
    void WaitForBack(std::unique_lock<std::mutex>& Lock);
    static void* Serve(void* Self);
    void Serve();

    TFileStream& FScratch;
    std::int64_t FSizeBefore = -1;  // the file's size before the first room was set aside
    std::int64_t FReservedTo = 0;   // where the room asked for so far ends
    bool FReserving = true;         // false once the file system refused
    CellBuffer FFront;
    CellBuffer FBack;
    std::mutex FMutex;
    std::condition_variable FChanged;
    bool FBackFull = false;
    bool FStopping = false;
    std::exception_ptr FError;
    pthread_t FThread{};
    bool FTriedThread = false;
    bool FThreaded = false;
};
