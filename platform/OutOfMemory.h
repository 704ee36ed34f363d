#pragma once

#include "Exceptions.h"
#include "Messages.h"

#include <new>
#include <string_view>

// Runs Work and gives back what it returns; memory that runs out in it
// raises EOutOfMemory instead, whose message says so and names Doing.
template <class Work>
decltype(auto) NamingOutOfMemory(std::string_view Doing, Work&& Run) {
    try {
        return Run();
    } catch (const std::bad_alloc&) {
        throw EOutOfMemory(Messages::OutOfMemory(Doing));
    }
}
