#include "StandardStreams.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

void OccupyClosedStandardStreams() {
    for (int Handle = STDIN_FILENO; Handle <= STDERR_FILENO; ++Handle) {
        if (::fcntl(Handle, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free number, so Handle itself.
        ::open("/dev/null", Handle == STDIN_FILENO ? O_WRONLY : O_RDONLY);
    }
}
