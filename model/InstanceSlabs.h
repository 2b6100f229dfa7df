// QxInstanceSlabs: the symbol instances an import makes by the hundred
// thousand (a copy of every object shown in each key frame) cut one after
// another from slabs of memory, instead of one system allocation each.
//
// While a scope lives on a thread, each instance made there takes the next
// place in the slab being cut; outside any scope, an instance is allocated
// on its own as before. Instances are still deleted one by one wherever
// their owners delete them: a slab goes back to the system when its last
// instance is gone and no scope cuts it any more (a slab keeps its memory
// until then, also the places of instances deleted before the others).
// Like the rest of the model, instances are made and deleted on one thread.
#pragma once

#include <cstddef>

class QxInstanceSlabs
{
public:
    QxInstanceSlabs();
    ~QxInstanceSlabs();
    QxInstanceSlabs(const QxInstanceSlabs&) = delete;
    QxInstanceSlabs& operator=(const QxInstanceSlabs&) = delete;

    // The allocation and release of the instance classes (their operator
    // new and delete). The places are aligned to eight bytes: a class that
    // needs more must not be made here.
    static constexpr std::size_t kAlignment = 8;
    static void* Allocate(std::size_t size);
    static void Release(void* p) noexcept;
    // Whether the object lies in a slab, and whether this build cuts any
    // (the address sanitizer's build sees each instance on its own; for the
    // tests).
    static bool InSlab(const void* p);
    static bool Cuts();

private:
    [[gnu::noinline]] static void* AllocateElsewhere(std::size_t size);
};
