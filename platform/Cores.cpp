#include "platform/Cores.h"

#include <algorithm>
#include <exception>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#endif

int QxUsableCores()
{
#if defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return CPU_COUNT(&set);
#endif
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

int QxPartsFor(size_t items, size_t grain)
{
    const size_t byWork = grain > 0 ? items / grain : 1;
    return static_cast<int>(std::max<size_t>(1, std::min<size_t>(byWork, static_cast<size_t>(QxUsableCores()))));
}

void QxRunParts(int parts, const std::function<void(int part)>& part)
{
    if (parts <= 1)
    {
        if (parts == 1)
            part(0);
        return;
    }
    std::vector<std::exception_ptr> errors(static_cast<size_t>(parts));
    std::vector<std::thread> threads;
    threads.reserve(static_cast<size_t>(parts - 1));
    for (int i = 1; i < parts; ++i)
        threads.emplace_back([&part, &errors, i] {
            try
            {
                part(i);
            }
            catch (...)
            {
                errors[static_cast<size_t>(i)] = std::current_exception();
            }
        });
    try
    {
        part(0);
    }
    catch (...)
    {
        errors[0] = std::current_exception();
    }
    for (std::thread& t : threads)
        t.join();
    for (const std::exception_ptr& error : errors)
        if (error)
            std::rethrow_exception(error);
}
