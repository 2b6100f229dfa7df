// CMenuItem: one entry of a level of a menu component: a label shown for
// the entry and the value handed to the movie's script when it is chosen.
// CMenuTextItem is a plain entry; CMenuPopupItem opens a sub-menu, which it
// owns.
#pragma once

#include "platform/Object.h"
#include "platform/String.h"
#include "platform/WinTypes.h"

class CMenuPopup;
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
    // The entry's text in the contents editor; unchanged here.
    virtual void GetListText(CString& text) const { (void)text; }
    virtual void SetSubmenu(CMenuPopup* pPopup) { (void)pPopup; }
    // A deep copy; none for the base.
    virtual CMenuItem* Clone() const { return nullptr; }
    virtual CMenuPopup* GetSubmenu() const { return nullptr; }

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
    void GetListText(CString& text) const override { text = m_Label; }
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
    void GetListText(CString& text) const override { text = m_Label + " [submenu]"; }
    // Takes ownership; a sub-menu it had before is deleted.
    void SetSubmenu(CMenuPopup* pPopup) override;
    CMenuItem* Clone() const override;
    CMenuPopup* GetSubmenu() const override { return m_Submenu; }

private:
    CMenuPopup* m_Submenu = nullptr;
};
