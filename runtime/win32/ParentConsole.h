#pragma once

// A program of the window subsystem starts without a console: standard
// output and standard error that are not redirected are closed. Gives each
// of them the console of the process that started this one, where it has
// one, so that an answer on the command line shows there.
void WriteClosedStreamsToParentConsole();
