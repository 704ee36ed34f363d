# Converts a comma-separated table with a header line into little-endian
# int32 cells, row by row, through data.table's fread with every column typed
# integer. Prints the seconds from the start of the read to the end of the
# writing, without R's start-up and the loading of data.table.
#
# Usage: Rscript fread-convert.R TABLE OUTPUT THREADS (0: all cores)
suppressPackageStartupMessages(library(data.table))

arguments <- commandArgs(trailingOnly = TRUE)
setDTthreads(as.integer(arguments[3]))
start <- Sys.time()
table <- fread(arguments[1], sep = ",", header = TRUE, colClasses = "integer")
cells <- t(as.matrix(table))
output <- file(arguments[2], "wb")
writeBin(as.vector(cells), output, size = 4, endian = "little")
close(output)
cat(as.numeric(Sys.time() - start, units = "secs"), "\n")
