// The component tools: the author drags out a box with a tool of Objects >
// Add Component and, on release, the tool makes the component's definition
// and its per-frame state at that box, adds it to the current key frame as
// one undo step and selects it. From the symbol library the same tools
// place a component at its default size in the middle of the stage.
//
// The press and the rubber band are PrimitiveShapeTool's; each kind says how
// big it is by default and makes its component (CreateComponent). Making a
// component of a kind that is better at version 9 in a movie below version
// 9 first asks whether the movie may go to version 9.
#pragma once

#include "platform/String.h"
#include "tools/PrimitiveShapeTool.h"

class CComponentByFrame;
class CZivMovie;
class CShapeComponent;
class CZivDoc;

class DrawComponentTool : public PrimitiveShapeTool
{
    DECLARE_DYNAMIC(DrawComponentTool)
public:
    using PrimitiveShapeTool::PrimitiveShapeTool;

    void OnLButtonUp(UINT nFlags, CPoint& point) override;
    void OnMouseMove(UINT nFlags, CPoint& point) override;
    // The component at the kind's default size, centred on the stage (in a
    // clip's timeline on the clip's origin); the current tool stays.
    void AddAtDefaultSize() override;

    virtual int GetDefaultWidth() const { return 0; }
    virtual int GetDefaultHeight() const { return 0; }
    // Makes the component for a box in model units (left, top, right,
    // bottom) and answers its per-frame object, which no key frame holds
    // yet; none when nothing is made.
    virtual CComponentByFrame* CreateComponent(const CRect& box) { (void)box; return nullptr; }

protected:
    // What the kinds tell the common making.
    struct Kind
    {
        BOOL bOffersVersion9;   // asks to raise the movie to version 9
        BOOL bSystemFont;       // takes the interface's face and character set
        BOOL bLabel;            // is labelled "Label"
        BOOL bAttachOnlyAS3;    // attaches a clip only in an ActionScript 3 movie
    };
    // The kinds that exist only in ActionScript 3: no question, face or
    // label, and no clip outside an ActionScript 3 movie (they wait at
    // version 6 until the movie goes to version 9).
    static constexpr Kind kAS3OnlyKind = {FALSE, FALSE, FALSE, TRUE};
    // The common steps: the version question, the definition (named,
    // stacked on top, attached to its clip and added to the movie), the
    // per-frame object at the box's corner with the box's size (clamped to
    // the skin at version 9, else set by FitOtherVersion), font and label.
    CComponentByFrame* MakeComponent(const CRect& box, const Kind& kind, CShapeComponent* pComponent,
                                     CComponentByFrame* pShape, const CString& name);
    // Makes the component for the box and places it (PlaceNew); a
    // placement that did not happen leaves the library as it was.
    void PlaceMade(const CRect& box, BOOL bFinish);
    // The size of a component that is not at version 9; unchanged in the base.
    virtual void FitOtherVersion(float& width, float& height) const { (void)width; (void)height; }
    // Sets what the kind decides from the box before the clip is attached.
    virtual void PrepareComponent(CShapeComponent* pComponent) const { (void)pComponent; }
    // The version question when the kind offers it, the instance name from
    // the movie's generator, and MakeComponent on new objects of the kind.
    template <class Definition, class Frame>
    CComponentByFrame* MakeKindAt(const CRect& box, const Kind& kind, void (CZivMovie::*makeName)(CString&) const);

private:
    // Asks to raise the movie to version 9 and does it on Yes; the removed
    // ActionScript 1/2 code is shown after a copy of the project is kept.
    void OfferVersion9(CZivDoc* pDoc);
    // Adds the new object to the key frame and selects it alone.
    BOOL PlaceNew(CComponentByFrame* pShape, BOOL bFinish);
};

class DrawPushButton : public DrawComponentTool
{
    DECLARE_DYNAMIC(DrawPushButton)
public:
    using DrawComponentTool::DrawComponentTool;
    int GetDefaultWidth() const override { return 30; }
    int GetDefaultHeight() const override { return 20; }
    CComponentByFrame* CreateComponent(const CRect& box) override;
};

class DrawCheckBox : public DrawComponentTool
{
    DECLARE_DYNAMIC(DrawCheckBox)
public:
    using DrawComponentTool::DrawComponentTool;
    int GetDefaultWidth() const override { return 13; }
    int GetDefaultHeight() const override { return 13; }
    CComponentByFrame* CreateComponent(const CRect& box) override;

protected:
    // 12 x 12, whatever was drawn.
    void FitOtherVersion(float& width, float& height) const override;
};

class DrawSlider : public DrawComponentTool
{
    DECLARE_DYNAMIC(DrawSlider)
public:
    using DrawComponentTool::DrawComponentTool;
    int GetDefaultWidth() const override { return 60; }
    int GetDefaultHeight() const override { return 15; }
    // Horizontal when the box is wider than tall (a square is vertical).
    CComponentByFrame* CreateComponent(const CRect& box) override;

protected:
    void PrepareComponent(CShapeComponent* pComponent) const override;

private:
    BOOL m_bHorizontal = FALSE;   // of the box being made
};

class DrawListBox : public DrawComponentTool
{
    DECLARE_DYNAMIC(DrawListBox)
public:
    using DrawComponentTool::DrawComponentTool;
    int GetDefaultWidth() const override { return 100; }
    int GetDefaultHeight() const override { return 300; }
    CComponentByFrame* CreateComponent(const CRect& box) override;
};

class DrawComboBox : public DrawComponentTool
{
    DECLARE_DYNAMIC(DrawComboBox)
public:
    using DrawComponentTool::DrawComponentTool;
    int GetDefaultWidth() const override { return 80; }
    int GetDefaultHeight() const override { return 200; }
    CComponentByFrame* CreateComponent(const CRect& box) override;
};

class DrawMenu : public DrawComponentTool
{
    DECLARE_DYNAMIC(DrawMenu)
public:
    using DrawComponentTool::DrawComponentTool;
    int GetDefaultWidth() const override { return 200; }
    int GetDefaultHeight() const override { return 50; }
    CComponentByFrame* CreateComponent(const CRect& box) override;

protected:
    // A new menu has an empty horizontal top level.
    void PrepareComponent(CShapeComponent* pComponent) const override;
};

class DrawScrollPane : public DrawComponentTool
{
    DECLARE_DYNAMIC(DrawScrollPane)
public:
    using DrawComponentTool::DrawComponentTool;
    int GetDefaultWidth() const override { return 200; }
    int GetDefaultHeight() const override { return 400; }
    CComponentByFrame* CreateComponent(const CRect& box) override;

protected:
    // At least 75 x 75.
    void FitOtherVersion(float& width, float& height) const override;
};

class DrawSlideShow : public DrawComponentTool
{
    DECLARE_DYNAMIC(DrawSlideShow)
public:
    using DrawComponentTool::DrawComponentTool;
    int GetDefaultWidth() const override { return 600; }
    int GetDefaultHeight() const override { return 500; }
    // Offers version 9 except in the two HTML5 authoring modes.
    CComponentByFrame* CreateComponent(const CRect& box) override;

protected:
    // At least 75 x 75.
    void FitOtherVersion(float& width, float& height) const override;
};

// The kinds that exist only as ActionScript 3 components: made for the
// movie's version as it stands, with the box's size (a date chooser is
// always 176 x 176).
class DrawRichTextEditor : public DrawComponentTool
{
    DECLARE_DYNAMIC(DrawRichTextEditor)
public:
    using DrawComponentTool::DrawComponentTool;
    int GetDefaultWidth() const override { return 300; }
    int GetDefaultHeight() const override { return 150; }
    CComponentByFrame* CreateComponent(const CRect& box) override;
};

class DrawDateChooser : public DrawComponentTool
{
    DECLARE_DYNAMIC(DrawDateChooser)
public:
    using DrawComponentTool::DrawComponentTool;
    int GetDefaultWidth() const override { return 176; }
    int GetDefaultHeight() const override { return 176; }
    CComponentByFrame* CreateComponent(const CRect& box) override;
};

class DrawColorPicker : public DrawComponentTool
{
    DECLARE_DYNAMIC(DrawColorPicker)
public:
    using DrawComponentTool::DrawComponentTool;
    int GetDefaultWidth() const override { return 145; }
    int GetDefaultHeight() const override { return 97; }
    CComponentByFrame* CreateComponent(const CRect& box) override;
};

class DrawKnob : public DrawComponentTool
{
    DECLARE_DYNAMIC(DrawKnob)
public:
    using DrawComponentTool::DrawComponentTool;
    int GetDefaultWidth() const override { return 50; }
    int GetDefaultHeight() const override { return 50; }
    CComponentByFrame* CreateComponent(const CRect& box) override;
};

class DrawTree : public DrawComponentTool
{
    DECLARE_DYNAMIC(DrawTree)
public:
    using DrawComponentTool::DrawComponentTool;
    int GetDefaultWidth() const override { return 75; }
    int GetDefaultHeight() const override { return 150; }
    CComponentByFrame* CreateComponent(const CRect& box) override;

protected:
    // A new tree has its root, "root label" with id "0".
    void PrepareComponent(CShapeComponent* pComponent) const override;
};

class DrawWindow : public DrawComponentTool
{
    DECLARE_DYNAMIC(DrawWindow)
public:
    using DrawComponentTool::DrawComponentTool;
    int GetDefaultWidth() const override { return 75; }
    int GetDefaultHeight() const override { return 150; }
    CComponentByFrame* CreateComponent(const CRect& box) override;
};

// The media player: offered version 9 outside the HTML5 levels; at version
// 8 its style's limits apply. In the HTML5 levels the hint page on the
// page's video player follows, unless the author turned it off.
class DrawMediaPlayer : public DrawComponentTool
{
    DECLARE_DYNAMIC(DrawMediaPlayer)
public:
    using DrawComponentTool::DrawComponentTool;
    int GetDefaultWidth() const override { return 600; }
    int GetDefaultHeight() const override { return 500; }
    CComponentByFrame* CreateComponent(const CRect& box) override;
};

// The spectrum analyser exists only in ActionScript 3 movies.
class DrawSpectrumAnalyzer : public DrawComponentTool
{
    DECLARE_DYNAMIC(DrawSpectrumAnalyzer)
public:
    using DrawComponentTool::DrawComponentTool;
    int GetDefaultWidth() const override { return 200; }
    int GetDefaultHeight() const override { return 200; }
    CComponentByFrame* CreateComponent(const CRect& box) override;
};
