#include "model/InstanceSlabs.h"

#include "platform/LargeBlock.h"
#include "platform/PoisonMemory.h"

#include <cstdlib>
#include <new>

namespace {

#ifdef QX_POISON_MEMORY
// The address sanitizer sees each object on its own.
constexpr bool kSlabs = false;
#else
constexpr bool kSlabs = true;
#endif

// A slab's record sits at its start; each object's place begins with the
// address of its slab (none for an object allocated on its own).
struct Slab
{
    std::size_t objects;   // its objects not deleted, and one while it is being cut
};
constexpr std::size_t kSlabBytes = 1024 * 1024;
// A scope that goes on to a third slab is a large import (its first slabs
// hold thousands of instances): the pages of each further slab are made in
// one call when it is taken, which costs a fifth less than a fault at each
// page as the slab is cut. The first import of a process writes some 250 MB
// of slabs new to it; a later one mostly takes the memory the former freed,
// whose pages are there already. The first slabs are left to be made page
// by page, so that an import of a few shapes holds no more than it uses.
constexpr int kSlabsMadeOnTouch = 2;
// The slab's address before each object, which keeps the objects' alignment
// of eight bytes (the instance classes need no more: see Allocate).
constexpr std::size_t kPrefix = sizeof(void*);
static_assert(kPrefix >= sizeof(Slab) && kPrefix % alignof(Slab) == 0);
constexpr std::size_t kLargestInSlab = 4096;

struct Cutting
{
    int scopes = 0;
    int slabsTaken = 0;   // since the outermost scope began
    Slab* slab = nullptr;
    char* next = nullptr;
    char* end = nullptr;
};
thread_local Cutting t_cutting;

void GiveBack(Slab* pSlab)
{
    if (--pSlab->objects == 0) {
        pSlab->~Slab();
        std::free(pSlab);
    }
}

} // namespace

QxInstanceSlabs::QxInstanceSlabs()
{
    ++t_cutting.scopes;
}

QxInstanceSlabs::~QxInstanceSlabs()
{
    Cutting& c = t_cutting;
    if (--c.scopes > 0)
        return;
    c.slabsTaken = 0;
    if (!c.slab)
        return;
    GiveBack(c.slab);
    c.slab = nullptr;
    c.next = c.end = nullptr;
}

// The next place in the slab being cut: the common case, kept apart from
// AllocateElsewhere so that it runs without saving registers.
void* QxInstanceSlabs::Allocate(std::size_t size)
{
    Cutting& c = t_cutting;
    const std::size_t need = kPrefix + (size + kPrefix - 1) / kPrefix * kPrefix;
    if (kSlabs && c.scopes > 0 && size <= kLargestInSlab && c.slab
        && static_cast<std::size_t>(c.end - c.next) >= need) {
        char* p = c.next;
        c.next += need;
        ++c.slab->objects;
        *reinterpret_cast<Slab**>(p) = c.slab;
        return p + kPrefix;
    }
    return AllocateElsewhere(size);
}

// A new slab, or an object on its own.
void* QxInstanceSlabs::AllocateElsewhere(std::size_t size)
{
    Cutting& c = t_cutting;
    const std::size_t need = kPrefix + (size + kPrefix - 1) / kPrefix * kPrefix;
    if (kSlabs && c.scopes > 0 && size <= kLargestInSlab) {
        if (!c.slab || static_cast<std::size_t>(c.end - c.next) < need) {
            if (void* pMemory = std::malloc(kSlabBytes)) {
                if (++c.slabsTaken > kSlabsMadeOnTouch)
                    QxMakePages(pMemory, kSlabBytes);
                Slab* pOld = c.slab;
                c.slab = new (pMemory) Slab{1};
                c.next = static_cast<char*>(pMemory) + kPrefix;
                c.end = static_cast<char*>(pMemory) + kSlabBytes;
                if (pOld)
                    GiveBack(pOld);
            }
        }
        if (c.slab && static_cast<std::size_t>(c.end - c.next) >= need) {
            char* p = c.next;
            c.next += need;
            ++c.slab->objects;
            *reinterpret_cast<Slab**>(p) = c.slab;
            return p + kPrefix;
        }
    }
    char* p = static_cast<char*>(::operator new(kPrefix + size));
    *reinterpret_cast<Slab**>(p) = nullptr;
    return p + kPrefix;
}

void QxInstanceSlabs::Release(void* p) noexcept
{
    if (!p)
        return;
    char* pPlace = static_cast<char*>(p) - kPrefix;
    if (Slab* pSlab = *reinterpret_cast<Slab**>(pPlace))
        GiveBack(pSlab);
    else
        ::operator delete(pPlace);
}

bool QxInstanceSlabs::Cuts() { return kSlabs; }

bool QxInstanceSlabs::InSlab(const void* p)
{
    return p && *reinterpret_cast<Slab* const*>(static_cast<const char*>(p) - kPrefix) != nullptr;
}
