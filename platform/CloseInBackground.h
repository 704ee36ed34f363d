#pragma once

// Closes Handle on a thread of its own, which nobody waits for: the last
// close of a file without a name frees its pages, which costs about as much
// as writing them. Closes it here where no thread can be started.
void CloseInBackground(int Handle);
