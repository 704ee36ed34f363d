#pragma once

#include <functional>

// Runs Work on a thread of its own, which nobody waits for; here where no
// thread can be started. For work whose result nobody needs, such as giving
// memory or a file's pages back to the system.
void InBackground(std::function<void()> Work);
