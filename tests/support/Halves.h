// The two halves of a test run: the normal binaries (./test) and those
// linked with the sanitizers (./test --sanitize). The test code is the same
// in both, so the sanitizer's own start-up function tells them apart.
//
// The checked half is there to run the program's code under the sanitizers.
// What a test hands to a program of its own beyond that (the independent
// SWF player, the browser) reads the bytes the program wrote, and those are
// the same in both halves: a test whose time goes to playing many movies may
// write and check them in both halves and play them in the normal half only,
// saying so in its output. The program's code runs the same in both.
#pragma once

#include <cstdio>

extern "C" void __asan_init() __attribute__((weak));

namespace qxtest {

inline bool InSanitizerHalf()
{
    return __asan_init != nullptr;
}

// Whether the test plays what it wrote here; in the checked half it says in
// its output that the normal half plays it.
inline bool PlaysInThisHalf(const char* what)
{
    if (!InSanitizerHalf())
        return true;
    std::fprintf(stderr, "[sanitizers] %s: written and checked here, played in the normal half\n", what);
    return false;
}

} // namespace qxtest
