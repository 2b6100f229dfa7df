// CScenePick: the scene picker of Change Scene, a list of the document's
// scenes with the current one selected; a click on a scene chooses it and
// closes the picker, as OK does. After the modal run m_nPicked holds the
// chosen scene's index, or -1 when the dialog was cancelled or nothing was
// chosen.
#pragma once

#include "platform/Dialog.h"

class CZivDoc;

class CScenePick : public CDialog
{
public:
    static constexpr UINT IDD = 4603;
    static constexpr UINT IDC_SCENES = 1000;

    // x, y: the screen point the dialog's top right corner goes to.
    CScenePick(CZivDoc* pDoc, int nCurrentScene, int x, int y, CWnd* pParentWnd = nullptr);

    int m_nPicked = -1;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CZivDoc* m_pDoc = nullptr;
    int m_nCurrentScene = 0;
    CPoint m_anchor;
};
