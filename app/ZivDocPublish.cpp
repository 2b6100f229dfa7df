// The document's publishing and movie commands (the SWF with its web page is
// in app/SwfPageCommands.cpp): the statistics of a trial export, the SVG of the current frame, the
// onion-skin settings, the default text colour and the export settings with
// the change of the SWF version.
#include "app/AddMovieToPage.h"
#include "app/AddToWebPageWizard.h"
#include "app/DocMovieCommands.h"
#include "app/WebPageCodeDlgs.h"
#include "app/ExportSettingsDlg.h"
#include "app/MainFrame.h"
#include "app/PublishDlgs.h"
#include "app/SvgOptionsDlg.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "common/MbcsString.h"
#include "common/RunReport.h"
#include "common/TextEscape.h"
#include "common/TextFile.h"
#include "components/MovieComponentVersions.h"
#include "effects/dialogs/PreloaderDlg.h"
#include "effects/dialogs/TemplateDlg.h"
#include "import/vector/ExportSvg.h"
#include "model/Scene.h"
#include "model/ZivMovie.h"
#include "panels/FillDlg.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/SafeFile.h"
#include "platform/StringTable.h"
#include "platform/SystemPath.h"
#include "platform/UserFolders.h"
#include "swf/ExportSwf.h"
#include "view/ZivView.h"
#include "swf/SwfExportRun.h"

#include <algorithm>
#include <cstdlib>
#include <ostream>

namespace {

constexpr UINT kCmdExportSwfHtml = 32948;
constexpr UINT kCmdSwfStatistics = 32977;
constexpr UINT kCmdMovieDependencies = 33070;
constexpr UINT kCmdOnionSkinning = 32961;
constexpr UINT kCmdDefaultTextColor = 33281;
constexpr UINT kCmdExportSettings = 33181;
constexpr UINT kCmdExportSvg = 33184;
constexpr UINT kCmdExportAviMovie = 33303;
constexpr UINT kCmdExportAnimatedGif = 33337, kCmdInstallImageMagick = 33339;
constexpr UINT kCmdAddBlankFrames = 33158;
constexpr UINT kCmdDuplicateLastFrame = 33157;
constexpr UINT kCmdPreloader = 32933;
constexpr UINT kCmdTextEffectTemplates = 32951;

constexpr UINT kSvgFilter = 2810;   // "Scalable Vector Graphics (*.svg)|*.svg||"

} // namespace

// The document's commands of this file are open by the rules of the menus:
// rule A closes them while a clip is edited, rule B does not, rule C only
// while the movie plays or bones are made.
void CZivDoc::OnUpdateMovieWideCommand(CCmdUI* pCmdUI)
{
    OnUpdateMainMovieCommand(pCmdUI);
}

void CZivDoc::OnUpdateTimelineCommand(CCmdUI* pCmdUI)
{
    const CMainFrame* pFrame = CommandFrame();
    BOOL bEnable = !QxMainWindow().bPlaying;
    if (pFrame)
        bEnable = bEnable && !pFrame->m_bPlaying && !pFrame->IsEditingButtonMovie() && !pFrame->m_bBonesMode;
    pCmdUI->Enable(bEnable);
}

void CZivDoc::OnUpdateOpenCommand(CCmdUI* pCmdUI)
{
    const CMainFrame* pFrame = CommandFrame();
    BOOL bEnable = !QxMainWindow().bPlaying;
    if (pFrame)
        bEnable = bEnable && !pFrame->m_bPlaying && !pFrame->m_bBonesMode;
    pCmdUI->Enable(bEnable);
}

void CZivDoc::MapPublishCommands(CCmdMapOf<CZivDoc>& map)
{
    map.MapCommand(kCmdExportSwfHtml, &CZivDoc::OnExportSwfHtml);
    QxMapWebPageCommands(map);
    QxMapAddToPageCommands(map);
    QxMapAddToWebPageWizard(map);
    map.MapUpdate(kCmdExportSwfHtml, &CZivDoc::OnUpdateMovieWideCommand);
    map.MapCommand(kCmdSwfStatistics, &CZivDoc::OnSwfStatistics);
    map.MapUpdate(kCmdSwfStatistics, &CZivDoc::OnUpdateMovieWideCommand);
    map.MapCommand(kCmdMovieDependencies, QxShowMovieDependencies);
    map.MapUpdate(kCmdMovieDependencies, &CZivDoc::OnUpdateMovieWideCommand);
    map.MapCommand(kCmdExportSettings, &CZivDoc::OnExportSettings);
    map.MapUpdate(kCmdExportSettings, &CZivDoc::OnUpdateMovieWideCommand);
    map.MapCommand(kCmdOnionSkinning, &CZivDoc::OnOnionSkinning);
    map.MapUpdate(kCmdOnionSkinning, [](CZivDoc& doc, CCmdUI* pCmdUI) {
        doc.OnUpdateTimelineCommand(pCmdUI);
        pCmdUI->SetCheck(doc.m_bOnionSkinning ? 1 : 0);
    });
    map.MapCommand(kCmdDefaultTextColor, &CZivDoc::OnDefaultTextColor);
    map.MapUpdate(kCmdDefaultTextColor, &CZivDoc::OnUpdateOpenCommand);
    map.MapCommand(kCmdExportSvg, QxExportSvg);
    map.MapUpdate(kCmdExportSvg, &CZivDoc::OnUpdateMovieWideCommand);
    map.MapCommand(kCmdExportAviMovie, QxExportAviMovie);
    map.MapUpdate(kCmdExportAviMovie, &CZivDoc::OnUpdateMovieWideCommand);
    map.MapCommand(kCmdExportAnimatedGif, QxExportAnimatedGif);
    map.MapUpdate(kCmdExportAnimatedGif, &CZivDoc::OnUpdateMovieWideCommand);
    map.MapCommand(kCmdInstallImageMagick, QxShowInstallImageMagick);
    map.MapUpdate(kCmdInstallImageMagick, &CZivDoc::OnUpdateMovieWideCommand);
    map.MapCommand(kCmdAddBlankFrames, QxAddBlankFrames);
    map.MapUpdate(kCmdAddBlankFrames, &CZivDoc::OnUpdateTimelineCommand);
    map.MapCommand(kCmdDuplicateLastFrame, QxDuplicateLastFrame);
    map.MapUpdate(kCmdDuplicateLastFrame, &CZivDoc::OnUpdateTimelineCommand);
    map.MapCommand(kCmdPreloader, QxRunPreloaderDialog);
    map.MapUpdate(kCmdPreloader, [](CZivDoc& doc, CCmdUI* pCmdUI) {
        doc.OnUpdateMovieWideCommand(pCmdUI);
        pCmdUI->SetCheck(doc.m_bHasPreloader ? 1 : 0);
    });
    map.MapCommand(kCmdTextEffectTemplates, QxRunTextEffectTemplates);
    map.MapUpdate(kCmdTextEffectTemplates, [](CZivDoc&, CCmdUI* pCmdUI) {
        const QxMainWindowState& mw = QxMainWindow();
        pCmdUI->Enable(!mw.bEditingButtonMovie && !mw.bBonesMode);
    });
}

// Nothing happens while the movie plays (FALSE); otherwise the canvas mode
// ends and the command goes on.
BOOL CZivDoc::BeginDocumentCommand(BOOL bEndOverlay, BOOL bEndPoints)
{
    CMainFrame* pFrame = CommandFrame();
    if (QxMainWindow().bPlaying || (pFrame && pFrame->m_bPlaying))
        return FALSE;
    if (pFrame)
        pFrame->EndCurrentMode(bEndOverlay, bEndPoints);
    return TRUE;
}

namespace {

// The project's file name without its folder and its extension; empty for
// a project never saved.
void InvalidateView(CMainFrame* pFrame)
{
    if (pFrame)
        if (CZivView* pView = pFrame->GetView())
            pView->Invalidate(TRUE);
}

} // namespace

void QxExportSvg(CZivDoc& doc)
{
    if (!doc.BeginDocumentCommand(1, 1))
        return;
    CSvgOptionsDlg options(doc.CommandFrame());
    if (options.DoModal() != IDOK)
        return;
    CFileDialog save(FALSE, "svg", QxExportName(doc.GetPathName()), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                     AfxLoadStringOr(kSvgFilter, "Scalable Vector Graphics (*.svg)|*.svg||"), doc.CommandFrame());
    save.SetInitialFolder(CFileDialog::FolderOf(doc.GetPathName()));
    if (save.DoModal() != IDOK)
        return;
    // The shapes are those of the main movie, whichever timeline is open.
    CCurrentMovieSaver saver(&doc);
    saver.SetMovie(doc.GetMainMovieHolder());
    CRunReport report(&QxMessageBoxAsker());
    {
        CRunScope scope(report);
        CExportSvg(save.GetPathName(), &doc).Write(options.m_nScope);
    }
    saver.Restore();
}

void CZivDoc::OnSwfStatistics()
{
    if (!BeginDocumentCommand(1, 1))
        return;
    // The run outlives the export: its writer's counters are read after.
    const CSwfExportRun run(*this);
    CRunReport report;
    const CRunScope reportScope(report);
    if (!ExportSwf("", 1, 0, 1))
        return;
    const CString temporary = GetExportTemporaryFolder() + "~temp2.swf";
    CExportSwf0* pWriter = &run.Writer();
    const LONGLONG bytes = pWriter->GetBytesFlushed();
    long long size = SafeFile::Size(temporary);
    if (size < 0)
        size = bytes;
    SafeFile::Remove(temporary);
    // The counters are read before the version is asked for: its script
    // probe writes through the same writer.
    const LONGLONG soundBytes = pWriter->m_nSoundBytes;
    const LONGLONG bitmapBytes = pWriter->m_nBitmapBytes;
    const LONGLONG scriptBytes = pWriter->m_nScriptBytes;
    const int version = GetSwfVersion();
    CSwfStatisticsDlg dialog(soundBytes, bitmapBytes, scriptBytes, bytes, size, m_bHasPreloader, version, this,
                             CommandFrame());
    dialog.DoModal();
}

void CZivDoc::OnOnionSkinning()
{
    if (!BeginDocumentCommand(1, 1))
        return;
    COnionSkinningDlg dialog(m_bOnionSkinning, m_nOnionFramesBefore, m_nOnionFramesAfter);
    if (dialog.DoModal() != IDOK)
        return;
    m_bOnionSkinning = dialog.m_bOnionSkinning;
    m_nOnionFramesBefore = dialog.m_nFramesBefore;
    m_nOnionFramesAfter = dialog.m_nFramesAfter;
    InvalidateView(CommandFrame());
}

void CZivDoc::OnDefaultTextColor()
{
    if (!BeginDocumentCommand(1, 1))
        return;
    CBasicColorNoTransDlg picker(m_crDefaultText, CommandFrame());
    if (picker.DoModal() != IDOK)
        return;
    m_crDefaultText = picker.GetColor();
}

BOOL QxConfirmFlashVersionChange(CZivDoc& doc, int oldIndex, int newIndex, int nMinimumVersion)
{
    // The automatic entry exports the minimum version: for a movie that
    // needs version 9 it is an ActionScript 3 export like "9" itself.
    const auto version = [nMinimumVersion](int index) {
        return index <= 0 || index > 7 ? nMinimumVersion : index == 7 ? 16 : index + 4;
    };
    return doc.ConfirmVersionChange(version(oldIndex), version(newIndex), FALSE);
}

BOOL CZivDoc::ConfirmFlashVersionChange(int oldIndex, int newIndex)
{
    return QxConfirmFlashVersionChange(*this, oldIndex, newIndex, GetMinimumSwfVersion());
}

int CZivDoc::GetMinimumSwfVersion()
{
    VersionFeatures features;
    if (NeedsVersion10(features))
        return 10;
    if (NeedsVersion9(features))
        return 9;
    if (NeedsVersion8(features))
        return 8;
    if (NeedsVersion7(features))
        return 7;
    if (NeedsVersion6(features))
        return 6;
    return 5;
}

void CZivDoc::OnExportSettings()
{
    if (!BeginDocumentCommand(1, 0))
        return;
    // A trial export at a fixed quality lets the checks of the version see
    // everything that the movie writes; it may raise the version's floor.
    const int backgroundQuality = m_nBackgroundJpegQuality;
    const int quality = m_nJpegQuality;
    m_nBackgroundJpegQuality = m_nJpegQuality = 50;
    {
        CRunReport report;
        const CRunScope reportScope(report);
        ExportSwf("", 1, 0, 1);
    }
    SafeFile::Remove(GetExportTemporaryFolder() + "~temp2.swf");
    m_nBackgroundJpegQuality = backgroundQuality;
    m_nJpegQuality = quality;

    CExportSettingsDlg dialog(*this, GetMinimumSwfVersion());
    if (dialog.DoModal() != IDOK)
        return;
    ApplyExportSettings(dialog);
}

void CZivDoc::ApplyExportSettings(const CExportSettingsDlg& d)
{
    m_nJpegQuality = std::clamp(std::atoi(d.m_strJpegQuality), 0, 100);
    m_nSkinJpegQuality = std::clamp(d.m_nSkinQuality, 0, 100);
    m_nAdpcmBits = d.m_nWavIndex + 2;
    QxChangeSwfVersion(*this, CExportSettingsDlg::StoredVersionOf(d.m_nVersionIndex, m_nSwfVersion),
                       std::atoi(d.m_strMinVersion));
    m_bMediaAtStart = d.m_nPlacementIndex == 0 ? 1 : 0;
    m_bLoop = d.m_bLoop;
    m_bWindowModeTransparent = d.m_bTransparent;
    m_bAllowFullScreen = d.m_bAllowFullScreen;
    m_bMobileViewport = d.m_bViewport;
    m_nEmbedMethod = d.m_nEmbedMethod;
    m_bHtmlTextNeedsVersion8 = d.m_bHtmlText;
    m_nPlaybackSecurity = d.m_nPlaybackSecurity;
    m_bTextVariableIsObjectName = d.m_bTextVariable;
    m_bIncludeVersion6Components = d.m_bVersion6Components;
    m_bIncludeVersion8Components = d.m_bVersion8Components;
    m_bExportTransitionsGif = d.m_bTransitions;
    m_bCompressSwf = d.m_bCompress;
    m_nAlphaImageCompression = d.m_nAlphaCompression;
    m_strFlashVars = d.m_strFlashVars;
    m_strMetadataTitle = d.m_strMetaTitle;
    m_strMetadataDescription = d.m_strMetaDescription;
    m_strSwfSubfolder = d.m_strSubfolder;
    SetModifiedFlag(TRUE);
}

namespace {

// The version an export writes for a stored choice: a fixed one as it is,
// the automatic one the minimum, a new project's at least 6.
int EffectiveVersion(int stored, int minimum)
{
    if (stored > 0)
        return stored;
    return stored == -2 ? std::max(minimum, 6) : minimum;
}

} // namespace

void QxChangeSwfVersion(CZivDoc& doc, int nNewVersion, int nMinimumVersion)
{
    const int oldVersion = doc.m_nSwfVersion;
    doc.m_nSwfVersion = nNewVersion;
    doc.m_nSwfVersionWord = nNewVersion;
    // The player's names that scripts may use follow the version.
    doc.UpdateAS3CatalogueForVersion();
    if (nNewVersion == oldVersion)
        return;
    // The roads are told apart by what the export writes, so that the
    // automatic choice of a movie that needs version 9 counts as 9.
    const int before = EffectiveVersion(oldVersion, nMinimumVersion);
    const int after = EffectiveVersion(nNewVersion, nMinimumVersion);
    if (before <= 8 && after >= 9) {
        // The components are converted with the code taken out.
        QxRemoveAS1CodeAfterBackup(doc);
    } else {
        if (before >= 9 && after <= 8)
            doc.BackupBeforeVersionChange();
        QxConvertMovieComponents(doc, before, after);
    }
    if (CMainFrame* pFrame = doc.CommandFrame())
        pFrame->RefreshPropertiesPanel();
}
