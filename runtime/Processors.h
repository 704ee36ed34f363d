#pragma once

// The processors this process may run on: those of its affinity mask, which
// a container or taskset can leave fewer than the machine has; at least 1.
unsigned UsableProcessors();
