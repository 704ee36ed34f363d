#pragma once

// Lets every thread of the process allocate from the one main heap. Each
// thread that allocates would otherwise get a heap of its own, which
// reserves 64 MiB of address space: with a limit on it (ulimit -v), that takes
// room the conversion's buffers need. The threads here allocate seldom, so
// sharing one heap costs them nothing. For a program's entry point, before
// any thread starts.
void ShareOneHeap();

// Gives the heap's freed memory back to the system, not only the blocks
// mapped on their own, so that a large list that went shrinks the process.
void GiveFreedMemoryBack();
