// The display-list tags of CExportSwf0: RemoveObject2, the PlaceObject2
// family and their PlaceObject3 twins with the records they carry.
#include "swf/ExportSwf.h"

#include "swf/SwfRecordFlags.h"
#include "swf/SwfTagCodes.h"

#include <algorithm>

namespace {

// The symbol kinds that define themselves join the frame loop at start-up
// (this file is always linked: every export places).
[[maybe_unused]] const bool g_bSymbolExportHooks = (QxInstallSymbolExportHooks(), true);

// Writes a 16-bit value low byte first at out; the byte after it.
BYTE* Put16(BYTE* out, int value)
{
    // The casts keep the low 16 bits: 0x1234 goes out as 34 12, and anything above 0xFFFF is
    // dropped without notice.
    out[0] = static_cast<BYTE>(value);
    out[1] = static_cast<BYTE>(value >> 8);
    return out + 2;
}

} // namespace

// Everything one placement tag may carry. The operations fill it and
// WritePlacement encodes it in the standard's order.
struct CExportSwf0::Placement
{
    // Picks the PlaceObject3 tag with its 16-bit flags, and is the only switch that lets filters,
    // blend mode and bitmap caching out.
    bool place3 = false;
    // Together with a character it replaces what the depth shows; without one it changes what is
    // already there; when false the placement is new.
    bool move = false;
    int depth = 0;
    bool hasCharacter = false;
    int character = 0;
    bool hasMatrix = false;
    // 4096 is the scale of an unscaled placement, the value the Translated operations pass for sx
    // and sy.
    int matrix[6] = {4096, 0, 0, 4096, 0, 0}; // in MATRIX order
    bool hasColor = false;
    // Add terms, signed: a negative alpha makes the character more transparent, and WritePlacement
    // may turn it into a multiply term.
    short color[4] = {0, 0, 0, 0};            // red, green, blue, alpha
    bool hasMult = false;                     // multiply terms beside the add terms
    // Read only when hasMult is set; 256 stands for a factor of 1.
    short mult[4] = {256, 256, 256, 256};
    bool hasRatio = false;
    int ratio = 0;
    // Borrowed, not copied, so the caller's string must last until WritePlacement returns. Null
    // means no name field, while an empty string still sets the flag and writes an empty name.
    LPCTSTR name = nullptr;
    // How many depths above its own the character masks; 0 or less means that it is no mask.
    int clipCount = 0;
    bool clipActionsAllowed = false;          // the operation can carry CLIPACTIONS
    // Borrowed as well. It is read for clip actions when clipActionsAllowed is set and for the
    // PlaceObject3 extras when place3 is set, so storing it here does not by itself add anything
    // to the tag.
    const SwfPlacementExtras* tween = nullptr;

    void SetMatrix(int tx, int ty, int sx, int sy, int r0, int r1)
    {
        // The arguments come as translation, scale, then the two rotation terms, but are stored as
        // sx, r0, r1, sy, tx, ty. Callers that hold an array in stored order must reorder it, as
        // WriteLookPlacement does.
        hasMatrix = true;
        matrix[0] = sx;
        matrix[1] = r0;
        matrix[2] = r1;
        matrix[3] = sy;
        matrix[4] = tx;
        matrix[5] = ty;
    }
    void SetColor(int alpha, int red, int green, int blue)
    {
        // Alpha is the first argument but the last element, since the operations name it first and
        // the record stores it after blue.
        hasColor = true;
        color[0] = static_cast<short>(red);
        color[1] = static_cast<short>(green);
        color[2] = static_cast<short>(blue);
        color[3] = static_cast<short>(alpha);
    }
    // A character placed new at a depth with a matrix and, when asked, a color transform.
    void SetTransformed(int nCharacter, int nDepth, int tx, int ty, int sx, int sy, int r0, int r1, int alpha,
                        int red, int green, int blue, BOOL bWithColor, int nClipCount)
    {
        // The move flag is left at false, which is what makes this a new placement.
        depth = nDepth;
        hasCharacter = true;
        character = nCharacter;
        SetMatrix(tx, ty, sx, sy, r0, r1);
        // Without bWithColor the four color arguments are ignored and the tag has no color
        // transform, rather than one of zeros.
        if (bWithColor)
            SetColor(alpha, red, green, blue);
        clipCount = nClipCount;
    }

    // The operations' placements, in the PlaceObject2 form; Third turns one
    // into PlaceObject3 with the extras of the tween's definition.
    Placement& Third(const SwfPlacementExtras* pTween)
    {
        // Returns the same object, so it can be chained on a temporary; that temporary lives until
        // the enclosing WritePlacement call has finished.
        place3 = true;
        tween = pTween;
        return *this;
    }
    // What the depth shows moves (or changes), the character and the
    // matrix as given.
    static Placement Move(int nDepth)
    {
        Placement place;
        place.move = true;
        place.depth = nDepth;
        return place;
    }
    static Placement Replace(int nCharacter, int nDepth, int nClipCount)
    {
        Placement place = Move(nDepth);
        place.hasCharacter = true;
        place.character = nCharacter;
        place.clipCount = nClipCount;
        return place;
    }
    static Placement Ratio(int nCharacter, int nDepth, int nRatio, int nClipCount)
    {
        Placement place = Replace(nCharacter, nDepth, nClipCount);
        // Replace has set hasCharacter to true; with character 0 it is taken back, so that the tag
        // changes only the ratio of the morph already at the depth.
        place.hasCharacter = nCharacter != 0;
        place.hasRatio = true;
        place.ratio = nRatio;
        return place;
    }
    static Placement WithMatrix(bool bMove, int nCharacter, int nDepth, int tx, int ty, int sx, int sy, int r0,
                                int r1, int nClipCount)
    {
        Placement place = Replace(nCharacter, nDepth, nClipCount);
        // Replace starts from a move, so the flag is overwritten here: false gives a new
        // placement, true a replacement.
        place.move = bMove;
        place.SetMatrix(tx, ty, sx, sy, r0, r1);
        return place;
    }
    static Placement MoveMatrix(int nDepth, int tx, int ty, int sx, int sy, int r0, int r1)
    {
        Placement place = Move(nDepth);
        place.SetMatrix(tx, ty, sx, sy, r0, r1);
        return place;
    }
    static Placement MoveTransformed(int nDepth, int tx, int ty, int sx, int sy, int r0, int r1, int alpha, int red,
                                     int green, int blue, BOOL bWithColor)
    {
        Placement place = MoveMatrix(nDepth, tx, ty, sx, sy, r0, r1);
        if (bWithColor)
            place.SetColor(alpha, red, green, blue);
        return place;
    }
    static Placement MoveColor(int nDepth, int alpha, int red, int green, int blue)
    {
        Placement place = Move(nDepth);
        place.SetColor(alpha, red, green, blue);
        return place;
    }
    static Placement Transformed(int nCharacter, int nDepth, int tx, int ty, int sx, int sy, int r0, int r1,
                                 int alpha, int red, int green, int blue, BOOL bWithColor, int nClipCount)
    {
        Placement place;
        place.SetTransformed(nCharacter, nDepth, tx, ty, sx, sy, r0, r1, alpha, red, green, blue, bWithColor,
                             nClipCount);
        return place;
    }
    // A new placement with an instance name and the clip actions of the tween.
    static Placement Named(int nCharacter, int nDepth, LPCTSTR pName, const SwfPlacementExtras* pTween, int tx,
                           int ty, int sx, int sy, int r0, int r1, int alpha, int red, int green, int blue,
                           BOOL bWithColor, int nClipCount)
    {
        Placement place = Transformed(nCharacter, nDepth, tx, ty, sx, sy, r0, r1, alpha, red, green, blue,
                                      bWithColor, nClipCount);
        // A null name becomes an empty one, so this form sets the name flag in each case and
        // therefore never takes the short path through WriteBytePlacement.
        place.name = pName ? pName : "";
        // No other factory sets this; a tween given to the others through Third brings filters,
        // blend mode and caching, but no clip actions.
        place.clipActionsAllowed = true;
        place.tween = pTween;
        return place;
    }
};

// Decides whether a placement gets clip actions: only outside ActionScript 3, for a sprite that is
// not a button tween, and with a callback to write the records. A clip action component qualifies
// even with an event count of 0. A null tween gives FALSE.
BOOL CExportSwf0::HasClipActions(const SwfPlacementExtras* pTween) const
{
    return !m_bActionScript3 && pTween && pTween->isSprite && !pTween->isButtonTween
           && (pTween->clipEventCount > 0 || pTween->isClipActionComponent)
           && pTween->writeClipEventRecords;
}

// Encodes one placement in two passes: the flags are worked out first from what is present, then
// the fields follow in the fixed order of the format. The fields carry no marks of their own, so a
// reader finds them by the flags alone; each condition for a flag must match the condition for
// writing its field.
void CExportSwf0::WritePlacement(const Placement& place)
{
    int flags = 0;
    if (place.move)
        flags |= kPlaceMove;
    if (place.hasCharacter)
        flags |= kPlaceHasCharacter;
    if (place.hasMatrix)
        flags |= kPlaceHasMatrix;
    if (place.hasColor)
        flags |= kPlaceHasColorTransform;
    if (place.hasRatio)
        flags |= kPlaceHasRatio;
    if (place.name)
        flags |= kPlaceHasName;
    if (place.clipCount > 0)
        flags |= kPlaceHasClipDepth;
    // Does not depend on place3: both tags can carry clip actions.
    const bool clipActions = place.clipActionsAllowed && HasClipActions(place.tween);
    if (clipActions)
        flags |= kPlaceHasClipActions;
    // Null for PlaceObject2, whose single flag byte has no room for the three flags that depend on
    // it. The tests below check it first, so filters, blend and cache imply that extras may be
    // dereferenced.
    const SwfPlacementExtras* extras = place.place3 ? place.tween : nullptr;
    const bool filters = extras && extras->filterCount > 0 && extras->writeFilter;
    // Modes 0 and 1 both mean normal blending in the format, so neither needs a field.
    const bool blend = extras && extras->blendMode > 1;
    const bool cache = extras && extras->cacheAsBitmap;
    if (filters)
        flags |= kPlaceHasFilterList;
    if (blend)
        flags |= kPlaceHasBlendMode;
    if (cache)
        flags |= kPlaceHasCacheAsBitmap;

    // A tag with no matrix, color, name or clip actions is made of whole bytes and can skip the
    // general writer. FALSE means nothing was written, and the same placement goes on through
    // BeginTag below.
    if (!place.place3 && !place.hasMatrix && !place.hasColor && !place.name && !clipActions
        && WriteBytePlacement(flags, place.depth, place.character, place.ratio, place.clipCount))
        return;
    BeginTag(place.place3 ? kTagPlaceObject3 : kTagPlaceObject2);
    // PlaceObject3 has two flag bytes; the second holds the filter, blend and cache bits.
    if (place.place3)
        WriteU16(flags);
    else
        WriteU8(flags);
    WriteU16(place.depth);
    if (place.hasCharacter)
        WriteU16(place.character);
    if (place.hasMatrix)
        WriteMatrix(place.matrix);
    // Applies only to a placement that fades out and brings no multiply terms of its own. An added
    // alpha takes the same amount from each part, so half-transparent parts would vanish before
    // opaque ones; a factor fades them in proportion.
    if (place.hasColor && m_bFadeByMultiplying && !place.hasMult && place.color[3] < 0) {
        // The alpha taken off as a share of each part's own alpha.
        short add[4] = {place.color[0], place.color[1], place.color[2], 0};
        // Red, green and blue keep a factor of 1 and stay add terms; only alpha moves over.
        short mult[4] = {256, 256, 256, 256};
        // Scales 0..255 to 0..256, rounded by doubling, adding 1 and halving. An alpha of -51
        // gives 204 * 512 / 255 = 409, plus 1, halved = 205, so a part of alpha 128 ends near 102
        // instead of 77. An alpha of -255 gives 0, and the max keeps anything lower at 0 too.
        mult[3] = static_cast<short>(std::max(0, (255 + place.color[3]) * 256 * 2 / 255 + 1) / 2);
        WriteColorTransform(add, mult);
    } else if (place.hasColor) {
        WriteColorTransform(place.color, place.hasMult ? place.mult : nullptr);
    }
    if (place.hasRatio)
        WriteU16(place.ratio);
    if (place.name) {
        // Spaces are removed from a copy, as a script could not address the instance by a name
        // with spaces in it: "my clip 2" is written as "myclip2".
        CString name = place.name;
        name.Remove(' ');
        WriteString(name, TRUE);
    }
    // The format wants the last masked depth, not a count: a mask at depth 5 with a clipCount of 3
    // writes 8 and covers depths 6 to 8.
    if (place.clipCount > 0)
        WriteU16(place.depth + place.clipCount);
    if (filters)
        WriteFilterList(*extras);
    if (blend)
        WriteBlendMode(*extras);
    if (cache)
        WriteBitmapCache();
    // Clip actions are the last field of both tags. clipActions is true only if HasClipActions
    // accepted the tween, so the pointer is not null here.
    if (clipActions)
        WriteClipActions(*place.tween);
    EndTag(FALSE);
}

// Writes the filter count, then has the tween's callback write each filter for the current point
// of the tween. The count is out before the first call, so the callback has to write one record
// for each index it is given.
void CExportSwf0::WriteFilterList(const SwfPlacementExtras& tween)
{
    // The count field is a single byte, so filters beyond the 255th are left out instead of
    // letting the count wrap around.
    const int count = tween.writeFilter ? std::clamp(tween.filterCount, 0, 255) : 0;
    WriteU8(count);
    double position = 0.0;
    // Progress from 0 to 1 over the placed frames: with 5 frames placed and 2 written it is 2 / 4
    // = 0.5. With fewer than two frames it stays 0, which also avoids a division by zero, and the
    // min holds it at 1 if more frames are written than placed.
    if (tween.framesPlaced >= 2)
        position = std::min(1.0, static_cast<double>(tween.framesWritten) / (tween.framesPlaced - 1));
    for (int i = 0; i < count; ++i)
        tween.writeFilter(*this, i, position);
}

void CExportSwf0::WriteBlendMode(const SwfPlacementExtras& tween)
{
    // The field is one byte, so only the low eight bits of the mode count.
    WriteU8(tween.blendMode & 0xFF);
}

void CExportSwf0::WriteBitmapCache()
{
    // The flag in the header only announces this byte; its value of 1 is what turns caching on.
    WriteU8(1);
}

// Writes the reserved word, the union of all event flags, the event records and an end mark. The
// union comes before the records but is known only after them, so a placeholder is written first
// and filled in later.
void CExportSwf0::WriteClipActions(const SwfPlacementExtras& tween)
{
    if (m_bActionScript3)
        return;
    // Event flags take 32 bits from version 6 on and 16 bits before. The placeholder, the value
    // written over it and the end mark must all use the same width, or the records after them
    // would be misread.
    const bool wide = m_nVersion > 5;
    WriteU16(0);
    CheckCapacity();
    // Taken after the reserved word, so that it points at the placeholder itself.
    const int mark = GetBufferPosition();
    if (wide)
        WriteU32(0);
    else
        WriteU16(0);
    // The member is shared by all placements; without the reset, events of an earlier sprite would
    // show up in this one's union.
    m_dwEventFlags = 0;
    if (tween.writeClipEventRecords)
        tween.writeClipEventRecords(*this);
    // Goes back to overwrite the placeholder; RestorePosition must follow before the end mark is
    // written, or that mark would land on the first record.
    SaveAndSeek(mark);
    if (wide)
        WriteU32(m_dwEventFlags);
    else
        WriteU16(static_cast<int>(m_dwEventFlags & 0xFFFF));
    RestorePosition();
    // A zero where the next record's event flags would stand ends the list.
    if (wide)
        WriteU32(0);
    else
        WriteU16(0);
}

// ---------------------------------------------------------------------------
// RemoveObject2 and PlaceObject2

void CExportSwf0::WriteRemoveObject2(int depth)
{
    // This tag names only the depth, so the caller need not know which character is there.
    BeginTag(kTagRemoveObject2);
    WriteU16(depth);
    EndTag(FALSE);
}

void CExportSwf0::WriteReplaceCharacter(int character, int depth, int clipCount)
{
    // Character 0 stands for nothing to show, so no tag is written and the depth keeps what it
    // has.
    if (character == 0)
        return;
    WritePlacement(Placement::Replace(character, depth, clipCount));
}

// A PlaceObject2 of whole bytes only (the depth, the character, the
// ratio, the clip depth, as the flags have them) is written straight into
// the buffer, as BeginTag, the writes and EndTag would leave it; FALSE when
// the buffer must be flushed first.
BOOL CExportSwf0::WriteBytePlacement(int flags, int depth, int character, int ratio, int clipCount)
{
    const bool bCharacter = (flags & kPlaceHasCharacter) != 0, bRatio = (flags & kPlaceHasRatio) != 0;
    // The flag byte and the depth make 3; with a character, a ratio and a clip depth it comes to
    // 9. That stays below 63, so the short tag header of two bytes is enough.
    const int length = 3 + (bCharacter ? 2 : 0) + (bRatio ? 2 : 0) + (clipCount > 0 ? 2 : 0);
    // Checked before anything is changed, so a caller that gets FALSE can write the same tag the
    // general way. The limit leaves a few bytes more than the header and body take.
    if (!m_pBuffer || m_bFailed || m_nWritePos < 0 || m_nWritePos + length + 8 >= WriteLimit)
        return FALSE;
    ReserveAligned(2 + length + 1);
    // Taken only after ReserveAligned, so that the pointer reflects the buffer and position as
    // that call leaves them.
    BYTE* out = m_pBuffer.get() + m_nWritePos;
    // The same bookkeeping a regular tag leaves behind: where its header lies in the buffer and in
    // the file, and that no tag is open any more.
    m_nTagHeaderPos = m_nWritePos;
    m_nTagHeaderFilePos = m_nBytesFlushed + m_nWritePos;
    m_bTagOpen = FALSE;
    // The header word holds the tag code above six bits of length. With the code 26 and a length
    // of 5 it is 26 * 64 + 5 = 1669, stored as 85 06.
    out = Put16(out, kTagPlaceObject2 * 64 + length);
    *out++ = static_cast<BYTE>(flags);
    out = Put16(out, depth);
    if (bCharacter)
        out = Put16(out, character);
    if (bRatio)
        out = Put16(out, ratio);
    if (clipCount > 0)
        Put16(out, depth + clipCount);
    // Moves past the two header bytes and the body in one step; until here the position still
    // marks the start of the tag.
    m_nWritePos += 2 + length;
    return TRUE;
}

void CExportSwf0::WritePlaceRatio(int character, int depth, int ratio, int clipCount)
{
    // Must agree with what Placement::Ratio yields, because either path may write the tag. The
    // direct one is tried first, which spares filling a Placement for each step of a morph;
    // character 0 sends the ratio alone.
    const int flags = kPlaceMove | kPlaceHasRatio | (character != 0 ? kPlaceHasCharacter : 0)
                      | (clipCount > 0 ? kPlaceHasClipDepth : 0);
    if (!WriteBytePlacement(flags, depth, character, ratio, clipCount))
        WritePlacement(Placement::Ratio(character, depth, ratio, clipCount));
}

void CExportSwf0::WritePlaceWithMatrix(int character, int depth, int tx, int ty, int sx, int sy,
                                       int r0, int r1, int clipCount)
{
    WriteCharacterWithMatrix(false, character, depth, tx, ty, sx, sy, r0, r1, clipCount);
}

// A new placement (bMove false) or a replacement of what the depth shows
// (bMove true) of a character under a matrix; character 0 writes nothing.
void CExportSwf0::WriteCharacterWithMatrix(bool bMove, int character, int depth, int tx, int ty, int sx, int sy,
                                           int r0, int r1, int clipCount)
{
    if (character == 0)
        return;
    // Both the placing and the replacing operation end here, so the character 0 rule holds for the
    // two alike.
    WritePlacement(Placement::WithMatrix(bMove, character, depth, tx, ty, sx, sy, r0, r1, clipCount));
}

void CExportSwf0::WriteMoveMatrix(int depth, int tx, int ty, int sx, int sy, int r0, int r1)
{
    // No character is involved, so there is no early return: the depth must already show something
    // for the move to act on.
    WritePlacement(Placement::MoveMatrix(depth, tx, ty, sx, sy, r0, r1));
}

void CExportSwf0::WriteReplaceWithMatrix(int character, int depth, int tx, int ty, int sx, int sy, int r0,
                                         int r1, int clipCount)
{
    WriteCharacterWithMatrix(true, character, depth, tx, ty, sx, sy, r0, r1, clipCount);
}

void CExportSwf0::WritePlaceTranslated(int character, int depth, int tx, int ty, int alpha,
                                       int red, int green, int blue, BOOL bWithColor,
                                       int clipCount)
{
    // Fixed scale of 4096 and no rotation terms, so only tx and ty have an effect.
    WritePlaceTransformed(character, depth, tx, ty, 4096, 4096, 0, 0, alpha, red, green, blue,
                          bWithColor, clipCount);
}

void CExportSwf0::WritePlaceTransformed(int character, int depth, int tx, int ty, int sx, int sy,
                                        int r0, int r1, int alpha, int red, int green, int blue,
                                        BOOL bWithColor, int clipCount)
{
    if (character == 0)
        return;
    WritePlacement(Placement::Transformed(character, depth, tx, ty, sx, sy, r0, r1, alpha, red, green, blue,
                                          bWithColor, clipCount));
}

void CExportSwf0::WriteMoveTransformed(int depth, int tx, int ty, int sx, int sy, int r0, int r1,
                                       int alpha, int red, int green, int blue, BOOL bWithColor)
{
    WritePlacement(Placement::MoveTransformed(depth, tx, ty, sx, sy, r0, r1, alpha, red, green, blue, bWithColor));
}

void CExportSwf0::WriteMoveColorTransform(int depth, int alpha, int red, int green, int blue)
{
    WritePlacement(Placement::MoveColor(depth, alpha, red, green, blue));
}

// Builds a placement from ready-made arrays, and is the one operation that brings multiply terms
// of its own. Null arrays leave their part out of the tag; non-null extras turn it into
// PlaceObject3.
void CExportSwf0::WriteLookPlacement(bool bMove, int character, int depth, const int* matrix, const short* mult,
                                     const short* add, int clipCount, const SwfPlacementExtras* pExtras)
{
    Placement place;
    place.place3 = pExtras != nullptr;
    place.tween = pExtras;
    place.move = bMove;
    place.depth = depth;
    // Character 0 does not stop the tag here: it goes out without a character, and the clip count
    // is dropped with it.
    if (character != 0) {
        place.hasCharacter = true;
        place.character = character;
        place.clipCount = clipCount;
    }
    // The array is in MATRIX order, so its elements are picked in the order that SetMatrix takes:
    // translation, scale, rotation terms.
    if (matrix)
        place.SetMatrix(matrix[4], matrix[5], matrix[0], matrix[3], matrix[1], matrix[2]);
    // Both arrays are needed, of four values each in the order red, green, blue, alpha; if either
    // is null the tag has no color transform. With hasMult set, WritePlacement writes the terms as
    // given and does not convert a negative alpha.
    if (mult && add) {
        place.hasColor = place.hasMult = true;
        std::copy(add, add + 4, place.color);
        std::copy(mult, mult + 4, place.mult);
    }
    WritePlacement(place);
}

void CExportSwf0::WritePlaceNamedTransformed(int character, int depth, LPCTSTR name,
                                             const SwfPlacementExtras* pTween, int tx, int ty,
                                             int sx, int sy, int r0, int r1, int alpha, int red,
                                             int green, int blue, BOOL bWithColor, int clipCount)
{
    if (character == 0)
        return;
    WritePlacement(Placement::Named(character, depth, name, pTween, tx, ty, sx, sy, r0, r1, alpha, red, green, blue,
                                    bWithColor, clipCount));
}

void CExportSwf0::WritePlaceObject2(int character, int depth, LPCTSTR name,
                                    const SwfPlacementExtras* pTween, int tx, int ty, int sx,
                                    int sy, int r0, int r1, int clipCount)
{
    // The zeros are placeholders for color arguments that FALSE causes to be ignored.
    WritePlaceNamedTransformed(character, depth, name, pTween, tx, ty, sx, sy, r0, r1, 0, 0, 0,
                               0, FALSE, clipCount);
}

void CExportSwf0::WritePlaceNamedTranslated(int character, int depth, LPCTSTR name,
                                            const SwfPlacementExtras* pTween, int tx, int ty,
                                            int alpha, int red, int green, int blue,
                                            BOOL bWithColor, int clipCount)
{
    WritePlaceNamedTransformed(character, depth, name, pTween, tx, ty, 4096, 4096, 0, 0, alpha,
                               red, green, blue, bWithColor, clipCount);
}

// ---------------------------------------------------------------------------
// PlaceObject3 twins: never skipped; the extras come from the tween's definition.

void CExportSwf0::WritePlace3ReplaceCharacter(int character, int depth, int clipCount,
                                              const SwfPlacementExtras* pTween)
{
    // With a null pTween the tag is still a PlaceObject3, just without filters, blend mode or
    // caching. Unlike WriteReplaceCharacter, this has no early return for character 0.
    WritePlacement(Placement::Replace(character, depth, clipCount).Third(pTween));
}

void CExportSwf0::WritePlace3Ratio(int character, int depth, int ratio, int clipCount,
                                   const SwfPlacementExtras* pTween)
{
    // Goes straight to the general writer, since WriteBytePlacement can produce PlaceObject2 only.
    // Character 0 again leaves the character out.
    WritePlacement(Placement::Ratio(character, depth, ratio, clipCount).Third(pTween));
}

void CExportSwf0::WritePlace3WithMatrix(int character, int depth, int tx, int ty, int sx, int sy,
                                        int r0, int r1, int clipCount,
                                        const SwfPlacementExtras* pTween)
{
    WritePlacement(Placement::WithMatrix(false, character, depth, tx, ty, sx, sy, r0, r1, clipCount).Third(pTween));
}

void CExportSwf0::WritePlace3MoveMatrix(int depth, int tx, int ty, int sx, int sy, int r0, int r1,
                                        const SwfPlacementExtras* pTween)
{
    WritePlacement(Placement::MoveMatrix(depth, tx, ty, sx, sy, r0, r1).Third(pTween));
}

void CExportSwf0::WritePlace3Move(int depth, const SwfPlacementExtras* pTween)
{
    // Carries the depth and the extras alone, which is enough to refresh filters that change along
    // the tween while the matrix and color stay as they are.
    WritePlacement(Placement::Move(depth).Third(pTween));
}

void CExportSwf0::WritePlace3Translated(int character, int depth, int tx, int ty, int alpha,
                                        int red, int green, int blue, BOOL bWithColor,
                                        int clipCount, const SwfPlacementExtras* pTween)
{
    WritePlace3Transformed(character, depth, tx, ty, 4096, 4096, 0, 0, alpha, red, green, blue,
                           bWithColor, clipCount, pTween);
}

void CExportSwf0::WritePlace3Transformed(int character, int depth, int tx, int ty, int sx, int sy,
                                         int r0, int r1, int alpha, int red, int green, int blue,
                                         BOOL bWithColor, int clipCount,
                                         const SwfPlacementExtras* pTween)
{
    WritePlacement(Placement::Transformed(character, depth, tx, ty, sx, sy, r0, r1, alpha, red, green, blue,
                                          bWithColor, clipCount)
                       .Third(pTween));
}

void CExportSwf0::WritePlace3MoveTransformed(int depth, int tx, int ty, int sx, int sy, int r0,
                                             int r1, int alpha, int red, int green, int blue,
                                             BOOL bWithColor, const SwfPlacementExtras* pTween)
{
    WritePlacement(Placement::MoveTransformed(depth, tx, ty, sx, sy, r0, r1, alpha, red, green, blue, bWithColor)
                       .Third(pTween));
}

void CExportSwf0::WritePlace3MoveColorTransform(int depth, int alpha, int red, int green, int blue,
                                                const SwfPlacementExtras* pTween)
{
    // A negative alpha is subject to the same conversion to a multiply term as in the PlaceObject2
    // form, as both pass through WritePlacement.
    WritePlacement(Placement::MoveColor(depth, alpha, red, green, blue).Third(pTween));
}

void CExportSwf0::WritePlace3NamedTransformed(int character, int depth, LPCTSTR name,
                                              const SwfPlacementExtras* pTween, int tx, int ty,
                                              int sx, int sy, int r0, int r1, int alpha, int red,
                                              int green, int blue, BOOL bWithColor, int clipCount)
{
    // Named has already stored the tween for the clip actions; Third stores the same pointer again
    // and sets place3, which adds the filters, blend mode and caching.
    WritePlacement(Placement::Named(character, depth, name, pTween, tx, ty, sx, sy, r0, r1, alpha, red, green, blue,
                                    bWithColor, clipCount)
                       .Third(pTween));
}

void CExportSwf0::WritePlaceObject3(int character, int depth, LPCTSTR name,
                                    const SwfPlacementExtras* pTween, int tx, int ty, int sx,
                                    int sy, int r0, int r1, int clipCount)
{
    WritePlace3NamedTransformed(character, depth, name, pTween, tx, ty, sx, sy, r0, r1, 0, 0, 0, 0,
                                FALSE, clipCount);
}

void CExportSwf0::WritePlace3NamedTranslated(int character, int depth, LPCTSTR name,
                                             const SwfPlacementExtras* pTween, int tx, int ty,
                                             int alpha, int red, int green, int blue,
                                             BOOL bWithColor, int clipCount)
{
    // The name, the clip actions and the extras are handled as for a transformed placement; only
    // the scale and rotation are fixed.
    WritePlace3NamedTransformed(character, depth, name, pTween, tx, ty, 4096, 4096, 0, 0, alpha,
                                red, green, blue, bWithColor, clipCount);
}
