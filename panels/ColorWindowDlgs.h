// The colour windows that preview what they edit and apply it on "OK":
// CBackgroundColorDlg ("Background Color", Movie > Background Color...) edits
// the movie's background colour; CBorderColorDlg ("Line Color", command 114
// of the properties panel's line colour row) the line colour and
// transparency of the selected shapes. Both are modeless and take the main
// window's one fill-dialog slot; "Preview" shows the colour (the first
// preview remembers what was there), OK applies it, Cancel and the close box
// put back what a preview changed. Every way out asks the main window to
// close the window (command 497).
#pragma once

#include "model/FillPreview.h"
#include "panels/FillDlg.h"

class CMainFrame;

class CPreviewColorDlg : public CFillDlg
{
    DECLARE_DYNAMIC(CPreviewColorDlg)
public:
    static constexpr UINT IDC_PREVIEW = 94;

    CPreviewColorDlg(UINT nIDTemplate, COLORREF crColor, int nTransparency, CMainFrame* pMainFrame);
    BOOL IsPreviewed() const { return m_bPreviewed; }

protected:
    void OnOK() override;
    void OnCancel() override;
    void OnClose() override;
    void PostNcDestroy() override;
    void OnDestroy() override;
    // Builds the form with "Preview" under Cancel.
    void BuildPreviewForm(LPCTSTR lpszCaption, bool bTransparency);
    // What the way out does besides closing (the background window selects
    // the default tool).
    virtual void OnClosing() {}

private:
    void OnPreview();
    void Close(bool bApply);

    BOOL m_bPreviewed = 0;
    BOOL m_bSettled = 0;
};

class CBackgroundColorDlg : public CPreviewColorDlg
{
    DECLARE_DYNAMIC(CBackgroundColorDlg)
public:
    static constexpr UINT IDD = 276;
    CBackgroundColorDlg(COLORREF crColor, CMainFrame* pMainFrame);

    void ApplyFill() override;
    void PreviewFill() override;
    void RevertFill() override;

protected:
    void BuildControls() override;
    void OnClosing() override;

private:
    COLORREF m_crSaved = 0;
    BOOL m_bSaved = 0;
};

class CBorderColorDlg : public CPreviewColorDlg
{
    DECLARE_DYNAMIC(CBorderColorDlg)
public:
    static constexpr UINT IDD = 275;
    CBorderColorDlg(COLORREF crColor, int nTransparency, CMainFrame* pMainFrame);

    void ApplyFill() override;
    void PreviewFill() override;
    void RevertFill() override;

protected:
    void BuildControls() override;

private:
    QxBorderPreviewValues m_Preview;
};
