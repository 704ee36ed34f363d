#pragma once
// A descriptor of the C library for the Win32 handle Native, which it then
// owns and closes; -1, with Native closed, where none is left.
int HandleOf(void* Native, bool ReadOnly);
