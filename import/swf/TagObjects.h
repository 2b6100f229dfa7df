// What a SWF import keeps between a definition and its placements: the tag
// objects (one per definition, or one per path of a shape, by character id),
// the fill and line styles of the shape being read, and the placements of
// the display list by depth.
#pragma once

#include "import/swf/InputScript.h"
#include "platform/WinTypes.h"

#include <cmath>
#include <functional>
#include <memory>

class CExtractSwf;
class CGlyphHolder;
class CGradient;
class CShapeBitmap;
class CShapeParent;
class CZivMovie;
class ShapeByFrame;

// One placement of the display list.
struct CPlaceObject
{
    CPlaceObject(int nDepth, int nCharacterId) : depth(nDepth), characterId(nCharacterId) {}
    void ClearPending()
    {
        matrixPending = cxformPending = FALSE;
        matrix = SwfMatrix();
        cxform = SwfCxform();
    }

    int depth;
    int characterId;
    BOOL placed = FALSE;          // its shape is already in the frame under construction
    BOOL matrixPending = FALSE;   // a move waits for the next committed frame
    BOOL cxformPending = FALSE;
    SwfMatrix matrix;             // the pending move (translation in twips, origin added)
    SwfCxform cxform;
    ShapeByFrame* shape = nullptr;   // its shape in the latest frame (the key frame owns it)
    ShapeByFrame* previous = nullptr; // while placed: its shape before this frame (none when new)
    // A morph's: the matrix its outline was last placed or moved under
    // (translation in twips).
    SwfMatrix morphMatrix;
    // A morph's ratio (0 to 65535) as its shape in the latest key frame
    // shows it, and as the steps since then left it.
    int shownRatio = 0, ratio = 0;
    // A morph's: the step its ratio took in the first frame after that key
    // frame (each of the tween's frames steps it as far), whether a step
    // came in the frame being read, and the ratio before it.
    int pace = 0;
    BOOL stepped = FALSE;
    int ratioBefore = 0;
    // While a key frame is shown: a morph's ratio in the key frame before
    // it and in the frame shown last.
    int keyRatio = 0, lastShownRatio = 0;
    // The definition of the shape it last added to a frame, and that
    // definition's place in the import's table of frames by definition.
    const CShapeParent* framedParent = nullptr;
    unsigned framedPlace = 0;
    // A mask's: the highest depth of the objects above it that it masks
    // (0 for an object that masks nothing).
    int clipDepth = 0;
    // Where its object's own origin lies in the placement's coordinates
    // (twips): a text's first baseline, a text field's box. Every matrix
    // of the placement takes it along.
    int originX = 0, originY = 0;
    // The matrix its object lies under inside the placed character (a
    // button's record of its up state); every matrix of the placement
    // takes it along, before the origin.
    SwfMatrix inner;
};

// The matrix with its translation moved to where it takes the point (x, y)
// (twips) of the placement's coordinates.
inline SwfMatrix MovedToOrigin(SwfMatrix m, int x, int y)
{
    m.translateX += static_cast<int>(std::lround(m.scaleX * x + m.rotateSkew1 * y));
    m.translateY += static_cast<int>(std::lround(m.rotateSkew0 * x + m.scaleY * y));
    return m;
}

// The matrix m applied after inner (translations in twips).
inline SwfMatrix Composed(const SwfMatrix& m, const SwfMatrix& inner)
{
    SwfMatrix r = MovedToOrigin(m, inner.translateX, inner.translateY);
    r.scaleX = m.scaleX * inner.scaleX + m.rotateSkew1 * inner.rotateSkew0;
    r.rotateSkew1 = m.scaleX * inner.rotateSkew1 + m.rotateSkew1 * inner.scaleY;
    r.rotateSkew0 = m.rotateSkew0 * inner.scaleX + m.scaleY * inner.rotateSkew0;
    r.scaleY = m.rotateSkew0 * inner.rotateSkew1 + m.scaleY * inner.scaleY;
    return r;
}

// The arguments of a placement: instance name, matrix (translation in
// twips) and whether one was given, and the clip depth.
struct SwfPlacement
{
    CString name;
    CString clipActions;
    BOOL bMatrix = FALSE;
    SwfMatrix matrix;
    // A new object's clip depth above its own (0: it masks nothing).
    int clipDepth = 0;
};

class CTagObject
{
public:
    explicit CTagObject(int id) : m_Id(id) {}
    virtual ~CTagObject() = default;
    CTagObject(const CTagObject&) = delete;
    CTagObject& operator=(const CTagObject&) = delete;

    // The instance made for the placement in the frame under construction,
    // or none.
    virtual ShapeByFrame* Place(CExtractSwf& run, CPlaceObject& placement, const SwfPlacement& args) = 0;
    // Frees what it built when no placement took it.
    virtual void ReleaseIfUnused() {}
    // Whether a movie other than that of its first placement may place it
    // too.
    virtual BOOL PlacesInAnyMovie() const { return FALSE; }
    // A definition of its own with what this one built, for a movie other
    // than that of its first placement; none where the kind has no copy.
    virtual std::unique_ptr<CTagObject> CopyForMovie() const { return nullptr; }
    void MarkUsed() { m_Used = TRUE; }

    BOOL m_Used = FALSE;
    int m_Id;
    CZivMovie* m_Movie = nullptr;   // the movie of its first placement

protected:
    // The new instance with the placement's matrix in the frame under
    // construction, the placement's shape; none (the instance deleted, the
    // import stopped) when the frame refuses it.
    ShapeByFrame* EnterFrame(CExtractSwf& run, CPlaceObject& placement, const SwfPlacement& args,
                             ShapeByFrame* pInstance);
};

// One path of DefineShape, DefineShape2 or DefineShape3: its drawing held
// by a glyph holder (owned until placed).
class CNonTextTagObject : public CTagObject
{
public:
    CNonTextTagObject(int id, CGlyphHolder* pHolder) : CTagObject(id), m_pHolder(pHolder) {}
    ~CNonTextTagObject() override;

    ShapeByFrame* Place(CExtractSwf& run, CPlaceObject& placement, const SwfPlacement& args) override;
    void ReleaseIfUnused() override;
    // The drawing under a definition of its own: outline, colours, border
    // and fills, its gradient as the first placement fitted it.
    std::unique_ptr<CTagObject> CopyForMovie() const override;
    CGlyphHolder* GetGlyphHolder() const { return m_pHolder; }
    // The drawing, or none.
    ShapeByFrame* GetDrawing() const;
    // The translation (twips) of the bitmap fill last applied to the
    // drawing: its first placement sets the bitmap origin from it.
    void SetBitmapFillTranslation(int tx, int ty)
    {
        m_bBitmapFill = TRUE;
        m_nFillTx = tx;
        m_nFillTy = ty;
    }

private:
    CGlyphHolder* m_pHolder;
    BOOL m_bInMovie = FALSE;          // the movie took the holder and the drawing's definition
    BOOL m_bGradientFitted = FALSE;   // the gradient fits the drawing's box
    BOOL m_bBitmapFill = FALSE;       // a bitmap fill set the drawing's bitmap origin
    int m_nFillTx = 0, m_nFillTy = 0;
};

// A DefineSprite: the movie its timeline became (owned until placed, then
// shared by the holders of its clips).
class CSpriteTagObject : public CTagObject
{
public:
    CSpriteTagObject(int id, CZivMovie* pMovie) : CTagObject(id), m_pSpriteMovie(pMovie) {}
    ~CSpriteTagObject() override;

    // A movie clip of the sprite's movie with the placement's matrix, named
    // by the movie when the SWF names the instance.
    ShapeByFrame* Place(CExtractSwf& run, CPlaceObject& placement, const SwfPlacement& args) override;
    void ReleaseIfUnused() override;
    // Every movie may hold clips of it, each with a holder of its own.
    BOOL PlacesInAnyMovie() const override { return TRUE; }

private:
    CZivMovie* m_pSpriteMovie;
    BOOL m_bHeld = FALSE;   // a clip's holder holds the movie
};

// Fill styles of the shape being read; each gives its fill to a drawing.
class CFillStyle
{
public:
    virtual ~CFillStyle() = default;
    virtual void Apply(ShapeByFrame* pShape) const = 0;
};

class CSolidFillStyle : public CFillStyle
{
public:
    CSolidFillStyle(int transparency, COLORREF color) : m_nTransparency(transparency), m_crColor(color) {}
    void Apply(ShapeByFrame* pShape) const override;

    int m_nTransparency;
    COLORREF m_crColor;
};

// A gradient with the six terms of its SWF matrix as read (16.16 scale and
// rotate terms, translation in twips).
class CGradientFillStyle : public CFillStyle
{
public:
    CGradientFillStyle(CGradient* pGradient, const int terms[6]);
    ~CGradientFillStyle() override;
    void Apply(ShapeByFrame* pShape) const override;

    CGradient* m_pGradient;   // owned
    int m_Terms[6];           // scale x, rotate/skew 0, rotate/skew 1, scale y, translate x, translate y
};

// A bitmap fill: the bitmap's character id, the bitmap (none when no
// bitmap of that id was imported: the drawing is then white) and the
// fill's matrix as read.
class CBitmapFillStyle : public CFillStyle
{
public:
    CBitmapFillStyle(int bitmapId, CShapeBitmap* pBitmap, const SwfMatrix& matrix)
        : m_nBitmapId(bitmapId), m_pBitmap(pBitmap), m_Matrix(matrix) {}
    void Apply(ShapeByFrame* pShape) const override;

    int m_nBitmapId;
    CShapeBitmap* m_pBitmap;
    SwfMatrix m_Matrix;
    // Told each shape the style fills while its bitmap is not read yet.
    std::function<void(ShapeByFrame*)> m_OnWithoutBitmap;
};

// The drawing's bitmap origin for a fill translation (twips).
void PlaceBitmapOrigin(ShapeByFrame* pDrawing, int tx, int ty);

// The drawing's gradient, read in SWF units, as fractions of the box of
// the drawing's vertices.
void FitGradientToDrawing(ShapeByFrame* pDrawing);

struct CLineStyle
{
    int width = 0;          // twips
    int transparency = 0;
    COLORREF color = 0;
};
