// CShapeMenu: the menu component, a menu bar laid out horizontally or
// vertically whose items are plain items (a label and a value) or items
// that open a sub-menu, nested to any depth. The menu owns its top level
// (a CMainmenuPopup) and through it every item and sub-menu.
//
// The menu exists only as an ActionScript 3 component (qx.components.Menu):
// its set-up code hands the whole menu to the class as an XML literal. It
// has no ActionScript 1/2 form, so a movie that goes down to an ActionScript
// 1/2 version loses its menus.
#pragma once

#include "components/ShapeComponent.h"

class CMenuPopup;

class CShapeMenu : public CShapeComponent
{
    DECLARE_DYNAMIC(CShapeMenu)
public:
    // The reader's menu: no top level until the reader attaches one.
    CShapeMenu();
    // The drawing tool's and the copies' menu: takes ownership of the popup.
    CShapeMenu(LPCTSTR name, CMenuPopup* pMainPopup);
    ~CShapeMenu() override;

    BOOL IsMenuDefinition() const override { return 1; }
    BOOL ComponentTraitC() const override { return 1; }
    int GetHighestAS2Version() const override { return -1; }

    // --- values
    BOOL GetItalic() const override { return m_Italic; }
    void SetItalic(BOOL value) override { m_Italic = value ? 1 : 0; }
    int GetItemHeight() const { return m_ItemHeight; }
    void SetItemHeight(int value) { m_ItemHeight = value; }
    int GetMenuIh() const override { return m_ItemHeight; }
    void SetMenuIh(int value) override { m_ItemHeight = value; }

    // --- contents
    CMenuPopup* GetMainPopup() const { return m_MainPopup; }
    // Takes ownership; a top level the menu had is deleted.
    void SetMainPopup(CMenuPopup* pPopup);
    // The items of the top level; 0 without one.
    int GetMenuItemCount() const override;
    // A copy of the top level with every item and sub-menu, and the top
    // level given back from one.
    CObject* CopyContent() const override;
    void RestoreContent(const CObject* pContent) override;

    // --- record: "$smu$", "$it$", "$ih$", the component record, then the
    // top level between "$mpb$" and "$mpe$".
    int SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent) override;
    // "$it$" from file version 106, "$ih$" from 107, then the component
    // record; the popups and items follow as records the reader dispatches.
    int LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;

    // --- copies: deep, every item and sub-menu.
    CShapeComponent* NewOfKind() const override { return new CShapeMenu; }
    CShapeParent* CloneWithName(LPCTSTR name) const override;
    void CopyTo(CShapeParent* pTarget) const override;
    void CopySettingsTo(CShapeComponent& target) const override;

    // --- code
    // The orientation, item size and text formats, then the menu as XML
    // given to setDataXML. The placed size is not used: the items decide.
    void WriteAS3Setup(CString& text, float width, float height, const CString& extra) const override;
    // The "<item .../>" elements of the top level's items, in order.
    void WriteMenuXml(CString& text) const;

    CTweenShape* CreateTween(CZivProjectFile* pDoc, int antiAlias, COLORREF background, ShapeByFrame* pStart,
                             int tweenCount, ShapeByFrame* pEnd, int value) override;
    CTweenShape* CreateMaskTween(CZivProjectFile*, int, ShapeByFrame*, int, ShapeByFrame*, int) override { return nullptr; }

    int m_Italic = 0;                   // "$it$"
    int m_ItemHeight = 30;              // "$ih$"

private:
    CMenuPopup* m_MainPopup = nullptr;  // owned; "$mpb$" ... "$mpe$"
};
