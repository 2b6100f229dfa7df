// The records a per-frame shape writes into the SWF definition of a button
// whose states are drawn as shapes.
#include "model/ShapeByFrame.h"

#include "model/ShapeParent.h"
#include "swf/ExportSwf.h"
#include "text/fonts/GlyphHolder.h"

namespace {

// One BUTTONRECORD of a DefineButton2 tag as a per-frame shape gives it: the
// state flags, the character and its depth, the matrix terms (scales and
// skews as factors, translation in pixels) and the add terms of its colour
// transform.
struct ButtonRecord
{
    int flags = 0;
    int character = 0;
    int depth = 0;
    float scaleX = 1.0f, scaleY = 1.0f, skew0 = 0.0f, skew1 = 0.0f;
    float tx = 0.0f, ty = 0.0f;
    int red = 0, green = 0, blue = 0, alpha = 0;
};

// The scale of 1 that these records leave out of their matrix, and the bit
// count of their colour transform without terms.
constexpr int kUnitScale = 65536;
constexpr int kEmptyTransformBits = 0;

// The record through the writer: the matrix terms in 16.16 fixed point and
// the translation in twips, as single-precision products.
void WriteButtonRecord(CExportSwf0& writer, const ButtonRecord& r)
{
    const int matrix[6] = {SwfTrunc(r.scaleX * 65536.0f), SwfTrunc(r.skew0 * 65536.0f), SwfTrunc(r.skew1 * 65536.0f),
                           SwfTrunc(r.scaleY * 65536.0f), SwfTrunc(r.tx * 20.0f),       SwfTrunc(r.ty * 20.0f)};
    const short terms[4] = {static_cast<short>(r.red), static_cast<short>(r.green), static_cast<short>(r.blue),
                            static_cast<short>(r.alpha)};
    writer.WriteButtonRecord(r.flags, r.character, r.depth, matrix, terms, kUnitScale, kEmptyTransformBits);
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
