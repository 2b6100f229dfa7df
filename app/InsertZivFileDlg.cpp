/*
 * Runs the two insert commands and the dialogs behind them. QxRunInsertMovie prepares the
 * document, runs one of the dialogs, and inserts the prepared frames only when the dialog ends
 * with kAdd. The dialogs leave listing and previewing to CTemplateDlg, and their overrides tell it
 * which file an entry stands for and how the loaded frames are fitted. The start and end frames
 * pass from the dialog to the command, while the frames themselves wait in the current movie. The
 * cleanup at the end therefore runs after Cancel too.
 */
#include "app/InsertZivFileDlg.h"

#include "app/LibraryGalleries.h"
#include "app/MainFrame.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/FolderDialog.h"
#include "effects/dialogs/ParameterDlgParts.h"
#include "model/ZivMovie.h"
#include "platform/StringTable.h"

#include <memory>

namespace {

constexpr UINT kInsertMovieHelp = 4566;    // "Context Help\insertmovie.htm"
constexpr UINT kAnimatedArtHelp = 4567;    // "Context Help\animatedart.htm"

// The public constructors call this while building the base, so it takes the app as an argument.
// Without an app the dialog starts with an empty folder.
CString FolderOf(CZivApp* pApp, BOOL bAnimatedArt)
{
    if (!pApp)
        return CString();
    return bAnimatedArt ? pApp->m_strAnimatedArtFolder : pApp->m_strInsertMovieFolder;
}

} // namespace

CInsertZivFileDlg::CInsertZivFileDlg(CZivApp* pApp, CZivDoc* pDoc, CMainFrame* pMainFrame, int nStartKeyFrame,
                                     CWnd* pParent)
    : CInsertZivFileDlg(IDD, "Insert Movie", FolderOf(pApp, FALSE), pApp, pDoc, pMainFrame, nStartKeyFrame, pParent)
{
}

CInsertZivFileDlg::CInsertZivFileDlg(UINT nTemplate, const CString& caption, const CString& folder, CZivApp* pApp,
                                     CZivDoc* pDoc, CMainFrame* pMainFrame, int nStartKeyFrame, CWnd* pParent)
    : CTemplateDlg(nTemplate, caption, FALSE, folder, pApp, pDoc, pMainFrame, nStartKeyFrame, pParent)
{
    // Mapped for the clip art dialog too, which adds no such button.
    MapCommand(IDC_BROWSE, &CInsertZivFileDlg::OnChooseFolder);
}

void CInsertZivFileDlg::BuildControls()
{
    CTemplateDlg::BuildControls();
    // Where the text and font are in the templates dialog: the folder.
    AddStatic("Folder", IDC_STATIC, 6, 6, 36, 9);
    AddEdit(IDC_FOLDER, 44, 4, 300, 13, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER);
    AddButton("...", IDC_BROWSE, 348, 4, 16, 13);
}

BOOL CInsertZivFileDlg::OnInitDialog()
{
    CTemplateDlg::OnInitDialog();
    // The clip art dialog also comes through here, but builds no folder field.
    if (GetDlgItem(IDC_FOLDER))
        SetDlgItemText(IDC_FOLDER, m_Folder);
    return TRUE;
}

void CInsertZivFileDlg::OnChooseFolder()
{
    if (m_Busy)
        return;
    CFolderDialog folders("Select Folder", m_Folder, this, BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE);
    if (folders.DoModal() != IDOK || folders.GetFolderPath().IsEmpty())
        return;
    const CString folder = folders.GetFolderPath();
    SetDlgItemText(IDC_FOLDER, folder);
    // Remembered at once, so the choice holds for the next insertion even if this dialog is
    // cancelled.
    if (m_pApp)
        m_pApp->m_strInsertMovieFolder = folder;
    ShowFolder(folder);
}

CString CInsertZivFileDlg::EntryOfFile(const CString& title) const
{
    return title + ".ziv";
}

// Joins with exactly one slash: "C:/Movies" and "Intro.ziv" give "C:/Movies/Intro.ziv". An empty
// folder gives the bare entry.
CString CInsertZivFileDlg::FileOfEntry(const CString& entry) const
{
    CString folder = m_Folder;
    if (!folder.IsEmpty() && folder.Right(1) != "/")
        folder += "/";
    return folder + entry;
}

// Fits the loaded frames to the dialog's settings; 0 when there is no current movie. The template
// test keeps the clip art dialog, which has its own number, from overwriting the remembered movie
// folder.
int CInsertZivFileDlg::PrepareLoadedFrames()
{
    // The folder of every file previewed is the next insertion's.
    if (m_pApp && GetTemplateID() == IDD) {
        const int slash = m_TemplatePath.ReverseFind('/');
        // For "C:/Movies/Intro.ziv" the slash is at 9, which leaves "C:/Movies". A path with no
        // slash, or only a leading one, changes nothing.
        if (slash > 0)
            m_pApp->m_strInsertMovieFolder = m_TemplatePath.Left(slash);
    }
    CZivMovie* pMovie = m_pDoc ? m_pDoc->GetCurrentMovie() : nullptr;
    return pMovie ? pMovie->ApplyInsertSettings(m_Stretch, m_XOffset, m_YOffset, m_Speed, m_RequestedLength) : 0;
}

UINT CInsertZivFileDlg::GetHelpTopic() const
{
    return kInsertMovieHelp;
}

CAnimatedArtDlg::CAnimatedArtDlg(CZivApp* pApp, CZivDoc* pDoc, CMainFrame* pMainFrame, int nStartKeyFrame,
                                 CWnd* pParent)
    : CInsertZivFileDlg(IDD, "Animated Clip Art", FolderOf(pApp, TRUE), pApp, pDoc, pMainFrame, nStartKeyFrame,
                        pParent)
{
    m_strNotice = AfxLoadStringOr(QX_IDS_LIBRARY_NOTICE, "");
    CZivApp::ReplaceProductName(m_strNotice);
}

void CAnimatedArtDlg::BuildControls()
{
    // Goes past the direct base on purpose: its version would add the folder row where the notice
    // stands.
    CTemplateDlg::BuildControls();
    // The folder is the library's; the terms of use stand in its place.
    AddEdit(IDC_NOTICE, 6, 4, 350, 34, ES_MULTILINE | ES_READONLY | WS_VSCROLL | WS_BORDER);
}

BOOL CAnimatedArtDlg::OnInitDialog()
{
    CInsertZivFileDlg::OnInitDialog();
    SetDlgItemText(IDC_NOTICE, m_strNotice);
    return TRUE;
}

// The entries here are bare titles, so the extension is added on the way to the file: "Cat"
// becomes "Cat.ziv" in the folder.
CString CAnimatedArtDlg::FileOfEntry(const CString& entry) const
{
    return CInsertZivFileDlg::FileOfEntry(entry + ".ziv");
}

UINT CAnimatedArtDlg::GetHelpTopic() const
{
    return kAnimatedArtHelp;
}

// ---------------------------------------------------------------------------
// The commands

void QxRunInsertMovie(CZivDoc& doc, BOOL bAnimatedArt)
{
    CMainFrame* pFrame = QxBeginLibraryCommand(doc, bAnimatedArt, TRUE, bAnimatedArt, bAnimatedArt ? 33110u : 0u);
    CZivApp* pApp = QxGetZivApp();
    if (!pFrame)
        return;
    if (!bAnimatedArt && doc.IsButtonMovie()) {
        // A button's state takes the movie in a new clip of its own, which
        // does not join the symbol library.
        doc.ClearCopyBuffers();
        // The setting is off only while the clip is added, and the user's own value is put back
        // afterwards.
        const BOOL bOffer = pApp ? pApp->bAddToSymbolLibrary : FALSE;
        if (pApp)
            pApp->bAddToSymbolLibrary = FALSE;
        pFrame->AddNewClip();
        if (pApp)
            pApp->bAddToSymbolLibrary = bOffer;
        // Still a button movie means that no new clip became current, so there is nowhere to
        // insert.
        if (doc.IsButtonMovie())
            return;
    }
    // The entries the library holds now stay; those the previews bring in
    // go again with the next preview, and with Cancel.
    doc.MarkLibraryKept();
    INT_PTR result = IDCANCEL;
    int start = -1, end = -1;
    {
        std::unique_ptr<CInsertZivFileDlg> pDlg;
        if (bAnimatedArt)
            pDlg = std::make_unique<CAnimatedArtDlg>(pApp, &doc, pFrame, pFrame->GetCurrentKeyFrameIndex());
        else
            pDlg = std::make_unique<CInsertZivFileDlg>(pApp, &doc, pFrame, pFrame->GetCurrentKeyFrameIndex());
        result = pDlg->DoModal();
        // Copied out before the dialog is destroyed at the end of this block.
        start = pDlg->m_StartIndex;
        end = pDlg->m_EndFrame;
    }
    if (CZivMovie* pMovie = doc.GetCurrentMovie()) {
        // A start of -1 means no place was chosen, so nothing is inserted even after Add.
        if (result == static_cast<INT_PTR>(CTemplateDlg::kAdd) && start >= 0) {
            pMovie->InsertMovieFramesAtSelection(start, end, AfxLoadStringOr(QX_IDS_INSERTED_MOVIE, "Inserted Movie"),
                                                 !pMovie->m_bMainMovie);
            // The inserted frames' bitmaps, in the movie and in its clips;
            // a project's symbols marked as buttons become button clips.
            doc.LoadMediaInTree(pMovie, 1, 0);
            if (!bAnimatedArt)
                doc.PrepareMovieTree(doc.GetCurrentMovieHolder());
        }
        // Must follow the insertion, which takes its frames from the movie's side list.
        pMovie->DeleteAltKeyFrames();
        // After Add the entries stay, because the inserted frames may use them.
        if (result != static_cast<INT_PTR>(CTemplateDlg::kAdd) && !bAnimatedArt)
            doc.RemoveUnkeptLibraryEntries();
        if (!bAnimatedArt)
            QxRebuildInsertedTextGlyphs(*pMovie);
        pMovie->DeleteUnreferencedObjects();
    }
    // Ends what MarkLibraryKept began, even when there is no current movie.
    doc.m_KeptLibraryEntries.clear();
    doc.m_bLibraryMarked = FALSE;
    pFrame->ReopenListWindows();
}
