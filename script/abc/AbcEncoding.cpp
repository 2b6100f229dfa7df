// The variable-length and 24-bit integers of ABC.
#include "script/abc/AbcEncoding.h"

int QxAbcU30Length(DWORD value)
{
    int length = 1;
    while (length < 5 && value >= 0x80) {
        value >>= 7;
        ++length;
    }
    return length;
}

void QxAbcAppendU30(std::vector<BYTE>& out, DWORD value)
{
    for (int i = 0; i < 4 && value >= 0x80; ++i) {
        out.push_back(static_cast<BYTE>((value & 0x7F) | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<BYTE>(value));
}

void QxAbcStoreS24(BYTE* p, int value)
{
    const auto bits = static_cast<DWORD>(value);
    p[0] = static_cast<BYTE>(bits & 0xFF);
    p[1] = static_cast<BYTE>((bits >> 8) & 0xFF);
    p[2] = static_cast<BYTE>((bits >> 16) & 0xFF);
}

void QxAbcAppendS24(std::vector<BYTE>& out, int value)
{
    BYTE bytes[3];
    QxAbcStoreS24(bytes, value);
    out.insert(out.end(), bytes, bytes + 3);
}
