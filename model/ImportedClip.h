// Imported content held as movie clips.
//
// CShapeFlvSprite / CFlvSpriteByFrame: a video clip, whose timeline holds
// one video object; the clip passes its name through to that video and
// answers its size and path while the clip's movie has exactly one key
// frame.
//
// CShapeSpriteImport / CSpriteImportByFrame: the base of the animated GIF
// clips and the imported 3D model clips. It keeps the imported file's path
// and the rectangle of the content relative to the clip's position. The
// editor does not render such content: the canvas shows the rectangle as a
// box with both diagonals and the instance name. The base itself is never
// cloned.
//
// CShapeGifSprite / CGifSpriteByFrame: an animated GIF clip.
// CShapeImported3DSprite / CImported3DSpriteByFrame: a 3D model clip (3DS,
// ASE, MD2, OBJ) with its rotation, camera, scale, texture and MD2
// animation settings.
#pragma once

#include "model/ShapeSprite.h"
#include "model/SpriteByFrame.h"

// ---------------------------------------------------------------------------
// Video clips

class CShapeFlvSprite : public CShapeSprite
{
    DECLARE_DYNCREATE(CShapeFlvSprite)
public:
    CShapeFlvSprite() = default;
    explicit CShapeFlvSprite(LPCTSTR name) : CShapeSprite(name) {}
    ~CShapeFlvSprite() override = default;

    BOOL IsVideoClipParent() const override { return 1; }
    // The clip's record under the tag "$sfv$".
    int SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent) override;
    // The inner video's size; 0 unless the clip's movie has exactly one key
    // frame and it holds a shape.
    int GetContentWidth() const override;
    int GetContentHeight() const override;
    CShapeParent* CloneWithName(LPCTSTR name) const override;
    CShapeParent* Clone() const override;
    // Also renames the inner video while the movie has one key frame
    // holding one shape.
    void SetName(LPCTSTR name) override;
    // The inner video's path; the argument is left alone without one.
    void GetSourcePath(CString& text) const override;
    // The file the clip shows is its inner video's.
    void GetFilePath(CString& path) const override { GetSourcePath(path); }
    void SetFilePath(const CString& path) override;
    CTweenShape* CreateTween(CZivProjectFile* pDoc, int antiAlias, COLORREF background, ShapeByFrame* pStart,
                             int tweenCount, ShapeByFrame* pEnd, int value) override;
    CTweenShape* CreateMaskTween(CZivProjectFile* pDoc, int antiAlias, ShapeByFrame* pStart, int tweenCount,
                                 ShapeByFrame* pEnd, int value) override;

    // The definition of the first shape of the clip's only key frame; none
    // when the movie has another number of key frames, or (with
    // bOnlyShape) when that frame holds other than exactly one shape.
    CShapeParent* GetInnerVideo(BOOL bOnlyShape) const;
};

class CFlvSpriteByFrame : public CSpriteByFrame
{
    DECLARE_DYNCREATE(CFlvSpriteByFrame)
public:
    CFlvSpriteByFrame() = default;
    explicit CFlvSpriteByFrame(CShapeParent* pParent) : CSpriteByFrame(pParent) {}
    ~CFlvSpriteByFrame() override = default;

    // The definition's name, then the inner video's.
    void SetName(const CString& name) override;
    BOOL IsFlvSprite() const override { return 1; }
    // "$fcs$", then the symbol instance record.
    int Write(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent) override;
    // The clip's paint, then the instance name over the clip's box unless
    // marks are off.
    void Paint(ShapePaintArgs& args) override;
    ShapeByFrame* CloneFrame() override;

    // A red.
    int GetHandleRed() const override { return 255; }
    int GetHandleGreen() const override { return 120; }
    int GetHandleBlue() const override { return 120; }
    int GetHandleAlpha() const override { return 170; }
};

// ---------------------------------------------------------------------------
// The base of GIF and 3D clips

class CShapeSpriteImport : public CShapeSprite
{
    DECLARE_DYNAMIC(CShapeSpriteImport)
public:
    CShapeSpriteImport() = default;
    CShapeSpriteImport(LPCTSTR name, LPCTSTR sourcePath, const CRect& importRect)
        : CShapeSprite(name), m_ImportRect(importRect), m_strSourcePath(sourcePath)
    {
    }
    ~CShapeSpriteImport() override = default;

    BOOL IsImportedClipParent() const override { return 1; }
    // The import record, without a tag of its own: the base record, the
    // rectangle ("$lef$", "$top$", "$rig$", "$bot$"), the path ("$swfp$"),
    // then the clip's record from "$id$" on.
    int SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent) override;
    int LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
    int GetContentWidth() const override { return m_ImportRect.right - m_ImportRect.left; }
    int GetContentHeight() const override { return m_ImportRect.bottom - m_ImportRect.top; }
    // Only the GIF and 3D kinds are cloned.
    CShapeParent* CloneWithName(LPCTSTR name) const override { (void)name; return nullptr; }
    CShapeParent* Clone() const override { return nullptr; }
    // The clip's copy, then the path and the rectangle.
    void CopyTo(CShapeParent* pTarget) const override;
    void SetSourcePath(LPCTSTR text) override { m_strSourcePath = text; }
    void SetImportRect(const CRect& rect) override { m_ImportRect = rect; }
    void GetSourcePath(CString& text) const override { text = m_strSourcePath; }
    void GetImportRect(CRect& rect) const override { rect = m_ImportRect; }
    // The file the clip shows.
    void GetFilePath(CString& path) const override { path = m_strSourcePath; }
    void SetFilePath(const CString& path) override { m_strSourcePath = path; }

    CRect m_ImportRect;          // canvas units, relative to the clip's position
    CString m_strSourcePath;     // "$swfp$"
};

class CSpriteImportByFrame : public CSpriteByFrame
{
    DECLARE_DYNAMIC(CSpriteImportByFrame)
public:
    CSpriteImportByFrame() = default;
    explicit CSpriteImportByFrame(CShapeParent* pParent) : CSpriteByFrame(pParent) {}
    ~CSpriteImportByFrame() override = default;

    // The symbol instance record with no tag of its own (the kinds write
    // theirs first).
    int Write(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent) override;
    // The import rectangle carried by the instance's matrix after the
    // caller's, at the instance's position; never less than 1 x 1.
    CRect& GetBounds(CRect& rect, CPoint origin, float zoom, float scale, float c, float d, float e, float f,
                     float g, float h, BOOL bFlag) override;
    CRect& GetControlBounds(CRect& rect, CPoint origin, float zoom, float scale, float c, float d, float e,
                            float f, float g, float h, BOOL bFlag) override;
    // The rectangle with both diagonals in 1-pixel black lines; then, unless
    // marks are off, the effect frame and the instance name.
    void Paint(ShapePaintArgs& args) override;
    ShapeByFrame* CloneFrame() override { return nullptr; }

private:
    // The four corners of the rectangle on the surface: origin + zoom x
    // (position + M x corner), M = (sx, sy, k0, k1), truncated.
    void Corners(CPoint origin, float zoom, float x, float y, const float m[4], CPoint corners[4]) const;
    // The box round the four corners, at least one pixel wide and high.
    static CRect& BoxOf(const CPoint corners[4], CRect& rect);
};

// ---------------------------------------------------------------------------
// Animated GIF clips

class CShapeGifSprite : public CShapeSpriteImport
{
    DECLARE_DYNCREATE(CShapeGifSprite)
public:
    CShapeGifSprite() = default;
    CShapeGifSprite(LPCTSTR name, LPCTSTR sourcePath, const CRect& importRect)
        : CShapeSpriteImport(name, sourcePath, importRect)
    {
    }
    ~CShapeGifSprite() override = default;

    BOOL IsGifClipParent() const override { return 1; }
    // "$sgs$", then the import record.
    int SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent) override;
    CShapeParent* CloneWithName(LPCTSTR name) const override;
    CShapeParent* Clone() const override;
    CTweenShape* CreateTween(CZivProjectFile* pDoc, int antiAlias, COLORREF background, ShapeByFrame* pStart,
                             int tweenCount, ShapeByFrame* pEnd, int value) override;
    CTweenShape* CreateMaskTween(CZivProjectFile* pDoc, int antiAlias, ShapeByFrame* pStart, int tweenCount,
                                 ShapeByFrame* pEnd, int value) override;
};

class CGifSpriteByFrame : public CSpriteImportByFrame
{
    DECLARE_DYNCREATE(CGifSpriteByFrame)
public:
    CGifSpriteByFrame() = default;
    explicit CGifSpriteByFrame(CShapeParent* pParent) : CSpriteImportByFrame(pParent) {}
    ~CGifSpriteByFrame() override = default;

    BOOL IsGifSprite() const override { return 1; }
    // "$fgs$", then the import instance record.
    int Write(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent) override;
    ShapeByFrame* CloneFrame() override;
};

// ---------------------------------------------------------------------------
// Imported 3D model clips

class CShapeImported3DSprite : public CShapeSpriteImport
{
    DECLARE_DYNCREATE(CShapeImported3DSprite)
public:
    CShapeImported3DSprite() = default;
    CShapeImported3DSprite(LPCTSTR name, LPCTSTR sourcePath, const CRect& importRect)
        : CShapeSpriteImport(name, sourcePath, importRect)
    {
    }
    ~CShapeImported3DSprite() override = default;

    BOOL Is3DClipParent() const override { return 1; }
    // "$si3$", the ten model settings, then the import record.
    int SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent) override;
    // Files older than version 102 have no "$lp$" and "$sq$": the loops and
    // the sequence keep their defaults.
    int LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
    int Get3dRx() const override { return m_nRotX; }
    int Get3dRy() const override { return m_nRotY; }
    int Get3dCx() const override { return m_nCameraX; }
    int Get3dCy() const override { return m_nCameraY; }
    int Get3dCz() const override { return m_nCameraZ; }
    int Get3dLp() const override { return m_nLoops; }
    float Get3dScale() const override { return m_fScale; }
    CShapeParent* CloneWithName(LPCTSTR name) const override;
    CShapeParent* Clone() const override;
    // The import copy, then the ten model settings.
    void CopyTo(CShapeParent* pTarget) const override;
    void Get3dTf(CString& text) const override { text = m_strTextureFile; }
    void Get3dTc(CString& text) const override { text = m_strTextureClass; }
    void Get3dSq(CString& text) const override { text = m_strSequence; }
    void Set3dRx(int value) override { m_nRotX = value; }
    void Set3dRy(int value) override { m_nRotY = value; }
    void Set3dCx(int value) override { m_nCameraX = value; }
    void Set3dCy(int value) override { m_nCameraY = value; }
    void Set3dCz(int value) override { m_nCameraZ = value; }
    void Set3dLp(int value) override { m_nLoops = value; }
    void Set3dScale(float scale) override { m_fScale = scale; }
    void Set3dTf(LPCTSTR text) override { m_strTextureFile = text; }
    void Set3dTc(LPCTSTR text) override { m_strTextureClass = text; }
    void Set3dSq(LPCTSTR text) override { m_strSequence = text; }
    CTweenShape* CreateTween(CZivProjectFile* pDoc, int antiAlias, COLORREF background, ShapeByFrame* pStart,
                             int tweenCount, ShapeByFrame* pEnd, int value) override;
    CTweenShape* CreateMaskTween(CZivProjectFile* pDoc, int antiAlias, ShapeByFrame* pStart, int tweenCount,
                                 ShapeByFrame* pEnd, int value) override;

    int m_nRotX = 90;              // "$rx$", degrees
    int m_nRotY = 0;               // "$ry$", degrees
    int m_nCameraX = 350;          // "$cx$"
    int m_nCameraY = 350;          // "$cy$"
    int m_nCameraZ = 350;          // "$cz$"
    int m_nLoops = 4;              // "$lp$": MD2 models only
    float m_fScale = 1.0f;         // "$sc$": ASE, MD2 and OBJ models only
    CString m_strTextureFile;      // "$tf$"
    CString m_strTextureClass;     // "$tc$": found in the bitmap symbol library
    CString m_strSequence;         // "$sq$": MD2 animation sequence

private:
    void CopyModelSettingsTo(CShapeParent* pTarget) const;
};

class CImported3DSpriteByFrame : public CSpriteImportByFrame
{
    DECLARE_DYNCREATE(CImported3DSpriteByFrame)
public:
    CImported3DSpriteByFrame() = default;
    explicit CImported3DSpriteByFrame(CShapeParent* pParent) : CSpriteImportByFrame(pParent) {}
    ~CImported3DSpriteByFrame() override = default;

    BOOL IsImported3DSprite() const override { return 1; }
    // "$fi3$", then the import instance record.
    int Write(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent) override;
    // The properties panel's edits: each sets the definition's value when
    // the instance is selected and editable.
    void Set3dRx(int value) override;
    void Set3dRy(int value) override;
    void Set3dCx(int value) override;
    void Set3dCy(int value) override;
    void Set3dCz(int value) override;
    void Set3dLp(int value) override;
    void Set3dScale(float scale) override;
    void Set3dSq(LPCTSTR text) override;
    ShapeByFrame* CloneFrame() override;
};
