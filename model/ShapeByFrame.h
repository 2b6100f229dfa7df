// ShapeByFrame: the state of one object in one key frame: where it stands,
// its colours, transparencies, border, ease and selection in that frame.
// What stays the same across frames lives in the object's definition, a
// CShapeParent, to which the per-frame shape holds one counted reference.
//
// Every per-frame kind derives from this class and answers its large set of
// virtual operations; the base gives the neutral answer of each, so that a
// kind overrides only what concerns it.
#pragma once

#include "model/TreeItem.h"
#include "platform/Geometry.h"
#include "platform/String.h"
#include "platform/WinTypes.h"

#include <vector>

class CDibSurface;
class CExportSwf;
class CGradient;
class CKeyFrame;
class CShapeBitmap;
class CShapeParent;
class CSkeleton;
class CVertexByFrame;
class CVertexParent;
class CZivDoc;
class CZivMovie;
class ZivInStream;
class ZivOutStream;

// The main window's selection state that the selection queries of the
// shapes fill: the definition found by a single-selection query (the caller
// clears it before the visit and reads it afterwards) and the collection of
// the selected shapes' definitions.
struct QxSelectionState
{
    CShapeParent* pFoundParent = nullptr;
    std::vector<CShapeParent*> selectedParents;
};
QxSelectionState& QxSelection();

// The arguments and results of GetEffectBoundsTransformed in one record.
struct EffectBoundsRecord
{
    CRect rect;                       // out: the bounds
    CPoint origin;                    // view origin
    float zoom = 1.0f;                // in: zoom; out: the effect scale
    float fScale = -2147483648.0f;    // the effect override values
    float fScaleX = -2147483648.0f;
    float fScaleY = -2147483648.0f;
    float fSkew0 = -2147483648.0f;
    float fSkew1 = -2147483648.0f;
    int n1 = -2147483647;             // not read
    int n2 = -2147483647;             // not read
    int cx = -2147483647;             // centre of scaling, or unset
    int cy = -2147483647;
    float m11 = 1.0f, m22 = 1.0f, m21 = 0.0f, m12 = 0.0f;   // the extra 2x2 matrix
    float scale = 1.0f;
    float tx = 0.0f, ty = 0.0f;       // in/out: translation
    float dx = 0.0f, dy = 0.0f;       // in/out: offset
};

class ShapeByFrame : public CTreeItem
{
    DECLARE_DYNAMIC(ShapeByFrame)
public:
    ShapeByFrame();
    ~ShapeByFrame() override;

    // ------------------------------------------------------------------
    // Non-virtual operations.

    // Attaches the object to a definition (never none), moving the count;
    // a definition with a bitmap fill removes the object's gradient first.
    void SetParent(CShapeParent* pParent);
    // Moves by integer view offsets divided by the zoom.
    void MoveByScaled(int dx, int dy, float zoom);
    // The outermost enclosing group definition reached while each has a
    // rotate effect; none when the immediate group has none.
    CShapeParent* GetRotatingGroupParent() const;
    // Clears the selection of the per-frame groups that enclose this object
    // in the key frame.
    void DeselectEnclosingGroups(CKeyFrame* pFrame);
    // The values the definition's transitions and spin/rotate effects give
    // the object at its frame (see the effect values of a frame).
    void GetEffectValues(float* pScale, float* pScaleX, float* pScaleY, float* pSkew0, float* pSkew1,
                         float* pX, float* pY, float* pDx, float* pDy, CShapeParent* pParent,
                         int nTransitions, int nSpinRotates, float fScale, float fScaleX, float fScaleY,
                         float fSkew0, float fSkew1, int n1, int n2, int cx, int cy);
    // Draws the rectangle grown by the margin as four dotted lines in the
    // colour: top left to right, right downwards, bottom right to left, left
    // upwards.
    static void DrawRectOutline(CDibSurface* pSurface, const CRect& rect, int margin, COLORREF color);
    // The main window's selection-handle half size in pixels.
    static int GetHandleHalfSize();
    static void SetHandleHalfSize(int size);

    // Inline accessors.
    CShapeParent* GetParentShape() const { return m_pParent; }
    CShapeParent* GetGroupParent() const { return m_pGroupParent; }
    void SetGroupParent(CShapeParent* pGroup) { m_pGroupParent = pGroup; }
    BOOL HasGroupParent() const { return m_pGroupParent != nullptr; }
    float GetX() const { return m_fX; }
    float GetY() const { return m_fY; }
    COLORREF GetBodyColor() const { return m_crBody; }
    void SetBodyColor(COLORREF color) { m_crBody = color; }
    COLORREF GetBorderColor() const { return m_crBorder; }
    void SetBorderColor(COLORREF color) { m_crBorder = color; }
    int GetBodyTransparency() const { return m_nBodyTransparency; }
    void SetBodyTransparency(int transparency) { m_nBodyTransparency = transparency; }
    int GetBorderTransparency() const { return m_nBorderTransparency; }
    void SetBorderTransparency(int transparency) { m_nBorderTransparency = transparency; }
    int GetBorderThickness() const { return m_nBorderThickness; }
    void SetBorderThickness(int thickness) { m_nBorderThickness = thickness; }
    int GetEase() const { return m_nEase; }
    int GetOccurrence() const { return m_nOccurrence; }
    void SetOccurrence(int n) { m_nOccurrence = n; }
    // Selected in this frame or, through the definition, in every frame.
    BOOL IsSelected() const;
    BOOL HasDropShadow() const;

    // ------------------------------------------------------------------
    // The virtual interface, in slot order.

    void SetName(const CString& name) override;
    void GetName(CString& name) const override;
    void Select() override;
    void Deselect() override;
    // Definition visible, not locked and not showing its masking.
    BOOL IsEditable() const override;

    // True when the view point lies inside the object.
    virtual BOOL ContainsPoint(CPoint point, CPoint origin, float zoom);
    // The per-frame record: 1 on success, 0 on failure.
    virtual int Write(ZivOutStream& out, CZivDoc* pDoc, BOOL bAllParent);
    virtual int Read(ZivInStream& in, CZivDoc* pDoc, char* line);
    virtual BOOL AllowsEditOfSelection();
    // Groups replace a member; the base has none.
    virtual ShapeByFrame* ReplaceMemberOfParent(CShapeParent* pParent, ShapeByFrame* pNew);
    // Raises the running maximum to the definition's level; true when raised.
    virtual BOOL RaiseLevel(int* pMax);
    virtual BOOL IsNotOfParent(CShapeParent* pParent) const;
    virtual BOOL ContainsParent(CShapeParent* pParent) const;
    // Bounds with the frame's effects; true when the effects scale the object.
    virtual BOOL GetEffectBounds(CRect& rect, CPoint origin, float zoom, float fScale, float fScaleX,
                                 float fScaleY, float fSkew0, float fSkew1, int n1, int n2, int cx, int cy);
    virtual BOOL GetEffectBoundsTransformed(EffectBoundsRecord& record);
    virtual BOOL GetEffectControlBounds(CRect& rect, CPoint origin, float zoom, float fScale, float fScaleX,
                                        float fScaleY, float fSkew0, float fSkew1, int n1, int n2, int cx,
                                        int cy);
    virtual BOOL IsSelectedAndEditable() const;
    // Index of the vertex, control point or segment under the view point; -1.
    virtual int HitVertex(CPoint point, CPoint origin, float zoom);
    virtual int HitControlPoint(CPoint point, CPoint origin, float zoom);
    virtual int HitSegment(CPoint point, CPoint origin, float zoom);
    virtual void SetXTranslate(float x);
    virtual void SetYTranslate(float y);
    // Moves the object and its bitmap fill.
    virtual void MoveBy(float dx, float dy);
    // Bounds under a transform: view origin, zoom, scale, matrix c, d, e, f,
    // translation g, h; the flag adds the object's translation to (g, h).
    virtual void GetBoundsF(float& left, float& top, float& right, float& bottom, CPoint origin, float zoom,
                            float scale, float c, float d, float e, float f, float g, float h, BOOL bFlag);
    virtual CRect& GetBounds(CRect& rect, CPoint origin, float zoom, float scale, float c, float d, float e,
                             float f, float g, float h, BOOL bFlag);
    virtual CRect& GetControlBounds(CRect& rect, CPoint origin, float zoom, float scale, float c, float d,
                                    float e, float f, float g, float h, BOOL bFlag);
    virtual void GetXExtent(float& least, float& greatest);
    virtual void GetYExtent(float& least, float& greatest);
    virtual int* GetLevel(int* pLevel) const;
    // A selected shape stores its definition in the collection at position
    // count, adds one and marks the definition; none when not selected.
    virtual int* CollectSelectedParent(int* pCount);
    virtual void LowerToLevelOfMarked(int* pMin);
    virtual void PlaceParentAfter(CZivDoc* pDoc, CShapeParent* pOther);
    virtual void PlaceParentAfterImpl(CZivDoc* pDoc, CShapeParent* pOther);
    virtual void CountUsesOfParent(CShapeParent* pParent, int* pCount);
    virtual void CountUsesOfVertexParent(CVertexParent* pVertexParent, int* pCount);
    virtual void LookUpInMovie(CZivMovie* pMovie);
    virtual void LookUpVertexParents(CZivMovie* pMovie);
    virtual void LookUpBitmap(CZivMovie* pMovie);
    virtual void LookUpSounds(CZivMovie* pMovie);
    virtual void LookUpFont(CZivMovie* pMovie);
    virtual CVertexByFrame* GetLastVertex();
    virtual void ToggleLock();
    virtual void SetLock(BOOL bLock);
    virtual void MarkParentIfSelected();
    virtual CShapeParent* UpdateGroupDepth();
    virtual void SetEaseIfSelected(int ease);
    virtual void SetEase(int ease);
    virtual ShapeByFrame* CloneUnderParent(CShapeParent* pParent);
    virtual ShapeByFrame* CloneFrame();
    virtual void CopyTo(ShapeByFrame* pTarget);
    virtual ShapeByFrame* CloneWithoutBones();
    virtual ShapeByFrame* GetIfSelected();
    virtual ShapeByFrame* FindGroupOfParent(CShapeParent* pParent);
    virtual void SelectInAllFrames();
    // Selects the object in this frame, then in every key frame from the
    // first to the current one (or from the current one to the last) the
    // shapes whose definitions the selected shapes of the current frame mark.
    virtual void SelectToFirstFrame();
    virtual void SelectToLastFrame();
    // Adds the definition to the current movie's list of copied definitions
    // (when the movie holds it); the second form only once.
    virtual void AddParentToCopied();
    virtual void AddParentToCopiedOnce();

    // Kind queries.
    virtual BOOL IsSymbol() const { return 0; }
    virtual BOOL IsButton() const { return 0; }
    virtual BOOL IsMovieClip() const { return 0; }
    virtual BOOL IsText() const { return 0; }
    virtual BOOL IsTextField() const { return 0; }
    virtual BOOL IsNonText() const { return 0; }
    virtual BOOL IsGlyph() const { return 0; }
    virtual BOOL HasStates() const { return 0; }

    // Fill, outline and border.
    virtual BOOL IsFilled() const { return m_bFill; }
    virtual BOOL IsClosed() const;
    virtual void CloseOutline();
    virtual void OpenOutline();
    virtual int GetBorderStyle() const { return 0; }
    virtual float GetScaledBorderWidth() const { return static_cast<float>(m_nBorderThickness); }
    // The gradient fill (owned), or none.
    virtual CGradient* GetGradient() const { return m_pGradient; }
    // Deletes the old gradient and takes the given one (or none).
    virtual void SetGradient(CGradient* pGradient);
    virtual CSkeleton* GetSkeleton() const { return nullptr; }
    virtual BOOL HasSkeleton() const { return 0; }
    // The bitmap fill's matrix; the base has none.
    virtual float GetBitmapScaleX() const { return 1.0f; }
    virtual float GetBitmapScaleY() const { return 1.0f; }
    virtual float GetBitmapSkew0() const { return 0.0f; }
    virtual float GetBitmapSkew1() const { return 0.0f; }
    virtual float GetBitmapTx() const { return 0.0f; }
    virtual float GetBitmapTy() const { return 0.0f; }
    virtual void SetBitmapScaleX(float v) { (void)v; }
    virtual void SetBitmapScaleY(float v) { (void)v; }
    virtual void SetBitmapSkew0(float v) { (void)v; }
    virtual void SetBitmapSkew1(float v) { (void)v; }
    virtual void SetBitmapTx(float v) { (void)v; }
    virtual void SetBitmapTy(float v) { (void)v; }

    // Vertices; the base has none.
    virtual int GetVertexCount() const { return 0; }
    virtual CVertexByFrame* GetVertex(int index) const { (void)index; return nullptr; }
    virtual void AddVertex(CVertexByFrame* pVertex) { (void)pVertex; }

    // Vertex editing; shapes with vertices override these.
    virtual void AddCurveVertex(float x, float y, float cx, float cy, BOOL bRestart)
    { (void)x; (void)y; (void)cx; (void)cy; (void)bRestart; }
    virtual void AddLineVertex(float x, float y, BOOL bRestart) { (void)x; (void)y; (void)bRestart; }
    virtual void AddCurveVertexAtCoords(float x, float y, float cx, float cy, CPoint origin, float zoom,
                                        BOOL bRestart)
    { (void)x; (void)y; (void)cx; (void)cy; (void)origin; (void)zoom; (void)bRestart; }
    virtual void AddCurveVertexAtPointAndCoords(CPoint point, float cx, float cy, CPoint origin, float zoom,
                                                BOOL bRestart)
    { (void)point; (void)cx; (void)cy; (void)origin; (void)zoom; (void)bRestart; }
    virtual void AddCurveVertexAtPoints(CPoint point, CPoint control, CPoint origin, float zoom, BOOL bRestart)
    { (void)point; (void)control; (void)origin; (void)zoom; (void)bRestart; }
    virtual void AddLineVertexAtCoords(float x, float y, CPoint origin, float zoom, BOOL bRestart)
    { (void)x; (void)y; (void)origin; (void)zoom; (void)bRestart; }
    virtual void AddLineVertexAtPoint(CPoint point, CPoint origin, float zoom, BOOL bRestart)
    { (void)point; (void)origin; (void)zoom; (void)bRestart; }
    virtual void InsertVertexForParent(CVertexParent* pVertexParent) { (void)pVertexParent; }
    virtual void InsertVertexAt(int index, CPoint point, CPoint origin, float zoom, float offsetX, float offsetY)
    { (void)index; (void)point; (void)origin; (void)zoom; (void)offsetX; (void)offsetY; }
    virtual void AppendCurvePoint(BOOL bAtEnd, CPoint point, CPoint origin, float zoom)
    { (void)bAtEnd; (void)point; (void)origin; (void)zoom; }
    virtual void RemoveVertex(int index) { (void)index; }
    virtual void MoveVertexFrom(ShapeByFrame* pSnapshot, int index, int dx, int dy, float zoom)
    { (void)pSnapshot; (void)index; (void)dx; (void)dy; (void)zoom; }
    virtual void MoveControlPointFrom(ShapeByFrame* pSnapshot, int index, int dx, int dy, float zoom)
    { (void)pSnapshot; (void)index; (void)dx; (void)dy; (void)zoom; }
    virtual void MirrorX(float x0) { (void)x0; }
    virtual void MirrorY(float y0) { (void)y0; }
    virtual void ScaleAbout(float factor, float cx, float cy) { (void)factor; (void)cx; (void)cy; }
    virtual void StretchFrom(ShapeByFrame* pSnapshot, float a, float b, float c, float d, float e, float f,
                             float g, float h)
    { (void)pSnapshot; (void)a; (void)b; (void)c; (void)d; (void)e; (void)f; (void)g; (void)h; }
    virtual void ScaleYAbout(float factor, float y0) { (void)factor; (void)y0; }
    virtual void SkewFrom(ShapeByFrame* pSnapshot, float a, float b, float c, float d, float e, float f,
                          float g, float h)
    { (void)pSnapshot; (void)a; (void)b; (void)c; (void)d; (void)e; (void)f; (void)g; (void)h; }
    virtual void RotateFrom(ShapeByFrame* pSnapshot, float a, float b, float c, float d, float sn, float cs,
                            float g, float h)
    { (void)pSnapshot; (void)a; (void)b; (void)c; (void)d; (void)sn; (void)cs; (void)g; (void)h; }
    virtual void StretchVerticesFrom(ShapeByFrame* pSnapshot, float a, float b, float c, float d, float e,
                                     float f, float g, float h)
    { (void)pSnapshot; (void)a; (void)b; (void)c; (void)d; (void)e; (void)f; (void)g; (void)h; }
    virtual void TaperFrom(ShapeByFrame* pSnapshot, float a, float b, float c, float d, float e, float f,
                           float g, float h, float l, float m)
    {
        (void)pSnapshot; (void)a; (void)b; (void)c; (void)d; (void)e; (void)f; (void)g; (void)h; (void)l;
        (void)m;
    }
    virtual void RemoveLastVertex() {}
    virtual void ToggleVertexKind(CVertexParent* pVertexParent) { (void)pVertexParent; }
    virtual void SimplifyCurve(float tolerance) { (void)tolerance; }
    // Puts a vertex of the other kind on pNew in place of this shape's vertex
    // on pOld, when the shape belongs to the definition.
    virtual void ReplaceVertexOfParent(CShapeParent* pParent, CVertexParent* pOld, CVertexParent* pNew)
    { (void)pParent; (void)pOld; (void)pNew; }
    // Drives of the point tools: insert a vertex on the segment under the
    // click (1 when inserted); insert this frame's vertex for a vertex parent
    // just added in another frame (1 when accepted); add a curve point at the
    // open end nearer the click.
    virtual BOOL InsertVertexAtClick(CPoint point, CPoint origin, float zoom, float offsetX, float offsetY);
    virtual BOOL InsertVertexInOtherFrame(CShapeParent* pParent, CVertexParent* pVertexParent);
    virtual BOOL AddPointAtOpenEnd(CPoint point, CPoint origin, float zoom);
    virtual void RemoveIfEmpty(CKeyFrame* pFrame) { (void)pFrame; }

    // Alignment of a selected, editable object by its bounds; 0 otherwise.
    virtual int CountSelectedEditable(int* pCounter);
    virtual int AlignLeft(float x);
    virtual int AlignRight(float x);
    virtual int AlignTop(float y);
    virtual int AlignBottom(float y);
    virtual int AlignCenterX(float x);
    virtual int AlignCenterY(float y);
    virtual int MoveIfSelected(float dx, float dy);

    // Selection queries: a shape that is not selected and editable answers
    // 1 ("go on") and changes nothing, except where said.
    virtual BOOL ContainsSymbol();
    virtual BOOL HasSelection();
    virtual BOOL ClassifySelectedSymbols(BOOL* pButton, BOOL* pOther);
    virtual BOOL AllSelectedAreButtons();
    virtual BOOL AllSelectedAreMovieClips();
    virtual BOOL AllSelectedAreTexts();
    virtual BOOL AllSelectedAreTextFields();
    virtual BOOL NoSelectedTextField();
    virtual BOOL CountSelectedGradients(int* pCounter);
    virtual BOOL CountSelectedBitmapFills(int* pCounter);
    virtual BOOL FindSingleSelectedSymbol(BOOL* pFound);
    virtual BOOL CountSelectedGroups(BOOL* pFound);
    virtual BOOL FindSingleSelected(BOOL* pFound);
    virtual BOOL FindSingleSelectedMovieClip(BOOL* pFound);
    virtual BOOL FindSingleSelectedNonText(BOOL* pFound);
    virtual BOOL FindSingleSelectedTextWithStates(BOOL* pFound);
    virtual BOOL NoteSelected(BOOL* pSelected);
    virtual BOOL NoteSelectedOrFlagged(BOOL* pSelected, BOOL* pFlagged);
    // A selected button (movie clip): 0 when a definition was found before,
    // else this shape's definition becomes the found one.
    virtual BOOL FindSelectedButton();
    virtual BOOL FindSelectedMovieClip();
    virtual ShapeByFrame* GetIfSelectedWithGradient();
    virtual ShapeByFrame* GetIfSelectedWithBitmapFill();

    // Vertex flags.
    virtual void SelectIfParentMarked();
    virtual void FlagVerticesOfMarkedParents();
    virtual void FlagControlsOfMarkedParents();
    virtual void ClearVertexAndControlFlags();
    virtual void ClearVertexFlagsOfEditedShape();
    virtual void ClearVertexFlags();
    virtual void ClearAllControlFlags();

    // ------------------------------------------------------------------
    // Fields.

    int m_bFill;                   // the interior is filled
    int m_nEase;                   // ease of the in-between frames after this key frame
    int m_nKindValue;              // kind-specific value
    float m_fX;                    // translation, canvas units
    float m_fY;
    float m_fRx;                   // "$rx$", -1 when unset
    float m_fRy;
    COLORREF m_crBody;
    int m_nBodyTransparency;       // 0 (opaque) to 255
    int m_nBorderThickness;
    int m_nBorderTransparency;
    COLORREF m_crBorder;
    CShapeParent* m_pParent;       // counted
    CShapeParent* m_pGroupParent;  // not counted
    int m_nValid;                  // 1 while alive
    int m_bSelected;
    int m_bPointEditing;           // points can be picked and edited on the canvas
    int m_bEditsMaster;
    int m_bTweenDone;
    int m_nReservedA;
    int m_nReservedB;
    int m_bHold;
    int m_nReservedC;
    int m_nReservedD;
    int m_nCharId;                 // SWF character id given during export
    int m_nSavedTransparency;
    int m_nLayoutWidth;
    int m_nOccurrence;             // running number among the key frames of the definition
    float m_fButtonX;
    float m_fButtonY;
    COLORREF m_crSaved;
    CGradient* m_pGradient;        // owned
    ShapeByFrame* m_pLinked;       // the mask shape of this shape; not owned

protected:
    // The integer bounds in canvas units (zoom 1, identity) used by the
    // alignment operations.
    CRect GetCanvasBounds();
    void SelectThroughFrames(BOOL bToFirst);
    void AddParentToCopiedImpl(BOOL bOnce);
};
