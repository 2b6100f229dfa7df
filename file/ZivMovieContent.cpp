// The content block of a movie in the project stream, and the header and
// settings records that begin every stream.
#include "actions/Action.h"
#include "effects/Effect.h"
#include "file/DeferredHistoryPurge.h"
#include "file/ZivFile.h"
#include "file/ZivSettingsTable.h"
#include "file/ZivTagStream.h"
#include "import/ShapeBitmap.h"
#include "media/SwfSound.h"
#include "model/KeyFrame.h"
#include "model/Scene.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "text/fonts/GlyphHolder.h"
#include "text/fonts/ShapeFont.h"

#include <cstring>
#include <set>

int CZivMovie::SaveContent(ZivOutStream& out, CZivMovieHolder* pHolder)
{
    if (m_bComponentMovie)
        return 1;
    CZivProjectFile* pDoc = QxProjectFileOf(m_pDocument);
    if (pDoc)
        m_nSaveIndex = ++QxProjectOf(pDoc)->m_nMovieSaveCounter;
    CCurrentMovieSaver saver(pDoc);
    if (pDoc)
        saver.SetMovie(pHolder);
    // The history ends here, unless the save defers its end until its
    // file is in place.
    if (!CDeferredHistoryPurge::SetAsideFor(*this))
        PurgeUnusedVertexParents();
    // Every shape, glyph and asset record names its definition by its index.
    CIndexedLookups lookups(*this);

    out.Line("$fnm$");
    out.Item("$si$", m_nSaveIndex);
    out.Item("$nr$", GetVisibleFrameCount());
    out.Item("$des$", m_Description);
    out.Item("$lnk$", m_LinkageName);
    out.Item("$cl$", m_ClassName);
    out.Item("$bc$", m_BaseClassName);
    out.Item("$ex$", m_bIncludeInExport ? 1 : 0);

    out.Item("$nso$", GetSoundCount());
    out.Item("$nbi$", GetShapeBitmapCount());
    out.Item("$ncp$", GetCharGlyphParentCount());
    out.Item("$nfo$", GetShapeFontCount());
    out.Item("$ngp$", GetSymbolGlyphParentCount());
    out.Item("$nho$", GetGlyphHolderCount());
    out.Item("$nbp$", GetBonesParentCount());
    out.Item("$nsp$", GetShapeParentCount());
    out.Item("$nfr$", GetKeyFrameCount());

    auto fail = [&](const char* text) {
        if (pDoc)
            QxRecordContextOf(pDoc)->WriteBugReport(text);
        else
            out.Context().WriteBugReport(text);
        if (pDoc)
            saver.Restore();
        return 0;
    };
    for (int i = 0; i < m_Sounds.GetSize(); ++i) {
        CSwfSound* pSound = m_Sounds[i];
        if (!pSound || !pSound->Save(out, pDoc))
            return fail("saving m_Sounds -- pSound->Save(out)");
    }
    for (int i = 0; i < m_ShapeBitmaps.GetSize(); ++i) {
        CShapeBitmap* pBitmap = m_ShapeBitmaps[i];
        if (!pBitmap || !pBitmap->Save(out, pDoc))
            return fail("saving m_ShapeBitmaps -- pBitmap->Save(out)");
    }
    // Each list after the ones its records refer to: glyphs name their
    // parents, texts their fonts, symbols their holders.
    const auto saveParents = [&](const QxSlotList<CShapeParent>& list) {
        for (int i = 0; i < list.GetSize(); ++i) {
            CShapeParent* pShape = list.GetAt(i);
            if (!pShape || !pShape->SaveParent(out, pDoc, 1))
                return false;
        }
        return true;
    };
    if (!saveParents(m_CharGlyphParents))
        return fail("saving m_CharGlyphParents -- pShape->Save(out)");
    for (int i = 0; i < m_ShapeFonts.GetSize(); ++i) {
        CShapeFont* pFont = m_ShapeFonts[i];
        if (!pFont || !pFont->Save(out, pDoc, 1))
            return fail("saving m_ShapeFonts -- pFont->Save(out)");
    }
    if (!saveParents(m_SymbolGlyphParents))
        return fail("saving m_SymbolGlyphParents -- pShape->Save(out)");
    for (int i = 0; i < m_GlyphHolders.GetSize(); ++i) {
        CGlyphHolder* pHolder = m_GlyphHolders[i];
        if (!pHolder || !pHolder->Save(out, pDoc, 1))
            return fail("saving m_GlyphHolders -- pHolder->Save(out)");
    }
    if (!saveParents(m_BonesParents))
        return fail("saving m_BonesParents -- pShape->Save(out)");
    if (!saveParents(m_ShapeParents))
        return fail("saving m_ShapeParents -- pShape->Save(out)");
    for (int i = 0; i < m_KeyFrames.GetSize(); ++i) {
        CKeyFrame* pFrame = m_KeyFrames[i];
        if (!pFrame || !pFrame->Save(out, pDoc, 0))
            return fail("saving m_KeyFrames -- pFrame->Save(out)");
    }
    if (pDoc)
        saver.Restore();
    return out.Good() ? 1 : 0;
}

int CZivMovie::ReadClipFields(ZivInStream& in)
{
    ZivRecordContext& ctx = in.Context();
    ctx.m_LoadingClass = "CZivMovie";
    char line[kZivTextLimit + 1];
    if (!in.ExpectTag(line, "$si$"))
        return 0;
    m_nSaveIndex = in.ReadInt(line);
    if (!in.ExpectTag(line, "$nr$"))
        return 0;
    in.ReadInt(line);
    if (m_pDocument)
        m_pDocument->m_NumberedMovies.push_back(this);
    if (!in.ExpectTag(line, "$des$"))
        return 0;
    m_Description = in.ReadText(line);
    if (!in.ExpectTag(line, "$lnk$"))
        return 0;
    m_LinkageName = in.ReadText(line);
    if (ctx.m_FileVersion >= 96) {
        if (!in.ExpectTag(line, "$cl$"))
            return 0;
        m_ClassName = in.ReadText(line, kZivTextLimit + 1);
        if (!in.ExpectTag(line, "$bc$"))
            return 0;
        m_BaseClassName = in.ReadText(line, kZivTextLimit + 1);
        int flag = 1;
        if (!in.ReadIntItem(line, "$ex$", nullptr, nullptr, flag, 1))
            return 0;
        m_bIncludeInExport = flag;
    }
    return 1;
}

namespace {

void ClearSaveNumbers(CZivMovie* pMovie, std::set<const CZivMovie*>& visited)
{
    if (pMovie == nullptr || !visited.insert(pMovie).second)
        return;
    pMovie->SetSaveIndexUnlessComponent(0);
    const auto clips = [&](const QxSlotList<CShapeParent>& list) {
        for (int i = 0; i < list.GetSize(); ++i) {
            if (CShapeParent* pParent = list.GetAt(i))
                ClearSaveNumbers(pParent->GetClipMovie(), visited);
        }
    };
    clips(pMovie->m_ShapeParents);
    clips(pMovie->m_SymbolGlyphParents);
}

} // namespace

void ZivClearMovieSaveNumbers(CZivProjectFile* pDoc)
{
    const CZivProject* pProject = QxProjectOf(pDoc);
    if (pProject == nullptr)
        return;
    std::set<const CZivMovie*> visited;
    ClearSaveNumbers(pProject->GetMainMovie(), visited);
    for (int i = 0; i < pProject->GetLibMovieClipCount(); ++i)
        ClearSaveNumbers(pProject->GetLibMovieClip(i), visited);
}

// ---------------------------------------------------------------------------
// Header and settings

int ZivWriteHeader(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bTraceImage)
{
    const CZivProject& project = *QxProjectOf(pDoc);
    out.Item("$v$", project.m_nProjectFileVersion);
    out.Item("$mw$", project.m_nMovieWidth);
    out.Item("$mh$", project.m_nMovieHeight);
    out.Item("$fr$", project.m_nFrameRate);
    out.Item("$bgc$", project.m_crBackground);
    // The tracing image is kept with its full path; the file names it
    // relative to the project's folder when it lies below it.
    out.Item("$jpeg$", bTraceImage ? project.MakeRelativePath(project.m_strBackgroundImageFile) : CString());
    // The background image's offset from the movie origin and the JPEG
    // quality the exports give it.
    out.Item("$xi$", static_cast<int>(project.m_BackgroundImageOffset.x));
    out.Item("$yi$", static_cast<int>(project.m_BackgroundImageOffset.y));
    out.Item("$q$", project.m_nBackgroundJpegQuality);
    out.Item("$sq$", project.m_JpegQuality);
    out.Item("$sb$", project.m_WavCompressionBits);
    out.Item("$dt$", project.m_nDefaultTweens);
    return out.Good() ? 1 : 0;
}

void ZivWriteDocumentObjects(ZivOutStream& out, CZivProjectFile* pDoc)
{
    const CZivProject& project = *QxProjectOf(pDoc);
    // Each object writes its own record, its tag first. A failed write
    // leaves the rest of the project to be saved.
    if (auto* pPreloader = dynamic_cast<CEffect*>(project.GetPreloader()))
        pPreloader->Save(out, pDoc);
    if (auto* pScript = dynamic_cast<CAction*>(project.GetJQueryScript()))
        pScript->Save(out, pDoc);
}

void ZivWriteSettings(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bRMode)
{
    CZivProject& project = *QxProjectOf(pDoc);
    if (bRMode && !project.m_RMode.IsEmpty())
        out.Item("$rmode$", project.m_RMode);
    for (const ZivSetting& s : ZivSettings()) {
        if (std::strcmp(s.tag, "$rmode$") == 0)
            continue;
        if (s.kind == ZivSetting::Text)
            out.Item(s.tag, s.text(project));
        else
            out.Item(s.tag, s.number(project));
    }
}
