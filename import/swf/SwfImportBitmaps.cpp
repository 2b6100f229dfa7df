// The bitmap definitions of a SWF import: JPEGTables, DefineBits,
// DefineBitsJPEG2 and 3, DefineBitsLossless and 2. Each bitmap decodes into
// full colour and alpha, is written as a file of its own numbered by the
// bitmaps read before it ("_Img0.png", "_Img1.jpg"...) and becomes a bitmap
// asset of the movie. The bitmaps of one file together hold no more than
// kMostImportPixels pixels.
#include "import/bitmaps/SwfBitmap.h"
#include "import/swf/ExtractSwf.h"
#include "import/swf/SwfImportMedia.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"

#include <memory>

CString CExtractSwf::ExtractedStem(const char* kind, int n) const
{
    if (m_strFilePrefix.IsEmpty())
        return CString();
    CString stem;
    stem.Format("%s%s%d", static_cast<LPCSTR>(m_strFilePrefix), kind, n);
    return stem;
}

CShapeBitmap* CExtractSwf::FindBitmap(int id) const
{
    for (const auto& pImage : m_ImageTags)
        if (pImage->m_Id == id)
            return pImage->GetBitmap();
    return nullptr;
}

void CExtractSwf::OnJpegTables()
{
    // The first tables serve every DefineBits of the import.
    if (m_bJpegTablesSet)
        return;
    m_JpegTables.assign(TagData(), TagData() + TagBytesLeft());
    m_bJpegTablesSet = TRUE;
}

void CExtractSwf::OnDefineBitsTag(int code)
{
    const int id = GetWord();
    const int kind = code == SwfTag::DefineBits        ? CSwfBitmap::SharedTableJpeg
                     : code == SwfTag::DefineBitsJpeg2 ? CSwfBitmap::Jpeg
                     : code == SwfTag::DefineBitsJpeg3 ? CSwfBitmap::JpegWithAlpha
                                                       : CSwfBitmap::Lossless;
    if (m_nBitmapPixels >= m_nMostImportPixels) {
        ++m_nBitmapsPastLimit;
        return;
    }
    // The number is the count of bitmaps kept so far: one that cannot be
    // read leaves its number to the next.
    auto pBitmap =
        std::make_unique<CSwfBitmap>(ExtractedStem("_Img", static_cast<int>(m_ImageTags.size())), kind);
    pBitmap->SetPixelLimit(m_nMostImportPixels - m_nBitmapPixels);
    int result = -1;
    if (kind == CSwfBitmap::SharedTableJpeg) {
        result = pBitmap->DecodeSharedJpeg(TagData(), TagBytesLeft(), m_JpegTables);
    } else if (kind == CSwfBitmap::Lossless) {
        const int format = GetByte();
        const int width = GetWord();
        const int height = GetWord();
        const int tableSize = format == 3 ? GetByte() : 0;
        result = IsOverrun() ? -1
                             : pBitmap->DecodeLossless(TagData(), TagBytesLeft(), width, height, format, tableSize,
                                                       code == SwfTag::DefineBitsLossless2);
    } else {
        const size_t alphaOffset = kind == CSwfBitmap::JpegWithAlpha ? GetDWord() : 0;
        result = IsOverrun() ? -1
                             : pBitmap->DecodeJpeg(TagData(), TagBytesLeft(), kind == CSwfBitmap::JpegWithAlpha,
                                                   alphaOffset);
    }
    if (result < 0 && pBitmap->IsPastLimit()) {
        ++m_nBitmapsPastLimit;
        return;
    }
    if (result >= 0 && !m_strFilePrefix.IsEmpty())
        pBitmap->WriteImageFile(&m_project);
    for (const CString& line : pBitmap->TakeMessages())
        AddWarning(SwfText("Bitmap %d: %s", id, static_cast<LPCSTR>(line)));
    // A bitmap that cannot be read is left out.
    if (result < 0) {
        AddWarning(SwfText("Unable to read JPEG data (bitmap %d): not imported", id));
        return;
    }
    m_nBitmapPixels += static_cast<size_t>(pBitmap->GetDecodedWidth()) * pBitmap->GetDecodedHeight();
    pBitmap->SetName(pBitmap->GetWrittenPath().IsEmpty() ? SwfText("Bitmap %d", id)
                                                          : pBitmap->GetWrittenPath().Mid(
                                                                pBitmap->GetWrittenPath().ReverseFind('/') + 1));
    // No movie yet: the first shape that fills with it takes it. The list
    // has room for it before the tag has the bitmap (a tag frees what no
    // shape took only from the list).
    if (m_ImageTags.size() == m_ImageTags.capacity())
        m_ImageTags.reserve(2 * m_ImageTags.size() + 4);
    auto pTag = std::make_unique<CImageTagObject>(id, pBitmap.get());
    pBitmap.release();
    m_ImageTags.push_back(std::move(pTag));
    FillLateDrawings(id, m_ImageTags.back()->GetBitmap());
}

void CExtractSwf::FillLateDrawings(int id, CShapeBitmap* pBitmap)
{
    for (LateBitmapFill& fill : m_LateBitmapFills) {
        if (fill.bitmapId != id || fill.drawings.empty())
            continue;
        // Only a drawing its definition still holds unplaced is known to be
        // there: a placed one belongs to a movie's definitions.
        size_t filled = 0;
        const CBitmapFillStyle style(id, pBitmap, fill.matrix);
        for (ShapeByFrame* pDrawing : fill.drawings)
            for (const auto& pObject : m_TagObjects) {
                auto* pShape = dynamic_cast<CNonTextTagObject*>(pObject.get());
                if (pShape && !pShape->m_Used && pShape->GetDrawing() == pDrawing) {
                    style.Apply(pDrawing);
                    pShape->SetBitmapFillTranslation(fill.matrix.translateX, fill.matrix.translateY);
                    ++filled;
                    break;
                }
            }
        if (filled == fill.drawings.size() && m_nBitmapFills > 0)
            --m_nBitmapFills;
        fill.drawings.clear();
    }
}

void CImageTagObject::ReleaseIfUnused()
{
    if (m_Used || !m_pBitmap)
        return;
    delete m_pBitmap;
    m_pBitmap = nullptr;
}

void CExtractSwf::TakeFillBitmap(CShapeParent* pParent)
{
    CShapeBitmap* pFill = pParent ? pParent->GetShapeBitmap() : nullptr;
    if (!pFill || !m_pMovie)
        return;
    int id = -1;
    for (const auto& pImage : m_ImageTags)
        if (pImage->GetBitmap() == pFill)
            id = pImage->m_Id;
    if (id < 0)
        return;
    // The bitmap no movie took yet, else this movie's own, else a copy of
    // the first for this movie.
    CImageTagObject* pTaken = nullptr;
    CImageTagObject* pFirst = nullptr;
    for (BOOL bFree : {TRUE, FALSE}) {
        for (const auto& pImage : m_ImageTags) {
            if (pImage->m_Id != id || !pImage->GetBitmap())
                continue;
            if (!pFirst)
                pFirst = pImage.get();
            if (bFree ? pImage->m_Movie == nullptr : pImage->m_Movie == m_pMovie) {
                pTaken = pImage.get();
                break;
            }
        }
        if (pTaken)
            break;
    }
    if (pTaken && !pTaken->m_Movie) {
        pTaken->m_Movie = m_pMovie;
        m_pMovie->AddShapeBitmap(pTaken->GetBitmap());
    } else if (!pTaken) {
        CShapeBitmap* pCopy = pFirst ? pFirst->GetBitmap()->CopyToMovie(*m_pMovie, &m_project) : nullptr;
        if (!pCopy) {
            pParent->SetShapeBitmap(nullptr);
            return;
        }
        auto pCopyTag = std::make_unique<CImageTagObject>(id, pCopy);
        pCopyTag->m_Movie = m_pMovie;
        pCopyTag->MarkUsed();
        pTaken = pCopyTag.get();
        m_ImageTags.push_back(std::move(pCopyTag));
    }
    pTaken->MarkUsed();
    pParent->SetShapeBitmap(pTaken->GetBitmap());
}

void CExtractSwf::ReleaseUnusedAssets()
{
    // Definitions first: the fills of those no placement took still count
    // their bitmaps.
    for (auto& pTag : m_TagObjects)
        pTag->ReleaseIfUnused();
    for (auto& pImage : m_ImageTags)
        pImage->ReleaseIfUnused();
    for (auto& pSound : m_SoundTags)
        pSound->ReleaseIfUnused();
}
