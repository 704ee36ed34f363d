#pragma once

// Makes an interrupt from the terminal (Ctrl+C, Ctrl+Break, the console
// closed) end the process at once, with none of its code, nor the C
// library's exit handlers, run on threads stopped wherever they were: the
// files are left as that moment leaves them, which their own rule keeps
// sound (ScratchFile.h). An interrupt ignored by the process's starter stays
// ignored. For a program's entry point.
void EndAtOnceOnInterrupt();
