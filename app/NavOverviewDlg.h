// The Navigation Overview: one modal window that shows every go-to-frame
// and every go-to-URL button action of the current movie, on two tabbed
// pages of a sheet that sits in the window in place of a hidden
// placeholder.
//
// "Go To Frame Button Actions" lists every key frame of the movie (frame
// groups left out), scene after scene, with the first two buttons whose
// go-to-frame action leads to it and whether the key frame stops the movie.
// "Go To URL Button Actions" lists every get-URL action of the movie's
// buttons with the button that holds it; Add, Edit and Delete work on them.
//
// Both lists paint their rows themselves; a press on a button or stop cell
// lays a chooser over the cell. A choice changes only the action of that
// cell: the go-to-frame or get-URL action moves to the chosen button, or
// goes with the empty entry. Every change applies to the movie at once, is
// one step of Edit > Undo and marks the document modified; closing the
// window keeps it.
//
// Every page is filled when the window opens, so that switching tabs shows
// a filled page at once.
#pragma once

#include "app/NavigationList.h"
#include "common/PreviewMovieBtn.h"
#include "panels/CboDlg.h"
#include "platform/PropertySheet.h"

#include <memory>
#include <vector>

class CZivDoc;
class CAction;
class CShapeParent;
class CKeyFrame;

// A page of the sheet: a child window with its painted list, filled when
// the page is first made active.
class CNavigationPage : public CPropertyPage, public CNavigationListOwner, public CChooserOwner
{
    DECLARE_DYNAMIC(CNavigationPage)
public:
    CNavigationPage(UINT nIDTemplate, UINT nListId, LPCTSTR lpszCaption);

    CNavigationList* GetList() { return m_List.GetSafeHwnd() ? &m_List : nullptr; }
    int GetRowCount() const { return GetListRowCount(); }
    // The row's cells, joined by " | ".
    CString GetRowText(int nRow) const;
    // Fills the list from the document (again).
    virtual void FillRows() = 0;
    BOOL IsFilled() const { return m_bFilled; }
    // Fills the list the first time the page comes up.
    BOOL OnSetActive() override;
    // Leaving the page puts the chooser away.
    BOOL OnKillActive() override;

    int GetCurrentListRow() const override { return m_nCurRow; }

protected:
    void BuildControls() override;
    // The list's columns and its chooser; the page's own controls.
    virtual void AddColumns() = 0;
    virtual std::unique_ptr<CItemCboDlg> MakeChooser() = 0;
    virtual void AddPageButtons() {}
    // The list shows the rows anew, m_nCurRow selected and in view.
    void ShowRows();

    UINT m_nListId;
    BOOL m_bFilled = FALSE;
    int m_nCurRow = -1;
    CNavigationList m_List;
};

class CGoToFrameOverView : public CNavigationPage, public CPreviewOwner
{
    DECLARE_DYNAMIC(CGoToFrameOverView)
public:
    static constexpr UINT IDD = 4568, IDC_LIST = 1157, IDC_THUMBNAIL = 1225;
    // The list's columns: the key frame, two buttons that go to it, its stop.
    static constexpr int kColLabel = 0, kColButton1 = 1, kColButton2 = 2, kColStop = 3;
    struct Row
    {
        CKeyFrame* pFrame = nullptr; // not owned
        int nKeyFrame = 0;           // its index in the key-frame list
        CString strLabel;
        // The first two button go-to-frame actions that lead here, and the
        // buttons that hold them.
        CString strButton[2];
        CShapeParent* pButton[2] = {nullptr, nullptr}; // not owned
        CAction* pAction[2] = {nullptr, nullptr};      // not owned: the buttons'
        BOOL bStop = FALSE;
    };
    CGoToFrameOverView();
    void FillRows() override;
    const std::vector<Row>& GetRows() const { return m_rows; }
    // The rows of the document's current movie; nCurrent is the index of
    // the current key frame's row (-1 when it has none).
    static std::vector<Row> CollectRows(CZivDoc* pDoc, int nCurrentKeyFrame, int& nCurrent);

    int GetListRowCount() const override { return static_cast<int>(m_rows.size()); }
    CString GetCellText(int nRow, int nCol) const override;
    BOOL IsButtonCell(int nRow, int nCol) const override;
    void OnCellPressed(int nRow, int nCol, const CRect& rcCell) override;
    void OnChoiceSelected() override;
    void PaintPreview(CPreviewMovieBtn* pButton) override;

protected:
    void AddColumns() override;
    std::unique_ptr<CItemCboDlg> MakeChooser() override;
    void AddPageButtons() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // The texts of every row again, the current row kept.
    void RefillRows();
    std::vector<Row> m_rows;
    int m_nChooserColumn = -1;     // the column the open chooser edits
    CFrameThumbnailBtn2 m_btnThumbnail;
};

class CGoToUrlPage : public CNavigationPage
{
    DECLARE_DYNAMIC(CGoToUrlPage)
public:
    static constexpr UINT IDD = 4570, IDC_LIST = 1762, IDC_DELETE = 1236, IDC_ADD = 1237, IDC_EDIT = 1240,
                          ID_ADD_URL = 32962;
    static constexpr int kColUrl = 0, kColButton = 1;
    struct Row
    {
        CString strText, strButton;
        CAction* pAction = nullptr;       // not owned: the button's
        CShapeParent* pButton = nullptr;  // not owned
    };
    CGoToUrlPage();
    void FillRows() override;
    static std::vector<Row> CollectRows(CZivDoc* pDoc);
    const std::vector<Row>& GetRows() const { return m_rows; }

    int GetListRowCount() const override { return static_cast<int>(m_rows.size()); }
    CString GetCellText(int nRow, int nCol) const override;
    BOOL IsButtonCell(int nRow, int nCol) const override { (void)nRow; return nCol == kColButton; }
    void OnCellPressed(int nRow, int nCol, const CRect& rcCell) override;
    void OnChoiceSelected() override;

protected:
    void AddColumns() override;
    std::unique_ptr<CItemCboDlg> MakeChooser() override;
    void AddPageButtons() override;
    // Removes the selected row's action from its button, without asking.
    void OnDelete();
    // The add menu: "Go To URL (URL Link)...", offered while a button is placed.
    void OnAdd();
    // A new get-URL action for a chosen button, kept when its dialog ends with OK.
    void OnAddUrl();
    // Edits the selected row's action.
    void OnEdit();

private:
    int SelectedRow() const;
    std::vector<Row> m_rows;
};

// The sheet: one row of tabs over the pages, the first page active.
class CNavigationSheet : public CPropertySheet
{
    DECLARE_DYNAMIC(CNavigationSheet)
public:
    static constexpr UINT IDC_TABS = 1653;
    CNavigationSheet();
    ~CNavigationSheet() override;

    CNavigationPage* GetPage(int nPage) const;
    CTabCtrl& GetTabControl() { return *CPropertySheet::GetTabControl(); }

protected:
    void BuildControls() override;

private:
    CGoToFrameOverView m_framePage;
    CGoToUrlPage m_urlPage;
};

class CNavigationDlg : public CDialog
{
    DECLARE_DYNAMIC(CNavigationDlg)
public:
    static constexpr UINT IDD = 4569, IDC_PLACEHOLDER = 1079;
    explicit CNavigationDlg(CWnd* pParent = nullptr);

    CNavigationSheet& GetSheet() { return m_sheet; }
    BOOL OnInitDialog() override;

protected:
    void BuildControls() override;
    void OnDestroy() override;

private:
    CNavigationSheet m_sheet;
};
