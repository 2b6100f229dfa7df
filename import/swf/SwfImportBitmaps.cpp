// The bitmap definitions of a SWF import: JPEGTables, DefineBits,
// DefineBitsJPEG2 and 3, DefineBitsLossless and 2. Each bitmap decodes into
// full colour and alpha, is written as a file of its own ("_Img0.png",
// "_Img1.jpg"...) and becomes a bitmap asset of the movie.
#include "import/bitmaps/SwfBitmap.h"
#include "import/swf/ExtractSwf.h"
#include "import/swf/SwfImportMedia.h"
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
    for (const auto& pTag : m_TagObjects)
        if (const auto* pImage = dynamic_cast<const CImageTagObject*>(pTag.get()); pImage && pImage->m_Id == id)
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
    auto pBitmap = std::make_unique<CSwfBitmap>(ExtractedStem("_Img", m_nImageTags), kind);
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
    if (result >= 0 && !m_strFilePrefix.IsEmpty())
        pBitmap->WriteImageFile(&m_project);
    for (const CString& line : pBitmap->TakeMessages())
        AddWarning(SwfText("Bitmap %d: %s", id, static_cast<LPCSTR>(line)));
    // A bitmap that cannot be read is left out; the next one takes its number.
    if (result < 0) {
        AddWarning(SwfText("Unable to read JPEG data (bitmap %d): not imported", id));
        return;
    }
    ++m_nImageTags;
    CSwfBitmap* pAsset = pBitmap.release();
    pAsset->SetName(pAsset->GetWrittenPath().IsEmpty() ? SwfText("Bitmap %d", id)
                                                        : pAsset->GetWrittenPath().Mid(
                                                              pAsset->GetWrittenPath().ReverseFind('/') + 1));
    m_pMovie->AddShapeBitmap(pAsset);
    auto pTag = std::make_unique<CImageTagObject>(id, pAsset);
    pTag->m_Movie = m_pMovie;
    AddTagObject(std::move(pTag));
}
