#include "ReportOutput.h"

#include "Exceptions.h"
#include "Messages.h"

#include <cerrno>
#include <unistd.h>

ReportOutput::ReportOutput(int Handle)
    : FHandle(Handle), FData(std::make_unique<char[]>(kCapacity)), FEnd(FData.get()),
      FLimit(FData.get() + kCapacity) {}

void ReportOutput::Flush() {
    WriteAll(FData.get(), static_cast<std::size_t>(FEnd - FData.get()));
    FEnd = FData.get();
}

void ReportOutput::WriteAll(const char* Data, std::size_t Size) {
    while (Size > 0) {
        const ssize_t Put = ::write(FHandle, Data, Size);
        if (Put < 0 && errno == EINTR) continue;
        if (Put <= 0) {
            throw Exception(Messages::CannotWriteFile("standard output",
                                                      Messages::SystemReason(Put < 0 ? errno : EIO)));
        }
        Data += Put;
        Size -= static_cast<std::size_t>(Put);
    }
}
