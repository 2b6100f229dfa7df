// An HTML div object: a box of HTML content that the HTML5 output writes as
// an absolutely positioned div of that size at that place.
//
// CShapeDiv is the symbol definition: it holds the HTML text, which its
// record ("$div$") keeps on one line (escaped when it holds line breaks).
// CDivByFrame is its state in one key frame: the box's top left corner (the
// inherited translation) and its width and height. A div is never rotated,
// skewed or mirrored: it answers the identity matrix and its setters do
// nothing. Scaling or stretching a div sets its position and size in every
// key frame of the current movie at once; a plain move changes only the
// current key frame.
//
// The editor does not render the HTML: the canvas shows the box with both
// diagonals and the instance name.
#pragma once

#include "model/BoxSizedByFrame.h"
#include "model/ShapeSymbol.h"

class CShapeDiv : public CShapeSymbol
{
    DECLARE_DYNCREATE(CShapeDiv)
public:
    CShapeDiv() = default;
    static CShapeDiv* CShapeDivNamed(LPCTSTR name);
    ~CShapeDiv() override = default;

    BOOL IsSymbolDefinition() const override { return 1; }
    BOOL IsDivDefinition() const override { return 1; }
    BOOL HasStates() const override { return 0; }
    BOOL IsClipLikeDefinition() const override { return 1; }
    // "$div$", the base record, "$h$" the HTML text; then the actions,
    // effects and motion path. 0 on failure.
    int SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent) override;
    int LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
    // Copies carry the symbol's state and the HTML text.
    CShapeParent* Clone() const override;
    void CopyTo(CShapeParent* pTarget) const override;
    void GetText(CString& text) const override { text = m_strHtml; }
    void SetText(LPCTSTR text) override { m_strHtml = text ? text : ""; }
    CTweenShape* CreateTween(CZivProjectFile* pDoc, int antiAlias, COLORREF background, ShapeByFrame* pStart,
                             int tweenCount, ShapeByFrame* pEnd, int value) override;

    CString m_strHtml;   // "$h$"
};

class CDivByFrame : public TBoxSizedByFrame<CSymbolByFrame>
{
    DECLARE_DYNCREATE(CDivByFrame)
public:
    // Both give a box of width and height 0.
    CDivByFrame() = default;
    explicit CDivByFrame(CShapeParent* pParent) : TBoxSizedByFrame(pParent, 0, 0, 0, 0) {}
    static CDivByFrame* CDivByFrameFor(CShapeParent* pParent) { return new CDivByFrame(pParent); }
    ~CDivByFrame() override = default;

    BOOL IsDiv() const override { return 1; }
    // "$dvf$", the symbol instance record, "$wd$" and "$ht$".
    int Write(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent) override;
    int Read(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;

    float GetBoxWidth() const override { return m_fBoxWidth; }
    float GetBoxHeight() const override { return m_fBoxHeight; }
    void SetBoxWidth(float w) override { m_fBoxWidth = w; }
    void SetBoxHeight(float h) override { m_fBoxHeight = h; }
    // For every key frame of the current movie, the instance of this
    // definition there (when there is one) takes the value.
    void SetBoxWidthInAllFrames(float w) override;
    void SetBoxHeightInAllFrames(float h) override;
    void SetXInAllFrames(float x) override;
    void SetYInAllFrames(float y) override;

    // The box with both diagonals; unless marks are off, the blue effect
    // frame (scripts, 3D, filters, CSS3 effects, a blend mode) and the
    // instance name.
    void Paint(ShapePaintArgs& args) override;
    // Passed to the definition while the instance is editable.
    void SetDivText(LPCTSTR text) override;
    // The symbol copy, then the box.
    ShapeByFrame* CloneFrame() override;
    int GetHandleRed() const override { return 255; }
    int GetHandleGreen() const override { return 120; }
    int GetHandleBlue() const override { return 120; }
    int GetHandleAlpha() const override { return 170; }

    float m_fBoxWidth = 0.0f;    // "$wd$"
    float m_fBoxHeight = 0.0f;   // "$ht$"

private:
    // Calls fn with the instance of this definition in each key frame of
    // the current movie.
    template <typename Fn>
    void InAllFrames(Fn fn);
};
