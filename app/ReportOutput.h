#pragma once

#include <string_view>

// Writes all of Text to the file descriptor Handle, retrying short writes
// and waiting while a non-blocking output is full. Raises Exception, naming
// standard output, when the output fails.
void WriteAllToOutput(int Handle, std::string_view Text);
