// CStoryBoardBtn: the board of the story board dialog. The dialog makes
// itself the button's owner when it initialises, so that the board's
// painting and clicks reach it.
#pragma once

#include "platform/Controls.h"

class CStoryBoardDlg;

class CStoryBoardBtn : public CButton
{
    DECLARE_DYNAMIC(CStoryBoardBtn)
public:
    CStoryBoardBtn() = default;
    ~CStoryBoardBtn() override = default;

    void SetOwnerDialog(CStoryBoardDlg* pDialog) { m_pOwnerDialog = pDialog; }
    CStoryBoardDlg* GetOwnerDialog() const { return m_pOwnerDialog; }

private:
    CStoryBoardDlg* m_pOwnerDialog = nullptr;   // not owned
};
