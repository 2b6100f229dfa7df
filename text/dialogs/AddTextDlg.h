// CAddTextDlg: the dialog in which the author types a text and chooses its
// font before a text is made or changed. Two forms, by template:
// "Text and Font" (208) for static text, and "Dynamic Text Type" (4296) for
// text fields, which offers the player's device fonts, always sizes in
// points and hides letter spacing.
//
// The caller passes its text settings and its font record, runs the dialog
// modally and, after OK, reads the text (GetText), the font settings
// (GetFontSettings), the listed font name (GetFontName: a device font name
// when one was chosen) and m_SizeUnit, and finds or makes the font asset
// from them. The dialog itself changes nothing in the movie; after Cancel
// the caller's values are its own again (the font record excepted, which
// follows the choices as they are made).
//
// The text is typed on a page (CRegTextPage) shown in the placeholder;
// 200 ms after the page shows, the caret is put into it.
#pragma once

#include "common/BitmapBtn.h"
#include "common/StackedDialog.h"
#include "text/dialogs/FontChoice.h"

class CRegTextPage : public TStackedPage
{
    DECLARE_DYNAMIC(CRegTextPage)
public:
    static constexpr UINT IDD = 4581;
    static constexpr UINT IDC_TEXT = 1076;
    static constexpr int kMaxTextChars = 40000;
    static constexpr int kEditLimit = 10000;

    CRegTextPage() : TStackedPage(IDD) {}
    BOOL OnInitDialog() override;

    CEdit* GetEdit() const { return static_cast<CEdit*>(GetDlgItem(IDC_TEXT)); }
    CString m_Text;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

class CAddTextDlg : public TStackedDialog, public CFontChoice
{
    DECLARE_DYNAMIC(CAddTextDlg)
public:
    static constexpr UINT IDD_TEXT_AND_FONT = 208;
    static constexpr UINT IDD_DYNAMIC_TEXT = 4296;
    static constexpr UINT IDC_PLACEHOLDER = 1079;
    static constexpr UINT IDC_HELP = 1674;
    static constexpr UINT IDC_UNIT = 1755;
    static constexpr UINT IDC_BOLD = 1773;
    static constexpr UINT IDC_ITALIC = 1774;
    static constexpr UINT IDC_PT_LABEL = 1777;
    static constexpr UINT kFocusTimerId = 1221;
    static constexpr UINT kFocusDelay = 200;

    CAddTextDlg(UINT nIDTemplate, CMainFrame* pMainFrame, const CString& text, const CString& fontName, LONG nWeight,
                BOOL bItalic, int nSize, int nSizeUnit, int nLetterSpacing, BYTE nCharSet, LOGFONT* pLogFont,
                BOOL bDeviceFonts);
    ~CAddTextDlg() override;

    void GetFontSettings(CString& face, LONG& nWeight, BOOL& bItalic, int& nSize, int& nLetterSpacing,
                         BYTE& nCharSet) const;
    void GetText(CString& text) const { text = m_Text; }
    void GetFontName(CString& name) const { name = m_FontName; }

    CRegTextPage* GetTextPage() const { return m_pTextPage; }
    UINT GetFocusTimer() const { return m_FocusTimer; }

    BOOL m_DeviceFonts;
    int m_SizeUnit;       // 0 "px", 1 "pt"; read by the callers after OK
    CString m_Text;
    int m_LetterSpacing;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnTimer(UINT_PTR nIDEvent) override;
    TStackedPage* CreatePage(UINT nPageId) override;
    void OnPageChanged(UINT nPageId, BOOL bShown) override;

    void StartFocusTimer();
    void StopFocusTimer();

    void OnFaceChanged();
    void OnUnitChanged();
    void OnBold();
    void OnItalic();
    void OnHelp();
    LRESULT OnIdleUpdate(WPARAM, LPARAM);

private:
    UINT_PTR m_FocusTimer = 0;
    CRegTextPage* m_pTextPage = nullptr; // owned by the stacked base
    CBitmapBtn m_BoldBtn;
    CBitmapBtn m_ItalicBtn;
};
