// The button tags of CExportSwf0 that are built from character ids rather
// than from a button timeline: DefineButton2 of up to four characters, the
// BUTTONRECORD every button writer uses, the head and end of a
// BUTTONCONDACTION, the white rectangle that serves as a hit area, and the
// framing of DoInitAction and of a tag that may keep the short header.
#include "swf/ExportSwf.h"

#include "platform/Geometry.h"
#include "swf/SwfActionCodes.h"
#include "swf/SwfRecordFlags.h"
#include "swf/SwfTagCodes.h"

void CExportSwf0::WriteButtonFromIds(int id, int upId, int overId, int downId, int hitId, int depth, double overX,
                                     double overY, double downX, double downY, double overScaleX, double overScaleY,
                                     double overRotate0, double overRotate1, double downScaleX, double downScaleY,
                                     double downRotate0, double downRotate1, int hitX, int hitY)
{
    BeginTag(kTagDefineButton2);
    WriteU16(id);
    WriteU8(0);   // TrackAsMenu
    CheckCapacity();
    const int offsetField = m_nWritePos;
    WriteU16(0);  // ActionOffset, patched below

    // Records with the empty colour transform (no add or multiply terms).
    const auto write = [&](int flags, int character, const int matrix[6]) {
        WriteButtonRecord(flags, character, depth, matrix, nullptr);
    };
    // The states that have nothing of their own show the up character.
    int upFlags = kButtonStateUp;
    if (overId == 0)
        upFlags |= kButtonStateOver;
    if (downId == 0)
        upFlags |= kButtonStateDown;
    if (hitId == 0)
        upFlags |= kButtonStateHitTest;
    const int upMatrix[6] = {kMatrixNoScale, 0, 0, kMatrixNoScale, 0, 0};
    write(upFlags, upId, upMatrix);
    if (overId != 0) {
        const int m[6] = {SwfTrunc(overScaleX * 65536.0), SwfTrunc(overRotate0 * 65536.0),
                          SwfTrunc(overRotate1 * 65536.0), SwfTrunc(overScaleY * 65536.0), SwfTrunc(overX * 20.0),
                          SwfTrunc(overY * 20.0)};
        write(kButtonStateOver, overId, m);
    }
    if (downId != 0) {
        const int m[6] = {SwfTrunc(downScaleX * 65536.0), SwfTrunc(downRotate0 * 65536.0),
                          SwfTrunc(downRotate1 * 65536.0), SwfTrunc(downScaleY * 65536.0), SwfTrunc(downX * 20.0),
                          SwfTrunc(downY * 20.0)};
        write(kButtonStateDown, downId, m);
    }
    if (hitId != 0) {
        const int m[6] = {kMatrixNoScale, 0, 0, kMatrixNoScale, hitX * 20, hitY * 20};
        write(kButtonStateHitTest, hitId, m);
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
    const int matrix[6] = {SwfTrunc(scaleX * 65536.0), SwfTrunc(rotate0 * 65536.0), SwfTrunc(rotate1 * 65536.0),
                           SwfTrunc(scaleY * 65536.0), SwfTrunc(tx * 20.0),        SwfTrunc(ty * 20.0)};
    const short terms[4] = {static_cast<short>(red), static_cast<short>(green), static_cast<short>(blue),
                            static_cast<short>(alpha)};
    WriteButtonRecord(flags, character, depth, matrix, terms);
}

void CExportSwf0::WriteButtonRecord(int flags, int character, int depth, const int matrix[6],
                                    const short addTerms[4], int identityScale, int emptyTransformBits)
{
    WriteU8(flags);
    WriteU16(character);
    WriteU16(depth);
    WriteMatrixOmittingScale(matrix, identityScale);
    CheckCapacity();
    if (addTerms && (addTerms[0] != 0 || addTerms[1] != 0 || addTerms[2] != 0 || addTerms[3] != 0)) {
        WriteColorTransform(addTerms);
    } else {
        WriteBits(0, 1); // HasAddTerms
        WriteBits(0, 1); // HasMultTerms
        WriteBits(emptyTransformBits, 4);
    }
    CheckCapacity();
}

void CExportSwf0::WriteButtonCondActionHead(int conditions)
{
    CSwfActionBuffer head = MakeActionBuffer();
    head.WriteButtonConditionHead(conditions);
    WriteActionBytes(head);
}

void CExportSwf0::WriteButtonCondActionEnd()
{
    WriteBareAction(kActionEnd);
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
    BeginTag(kTagDefineShape3);
    WriteU16(id);
    WriteRect(RECT{x0 - 50, y0 - 50, x1 + 50, y1 + 50});
    CheckCapacity();
    // One white solid fill; one black line style of one pixel, never selected.
    WriteU8(1);
    WriteU8(kFillSolid);
    WriteRgbaFromTransparency(RGB(255, 255, 255), 0);
    WriteLineStylesAndBits(1, 1, 20, RGB(0, 0, 0), 0);

    // Move to the top-left corner with fill style 1 on the right of the path.
    WriteStyleChangeRecord(kShapeStateFillStyle1 | kShapeStateMoveTo, x0, y0);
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
    BeginTag(kTagDoInitAction);
}

void CExportSwf0::WriteDoInitActionHead(int clipId)
{
    BeginTag(kTagDoInitAction);
    WriteU16(clipId & 0xFFFF);
}

void CExportSwf0::EndTagShort() { EndTag(FALSE); }
