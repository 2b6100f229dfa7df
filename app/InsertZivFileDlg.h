// File > Insert Quillaxon Movie... (CInsertZivFileDlg) and File > Insert from
// Animation Libraries > Animated Clip Art... (CAnimatedArtDlg): another
// project file chosen from a folder, played in the preview at the place,
// speed, colours and key frames chosen, and its key frames added to the
// movie from "Start at" to "End at" when the dialog ends with Add. The
// dialog is the text-effect templates dialog without the text and font:
// the chosen file is read into the current movie's side list and fitted to
// the settings; the command inserts the side frames afterwards.
#pragma once

#include "effects/dialogs/TemplateDlg.h"

class CInsertZivFileDlg : public CTemplateDlg
{
public:
    static constexpr UINT IDD = 378;
    static constexpr UINT IDC_FOLDER = 1767, IDC_BROWSE = 1766, IDC_NOTICE = 1412;

    CInsertZivFileDlg(CZivApp* pApp, CZivDoc* pDoc, CMainFrame* pMainFrame, int nStartKeyFrame,
                      CWnd* pParent = nullptr);

protected:
    CInsertZivFileDlg(UINT nTemplate, const CString& caption, const CString& folder, CZivApp* pApp, CZivDoc* pDoc,
                      CMainFrame* pMainFrame, int nStartKeyFrame, CWnd* pParent);
    CString EntryOfFile(const CString& title) const override;
    CString FileOfEntry(const CString& entry) const override;
    int PrepareLoadedFrames() override;
    UINT GetHelpTopic() const override;
    const char* GetListLabel() const override { return "Movies"; }
    BOOL PurgesLibraryOnPreview() const override { return TRUE; }
    void BuildControls() override;
    BOOL OnInitDialog() override;

private:
    // "...": another folder, which the next insertion lists too.
    void OnChooseFolder();
};

class CAnimatedArtDlg : public CInsertZivFileDlg
{
public:
    static constexpr UINT IDD = 4378;

    CAnimatedArtDlg(CZivApp* pApp, CZivDoc* pDoc, CMainFrame* pMainFrame, int nStartKeyFrame,
                    CWnd* pParent = nullptr);

    CString m_strNotice;

protected:
    CString EntryOfFile(const CString& title) const override { return title; }
    CString FileOfEntry(const CString& entry) const override;
    UINT GetHelpTopic() const override;
    const char* GetListLabel() const override { return "Animations"; }
    void BuildControls() override;
    BOOL OnInitDialog() override;
};

// The two commands: the dialog, then the insertion of what it prepared as
// one undo step ("Inserted Movie") from its start to its end key frame.
void QxRunInsertMovie(CZivDoc& doc, BOOL bAnimatedArt);
