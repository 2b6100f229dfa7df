// Four of the simple component kinds: scroll bar, push button, check box and
// slider. Each adds a few fields, its record tag and the code an exported
// instance runs: the ActionScript 3 set-up statements (version 9) and, for
// the push button and the slider, the clip events of the version-8 clip.
// The scroll bar has no drawing tool: it comes from project files and
// copies. The slider has no ActionScript 3 class of its own: it is the
// scroll-bar class.
#pragma once

#include "components/ShapeComponent.h"

class CShapeScrollBar : public CShapeComponent
{
    DECLARE_DYNAMIC(CShapeScrollBar)
public:
    CShapeScrollBar();

    BOOL IsScrollBar() const override { return 1; }
    // "$sbr$" and the component record.
    int SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent) override;
    CShapeComponent* NewOfKind() const override { return new CShapeScrollBar; }
    // "orientation = 0;" (a scroll bar is never horizontal), the extra
    // line and the size.
    void WriteAS3Setup(CString& text, float width, float height, const CString& extra) const override;
    CTweenShape* CreateTween(CZivProjectFile* pDoc, int antiAlias, COLORREF background, ShapeByFrame* pStart,
                             int tweenCount, ShapeByFrame* pEnd, int value) override;
    CTweenShape* CreateMaskTween(CZivProjectFile*, int, ShapeByFrame*, int, ShapeByFrame*, int) override { return nullptr; }
};

class CShapePushButton : public CShapeComponent
{
    DECLARE_DYNAMIC(CShapePushButton)
public:
    CShapePushButton();

    BOOL IsPushButton() const override { return 1; }
    // Flash 9, 8 and 6.
    BOOL OffersThreeVersions() const override { return 1; }
    BOOL GetItalic() const override { return m_Italic; }
    void SetItalic(BOOL value) override { m_Italic = value ? 1 : 0; }
    // "$pbn$", "$it$" and the component record.
    int SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent) override;
    // "$it$" from version 67 on, then the component record.
    int LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
    CShapeComponent* NewOfKind() const override { return new CShapePushButton; }
    void CopySettingsTo(CShapeComponent& target) const override;
    void WriteAS3Setup(CString& text, float width, float height, const CString& extra) const override;
    // The size and colours at construction; the text format, the label and
    // the onClick handler at load.
    void WriteAS2ClipEvents(CString& text, int width, int height) const override;
    CTweenShape* CreateTween(CZivProjectFile* pDoc, int antiAlias, COLORREF background, ShapeByFrame* pStart,
                             int tweenCount, ShapeByFrame* pEnd, int value) override;
    CTweenShape* CreateMaskTween(CZivProjectFile*, int, ShapeByFrame*, int, ShapeByFrame*, int) override { return nullptr; }

    int m_Italic = 0;   // "$it$"
};

class CShapeCheckBox : public CShapeComponent
{
    DECLARE_DYNAMIC(CShapeCheckBox)
public:
    CShapeCheckBox();

    BOOL IsCheckBox() const override { return 1; }
    BOOL ComponentTraitA() const override { return 1; }
    BOOL ComponentTraitC() const override { return 1; }
    int GetHighestAS2Version() const override { return 6; }
    BOOL GetItalic() const override { return m_Italic; }
    void SetItalic(BOOL value) override { m_Italic = value ? 1 : 0; }
    // "$cbx$", "$it$" and the component record.
    int SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent) override;
    // "$it$" from version 97 on, then the component record.
    int LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
    CShapeComponent* NewOfKind() const override { return new CShapeCheckBox; }
    void CopySettingsTo(CShapeComponent& target) const override;
    // The check box's box is its label's room: the size gets 200 and 20
    // more; the label goes in single quotes.
    void WriteAS3Setup(CString& text, float width, float height, const CString& extra) const override;
    CTweenShape* CreateTween(CZivProjectFile* pDoc, int antiAlias, COLORREF background, ShapeByFrame* pStart,
                             int tweenCount, ShapeByFrame* pEnd, int value) override;
    CTweenShape* CreateMaskTween(CZivProjectFile*, int, ShapeByFrame*, int, ShapeByFrame*, int) override { return nullptr; }

    int m_Italic = 0;   // "$it$"
};

class CShapeSlider : public CShapeComponent
{
    DECLARE_DYNAMIC(CShapeSlider)
public:
    CShapeSlider();

    BOOL IsSlider() const override { return 1; }
    BOOL ComponentTraitB() const override { return 1; }
    BOOL ComponentTraitC() const override { return 1; }
    BOOL IsHorizontal() const override { return m_Horizontal; }
    int GetMinimum() const { return m_Minimum; }
    int GetMaximum() const { return m_Maximum; }
    int GetPosition() const { return m_Position; }
    void SetHorizontal(int value) override { m_Horizontal = value ? 1 : 0; }
    void SetMinimum(int value) { m_Minimum = value; }
    void SetMaximum(int value) { m_Maximum = value; }
    void SetPosition(int value) { m_Position = value; }
    // What the settings editor changes, copied for an undo step, and given
    // back from such a copy: minimum, maximum and start value.
    CObject* CopyContent() const override;
    void RestoreContent(const CObject* pContent) override;
    // The properties panel's names of the range.
    int GetSliderMin() const override { return m_Minimum; }
    int GetSliderMax() const override { return m_Maximum; }
    int GetSliderStep() const override { return m_Position; }
    void SetSliderMin(int value) override { m_Minimum = value; }
    void SetSliderMax(int value) override { m_Maximum = value; }
    void SetSliderStep(int value) override { m_Position = value; }
    // "$sdr$", "$hz$", "$ma$", "$mi$", "$st$" and the component record.
    int SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent) override;
    // "$hz$" always; the range from version 69 on.
    int LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
    CShapeComponent* NewOfKind() const override { return new CShapeSlider; }
    void CopySettingsTo(CShapeComponent& target) const override;
    // Orientation, range, line step (a hundredth of the range) and start
    // position before the extra line and the size.
    void WriteAS3Setup(CString& text, float width, float height, const CString& extra) const override;
    // The length (width when horizontal, else height), colours and
    // orientation at construction; the range and the onMove handler at load.
    void WriteAS2ClipEvents(CString& text, int width, int height) const override;
    CTweenShape* CreateTween(CZivProjectFile* pDoc, int antiAlias, COLORREF background, ShapeByFrame* pStart,
                             int tweenCount, ShapeByFrame* pEnd, int value) override;
    CTweenShape* CreateMaskTween(CZivProjectFile*, int, ShapeByFrame*, int, ShapeByFrame*, int) override { return nullptr; }

    int m_Horizontal = 1;   // "$hz$"
    int m_Maximum = 100;    // "$ma$"
    int m_Minimum = 0;      // "$mi$"
    int m_Position = 0;     // "$st$"
};
