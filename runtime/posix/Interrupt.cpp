#include "Interrupt.h"

// The default action of SIGINT, SIGQUIT, SIGHUP and SIGTERM already ends the
// process so, and one its starter ignored stays ignored.
void EndAtOnceOnInterrupt() {}
