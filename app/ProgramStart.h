#pragma once

#include <initializer_list>
#include <string_view>

// The first steps of both programs, before they write or open anything:
// every closed standard stream gets a stand-in, an interrupt ends the
// process at once (EndAtOnceOnInterrupt), the threads are made to share one
// heap, and the standard streams onto this folder's TEST.TXT and TEMP.DAT
// are refused (RefuseStreamsOntoTheFiles). True when a stream was
// refused, and the program then ends with exit code 1.
bool StartProgram(std::string_view Program);

// Refuses every standard stream open for writing that is "TEMP.DAT" or
// "TEST.TXT" of the current directory (by device and inode, through any
// link), and every one still closed, which no stand-in could be had for (no
// descriptor left): each of the first is given a stand-in, so that nothing
// written to it reaches the file, and each refusal is reported on standard
// error, or on standard output while standard error is refused, or nowhere
// when both are. Again after a program enters the folder it was given; true
// when a stream was refused.
bool RefuseStreamsOntoTheFiles(std::string_view Program);

// The same for the files Names.
bool RefuseStreamsOnto(std::string_view Program, std::initializer_list<const char*> Names);
