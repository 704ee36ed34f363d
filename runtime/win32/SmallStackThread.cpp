/*
 * Runs Body on a Win32 thread with a stack of a chosen size, passing Body and Argument in a heap
 * block. After a Start that returned true, exactly one of Join and Detach must be called, as each
 * closes the thread's handle.
 */
#include "SmallStackThread.h"
#include <memory>
#include <windows.h>

namespace {
struct Start {
    void* (*Body)(void*);
    void* Argument;
};

DWORD WINAPI Run(void* Started) {
    // Frees the block once Body has returned; Body's result is dropped.
    const std::unique_ptr<Start> Owned(static_cast<Start*>(Started));
    Owned->Body(Owned->Argument);
    return 0;
}
}  // namespace

// StackBytes is the stack's reservation, not only its first commit.
bool SmallStackThread::Start(std::size_t StackBytes, void* (*Body)(void*), void* Argument) {
    // Plain Start would name this method, so the struct needs the leading colons.
    auto Owned = std::make_unique<::Start>(::Start{Body, Argument});
    const HANDLE Thread = ::CreateThread(nullptr, StackBytes, Run, Owned.get(), STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    if (Thread == nullptr) return false;
    // Until here a failed CreateThread frees the block; from now on Run does, and freeing it here
    // as well would free it twice.
    Owned.release();  // the thread's now
    FHandle = reinterpret_cast<std::uintptr_t>(Thread);
    return true;
}

void SmallStackThread::Join() {
    const auto Thread = reinterpret_cast<HANDLE>(FHandle);
    ::WaitForSingleObject(Thread, INFINITE);
    ::CloseHandle(Thread);
}

void SmallStackThread::Detach() { ::CloseHandle(reinterpret_cast<HANDLE>(FHandle)); }
