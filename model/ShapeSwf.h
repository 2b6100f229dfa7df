// A loaded SWF object: a SWF file that the exported movie loads at run time
// (or embeds), placed as a box on the stage.
//
// CShapeSwf is the symbol definition: the file's path, the rectangle the
// file occupies (canvas units, relative to the instance's translation), the
// load parameters the exporters append to the file name and the embed flag.
// Its record ("$swp$") goes from the base record straight to its own fields:
// it has no button side to save.
//
// CSwfByFrame is an instance in a key frame. The editor does not play the
// file: the canvas shows the rectangle through the instance's matrix as a
// box with both diagonals, its effect frame and the instance name.
//
// The box drawing and its bounds are shared with the video objects, whose
// box is the video's size at the content origin (QxImportBoxBounds and
// QxPaintImportBox below).
#pragma once

#include "model/ShapeSymbol.h"

class CShapeSwf : public CShapeSymbol
{
    DECLARE_DYNCREATE(CShapeSwf)
public:
    // No embedding, no path, no parameters; the rectangle is empty until
    // the record or a copy gives it one.
    CShapeSwf() = default;
    // Named, for the file at path occupying the rectangle.
    static CShapeSwf* CShapeSwfFor(LPCTSTR name, LPCTSTR path, const CRect& rect);
    ~CShapeSwf() override = default;

    BOOL IsSymbolDefinition() const override { return 1; }
    BOOL IsSwfDefinition() const override { return 1; }
    BOOL HasStates() const override { return 0; }
    BOOL IsClipLikeDefinition() const override { return 1; }
    // "$swp$", the base record, the rectangle "$lef$" "$top$" "$rig$"
    // "$bot$", "$swfp$" the path, "$parm$" the parameters, "$em$" the embed
    // flag; then the actions, effects and motion path. 0 on failure.
    int SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent) override;
    // Reads what follows "$swp$": parameters from version 83, the embed
    // flag from version 104.
    int LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
    int GetSwfEm() const override { return m_bSwfEmbed; }
    void SetSwfEm(int value) override { m_bSwfEmbed = value; }
    // Copies carry the symbol's state, the rectangle, path, parameters and
    // embed flag.
    CShapeParent* Clone() const override;
    void CopyTo(CShapeParent* pTarget) const override;
    void SetSourcePath(LPCTSTR text) override { m_strSourcePath = text ? text : ""; }
    void SetImportRect(const CRect& rect) override { m_ImportRect = rect; }
    void SetSwfParameters(LPCTSTR text) override { m_strSwfParameters = text ? text : ""; }
    void GetSourcePath(CString& text) const override { text = m_strSourcePath; }
    void GetImportRect(CRect& rect) const override { rect = m_ImportRect; }
    void GetSwfParameters(CString& text) const override { text = m_strSwfParameters; }
    // The path, for the movie's folder-change pass.
    void GetFilePath(CString& path) const override { path = m_strSourcePath; }
    void SetFilePath(const CString& path) override { m_strSourcePath = path; }
    CTweenShape* CreateTween(CZivProjectFile* pDoc, int antiAlias, COLORREF background, ShapeByFrame* pStart,
                             int tweenCount, ShapeByFrame* pEnd, int value) override;

    int m_bSwfEmbed = 0;          // "$em$": the export embeds the file's bytes
    CRect m_ImportRect;           // "$lef$" "$top$" "$rig$" "$bot$"
    CString m_strSourcePath;      // "$swfp$"
    CString m_strSwfParameters;   // "$parm$"
};

class CSwfByFrame : public CSymbolByFrame
{
    DECLARE_DYNCREATE(CSwfByFrame)
public:
    CSwfByFrame() = default;
    // On the definition (counted), all other values 0.
    explicit CSwfByFrame(CShapeParent* pParent) : CSymbolByFrame(pParent, 0, 0, 0, 0) {}
    static CSwfByFrame* CSwfByFrameFor(CShapeParent* pParent) { return new CSwfByFrame(pParent); }
    ~CSwfByFrame() override = default;

    BOOL IsSwf() const override { return 1; }
    // "$sws$" and the symbol instance record.
    int Write(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent) override;
    // The definition's rectangle moved by the translation argument (g, h),
    // through the caller's matrix and the instance's, at the zoom from the
    // origin; a side of no extent is one pixel wide.
    CRect& GetBounds(CRect& rect, CPoint origin, float zoom, float scale, float c, float d, float e, float f,
                     float g, float h, BOOL bFlag) override;
    CRect& GetControlBounds(CRect& rect, CPoint origin, float zoom, float scale, float c, float d, float e,
                            float f, float g, float h, BOOL bFlag) override;
    // The crossed box of the definition's rectangle (see QxPaintImportBox).
    void Paint(ShapePaintArgs& args) override;
    // Passed to the definition while the instance is editable.
    void SetSwfParameters(LPCTSTR text) override;
    void SetSwfEm(int value) override;
    ShapeByFrame* CloneFrame() override;
    int GetHandleRed() const override { return 255; }
    int GetHandleGreen() const override { return 120; }
    int GetHandleBlue() const override { return 120; }
    int GetHandleAlpha() const override { return 170; }
};

// The bounds of an imported object's box (content units, relative to the
// translation argument g, h) placed through the caller's matrix (c, d, e, f:
// a point goes to (c x + f y, e x + d y)) and the instance's; with bFlag the
// instance's translation joins (g, h) before the matrix instead of after.
CRect& QxImportBoxBounds(const CSymbolByFrame& shape, const CRect& box, CRect& rect, CPoint origin, float zoom,
                         float c, float d, float e, float f, float g, float h, BOOL bFlag);
// Paints an imported object's box: nothing when its definition is hidden
// (a mask definition clears the mask first, and shows nothing more outside
// the mask pass while masking is shown); four sides and both diagonals in
// black, faded by the definition's transitions, the override and the fade
// amount, scaled and moved by its effects; the dirty area gets the corners'
// extent. Unless marks are off, the effect frame (blue for scripts, 3D,
// filters, CSS3 effects or a blend mode; green for transitions and spins)
// and the instance name.
void QxPaintImportBox(CSymbolByFrame& shape, ShapePaintArgs& args, const CRect& box);
