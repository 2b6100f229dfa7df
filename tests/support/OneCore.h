// Runs a piece of work on a thread held to one core, so that code which
// spreads its work over the usable cores does all of it on that one.
#pragma once

#include "platform/Cores.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <thread>

namespace qxtest {

template <class Work>
void OnOneCore(Work&& work)
{
    std::thread([&] {
        cpu_set_t set;
        CPU_ZERO(&set);
        CPU_SET(sched_getcpu(), &set);
        ASSERT_EQ(sched_setaffinity(0, sizeof set, &set), 0);
        ASSERT_EQ(QxUsableCores(), 1);
        work();
    }).join();
}

} // namespace qxtest
