#pragma once

// Gives each closed standard stream (descriptors 0 to 2) a stand-in opened
// the wrong way round, so that no file opened later takes its number and any
// use of it fails: reading standard input, or writing standard output or
// standard error, then reports an error instead of touching another file.
// For a program's entry point, before it opens anything.
void OccupyClosedStandardStreams();
