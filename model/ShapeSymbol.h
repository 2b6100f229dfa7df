// CShapeSymbol: the base of every definition placed as one unit in each key
// frame (texts, clips, buttons, components, loaded SWF files, ...). Besides
// the definition it holds the button side of an object (CButtonParent): the
// has-states flag, the drawings of the over and down states, one sound per
// state with its loop setting, the hit area and the button actions, which
// it owns. The state drawings and the sounds are shared and counted.
//
// CSymbolByFrame: the base of every symbol instance in a key frame. It adds
// a 2x2 matrix to the translation: a content point (x, y) stands on the
// canvas at (sx x + sk1 y + m_fX, sk0 x + sy y + m_fY). The transforms of an
// instance change only that matrix and the translation, never the content.
#pragma once

#include "model/ShapeByFrame.h"
#include "model/ButtonParent.h"

class CZivMovie;

class CShapeSymbol : public CButtonParent
{
    DECLARE_DYNAMIC(CShapeSymbol)
public:
    CShapeSymbol() = default;
    explicit CShapeSymbol(LPCTSTR name) : CButtonParent(name) {}
    ~CShapeSymbol() override = default;

    int GetMorphHintPu() const override { return m_bMorphHintPu; }
    int GetMorphHintNu() const override { return m_bMorphHintNu; }
    int GetSymbolBc() const override { return m_bBc; }
    void SetMorphHintPu(int hint) override { m_bMorphHintPu = hint; }
    void SetMorphHintNu(int hint) override { m_bMorphHintNu = hint; }
    void SetSymbolBc(int value) override { m_bBc = value; }
    // The kind's Clone under the instance name; none where the kind has no copy.
    CShapeParent* CloneWithName(LPCTSTR name) const override;
    CShapeParent* Clone() const override { return nullptr; }
    // The base copy, then the button side: state drawings as deep copies in
    // new holders of the current movie, sounds shared, actions cloned after
    // the target's own; then the morph hints and bitmap caching.
    void CopyTo(CShapeParent* pTarget) const override;
    // The symbol block after the base record (the kind writes its tag line
    // first, its actions, effects and motion path after); 1 on success.
    int SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent) override;
    int LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
    // A smooth motion of a symbol kind is the kind's own straight tween
    // (CreateTween) over the segment the position names, from the key
    // frame's own shape to the next (the last one holds), as the drawn
    // kinds' smooth tween chooses its segment.
    CTweenShape* CreateCubicTween(CZivProjectFile* pDoc, int position, int antiAlias, COLORREF background,
                                  ShapeByFrame* pFirst, int frames1, ShapeByFrame* pSecond, int frames2,
                                  ShapeByFrame* pThird, int frames3, ShapeByFrame* pFourth, int value) override;
    // Lets go of the state drawings and sounds; a holder or sound that
    // nothing else uses leaves the movie's list and is deleted.
    void DropButtonAssets(CZivMovie* pMovie) override;

    // The symbol record that follows the record tag of every symbol kind:
    // the definition's base record, then the button side ("$hs$", the over
    // and down drawings "$oh$" "$dh$" and the sounds "$us$" "$os$" "$ds$"
    // by their list positions, -1 for none, their loops and "$ha$"). The
    // positions are those of the movie's lists (bAllParent set) or of the
    // clipboard's (clear). 0 on failure.
    int SaveSymbol(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent);
    // Reads the same fields; a position outside its list fails the read
    // with "bad value for <tag> in <class>".
    int LoadSymbol(ZivInStream& in, CZivProjectFile* pDoc, char* line);

    int m_bMorphHintPu = 0;              // "$pu$"
    int m_bMorphHintNu = 0;              // "$nu$": the motion is not principally a rotation
    int m_bBc = 0;                       // bitmap caching; the clip kinds save it
    CString m_strId;                     // "$id$"

protected:
    // The kind's records after the symbol block: the button actions, the
    // effect lists (Textillate excepted) and the motion path.
    int SaveActionsAndEffects(ZivOutStream& out, CZivProjectFile* pDoc);
    // A holder of its own for a state drawing, listed in the current movie.
    CGlyphHolder* CopyStateDrawing(CGlyphHolder* pHolder) const override;
    // A state sound's position in the list the record is written for (the
    // movie's with bAllParent set, the clipboard's when clear); -1 for none.
    static int StateSoundIndex(CZivProjectFile* pDoc, const CSwfSound* pSound, BOOL bAllParent);
    // Reads a state sound's tag and position: -1 gives none; any other
    // position (after the reader's sound base) must name a sound of the
    // movie being read, else the read fails with "bad value for <tag> in
    // <class>". 0 on failure. With bTagRead the tag line has been read
    // already and only the position is.
    static BOOL ReadStateSound(ZivInStream& in, CZivProjectFile* pDoc, char* line, LPCTSTR tag, CSwfSound*& pSound,
                               BOOL bTagRead = 0);
};

class CSymbolByFrame : public ShapeByFrame
{
    DECLARE_DYNAMIC(CSymbolByFrame)
public:
    CSymbolByFrame();
    // Attached to the definition (counted) with the body colour, border
    // colour and fill flag; the second value is not kept (no border of its
    // own: m_nBorderThickness stays 0).
    CSymbolByFrame(CShapeParent* pParent, COLORREF body, int ignored, COLORREF border, BOOL bFill);
    ~CSymbolByFrame() override = default;
protected:
    // As a new object takes the source's values from CopyTo, the matrix
    // with them.
    CSymbolByFrame(const CSymbolByFrame& source, FrameCopyTag tag)
        : ShapeByFrame(source, tag), m_fScaleX(source.m_fScaleX), m_fScaleY(source.m_fScaleY),
          m_fRotateSkew0(source.m_fRotateSkew0), m_fRotateSkew1(source.m_fRotateSkew1)
    {
    }
public:

    BOOL IsSymbol() const override { return 1; }
    BOOL HasStates() const override;
    // The base record followed by the matrix ("$sx$", "$sy$", "$cos$",
    // "$sin$"); the kind writes its tag line first.
    int Write(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent) override;
    int Read(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
    float GetScaleX() const { return m_fScaleX; }
    float GetScaleY() const { return m_fScaleY; }
    float GetRotateSkew0() const { return m_fRotateSkew0; }
    float GetRotateSkew1() const { return m_fRotateSkew1; }
    float GetMatrixA() const override { return m_fScaleX; }
    float GetMatrixB() const override { return m_fScaleY; }
    float GetMatrixC() const override { return m_fRotateSkew0; }
    float GetMatrixD() const override { return m_fRotateSkew1; }
    // The selection marks: the instance's handles (PaintVertexHandles),
    // with the small markers of the points in point editing.
    void DrawSelectionDecorations(CZivProjectFile* pDoc, CDibSurface* pSurface, int nPointState, COLORREF crSelected,
                                  COLORREF crUnselected, CPoint origin, float zoom) override;
    // The four corner handles of a selected instance.
    void PaintVertexHandles(CZivProjectFile* pDoc, CDibSurface* pSurface, BOOL bSkip, BOOL bShowAll, COLORREF crHandle,
                            COLORREF crMarker, CPoint origin, float zoom) override;
    void MirrorX(float x) override;
    void MirrorY(float y) override;
    // Stretch by a side or corner drag of the box left..right, top..bottom
    // with the factors e, f (x) and g, h (y), from the source's state.
    void StretchFrom(ShapeByFrame* pSource, float left, float right, float top, float bottom, float e, float f,
                     float g, float h) override;
    void ScaleAbout(float q, float px, float py) override;
    void ScaleYAbout(float q, float py) override;
    // Turn about the point at fractions (fx, fy) of the box; s and c are the
    // sine and cosine of the angle.
    void RotateFrom(ShapeByFrame* pSource, float left, float right, float top, float bottom, float s, float c,
                    float fx, float fy) override;
    // The squeeze: the area stays (u v = 1).
    void StretchVerticesFrom(ShapeByFrame* pSource, float left, float right, float top, float bottom, float e,
                             float f, float g, float h) override;
    void SetScaleX(float v) override { m_fScaleX = v; }
    void SetScaleY(float v) override { m_fScaleY = v; }
    void SetRotateSkew0(float v) override { m_fRotateSkew0 = v; }
    void SetRotateSkew1(float v) override { m_fRotateSkew1 = v; }
    // Sets the definition's hint when the instance is editable.
    void SetMorphHintNu(int hint);
    ShapeByFrame* CloneUnderParent(CShapeParent* pParent) override;
    // Every concrete kind answers with a copy of its own class.
    ShapeByFrame* CloneFrame() override { return nullptr; }
    // The base copy, then the matrix.
    void CopyTo(ShapeByFrame* pTarget) override;

    // Writes the definition's instance name at the top of a box drawn on
    // the canvas (left, right, top in surface pixels), with the program's
    // own glyphs of the current movie's label font at the text size given;
    // the label does not scale with the zoom. It is centred, its baseline
    // 11 pixels below top, when it fits between left and right; otherwise
    // it starts at left with its baseline 2 pixels above top. Black over a
    // light pixel at (left, top - 2), white over a dark one. Nothing is
    // drawn when the name's glyphs cannot be made. Lives beside the texts,
    // in text/shapes/NameLabel.cpp.
    void DrawNameLabel(CZivProjectFile* pDoc, CDibSurface* pSurface, int left, int right, int top, int size);
    // The same label for the definition's instance name, for the objects
    // drawn like symbols that are not symbol instances (widget groups).
    static void DrawNameLabelOf(CShapeParent* pParent, CZivProjectFile* pDoc, CDibSurface* pSurface, int left, int right,
                                int top, int size);
    // The crossed box that stands on the canvas for an object it does not
    // draw (an HTML div, a component): the frame and its diagonals at the
    // instance's place and the size given (canvas units), the dirty area,
    // the mark of its effects (unless the picture leaves marks out) and its
    // name label. Nothing when the definition is hidden.
    void PaintCrossedBox(ShapePaintArgs& a, float width, float height);

    // Fill colour and opacity of the corner handles.
    virtual int GetHandleRed() const { return 255; }
    virtual int GetHandleGreen() const { return 255; }
    virtual int GetHandleBlue() const { return 100; }
    virtual int GetHandleAlpha() const { return 190; }

    float m_fScaleX = 1.0f;       // "$sx$"
    float m_fScaleY = 1.0f;       // "$sy$"
    float m_fRotateSkew0 = 0.0f;  // "$cos$": adds x to y
    float m_fRotateSkew1 = 0.0f;  // "$sin$": adds y to x

protected:
    // The kind's record tag, then this record; an invalid object writes
    // the text of its refusal to the bug report instead and fails.
    int WriteWithTag(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent, LPCTSTR tag, LPCTSTR badText);

private:
    // The drag transforms act only on a selected, editable instance while
    // no point is selected.
    BOOL TakesDragTransform() const;
    // The stretch factors of a drag from the source's bounds; false when a
    // side of the bounds is 0.
    static bool DragFactors(ShapeByFrame* pSource, float e, float f, float g, float h, float& w, float& ht,
                            float& dx, float& dy);
};
