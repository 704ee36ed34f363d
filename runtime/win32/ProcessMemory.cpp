#include "ProcessMemory.h"

#include <malloc.h>

// The process heap of Windows is shared by all threads already.
void ShareOneHeap() {}

void GiveFreedMemoryBack() { ::_heapmin(); }
