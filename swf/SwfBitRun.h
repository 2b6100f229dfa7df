// The bit fields of one SWF record packed apart from the writer's buffer.
#pragma once

#include "platform/WinTypes.h"

#include <algorithm>

// The bit fields of one record (a MATRIX, a CXFORM, a shape record, a RECT)
// packed apart from the buffer and then written into it at once: the same
// bytes, position and limit as WriteBits gives them field by field, without
// its checks on each.
struct SwfBitRun
{
    BYTE bytes[40] = {};
    int end = 0;         // bits from the top of the first byte to the end of the last field
    int lastField = -1;  // where the last field begins; -1 before the first

    // The writer's bit position in the byte at its write position.
    explicit SwfBitRun(int bitPos) : end(bitPos) {}

    // A field of count bits (at most 32): the value's low bits.
    void Put(int value, int count)
    {
        if (count <= 0)
            return;
        count = std::min(count, 32);
        lastField = end;
        const int first = end / 8;
        const int offset = end % 8;
        const ULONGLONG bits = (static_cast<DWORD>(value) & ((1ULL << count) - 1)) << (64 - offset - count);
        for (int k = 0; k < (offset + count + 7) / 8; ++k)
            bytes[first + k] |= static_cast<BYTE>(bits >> (56 - 8 * k));
        end += count;
    }

    // The byte, from the write position, that WriteBits would reserve four
    // bytes from for the last field: the one its position is left in.
    int ReservedFrom() const { return lastField > 0 ? (lastField + 7) / 8 - 1 : 0; }

    // ORs the fields into the (zeroed) buffer at the write position and
    // leaves the position in the last byte written, at 8 when it is full.
    void CopyTo(BYTE* buffer, int& writePos, int& bitPos) const
    {
        const int count = (end + 7) / 8;
        for (int k = 0; k < count; ++k)
            buffer[writePos + k] |= bytes[k];
        writePos += count - 1;
        bitPos = end - 8 * (count - 1);
    }
};
