#pragma once

#include "RawDataFile.h"

#include <functional>
#include <string_view>

// Hands the report of a converted table (see ReportLines.h) to Sink as text
// of whole lines, in order, a block at a time. The rows are read and
// formatted on as many threads as the conversion uses (RAWDATAFILE_THREADS);
// an error while reading them reaches the caller after the blocks before it.
void WriteReport(const TRawDataFile& Data, const std::function<void(std::string_view Text)>& Sink);
