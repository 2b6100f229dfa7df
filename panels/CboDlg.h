// The in-place chooser: a tiny borderless child window (template 4417, 48 x
// 12 dialog units) holding one drop-down list (control 1627) that a list
// lays over one of its rows; its drop-down opens over whatever lies below.
// The list creates the window on first use, with itself as parent,
// then moves it over the edited row, fills it, shows it and hides it again;
// the chooser lives as long as its list. The drop-down list stretches with
// the chooser. Every selection change reaches OnSelChange, which the
// subclasses pass on to their owner:
//
//   CCboDlg         the property list's choice rows
//   CGoFrameCboDlg  the go-to-frame list of the navigation overview
//   CGetUrlCboDlg   the get-URL list of the navigation overview
#pragma once

#include "common/FlatComboBox.h"
#include "platform/Dialog.h"

class CBasePropertyList;

class CCboDlgBase : public CDialog
{
    DECLARE_DYNAMIC(CCboDlgBase)
public:
    static constexpr UINT IDD = 4417;
    static constexpr UINT IDC_COMBO = 1627;

    explicit CCboDlgBase(CWnd* pParentWnd = nullptr);

    BOOL OnInitDialog() override;

    void ResetContent();
    int AddString(LPCTSTR lpszString); // the new entry's index
    int GetCurSel() const;             // -1 when none
    // Selects the entry (-1 or a bad index: none) and repaints the list.
    void SetCurSel(int nIndex);
    CCJFlatComboBox& GetComboBox() { return m_Combo; }

    // The selection of the drop-down list changed; nothing here.
    virtual void OnSelChange();

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;

    int m_nLastWidth = 0;
    int m_nLastHeight = 0;
    CCJFlatComboBox m_Combo;

private:
    void OnComboSelChange();
    LRESULT OnSizeMessage(WPARAM wParam, LPARAM lParam);
};

// The choice drop-down of a property list.
class CCboDlg : public CCboDlgBase
{
    DECLARE_DYNAMIC(CCboDlg)
public:
    explicit CCboDlg(CWnd* pParentWnd = nullptr) : CCboDlgBase(pParentWnd) {}
    // Stores the owning list; the list calls it right after creating the window.
    CCboDlg* SetPropertyList(CBasePropertyList* pList)
    {
        m_pList = pList;
        return this;
    }
    CBasePropertyList* GetPropertyList() const { return m_pList; }
    // Tells the owning list (CBasePropertyList::OnChoiceSelected).
    void OnSelChange() override;

private:
    CBasePropertyList* m_pList = nullptr; // not owned
};

// What the go-to-frame and get-URL lists do when their chooser's selection
// changes: they read the chooser's item data, hide it and apply the choice.
class CChooserOwner
{
public:
    virtual ~CChooserOwner() = default;
    virtual void OnChoiceSelected() = 0;
};

// A chooser whose entries carry an item each, with a remembered entry (the
// one the edited row had) that the owner sets.
class CItemCboDlg : public CCboDlgBase
{
    DECLARE_DYNAMIC(CItemCboDlg)
public:
    explicit CItemCboDlg(CWnd* pParentWnd = nullptr) : CCboDlgBase(pParentWnd) {}

    void SetOwner(CChooserOwner* pOwner) { m_pOwner = pOwner; }
    CChooserOwner* GetOwner() const { return m_pOwner; }
    // Appends the string and, unless the list refused it, ties the item to it.
    int AddStringWithData(LPCTSTR lpszString, void* pItem);
    // The item of the selected entry; null when none is selected.
    void* GetSelectedItemData() const;
    // The item of the remembered entry; null when that index is out of range.
    void* GetRememberedItemData() const;
    void OnSelChange() override;

    int m_nRememberedIndex = -1;

private:
    void* ItemAt(int nIndex) const;

    CChooserOwner* m_pOwner = nullptr; // not owned
};

class CGoFrameCboDlg : public CItemCboDlg
{
    DECLARE_DYNAMIC(CGoFrameCboDlg)
public:
    explicit CGoFrameCboDlg(CWnd* pParentWnd = nullptr) : CItemCboDlg(pParentWnd) {}
};

class CGetUrlCboDlg : public CItemCboDlg
{
    DECLARE_DYNAMIC(CGetUrlCboDlg)
public:
    explicit CGetUrlCboDlg(CWnd* pParentWnd = nullptr) : CItemCboDlg(pParentWnd) {}
};
