#pragma once

#include <cstdint>
#include <functional>
#include <string>

// A generated table written once, under Name, into the current directory
// (the benchmarks' temporary one); later calls with the same Name reuse the
// file without calling Make. Returns the file's size in bytes.
std::int64_t EnsureTableFile(const std::string& Name, const std::function<std::string()>& Make);
