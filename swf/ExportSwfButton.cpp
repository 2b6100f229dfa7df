// The button tags of CExportSwf0 that are built from character ids rather
// than from a button timeline: DefineButton2 of up to four characters, one
// BUTTONRECORD, the white rectangle that serves as a hit area, and the
// framing of DoInitAction and of a tag that may keep the short header.
#include "swf/ExportSwf.h"

#include "platform/Geometry.h"

#include <algorithm>

namespace {

// BUTTONRECORD state flags.
constexpr int kStateUp = 1;
constexpr int kStateOver = 2;
constexpr int kStateDown = 4;
constexpr int kStateHit = 8;

// The MATRIX scale marker that leaves the scale terms out.
constexpr int kNoScale = 4096;

} // namespace

void CExportSwf0::WriteButtonFromIds(int id, int upId, int overId, int downId, int hitId, int depth, double overX,
                                     double overY, double downX, double downY, double overScaleX, double overScaleY,
                                     double overRotate0, double overRotate1, double downScaleX, double downScaleY,
                                     double downRotate0, double downRotate1, int hitX, int hitY)
{
    BeginTag(34);
    WriteU16(id);
    WriteU8(0);   // TrackAsMenu
    CheckCapacity();
    const int offsetField = m_nWritePos;
    WriteU16(0);  // ActionOffset, patched below

    // A record with the empty colour transform (no add or multiply terms).
    const auto write = [&](int flags, int character, const int matrix[6]) {
        WriteU8(flags);
        WriteU16(character);
        WriteU16(depth);
        WriteMatrix(matrix);
        CheckCapacity();
        WriteBits(0, 1);
        WriteBits(0, 1);
        WriteBits(1, 4);
        CheckCapacity();
    };
    // The states that have nothing of their own show the up character.
    int upFlags = kStateUp;
    if (overId == 0)
        upFlags |= kStateOver;
    if (downId == 0)
        upFlags |= kStateDown;
    if (hitId == 0)
        upFlags |= kStateHit;
    const int upMatrix[6] = {kNoScale, 0, 0, kNoScale, 0, 0};
    write(upFlags, upId, upMatrix);
    if (overId != 0) {
        const int m[6] = {SwfTrunc(overScaleX * 65536.0), SwfTrunc(overRotate0 * 65536.0),
                          SwfTrunc(overRotate1 * 65536.0), SwfTrunc(overScaleY * 65536.0), SwfTrunc(overX * 20.0),
                          SwfTrunc(overY * 20.0)};
        write(kStateOver, overId, m);
    }
    if (downId != 0) {
        const int m[6] = {SwfTrunc(downScaleX * 65536.0), SwfTrunc(downRotate0 * 65536.0),
                          SwfTrunc(downRotate1 * 65536.0), SwfTrunc(downScaleY * 65536.0), SwfTrunc(downX * 20.0),
                          SwfTrunc(downY * 20.0)};
        write(kStateDown, downId, m);
    }
    if (hitId != 0) {
        const int m[6] = {kNoScale, 0, 0, kNoScale, hitX * 20, hitY * 20};
        write(kStateHit, hitId, m);
    }
    WriteU8(0);   // CharacterEndFlag
    CheckCapacity();
    const int offset = m_nWritePos - offsetField;
    SaveAndSeek(offsetField);
    WriteU16(offset);
    RestorePosition();
}

void CExportSwf0::WriteButtonRecord(int flags, int character, int depth, double scaleX, double scaleY,
                                    double rotate0, double rotate1, double tx, double ty, int red, int green,
                                    int blue, int alpha)
{
    WriteU8(flags);
    WriteU16(character);
    WriteU16(depth);
    const int matrix[6] = {SwfTrunc(scaleX * 65536.0), SwfTrunc(rotate0 * 65536.0), SwfTrunc(rotate1 * 65536.0),
                           SwfTrunc(scaleY * 65536.0), SwfTrunc(tx * 20.0),        SwfTrunc(ty * 20.0)};
    WriteMatrix(matrix);
    CheckCapacity();
    if (red != 0 || green != 0 || blue != 0 || alpha != 0) {
        const short terms[4] = {static_cast<short>(red), static_cast<short>(green), static_cast<short>(blue),
                                static_cast<short>(alpha)};
        WriteColorTransform(terms);
    } else {
        WriteBits(0, 1);
        WriteBits(0, 1);
        WriteBits(1, 4);
    }
    CheckCapacity();
}

void CExportSwf0::WriteHitRectShape(int id, int left, int right, int top, int bottom, int originX, int originY)
{
    // The origin is not applied: a hit area lies in its button's own space.
    (void)originX;
    (void)originY;
    const int x0 = left * 20;
    const int x1 = right * 20;
    const int y0 = top * 20;
    const int y1 = bottom * 20;
    BeginTag(32);
    WriteU16(id);
    WriteRect(RECT{x0 - 50, y0 - 50, x1 + 50, y1 + 50});
    CheckCapacity();
    // One white solid fill; one black line style of one pixel, never selected.
    WriteU8(1);
    WriteU8(0x00);
    WriteRgbaFromTransparency(RGB(255, 255, 255), 0);
    WriteU8(1);
    WriteU16(20);
    WriteRgbaFromTransparency(RGB(0, 0, 0), 0);
    WriteBits(1, 4);   // fill index bits
    WriteBits(1, 4);   // line index bits
    m_nNumFillBits = 1;
    m_nNumLineBits = 1;

    // Move to the top-left corner with fill style 1 on the right of the path.
    const int m = std::max(BitsForSigned(x0), BitsForSigned(y0));
    WriteBits(0, 1);   // TypeFlag
    WriteBits(0, 1);   // StateNewStyles
    WriteBits(0, 1);   // StateLineStyle
    WriteBits(1, 1);   // StateFillStyle1
    WriteBits(0, 1);   // StateFillStyle0
    WriteBits(1, 1);   // StateMoveTo
    WriteBits(m, 5);
    WriteBits(x0, m);
    WriteBits(y0, m);
    WriteBits(1, 1);   // FillStyle1
    // Along the top, down the right, back along the bottom, up the left.
    WriteStraightEdge(x1 - x0, 0);
    WriteStraightEdge(0, y1 - y0);
    WriteStraightEdge(x0 - x1, 0);
    WriteStraightEdge(0, y0 - y1);
    EndShapeTag();
}

void CExportSwf0::BeginDoInitAction()
{
    Flush(FALSE);
    m_nScriptTagStart = GetFilePosition();
    BeginTag(59);
}

void CExportSwf0::EndTagShort() { EndTag(FALSE); }
