#pragma once

#include "RawDataFile.h"

#include <functional>
#include <string_view>

// Hands the report of a converted table (see ReportLines.h) to Sink as text
// of whole lines, in order, a batch of rows at a time. The rows are read and
// formatted on up to Threads threads; an error while reading them reaches
// the caller after the batches before it; memory that runs out is EOutOfMemory.
void WriteReport(const TRawDataFile& Data, unsigned Threads,
                 const std::function<void(std::string_view Text)>& Sink);
