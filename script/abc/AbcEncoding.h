// The variable-length integers of ABC code and of the ABC block: seven bits
// a byte, least significant first, the high bit set on every byte but the
// last; at most five bytes, the fifth holding bits 28 to 31 of the 32-bit
// value (so -1 is FF FF FF FF 0F and a reader that stops at the first byte
// without the high bit finds exactly five). And the three-byte signed
// branch offsets.
#pragma once

#include "platform/WinTypes.h"

#include <vector>

// The number of bytes of the encoding of a 32-bit value (1 to 5).
int QxAbcU30Length(DWORD value);
void QxAbcAppendU30(std::vector<BYTE>& out, DWORD value);
// The low 24 bits of the two's-complement value, least significant first.
void QxAbcAppendS24(std::vector<BYTE>& out, int value);
void QxAbcStoreS24(BYTE* p, int value);
