#pragma once
#include <string>
// Name made absolute from the folder the process works in, as the system
// does; empty, with the system's error, where it cannot be.
std::wstring FullWideName(const std::wstring& Name);
