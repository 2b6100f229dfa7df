// CAddNonRichTextDlg: the small dialog for the plain text and the font of a
// component's text, and for the font of a new library font. One class, five
// templates: "Label Text" (4534), "Rich Text Component" (4735, several
// lines), "List Box Text" (4535, a read-only example), "Font Details for
// Slide Show Captions" (4683) and "Add Font" (4755, no text and no size).
//
// The font choice has a style list and always offers the device fonts
// (unless the default character set is Japanese); the size is a character
// height (the record's height is -size). After OK the caller reads the font
// settings, the listed font name and, where it edits one, the text.
#pragma once

#include "platform/Dialog.h"
#include "text/dialogs/FontChoice.h"

class CAddNonRichTextDlg : public CDialog, public CFontChoice
{
    DECLARE_DYNAMIC(CAddNonRichTextDlg)
public:
    static constexpr UINT IDD_LABEL_TEXT = 4534;
    static constexpr UINT IDD_LIST_BOX_TEXT = 4535;
    static constexpr UINT IDD_SLIDE_SHOW_CAPTIONS = 4683;
    static constexpr UINT IDD_RICH_TEXT = 4735;
    static constexpr UINT IDD_ADD_FONT = 4755;

    static constexpr UINT IDC_TEXT = 1076;
    static constexpr UINT IDC_TEXT_LABEL = 30144;
    static constexpr UINT IDC_SIZE_LABEL = 30145;
    static constexpr int kMaxTextChars = 40000;
    static constexpr int kEditLimit = 10000;

    CAddNonRichTextDlg(UINT nIDTemplate, CMainFrame* pMainFrame, const CString& text, const CString& fontName,
                       LONG nWeight, BOOL bItalic, int nSize, int nLetterSpacing, BYTE nCharSet, LOGFONT* pLogFont);
    ~CAddNonRichTextDlg() override;

    void GetFontSettings(CString& face, LONG& nWeight, BOOL& bItalic, int& nSize, int& nLetterSpacing,
                         BYTE& nCharSet) const;
    void GetText(CString& text) const { text = m_Text; }
    void GetFontName(CString& name) const { name = m_FontName; }

    CString m_Text;
    int m_LetterSpacing;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnStyleSelected() override;

    void OnFaceChanged();
    void OnStyleChanged();
};
