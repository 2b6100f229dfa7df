// CPageOptions: the properties of one page of a mobile document, its colour
// theme (one of the letters "a" to "e") and whether it shows like a dialog
// popup. The dialog edits its own copies; the caller reads them after OK.
#pragma once

#include "platform/Dialog.h"

class CZivDoc;

class CPageOptions : public CDialog
{
public:
    static constexpr UINT IDD = 4834;
    static constexpr UINT IDC_THEME = 30179, IDC_DIALOG_STYLE = 30185;

    CPageOptions(const CString& theme, int nDialogStyle, CWnd* pParentWnd = nullptr)
        : CDialog(IDD, pParentWnd), m_strTheme(theme), m_nDialogStyle(nDialogStyle)
    {
        MapNotify(CBN_SELCHANGE, IDC_THEME, &CPageOptions::OnThemeChosen);
    }

    CString m_strTheme;
    int m_nDialogStyle = 0;

    BOOL OnInitDialog() override;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnThemeChosen();
};

// The page properties of the document's first selected page, edited in the
// dialog and stored back on OK (nothing while a movie plays; a message when
// no page is selected).
void QxEditPageOptions(CZivDoc* pDoc);
