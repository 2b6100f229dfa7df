/*
 * Offers four point reductions as radio buttons and keeps the choice in m_nReduction, an index
 * into kReductionButtons. The same index checks the starting button and is stored by the click
 * handlers, so the table's order fixes what each value means.
 */
#include "import/dialogs/WmfOptionsDlg.h"

#include "platform/Controls.h"

namespace {

// The buttons in the order of the reduction they choose.
const UINT kReductionButtons[] = {CWmfOptions::IDC_NONE, CWmfOptions::IDC_2_TO_1, CWmfOptions::IDC_4_TO_1,
                                  CWmfOptions::IDC_9_TO_1};

} // namespace

IMPLEMENT_DYNAMIC(CWmfOptions, CDialog)

CWmfOptions::CWmfOptions(CWnd* pParent) : CDialog(IDD, pParent)
{
    // The table is needed because the button ids do not ascend in this order. Each handler copies
    // its own i, which no longer exists when a click arrives, and stores it at the click, before
    // OK.
    for (int i = 0; i < 4; ++i)
        MapCommand(kReductionButtons[i], [this, i] { m_nReduction = i; });
}

void CWmfOptions::BuildControls()
{
    SetTemplate("Reduction in Points", 222, 142);
    // WS_GROUP starts the group in which checking one automatic radio button clears the others.
    AddButton("None", IDC_NONE, 14, 10, 60, 10, BS_AUTORADIOBUTTON | WS_GROUP);
    AddButton("2 to 1", IDC_2_TO_1, 14, 24, 60, 10, BS_AUTORADIOBUTTON);
    AddButton("4 to 1", IDC_4_TO_1, 14, 38, 60, 10, BS_AUTORADIOBUTTON);
    AddButton("9 to 1", IDC_9_TO_1, 14, 52, 60, 10, BS_AUTORADIOBUTTON);
    AddButton("OK", IDOK, 165, 7, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 165, 24, 50, 14);
    const char* const hint[] = {"Helpful Hint: If the point density is unsatisfactory",
                                "or the image is distorted, Edit Undo and import",
                                "again with a different point reduction ratio.",
                                "If you get a message saying that no vector drawing",
                                "commands were encountered, the clipart is most",
                                "likely bitmap not vector based."};
    int y = 70;
    for (const char* line : hint) {
        AddStatic(line, IDC_STATIC, 7, y, 208, 9);
        y += 11;
    }
}

BOOL CWmfOptions::OnInitDialog()
{
    CDialog::OnInitDialog();
    // A value outside 0 to 3 leaves all four buttons unchecked.
    for (int i = 0; i < 4; ++i)
        CheckDlgButton(kReductionButtons[i], i == m_nReduction ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}
