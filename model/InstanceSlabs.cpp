#include "model/InstanceSlabs.h"

#include "platform/LargeBlock.h"
#include "platform/PoisonMemory.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

#ifdef QX_POISON_MEMORY
// The address sanitizer sees each object on its own.
constexpr bool kSlabs = false;
#else
constexpr bool kSlabs = true;
#endif

// A slab's record sits at its start. Its room after that is cut into
// units of kUnitBytes at multiples of that size (the part before the first
// such multiple is left unused), each beginning with the address of the
// slab's record: an object finds its slab from its own address, and the
// objects of a unit follow one another with nothing between them (none
// crosses into the next unit).
struct Slab
{
    std::size_t objects;   // its objects not deleted, and one while it is being cut
};
constexpr std::size_t kSlabBytes = 1024 * 1024;
constexpr std::size_t kUnitBytes = 16 * 1024;
// Objects in a slab start at multiples of 16 bytes; an object allocated on
// its own starts 8 bytes past a multiple of 16, which tells the two apart
// (the instance classes need an alignment of eight: see Allocate).
constexpr std::size_t kSlabAlignment = 16;
constexpr std::size_t kUnitHeader = kSlabAlignment;
static_assert(sizeof(Slab*) <= kUnitHeader && kUnitBytes % kSlabAlignment == 0);
constexpr std::size_t kAloneOffset = QxInstanceSlabs::kAlignment;
static_assert(kAloneOffset % kSlabAlignment != 0);
// A scope that goes on to a third slab is a large import (its first slabs
// hold thousands of instances): the pages of each further slab are made in
// one call when it is taken, which costs a fifth less than a fault at each
// page as the slab is cut. The first import of a process writes some 150 MB
// of slabs new to it; a later one mostly takes the memory the former freed,
// whose pages are there already. The first slabs are left to be made page
// by page, so that an import of a few shapes holds no more than it uses.
constexpr int kSlabsMadeOnTouch = 2;
// Past those, the slabs are taken from the C library kSlabsAhead at a time
// before they are cut, and the platform's thread makes their pages while the
// slab before is cut (QxMakePagesAhead): the import's own thread makes only
// the pages of a slab the thread has not begun yet.
constexpr int kSlabsAhead = 4;
constexpr std::size_t kLargestInSlab = 4096;
static_assert(kLargestInSlab + kUnitHeader <= kUnitBytes);

std::uintptr_t Address(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

std::size_t InSlabBytes(std::size_t size) { return (size + kSlabAlignment - 1) / kSlabAlignment * kSlabAlignment; }

struct Cutting
{
    int scopes = 0;
    int slabsTaken = 0;   // since the outermost scope began
    Slab* slab = nullptr;
    char* next = nullptr;       // in the unit being cut
    char* end = nullptr;        // of that unit
    char* slabEnd = nullptr;
    // Slabs taken ahead, their pages asked for, the next to be cut first.
    char* ahead[kSlabsAhead] = {};
    int aheadCount = 0;
};

// The first unit of the slab memory at pStart.
char* FirstUnit(char* pStart)
{
    return reinterpret_cast<char*>((Address(pStart + sizeof(Slab)) + kUnitBytes - 1) / kUnitBytes * kUnitBytes);
}

// The memory of the next slab past the first ones: the next slab taken
// ahead (its pages made by the platform's thread, or here when it has not
// begun them), with the slabs ahead taken again up to kSlabsAhead.
char* NextSlabMemory(Cutting& c)
{
    while (c.aheadCount < kSlabsAhead) {
        char* p = static_cast<char*>(std::malloc(kSlabBytes));
        if (!p)
            break;
        char* pFirstUnit = FirstUnit(p);
        QxMakePagesAhead(pFirstUnit, static_cast<std::size_t>(p + kSlabBytes - pFirstUnit));
        c.ahead[c.aheadCount++] = p;
    }
    if (c.aheadCount == 0)
        return nullptr;
    char* p = c.ahead[0];
    for (int i = 1; i < c.aheadCount; ++i)
        c.ahead[i - 1] = c.ahead[i];
    c.ahead[--c.aheadCount] = nullptr;
    char* pFirstUnit = FirstUnit(p);
    if (!QxEndPagesAhead(pFirstUnit))
        QxMakePages(pFirstUnit, static_cast<std::size_t>(p + kSlabBytes - pFirstUnit));
    return p;
}

// Begins the unit at pUnit (a multiple of kUnitBytes inside the slab).
void BeginUnit(Cutting& c, char* pUnit)
{
    *reinterpret_cast<Slab**>(pUnit) = c.slab;
    c.next = pUnit + kUnitHeader;
    c.end = c.slabEnd - pUnit < static_cast<std::ptrdiff_t>(kUnitBytes) ? c.slabEnd : pUnit + kUnitBytes;
}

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
    for (int i = 0; i < c.aheadCount; ++i) {
        QxEndPagesAhead(FirstUnit(c.ahead[i]));
        std::free(c.ahead[i]);
        c.ahead[i] = nullptr;
    }
    c.aheadCount = 0;
    if (!c.slab)
        return;
    GiveBack(c.slab);
    c.slab = nullptr;
    c.next = c.end = c.slabEnd = nullptr;
}

// The next place in the slab being cut: the common case, kept apart from
// AllocateElsewhere so that it runs without saving registers.
void* QxInstanceSlabs::Allocate(std::size_t size)
{
    Cutting& c = t_cutting;
    const std::size_t need = InSlabBytes(size);
    if (kSlabs && c.scopes > 0 && size <= kLargestInSlab && c.slab
        && static_cast<std::size_t>(c.end - c.next) >= need) {
        char* p = c.next;
        c.next += need;
        ++c.slab->objects;
        return p;
    }
    return AllocateElsewhere(size);
}

// The next unit, a new slab, or an object on its own.
void* QxInstanceSlabs::AllocateElsewhere(std::size_t size)
{
    Cutting& c = t_cutting;
    const std::size_t need = InSlabBytes(size);
    if (kSlabs && c.scopes > 0 && size <= kLargestInSlab) {
        if (c.slab && static_cast<std::size_t>(c.end - c.next) < need && c.end < c.slabEnd
            && static_cast<std::size_t>(c.slabEnd - c.end) >= kUnitHeader + need)
            BeginUnit(c, c.end);
        if (!c.slab || static_cast<std::size_t>(c.end - c.next) < need) {
            void* pMemory = ++c.slabsTaken > kSlabsMadeOnTouch ? NextSlabMemory(c) : std::malloc(kSlabBytes);
            if (pMemory) {
                char* pStart = static_cast<char*>(pMemory);
                char* pFirstUnit = FirstUnit(pStart);
                Slab* pOld = c.slab;
                c.slab = new (pMemory) Slab{1};
                c.slabEnd = pStart + kSlabBytes;
                BeginUnit(c, pFirstUnit);
                if (pOld)
                    GiveBack(pOld);
            }
        }
        if (c.slab && static_cast<std::size_t>(c.end - c.next) >= need) {
            char* p = c.next;
            c.next += need;
            ++c.slab->objects;
            return p;
        }
    }
    char* p = static_cast<char*>(::operator new(kAloneOffset + size, std::align_val_t(kSlabAlignment)));
    return p + kAloneOffset;
}

void QxInstanceSlabs::Release(void* p) noexcept
{
    if (!p)
        return;
    if (Address(p) % kSlabAlignment == kAloneOffset)
        ::operator delete(static_cast<char*>(p) - kAloneOffset, std::align_val_t(kSlabAlignment));
    else
        GiveBack(*reinterpret_cast<Slab**>(Address(p) / kUnitBytes * kUnitBytes));
}

bool QxInstanceSlabs::Cuts() { return kSlabs; }

bool QxInstanceSlabs::InSlab(const void* p)
{
    return p && Address(p) % kSlabAlignment != kAloneOffset;
}
