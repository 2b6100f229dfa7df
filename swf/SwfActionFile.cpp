#include "swf/SwfActionFile.h"

#include "swf/ExportSwf.h"
#include "swf/SwfActionCodes.h"
#include "swf/SwfBitRun.h"
#include "swf/SwfTagCodes.h"

#include <algorithm>

namespace {

void PutU16(std::vector<BYTE>& out, unsigned value)
{
    out.push_back(static_cast<BYTE>(value & 0xFF));
    out.push_back(static_cast<BYTE>((value >> 8) & 0xFF));
}

void PutU32At(std::vector<BYTE>& out, size_t at, size_t value)
{
    for (int i = 0; i < 4; ++i)
        out[at + static_cast<size_t>(i)] = static_cast<BYTE>((value >> (8 * i)) & 0xFF);
}

// A tag header of the short form: code and a length of at most 62.
void PutShortTag(std::vector<BYTE>& out, QxSwfTag code, unsigned length)
{
    PutU16(out, (static_cast<unsigned>(code) << 6) | length);
}

// A RECT in the fewest bits that hold its four values, padded to a byte.
void PutRect(std::vector<BYTE>& out, const RECT& rect)
{
    const int nbits = std::max({CExportSwf0::BitsForSigned(rect.left), CExportSwf0::BitsForSigned(rect.right),
                                CExportSwf0::BitsForSigned(rect.top), CExportSwf0::BitsForSigned(rect.bottom)});
    SwfBitRun run(0);
    run.Put(nbits, 5);
    for (LONG v : {rect.left, rect.right, rect.top, rect.bottom})
        run.Put(v, nbits);
    out.insert(out.end(), run.bytes, run.bytes + (run.end + 7) / 8);
}

} // namespace

std::vector<BYTE> QxEncodeActionFile(const SwfActionFile& file)
{
    std::vector<BYTE> out = {'F', 'W', 'S', static_cast<BYTE>(file.version), 0, 0, 0, 0};
    PutRect(out, file.frame);
    PutU16(out, static_cast<unsigned>(file.framesPerSecond * 256.0) & 0xFFFF);
    PutU16(out, 1);   // one frame
    PutShortTag(out, kTagSetBackgroundColor, 3);
    out.insert(out.end(), {GetRValue(file.background), GetGValue(file.background), GetBValue(file.background)});
    // The DoAction's length in 32 bits, whatever it is: the records and ActionEnd.
    PutShortTag(out, kTagDoAction, kTagLongLength);
    const size_t lengthAt = out.size();
    out.insert(out.end(), 4, 0);
    out.insert(out.end(), file.actions.begin(), file.actions.end());
    out.push_back(kActionEnd);
    PutU32At(out, lengthAt, file.actions.size() + 1);
    PutShortTag(out, kTagShowFrame, 0);
    PutShortTag(out, kTagEnd, 0);
    PutU32At(out, 4, out.size());
    return out;
}
