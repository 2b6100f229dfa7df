// CMenuItem: one entry of a level of a menu component: a label shown for
// the entry and the value handed to the movie's script when it is chosen.
// CMenuTextItem is a plain entry; CMenuPopupItem opens a sub-menu, which it
// owns.
#pragma once

#include "platform/Object.h"
#include "platform/String.h"
#include "platform/WinTypes.h"

class CMenuPopup;
class CWnd;
class ZivInStream;
class ZivOutStream;

class CMenuItem : public CObject
{
    DECLARE_DYNAMIC(CMenuItem)
public:
    CMenuItem() = default;
    ~CMenuItem() override = default;

    // "$n$", the label, "$v$", the value; refuses an item that is not valid.
    virtual BOOL Save(ZivOutStream& out);
    // Reads what Save wrote (after the kind's tag line).
    virtual BOOL Load(ZivInStream& in, char* line);
    // Opens the item's editor at the nesting level of the contents dialog
    // it is edited from; answers whether the item is to be kept or shown
    // anew. The base has no editor and answers TRUE.
    virtual BOOL Edit(int nLevel, BOOL bForce, CWnd* pParentWnd = nullptr);
    // The entry's text in the contents editor; unchanged here.
    virtual void GetListText(CString& text) const { (void)text; }
    // Appends the item's element of the menu XML; nothing for the base.
    virtual void WriteXml(CString& text) const { (void)text; }
    virtual void SetSubmenu(CMenuPopup* pPopup) { (void)pPopup; }
    // A deep copy; none for the base.
    virtual CMenuItem* Clone() const { return nullptr; }
    virtual CMenuPopup* GetSubmenu() const { return nullptr; }

protected:
    // "<item label='L' value='V'", label and value escaped for the XML
    // literal of the set-up code.
    void WriteXmlStart(CString& text) const;

public:
    int m_nValid = 1;
    CString m_Label;
    CString m_Value;
};

class CMenuTextItem : public CMenuItem
{
    DECLARE_DYNCREATE(CMenuTextItem)
public:
    CMenuTextItem() { m_Label = "label"; }

    BOOL Save(ZivOutStream& out) override;
    // "Menu Item" on the label and value. Cancel: FALSE, nothing changes;
    // OK: both taken, TRUE when either changed or bForce.
    BOOL Edit(int nLevel, BOOL bForce, CWnd* pParentWnd = nullptr) override;
    void GetListText(CString& text) const override { text = m_Label; }
    // "<item label='L' value='V' />".
    void WriteXml(CString& text) const override;
    CMenuItem* Clone() const override;
};

class CMenuPopupItem : public CMenuItem
{
    DECLARE_DYNCREATE(CMenuPopupItem)
public:
    // The reader's item: no sub-menu until the reader attaches one.
    CMenuPopupItem() { m_Value = "_blank"; }
    // The editor's item: takes ownership of the sub-menu.
    explicit CMenuPopupItem(CMenuPopup* pSubmenu);
    ~CMenuPopupItem() override;

    // The item, then the sub-menu between "$spb$" and "$spe$".
    BOOL Save(ZivOutStream& out) override;
    // "Menu Item with Submenu" one level deeper on the sub-menu (an item
    // without one gets an empty one), with the label and value; afterwards
    // its name, value, orientation and width are taken. Always TRUE.
    BOOL Edit(int nLevel, BOOL bForce, CWnd* pParentWnd = nullptr) override;
    void GetListText(CString& text) const override { text = m_Label + " [submenu]"; }
    // "<item label='L' value='V' orientation='O' subwidth='W'>", the
    // sub-menu's items and "</item>". The script's orientation is the other
    // number: 1 for a horizontal sub-menu, 0 for a vertical one. An item
    // without a sub-menu writes an empty horizontal one of the usual width.
    void WriteXml(CString& text) const override;
    // Takes ownership; a sub-menu it had before is deleted.
    void SetSubmenu(CMenuPopup* pPopup) override;
    CMenuItem* Clone() const override;
    CMenuPopup* GetSubmenu() const override { return m_Submenu; }

private:
    CMenuPopup* m_Submenu = nullptr;
};
