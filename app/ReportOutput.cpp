/*
 * Turns the error number that WriteAll returns into an Exception, which names standard output
 * whatever Handle is.
 */
#include "ReportOutput.h"

#include "Exceptions.h"
#include "Messages.h"
#include "StandardStreams.h"

void WriteAllToOutput(int Handle, std::string_view Text) {
    if (const int Error = WriteAll(Handle, Text); Error != 0) {
        throw Exception(Messages::CannotWriteFile("standard output", Messages::SystemReason(Error)));
    }
}
