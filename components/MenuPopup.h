// CMenuPopup: one level of a menu component: its items in display order,
// laid out horizontally (0) or vertically (1), each item as wide as
// m_ItemWidth. The popup owns its items. CMainmenuPopup is the top level of
// a menu, CSubmenuPopup the level that a sub-menu item opens.
#pragma once

#include "components/MenuItem.h"
#include "platform/Collections.h"

class CMenuPopup : public CObject
{
    DECLARE_DYNAMIC(CMenuPopup)
public:
    CMenuPopup() = default;
    // Deletes the items, from the last to the first.
    ~CMenuPopup() override;

    // A new popup of the same class with the same layout and a copy of
    // every item; none for the base.
    virtual CMenuPopup* Clone() const { return nullptr; }

    int GetCount() const { return m_Items.GetSize(); }
    // Appends the item and takes ownership.
    void Add(CMenuItem* pItem) { m_Items.Add(pItem); }
    // The item at the index, or none outside the list.
    CMenuItem* GetAt(int index) const;
    // Remove and delete; 1 when the index or item was found.
    BOOL RemoveAt(int index);
    BOOL Remove(CMenuItem* pItem);
    // Exchanges two items; nothing when either index is outside the list.
    void Swap(int i, int j);
    void RemoveAll();
    int GetOrientation() const { return m_Orientation; }

    // "$or$", "$wi$" and every item; refuses a popup that is not valid.
    BOOL Save(ZivOutStream& out);
    // Reads "$or$" and "$wi$".
    BOOL LoadHeader(ZivInStream& in, char* line);

    CTypedPtrArray<CObArray, CMenuItem*> m_Items;
    CMenuPopup* m_Parent = nullptr;   // the enclosing popup while a file is read
    int m_nValid = 1;
    int m_Orientation = 0;            // 0 horizontal, 1 vertical
    int m_ItemWidth = 100;            // pixels

protected:
    void CopyInto(CMenuPopup* pTarget) const;
};

class CMainmenuPopup : public CMenuPopup
{
    DECLARE_DYNCREATE(CMainmenuPopup)
public:
    CMainmenuPopup() = default;
    CMenuPopup* Clone() const override;
};

class CSubmenuPopup : public CMenuPopup
{
    DECLARE_DYNCREATE(CSubmenuPopup)
public:
    CSubmenuPopup() = default;
    ~CSubmenuPopup() override = default;
    CMenuPopup* Clone() const override;
};
