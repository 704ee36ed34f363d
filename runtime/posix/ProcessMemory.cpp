/*
 * Keeps glibc's heap small with one arena and trimming on request.
 */
#include "ProcessMemory.h"

#include <malloc.h>

void ShareOneHeap() { ::mallopt(M_ARENA_MAX, 1); }

void GiveFreedMemoryBack() { ::malloc_trim(0); }
