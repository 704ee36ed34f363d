#pragma once

#include "AnsiString.h"

#include <exception>

// Root of the error family: every failure the library reports is an Exception
// carrying a message meant for the user.
class Exception : public std::exception {
public:
    explicit Exception(AnsiString Msg) : FMessage(std::move(Msg)) {}

    const AnsiString& Message() const noexcept { return FMessage; }
    const char* what() const noexcept override { return FMessage.c_str(); }

private:
    AnsiString FMessage;
};

// Work stopped because the user no longer wants it, for instance by closing
// the window; shown to no one.
class EAbort : public Exception {
public:
    using Exception::Exception;
};

// Text that is not a valid value.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// Memory that ran out, named after what was being done.
class EOutOfMemory : public Exception {
public:
    using Exception::Exception;
};

// Failures of file streams.
class EStreamError : public Exception {
public:
    using Exception::Exception;
};

class EFCreateError : public EStreamError {
public:
    using EStreamError::EStreamError;
};

class EFOpenError : public EStreamError {
public:
    using EStreamError::EStreamError;
};

class EReadError : public EStreamError {
public:
    using EStreamError::EStreamError;
};

class EWriteError : public EStreamError {
public:
    using EStreamError::EStreamError;
};
