// The document's SWF export: the entry that every SWF of the program goes
// through, and the ActionScript 1/2 driver that writes the header, the
// pre-passes, the frames of the main movie, the frame count and the End tag,
// and finishes the file.
#include "app/ZivDoc.h"
#include "app/MainFrame.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/ShapeParent.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/UserFolders.h"
#include "swf/ExportDriver.h"
#include "swf/ExportSwf.h"

#include <algorithm>
#include <memory>

CExportSwf0* CZivDoc::EnsureExportSwf()
{
    if (!m_pOwnedExportSwf) {
        m_pOwnedExportSwf = std::make_shared<CExportSwf0>();
        m_pOwnedExportSwf->SetDocument(this);
    }
    m_pExportSwf = m_pOwnedExportSwf.get();
    return m_pExportSwf;
}

CString CZivDoc::GetExportTemporaryFolder() const
{
    const CString folder = UserFolders::TempFolder();
    return folder.IsEmpty() ? folder : folder + "/";
}

// The scripts leave the objects for the length of the export only: the
// author's work stays in the document.
void CZivDoc::RemoveUnexportableMotionScripts(CZivMovie* pMovie, const CString& clipName, CStringArray& lines)
{
    if (!pMovie)
        return;
    for (int i = 0; i < pMovie->GetShapeParentCount(); ++i) {
        CShapeParent* pParent = pMovie->GetShapeParent(i);
        if (!pParent)
            continue;
        for (int k = pParent->GetMotionScriptCount() - 1; k >= 0; --k) {
            CMotionScriptEffect* pScript = pParent->GetMotionScript(k);
            if (!pScript || !(pScript->IsHtml5Only() || pScript->IsScriptFileMissing()))
                continue;
            CString name, script;
            pParent->GetName(name);
            pScript->GetScriptName(script);
            CString line = name;
            if (!clipName.IsEmpty())
                line += " in " + clipName;
            if (pScript->IsHtml5Only())
                line += ", Html5 motion script \"" + script + "\" removed";
            else
                line += ", motion script \"" + script + "\" removed due to missing script";
            lines.Add(line);
            m_ParkedMotionScripts.push_back({pParent, k, pScript});
            pParent->m_MotionScripts.RemoveAt(k);
        }
        CZivMovie* pClip = pParent->GetClipMovie();
        if (pClip && pClip != pMovie && !pClip->m_bButtonMovie) {
            CString clip;
            pParent->GetName(clip);
            RemoveUnexportableMotionScripts(pClip, clip, lines);
        }
    }
}

void CZivDoc::RestoreMotionScripts()
{
    // Last taken, first put back: every script returns to its own position.
    for (auto it = m_ParkedMotionScripts.rbegin(); it != m_ParkedMotionScripts.rend(); ++it)
        it->pParent->m_MotionScripts.InsertAt(it->index, it->pScript);
    m_ParkedMotionScripts.clear();
}

void CZivDoc::OnExportSwf()
{
    CMainFrame* pMainFrame = QxGetMainFrame();
    if (QxMainWindow().bPlaying || (pMainFrame && (pMainFrame->m_bPlaying || pMainFrame->m_bPlayOnce
                                                   || pMainFrame->m_bPlayLoop || pMainFrame->m_bSingleStep)))
        return;
    if (pMainFrame)
        pMainFrame->EndCurrentMode(TRUE, TRUE);
    if (m_bHasPreloader && m_pMainMovie && m_pMainMovie->GetKeyFrameCount() == 1)
        AfxMessageBox("It is generally not a good idea to have a one key frame movie with a preloader. It is "
                      "suggested that you increase the number of key frames to two.",
                      MB_ICONINFORMATION);
    // The project's name without its folder and its extension.
    CString name;
    const CString project = GetPathName();
    const int slash = std::max(project.ReverseFind('\\'), project.ReverseFind('/'));
    if (slash >= 0) {
        name = project.Mid(slash + 1);
        name = name.Left(std::max(0, name.GetLength() - 4));
    }
    CFileDialog dialog(FALSE, "swf", name, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_EXPLORER,
                       "Flash Movie (*.swf)|*.swf||", pMainFrame);
    if (dialog.DoModal() != IDOK)
        return;
    m_strSwfExportPath = dialog.GetPathName();
    ExportSwf(m_strSwfExportPath, TRUE, TRUE, FALSE);
}

BOOL CZivDoc::ExportSwf(LPCTSTR path, BOOL bPublish, BOOL bToDestination, BOOL bPreview)
{
    if (!m_pMainMovie)
        return FALSE;
    CStringArray lines;
    RemoveUnexportableMotionScripts(m_pMainMovie, CString(), lines);
    if (lines.GetSize() > 0) {
        CString text = "The following motion scripts cannot be exported and are left out of the SWF file:";
        for (int i = 0; i < lines.GetSize(); ++i)
            text += "\r\n" + lines[i];
        AfxMessageBox(text, MB_OK);
    }
    BOOL bResult = FALSE;
    if (GetSwfVersion() > 8) {
        if (QxExport().exportAS3)
            bResult = QxExport().exportAS3(*this, path, bPublish, bToDestination, bPreview);
        else
            AfxMessageBox("SWF file was not created.");
    } else {
        bResult = ExportSwfAS12(path, bPublish, bToDestination);
    }
    RestoreMotionScripts();
    return bResult;
}

BOOL CZivDoc::ExportSwfAS12(LPCTSTR path, BOOL bPublish, BOOL bToDestination)
{
    CExportSwf0* pWriter = EnsureExportSwf();
    const CString target = path ? path : "";
    m_nVideoHolderId = -1;
    const BOOL bTemplate = target.GetLength() >= 4 && target.Right(4).CompareNoCase(".swt") == 0;
    auto stop = [&](BOOL bAborted) {
        if (!bAborted)
            pWriter->Close(TRUE);
        m_pMainMovie->ClearFrameMarks();
        ClearExportIds();
        ClearExportResources();
        return FALSE;
    };

    ClearExportResources();
    TidyTreeForExport(m_pMainMovie);
    const int version = GetSwfVersion();
    if (!pWriter->Begin(version))
        return stop(FALSE);
    pWriter->SetCompression(m_bCompressSwf);
    pWriter->WriteFrameRect(m_nMovieWidth, m_nMovieHeight);
    pWriter->WriteFixed8(m_nFrameRate);

    // Frames of the main movie: every visible key frame but the last brings
    // its tween frames and itself, the last one frame.
    int frames = 1;
    const int visible = m_pMainMovie->GetVisibleFrameCount();
    for (int n = 0; n + 1 < visible; ++n) {
        CKeyFrame* pFrame = m_pMainMovie->GetKeyFrame(m_pMainMovie->FindNthKeyFrameIndex(n));
        if (pFrame)
            frames += pFrame->GetTweenCount(this) + 1;
    }
    pWriter->WriteFrameCountPlaceholder(frames);
    if (version >= 8)
        pWriter->WriteFileAttributes(m_bNetworkAccess ? 1 : 0, m_strMetaTitle, m_strMetaDescription, FALSE);
    pWriter->WriteSetBackgroundColor(m_crBackground);
    if (bTemplate)
        pWriter->WriteEmptyTag51();
    m_nPreloaderFrames = 0;

    ClearExportResources();
    PrepareMovieTree(m_pMainMovieHolder);
    PrepareExport(m_pMainMovie);
    BuildExportResources();
    ClearExportFlags(m_pMainMovie);

    int counter = 0;
    if (!m_pMainMovie->ExportSwfFonts(&counter))
        return stop(FALSE);
    if (!m_pMainMovie->ExportSwfBitmaps(&counter))
        return stop(TRUE);

    if (frames + m_nPreloaderFrames > 16000) {
        AfxMessageBox("There are more than 16,000 frames (key frames plus tweens). SWF cannot be created.");
        m_pMainMovie->AbortSwfExport();
        return stop(TRUE);
    }
    m_nTrailingFrames = 0;
    if (!m_pMainMovie->WriteSwfBody(nullptr, &counter, bPublish, FALSE, bTemplate, FALSE, TRUE, TRUE))
        return stop(TRUE);
    m_pMainMovie->ClearFrameMarks();
    if (m_pMainMovie->GetKeyFrameCount() == 1 && m_bHasPreloader && m_nPreloaderFrames > 0)
        m_nPreloaderFrames += 2;

    pWriter->PatchFrameCount(frames + m_nPreloaderFrames + m_nTrailingFrames);
    pWriter->WriteEndTag();
    BOOL bWritten;
    if (bToDestination) {
        bWritten = pWriter->Finish(target);
        if (!bWritten)
            pWriter->Close(TRUE);   // the temporary file does not stay behind
    } else {
        bWritten = pWriter->Finish(GetExportTemporaryFolder() + "~temp2.swf");
        pWriter->Close(TRUE);
    }
    ClearSharedExportLinks();
    ClearExportIds();
    ClearExportResources();
    return bWritten && !pWriter->HasFailed();
}
