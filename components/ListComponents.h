// The list box and the combo box, which derives from it. Both keep their
// items as the clip parameters of the component (each item a label, the
// parameter's name, and a value, a text parameter's text) and both attach
// at version 8 to the one clip "ZC8_ComboBox", which the clip events set to
// a list or a drop-down list by the variable boxStyle.
#pragma once

#include "components/ShapeComponent.h"

class CShapeListBox : public CShapeComponent
{
    DECLARE_DYNAMIC(CShapeListBox)
public:
    CShapeListBox();

    BOOL IsListBox() const override { return 1; }
    // Flash 9, 8 and 6.
    BOOL OffersThreeVersions() const override { return 1; }
    BOOL ComponentTraitA() const override { return 1; }
    BOOL ComponentTraitB() const override { return 1; }
    BOOL ComponentTraitC() const override { return 1; }
    BOOL HasItemList() const override { return 1; }
    int GetMultipleSelection() const { return m_MultipleSelection; }
    int GetAutoHide() const { return m_AutoHide; }
    COLORREF GetTextBackgroundColor() const { return m_TextBackgroundColor; }
    BOOL GetItalic() const override { return m_Italic; }
    void SetItalic(BOOL value) override { m_Italic = value ? 1 : 0; }
    void SetAutoHide(int value) { m_AutoHide = value; }
    void SetMultipleSelection(int value) { m_MultipleSelection = value; }
    void SetTextBackgroundColor(COLORREF color) { m_TextBackgroundColor = color; }
    // The properties panel's names of the same values.
    int GetMultiSelect() const override { return m_MultipleSelection; }
    void SetMultiSelect(int value) override { m_MultipleSelection = value; }
    int GetAh() const override { return m_AutoHide; }
    void SetAh(int value) override { m_AutoHide = value; }
    COLORREF GetTbg() const override { return m_TextBackgroundColor; }
    void SetTbg(COLORREF color) override { m_TextBackgroundColor = color; }
    // The kind's tag, "$tbg$", "$it$", "$ms$", "$ah$", then the component
    // record (the items among its clip parameters).
    int SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent) override;
    // "$tbg$" and "$it$" from version 65, "$ms$" from 66, "$ah$" from 73
    // (older files: 0).
    int LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
    CShapeComponent* NewOfKind() const override { return new CShapeListBox; }
    void CopySettingsTo(CShapeComponent& target) const override;
    void WriteAS3Setup(CString& text, float width, float height, const CString& extra) const override;
    // Shared with the combo box: boxStyle 1 for a list, 0 for a combo box.
    void WriteAS2ClipEvents(CString& text, int width, int height) const override;
    CTweenShape* CreateTween(CZivProjectFile* pDoc, int antiAlias, COLORREF background, ShapeByFrame* pStart,
                             int tweenCount, ShapeByFrame* pEnd, int value) override;
    CTweenShape* CreateMaskTween(CZivProjectFile*, int, ShapeByFrame*, int, ShapeByFrame*, int) override { return nullptr; }

    // The items in order: label and value, escaped for double-quoted
    // script strings.
    int GetItemCount() const { return GetParameterCount(); }
    void GetScriptItem(int index, CString& label, CString& value) const;
    // "items.push({label:"L",value:"V"});" for every item.
    void WriteItemPushes(CString& text) const;

    int m_Italic = 0;                       // "$it$"
    int m_MultipleSelection = 0;            // "$ms$": the list box only
    int m_AutoHide = 1;                     // "$ah$"
    COLORREF m_TextBackgroundColor;         // "$tbg$"

protected:
    // The nine colours of the list's code.
    void WriteNineColors(CString& text, LPCTSTR prefix) const;
    // The kind's record tag and class name.
    virtual LPCTSTR RecordTag() const { return "$lbx$"; }
    virtual LPCTSTR KindClassName() const { return "CShapeListBox"; }
};

class CShapeComboBox : public CShapeListBox
{
    DECLARE_DYNAMIC(CShapeComboBox)
public:
    CShapeComboBox();

    BOOL IsListBox() const override { return 0; }
    BOOL IsComboBox() const override { return 1; }
    CShapeComponent* NewOfKind() const override { return new CShapeComboBox; }
    void WriteAS3Setup(CString& text, float width, float height, const CString& extra) const override;
    CTweenShape* CreateTween(CZivProjectFile* pDoc, int antiAlias, COLORREF background, ShapeByFrame* pStart,
                             int tweenCount, ShapeByFrame* pEnd, int value) override;

protected:
    LPCTSTR RecordTag() const override { return "$obx$"; }
    LPCTSTR KindClassName() const override { return "CShapeComboBox"; }
};
