#pragma once

#include "TableGenerator.h"

#include <cstdint>
#include <string>

// A generated table written once, under Name, into the current directory
// (the benchmarks' temporary one); later calls with the same Name reuse it.
// Returns the file's size in bytes.
std::int64_t EnsureTableFile(const std::string& Name, TableSpec Spec, std::int64_t Bytes, std::int64_t Rows);
