// The small dialogs that edit a component's content outside its properties:
//
// - CPageListDlg: an ordered list of a component's entries (add, edit,
//   delete, move up, move down; a double click edits). A kind of list says
//   which of the component's lists it shows (pane items, slides or media
//   items), how an entry is labelled, made and edited, the buttons' tips and
//   the list's size. It works on the component itself: every change is made
//   at once.
// - CSlideShowContent ("Slide Show Content", 4677): the slides of a slide
//   show, each edited in the slide dialog; a new slide starts with the
//   settings of the last slide added while the dialog is open.
// - CMultiPageDlg ("Multipage Content", 4646): the content pages of a
//   scroll pane of several pages, with "Options..." for the colour of the
//   page numbers (CMultiPageOptionsDlg, "Options", 4647).
// - CSliderSettingsDlg ("Slider Settings", 4649): minimum, maximum and
//   initial value of a slider, checked on OK.
#pragma once

#include "actions/dialogs/ActionListButtons.h"
#include "common/ColorBtn.h"
#include "platform/Dialog.h"
#include "platform/Gdi.h"

#include <memory>

class CMainFrame;
class CShapeComponent;
class CShapeParent;
class CShapeScrollPane;
class CShapeSlideShow;
class CSlidePage;
class CZivDoc;

class CPageListDlg : public CDialog, protected QxListButtonIds
{
public:
    static constexpr UINT kTipAdd = 973, kTipEdit = 974, kTipDelete = 975, kTipUp = 976, kTipDown = 977;

    // One of a definition's lists of entries: its operations.
    struct EntryList
    {
        int (CShapeParent::*count)() const;
        CObject* (CShapeParent::*entry)(int) const;
        void (CShapeParent::*append)(CObject*);
        BOOL (CShapeParent::*removeAt)(int);
        void (CShapeParent::*swap)(int, int);
    };
    static const EntryList kPaneItems, kSlides, kMediaItems;

    // Whether the list changed (the caller marks the document modified on
    // each change as it happens; this tells the caller to refresh).
    BOOL IsChanged() const { return m_bChanged; }

protected:
    CPageListDlg(UINT nIDTemplate, CShapeComponent* pComponent, const EntryList& list, CMainFrame* pMainFrame,
                 CZivDoc* pDoc);

    // The entry's line in the list.
    virtual CString LabelOf(CObject* pEntry) const = 0;
    // A new entry with the defaults of the kind, not yet in the component.
    virtual CObject* NewEntry() = 0;
    // Edits the entry; FALSE when the author cancelled.
    virtual BOOL EditEntry(CObject* pEntry) = 0;
    // Whether a new entry that was edited is kept (a kind may refuse an
    // entry left empty).
    virtual BOOL KeepsNewEntry(CObject* pEntry) const { (void)pEntry; return TRUE; }
    // After a new entry was added to the component.
    virtual void OnEntryAdded(CObject* pEntry) { (void)pEntry; }
    // The dialog's title and size, and any controls of the kind's own.
    virtual void BuildExtraControls() {}

    void BuildControls() override;
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The component's entries in the kind's list.
    int Count() const;
    CObject* Entry(int index) const;
    void MarkModified();

    CShapeComponent* m_pComponent;   // not owned
    CMainFrame* m_pMainFrame;        // not owned
    CZivDoc* m_pDoc;                 // not owned
    int m_nSelected = -1;
    // The kind's choices, set by its constructor: the tips of add, edit,
    // delete, up and down (texts and string ids), the list's size in dialog
    // units, and whether an OK button closes the dialog (else only its
    // close box does).
    const char* m_Tips[5] = {"Add Page", "Edit Page", "Delete Page", "Move Page Up", "Move Page Down"};
    UINT m_TipIds[5] = {kTipAdd, kTipEdit, kTipDelete, kTipUp, kTipDown};
    int m_nListWidth = 170, m_nListHeight = 90;
    BOOL m_bOkButton = TRUE;

private:
    void Refill();
    void UpdateButtons();
    CListBox* List() const;
    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnMove(int step);
    void OnSelChange();

    const EntryList& m_List;
    CFont m_ListFont;
    BOOL m_bChanged = FALSE;
};

class CMultiPageDlg : public CPageListDlg
{
public:
    static constexpr UINT IDD = 4646;
    static constexpr UINT IDC_OPTIONS = 1746;

    CMultiPageDlg(CShapeScrollPane* pPane, CMainFrame* pMainFrame, CZivDoc* pDoc);

protected:
    CString LabelOf(CObject* pEntry) const override;
    CObject* NewEntry() override;
    BOOL EditEntry(CObject* pEntry) override;
    void BuildExtraControls() override;

private:
    void OnOptions();

    CShapeScrollPane* m_pPane;   // not owned
};

class CSlideShowContent : public CPageListDlg
{
public:
    static constexpr UINT IDD = 4677;

    CSlideShowContent(CShapeSlideShow* pShow, CMainFrame* pMainFrame, CZivDoc* pDoc);
    ~CSlideShowContent() override;

protected:
    CString LabelOf(CObject* pEntry) const override;
    CObject* NewEntry() override;
    BOOL EditEntry(CObject* pEntry) override;
    // A slide left without a picture (its dialog cancelled) is not kept.
    BOOL KeepsNewEntry(CObject* pEntry) const override;
    void OnEntryAdded(CObject* pEntry) override;
    void BuildExtraControls() override;

private:
    CShapeSlideShow* m_pShow;   // not owned
    // What the next new slide starts with: the settings of the last slide
    // added here, and a copy of its HTML5 transition.
    std::unique_ptr<CSlidePage> m_pNext;
};

class CMultiPageOptionsDlg : public CDialog
{
public:
    static constexpr UINT IDD = 4647;
    static constexpr UINT IDC_COLOR = 1933;

    CMultiPageOptionsDlg(COLORREF crPageNumber, CWnd* pParent = nullptr);

    // The page-number colour; the caller reads it after OK.
    COLORREF m_crPageNumber;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

private:
    void OnColor();

    CColorBtn m_ColorBtn;
};

class CSliderSettingsDlg : public CDialog
{
public:
    static constexpr UINT IDD = 4649;
    static constexpr UINT IDC_MINIMUM = 1937, IDC_MAXIMUM = 1938, IDC_INITIAL = 1939;
    static constexpr UINT kMinimumNotBelowMaximum = 3403, kInitialBelowMinimum = 3404,
                          kInitialAboveMaximum = 3405;

    CSliderSettingsDlg(int nMinimum, int nMaximum, int nInitial, CWnd* pParent = nullptr);

    int m_nMinimum;
    int m_nMaximum;
    int m_nInitial;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
};
