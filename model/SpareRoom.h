// QxSpareRoom: the memory of objects of one class kept when they are deleted
// and given to the next ones made, per thread. The glyphs of a font asset
// (each a shape and its definition) are made and freed by the dozen, more of
// one size than the system allocator keeps at hand, which then sorts and
// merges the rest on every call; kept here they are taken back at once.
//
// A class routes its operator new and delete through Take and Give. Only
// places of exactly Bytes are kept (a derived class of another size passes
// through to the global operators), at most Kept of them per thread; a
// thread's spares are freed when it ends. In a build with the address
// sanitizer nothing is kept, so that a use after deletion is still caught.
#pragma once

#include "platform/PoisonMemory.h"

#include <cstddef>
#include <new>

template <std::size_t Bytes, int Kept>
class QxSpareRoom
{
public:
    static void* Take(std::size_t size)
    {
#ifndef QX_POISON_MEMORY
        State& state = t_state;
        if (size == Bytes && state.count > 0)
            return state.places[--state.count];
#endif
        return ::operator new(size);
    }

    static void Give(void* p, std::size_t size) noexcept
    {
#ifndef QX_POISON_MEMORY
        State& state = t_state;
        if (p && size == Bytes && state.count < Kept && !state.bClosed) {
            if (!state.bOwned)
                Own();
            state.places[state.count++] = p;
            return;
        }
#endif
        ::operator delete(p);
    }

    // The places kept on this thread (for tests).
    static int KeptCount() { return t_state.count; }

private:
    // Plain data, so that reaching it costs no check of its construction.
    struct State
    {
        void* places[Kept];
        int count;
        bool bOwned;   // the thread's release is registered
        bool bClosed;  // the thread is ending: nothing more is kept
    };
    static inline thread_local State t_state{};

    // Frees the thread's spares when the thread ends; an object deleted
    // after that (in another object's destructor) is freed at once.
    struct Release
    {
        ~Release()
        {
            State& state = t_state;
            state.bClosed = true;
            while (state.count > 0)
                ::operator delete(state.places[--state.count]);
        }
    };
    static void Own()
    {
        static thread_local Release release;
        (void)release;
        t_state.bOwned = true;
    }
};
