// A video object: a video file (FLV or MP4) that the exported movie plays,
// placed as a box of the video's size.
//
// CShapeFlv is the symbol definition: the file's path and the video's width
// and height in canvas units. Its record ("$flv$") goes from the base record
// straight to its own fields, as the loaded SWF object's does. A video is
// usually wrapped in a video clip whose timeline holds one such object.
//
// CFlvByFrame is an instance in a key frame: the canvas shows the box from
// the content origin to (width, height) as the loaded SWF object shows its
// rectangle (QxPaintImportBox). It has no item in the objects tree.
#pragma once

#include "model/ShapeSymbol.h"

// Final: the export tells a video object by its exact type, which is cheap
// where a cast through the object hierarchy is not.
class CShapeFlv final : public CShapeSymbol
{
    DECLARE_DYNCREATE(CShapeFlv)
public:
    // No path; a box of no size until the record or a copy gives one.
    CShapeFlv() = default;
    // Named, for the video at path of the given size.
    static CShapeFlv* CShapeFlvFor(LPCTSTR name, LPCTSTR path, int width, int height);
    ~CShapeFlv() override = default;

    BOOL IsSymbolDefinition() const override { return 1; }
    BOOL HasStates() const override { return 0; }
    BOOL IsClipLikeDefinition() const override { return 1; }
    // "$flv$", the base record, "$w$" "$h$" the size, "$flp$" the path;
    // then the actions, effects and motion path. 0 on failure.
    int SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent) override;
    int LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
    int GetContentWidth() const override { return m_nContentWidth; }
    int GetContentHeight() const override { return m_nContentHeight; }
    void SetContentWidth(int value) override { m_nContentWidth = value; }
    void SetContentHeight(int value) override { m_nContentHeight = value; }
    // Copies carry the symbol's state, the size and the path.
    CShapeParent* Clone() const override;
    void CopyTo(CShapeParent* pTarget) const override;
    void SetSourcePath(LPCTSTR text) override { m_strSourcePath = text ? text : ""; }
    void GetSourcePath(CString& text) const override { text = m_strSourcePath; }
    CTweenShape* CreateTween(CZivProjectFile* pDoc, int antiAlias, COLORREF background, ShapeByFrame* pStart,
                             int tweenCount, ShapeByFrame* pEnd, int value) override;

    int m_nContentWidth = 0;    // "$w$"
    int m_nContentHeight = 0;   // "$h$"
    CString m_strSourcePath;    // "$flp$"
};

class CFlvByFrame : public CSymbolByFrame
{
    DECLARE_DYNCREATE(CFlvByFrame)
public:
    CFlvByFrame() = default;
    // On the definition (counted), all other values 0.
    explicit CFlvByFrame(CShapeParent* pParent) : CSymbolByFrame(pParent, 0, 0, 0, 0) {}
    static CFlvByFrame* CFlvByFrameFor(CShapeParent* pParent) { return new CFlvByFrame(pParent); }
    ~CFlvByFrame() override = default;

    // "$fls$" and the symbol instance record.
    int Write(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent) override;
    // The box (0, 0, width, height) placed as the loaded SWF object places
    // its rectangle (QxImportBoxBounds).
    CRect& GetBounds(CRect& rect, CPoint origin, float zoom, float scale, float c, float d, float e, float f,
                     float g, float h, BOOL bFlag) override;
    CRect& GetControlBounds(CRect& rect, CPoint origin, float zoom, float scale, float c, float d, float e,
                            float f, float g, float h, BOOL bFlag) override;
    void Paint(ShapePaintArgs& args) override;
    ShapeByFrame* CloneFrame() override;

private:
    CRect Box() const;
};
