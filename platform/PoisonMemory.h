// Marks for the address sanitizer over memory a pool of the program's own
// hands out: the room of a block not yet given out, or the first bytes of an
// object deleted, may not be touched, as with memory of the sanitizer's own.
// Without the sanitizer they do nothing.
#pragma once

#include <cstddef>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QX_POISON_MEMORY 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QX_POISON_MEMORY 1
#endif
#ifdef QX_POISON_MEMORY
#include <sanitizer/asan_interface.h>
#endif

inline void QxPoisonMemory(const void* p, std::size_t size)
{
#ifdef QX_POISON_MEMORY
    ASAN_POISON_MEMORY_REGION(p, size);
#else
    (void)p;
    (void)size;
#endif
}

inline void QxUnpoisonMemory(const void* p, std::size_t size)
{
#ifdef QX_POISON_MEMORY
    ASAN_UNPOISON_MEMORY_REGION(p, size);
#else
    (void)p;
    (void)size;
#endif
}
