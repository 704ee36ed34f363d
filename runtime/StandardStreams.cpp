#include "StandardStreams.h"

#include <cerrno>

// What is the same on every system; each one's own in its folder.

int ClosedStreamError() { return EBADF; }

void OccupyClosedStandardStreams() {
    for (int Handle = kStandardInput; Handle <= kStandardError; ++Handle) {
        if (IsStreamClosed(Handle)) PutStandIn(Handle);
    }
}
