// The task choosers of Help > Simple Task Assistant... (Ctrl+Q): a list of
// common tasks as one group of radio buttons in the box "Select Task". After
// OK m_nChosen is the index of the chosen task, -1 when none was chosen; the
// main window then posts the command of that task.
//
// CSimpleTasksDlg ("Simple Task Assistant") lists the fourteen tasks of the
// SWF levels, CSimpleTasksJQuery ("Select Task") the seven of the jQuery
// Mobile level.
#pragma once

#include "platform/Dialog.h"

#include <vector>

class CTaskChooserDlg : public CDialog
{
    DECLARE_DYNAMIC(CTaskChooserDlg)
public:
    // The radio button of task i has the id kFirstTask + i.
    static constexpr UINT kFirstTask = 1000;

    CTaskChooserDlg(UINT nIDTemplate, LPCTSTR lpszCaption, std::vector<CString> tasks, CWnd* pParent);

    int GetTaskCount() const { return static_cast<int>(m_tasks.size()); }
    const CString& GetTask(int nTask) const { return m_tasks[static_cast<size_t>(nTask)]; }

    int m_nChosen = -1;

protected:
    void BuildControls() override;
    void OnOK() override;

private:
    CString m_strCaption;
    std::vector<CString> m_tasks;
};

class CSimpleTasksDlg : public CTaskChooserDlg
{
    DECLARE_DYNAMIC(CSimpleTasksDlg)
public:
    static constexpr UINT IDD = 4628;
    explicit CSimpleTasksDlg(CWnd* pParent = nullptr);
};

class CSimpleTasksJQuery : public CTaskChooserDlg
{
    DECLARE_DYNAMIC(CSimpleTasksJQuery)
public:
    static constexpr UINT IDD = 4845;
    explicit CSimpleTasksJQuery(CWnd* pParent = nullptr);
};
