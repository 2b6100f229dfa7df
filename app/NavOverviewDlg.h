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
// Beside each list, choosers set what the selected row shows: the button
// that goes to the key frame and whether it stops the movie, or the button
// that holds the get-URL action. Every change applies to the movie at once
// and marks the document modified; closing the window keeps it.
//
// Every page is filled when the window opens, so that switching tabs shows
// a filled page at once.
#pragma once

#include "platform/PropertySheet.h"

#include <memory>
#include <vector>

class CZivDoc;
class CListBox;
class CAction;
class CShapeParent;
class CKeyFrame;

// A page of the sheet: a child window that fills its list when it is first
// made active.
class CNavigationPage : public CPropertyPage
{
    DECLARE_DYNAMIC(CNavigationPage)
public:
    CNavigationPage(UINT nIDTemplate, UINT nListId, LPCTSTR lpszCaption);

    CListBox* GetList() const;
    int GetRowCount() const;
    CString GetRowText(int nRow) const;
    // Fills the list from the document (again).
    virtual void FillRows() = 0;
    BOOL IsFilled() const { return m_bFilled; }
    // Fills the list the first time the page comes up.
    BOOL OnSetActive() override;

protected:
    void BuildControls() override;
    void SetRows(const std::vector<CString>& rows, int nSelect);
    // The page's own buttons, to the right of the list.
    virtual void AddPageButtons() {}

    UINT m_nListId;
    BOOL m_bFilled = FALSE;
};

class CGoToFrameOverView : public CNavigationPage
{
    DECLARE_DYNAMIC(CGoToFrameOverView)
public:
    static constexpr UINT IDD = 4568, IDC_LIST = 1157;
    // One row: a key frame, the first two buttons that go to it, its stop.
    static constexpr UINT IDC_FROM_BUTTON = 1230, IDC_STOP = 1231;
    struct Row
    {
        CKeyFrame* pFrame = nullptr; // not owned
        int nKeyFrame = 0;           // its index in the key-frame list
        CString strLabel, strButton1, strButton2;
        BOOL bStop = FALSE;
    };
    CGoToFrameOverView();
    void FillRows() override;
    const std::vector<Row>& GetRows() const { return m_rows; }
    // The rows of the document's current movie; nCurrent is the index of
    // the current key frame's row (-1 when it has none).
    static std::vector<Row> CollectRows(CZivDoc* pDoc, int nCurrentKeyFrame, int& nCurrent);
    static CString RowText(const Row& row);

protected:
    void AddPageButtons() override;
    // The choosers show the selected row's button and stop.
    void OnRowChange();
    void OnButtonChosen();
    void OnStopChosen();

private:
    std::vector<Row> m_rows;
    CShapeParent* m_pInitialButton = nullptr;   // the chooser's button when the row was chosen
};

class CGoToUrlPage : public CNavigationPage
{
    DECLARE_DYNAMIC(CGoToUrlPage)
public:
    static constexpr UINT IDD = 4570, IDC_LIST = 1762, IDC_DELETE = 1236, IDC_ADD = 1237, IDC_EDIT = 1240,
                          IDC_FROM_BUTTON = 1232, ID_ADD_URL = 32962;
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

protected:
    void AddPageButtons() override;
    // Removes the selected row's action from its button, without asking.
    void OnDelete();
    // The add menu: "Go To URL (URL Link)...", offered while a button is placed.
    void OnAdd();
    // A new get-URL action for a chosen button, kept when its dialog ends with OK.
    void OnAddUrl();
    // Edits the selected row's action.
    void OnEdit();
    void OnRowChange();
    void OnButtonChosen();

private:
    int SelectedRow() const;
    std::vector<Row> m_rows;
    CShapeParent* m_pInitialButton = nullptr;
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
