/*
 * Lays out a chooser dialog from a list of task names and turns the checked radio button back into
 * an index into that list. The derived choosers supply only a template id, a caption and the
 * names.
 */
#include "app/SimpleTasksDlg.h"

IMPLEMENT_DYNAMIC(CTaskChooserDlg, CDialog)
IMPLEMENT_DYNAMIC(CSimpleTasksDlg, CTaskChooserDlg)
IMPLEMENT_DYNAMIC(CSimpleTasksJQuery, CTaskChooserDlg)

CTaskChooserDlg::CTaskChooserDlg(UINT nIDTemplate, LPCTSTR lpszCaption, std::vector<CString> tasks, CWnd* pParent)
    : CDialog(nIDTemplate, pParent), m_strCaption(lpszCaption), m_tasks(std::move(tasks))
{
}

void CTaskChooserDlg::BuildControls()
{
    const int nTasks = GetTaskCount();
    // Each task takes a row 12 units high, so box and window grow with the list: 14 tasks give
    // 168, a window height of 218 and buttons at 197.
    const int height = 12 * nTasks;
    SetTemplate(m_strCaption, 180, height + 50);
    AddButton("Select Task", IDC_STATIC, 7, 7, 166, height + 16, BS_GROUPBOX);
    // Only the first button carries WS_GROUP, which keeps the tasks one exclusive group.
    for (int i = 0; i < nTasks; ++i)
        AddButton(GetTask(i), kFirstTask + static_cast<UINT>(i), 15, 18 + 12 * i, 150, 10,
                  BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0));
    AddButton("OK", IDOK, 37, height + 29, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 93, height + 29, 50, 14);
}

void CTaskChooserDlg::OnOK()
{
    const int nChecked =
        GetCheckedRadioButton(static_cast<int>(kFirstTask), static_cast<int>(kFirstTask) + GetTaskCount() - 1);
    // Ids count from kFirstTask, so 1000 gives 0 and 1013 gives 13; 0 means nothing is checked.
    m_nChosen = nChecked == 0 ? -1 : nChecked - static_cast<int>(kFirstTask);
    CDialog::OnOK();
}

CSimpleTasksDlg::CSimpleTasksDlg(CWnd* pParent)
    : CTaskChooserDlg(IDD, "Simple Task Assistant",
                      {"Add image", "Add text", "Add button sound or action", "Add frame sound or action",
                       "Apply effect", "Change object color", "Change object properties", "Convert to button",
                       "Create over/down button state", "Edit button over state", "Edit button down state",
                       "Lengthen movie", "Play movie", "Add movie to web page"},
                      pParent)
{
}

// A name's position is the index reported, so the lists are not interchangeable: "Apply effect" is
// 2 here but 4 in CSimpleTasksDlg.
CSimpleTasksJQuery::CSimpleTasksJQuery(CWnd* pParent)
    : CTaskChooserDlg(IDD, "Select Task",
                      {"Add image", "Add text", "Apply effect", "Change object color", "Change object properties",
                       "Play movie", "Add movie to web page"},
                      pParent)
{
}
