#pragma once

// Whether a descriptor is a terminal, and how wide it is.

// True when Handle is a terminal.
bool IsTerminal(int Handle);

// The columns of the terminal Handle; 0 where it tells none.
int TerminalColumns(int Handle);
