// The project's preparation of an export over the movie tree (the main
// movie and the movies of the clips its objects show, recursively): the
// per-export marks and ids reset, the movies tidied, and the fonts, sounds
// and bitmaps of all movies gathered and shared where equal.
#include "model/ZivProject.h"

#include "common/KeyGroups.h"
#include "import/ShapeBitmap.h"
#include "media/SwfSound.h"
#include "model/MovieTree.h"
#include "model/ZivMovie.h"
#include "swf/ExportSwf.h"
#include "swf/SwfExportRun.h"
#include "text/fonts/CharGlyph.h"
#include "text/fonts/ShapeFont.h"

#include <tuple>
#include <vector>

namespace {

BOOL IsMp3OrOgg(const CSwfSound* pSound, BOOL bOggOnly)
{
    const CString ext = pSound->GetFileName().Right(4);
    return ext.CompareNoCase(".ogg") == 0 || (!bOggOnly && ext.CompareNoCase(".mp3") == 0);
}

template <typename Asset>
void ClearLinks(CTypedPtrArray<CObArray, Asset*>& list)
{
    for (int i = 0; i < list.GetSize(); ++i)
        if (list[i])
            list[i]->m_pSharedCopy = nullptr;
}

template <typename Asset>
void DeleteAll(CTypedPtrArray<CObArray, Asset*>& list)
{
    for (int i = list.GetSize() - 1; i >= 0; --i)
        delete list[i];
    list.RemoveAll();
}

// Appends into the first empty slot, else at the end.
template <typename Asset>
void AddToList(CTypedPtrArray<CObArray, Asset*>& list, Asset* pAsset)
{
    for (int i = 0; i < list.GetSize(); ++i) {
        if (!list[i]) {
            list.SetAt(i, pAsset);
            return;
        }
    }
    list.Add(pAsset);
}

// AddToList for a run of additions to one list that nothing else writes
// meanwhile: it remembers where the first empty slot is, so the run costs
// one pass over the list instead of one pass each. Slots only fill up
// during the run, so the first empty one never moves back; adding an empty
// entry leaves it an empty slot, as AddToList does.
template <typename Asset>
class CListFiller
{
public:
    explicit CListFiller(CTypedPtrArray<CObArray, Asset*>& list) : m_list(list) { Advance(); }
    void Add(Asset* pAsset)
    {
        if (m_nFirstEmpty < m_list.GetSize())
            m_list.SetAt(m_nFirstEmpty, pAsset);
        else
            m_list.Add(pAsset);
        Advance();
    }

private:
    void Advance()
    {
        while (m_nFirstEmpty < m_list.GetSize() && m_list[m_nFirstEmpty])
            ++m_nFirstEmpty;
    }
    CTypedPtrArray<CObArray, Asset*>& m_list;
    int m_nFirstEmpty = 0;
};

// Sounds and bitmaps with the same file share one copy. Only entries of
// one file name can share, so each entry meets only the later entries of
// its name; one that already has a copy is passed over for good, as it is
// by every later entry of the walk over all pairs.
template <typename Asset, typename Skip>
void ShareByFile(CTypedPtrArray<CObArray, Asset*>& collected, CTypedPtrArray<CObArray, Asset*>& shared, Skip skip)
{
    CKeyGroups<CString> byFile(collected, [](const Asset& asset) { return asset.GetFileName(); });
    for (int i = 0; i < collected.GetSize(); ++i) {
        Asset* pFirst = collected[i];
        if (!pFirst || skip(pFirst))
            continue;
        const std::vector<int>& sameFile = byFile.Group(i);
        const int start =
            byFile.FirstOpen(i, [&](int j) { return collected[j]->m_pSharedCopy != nullptr || skip(collected[j]); });
        for (int r = start; r < static_cast<int>(sameFile.size()); ++r) {
            Asset* pOther = collected[sameFile[r]];
            if (!pOther || pOther->m_pSharedCopy || skip(pOther) || pOther->GetFileName() != pFirst->GetFileName())
                continue;
            if (!pFirst->m_pSharedCopy) {
                pFirst->m_pSharedCopy = new Asset(pFirst->GetFileName());
                pFirst->m_pSharedCopy->SetName(pFirst->GetName());
                shared.Add(pFirst->m_pSharedCopy);
            }
            pOther->m_pSharedCopy = pFirst->m_pSharedCopy;
        }
    }
}

// What two export fonts must have in common to go out as one: the fields
// that HasSameLook compares (the face name byte for byte), the line height
// and whether the outlines came from an imported SWF.
using FontKey = std::tuple<CString, int, int, int, int, int, int, int, int>;

FontKey ExportFontKey(const CShapeFont& font)
{
    return {font.m_strFontName, font.m_bSmallText, font.m_nF2,       font.m_bItalic,   font.m_nWeight,
            font.m_nCharSet,    font.m_nHeightMode, font.GetLineHeight(), font.m_bFromSwf};
}

struct FontKeyHash
{
    size_t operator()(const FontKey& key) const noexcept
    {
        size_t h = std::hash<CString>()(std::get<0>(key));
        const int fields[] = {std::get<1>(key), std::get<2>(key), std::get<3>(key), std::get<4>(key),
                              std::get<5>(key), std::get<6>(key), std::get<7>(key), std::get<8>(key)};
        for (int field : fields)
            h = h * 1000003u ^ std::hash<int>()(field);
        return h;
    }
};

} // namespace


// --- marks and ids ----------------------------------------------------------------------

void CZivProject::ClearExportFlags(CZivMovie* pMovie)
{
    WalkMovieTree(pMovie, [](CZivMovie& movie) { movie.m_bDefinedInExport = 0; });
}

void CZivProject::PrepareExport(CZivMovie* pMovie)
{
    WalkMovieTree(pMovie, [](CZivMovie& movie) { movie.ResetExportIds(); });
}

void CZivProject::ClearExportIds()
{
    PrepareExport(m_pMainMovie);
    for (int i = 0; i < m_ExportFonts2.GetSize(); ++i)
        m_ExportFonts2[i]->m_nExportId = -1;
    for (int i = 0; i < m_ExportSounds2.GetSize(); ++i)
        m_ExportSounds2[i]->m_nExportId = -1;
    for (int i = 0; i < m_ExportBitmaps2.GetSize(); ++i)
        m_ExportBitmaps2[i]->m_nExportId = -1;
}

void CZivProject::TidyTreeForExport(CZivMovie* pMovie)
{
    WalkMovieTree(pMovie, [](CZivMovie& movie) { movie.CleanUpBeforeExport(); });
}

// --- export resources -------------------------------------------------------------------

int CZivProject::GetExportFontCount() const { return m_ExportFonts.GetSize(); }
CShapeFont* CZivProject::GetExportFont(int i) const { return m_ExportFonts.GetAt(i); }
int CZivProject::GetExportSoundCount() const { return m_ExportSounds.GetSize(); }
CSwfSound* CZivProject::GetExportSound(int i) const { return m_ExportSounds.GetAt(i); }
int CZivProject::GetExportBitmapCount() const { return m_ExportBitmaps.GetSize(); }
CShapeBitmap* CZivProject::GetExportBitmap(int i) const { return m_ExportBitmaps.GetAt(i); }
int CZivProject::GetSharedFontCount() const { return m_ExportFonts2.GetSize(); }
CShapeFont* CZivProject::GetSharedFont(int i) const { return m_ExportFonts2.GetAt(i); }
int CZivProject::GetSharedSoundCount() const { return m_ExportSounds2.GetSize(); }
CSwfSound* CZivProject::GetSharedSound(int i) const { return m_ExportSounds2.GetAt(i); }
int CZivProject::GetSharedBitmapCount() const { return m_ExportBitmaps2.GetSize(); }
CShapeBitmap* CZivProject::GetSharedBitmap(int i) const { return m_ExportBitmaps2.GetAt(i); }

void CZivProject::CollectExportResources(CZivMovie* pMovie)
{
    // Nothing but these additions writes the three lists during the walk.
    CListFiller<CShapeFont> fonts(m_ExportFonts);
    CListFiller<CSwfSound> sounds(m_ExportSounds);
    CListFiller<CShapeBitmap> bitmaps(m_ExportBitmaps);
    WalkMovieTree(pMovie, [&](CZivMovie& movie) {
        for (int i = 0; i < movie.GetShapeFontCount(); ++i)
            fonts.Add(movie.GetShapeFont(i));
        for (int i = 0; i < movie.GetSoundCount(); ++i)
            sounds.Add(movie.GetSound(i));
        for (int i = 0; i < movie.GetShapeBitmapCount(); ++i)
            bitmaps.Add(movie.GetShapeBitmap(i));
    });
}

void CZivProject::BuildExportResources()
{
    if (CExportSwf0* pWriter = CSwfExportRun::WriterOf(this))
        pWriter->ForgetSharedAssets();
    ClearExportResources();
    CollectExportResources(m_pMainMovie);
    ClearSharedExportLinks();

    // Equal fonts of several movies go out as one font that holds the
    // glyphs of all their characters, the earliest font's glyph winning. It
    // borrows the glyphs: they stay their own fonts'.
    const auto sameFont = [](const CShapeFont& a, const CShapeFont& b) {
        return a.HasSameLook(b) && a.GetLineHeight() == b.GetLineHeight() && a.m_bFromSwf == b.m_bFromSwf;
    };
    const auto addMissingGlyphs = [](CShapeFont& shared, const CShapeFont& font) {
        for (int g = 0; g < font.GetGlyphCount(); ++g) {
            CCharGlyph* pGlyph = font.GetGlyph(g);
            if (pGlyph && !shared.HasGlyph(pGlyph->GetCharacterCode()))
                shared.AddGlyph(pGlyph);
        }
    };
    // Only fonts of one key can be the same font; one that already has a
    // shared copy is passed over for good, as every later font passes it.
    CKeyGroups<FontKey, FontKeyHash> byLook(m_ExportFonts, ExportFontKey);
    for (int i = 0; i < m_ExportFonts.GetSize(); ++i) {
        CShapeFont* pFirst = m_ExportFonts[i];
        if (!pFirst)
            continue;
        const std::vector<int>& sameKey = byLook.Group(i);
        const int start = byLook.FirstOpen(i, [this](int j) { return m_ExportFonts[j]->m_pSharedCopy != nullptr; });
        for (int r = start; r < static_cast<int>(sameKey.size()); ++r) {
            CShapeFont* pOther = m_ExportFonts[sameKey[r]];
            if (!pOther || pOther == pFirst || pOther->m_pSharedCopy || !sameFont(*pFirst, *pOther))
                continue;
            if (!pFirst->m_pSharedCopy) {
                auto* pShared = new CShapeFont(pFirst->m_strFontName, pFirst->m_nWeight, pFirst->m_bItalic,
                                               pFirst->m_nCharSet, pFirst->m_nHeightMode);
                pShared->SetLineHeight(pFirst->GetLineHeight());
                pShared->m_nF2 = pFirst->m_nF2;
                pShared->m_bSmallText = pFirst->m_bSmallText;
                pShared->SetGlyphsBorrowed();
                m_ExportFonts2.Add(pShared);
                pFirst->m_pSharedCopy = pShared;
                addMissingGlyphs(*pShared, *pFirst);
            }
            pOther->m_pSharedCopy = pFirst->m_pSharedCopy;
            addMissingGlyphs(*pOther->m_pSharedCopy, *pOther);
        }
    }
    ShareByFile(m_ExportSounds, m_ExportSounds2, [](const CSwfSound* p) { return IsMp3OrOgg(p, FALSE); });
    ShareByFile(m_ExportBitmaps, m_ExportBitmaps2, [](const CShapeBitmap*) { return FALSE; });
}

void CZivProject::ClearSharedExportLinks()
{
    ClearLinks(m_ExportFonts);
    ClearLinks(m_ExportSounds);
    ClearLinks(m_ExportBitmaps);
}

void CZivProject::ClearExportResources()
{
    DeleteAll(m_ExportFonts2);
    DeleteAll(m_ExportSounds2);
    DeleteAll(m_ExportBitmaps2);
    m_ExportFonts.RemoveAll();
    m_ExportSounds.RemoveAll();
    m_ExportBitmaps.RemoveAll();
}

