#pragma once

#include <initializer_list>
#include <string_view>
#include <unistd.h>

// Gives each closed standard stream (descriptors 0 to 2) a stand-in on which
// every read and write fails, one that needs no file such as /dev/null, so
// that no descriptor opened later takes its number: reading standard input,
// or writing standard output or standard error, then reports an error
// instead of touching another file. For a program's entry point, before it
// opens anything.
void OccupyClosedStandardStreams();

// Refuses every standard stream open for writing that is one of the files
// Names (by device and inode, through any link), and every one still closed,
// which no stand-in could be had for (no descriptor left): each of the first
// is given a stand-in, so that nothing written to it reaches the file, and
// each refusal is reported on standard error, or on standard output while
// standard error is refused, or nowhere when both are. For a program's entry
// point, after OccupyClosedStandardStreams and before it writes anything;
// true when a stream was refused, and the program then ends with exit code 1.
bool RefuseStreamsOnto(std::string_view Program, std::initializer_list<const char*> Names);

// Writes all of Text to the descriptor Handle as far as it takes it; a write
// that fails is let go, as there is nowhere left to say so.
void WriteAllBestEffort(int Handle, std::string_view Text);

// Writes "Program: Message" and a line end to the descriptor Handle, Message
// shown by VisibleText; a write that fails is let go, as there is nowhere
// left to say so.
void WriteMessageLine(std::string_view Program, std::string_view Message, int Handle = STDERR_FILENO);
