// Export preparation over the movie tree (the main movie and the movies of
// the clips its objects show, recursively): per-export marks and ids reset,
// movies tidied, the fonts, sounds and bitmaps of all movies gathered and
// shared where equal; the SWF version that an export writes; the lookup of
// moved media files; small document helpers.
#include "app/ZivDoc.h"
#include "import/ShapeBitmap.h"
#include "media/SwfSound.h"
#include "model/KeyFrame.h"
#include "model/MovieHolder.h"
#include "model/ShapeParent.h"
#include "platform/File.h"
#include "text/ShapeFont.h"

namespace {

// Runs work on the movie and then on the movie of every clip that its
// objects (shape parents, then symbol glyph parents) show; a movie that
// shows itself is not entered again.
template <typename Work>
void WalkTree(CZivMovie* pMovie, Work work, BOOL bGlyphParents = TRUE)
{
    if (!pMovie)
        return;
    work(pMovie);
    for (auto* pList : {&pMovie->m_ShapeParents, &pMovie->m_SymbolGlyphParents}) {
        if (pList == &pMovie->m_SymbolGlyphParents && !bGlyphParents)
            break;
        for (int i = 0; i < pList->GetSize(); ++i) {
            CShapeParent* pParent = pList->GetAt(i);
            CZivMovie* pClip = pParent ? pParent->GetClipMovie() : nullptr;
            if (pClip && pClip != pMovie)
                WalkTree(pClip, work, bGlyphParents);
        }
    }
}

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

// Sounds and bitmaps with the same file share one copy.
template <typename Asset, typename Skip>
void ShareByFile(CTypedPtrArray<CObArray, Asset*>& collected, CTypedPtrArray<CObArray, Asset*>& shared, Skip skip)
{
    for (int i = 0; i < collected.GetSize(); ++i) {
        Asset* pFirst = collected[i];
        if (!pFirst || skip(pFirst))
            continue;
        for (int j = i + 1; j < collected.GetSize(); ++j) {
            Asset* pOther = collected[j];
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

} // namespace

// --- marks and ids ----------------------------------------------------------------------

void CZivDoc::ClearExportFlags(CZivMovie* pMovie)
{
    WalkTree(pMovie, [](CZivMovie* p) { p->m_bDefinedInExport = 0; });
}

void CZivDoc::ClearStartScriptScans(CZivMovie* pMovie)
{
    WalkTree(
        pMovie,
        [](CZivMovie* p) {
            p->m_bInitClipDetermined = 0;
            p->m_nInitClipOrder = -1;
        },
        FALSE);
}

void CZivDoc::ClearMovieNumbers(CZivMovie* pMovie)
{
    if (!pMovie || pMovie->m_bComponentMovie)
        return;
    pMovie->m_nMovieNumber = 0;
    for (auto* pList : {&pMovie->m_ShapeParents, &pMovie->m_SymbolGlyphParents}) {
        for (int i = 0; i < pList->GetSize(); ++i) {
            CShapeParent* pParent = pList->GetAt(i);
            CZivMovie* pClip = pParent ? pParent->GetClipMovie() : nullptr;
            if (pClip && pClip != pMovie)
                ClearMovieNumbers(pClip);
        }
    }
}

void CZivDoc::PrepareExport(CZivMovie* pMovie)
{
    WalkTree(pMovie, [](CZivMovie* p) { p->ResetExportIds(); });
}

void CZivDoc::ClearExportIds()
{
    PrepareExport(m_pMainMovie);
    for (int i = 0; i < m_ExportFonts2.GetSize(); ++i)
        m_ExportFonts2[i]->m_nExportId = -1;
    for (int i = 0; i < m_ExportSounds2.GetSize(); ++i)
        m_ExportSounds2[i]->m_nExportId = -1;
    for (int i = 0; i < m_ExportBitmaps2.GetSize(); ++i)
        m_ExportBitmaps2[i]->m_nExportId = -1;
}

void CZivDoc::PrepareMovieTree(CZivMovieHolder* pHolder)
{
    CZivMovie* pMovie = pHolder ? pHolder->GetMovie() : nullptr;
    if (!pMovie)
        return;
    for (auto* pList : {&pMovie->m_ShapeParents, &pMovie->m_SymbolGlyphParents}) {
        for (int i = 0; i < pList->GetSize(); ++i) {
            CShapeParent* pParent = pList->GetAt(i);
            CZivMovieHolder* pClipHolder = pParent ? pParent->GetClipHolder() : nullptr;
            // The character clips of by-character text effects are not entered.
            if (pClipHolder && pClipHolder != pHolder && !pParent->IsSymbolGlyphParent())
                PrepareMovieTree(pClipHolder);
        }
    }
}

void CZivDoc::TidyTreeForExport(CZivMovie* pMovie)
{
    WalkTree(pMovie, [](CZivMovie* p) { p->CleanUpBeforeExport(); });
}

// --- export resources -------------------------------------------------------------------

int CZivDoc::GetExportFontCount() const { return m_ExportFonts.GetSize(); }
CShapeFont* CZivDoc::GetExportFont(int i) const { return m_ExportFonts.GetAt(i); }
int CZivDoc::GetExportSoundCount() const { return m_ExportSounds.GetSize(); }
CSwfSound* CZivDoc::GetExportSound(int i) const { return m_ExportSounds.GetAt(i); }
int CZivDoc::GetExportBitmapCount() const { return m_ExportBitmaps.GetSize(); }
CShapeBitmap* CZivDoc::GetExportBitmap(int i) const { return m_ExportBitmaps.GetAt(i); }
int CZivDoc::GetSharedFontCount() const { return m_ExportFonts2.GetSize(); }
CShapeFont* CZivDoc::GetSharedFont(int i) const { return m_ExportFonts2.GetAt(i); }
int CZivDoc::GetSharedSoundCount() const { return m_ExportSounds2.GetSize(); }
CSwfSound* CZivDoc::GetSharedSound(int i) const { return m_ExportSounds2.GetAt(i); }
int CZivDoc::GetSharedBitmapCount() const { return m_ExportBitmaps2.GetSize(); }
CShapeBitmap* CZivDoc::GetSharedBitmap(int i) const { return m_ExportBitmaps2.GetAt(i); }

void CZivDoc::CollectExportResources(CZivMovie* pMovie)
{
    WalkTree(pMovie, [this](CZivMovie* p) {
        for (int i = 0; i < p->GetShapeFontCount(); ++i)
            AddToList(m_ExportFonts, p->GetShapeFont(i));
        for (int i = 0; i < p->GetSoundCount(); ++i)
            AddToList(m_ExportSounds, p->GetSound(i));
        for (int i = 0; i < p->GetShapeBitmapCount(); ++i)
            AddToList(m_ExportBitmaps, p->GetShapeBitmap(i));
    });
}

void CZivDoc::BuildExportResources()
{
    m_bSharedFontsWritten = m_bSharedSoundsWritten = m_bSharedBitmapsWritten = 0;
    ClearExportResources();
    CollectExportResources(m_pMainMovie);
    ClearSharedExportLinks();

    auto sameFont = [](const CShapeFont* a, const CShapeFont* b) {
        return a->m_strFontName == b->m_strFontName && a->m_bSmallText == b->m_bSmallText && a->m_nF2 == b->m_nF2
               && a->m_bItalic == b->m_bItalic && a->m_nWeight == b->m_nWeight && a->m_nCharSet == b->m_nCharSet
               && a->m_nHeightMode == b->m_nHeightMode;
    };
    for (int i = 0; i < m_ExportFonts.GetSize(); ++i) {
        CShapeFont* pFirst = m_ExportFonts[i];
        if (!pFirst)
            continue;
        for (int j = i + 1; j < m_ExportFonts.GetSize(); ++j) {
            CShapeFont* pOther = m_ExportFonts[j];
            if (!pOther || pOther->m_pSharedCopy || !sameFont(pFirst, pOther))
                continue;
            if (!pFirst->m_pSharedCopy) {
                auto* pShared = new CShapeFont(pFirst->m_strFontName, pFirst->m_nWeight, pFirst->m_bItalic,
                                               pFirst->m_nCharSet);
                pShared->m_nHeightMode = pFirst->m_nHeightMode;
                pShared->m_nF2 = pFirst->m_nF2;
                pShared->m_bSmallText = pFirst->m_bSmallText;
                m_ExportFonts2.Add(pShared);
                pFirst->m_pSharedCopy = pShared;
            }
            pOther->m_pSharedCopy = pFirst->m_pSharedCopy;
        }
    }
    ShareByFile(m_ExportSounds, m_ExportSounds2, [](const CSwfSound* p) { return IsMp3OrOgg(p, FALSE); });
    ShareByFile(m_ExportBitmaps, m_ExportBitmaps2, [](const CShapeBitmap*) { return FALSE; });
}

void CZivDoc::ClearSharedExportLinks()
{
    ClearLinks(m_ExportFonts);
    ClearLinks(m_ExportSounds);
    ClearLinks(m_ExportBitmaps);
}

void CZivDoc::ClearExportResources()
{
    DeleteAll(m_ExportFonts2);
    DeleteAll(m_ExportSounds2);
    DeleteAll(m_ExportBitmaps2);
    m_ExportFonts.RemoveAll();
    m_ExportSounds.RemoveAll();
    m_ExportBitmaps.RemoveAll();
}

// --- other walks ------------------------------------------------------------------------

void CZivDoc::DeleteUnreferencedInTree(CZivMovie* pMovie)
{
    WalkTree(pMovie, [](CZivMovie* p) { p->DeleteUnreferencedObjects(); });
}

void CZivDoc::TidyMovieTree(CZivMovie* pMovie)
{
    TidyTreeForExport(pMovie);
}

void CZivDoc::RescaleTweenCountsInTree(CZivMovie* pMovie, int oldRate, int newRate)
{
    if (oldRate <= 0 || newRate <= 0)
        return;
    WalkTree(pMovie, [this, oldRate, newRate](CZivMovie* p) {
        for (int i = 0; i < p->GetKeyFrameCount(); ++i) {
            CKeyFrame* pFrame = p->m_KeyFrames[i];
            if (!pFrame || pFrame->IsMarked())
                continue;
            const int n = pFrame->GetTweenCount(this);
            const int scaled = static_cast<int>((n + 1) * static_cast<double>(newRate) / oldRate) - 1;
            pFrame->SetTweenCountRaw(scaled < 0 ? 0 : scaled);
        }
    });
}

BOOL CZivDoc::IsKeyFrameInMovieTree(const CKeyFrame* pFrame) const
{
    BOOL bFound = FALSE;
    WalkTree(m_pMainMovie, [&](CZivMovie* p) {
        if (!bFound && p->FindKeyFrame(pFrame) != -1)
            bFound = TRUE;
    });
    return bFound;
}

// --- SWF version ------------------------------------------------------------------------

namespace {

// The floor rule: a fixed choice of 1 to 7 becomes automatic with a floor of 6.
void ApplyFloor(int& choice)
{
    if (choice >= 1 && choice <= 7)
        choice = -2;
}

} // namespace

BOOL CZivDoc::NeedsVersion10()
{
    BOOL bFound = FALSE;
    TreeHasVersion10Filters(m_pMainMovie, bFound);
    if (bFound) {
        ApplyFloor(m_nSwfVersion);
        m_strVersionReason = "Flash 10 filter";
        return TRUE;
    }
    TreeHasScriptActionsOutsideComponents(m_pMainMovie, bFound);
    if (bFound && m_nSwfVersion == 10) {
        m_strVersionReason = "Flash 10 action script";
        return TRUE;
    }
    TreeHasVersion10MotionScripts(m_pMainMovie, bFound);
    if (bFound) {
        m_strVersionReason = "Flash 10 motion script";
        return TRUE;
    }
    return FALSE;
}

BOOL CZivDoc::NeedsVersion9()
{
    BOOL bFound = FALSE;
    TreeHasScriptActionsOutsideComponents(m_pMainMovie, bFound);
    if (bFound && m_nSwfVersion > 8) {
        m_strVersionReason = "Flash 9 action script";
        return TRUE;
    }
    return FALSE;
}

BOOL CZivDoc::NeedsVersion8()
{
    BOOL bFound = FALSE;
    const auto need = [this](const char* reason) {
        ApplyFloor(m_nSwfVersion);
        m_strVersionReason = reason;
        return TRUE;
    };
    TreeHasMotionScripts(m_pMainMovie, bFound, 8);
    if (bFound)
        return need("Flash 8 motion script");
    TreeHasVersion8Effects(m_pMainMovie, bFound);
    if (bFound)
        return need("Flash 8 filter, blend mode, or bitmap caching");
    TreeHasHtmlText(m_pMainMovie, bFound);
    if (bFound && m_bHtmlTextNeedsVersion8)
        return need("Has Html in dynamic text box (minimum Flash version 8)");
    return FALSE;
}

BOOL CZivDoc::NeedsVersion7()
{
    return FALSE;
}

BOOL CZivDoc::NeedsVersion6()
{
    BOOL bFound = FALSE;
    TreeHasMotionScripts(m_pMainMovie, bFound, 6);
    if (bFound) {
        m_strVersionReason = "Flash 6 motion script";
        return TRUE;
    }
    TreeHasHtmlText(m_pMainMovie, bFound);
    if (bFound && !m_bHtmlTextNeedsVersion8) {
        m_strVersionReason = "Has Html in dynamic text box (minimum Flash version 6)";
        return TRUE;
    }
    return FALSE;
}

int CZivDoc::GetSwfVersion()
{
    int version = 5;
    if (NeedsVersion10())
        version = 10;
    else if (NeedsVersion9())
        version = 9;
    else if (NeedsVersion8())
        version = 8;
    else if (NeedsVersion7())
        version = 7;
    else if (NeedsVersion6())
        version = 6;
    if (m_nSwfVersion == -2 && version <= 6)
        return 6;
    if (m_nSwfVersion > 0)
        return m_nSwfVersion;
    return version;
}

// --- moved files and helpers --------------------------------------------------------------

BOOL CZivDoc::FindInMovedFilesFolder(const CString& storedPath, CString& result) const
{
    if (m_strMovedFilesFolder.IsEmpty())
        return FALSE;
    int cut = std::max(storedPath.ReverseFind('\\'), storedPath.ReverseFind('/'));
    const CString name = storedPath.Mid(cut + 1);
    if (name.IsEmpty())
        return FALSE;
    CString folder = m_strMovedFilesFolder;
    if (folder.Right(1) != "/" && folder.Right(1) != "\\")
        folder += "/";
    const CString path = folder + name;
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::typeBinary))
        return FALSE;
    file.Close();
    CString project = m_strProjectFolder;
    if (!project.IsEmpty() && project.Right(1) != "/")
        project += "/";
    if (!project.IsEmpty() && path.Left(project.GetLength()) == project)
        result = path.Mid(project.GetLength());
    else
        result = path;
    return TRUE;
}

int CZivDoc::FindPoolString(const CString& text) const
{
    for (int i = 0; i < m_PoolStrings.GetSize(); ++i)
        if (m_PoolStrings[i] == text)
            return i;
    return -1;
}

void CZivDoc::AddLabelFrame(CObject* pFrame)
{
    AddToList(m_LabelFrames, pFrame);
}

void CZivDoc::DeleteLabelFrames()
{
    DeleteAll(m_LabelFrames);
}
