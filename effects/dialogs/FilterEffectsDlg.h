// "Flash 8 Filter Effects": edits the native filters of one object (a movie
// clip, a dynamic text or a button); its twin "Flash 10 Filter Effects"
// (CFilterEffectsV10Dlg) edits the object's version-10 filters the same way. Filters are added from the add menu,
// deleted, moved up and down (the list's order is the order the player
// applies them in), and the selected one's values are edited as rows of a
// parameter list. Each change rebuilds a preview of the object.
//
// The dialog works on its own copies: the working list, given to the object
// as fresh copies at each preview and at OK, and the backup of what the
// object had when the dialog opened, given back on Cancel and the close box.
// The dialog records no undo step. Where the preview's browser cannot draw
// filters (its pages have no WebGL), a line under the preview says so.
#pragma once

#include "common/ResizingDialog.h"
#include "effects/MotionScriptParmList.h"
#include "platform/WebBrowserCtrl.h"

#include <memory>
#include <vector>

class CEffect;
class CFilterEffectV8;
class CMainFrame;
class CShapeParent;
class CZivApp;
class CZivDoc;

class CFilterEffectsDlg : public CResizingDialog
{
public:
    static constexpr UINT IDD = 4652;
    static constexpr UINT IDC_ADD = 1237, IDC_DELETE = 1236, IDC_UP = 1238, IDC_DOWN = 1239, IDC_HELP = 1674,
                          IDC_HIDDEN = 1182, IDC_FILTERS = 1235, IDC_PARAMETERS = 1645, IDC_REPLAY = 1596,
                          IDC_BROWSER = 1024, IDC_NO_FILTERS_SHOWN = 1026;
    // Builds the preview (posted to itself).
    static constexpr UINT kBuildPreview = 837;
    static constexpr UINT kReplayTimer = 1228;

    CFilterEffectsDlg(CShapeParent* pObject, CMainFrame* pMainFrame, CZivDoc* pDoc, CZivApp* pApp = nullptr);
    ~CFilterEffectsDlg() override;

    // The filter at the current index with the rows read back into it, or
    // none; GetCurrentFilter answers only a native one.
    CEffect* GetCurrentEffect();
    CFilterEffectV8* GetCurrentFilter();
    int GetCurrentIndex() const { return m_nCurrent; }
    int GetFilterCount() const { return static_cast<int>(m_Working.size()); }
    CMotionScriptParmList& GetParameterList() { return m_List; }
    // A new filter from the add menu: appended and selected; refused, and
    // deleted, for an object with a motion script or of the other list.
    void AddFilter(CEffect* pFilter);

protected:
    // bVersion10: the dialog of the version-10 filters.
    CFilterEffectsDlg(CShapeParent* pObject, CMainFrame* pMainFrame, CZivDoc* pDoc, CZivApp* pApp, BOOL bVersion10);

    void BuildControls() override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnTimer(UINT_PTR nIDEvent) override;

private:
    void RefillFilterList();
    void RefreshButtons();
    void RebuildParameterRows();
    void SelectCurrent();
    void OnSelChange();
    void OnAdd();
    void OnDelete();
    void OnMove(int step);
    void ReadChangedRow();
    void EditColorRow();
    void EditGradientRow();
    void EditSpreadRow();
    void OnBuildPreview();
    void OnReplay();
    void OnHelp();
    void EndEdit();
    LRESULT OnSizeMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnMoveMessage(WPARAM wParam, LPARAM lParam);
    void StopReplayTimer();
    // The object's filter list emptied and given copies of the list.
    void GiveObject(const std::vector<std::unique_ptr<CEffect>>& filters);
    // A copy of a filter of this dialog's list; none for another kind.
    std::unique_ptr<CEffect> CopyOf(const CEffect* pFilter) const;
    // The index of the row last changed in the parameter list, or -1.
    int ChangedRowIndex() const;

    CShapeParent* m_pObject;
    CMainFrame* m_pMainFrame;
    CZivDoc* m_pDoc;
    CZivApp* m_pApp;
    BOOL m_bVersion10;
    std::vector<std::unique_ptr<CEffect>> m_Working;
    std::vector<std::unique_ptr<CEffect>> m_Backup;
    int m_nCurrent = -1;
    int m_nPrevious = 0;
    BOOL m_bBusy = FALSE;
    UINT_PTR m_nReplayTimer = 0;
    int m_nSizeCount = 0;
    // The parameter list: with the spread column for the native filters,
    // without it for the version-10 ones.
    std::unique_ptr<CMotionScriptParmList> m_pListHolder;
    CMotionScriptParmList& m_List;
    CWebBrowserCtrl m_Browser;
};

// "Flash 10 Filter Effects": the version-10 filters of the object, added
// from their own menu; the preview is built for player version 10.
class CFilterEffectsV10Dlg : public CFilterEffectsDlg
{
public:
    CFilterEffectsV10Dlg(CShapeParent* pObject, CMainFrame* pMainFrame, CZivDoc* pDoc, CZivApp* pApp = nullptr)
        : CFilterEffectsDlg(pObject, pMainFrame, pDoc, pApp, TRUE)
    {
    }
};
