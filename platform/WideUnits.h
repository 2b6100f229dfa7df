// Routines for the processor's 512-bit vector units (with their byte
// permutes), where the processor has them and the system keeps their
// registers. A caller asks first and does the same work its own way
// elsewhere.
#pragma once

#include "platform/WinTypes.h"

// Whether the routines below may be called.
bool QxWideUnitsPresent();

// The words of the n pixels from p of a stretch of a radial gradient's run:
// pixel i takes the whole square root r of ((a + i * step) >> 9)^2 + q2,
// capped at 255, and the word bytes[0][r] | bytes[1][r] << 8 |
// bytes[2][r] << 16. Within the stretch (a + i * step) >> 9 lies in -255 ..
// 255 and q2 below 2^16, so that the squares and sums are whole numbers
// exact in a float, whose square root truncates to the whole one. Returns
// the words of the first and the last pixel (n of 1 or more), taken from the
// registers rather than read back from the stores.
struct QxRootWordEnds
{
    DWORD first;
    DWORD last;
};
QxRootWordEnds QxWideRootWords(DWORD* p, int a, int step, int q2, int n, const unsigned char (*bytes)[256]);
