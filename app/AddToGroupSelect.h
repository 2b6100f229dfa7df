// "Select Group": the modal chooser of Objects > Add to Group when more than
// one selected object is a group. It lists the groups of the current key
// frame, the topmost first, each by its instance name, and beside the list
// a thumbnail of the group of the chosen row. After OK the chosen group's
// definition is the answer; the dialog changes nothing itself.
#pragma once

#include "platform/Dialog.h"
#include "tools/Thumbnail.h"

#include <vector>

class CMainFrame;
class CShapeParent;

class CAddToGroupSelect : public CDialog
{
public:
    static constexpr UINT IDD = 4617, IDC_GROUPS = 1108, IDC_THUMBNAIL = 1110;

    explicit CAddToGroupSelect(CWnd* pParentWnd = nullptr) : CDialog(IDD, pParentWnd)
    {
        MapNotify(LBN_SELCHANGE, IDC_GROUPS, &CAddToGroupSelect::OnSelChange);
    }
    // Gives the document and the current key frame; set before DoModal.
    void SetMainFrame(CMainFrame* pFrame) { m_pMainFrame = pFrame; }

    // The definition of the chosen group (none before a choice).
    CShapeParent* m_pChosenGroup = nullptr;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnSelChange();

private:
    CMainFrame* m_pMainFrame = nullptr;
    std::vector<CShapeParent*> m_Groups;
    int m_nSelection = 0;
    CThumbnail m_Thumbnail;
};
