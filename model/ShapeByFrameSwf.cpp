// The records a per-frame shape writes into the SWF definition of a button
// whose states are drawn as shapes.
#include "model/ShapeByFrame.h"

#include "model/ShapeParent.h"
#include "swf/ExportSwf.h"
#include "text/fonts/GlyphHolder.h"

#include <algorithm>

namespace {

// One BUTTONRECORD of a DefineButton2 tag: the state flags, the character
// and its depth, the matrix (scales and skews 16.16 fixed-point, translation
// in twips) and a colour transform with alpha that carries add terms only
// when one of them is non-zero.
struct ButtonRecord
{
    int flags = 0;
    int character = 0;
    int depth = 0;
    float scaleX = 1.0f, scaleY = 1.0f, skew0 = 0.0f, skew1 = 0.0f;
    float tx = 0.0f, ty = 0.0f;
    int red = 0, green = 0, blue = 0, alpha = 0;
};

void WriteButtonRecord(CExportSwf0& writer, const ButtonRecord& r)
{
    writer.WriteU8(r.flags);
    writer.WriteU16(r.character);
    writer.WriteU16(r.depth);
    // The matrix: the scale and skew pairs only where they differ from the
    // identity.
    const int scaleX = static_cast<int>(r.scaleX * 65536.0f), scaleY = static_cast<int>(r.scaleY * 65536.0f);
    const int skew0 = static_cast<int>(r.skew0 * 65536.0f), skew1 = static_cast<int>(r.skew1 * 65536.0f);
    const int tx = static_cast<int>(r.tx * 20.0f), ty = static_cast<int>(r.ty * 20.0f);
    writer.CheckCapacity();
    auto writePair = [&writer](int a, int b) {
        const int bits = std::max(CExportSwf0::BitsForSigned(a), CExportSwf0::BitsForSigned(b));
        writer.WriteBits(bits, 5);
        writer.WriteBits(a, bits);
        writer.WriteBits(b, bits);
    };
    const BOOL bScale = scaleX != 65536 || scaleY != 65536;
    writer.WriteBits(bScale, 1);
    if (bScale)
        writePair(scaleX, scaleY);
    const BOOL bSkew = skew0 != 0 || skew1 != 0;
    writer.WriteBits(bSkew, 1);
    if (bSkew)
        writePair(skew0, skew1);
    writePair(tx, ty);
    if (r.red != 0 || r.green != 0 || r.blue != 0 || r.alpha != 0) {
        const short terms[4] = {static_cast<short>(r.red), static_cast<short>(r.green), static_cast<short>(r.blue),
                                static_cast<short>(r.alpha)};
        writer.WriteColorTransform(terms);
    } else {
        // Neither add nor multiply terms; the bit count field stays 0.
        writer.CheckCapacity();
        writer.WriteBits(0, 6);
    }
    writer.CheckCapacity();
}

int Channel(COLORREF color, int shift)
{
    return static_cast<int>((color >> shift) & 0xFF);
}

} // namespace

void ShapeByFrame::WriteSwfPlacement(CExportSwf0* pWriter, int nStateFlags)
{
    if (pWriter == nullptr || m_pParent == nullptr)
        return;
    const CShapeParent* pDefinition = m_pParent;
    const BOOL bSymbol = IsSymbol();

    if (pDefinition->HasShadow()) {
        ButtonRecord shadow;
        shadow.flags = nStateFlags;
        shadow.character = pDefinition->m_nShadowCharId;
        shadow.depth = pDefinition->m_nSwfDepth - 1;
        if (bSymbol) {
            shadow.scaleX = GetMatrixA();
            shadow.scaleY = GetMatrixB();
            shadow.skew0 = GetMatrixC();
            shadow.skew1 = GetMatrixD();
            shadow.tx = GetX() + static_cast<float>(pDefinition->GetShadowX());
            shadow.ty = GetY() + static_cast<float>(pDefinition->GetShadowY());
        }
        WriteButtonRecord(*pWriter, shadow);
    }

    ButtonRecord own;
    own.flags = nStateFlags;
    own.depth = pDefinition->m_nSwfDepth;
    CGlyphHolder* pHolder = pDefinition->GetGlyphHolder();
    const ShapeByFrame* pMaster = pHolder ? pHolder->GetCurrentShape() : nullptr;
    if (pDefinition->GetClipMovie()) {
        own.character = pDefinition->GetClipExportId();
    } else if (pMaster) {
        // A symbol's instances share one drawing: the instance's colours are
        // written as the difference from the drawing's.
        own.character = pMaster->m_nCharId;
        const COLORREF body = GetBodyColor();
        const COLORREF masterBody = pMaster->GetBodyColor();
        own.red = Channel(body, 0) - Channel(masterBody, 0);
        own.green = Channel(body, 8) - Channel(masterBody, 8);
        own.blue = Channel(body, 16) - Channel(masterBody, 16);
        own.alpha = pMaster->GetBodyTransparency() - GetBodyTransparency();
    } else {
        own.character = m_nCharId;
    }
    if (bSymbol) {
        own.scaleX = GetMatrixA();
        own.scaleY = GetMatrixB();
        own.skew0 = GetMatrixC();
        own.skew1 = GetMatrixD();
        own.tx = GetX();
        own.ty = GetY();
    }
    WriteButtonRecord(*pWriter, own);
}
