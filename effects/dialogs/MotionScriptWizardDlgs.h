// The two forms of the motion script dialog that the start wizard opens.
// Neither works on a chosen object: each makes its own in the current movie
// when it opens, remakes it whenever the author changes the wizard's
// choices, and gives it the chosen motion script. "Text Effects Wizard"
// (CMotionScriptTextDlg) makes a static text from a string, font, size,
// style, script, letter spacing and colour; "Image Effects"
// (CMotionScriptImageDlg) makes a rectangle filled with an image file at a
// transparency, or a white square without one.
//
// The object is added to the current key frame as one step of the edit
// history. A cancelled wizard takes it out of the movie again
// (QxTakeBackWizardObject): the previews export the movie, and an export
// does not keep that step reliably, so Edit > Undo could take back an
// earlier edit instead.
#pragma once

#include "common/BitmapBtn.h"
#include "common/ColorBtn.h"
#include "effects/dialogs/MotionScriptDlg.h"
#include "text/dialogs/FontChoice.h"

class ShapeByFrame;

// Takes the object of the definition out of every key frame of the current
// movie (a cancelled wizard's object).
void QxTakeBackWizardObject(CZivDoc& doc, CShapeParent* pDefinition);

class CMotionScriptTextDlg : public CMotionScriptDlg, public CFontChoice
{
public:
    static constexpr UINT IDD = 4662;
    static constexpr UINT IDC_UNIT = 1755, IDC_BOLD = 1773, IDC_ITALIC = 1774, IDC_COLOR = 1458, IDC_TEXT = 1957;
    static constexpr UINT kHelpPage = 1018;

    // The initial face, style, size, height mode (0 "px", 1 "pt"), spacing
    // and character set come from the text tool; the font record is the
    // caller's and holds the last used face, character set, height, weight
    // and italic flag after OK.
    CMotionScriptTextDlg(CMainFrame* pMainFrame, CZivDoc* pDoc, CZivApp* pApp, const CString& face, LONG nWeight,
                         BOOL bItalic, int nSize, int nHeightMode, int nSpacing, BYTE nCharSet, LOGFONT* pLogFont,
                         BOOL bMovieIsAS3, CWnd* pParent = nullptr);
    ~CMotionScriptTextDlg() override;

    CShapeParent* GetObjectDefinition() const { return m_pObject; }

    CString m_strText;
    int m_nSpacing;
    int m_nHeightMode;
    COLORREF m_crText = RGB(0, 0, 0);
    BOOL m_bInitialized = FALSE;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    int ValidatePreviewInput() override;
    void BuildPreviewObject() override;

private:
    void OnFaceChanged();
    void OnScriptChanged();
    void OnSizeOrUnitChanged();
    void OnBold();
    void OnItalic();
    void OnTextChanged();
    void OnTextColor();
    // Read back, the edit box's font follows, a preview in a second.
    void AfterFontChange();
    LRESULT OnIdleUpdate(WPARAM, LPARAM);

    CBitmapBtn m_BoldBtn;
    CBitmapBtn m_ItalicBtn;
    CColorBtn m_ColorBtn;
};

class CMotionScriptImageDlg : public CMotionScriptDlg
{
public:
    static constexpr UINT IDD = 4664;
    static constexpr UINT IDC_FILE = 1154, IDC_BROWSE = 1155, IDC_TRANSPARENCY = 400;
    static constexpr UINT kHelpPage = 1019;
    // Where the rectangle's centre lies, in movie units.
    static constexpr int kCentreX = 319, kCentreY = 203;

    CMotionScriptImageDlg(CMainFrame* pMainFrame, CZivDoc* pDoc, CZivApp* pApp, BOOL bMovieIsAS3,
                          CWnd* pParent = nullptr);

    CShapeParent* GetObjectDefinition() const { return m_pObject; }
    // The path of the chosen image (relative to the project's folder when
    // it can be), as if chosen with the browse button.
    void ChooseImageFile(const CString& path);

    CString m_strImageFile;
    int m_nTransparency = 0;
    BOOL m_bInitialized = FALSE;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    int ValidatePreviewInput() override;
    void BuildPreviewObject() override;

private:
    void OnBrowseImage();
    void OnTransparencyChanged();
    // The four corners of a w x h rectangle about the centre, in order.
    static void Corners(int w, int h, float x[4], float y[4]);

    CBitmapBtn m_BrowseBtn;
};
