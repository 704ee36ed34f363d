#pragma once

// Whether the lock an instance holds on its file binds every other handle:
// the lock of LockFileEx refuses their reads of the locked bytes and their
// changes of its size; the lock of POSIX systems binds only those who ask
// for it, so the tests there also read and cut the file while it is held.
#ifdef _WIN32
inline constexpr bool kLockIsMandatory = true;
#else
inline constexpr bool kLockIsMandatory = false;
#endif
