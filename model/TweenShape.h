// CTweenShape: an object's in-between state over the tween frames that follow
// a key frame. The movie's tween build makes one per per-frame shape of the
// key frame, from the shape in that key frame (the start shape) and the same
// definition's shape in the next key frame (the end shape); it answers, for
// any tween frame i (0 the start key frame, 1..n the in-between frames, n + 1
// the end key frame), the in-between position, colours, transparencies,
// border thickness, gradient, vertices and transform. Each object kind has
// its own subclass; the base holds the common state and the timing (the
// fraction of a frame, easing, the effects of the definition and of an
// enclosing group, the transform of a frame).
//
// A tween is incomplete after construction: the creator sets the overrides,
// the rotating group and the tween index and then calls Compute once; every
// other query assumes Compute has run.
#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/WinTypes.h"

class CDibSurface;
class CEasingEqn;
class CGradient;
class CMask;
class CMotionPath;
class CShapeParent;
class CTweenVertex;
class CZivProjectFile;
class CZivProject;
class ShapeByFrame;

// The unset markers of the override values.
constexpr int kTweenUnsetInt = -2147483647;
constexpr float kTweenUnsetFloat = -2147483648.0f;

class CTweenShape : public CObject
{
    DECLARE_DYNAMIC(CTweenShape)
public:
    // The document, the anti-aliasing setting, the background colour, the
    // start shape, the number n of in-between frames, the end shape and the
    // document's horizontal paint offset.
    CTweenShape(CZivProjectFile* pDoc, int bAntiAlias, COLORREF background, ShapeByFrame* pStart, int n,
                ShapeByFrame* pEnd, int paintOffsetX);
    ~CTweenShape() override;
    CTweenShape(const CTweenShape&) = delete;
    CTweenShape& operator=(const CTweenShape&) = delete;

    // ------------------------------------------------------------------
    // Virtual operations, in slot order.

    virtual BOOL IsGroupButton() const { return 0; }
    virtual BOOL GetWinding() const { return 0; }
    virtual BOOL IsRotating() const { return 0; }
    virtual BOOL IsSymbolRotating() const { return 0; }
    virtual BOOL IsCubic() const { return 0; }
    // The start shape's definition is a mask and this is not a mask tween.
    virtual BOOL IsMaskDefinition() const;
    // The start shape lies under a mask.
    virtual BOOL HasMaskPartner() const;
    virtual BOOL IsMask() const { return 0; }
    virtual BOOL IsSymbol() const { return 0; }
    virtual BOOL IsText() const { return 0; }
    virtual BOOL IsTextField() const { return 0; }
    virtual BOOL IsNonText() const { return 0; }
    virtual BOOL IsSwf() const { return 0; }
    virtual BOOL IsFlvSprite() const { return 0; }
    virtual BOOL IsButton() const { return 0; }
    virtual BOOL IsFlv() const { return 0; }
    virtual BOOL IsGifSprite() const { return 0; }
    virtual BOOL IsImported3DSprite() const { return 0; }
    virtual BOOL IsComponent() const { return 0; }
    virtual BOOL IsSprite() const { return 0; }
    // The position changes over the tween.
    virtual BOOL HasMovement() const;
    virtual BOOL HasTransform() const { return 0; }
    virtual BOOL HasChanges() const { return 1; }
    virtual BOOL IsVertexRestart(int index) const { (void)index; return 0; }
    virtual BOOL IsVertexSpline(int index) const { (void)index; return 0; }
    // Bounds under the effects' transform at frame i; 1 when the overall
    // scale is not 1. The outline kinds' painting gives them.
    virtual int GetTransformedBounds(CRect& rect, CPoint origin, float zoom, int i)
    { (void)origin; (void)zoom; (void)i; rect.SetRectEmpty(); return 0; }
    virtual int GetTransitionBounds(CRect& rect, CPoint origin, float zoom, int i)
    { (void)origin; (void)zoom; (void)i; rect.SetRectEmpty(); return 0; }
    virtual int GetRotatedBounds(CRect& rect, CPoint origin, float zoom, int i)
    { (void)origin; (void)zoom; (void)i; rect.SetRectEmpty(); return 0; }
    virtual int GetPointCount() const { return 0; }
    virtual int GetGradientCount() const { return 0; }
    virtual int GetVertexCount() const { return 0; }
    // The override pairs interpolated; 0 when either end is unset.
    virtual int GetCentreXAt(int i) const;
    virtual int GetCentreYAt(int i) const;
    virtual int GetWidthAt(int i) const;
    virtual int GetHeightAt(int i) const;
    // Symbol matrix at frame i (16.16 when asked).
    virtual float GetMatrixA(int i, BOOL b1616 = 0) const { (void)i; (void)b1616; return 65536.0f; }
    virtual float GetMatrixD(int i, BOOL b1616 = 0) const { (void)i; (void)b1616; return 65536.0f; }
    virtual float GetMatrixB(int i, BOOL b1616 = 0) const { (void)i; (void)b1616; return 0.0f; }
    virtual float GetMatrixC(int i, BOOL b1616 = 0) const { (void)i; (void)b1616; return 0.0f; }
    // Fill matrix of the bitmap fill at frame i (16.16 when asked).
    virtual float GetFillScaleX(int i, BOOL b1616 = 0) const { (void)i; (void)b1616; return 65536.0f; }
    virtual float GetFillScaleY(int i, BOOL b1616 = 0) const { (void)i; (void)b1616; return 65536.0f; }
    virtual float GetFillRotateSkew0(int i, BOOL b1616 = 0) const { (void)i; (void)b1616; return 0.0f; }
    virtual float GetFillRotateSkew1(int i, BOOL b1616 = 0) const { (void)i; (void)b1616; return 0.0f; }
    virtual float GetFillTranslateX(int i, BOOL b1616 = 0) const { (void)i; (void)b1616; return 0.0f; }
    virtual float GetFillTranslateY(int i, BOOL b1616 = 0) const { (void)i; (void)b1616; return 0.0f; }
    // Vertex j at frame i: relative to the start position, absolute, or
    // mapped as o + m x value.
    virtual float GetPointX(int j, int i) const { (void)j; (void)i; return 0.0f; }
    virtual float GetPointY(int j, int i) const { (void)j; (void)i; return 0.0f; }
    virtual float GetAbsolutePointX(int j, int i) const { (void)j; (void)i; return 0.0f; }
    virtual float GetAbsolutePointY(int j, int i) const { (void)j; (void)i; return 0.0f; }
    // GetAbsolutePointX and GetAbsolutePointY of vertex j at frame i at once.
    virtual void GetAbsolutePoint(int j, int i, float& x, float& y) const
    {
        x = GetAbsolutePointX(j, i);
        y = GetAbsolutePointY(j, i);
    }
    virtual float GetMappedPointX(int j, int i, float o, float m) const { (void)j; (void)i; (void)o; (void)m; return 0.0f; }
    virtual float GetMappedPointY(int j, int i, float o, float m) const { (void)j; (void)i; (void)o; (void)m; return 0.0f; }
    virtual float GetControlX(int j, int i) const { (void)j; (void)i; return 0.0f; }
    virtual float GetControlY(int j, int i) const { (void)j; (void)i; return 0.0f; }
    virtual float GetAbsoluteControlX(int j, int i) const { (void)j; (void)i; return 0.0f; }
    virtual float GetAbsoluteControlY(int j, int i) const { (void)j; (void)i; return 0.0f; }
    virtual float GetMappedControlX(int j, int i, float o, float m) const { (void)j; (void)i; (void)o; (void)m; return 0.0f; }
    virtual float GetMappedControlY(int j, int i, float o, float m) const { (void)j; (void)i; (void)o; (void)m; return 0.0f; }
    virtual float GetStartPointX(int j) const { (void)j; return 0.0f; }
    virtual float GetStartPointY(int j) const { (void)j; return 0.0f; }
    virtual float GetAbsoluteStartPointX(int j) const { (void)j; return 0.0f; }
    virtual float GetAbsoluteStartPointY(int j) const { (void)j; return 0.0f; }
    virtual float GetMappedStartPointX(int j, float o, float m) const { (void)j; (void)o; (void)m; return 0.0f; }
    virtual float GetMappedStartPointY(int j, float o, float m) const { (void)j; (void)o; (void)m; return 0.0f; }
    virtual float GetEndPointX(int j) const { (void)j; return 0.0f; }
    virtual float GetEndPointY(int j) const { (void)j; return 0.0f; }
    virtual float GetAbsoluteEndPointX(int j) const { (void)j; return 0.0f; }
    virtual float GetAbsoluteEndPointY(int j) const { (void)j; return 0.0f; }
    virtual float GetMappedEndPointX(int j, float o, float m) const { (void)j; (void)o; (void)m; return 0.0f; }
    virtual float GetMappedEndPointY(int j, float o, float m) const { (void)j; (void)o; (void)m; return 0.0f; }
    virtual float GetStartControlX(int j) const { (void)j; return 0.0f; }
    virtual float GetStartControlY(int j) const { (void)j; return 0.0f; }
    virtual float GetAbsoluteStartControlX(int j) const { (void)j; return 0.0f; }
    virtual float GetAbsoluteStartControlY(int j) const { (void)j; return 0.0f; }
    virtual float GetMappedStartControlX(int j, float o, float m) const { (void)j; (void)o; (void)m; return 0.0f; }
    virtual float GetMappedStartControlY(int j, float o, float m) const { (void)j; (void)o; (void)m; return 0.0f; }
    virtual float GetEndControlX(int j) const { (void)j; return 0.0f; }
    virtual float GetEndControlY(int j) const { (void)j; return 0.0f; }
    virtual float GetAbsoluteEndControlX(int j) const { (void)j; return 0.0f; }
    virtual float GetAbsoluteEndControlY(int j) const { (void)j; return 0.0f; }
    virtual float GetMappedEndControlX(int j, float o, float m) const { (void)j; (void)o; (void)m; return 0.0f; }
    virtual float GetMappedEndControlY(int j, float o, float m) const { (void)j; (void)o; (void)m; return 0.0f; }
    // The position at frame i: start + delta x fraction.
    virtual float GetOffsetXAt(int i) const;
    virtual float GetOffsetYAt(int i) const;
    // Takes ownership of a per-frame gradient; a kind without per-frame
    // gradients deletes it.
    virtual void AddGradient(CGradient* pGradient);
    // Prepares the tween once after creation.
    virtual void Compute() {}
    // The in-between shape's bounding rectangle and painting at frame i; the
    // painting of each kind overrides them.
    virtual void GetBounds(CRect& rect, CPoint origin, float zoom, int i)
    { (void)rect; (void)origin; (void)zoom; (void)i; }
    virtual void Paint(CZivProjectFile* pDoc, CDibSurface* pSurface, CMask* pMask, int spare, int asMask, CPoint origin,
                       float zoom, int i)
    { (void)pDoc; (void)pSurface; (void)pMask; (void)spare; (void)asMask; (void)origin; (void)zoom; (void)i; }
    // The body colour at frame i: from the start's (or, unfilled, the
    // background's) channels by the clamped fraction.
    virtual COLORREF GetBodyColor(int i) const;
    // A new per-frame shape holding the state of frame i (owned by the
    // caller); none in the base.
    virtual ShapeByFrame* MakeShapeByFrame(int i) { (void)i; return nullptr; }
    virtual ShapeByFrame* GetSegmentShape() const { return m_pStartShape; }
    virtual CGradient* GetGradient(int i) const { (void)i; return nullptr; }

    // ------------------------------------------------------------------
    // Timing.

    // The fraction of frame i: i / (n + 1), bent by the easing equation or,
    // without one, by the motion path.
    float GetFraction(int i) const;
    // For a tween that no longer changes (the export's, once computed):
    // keeps the bounds centre, the spin and rotate terms and the body
    // transparency of the frame asked for last, which the export asks for
    // more than once a frame (the centre would otherwise walk the whole
    // outline each time); the box is then found from the vertices that can
    // be its edges.
    void KeepBoundsCentres()
    {
        m_bKeepCentres = 1;
        m_nCentreFrame = -1;
        m_nTermsFrame = -1;
        m_nTransparencyFrame = -1;
    }
    // Clears the frame tables and looks up the easing and the motion path.
    void SetUpEasing();
    int GetStartFade() const;
    int GetEndFade() const;
    int GetBodyTransparencyAt(int i) const;
    int GetStartBorderFade() const;
    int GetEndBorderFade() const;
    int GetBorderTransparencyAt(int i) const;
    float GetStartScale() const;
    float GetEndScale() const;
    float GetTweenedScale(int i) const;
    float GetStartScaleX() const { return ScaleXAtFrame(0); }
    float GetEndScaleX() const { return ScaleXAtFrame(m_nTweenFrames + 1); }
    float GetScaleXAt(int i) const { return ScaleXAtFrame(i); }
    float GetStartScaleY() const { return ScaleYAtFrame(0); }
    float GetEndScaleY() const { return ScaleYAtFrame(m_nTweenFrames + 1); }
    float GetScaleYAt(int i) const { return ScaleYAtFrame(i); }
    float GetStartRotateSkew0() const { return Skew0AtFrame(0); }
    float GetEndRotateSkew0() const { return Skew0AtFrame(m_nTweenFrames + 1); }
    float GetRotateSkew0At(int i) const { return Skew0AtFrame(i); }
    float GetStartRotateSkew1() const { return Skew1AtFrame(0); }
    float GetEndRotateSkew1() const { return Skew1AtFrame(m_nTweenFrames + 1); }
    float GetRotateSkew1At(int i) const { return Skew1AtFrame(i); }
    // The same terms from the rotating group's effects; unset without one.
    float GetGroupScaleXAt(int f) const;
    float GetGroupScaleYAt(int f) const;
    float GetGroupRotateSkew0At(int f) const;
    float GetGroupRotateSkew1At(int f) const;
    // The transform of frame i (see the timing rules); scale, x and y are
    // read and written, the outputs stay untouched when nothing transforms.
    void GetTweenedTransform(float* scale, float* scaleX, float* scaleY, float* skew0, float* skew1, float* x,
                             float* y, float* offsetX, float* offsetY, CShapeParent* pParent, int transitionCount,
                             int i, BOOL keepScaled);
    void GetTweenedSize(float* scale, float* scaleX, float* scaleY, float* skew0, float* skew1, int* width,
                        int* height, CShapeParent* pParent, int transitionCount, int i);
    void GetTweenedRect(float* scale, float* scaleX, float* scaleY, float* skew0, float* skew1, int* rect,
                        CShapeParent* pParent, int transitionCount, int i);
    BOOL HasRotateEffect() const;
    BOOL HasRotatingGroup() const { return m_pRotatingGroup != nullptr; }
    BOOL HasMotionScript() const;
    BOOL Has3dEffect() const;
    BOOL HasFilter() const;
    BOOL HasFilterV10() const;
    BOOL ColorChanges() const;
    BOOL HasAnimatedFilter() const;
    // a - b brought into -pi..pi by one turn.
    static float AngleDifference(float a, float b);
    // The direction of (x, y) in 0..2pi from atan(y / x).
    static float PlaceAngleInQuadrant(float x, float y, float angle);
    // The direction in 0..2pi of a matrix's first column (its x scale a and
    // first skew b); straight up or down when a is about 0.
    static float MatrixAngle(float a, float b);
    // A matrix (x scale, y scale, skew 0, skew 1) turning from the start
    // matrix to the end matrix at fraction f: its first column turns from
    // the start angle to the end angle the short way round, and the scales
    // along the turned axes go from the start matrix's to the end matrix's
    // as f does.
    static void TurnMatrix(const float start[4], float startAngle, const float end[4], float endAngle, float f,
                           float out[4]);
    // A transparency raised toward 255 by a fade amount (only a fade above 0).
    static int RaiseByFade(int transparency, int fade);
    // The fraction of frame i clamped to 0..1.
    float ClampedFraction(int i) const;
    // 1.0 times every transition's scale factor at the frame.
    float TransitionScale(int frame) const;

    // ------------------------------------------------------------------
    // Colours, transparencies and thickness at frame i.

    float GetBodyRedChange(int i) const;
    float GetBodyGreenChange(int i) const;
    float GetBodyBlueChange(int i) const;
    float GetFadeChange(int i) const;
    int GetBodyRed(int i) const;
    int GetBodyGreen(int i) const;
    int GetBodyBlue(int i) const;
    COLORREF GetBorderColor(int i) const;
    int GetBodyTransparency(int i) const;
    int GetBorderTransparency(int i) const;
    int GetBorderThickness(int i) const;
    // Gives the shape frame i's body and border colours, border thickness
    // and transparencies.
    void ApplyPaintAt(ShapeByFrame* pShape, int i) const;
    float GetScaledBorderThickness(int i) const;
    float GetStartScaledBorderThickness() const;
    float GetEndScaledBorderThickness() const;
    // What GetBodyColor, GetBodyTransparencyAt, GetBorderColor,
    // GetBorderTransparency and GetScaledBorderThickness give a frame.
    struct FramePaint
    {
        COLORREF body;
        int bodyTransparency;
        COLORREF border;
        int borderTransparency;
        float borderThickness;
    };
    // Those of frames 0 to count - 1 into paints, each frame's fraction
    // worked out once for the five (the export compares every frame of a
    // tween with one morph).
    void GetFramePaints(int count, FramePaint* paints) const;

    // ------------------------------------------------------------------
    // Plain accessors.

    int GetFrameMark(int frame) const;
    void SetFrameMark(int frame, int value);
    void FillFrameMarks(int value);
    int GetFrameMark2(int frame) const;
    void SetFrameMark2(int frame, int value);
    void FillFrameMarks2(int value);
    int GetStartBodyTransparency() const { return m_nStartBodyTransparency; }
    int GetEndBodyTransparency() const { return m_nEndBodyTransparency; }
    int GetStartBorderTransparency() const { return m_nStartBorderTransparency; }
    int GetEndBorderTransparency() const { return m_nEndBorderTransparency; }
    int GetStartBorderThickness() const { return m_nStartBorderThickness; }
    int GetEndBorderThickness() const { return m_nEndBorderThickness; }
    // The definition of the start shape.
    CShapeParent* GetParent() const { return m_pShapeParent; }
    ShapeByFrame* GetStartShape() const { return m_pStartShape; }
    ShapeByFrame* GetEndShape() const { return m_pEndShape; }
    int GetTweenFrames() const { return m_nTweenFrames; }
    BOOL IsFilled() const { return m_bFilled; }
    CZivProject* GetDocument() const { return m_pDocument; }
    // Stores the twelve override integers (start, end pairs: centre x,
    // centre y, width, height, fade, border fade), the six override floats
    // (scale pair, then the group's x and y factor pairs) and the two
    // rectangles (left, top, right, bottom).
    void SetOverrides(const float* floats6, const int* ints12, const int* rectStart, const int* rectEnd);
    void SetRotatingGroup(CShapeParent* pGroup) { m_pRotatingGroup = pGroup; }
    void SetTweenIndex(int index) { m_nTweenIndex = index; }
    void SetEndMissing(BOOL bMissing) { m_bEndMissing = bMissing; }

    // ------------------------------------------------------------------
    // Fields, in declaration order.

    int m_bAntiAlias;
    int* m_pFrameMarks;
    int* m_pFrameMarks2;             // in the block of m_pFrameMarks
    int m_nFrameMarkCount;
    int m_nFrameMarkCount2;
    int m_nEasingId;
    double m_dStep;                  // 1 / (n + 1)
    CEasingEqn* m_pEasing;           // not owned
    // The eased fraction of the frame asked for last: the painters and the
    // export ask for it once a point, and an equation answers the same for
    // the same frame.
    mutable int m_nEasedFrame = -1;
    mutable const CEasingEqn* m_pEasedBy = nullptr;
    mutable float m_fEasedFraction = 0.0f;
    CMotionPath* m_pMotionPath;      // not owned
    CZivProject* m_pDocument;        // the project, not owned
    int m_bStartClosed;
    int m_bFilled;                   // the start or the end shape is filled
    int m_bEndMissing;               // the next key frame holds no shape of the definition
    int m_nTweenFrames;              // n
    int m_nBandCount;
    int m_nPaintOffsetX;
    int m_nBackgroundRed, m_nBackgroundGreen, m_nBackgroundBlue;
    int m_nStartBodyTransparency, m_nEndBodyTransparency;
    int m_nStartBorderTransparency, m_nEndBorderTransparency;
    int m_nStartBodyRed, m_nStartBodyGreen, m_nStartBodyBlue;
    int m_nEndBodyRed, m_nEndBodyGreen, m_nEndBodyBlue;
    int m_nStartBorderRed, m_nStartBorderGreen, m_nStartBorderBlue;
    int m_nEndBorderRed, m_nEndBorderGreen, m_nEndBorderBlue;
    int m_nStartBorderThickness, m_nEndBorderThickness;
    int m_nTweenIndex;
    int m_nStartCentreX, m_nEndCentreX, m_nStartCentreY, m_nEndCentreY;
    int m_nStartWidth, m_nEndWidth, m_nStartHeight, m_nEndHeight;
    int m_nStartFade, m_nEndFade, m_nStartBorderFade, m_nEndBorderFade;
    float m_fStartStrokeScale, m_fEndStrokeScale;
    float m_fStartScale, m_fEndScale;
    float m_fStartGroupScaleX, m_fEndGroupScaleX, m_fStartGroupScaleY, m_fEndGroupScaleY;
    float m_fBodyRedStep, m_fBodyGreenStep, m_fBodyBlueStep, m_fBodyTransparencyStep;
    float m_fBorderRedStep, m_fBorderGreenStep, m_fBorderBlueStep;
    float m_fBorderThicknessStep, m_fBorderTransparencyStep;
    float m_fDeltaX, m_fDeltaY;
    float m_fStartX, m_fStartY, m_fEndX, m_fEndY;
    CRect m_rcStart, m_rcEnd;
    ShapeByFrame* m_pStartShape;     // not owned
    ShapeByFrame* m_pEndShape;       // not owned
    CShapeParent* m_pShapeParent;    // not owned
    CShapeParent* m_pRotatingGroup;  // not owned
    COLORREF m_crStartBody, m_crEndBody, m_crStartBorder, m_crEndBorder;

protected:
    // Takes the colours, transparencies, thicknesses and stroke scales of
    // the two shapes again and splits the colours into channels.
    void TakeShapeValues(ShapeByFrame* pStart, ShapeByFrame* pEnd);
    // The per-frame steps of Compute: body colours by the filled rule,
    // border colours, transparencies with fades and border thickness.
    void ComputeSteps(int frames, BOOL bStartFilled, BOOL bEndFilled);
    // A frame number handed to the effects for frame i.
    int EffectFrame(int i) const;
    // The transitions adjust the two accumulators at the frame.
    void AdjustTransparencies(int frame, int* body, int* border) const;
    float ScaleXAtFrame(int f) const;
    float ScaleYAtFrame(int f) const;
    float Skew0AtFrame(int f) const;
    float Skew1AtFrame(int f) const;
    // The spin and rotate terms of a definition's effects at frame f with
    // the given tween count: which 0 scale x, 1 scale y, 2 skew 0, 3 skew 1.
    float SpinRotateTerm(CShapeParent* pParent, int which, int f, int count) const;
    // The four terms at frame f (scale x, scale y, skew 0, skew 1), from the
    // rotating group's effects when there is one, else from the
    // definition's; each effect is asked once for all four.
    void SpinRotateTerms(int f, float terms[4]) const;
    // For a tween kept once computed: the four terms of the frame asked for
    // last, which the transform of a frame asks for more than once.
    const float* KeptSpinRotateTerms(int f) const;
    // The centre of the in-between bounds at frame i.
    CPoint BoundsCentre(int i);
    // GetBodyTransparencyAt worked out afresh.
    int BodyTransparencyAt(int i) const;
    // The same of frame i at its fraction f (GetFraction(i)).
    int BodyTransparencyAt(int i, float f) const;
    // GetBorderColor, GetBorderTransparency and GetScaledBorderThickness at
    // the clamped fraction fc of a frame.
    COLORREF BorderColorAt(float fc) const;
    int BorderTransparencyAt(float fc) const;
    float ScaledBorderThicknessAt(float fc) const;

    // The centre of the frame asked for last, kept once KeepBoundsCentres
    // has been called (-1: none kept).
    BOOL m_bKeepCentres = 0;
    int m_nCentreFrame = -1;
    CPoint m_ptCentre;
    // The body transparency of the frame asked for last (-1: none), which
    // the export asks for several times a frame.
    mutable int m_nTransparencyFrame = -1;
    mutable int m_nKeptTransparency = 0;
    // The spin and rotate terms of the frame asked for last (-1: none).
    mutable int m_nTermsFrame = -1;
    mutable float m_fTerms[4] = {1.0f, 1.0f, 0.0f, 0.0f};
};
