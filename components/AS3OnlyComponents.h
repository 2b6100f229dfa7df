// The five component kinds that exist only as ActionScript 3 classes of
// qx.components: the rich text editor, the date chooser, the colour picker,
// the knob and the window. None has an ActionScript 1/2 form, so a movie
// that goes below version 9 loses their instances; each writes a few set-up
// statements into its generated instance class.
//
// The rich text editor and the date chooser carry a duotone look: a dark
// and a light colour into which the component's colours are converted.
#pragma once

#include "components/ShapeComponent.h"

// What the five kinds share: no ActionScript 1/2 form, no mask tween, and
// by default a set-up of the skin's extra statements and the size.
class CAS3OnlyComponent : public CShapeComponent
{
    DECLARE_DYNAMIC(CAS3OnlyComponent)
public:
    BOOL ComponentTraitC() const override { return 1; }
    int GetHighestAS2Version() const override { return -1; }
    void WriteAS3Setup(CString& text, float width, float height, const CString& extra) const override;
    CTweenShape* CreateMaskTween(CZivProjectFile*, int, ShapeByFrame*, int, ShapeByFrame*, int) override { return nullptr; }

protected:
    // The kind's record tag and class, then the component record.
    int SaveKind(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent, LPCTSTR tag, LPCTSTR className);
};

// The two duotone colours shared by the rich text editor and the date
// chooser, with their record items and the set-up line that passes them.
class CDuotoneComponent : public CAS3OnlyComponent
{
    DECLARE_DYNAMIC(CDuotoneComponent)
public:
    CDuotoneComponent();

    COLORREF GetColor1() const override { return m_DuotoneColor1; }
    COLORREF GetColor2() const override { return m_DuotoneColor2; }
    void SetColor1(COLORREF color) override { m_DuotoneColor1 = color; }
    void SetColor2(COLORREF color) override { m_DuotoneColor2 = color; }
    void CopySettingsTo(CShapeComponent& target) const override;

    COLORREF m_DuotoneColor1;   // "$cl1$": the dark colour
    COLORREF m_DuotoneColor2;   // "$cl2$": the light colour

protected:
    // "$cl1$" and "$cl2$" with their colours.
    void SaveDuotone(ZivOutStream& out) const;
    BOOL LoadDuotone(ZivInStream& in, char* line);
    // "duotone = [DARK,LIGHT]; ".
    void WriteDuotoneLine(CString& text) const;
};

class CShapeRichTextEditor : public CDuotoneComponent
{
    DECLARE_DYNAMIC(CShapeRichTextEditor)
public:
    CShapeRichTextEditor();

    BOOL IsRichTextEditor() const override { return 1; }
    BOOL GetItalic() const override { return m_Italic; }
    void SetItalic(BOOL value) override { m_Italic = value ? 1 : 0; }
    // "$srt$", "$it$", the duotone colours and the component record.
    int SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent) override;
    int LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
    CShapeComponent* NewOfKind() const override { return new CShapeRichTextEditor; }
    void CopySettingsTo(CShapeComponent& target) const override;
    // The skin's extra statements, the size, the duotone, the text format
    // and the starting text.
    void WriteAS3Setup(CString& text, float width, float height, const CString& extra) const override;
    CTweenShape* CreateTween(CZivProjectFile* pDoc, int antiAlias, COLORREF background, ShapeByFrame* pStart,
                             int tweenCount, ShapeByFrame* pEnd, int value) override;

    int m_Italic = 0;   // "$it$"
};

class CShapeDateChooser : public CDuotoneComponent
{
    DECLARE_DYNAMIC(CShapeDateChooser)
public:
    CShapeDateChooser();

    BOOL IsDateChooser() const override { return 1; }
    // "$sdc$", the duotone colours and the component record.
    int SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent) override;
    int LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
    CShapeComponent* NewOfKind() const override { return new CShapeDateChooser; }
    // The skin's extra statements and the duotone.
    void WriteAS3Setup(CString& text, float width, float height, const CString& extra) const override;
    CTweenShape* CreateTween(CZivProjectFile* pDoc, int antiAlias, COLORREF background, ShapeByFrame* pStart,
                             int tweenCount, ShapeByFrame* pEnd, int value) override;
};

// The colour picker, the knob and the window have no fields of their own:
// a record tag, the component record and a line or two of set-up.
class CShapeColorPicker : public CAS3OnlyComponent
{
    DECLARE_DYNAMIC(CShapeColorPicker)
public:
    CShapeColorPicker();

    BOOL IsColorPicker() const override { return 1; }
    int SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent) override
    {
        return SaveKind(out, pDoc, bAllParent, "$scp$", "CShapeColorPicker");
    }
    CShapeComponent* NewOfKind() const override { return new CShapeColorPicker; }
    // The skin's extra statements only: the picker takes its size from its
    // swatches.
    void WriteAS3Setup(CString& text, float width, float height, const CString& extra) const override;
    CTweenShape* CreateTween(CZivProjectFile* pDoc, int antiAlias, COLORREF background, ShapeByFrame* pStart,
                             int tweenCount, ShapeByFrame* pEnd, int value) override;
};

class CShapeKnob : public CAS3OnlyComponent
{
    DECLARE_DYNAMIC(CShapeKnob)
public:
    CShapeKnob();

    BOOL IsKnob() const override { return 1; }
    int SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent) override
    {
        return SaveKind(out, pDoc, bAllParent, "$skb$", "CShapeKnob");
    }
    CShapeComponent* NewOfKind() const override { return new CShapeKnob; }
    CTweenShape* CreateTween(CZivProjectFile* pDoc, int antiAlias, COLORREF background, ShapeByFrame* pStart,
                             int tweenCount, ShapeByFrame* pEnd, int value) override;
};

// The window is placed from Objects > Add Component like the others, so it
// keeps a record of its own ("$swn$" and the component record) and reopens
// with the project.
class CShapeWindow : public CAS3OnlyComponent
{
    DECLARE_DYNAMIC(CShapeWindow)
public:
    CShapeWindow();

    BOOL IsWindow() const override { return 1; }
    int SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent) override
    {
        return SaveKind(out, pDoc, bAllParent, "$swn$", "CShapeWindow");
    }
    CShapeComponent* NewOfKind() const override { return new CShapeWindow; }
    CTweenShape* CreateTween(CZivProjectFile* pDoc, int antiAlias, COLORREF background, ShapeByFrame* pStart,
                             int tweenCount, ShapeByFrame* pEnd, int value) override;
};
