// Export preparation over the movie tree (the main movie and the movies of
// the clips its objects show, recursively): per-export marks and ids reset,
// movies tidied, the fonts, sounds and bitmaps of all movies gathered and
// shared where equal; the SWF version that an export writes; the lookup of
// moved media files; small document helpers.
#include "app/ZivDoc.h"
#include "effects/Effect.h"
#include "import/ShapeBitmap.h"
#include "media/SwfSound.h"
#include "model/KeyFrame.h"
#include "model/MovieHolder.h"
#include "common/Globals.h"
#include "common/KeyGroups.h"
#include "model/MovieTree.h"
#include "model/ZivMovieScripts.h"
#include "model/ShapeParent.h"
#include "platform/File.h"
#include "platform/StringTable.h"
#include "swf/ExportSwf.h"
#include "text/fonts/CharGlyph.h"
#include "text/fonts/ShapeFont.h"
#include "swf/SwfExportRun.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <unordered_map>
#include <utility>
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

void CZivDoc::ClearExportFlags(CZivMovie* pMovie)
{
    WalkMovieTree(pMovie, [](CZivMovie& movie) { movie.m_bDefinedInExport = 0; });
}

void CZivDoc::ClearStartScriptScans(CZivMovie* pMovie)
{
    WalkMovieTree(
        pMovie,
        [](CZivMovie& movie) {
            movie.m_bInitClipDetermined = 0;
            movie.m_nInitClipOrder = -1;
        },
        {.bSymbolGlyphs = false});
}

void CZivDoc::ClearMovieNumbers(CZivMovie* pMovie)
{
    // A component movie keeps its number, and so do the clips inside it.
    WalkMovieTree(pMovie, [](CZivMovie& movie) {
        if (movie.m_bComponentMovie)
            return MovieTreeStep::Skip;
        movie.m_nMovieNumber = 0;
        return MovieTreeStep::Enter;
    });
}

void CZivDoc::PrepareExport(CZivMovie* pMovie)
{
    WalkMovieTree(pMovie, [](CZivMovie& movie) { movie.ResetExportIds(); });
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

void CZivDoc::TidyTreeForExport(CZivMovie* pMovie)
{
    WalkMovieTree(pMovie, [](CZivMovie& movie) { movie.CleanUpBeforeExport(); });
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

void CZivDoc::BuildExportResources()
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
    WalkMovieTree(pMovie, [](CZivMovie& movie) { movie.DeleteUnreferencedObjects(); });
}

void CZivDoc::NumberParentsInTree(CZivMovie* pMovie)
{
    WalkMovieTree(pMovie, [](CZivMovie& movie) {
        if (!movie.CheckLevelsAscend())
            movie.NumberParentsByFirstUse();
    });
}

void CZivDoc::RepairVersion79(CZivMovie* pMovie)
{
    const QxMainWindowState& window = QxMainWindow();
    if (window.fZoom <= 0.0f)
        return;
    MovieTreeOptions options;
    options.bSymbolGlyphs = false;
    // The stored centres are in window units: each movie turns them into
    // canvas units with the window's origin and zoom.
    WalkMovieTree(pMovie, [](CZivMovie& movie) { movie.ConvertRotationCentres(nullptr); }, options);
}

void CZivDoc::TidyMovieTree(CZivMovie* pMovie)
{
    TidyTreeForExport(pMovie);
}

void CZivDoc::RescaleTweenCountsInTree(CZivMovie* pMovie, int oldRate, int newRate)
{
    // Only the key frames whose tweens are counted in frames follow the rate.
    WalkMovieTree(pMovie, [oldRate, newRate](CZivMovie& movie) { movie.RescaleTweensForSpeed(oldRate, newRate); });
}

BOOL CZivDoc::IsKeyFrameInMovieTree(const CKeyFrame* pFrame) const
{
    return WalkMovieTree(m_pMainMovie, [pFrame](CZivMovie& movie) { return movie.FindKeyFrame(pFrame) != -1; });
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

// The checks for 7 and 6 first compile the movie's scripts in a trial write
// and look at the marks they leave.

namespace {

constexpr UINT kIdVersion7Script = 3437;   // "Flash 7 action script"
constexpr UINT kIdVersion6Script = 3438;   // "Flash 6 action script"

// The version-6 answer of the trial compile that the version-7 check of
// the same choice has just made (-1: none). Finding no script that needs
// version 7, that compile went through every script, and the marks for
// version 6 are those of the same scripts compiled the same way: the
// version-6 check takes them instead of compiling everything again.
int g_nVersion6Answer = -1;

BOOL RunScriptProbe(CZivDoc& doc, BOOL bVersion7)
{
    if (!bVersion7 && g_nVersion6Answer >= 0)
        return std::exchange(g_nVersion6Answer, -1) ? TRUE : FALSE;
    return QxRunScriptProbe(doc, bVersion7);
}

// Whether a trial compile asked for now would run (QxRunScriptProbe).
BOOL ScriptProbeWouldRun(const CZivDoc& doc)
{
    const CExportSwf0* pWriter = CSwfExportRun::WriterOf(&doc);
    return !QxIsScriptProbeRunning() && doc.GetMainMovie()
           && !(pWriter && pWriter->IsOpen());
}

// Whether a script action stands outside the components; looked for only
// when the whole tree has one.
BOOL ScriptActionsOutsideComponents(const CZivDoc& doc, const CZivDoc::VersionFeatures& f)
{
    BOOL bFound = FALSE;
    if (f.bScriptActions)
        doc.TreeHasScriptActionsOutsideComponents(doc.GetMainMovie(), bFound);
    return bFound;
}

} // namespace

BOOL CZivDoc::NeedsVersion10(VersionFeatures& features)
{
    const VersionFeatures& f = FindVersionFeatures(features);
    if (f.bVersion10Filter) {
        ApplyFloor(m_nSwfVersion);
        m_strVersionReason = "Flash 10 filter";
        return TRUE;
    }
    if (f.bVersion10ComponentSkin) {
        m_strVersionReason = "Flash 10 component skin";
        return TRUE;
    }
    // An ActionScript 3 document's scripts are version 10 when it is fixed there.
    if (m_nSwfVersion == 10 && ScriptActionsOutsideComponents(*this, f)) {
        m_strVersionReason = "Flash 10 action script";
        return TRUE;
    }
    if (f.bVersion10MotionScript) {
        m_strVersionReason = "Flash 10 motion script";
        return TRUE;
    }
    return FALSE;
}

BOOL CZivDoc::NeedsVersion9(VersionFeatures& features)
{
    const auto* pPreloader = dynamic_cast<const CEffect*>(GetPreloader());
    if (m_bHasPreloader && pPreloader && pPreloader->GetMinPlayerVersion() >= 9) {
        m_strVersionReason = "Flash 9 preloader";
        return TRUE;
    }
    const VersionFeatures& f = FindVersionFeatures(features);
    const struct { BOOL found; const char* reason; } found[] = {
        {f.bVersion9Component, "Flash 9 component"},
        {f.bAnimatedGif, "Animated gif"},
        {f.bImported3D, "Imported 3D object"},
        {f.bVersion9MotionScript, "Flash 9 motion script"},
    };
    for (const auto& feature : found) {
        if (feature.found) {
            m_strVersionReason = feature.reason;
            return TRUE;
        }
    }
    // Scripts are ActionScript 3 in a document of version 9 or later.
    if (m_nSwfVersion > 8 && ScriptActionsOutsideComponents(*this, f)) {
        m_strVersionReason = "Flash 9 action script";
        return TRUE;
    }
    return FALSE;
}

BOOL CZivDoc::NeedsVersion8(VersionFeatures& features)
{
    BOOL bFound = FALSE;
    const auto need = [this](const char* reason) {
        ApplyFloor(m_nSwfVersion);
        m_strVersionReason = reason;
        return TRUE;
    };
    LibraryHasSharedComponents(bFound);
    if (bFound)
        return need("Flash 8 component");
    const VersionFeatures& f = FindVersionFeatures(features);
    if (f.bVersion8MotionScript)
        return need("Flash 8 motion script");
    if (f.bVersion8Effects)
        return need("Flash 8 filter, blend mode, or bitmap caching");
    if (f.bHtmlText && m_bHtmlTextNeedsVersion8)
        return need("Has Html in dynamic text box (minimum Flash version 8)");
    return FALSE;
}

BOOL CZivDoc::NeedsVersion7(VersionFeatures& features)
{
    if (RunScriptProbe(*this, TRUE)) {
        m_strVersionReason = AfxLoadStringOr(kIdVersion7Script, "Flash 7 action script");
        return TRUE;
    }
    if (FindVersionFeatures(features).bImageButtons) {
        m_strVersionReason = "Has image buttons";
        return TRUE;
    }
    return FALSE;
}

BOOL CZivDoc::NeedsVersion6(VersionFeatures& features)
{
    if (RunScriptProbe(*this, FALSE)) {
        m_strVersionReason = AfxLoadStringOr(kIdVersion6Script, "Flash 6 action script");
        return TRUE;
    }
    const VersionFeatures& f = FindVersionFeatures(features);
    if (f.bVersion6MotionScript) {
        m_strVersionReason = "Flash 6 motion script";
        return TRUE;
    }
    if (f.bEmbeddedFonts) {
        m_strVersionReason = "Embedded font";
        return TRUE;
    }
    if (f.bVersion6Component) {
        m_bIncludeVersion6Components = 1;
        m_strVersionReason = "Flash 6 component";
        return TRUE;
    }
    if (f.bVideo) {
        m_strVersionReason = "Video object";
        return TRUE;
    }
    if (f.bHtmlText && !m_bHtmlTextNeedsVersion8) {
        m_strVersionReason = "Has Html in dynamic text box (minimum Flash version 6)";
        return TRUE;
    }
    return FALSE;
}

int CZivDoc::GetContentVersionFrom8()
{
    VersionFeatures features;
    return GetContentVersionFrom8(features);
}

int CZivDoc::GetContentVersionFrom8(VersionFeatures& features)
{
    // Every script an export compiles asks; the movie's content does not
    // change while the file is written, so one export works it out once.
    CExportSwf0* pWriter = CSwfExportRun::WriterOf(this);
    CSwfExportSession* pSession = pWriter && pWriter->HasSession() ? &pWriter->Session() : nullptr;
    if (pSession && pSession->m_nContentVersionFrom8 >= 0)
        return pSession->m_nContentVersionFrom8;
    const int version = NeedsVersion10(features) ? 10 : NeedsVersion9(features) ? 9 : NeedsVersion8(features) ? 8 : 0;
    if (pSession)
        pSession->m_nContentVersionFrom8 = version;
    return version;
}

int CZivDoc::GetSwfVersion()
{
    VersionFeatures features;
    int version = GetContentVersionFrom8(features);
    // A version the author chose (still chosen once the content's needs
    // from 8 up are known) is the answer whatever the scripts need, so
    // their checks are spared: the scripts of an export ask many thousands
    // of times, and the settings dialog works out the minimum on its own.
    if (m_nSwfVersion > 0)
        return m_nSwfVersion;
    if (!version) {
        version = 5;
        // The marks for version 6 start clear before the version-7 compile
        // when it runs, so that they are that compile's own.
        const BOOL bShareCompile = ScriptProbeWouldRun(*this);
        if (bShareCompile)
            SetScriptNeedsVersion6(FALSE);
        if (NeedsVersion7(features)) {
            version = 7;
        } else {
            if (bShareCompile)
                g_nVersion6Answer = ScriptNeedsVersion6() ? 1 : 0;
            if (NeedsVersion6(features))
                version = 6;
        }
        g_nVersion6Answer = -1;
    }
    if (m_nSwfVersion == -2 && version <= 6)
        return 6;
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
