#pragma once

// Whether a descriptor is a terminal, and how wide it is.

// True when Handle is a terminal.
bool IsTerminal(int Handle);

// The columns of the terminal Handle; 0 where it tells none.
int TerminalColumns(int Handle);

// Makes the terminal Handle act on the control sequence that erases a line
// from the cursor on (ESC [ K), which the progress line writes; false where
// it would show the sequence as text instead.
bool TakesLineErase(int Handle);
