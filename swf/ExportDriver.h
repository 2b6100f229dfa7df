// The ActionScript 1/2 road of the SWF export: what the frame loop of a
// timeline needs to know of every object of a key frame (CExportTween), the
// adapter that makes that view from the per-frame shapes of two neighbouring
// key frames (CKeyFrameTween), the export state that the loop keeps per
// definition, and the hooks through which the kinds that have their own
// export operations (text, bitmaps, sounds, buttons, clips, actions, effects)
// join the loop without changes to it.
#pragma once

#include "swf/ExportShapeReuse.h"
#include "swf/SwfShapeData.h"

#include "platform/String.h"
#include "platform/WinTypes.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CShapeBitmap;
class CExportSwf0;
class CKeyFrame;
class CShapeParent;
class ShapeByFrame;
class CZivProject;
class CZivMovie;
struct QxParentExportState;

// Definition codes of a frame.
enum QxDefinitionCode { qxDefineNone = 0, qxDefineShape = 1, qxDefineMorph = 2, qxDefineSymbol = 3 };

// One object of a key frame over the key frame's T + 1 frames: its kind, how
// it changes, its outline and colours at each frame, and the two code arrays
// that the planning fills and the definitions and placements read.
class CExportTween
{
public:
    CExportTween(CShapeParent* pParent, int tweenCount);
    virtual ~CExportTween() = default;
    CExportTween(const CExportTween&) = delete;
    CExportTween& operator=(const CExportTween&) = delete;

    CShapeParent* GetParent() const { return m_pParent; }
    int GetTweenCount() const { return m_nTweenCount; }

    int GetDefinitionCode(int j) const { return Codes()[2 * Index(j)]; }
    int GetPlacementCode(int j) const { return Codes()[2 * Index(j) + 1]; }
    void SetDefinitionCode(int j, int code) { Codes()[2 * Index(j)] = code; }
    void SetPlacementCode(int j, int code) { Codes()[2 * Index(j) + 1] = code; }
    void SetAllDefinitionCodes(int code)
    {
        for (int j = 0; j <= m_nTweenCount; ++j)
            SetDefinitionCode(j, code);
    }
    void SetAllPlacementCodes(int code)
    {
        for (int j = 0; j <= m_nTweenCount; ++j)
            SetPlacementCode(j, code);
    }

    // The per-frame shape that a key frame's view starts from; null for
    // the views of other kinds.
    virtual ShapeByFrame* GetStartShape() const { return nullptr; }

    BOOL m_bRemoveAtStart = 0;
    BOOL m_bRemoveAtEnd = 0;
    BOOL m_bKeep = 0;
    BOOL m_bEndsHere = 0;          // the object stops with this key frame

    // Kind queries; a drawn outline answers no to all.
    virtual BOOL IsSymbol() const { return 0; }
    virtual BOOL IsText() const { return 0; }
    virtual BOOL IsTextField() const { return 0; }
    virtual BOOL IsNonText() const { return 0; }
    virtual BOOL IsImportedSwf() const { return 0; }
    virtual BOOL IsVideoClip() const { return 0; }
    virtual BOOL IsVideoObject() const { return 0; }
    virtual BOOL IsComponent() const { return 0; }
    virtual BOOL IsSprite() const { return 0; }
    virtual BOOL IsCubic() const { return 0; }
    virtual BOOL IsMask() const { return 0; }
    virtual BOOL HasCompanionShape() const { return 0; }
    virtual BOOL IsSkippedForExport() const { return 0; }
    virtual BOOL HasMotionScript() const { return 0; }
    virtual BOOL Has3dEffect() const { return 0; }
    virtual BOOL HasAnimatedFilter() const { return 0; }
    virtual BOOL HasSpinRotateEffect() const { return 0; }
    virtual BOOL HasMorphTarget() const { return 0; }
    virtual BOOL GetVertexFlag() const { return 0; }
    virtual BOOL HasFrameList() const { return 0; }
    virtual BOOL GetSymbolFlag() const { return 0; }

    // How the object changes between the start and the end of the key frame.
    virtual BOOL IsAnimated() const = 0;
    virtual BOOL HasTransformChange() const = 0;
    virtual BOOL HasFadeChange() const = 0;
    virtual BOOL NeedsFullMatrix() const { return 0; }
    virtual BOOL HasMotionPath() const = 0;
    virtual int GetEdgeCount() const = 0;
    virtual int GetStartBorderWidth() const = 0;
    virtual int GetEndBorderWidth() const = 0;
    virtual int GetStartFade() const = 0;

    // Values at frame j (0..T): the eased fraction, the position in pixels,
    // the matrix terms in 16.16 fixed point, the fill colour and fade, the
    // bounds in whole pixels and the overall scale at the start and the end
    // (kUnsetFloat when the tween does not scale).
    virtual double GetEasedFraction(int j) const;
    virtual double GetX(int j) const = 0;
    virtual double GetY(int j) const = 0;
    virtual void GetMatrix(int j, double& sx, double& sy, double& r0, double& r1) const;
    virtual void GetColor(int j, COLORREF& color, int& fade) const = 0;
    virtual RECT GetBounds(int j) const = 0;
    virtual float GetStartScale() const;
    virtual float GetEndScale() const;

    // The effects of the definition at frame j. The uniform scale of the
    // transitions (1 without them), used when the tween gives no start and
    // end scale; the spin and rotate factors (1, 1, 0, 0 without them); the
    // overall scale that also scales the drop-shadow offset.
    virtual double GetTransitionScale(int j) const;
    virtual void GetEffectFactors(int j, double& ex, double& ey, double& e0, double& e1) const;
    virtual double GetTweenedScale(int j) const;
    // The centre of scaling and rotation at frame j in pixels: FALSE when
    // the tween was given no centre (then the centre of the bounds serves).
    virtual BOOL GetCentre(int j, double& cx, double& cy) const;
    // The point spins and rotations turn about at frame j: the tween's
    // centre, or the centre of its bounds when it was given none.
    void CentreAt(int j, double& cx, double& cy) const;
    // Whether the tween was given at least the start of a centre.
    virtual BOOL HasStartCentre() const { return 0; }
    // The bitmap fill's matrix at frame j: scale x, scale y, skew 0, skew 1
    // and the fill origin in pixels; FALSE when the object has no bitmap fill.
    virtual BOOL GetBitmapFill(int j, SwfBitmapFill& fill) const;

    // The number of key frames since the object's first one, which the
    // effects measure their progress from; set by the frame loop.
    int m_nOrdinal = 0;
    // The key frame the grow, shrink, zoom, spin and rotate effects are
    // asked at: the ordinal, or where a key frame tweens nothing, the
    // object's key-frame occurrence as the canvas asks them (a key frame the
    // object is away from does not start their count afresh).
    virtual int EffectKeyFrame() const { return m_nOrdinal; }
    // Whether an enclosing group's effects act on the object (its tween
    // then fades, grows or turns with them); set by the frame loop.
    bool m_bGroupEffects = false;
    // The map by which an enclosing group's grow, spin or rotate moves the
    // object at frame j, as the canvas's tween of a member paints it: (x,
    // y) goes to (cx + s (ex (x - cx) + e1 (y - cy)), cy + s (e0 (x - cx) +
    // ey (y - cy))), about the group's centre. FALSE for an object whose
    // group only fades or has no effects.
    struct GroupMap
    {
        double s = 1.0, ex = 1.0, ey = 1.0, e0 = 0.0, e1 = 0.0;
        double cx = 0.0, cy = 0.0;
        bool IsIdentity() const { return s == 1.0 && ex == 1.0 && ey == 1.0 && e0 == 0.0 && e1 == 0.0; }
        // The same map: the centre counts only where the map moves points.
        bool operator==(const GroupMap& o) const
        {
            return s == o.s && ex == o.ex && ey == o.ey && e0 == o.e0 && e1 == o.e1
                   && (IsIdentity() || (cx == o.cx && cy == o.cy));
        }
    };
    BOOL GroupMapAt(int j, GroupMap& map) const;
    // The same for a symbol, which its placement moves: FALSE for a drawn
    // object (its outline carries the map), for one that turns, morphs or
    // plays in an effect clip of its own, and, having no model's tween, for
    // a text or clip, which the canvas's play leaves as it stands.
    BOOL GetGroupMap(int j, GroupMap& map) const;
    // The frame loop's state of the definition, kept at hand for the
    // tween's frames (set by the loop at its first asking).
    QxParentExportState* m_pExportState = nullptr;
    // Frames 0 to T as MakeFrame made them, kept by the frame loop when it
    // made them all to plan the key frame, for its definitions to use.
    std::vector<SwfTweenFrame> m_MadeFrames;
    // Their written points, where the plan fitted them to the first.
    std::vector<CShapeReuse::Points> m_MadePoints;
    // The morph over the key frame as MakeMorph made it, kept by the frame
    // loop when it made it to plan the key frame, for its definition.
    std::optional<SwfMorphShape> m_MadeMorph;
    // The character id of a text field's scroll bar, set by the kind that
    // defines the field (0: none).
    int m_nScrollBarId = 0;
    // An imported SWF: the file that its placeholder clip loads, and the
    // query text added to the file's name.
    virtual CString GetImportedFile() const { return CString(); }
    virtual CString GetImportedQuery() const { return CString(); }

    // The writer's plain data of the outline at frame j, and of the morph
    // over the whole key frame; FALSE when the object has no outline.
    virtual BOOL MakeFrame(int j, SwfTweenFrame& frame) const = 0;
    virtual BOOL MakeMorph(SwfMorphShape& morph) const = 0;
    // The part of frame j that a morph is compared with: the outline, the
    // winding, the fill and border styles and the gradient; the bounds, the
    // effects' transform, the bitmap fill and the shadow are left as a new
    // frame has them.
    virtual BOOL MakeFrameOutline(int j, SwfTweenFrame& frame) const { return MakeFrame(j, frame); }
    // MakeFrameOutline without the outline: the winding, the fill and border
    // styles and the gradient (the vertices are left empty).
    virtual BOOL MakeFrameStyles(int j, SwfTweenFrame& frame) const { return MakeFrameOutline(j, frame); }
    // What MakeFrameStyles makes change from frame to frame of frames 0 to
    // T, but for a gradient's bands: the fill and border colours, their
    // transparencies and the border's width, set into frame; the rest of
    // frame is left as it was.
    virtual BOOL MakeFrameColours(int j, SwfTweenFrame& frame) const { return MakeFrameStyles(j, frame); }
    // What MakeFrameColours sets of each frame 0 to T, into colours[j];
    // FALSE when a frame has no styles.
    virtual BOOL MakeAllFrameColours(std::vector<SwfFrameColours>& colours) const;
    // Whether every point of the outline at frame j (0 to T + 1), as
    // MakeFrameOutline makes it, is its point at frame 0 moved towards its
    // point at frame T + 1 by (f[j] - f[0]) / (f[T + 1] - f[0]) of the way,
    // but for the rounding of floats: the fractions f, and offset, the
    // largest stage offset (pixels) added to the points in floats. FALSE
    // for a tween not of a kind that makes its frames so.
    virtual BOOL LinearFractions(std::vector<double>& fractions, double& offset) const
    {
        (void)fractions;
        (void)offset;
        return FALSE;
    }
    // The definition's placement extras (filters, blend mode, caching, clip events).
    virtual const SwfPlacementExtras* GetPlacementExtras() const { return nullptr; }

    // The kind queries the frame loop asks in every frame of the tween,
    // asked of the kind once (none of them changes while it is placed),
    // and what it asks of the definition in every frame: whether the object
    // plays in an effect clip (a motion script or a 3D effect), has a bitmap
    // fill, a drop shadow, a text field's scroll bar, and whether it is
    // placed with PlaceObject3 (filters, a blend mode or bitmap caching).
    struct Kinds
    {
        bool symbol, sprite, mask, companion, textField, importedSwf, videoClip, component, frameList, fadeChange;
        bool effectClip, bitmapFill, shadow, scrollBar, place3;
    };
    const Kinds& GetKinds() const { return m_Kinds ? *m_Kinds : TakeKinds(); }
    // The morph ratio a placement gives frame j (0..T): the eased fraction
    // in 65,535ths; the tween's ratios are worked out at the first asking.
    int GetRatio(int j) const { return (m_pRatios ? m_pRatios : TakeRatios())[Index(j)]; }

protected:
    int Index(int j) const { return j < 0 ? 0 : (j > m_nTweenCount ? m_nTweenCount : j); }
    int* Codes() { return m_Codes.empty() ? m_FirstCodes : m_Codes.data(); }
    const int* Codes() const { return m_Codes.empty() ? m_FirstCodes : m_Codes.data(); }

    CShapeParent* m_pParent;
    int m_nTweenCount;
    // The definition and placement codes of each frame, in pairs: in place
    // for a key frame of one frame (most of them, and a view is made for
    // every object of every key frame), else in m_Codes.
    int m_FirstCodes[2] = {0, 0};
    std::vector<int> m_Codes;
    mutable std::optional<Kinds> m_Kinds;
    const Kinds& TakeKinds() const;
    const int* TakeRatios() const;
    // The morph ratios once worked out: in place for a short tween.
    static constexpr int kRatiosInPlace = 16;
    mutable int m_RatiosInPlace[kRatiosInPlace];
    mutable std::vector<int> m_Ratios;
    mutable const int* m_pRatios = nullptr;
};

// The export view of one per-frame shape of key frame i, moving linearly to
// the per-frame shape of the same definition in key frame i + 1 (when there
// is one and the key frame has tween frames).
class CKeyFrameTween : public CExportTween
{
public:
    CKeyFrameTween(ShapeByFrame* pStart, ShapeByFrame* pEnd, int tweenCount);

    ShapeByFrame* GetStartShape() const override { return m_pStart; }
    ShapeByFrame* GetEndShape() const { return m_pEnd; }
    int EffectKeyFrame() const override;

    BOOL IsSymbol() const override;
    BOOL IsText() const override;
    BOOL IsTextField() const override;
    BOOL IsNonText() const override;
    BOOL IsSprite() const override;
    BOOL IsMask() const override;
    BOOL IsSkippedForExport() const override;
    BOOL HasMotionScript() const override;
    BOOL Has3dEffect() const override;
    BOOL HasAnimatedFilter() const override;
    BOOL HasSpinRotateEffect() const override;

    BOOL IsAnimated() const override;
    BOOL HasTransformChange() const override;
    BOOL HasFadeChange() const override;
    BOOL HasMotionPath() const override;
    int GetEdgeCount() const override;
    int GetStartBorderWidth() const override;
    int GetEndBorderWidth() const override;
    int GetStartFade() const override;

    BOOL NeedsFullMatrix() const override;

    // A symbol moves with its per-frame matrices; one that turns rigidly
    // about a pivot (found by the movie's pivot pass, and without a rotate
    // effect of its own) turns through the angle between its two key frames
    // and keeps the pivot on its stage point.
    double GetX(int j) const override;
    double GetY(int j) const override;
    void GetMatrix(int j, double& sx, double& sy, double& r0, double& r1) const override;
    void GetColor(int j, COLORREF& color, int& fade) const override;
    RECT GetBounds(int j) const override;
    BOOL MakeFrame(int j, SwfTweenFrame& frame) const override;
    BOOL MakeFrameOutline(int j, SwfTweenFrame& frame) const override;
    BOOL MakeFrameStyles(int j, SwfTweenFrame& frame) const override;
    BOOL MakeFrameColours(int j, SwfTweenFrame& frame) const override;
    BOOL MakeMorph(SwfMorphShape& morph) const override;
    BOOL GetBitmapFill(int j, SwfBitmapFill& fill) const override;

protected:
    // The transform that the tween's effects give frame j, for the bitmap
    // and gradient matrices; identity where the outline carries it already.
    virtual void FrameTransform(int j, const SwfBitmapFill* pFill, SwfTweenTransform& transform) const;
    // The outline at frame j (0..T + 1), stage pixels, into outline (its
    // room is kept for the next frame); and the border at j.
    virtual void OutlineAtFrame(int j, std::vector<SwfOutlineVertex>& outline) const;
    // The drawn outline of frame j scaled and turned about the centre of its
    // box by the definition's scaling transitions, spins and rotations, as
    // the canvas paints a key frame; nothing where the outline carries them.
    virtual void ApplyEffects(int j, std::vector<SwfOutlineVertex>& outline) const;
    // The map ApplyEffects gives frame j's outline: (x, y) goes to
    // (cx + s (ex (x - cx) + e1 (y - cy)), cy + s (e0 (x - cx) + ey (y - cy))).
    struct EffectsMap
    {
        double s = 1.0, ex = 1.0, ey = 1.0, e0 = 0.0, e1 = 0.0;
        double cx = 0.0, cy = 0.0;
    };
    // FALSE when it leaves the outline as it is.
    BOOL EffectsAt(int j, const std::vector<SwfOutlineVertex>& outline, EffectsMap& e) const;
    virtual double BorderWidthAt(int j) const;
    virtual COLORREF BorderColorAt(int j) const;
    virtual int BorderTransparencyAt(int j) const;
    // The gradient at frame j: the start key frame's up to the last tween
    // frame, the end key frame's after it. Filled into gradient (its bands'
    // room kept); FALSE when the frame has none.
    virtual BOOL GradientAt(int j, SwfGradient& gradient) const;
    // The two key frames' gradients differ (placement, bands or kind).
    BOOL HasGradientChange() const;
    // The end shape's state, or the start's when the object stands still.
    const ShapeByFrame* End() const;
    BOOL HasMatchingOutline() const;
    BOOL RotatesAboutPivot() const;
    // The symbol matrix at frame j as plain factors: (u, v) goes to
    // (a u + d v, c u + b v) before the translation.
    void MatrixAt(int j, double& a, double& b, double& c, double& d) const;
    // The stage point of the symbol's origin at frame j (pixels).
    void OriginAt(int j, double& x, double& y) const;

    ShapeByFrame* m_pStart;
    ShapeByFrame* m_pEnd;

private:
    // The stage outlines of the start and end shapes, taken when first
    // asked for: every frame of the key frame is made from the same two.
    const std::vector<SwfOutlineVertex>& StartOutline() const;
    const std::vector<SwfOutlineVertex>& EndOutline() const;

    // The start outline's winding, taken at the first frame made: every
    // frame of the key frame is written with it.
    mutable std::optional<bool> m_bForward;
    mutable std::optional<std::vector<SwfOutlineVertex>> m_StartOutline;
    mutable std::optional<std::vector<SwfOutlineVertex>> m_EndOutline;
    // The room of the outline that the bounds of a frame are taken from.
    mutable std::vector<SwfOutlineVertex> m_BoundsOutline;
};

// The view of a tween that the model computed (CTweenShape): the frames
// that the canvas paints, with the model's easing, paths and rotations.
class CModelTween : public CKeyFrameTween
{
public:
    // Takes ownership of the computed tween.
    CModelTween(class CTweenShape* pTween, ShapeByFrame* pStart, ShapeByFrame* pEnd, int tweenCount);
    ~CModelTween() override;

    BOOL IsCubic() const override;
    BOOL IsMask() const override;
    double GetEasedFraction(int j) const override;
    void GetColor(int j, COLORREF& color, int& fade) const override;
    int GetStartFade() const override;
    float GetStartScale() const override;
    float GetEndScale() const override;
    double GetTransitionScale(int j) const override;
    void GetEffectFactors(int j, double& ex, double& ey, double& e0, double& e1) const override;
    double GetTweenedScale(int j) const override;
    BOOL GetCentre(int j, double& cx, double& cy) const override;
    BOOL HasStartCentre() const override;
    // A symbol's tween holds no outline: its box is the model's, the two
    // key frames' boxes blended, about whose centre the canvas spins, turns
    // and scales it.
    RECT GetBounds(int j) const override;
    BOOL GetBitmapFill(int j, SwfBitmapFill& fill) const override;
    // A tween of straight vertices that neither turn about a centre nor
    // follow cubic keys, of a definition without transitions, spins or
    // rotations: each point is start + move x fraction, in floats, plus the
    // tween's stage origin.
    BOOL LinearFractions(std::vector<double>& fractions, double& offset) const override;
    // The model's paints of all the frames at once.
    BOOL MakeAllFrameColours(std::vector<SwfFrameColours>& colours) const override;

protected:
    void FrameTransform(int j, const SwfBitmapFill* pFill, SwfTweenTransform& transform) const override;
    void OutlineAtFrame(int j, std::vector<SwfOutlineVertex>& outline) const override;
    void ApplyEffects(int j, std::vector<SwfOutlineVertex>& outline) const override { (void)j; (void)outline; }
    double BorderWidthAt(int j) const override;
    COLORREF BorderColorAt(int j) const override;
    int BorderTransparencyAt(int j) const override;
    // The gradient that the canvas paints at frame j: the model's blend.
    BOOL GradientAt(int j, SwfGradient& gradient) const override;

private:
    std::unique_ptr<class CTweenShape> m_pTween;
    // The outline's vertices with their restart and curve marks, which are
    // the same in every frame: taken at the first frame made.
    mutable std::vector<SwfOutlineVertex> m_Marks;
};

// The writer's data of one per-frame shape as it stands (DefineShape3 of a
// glyph or key-frame shape), and its outline in stage pixels.
SwfFrameShape QxMakeFrameShape(const ShapeByFrame& shape);
// The id of the bitmap a fill names (the one a merged duplicate went into),
// and whether it is missing from the file.
void QxNameBitmapFill(const CShapeBitmap& bitmap, SwfBitmapFill& fill);
// Whether the fill lays one picture (neither turned nor slanted) over
// exactly the rectangle (pixels, the fill origin's space), within a pixel:
// not a tiled fill.
bool QxFillIsOwnPicture(const SwfBitmapFill& fill, double left, double top, double right, double bottom);
// Whether every point of a tween frame's outline lies on its bitmap fill's
// one picture (within a pixel and a half) as the writer places the fill.
bool QxTweenFillCoversOutline(const SwfTweenFrame& frame);
std::vector<SwfOutlineVertex> QxShapeOutline(const ShapeByFrame& shape);
// A gradient fill in the writer's terms.
SwfGradient QxMakeGradient(const class CGradient& gradient);
// The same into a gradient whose bands' room is kept.
void QxFillGradient(const class CGradient& gradient, SwfGradient& out);

// The export state that the frame loop keeps on each definition of the
// timeline it writes (placed flag, depth, ids of the definition's extra
// characters, the last written placement, the colour base).
struct QxParentExportState
{
    BOOL bPlaced = 0;
    BOOL bStatic = 0;
    BOOL bScrollBarPlaced = 0;
    int nFrameCounter = 0;
    int nDepthBase = 0;
    int nDepth = 0;
    int nShadowId = 0;
    int nScrollBarId = 0;
    int last[10] = {};
    int colorBase[4] = {};         // fade, red, green, blue
    // A symbol's drawing whose border is placed apart (QxPlacesBorderApart):
    // the border's character, whether it is on the display list, and the
    // colour terms and matrix it was last placed with.
    BOOL bBorderApart = 0;
    BOOL bBorderPlaced = 0;
    int nBorderId = 0;
    int borderLast[10] = {};
    // A mask's clip reaches this many depths past the count it masks: those
    // the borders placed apart of the definitions it masks take.
    int nClipReach = 0;
    void ForceFullPlacement() { for (int& v : last) v = 2147483647; }
    // How the object looked on the last frame of its previous key frame:
    // a static object is kept on the display list only while the next key
    // frame shows it the same.
    struct Look
    {
        double x = 0, y = 0, sx = 0, sy = 0, r0 = 0, r1 = 0;
        COLORREF color = 0;
        int fade = 0;
        RECT bounds = {0, 0, 0, 0};
        // The outline and the styles that its definition is made from
        // (drawn: it has an outline); a point moved within the same bounds,
        // or another border, gradient or shadow, shows otherwise.
        bool drawn = false;
        SwfTweenFrame shape;
        bool operator==(const Look& o) const;
    };
    Look lastLook;
};

// A symbol definition written by its own kind: the writer, the running
// counter, the tween, whether definitions are written, the clip flag; returns
// the character id to place (0: nothing) and sets the instance name.
using QxSymbolDefiner = std::function<int(CExportSwf0& writer, int* pCounter, CExportTween& tween,
                                          BOOL bDefine, BOOL bClip, CString& name)>;

// Compiles generated ActionScript 1/2 text as a frame script into the
// writer; a compile error (shown by the compiler) marks the writer failed.
BOOL QxCompileGeneratedActions(CExportSwf0& writer, const CString& text);

// The hooks of the kinds that export themselves. Each is empty until the
// subsystem that owns the kind installs it; an empty hook leaves the step out.
struct QxExportHooks
{
    // The definition of a symbol (text, field, button, component, video,
    // imported SWF, broken-apart text). Clips placed from the pre-passes need none.
    QxSymbolDefiner defineSymbol;
    // Labels, frame scripts and the sound of key frame i (body, movie, i,
    // control tags written); FALSE aborts the export.
    std::function<BOOL(CExportSwf0& writer, CZivMovie& movie, int index, BOOL bControl)> writeKeyFrameScripts;
    // The view of a per-frame shape of a kind that has its own tweens; null
    // for the kinds that CKeyFrameTween covers.
    std::function<std::unique_ptr<CExportTween>(ShapeByFrame* pStart, ShapeByFrame* pEnd, int tweenCount)>
        makeTween;
    // The ActionScript 3 driver (path, publish, to destination, preview).
    std::function<BOOL(CZivProject& project, LPCTSTR path, BOOL bPublish, BOOL bToDestination, BOOL bPreview)>
        exportAS3;
    // Font and bitmap definitions of the asset pre-passes (writer, id, asset).
    std::function<BOOL(CExportSwf0& writer, int id, class CShapeFont* pFont)> defineFont;
    std::function<BOOL(CExportSwf0& writer, int id, class CShapeBitmap* pBitmap)> defineBitmap;
    // A sound definition of the library (writer, id, sound, its absolute file).
    std::function<BOOL(CExportSwf0& writer, int id, class CSwfSound* pSound, const CString& file)> defineSound;
    // The frames of the text-message and script preloaders (project, writer,
    // style, running counter, the movie's own frame count): the number of
    // frames written, or -1 when the export stops.
    std::function<int(CZivProject& project, CExportSwf0& writer, const class CPreloaderEffect& style, int* pCounter,
                      int movieFrames)>
        writePreloader;
    // The skin images of the media players that the movie uses; FALSE stops
    // the export.
    std::function<BOOL(CZivProject& project, CExportSwf0& writer)> writeMediaPlayerSkins;
    // The definitions ahead of the body that clips, components and library
    // symbols need (timeline spans, the video holder, the clips of scripts
    // and effects, the exported library symbols and sounds and bitmaps, the
    // transitions bitmap, ExportAssets); FALSE stops the export.
    std::function<BOOL(CZivProject& project, CExportSwf0& writer, int* pCounter, BOOL bPublish, BOOL bTemplate)>
        exportLibrarySymbols;
    // The script compiler's entry for generated ActionScript 1/2 text: writes
    // the compiled action records at the writer's position.
    std::function<BOOL(CExportSwf0& writer, const CString& text)> compileActions = QxCompileGeneratedActions;
    // The sound stream blocks due in the frame about to be written (the
    // stream that the key frames' stream sounds open).
    std::function<void(CExportSwf0& writer)> writeStreamSoundBlocks;
    // The initialisation actions of the movie clips, written once after the
    // placements of the main movie's first frame; FALSE stops the export.
    // Empty: the project's own (CZivProject::WriteClipInitActions).
    std::function<BOOL(CZivProject& project, CExportSwf0& writer)> writeClipInitActions;
    // The project's background image as a bitmap character with the id;
    // FALSE stops the export (the writer has reported why).
    std::function<BOOL(CZivProject& project, CExportSwf0& writer, int id)> defineBackgroundBitmap;
};
QxExportHooks& QxExport();

// The depth number of each definition of the timeline, in list order: its
// index, one more for each drop shadow at or below it and each scroll bar
// below it, one less for each definition below it that no key frame holds,
// one more for each lowest definition a mask masks at or below it; a mask's
// own number places it just below the lowest it masks.
std::vector<int> QxDepthNumbers(CZivMovie& movie);
// Whether the symbol of a drawing has its drawing's border placed apart, one
// depth above its fill (which then takes a depth more, as a scroll bar does):
// the canvas paints the border of such a symbol in its instance's border
// colour and transparency and the fill in its body colour and transparency,
// where the movie's one colour transform of the placement would change both
// alike. So where some instance of the timeline changes the border otherwise
// than the fill, the fill and the border are defined apart and the border is
// placed under the fill's matrix with colour terms of its own. A mask that
// masks the symbol clips its border too (QxMaskClipReach). Not for a mask,
// nor a filtered, blended, cached or effect-clip symbol, whose one placement
// the border would miss.
BOOL QxPlacesBorderApart(CZivMovie& movie, const CShapeParent& definition);
// For each definition of the timeline, the depths past its mask depth that
// the clip of a mask reaches: one for each definition it masks whose border
// is placed apart; 0 for the others.
std::vector<int> QxMaskClipReach(CZivMovie& movie);
// The depth number of each bones definition of the timeline, in list order:
// the bones that key frames hold take one depth each, in the order of their
// stacking levels, above every depth that QxDepthNumbers gives a used
// definition (bones number their levels among bones only, so they would
// share the definitions' depths); the others 0.
std::vector<int> QxBonesDepthNumbers(CZivMovie& movie, const std::vector<int>& shapeDepths);

// -- Preloader frames drawn by the writer (swf/ExportPreloaderFrames.cpp)
// Installs the writePreloader hook (the text-message preloader's frames).
void QxInstallPreloaderExportHooks();
// The progress bar of the project's preloader taken from a project file:
// width and height in pixels, Windows colour, transparency 0 to 255, offsets
// from the stage centre; all 0 when the preloader is of another kind.
void QxFilePreloaderBar(const CZivProject& project, int& width, int& height, COLORREF& color, int& transparency, int& x,
                        int& y);
