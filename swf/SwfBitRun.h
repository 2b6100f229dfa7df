// The bit fields of one SWF record packed apart from the writer's buffer.
#pragma once

#include "platform/WinTypes.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

// Eight bytes at p as one number, the first byte the highest, and back: a
// bit run is ORed into its bytes a word at a time instead of a byte at a time.
inline std::uint64_t SwfLoadHighFirst(const BYTE* p)
{
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    if constexpr (std::endian::native == std::endian::little)
        word = __builtin_bswap64(word);
    return word;
}

inline void SwfStoreHighFirst(BYTE* p, std::uint64_t word)
{
    if constexpr (std::endian::native == std::endian::little)
        word = __builtin_bswap64(word);
    std::memcpy(p, &word, sizeof word);
}

// ORs count bits (1 to 32, the value's low bits) into the bytes from p on,
// starting offset bits (0 to 8) below the top of the first byte. The eight
// bytes from p must be readable and writable; those past the field's last
// byte keep their value.
inline void SwfOrBits(BYTE* p, int offset, DWORD value, int count)
{
    const std::uint64_t bits = (static_cast<std::uint64_t>(value) & ((std::uint64_t{1} << count) - 1))
                               << (64 - offset - count);
    SwfStoreHighFirst(p, SwfLoadHighFirst(p) | bits);
}

// The bit fields of one record (a MATRIX, a CXFORM, a shape record, a RECT)
// packed apart from the buffer and then written into it at once: the same
// bytes, position and limit as WriteBits gives them field by field, without
// its checks on each.
struct SwfBitRun
{
    // The longest record (a MATRIX with both scale and rotation, 209 bits
    // after a partly filled byte) ends in byte 28; a field is ORed eight
    // bytes at a time and the run copied in whole words, so the bytes past
    // it stay zero up to the next multiple of eight.
    static constexpr int kBytes = 48;
    BYTE bytes[kBytes] = {};
    int end = 0;         // bits from the top of the first byte to the end of the last field
    int lastField = -1;  // where the last field begins; -1 before the first

    // The writer's bit position in the byte at its write position.
    explicit SwfBitRun(int bitPos) : end(bitPos) {}

    // A field of count bits (at most 32): the value's low bits.
    void Put(int value, int count)
    {
        // One test for the usual 1 to 32 bits.
        if (static_cast<unsigned>(count) - 1u >= 32u) {
            if (count <= 0)
                return;
            count = 32;
        }
        lastField = end;
        SwfOrBits(bytes + end / 8, end % 8, static_cast<DWORD>(value), count);
        end += count;
    }

    // The byte, from the write position, that WriteBits would reserve four
    // bytes from for the last field: the one its position is left in.
    int ReservedFrom() const { return lastField > 0 ? (lastField + 7) / 8 - 1 : 0; }

    // ORs the fields into the (zeroed) buffer at the write position and
    // leaves the position in the last byte written, at 8 when it is full.
    // The buffer must be readable and writable to the next multiple of
    // eight bytes past the run's last byte; the bytes there keep their value.
    void CopyTo(BYTE* buffer, int& writePos, int& bitPos) const
    {
        const int count = (end + 7) / 8;
        BYTE* to = buffer + writePos;
        for (int k = 0; k < count; k += 8)
            SwfStoreHighFirst(to + k, SwfLoadHighFirst(to + k) | SwfLoadHighFirst(bytes + k));
        writePos += count - 1;
        bitPos = end - 8 * (count - 1);
    }
};
