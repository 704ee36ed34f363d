#pragma once

// Closes Handle in a short-lived process of its own, started for it, so that
// neither the caller nor the end of this process waits for the last close:
// for a file without a name, that close frees its pages and blocks, which
// can cost as much as writing them. The process keeps no other descriptor.
// An empty file is closed here; a small one, whose freeing costs less than
// starting a process, and any file where no process can be started, on a
// thread of its own.
void CloseElsewhere(int Handle);
