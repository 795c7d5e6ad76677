#pragma once

#include <cstdio>
#include <cstdlib>

// Stops the run when a property of the reader does not hold; libFuzzer takes
// the abort as a crash and keeps the input that caused it.
inline void require(bool holds, const char *property)
{
    if (!holds) {
        std::fprintf(stderr, "property does not hold: %s\n", property);
        std::abort();
    }
}
