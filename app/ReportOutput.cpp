/*
 * Sends a text to a descriptor through plain write calls with no buffer of its own, so a failure
 * surfaces here as an exception.
 */
#include "ReportOutput.h"

#include "Exceptions.h"
#include "Messages.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

void WriteAllToOutput(int Handle, std::string_view Text) {
    const char* Data = Text.data();
    std::size_t Size = Text.size();
    while (Size > 0) {
        const ssize_t Put = ::write(Handle, Data, Size);
        if (Put < 0 && errno == EINTR) continue;
        if (Put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd Ready{Handle, POLLOUT, 0};
            if (::poll(&Ready, 1, -1) >= 0 || errno == EINTR) continue;
        }
        // Size is above zero here, so a write of 0 bytes counts as a failure; it sets no errno,
        // hence EIO.
        if (Put <= 0) {
            throw Exception(Messages::CannotWriteFile("standard output",
                                                      Messages::SystemReason(Put < 0 ? errno : EIO)));
        }
        Data += Put;
        Size -= static_cast<std::size_t>(Put);
    }
}
