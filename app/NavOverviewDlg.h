// The Navigation Overview: one modal window that shows every go-to-frame
// and every go-to-URL button action of the current movie, on two tabbed
// pages of a sheet that sits in the window in place of a hidden
// placeholder.
//
// "Go To Frame Button Actions" lists every key frame of the movie (frame
// groups left out), scene after scene, with the first two buttons whose
// go-to-frame action leads to it and whether the key frame stops the movie.
// "Go To URL Button Actions" lists every get-URL action of the movie's
// buttons with the button that holds it; Delete removes the selected one.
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
    struct Row
    {
        CKeyFrame* pFrame = nullptr; // not owned
        CString strLabel, strButton1, strButton2;
        BOOL bStop = FALSE;
    };
    CGoToFrameOverView();
    void FillRows() override;
    // The rows of the document's current movie; nCurrent is the index of
    // the current key frame's row (-1 when it has none).
    static std::vector<Row> CollectRows(CZivDoc* pDoc, int nCurrentKeyFrame, int& nCurrent);
    static CString RowText(const Row& row);
};

class CGoToUrlPage : public CNavigationPage
{
    DECLARE_DYNAMIC(CGoToUrlPage)
public:
    static constexpr UINT IDD = 4570, IDC_LIST = 1762, IDC_DELETE = 1236;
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

private:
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
