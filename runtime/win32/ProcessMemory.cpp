#include "ProcessMemory.h"

// The process heap of Windows is shared by all threads already.
void ShareOneHeap() {}
