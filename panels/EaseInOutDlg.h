// "Ease In/Out": chooses the easing equation of the selected object's tween
// from this key frame to the next. The list names the equations; at the two
// HTML5 skill levels the exponential, overshooting and elastic ones, which
// the HTML5 output cannot write, are left out.
//
// While the author browses, the object's state takes the equation shown;
// every state of the object's definition in the movie's key frames gets its
// own equation back when the dialog ends, however it ends. The caller gives
// the chosen equation (m_nEasing) to the selection as one undoable edit.
#pragma once

#include "platform/Dialog.h"

#include <utility>
#include <vector>

class CMainFrame;
class CZivDoc;
class ShapeByFrame;

class CEaseInOutDlg : public CDialog
{
public:
    static constexpr UINT IDD = 4687;
    static constexpr UINT IDC_LIST = 1698, IDC_NOTE = 1867;
    // The name of equation id is string kFirstName + id.
    static constexpr UINT kFirstName = 3658;

    CEaseInOutDlg(ShapeByFrame* pShape, CMainFrame* pMainFrame, CZivDoc* pDoc);

    // The equation ids the list offers, in its order.
    static std::vector<int> ListedEquations(BOOL bHtml5Level);

    int m_nEasing = 0;   // the chosen equation id, the result
    int m_nSel = -1;     // the selected row, -1 for none

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void OnSelChange();
    void RestoreSavedEasings();

    ShapeByFrame* m_pShape;   // not owned
    CMainFrame* m_pMainFrame; // not owned
    CZivDoc* m_pDoc;          // not owned
    std::vector<int> m_Ids;   // the id of each row
    // Each state of the shape's definition in the movie's key frames, with
    // the equation it had when the dialog opened.
    std::vector<std::pair<ShapeByFrame*, int>> m_Saved;
};
