// CZivMovie::ExportSwfBody: the frames of one timeline. The set-up numbers
// the depths, the loop walks the key frames and,
// in each, plans every object (kept, placed, redrawn per frame, morphed or a
// symbol defined once), then writes frame by frame the definitions that the
// plan asks for, the placements with their depths, matrices and colour
// transforms, and the removals at the start and the end of the key frame.
// At the start of each key frame it writes the frame's label, scripts and
// sound; after the main movie's first frame, the clips' initialisation
// actions (CZivProject::WriteClipInitActions).
// On the ActionScript 3 road (version 9 and above) the same run writes no
// action records at all: the program's classes hold the scripts; the
// buttons, defined ahead by their own pass, are placed by their ids, and
// a clip's placement carries no clip actions.
#include "actions/ButtonMovieControl.h"
#include "actions/ScriptActions.h"
#include "common/RunReport.h"
#include "components/ShapeComponent.h"
#include "common/Globals.h"
#include "common/Numbers.h"
#include "effects/Effect.h"
#include "effects/Preloader.h"
#include "effects/filters/FilterEffectV8.h"
#include "import/ShapeBitmap.h"
#include "media/SwfSound.h"
#include "model/KeyFrame.h"
#include "model/KeyFrameParentIndex.h"
#include "model/MovieTree.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeGroup.h"
#include "model/ShapeParent.h"
#include "model/TweenShape.h"
#include "model/ZivMovie.h"
#include "model/ZivMovieLibraryInsert.h"
#include "model/ZivProject.h"
#include "platform/Dib.h"
#include "swf/ExportDriver.h"
#include "swf/ExportShapeReuse.h"
#include "swf/ExportSwf.h"
#include "text/fonts/GlyphHolder.h"
#include "text/fonts/ShapeFont.h"
#include "swf/SwfExportRun.h"
#include "swf/SwfRecordFlags.h"
#include "swf/SwfTagCodes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// The preloaders the writer draws itself join the export with the body.
[[maybe_unused]] const bool g_bPreloaderHooks = (QxInstallPreloaderExportHooks(), true);

int Near(double v) { return SwfTrunc(v + 0.5); }

// How the object looks at frame j of its key frame. A static object's
// definition is made from the key frame's first frame: its outline and
// styles are taken there.
QxParentExportState::Look LookAt(const CExportTween& t, int j)
{
    QxParentExportState::Look look;
    look.x = t.GetX(j);
    look.y = t.GetY(j);
    t.GetMatrix(j, look.sx, look.sy, look.r0, look.r1);
    t.GetColor(j, look.color, look.fade);
    look.bounds = t.GetBounds(j);
    look.drawn = t.MakeFrame(0, look.shape) != 0;
    return look;
}

bool SameVertices(const std::vector<SwfOutlineVertex>& a, const std::vector<SwfOutlineVertex>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const SwfOutlineVertex& p, const SwfOutlineVertex& q) {
        return p.x == q.x && p.y == q.y && p.restart == q.restart && p.curve == q.curve && p.cx == q.cx
               && p.cy == q.cy;
    });
}

bool SameBitmapFill(const std::optional<SwfBitmapFill>& a, const std::optional<SwfBitmapFill>& b)
{
    if (!a || !b)
        return !a && !b;
    return a->characterId == b->characterId && a->fileMissing == b->fileMissing && a->scaleX == b->scaleX
           && a->scaleY == b->scaleY && a->skew0 == b->skew0 && a->skew1 == b->skew1 && a->originX == b->originX
           && a->originY == b->originY && a->movieFlag == b->movieFlag && a->parentTest == b->parentTest
           && a->clipped == b->clipped;
}

// Each key frame's objects of the movie (its other key frames too).
template <class Visit>
bool AnyKeyFrameShape(const CZivMovie& movie, Visit&& visit)
{
    for (const auto* pList : {&movie.m_KeyFrames, &movie.m_AltKeyFrames})
        for (int k = 0; k < pList->GetSize(); ++k) {
            const CKeyFrame* pFrame = pList->GetAt(k);
            for (int s = 0; pFrame && s < pFrame->GetShapeCount(); ++s)
                if (const ShapeByFrame* pShape = pFrame->GetShape(s); pShape && visit(*pShape))
                    return true;
        }
    return false;
}

// Whether two frames' odd borders are written shifted alike.
bool SameBorderShift(const SwfTweenFrame& a, const SwfTweenFrame& b)
{
    const POINT p = CExportSwf0::TweenBorderShift(a), q = CExportSwf0::TweenBorderShift(b);
    return p.x == q.x && p.y == q.y;
}

// Whether two frames make the same definition: exactly the same points,
// fill, border, gradient, bitmap fill and shadow.
bool SameDefinition(const SwfTweenFrame& a, const SwfTweenFrame& b)
{
    return a.forward == b.forward && a.filled == b.filled && a.closed == b.closed && a.widen == b.widen
           && a.spinRotate == b.spinRotate && a.borderWidth == b.borderWidth && a.borderWidthF == b.borderWidthF
           && a.fillColor == b.fillColor && a.fillTransparency == b.fillTransparency
           && a.borderColor == b.borderColor && a.borderTransparency == b.borderTransparency
           && a.gradient == b.gradient && SameBitmapFill(a.bitmap, b.bitmap) && a.shadowColor == b.shadowColor
           && a.shadowTransparency == b.shadowTransparency && a.shadowOffsetX == b.shadowOffsetX
           && a.shadowOffsetY == b.shadowOffsetY && EqualRect(&a.box, &b.box)
           && SameBorderShift(a, b)
           && SameVertices(a.vertices, b.vertices);
}

} // namespace

bool QxParentExportState::Look::operator==(const Look& o) const
{
    return x == o.x && y == o.y && sx == o.sx && sy == o.sy && r0 == o.r0 && r1 == o.r1 && color == o.color
           && fade == o.fade && EqualRect(&bounds, &o.bounds) && drawn == o.drawn
           && (!drawn || SameDefinition(shape, o.shape));
}

namespace {

// Definitions that exist only for HTML5 pages take no part in a SWF.
BOOL IsHtmlOnly(const CShapeParent* pParent)
{
    return pParent->IsJQueryKind() || pParent->IsDivDefinition();
}

// Whether no other object of the movie that scripts address bears the
// object's name (the movie's own duplicate test); a name this file gave the
// object is unique by its making.
BOOL IsNameUnique(const CZivMovie& movie, CShapeParent* pSelf, const CSwfExportSession& session)
{
    return session.m_PlacedNames.count(pSelf) > 0 || !movie.HasDuplicateInstanceName(pSelf);
}

// An instance name that the player accepts: unique, without blanks,
// starting with a letter or a byte of 128 or more.
BOOL IsUsableName(const CString& name, const CZivMovie& movie, CShapeParent* pSelf, const CSwfExportSession& session)
{
    if (name.IsEmpty())
        return 0;
    const unsigned char first = static_cast<unsigned char>(name[0]);
    if (!((first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z') || first >= 128))
        return 0;
    if (name.Find(' ') >= 0 || name.Find("\xE3\x80\x80") >= 0)
        return 0;
    return IsNameUnique(movie, pSelf, session);
}

// The placement values of one object in one frame.
struct Placement
{
    int depth = 0;
    int clipCount = 0;
    int tx = 0, ty = 0;
    int sx = 65536, sy = 65536, r0 = 0, r1 = 0;
    int alpha = 0, red = 0, green = 0, blue = 0;
    BOOL colorSame = 0, positionSame = 0, scaleSame = 0, rotateSame = 0;
    // The factors of the drop-shadow offset: the tweened scale times the
    // effects' x and y factors.
    double shadowFx = 1.0, shadowFy = 1.0;
    BOOL AllSame() const { return colorSame && positionSame && scaleSame && rotateSame; }
};

// (4096, 4096) is the writer's mark for "no scale": a real scale of 1/16 on
// both axes keeps its scale by one part in 65,536 more.
void KeepRealSixteenth(Placement& p)
{
    if (p.sx == 4096 && p.sy == 4096)
        p.sx = p.sy = 4097;
}

// The placement's matrix: the tween's matrix at frame j (each factor
// truncated), turned by the effects' factors and scaled by s. The effects
// map (u, v) to (ex u + e1 v, e0 u + ey v), after the tween's matrix: the
// first skew term takes x into y', as the record's first rotate-skew does.
// A text turns the other way on the canvas, its skew terms trading places.
void ScaleMatrix(CExportTween& t, int j, double s, double ex, double ey, double e0, double e1, Placement& p)
{
    if (t.IsText())
        std::swap(e0, e1);
    double sx, sy, r0, r1;
    t.GetMatrix(j, sx, sy, r0, r1);
    sx = SwfTrunc(sx);
    sy = SwfTrunc(sy);
    r0 = SwfTrunc(r0);
    r1 = SwfTrunc(r1);
    p.sx = SwfTrunc((sx * ex + r0 * e1) * s);
    p.r1 = SwfTrunc((r1 * ex + sy * e1) * s);
    p.sy = SwfTrunc((sy * ey + r1 * e0) * s);
    p.r0 = SwfTrunc((r0 * ey + sx * e0) * s);
    KeepRealSixteenth(p);
}

class CBodyRun
{
public:
    CBodyRun(CZivMovie& movie, CShapeParent* pHolder, int* pCounter, BOOL bFilePreloader, BOOL bTemplate,
             BOOL bClip, BOOL bDefinitionsPass, BOOL bFramesPass)
        : m_Movie(movie), m_pDocProject(QxProjectFileOf(movie.GetDocument()) ? movie.GetDocument() : nullptr),
          m_pProject(QxProjectOfMovie(&movie)),
          m_Writer(*CSwfExportRun::WriterOf(m_pProject)), m_pHolder(pHolder),
          m_pCounter(pCounter), m_bFilePreloader(bFilePreloader), m_bTemplate(bTemplate), m_bClip(bClip),
          m_bFramesPass(bClip && bFramesPass), m_bControl(!bClip || bFramesPass),
          m_bDefine(!bClip || bDefinitionsPass), m_bAS3(m_pProject->IsAS3())
    {
    }

    int Run(BOOL bCleanUp);

private:
    // An id past 65,535 would be written as its low 16 bits and repeat an
    // earlier one: the writer stops the export instead. One that an
    // object's definition takes turns the run into a count of what the
    // timeline needs: from then on ids are taken and nothing is written
    // (CountPastLastId).
    int TakeId()
    {
        const int id = ++*m_pCounter;
        if (id > 65535 && m_strPastLastId.IsEmpty()) {
            if (m_pDefining)
                BeginCountPastLastId(*m_pDefining);
            else
                m_Writer.CheckCharacterId(id);
        }
        return id;
    }
    BOOL CountingPastLastId() const { return !m_strPastLastId.IsEmpty(); }
    // What the definition Define has just found would give its placement.
    void ForgetReuse()
    {
        m_ReuseMatrix.reset();
        m_ReuseAlpha.reset();
        m_ReuseColour.reset();
    }
    void BeginCountPastLastId(const CExportTween& t);
    int CountPastLastId(int i, int j, size_t next, int T, int N);
    // The tweens of key frame i, planned, and the frame count they share in
    // T: -1 when the export failed, 0 when the key frame shows nothing.
    int PlanKeyFrame(int i, int N, int& T);
    // The definition's state, made at its first asking; the last one asked
    // for is kept at hand, as the steps of one object ask one after another.
    QxParentExportState& State(const CShapeParent* pParent)
    {
        if (!m_pLastState || pParent != m_pLastStateOf) {
            m_pLastState = &m_State[pParent];
            m_pLastStateOf = pParent;
        }
        return *m_pLastState;
    }
    // The state of a tween's definition: the tween keeps it at hand for
    // its frames (a state stays where it was made).
    QxParentExportState& State(CExportTween& t)
    {
        if (!t.m_pExportState)
            t.m_pExportState = &State(t.GetParent());
        return *t.m_pExportState;
    }
    // What the tween's definition shows on the display list after its
    // last frame placed by PlaceReused.
    struct ShownPair;
    ShownPair& ShownOf(CExportTween& t) { return static_cast<ParentEntry&>(State(t)).shown; }
    BOOL Abort()
    {
        m_Tweens.clear();
        m_Movie.AbortSwfExport();
        return 0;
    }

    void SetUpDepths();
    void TakeStageOrigin();
    BOOL DefineAssetsUpFront();
    CKeyFrame* MainFrame(int i) const;
    CKeyFrame* AltFrame(int i) const;
    void BuildTweens(CKeyFrame* pFrame, CKeyFrame* pNext, int tweenCount, int i);
    // pGroup: what the enclosing groups' effects set for the members.
    void BuildTween(ShapeByFrame* pShape, CKeyFrame* pNext, int tweenCount, int i,
                    const struct GroupEffects* pGroup = nullptr);
    // The model's smooth tween of a main key frame's object of smooth
    // motion, through the neighbouring key frames as the canvas chooses
    // them; none where it tweens straight.
    CTweenShape* SmoothTween(ShapeByFrame* pShape, ShapeByFrame* pEnd, CKeyFrame* pNext, int tweenCount, int i);
    BOOL Plan(CExportTween& t, int i, BOOL bLast, BOOL bSceneStart);
    BOOL Continues(const CShapeParent* pParent, int i) const;
    void PlanFirstSymbolPlacement(CExportTween& t, BOOL bAnimatedFilter);
    BOOL Define(CExportTween& t, int j, int& character, CString& name);
    void DefineWithShadow(BOOL bShadow, BOOL bWrite, QxParentExportState& st, int& character,
                          const std::function<void(int id)>& writeShadow, const std::function<void(int id)>& writeShape);
    void DefineTweenShape(BOOL bShadow, BOOL bWrite, const SwfTweenFrame& frame, QxParentExportState& st,
                          int& character);
    void DefineMorphShape(BOOL bShadow, BOOL bWrite, const SwfMorphShape& morph, QxParentExportState& st,
                          int& character);
    // Whether this key frame's drawn objects, written with a definition in
    // every frame, would take the file past its last character id: from
    // then on their frames are shown with earlier definitions where one
    // fits (CShapeReuse).
    void CheckIdsLeft();
    // The same asked once for the whole movie before its first key frame,
    // counting every drawn object of a key frame in each of its frames
    // (at least what the frames take), but one that the key frame shows as
    // a morph once: a movie that could run out shows its drawn frames with
    // earlier definitions from its first frame on. One under the count is
    // written with a definition in every frame.
    void CheckIdsLeftInMovie(int keyFrameCount);
    // Whether a morph over the key frame pays for a drawn object on a
    // motion path: it takes fewer bytes than a shape in every frame, and
    // nothing spins, turns or marks its vertices. Such an object with a
    // closed outline that is neither cubic nor bitmap-filled is written as
    // one morph.
    static BOOL MorphPays(const CExportTween& t);
    // Whether one morph over the key frame shows every frame of a drawn
    // object as a definition of its own would (CShapeReuse::MorphShowsFrame):
    // past the last character id a tween that grows, bends or changes colour
    // takes one definition for its key frame instead of one a frame. Not an
    // object with a drop shadow, a gradient or a bitmap fill.
    // The morph it made for it is kept in the tween's m_MadeMorph.
    static BOOL MorphShowsEveryFrame(CExportTween& t);
    // Whether every frame of a drawn object is its first frame's definition
    // under a matrix that moves or turns it and a colour transform
    // (CShapeReuse::FitColour), and some frame is of other colours: such a
    // tween is written with that one definition, not a morph, past the last
    // character id.
    // The frames made for it are kept in the tween's m_MadeFrames.
    BOOL ColourShowsEveryFrame(CExportTween& t) const;
    // Whether every frame of a bordered drawn object is its first frame's
    // outline under a matrix (moved, turned or scaled), the border as wide
    // on the stage in each: in a file of version 8 or later such a tween is
    // written with its first frame's definition, its border one that keeps
    // its width, not a morph, past the last character id. The frames made
    // for it (marked fixedBorder) are kept in the tween's m_MadeFrames.
    BOOL BorderKeepsWidthEveryFrame(CExportTween& t) const;
    // Whether frame j of a drawn object may be shown with an earlier
    // definition: one with a new definition and a place or replace record,
    // or a bitmap-filled one placed anew in the frame (with its shadow).
    BOOL ReusesShapes(const CExportTween& t, int j) const;
    // Whether the clip shows anything see-through of its own, answered once
    // a definition.
    bool HoldsSeeThrough(const CShapeParent& clip);
    // Whether frame j of a drawn object is shown as its effects make it
    // look: one definition of the object as it is without them, placed
    // with the matrix that scales and turns it and the colour transform
    // that fades it. A drawn object with a transition, spin or rotate, a
    // solid fill or none, with a new definition and a place or replace
    // record.
    BOOL ShowsEffectLooks(const CExportTween& t, int j, const SwfTweenFrame& frame) const;
    // Frame j of such an object as it is without its effects: the outline
    // unscaled and unturned about its centre, the fill as transparent as
    // its key frames make it. FALSE when the effects squash it flat.
    static BOOL PlainLook(const CExportTween& t, int j, const SwfTweenFrame& frame, SwfTweenFrame& plain,
                          CShapeReuse::Map& map);
    // The definitions of a frame shown with its effects; the character and
    // the look to place it with.
    void DefineLook(CExportTween& t, int j, SwfTweenFrame& frame, int& character);
    // What a drawn object (or its shadow) shows on the display list after
    // its last frame placed by PlaceReused.
    struct Shown
    {
        int character = 0;
        CShapeReuse::Matrix matrix;
        int alpha = 0;
        std::optional<CShapeReuse::Colour> colour;
    };
    // The placement of a frame shown by CShapeReuse at the depth: only what
    // changed on the display list since the object's last frame (shown,
    // unknown when null, is brought up to date). With extras (filters, blend
    // mode, caching), PlaceObject3 records that carry them in every frame.
    // With alpha, the colour transform that adds it to the definition's
    // alpha is written where it changes; with colour, that colour transform.
    void PlaceReused(int P, int depth, int clipCount, int character, const CShapeReuse::Matrix& matrix,
                     std::optional<int> alpha, std::optional<Shown>& shown, const SwfPlacementExtras* pExtras,
                     const std::optional<CShapeReuse::Colour>& colour = std::nullopt);
    // PlaceReused for a frame whose colour transform has multiply terms, or
    // follows one that had.
    void PlaceRecoloured(int P, int depth, int clipCount, int character, const CShapeReuse::Matrix& matrix,
                         const CShapeReuse::Colour& colour, std::optional<Shown>& shown,
                         const SwfPlacementExtras* pExtras);
    // The matrix that places the shadow of the definition of frame a where
    // frame b's own shadow lies, when matrix places a's outline on b's: the
    // shadows are the outlines moved by the frames' shadow offsets.
    static CShapeReuse::Matrix ShadowMatrix(const CShapeReuse::Matrix& matrix, POINT shiftA, POINT shiftB);
    // The shadow's offset from the outline in frame f, in twips, as
    // DefineShape3 writes it.
    static POINT ShadowShift(const SwfTweenFrame& f);
    // The shadow's offsets from a morph's start and end outlines, in twips,
    // as DefineMorphShape writes its shadow.
    static std::pair<POINT, POINT> MorphShadowShifts(const SwfMorphShape& m);
    // The matrix that places the shadow of morph a, written as character,
    // where the shadow of morph b lies, when matrix places a's start and
    // end on b's: one offset for both ends. FALSE when the shadow's two
    // ends would land more than a twip apart from b's (a morph that grows
    // in its key frame, under a turn or a scaling).
    BOOL MorphShadowMatrix(int character, const SwfMorphShape& b, const CShapeReuse::Matrix& matrix,
                           CShapeReuse::Matrix& shadow) const;
    // A drawn symbol's drawing, defined once per body for all the symbols
    // that share its glyph holder, and its shadow; the id to place.
    BOOL DefineNonText(CExportTween& t, int& character);
    void Remove(CExportTween& t);
    void Place(CExportTween& t, int j, int character, const CString& name);
    void SymbolTransform(CExportTween& t, int j, Placement& p);
    void GroupTransform(CExportTween& t, int j, const CExportTween::GroupMap& g, Placement& p);
    void DrawnTransform(CExportTween& t, int j, Placement& p);
    void PlaceScrollBar(CExportTween& t, int j, const Placement& object, const CString& name);
    void DefineDrawingApart(const CGlyphHolder& holder, const SwfFrameShape& drawing, double ox, double oy, int& fill,
                            int& border);
    void PlaceBorderApart(CExportTween& t, int j, const Placement& object);
    void LoadImportedSwf(CExportTween& t, const CString& name);
    int Ordinal(const CShapeParent* pParent, int i);
    // The key frames before i that show the definition.
    int KeyFramesShowingBefore(const CShapeParent* pParent, int i) const;
    void ColorTerms(CExportTween& t, int j, Placement& p, BOOL bSymbol);
    void CompareWithLast(CExportTween& t, int j, Placement& p);
    BOOL CheckOffStage(const CShapeParent* pParent, int x, int y);
    SwfPlacementExtras Extras(const CExportTween& t);
    BOOL WriteTrailingFrames(int count);
    // DefineButton2 of a button timeline with the button's condition actions
    // (one on release when it has none); the id to place.
    int DefineButton(CShapeParent* d);
    // The label, scripts and sound of a key frame, in this order; with
    // bActionsOnly (a second-list key frame over the main list) only its
    // frame actions. listCount is the number of key frames of the frame's
    // list, bMainList whether it is the main list. FALSE when the export
    // stops.
    BOOL WriteKeyFrameScripts(CKeyFrame* pFrame, int i, BOOL bActionsOnly, int listCount, BOOL bMainList);
    // The component library's code in a DoAction of its own.
    BOOL WriteComponentLibrary();
    // Opens the movie's sound stream on the sound's file; its head and
    // blocks follow frame by frame.
    void OpenStreamSound(CSwfSound* pSound);
    // One DoAction holding what body writes; none when it writes nothing.
    BOOL WriteActionBlock(const std::function<void()>& body);
    BOOL WriteKeyFrameSound(CKeyFrame* pFrame);
    BOOL WriteBackground();
    BOOL EndOneFrameMovie(BOOL bMain, int N);
    // The progress bar of a preloader taken from a project file, placed
    // above the preloader movie's objects in its first frame.
    BOOL WriteFilePreloaderBar();
    // Whether the symbol library exports anything by name: a clip with a
    // linkage name (a button timeline only with two frames or more), a
    // sound or a bitmap with a linkage name.
    BOOL LibraryExportsByName() const;
    // When the clips were not exported ahead of the body and nothing is
    // exported by name, the clips go out before the first key frame that
    // shows one. FALSE when the export stops.
    BOOL ExportClipsOnDemand();

    CZivMovie& m_Movie;
    // The movie's project when a document holds it (none for a project on
    // its own: the steps of the window's export are left out), and the
    // project the body is written for.
    CZivProject* m_pDocProject;
    CZivProject* m_pProject;
    CExportSwf0& m_Writer;
    CShapeParent* m_pHolder;
    int* m_pCounter;
    BOOL m_bFilePreloader;
    BOOL m_bTemplate;
    BOOL m_bClip;
    BOOL m_bFramesPass;
    BOOL m_bControl;     // FrameLabel, DoAction, placements, removals, ShowFrame
    BOOL m_bDefine;      // character definitions
    // The ActionScript 3 road: the program holds every script (no action
    // records), buttons are defined ahead of the frames.
    BOOL m_bAS3;
    BOOL m_bDefineFirst = 0;
    BOOL m_bAltAlone = 0;
    BOOL m_bAltOver = 0;
    int m_nAltOffset = 0;
    int m_x0 = 0;
    int m_y0 = 0;
    int m_nBackground = 0;
    std::vector<std::unique_ptr<CExportTween>> m_Tweens;
    // Room for the written points of the frames a plan makes, and for their
    // outlines.
    mutable std::vector<CShapeReuse::Points> m_SparePoints;
    mutable std::vector<std::vector<SwfOutlineVertex>> m_SpareOutlines;
    // What the search of a morph among the object's last ones took of it.
    CShapeReuse::MorphSearch m_MorphSearch;
    // The key frame the run is at, and the tween whose definitions are
    // being made.
    int m_nKeyFrame = 0;
    const CExportTween* m_pDefining = nullptr;
    // Where the first definition past the last id was taken: the object,
    // its key frame and clip; empty until then.
    CString m_strPastLastId;
    std::unordered_map<const CGlyphHolder*, int> m_GlyphIds;   // holder -> its shape's character id
    // holder -> the character ids of its shape's fill and border defined apart
    std::unordered_map<const CGlyphHolder*, std::pair<int, int>> m_ApartIds;
    // The holder's frame scripts, put in front of the first frame's script.
    CString m_strClipPrefix;
    BOOL m_bMain = 0;            // the document's main movie
    BOOL m_bComponents = 0;      // it or a clip inside it holds a component
    BOOL m_bCleanUp = 0;         // the movie was cleaned up before the run
    // Drawn frames are shown with earlier definitions where they fit.
    BOOL m_bReuseShapes = 0;
    CShapeReuse m_Reuse;
    // The drawn frame Define makes, kept so that the room of its outline
    // serves every frame.
    SwfTweenFrame m_Frame;
    // The matrix of the frame Define has just found a definition for, and
    // that of its shadow.
    std::optional<CShapeReuse::Matrix> m_ReuseMatrix;
    CShapeReuse::Matrix m_ReuseShadowMatrix;
    // The alpha its colour transform adds, for a frame shown with its effects.
    std::optional<int> m_ReuseAlpha;
    // The colour transform that gives it its colours, for a frame of other
    // colours than its definition.
    std::optional<CShapeReuse::Colour> m_ReuseColour;
    // The shadow definition written with each definition that CShapeReuse
    // keeps, and the shadow's offset in that frame; of a morph, its offset
    // at the start and at the end.
    struct ShadowOf
    {
        int character = 0;
        POINT shift{};
        POINT endShift{};
    };
    std::unordered_map<int, ShadowOf> m_ShadowOf;
    std::unordered_map<const CShapeParent*, bool> m_SeeThroughClips;
    // What a drawn object and its shadow show on the display list after
    // their last frame placed by PlaceReused; unknown after any other
    // record for them.
    struct ShownPair
    {
        std::optional<Shown> object, shadow;
    };
    // Each definition's state and what it shows (unknown until placed).
    struct ParentEntry : QxParentExportState
    {
        ShownPair shown;
    };
    // Never erased from: a state stays where it was made.
    std::unordered_map<const CShapeParent*, ParentEntry> m_State;
    const CShapeParent* m_pLastStateOf = nullptr;
    QxParentExportState* m_pLastState = nullptr;
    // Forgets what the object shows: unknown, as for an object not yet
    // placed.
    void ForgetShown(const CShapeParent* d)
    {
        if (const auto it = m_State.find(d); it != m_State.end())
            it->second.shown = ShownPair();
    }
    // The key frame each definition's ordinal was last asked for, and the ordinal.
    std::unordered_map<const CShapeParent*, std::pair<int, int>> m_Ordinals;
    // The objects of the key frames by definition, each key frame walked once
    // in the run (the run does not change them).
    mutable CKeyFrameParentIndex m_FrameObjects;
};

CKeyFrame* CBodyRun::MainFrame(int i) const
{
    if (m_bAltAlone || i < 0 || i >= m_Movie.GetKeyFrameCount())
        return nullptr;
    // Frame groups are entries of the list, not frames of the movie.
    CKeyFrame* pFrame = m_Movie.GetKeyFrame(i);
    return pFrame && !pFrame->IsMarked() ? pFrame : nullptr;
}

CKeyFrame* CBodyRun::AltFrame(int i) const
{
    const int j = i - m_nAltOffset;
    if (!(m_bAltAlone || m_bAltOver) || j < 0 || j >= m_Movie.GetAltKeyFrameCount())
        return nullptr;
    return m_Movie.GetAltKeyFrame(j);
}

// Depth bases: a definition's save index, one more for each shadow at or
// below it and each scroll bar below it, one less for each unused
// definition below it.
void CBodyRun::SetUpDepths()
{
    // The depth numbers that a button's records use, as the editor computes them.
    m_Movie.UpdateDepthNumbers();
    // The frames each filtered object lives, over which its filters' spreads run.
    m_Movie.ComputeFilterSpans();
    const std::vector<int> depths = QxDepthNumbers(m_Movie);
    const std::vector<int> reach = QxMaskClipReach(m_Movie);
    for (int index = 0; index < m_Movie.GetShapeParentCount(); ++index) {
        CShapeParent* pParent = m_Movie.GetShapeParent(index);
        if (!pParent)
            continue;
        QxParentExportState& state = State(pParent);
        state.nFrameCounter = 0;
        if (!m_bFramesPass) {
            state.nShadowId = 0;
            state.nScrollBarId = 0;
        }
        state.nDepthBase = depths[static_cast<size_t>(index)];
        state.bBorderApart = QxPlacesBorderApart(m_Movie, *pParent);
        state.nClipReach = reach[static_cast<size_t>(index)];
    }
    const std::vector<int> boneDepths = QxBonesDepthNumbers(m_Movie, depths);
    for (int index = 0; index < m_Movie.GetBonesParentCount(); ++index)
        if (CShapeParent* pBone = m_Movie.GetBonesParent(index)) {
            QxParentExportState& state = State(pBone);
            state.nFrameCounter = 0;
            state.nDepthBase = boneDepths[static_cast<size_t>(index)];
        }
}

// Positions are written relative to the stage's top-left corner, which the
// export takes from the canvas; a clip's or button's timeline has its own
// origin at (0, 0).
void CBodyRun::TakeStageOrigin()
{
    m_x0 = m_y0 = 0;
    if (m_bClip || m_pHolder)
        return;
    m_x0 = m_Writer.Session().m_StageOrigin.x;
    m_y0 = m_Writer.Session().m_StageOrigin.y;
}

BOOL CBodyRun::DefineAssetsUpFront()
{
    if (!m_bDefineFirst)
        return 1;
    for (int i = 0; i < m_Movie.GetSoundCount(); ++i) {
        // OGG files and sounds played only as a stream are no event sounds.
        CSwfSound* pSound = m_Movie.GetSound(i);
        if (!pSound || pSound->IsOgg() || pSound->GetFileName().Right(4).CompareNoCase(".ogg") == 0
            || pSound->IsStreamOnly(m_pDocProject))
            continue;
        const int id = TakeId();
        if (m_bDefine && !m_Movie.ExportSwfSound(id, pSound))
            return 0;
    }
    for (int i = 0; i < m_Movie.GetShapeBitmapCount(); ++i) {
        const int id = TakeId();
        if (m_bDefine && !m_Movie.ExportSwfBitmap(id, m_Movie.GetShapeBitmap(i)))
            return 0;
    }
    for (int i = 0; i < m_Movie.GetShapeFontCount(); ++i) {
        const int id = TakeId();
        if (m_bDefine && !m_Movie.ExportSwfFontOrAbort(id, m_Movie.GetShapeFont(i)))
            return 0;
    }
    return 1;
}

// The values a group's effects set for its members' tweens, as the canvas's
// tweens take them: the scale, spin and rotate factors and the fades at the
// group's key frame and the next, and the group's bounds in both about which
// the members grow and turn. What an enclosing group set stays; unset values
// leave a member to its own effects.
struct GroupEffects
{
    float floats[6] = {kUnsetFloat, kUnsetFloat, kUnsetFloat, kUnsetFloat, kUnsetFloat, kUnsetFloat};
    int ints[12] = {kUnsetInt, kUnsetInt, kUnsetInt, kUnsetInt, kUnsetInt, kUnsetInt,
                    kUnsetInt, kUnsetInt, kUnsetInt, kUnsetInt, kUnsetInt, kUnsetInt};
    int start[4] = {0, 0, 0, 0}, end[4] = {0, 0, 0, 0};
    BOOL IsSet() const
    {
        return std::any_of(std::begin(floats), std::end(floats), [](float f) { return f != kUnsetFloat; })
               || std::any_of(std::begin(ints), std::end(ints), [](int v) { return v != kUnsetInt; });
    }
};

namespace {

GroupEffects EffectsOfGroup(CShapeGroup& group, CKeyFrame* pNext, const GroupEffects* pOuter)
{
    GroupEffects g = pOuter ? *pOuter : GroupEffects();
    group.FillEffectOverrides(pNext, g.floats, g.ints, g.start, g.end);
    return g;
}

} // namespace

// The key frames since the first of the run of key frames that hold the
// definition up to key frame i.
int CBodyRun::Ordinal(const CShapeParent* pParent, int i)
{
    CShapeParent* p = const_cast<CShapeParent*>(pParent);
    const auto usedAt = [&](int k) {
        CKeyFrame* pMain = MainFrame(k);
        CKeyFrame* pAlt = AltFrame(k);
        return m_FrameObjects.Uses(pMain, p) || m_FrameObjects.Uses(pAlt, p);
    };
    // The run up to key frame i is the run up to i - 1 and one more, when
    // i - 1 holds the definition: the key frames are walked once.
    auto known = m_Ordinals.find(pParent);
    if (known != m_Ordinals.end()) {
        if (known->second.first == i)
            return known->second.second;
        if (known->second.first == i - 1 && i > 0) {
            known->second = {i, usedAt(i - 1) ? known->second.second + 1 : 0};
            return known->second.second;
        }
    }
    int k = i;
    while (k > 0) {
        CKeyFrame* pMain = MainFrame(k - 1);
        CKeyFrame* pAlt = AltFrame(k - 1);
        if (!(m_FrameObjects.Uses(pMain, p) || m_FrameObjects.Uses(pAlt, p)))
            break;
        --k;
    }
    m_Ordinals[pParent] = {i, i - k};
    return i - k;
}

void CBodyRun::BuildTweens(CKeyFrame* pFrame, CKeyFrame* pNext, int tweenCount, int i)
{
    if (!pFrame)
        return;
    for (int k = 0; k < pFrame->GetShapeCount(); ++k)
        BuildTween(pFrame->GetShape(k), pNext, tweenCount, i);
}

void CBodyRun::BuildTween(ShapeByFrame* pShape, CKeyFrame* pNext, int tweenCount, int i, const GroupEffects* pGroup)
{
    if (!pShape || !pShape->GetParentShape() || IsHtmlOnly(pShape->GetParentShape()))
        return;
    // A group shows its members, each tweening to itself in the next
    // key frame (where it may stand in the group or on its own), under
    // the group's own effects.
    if (pShape->GetParentShape()->IsGroup()) {
        auto* pShapeGroup = DYNAMIC_DOWNCAST(CShapeGroup, pShape);
        const GroupEffects effects = pShapeGroup ? EffectsOfGroup(*pShapeGroup, pNext, pGroup) : GroupEffects();
        for (int m = 0; m < pShape->GetMemberCount(); ++m)
            BuildTween(pShape->GetMember(m), pNext, tweenCount, i, pShapeGroup ? &effects : pGroup);
        return;
    }
    ShapeByFrame* pEnd = m_FrameObjects.FindFirst(pNext, pShape->GetParentShape());
    const BOOL bGroupEffects = pGroup && pGroup->IsSet();
    std::unique_ptr<CExportTween> tween;
    if (QxExport().makeTween)
        tween = QxExport().makeTween(pShape, pEnd, tweenCount);
    if (!tween && (pEnd || bGroupEffects) && (tweenCount > 0 || bGroupEffects)
        && (pShape->GetVertexCount() > 0 || (bGroupEffects && pShape->IsText()))) {
        // The drawn kinds tween through the model, as the canvas paints them;
        // so does a member of a group whose effects act on it, in every key
        // frame, a text among them (the group's fade, scale and centre are
        // the model's).
        CTweenShape* pModel = bGroupEffects ? nullptr : SmoothTween(pShape, pEnd, pNext, tweenCount, i);
        if (!pModel)
            pModel = pShape->GetParentShape()->CreateTween(QxProjectFileOf(m_pDocProject), 0,
                                                           m_pProject->m_crBackground, pShape, tweenCount,
                                                           pEnd ? pEnd : pShape, 0);
        if (pModel && bGroupEffects) {
            pModel->SetOverrides(pGroup->floats, pGroup->ints, pGroup->start, pGroup->end);
            pModel->SetRotatingGroup(pShape->GetRotatingGroupParent());
            pModel->SetEndMissing(pEnd == nullptr);
        }
        if (pModel) {
            // Its effects are asked at the object's key-frame occurrence;
            // an enclosing group's rotation at the member's tween number,
            // as the canvas numbers the tweens it builds of the definition:
            // the key frames before that show it. (A definition without
            // effects of its own is not numbered.)
            const BOOL bOwnEffects = pShape->GetParentShape()->GetTransitionCount() >= 1
                                     || pShape->GetParentShape()->GetSpinRotateCount() >= 1;
            pModel->SetTweenIndex(bGroupEffects && pModel->HasRotatingGroup() && !bOwnEffects
                                      ? KeyFramesShowingBefore(pShape->GetParentShape(), i)
                                      : pShape->GetOccurrence());
            pModel->Compute();
            pModel->KeepBoundsCentres();
            tween = std::make_unique<CModelTween>(pModel, pShape, pEnd, tweenCount);
        }
    }
    if (!tween)
        tween = std::make_unique<CKeyFrameTween>(pShape, pEnd, tweenCount);
    tween->m_nOrdinal = Ordinal(pShape->GetParentShape(), i);
    tween->m_bGroupEffects = bGroupEffects;
    m_Tweens.push_back(std::move(tween));
}

CTweenShape* CBodyRun::SmoothTween(ShapeByFrame* pShape, ShapeByFrame* pEnd, CKeyFrame* pNext, int tweenCount, int i)
{
    CShapeParent* pParent = pShape->GetParentShape();
    if (!pParent->IsSmoothMotion() || !pEnd || !pNext || pNext != MainFrame(i + 1))
        return nullptr;
    // The key frames shown d after this one (before it for d < 0), frame
    // group entries passed over, with their objects and tween counts.
    const auto nearFrame = [&](int d) -> CKeyFrame* {
        int k = i;
        for (int step = 0; step < std::abs(d);) {
            k += d > 0 ? 1 : -1;
            if (k < 0 || k >= m_Movie.GetKeyFrameCount())
                return nullptr;
            if (!m_Movie.GetKeyFrame(k)->IsMarked())
                ++step;
        }
        return MainFrame(k);
    };
    const auto shapeIn = [&](CKeyFrame* pFrame) {
        return pFrame ? m_FrameObjects.FindFirst(pFrame, pParent) : nullptr;
    };
    const auto tweensOf = [&](CKeyFrame* pFrame) { return pFrame ? pFrame->GetTweenCount(m_pDocProject) : 0; };
    const auto sameCount = [](std::initializer_list<ShapeByFrame*> shapes) {
        for (ShapeByFrame* p : shapes)
            if (!p || p->GetVertexCount() != (*shapes.begin())->GetVertexCount())
                return false;
        return true;
    };
    CKeyFrame* pNext2 = nearFrame(2);
    CKeyFrame* pNext3 = nearFrame(3);
    CKeyFrame* pPrev = nearFrame(-1);
    CKeyFrame* pPrev2 = nearFrame(-2);
    CZivProjectFile* pDoc = QxProjectFileOf(m_pDocProject);
    const COLORREF background = m_pProject->m_crBackground;
    if (pNext2 && pNext3) {
        ShapeByFrame *p2 = shapeIn(pNext2), *p3 = shapeIn(pNext3);
        return sameCount({pShape, pEnd, p2, p3})
                   ? pParent->CreateCubicTween(pDoc, 0, 0, background, pShape, tweenCount, pEnd, tweensOf(pNext), p2,
                                               tweensOf(pNext2), p3, 0)
                   : nullptr;
    }
    if (pNext2 && pPrev) {
        ShapeByFrame *p0 = shapeIn(pPrev), *p2 = shapeIn(pNext2);
        return sameCount({p0, pShape, pEnd, p2})
                   ? pParent->CreateCubicTween(pDoc, -1, 0, background, p0, tweensOf(pPrev), pShape, tweenCount, pEnd,
                                               tweensOf(pNext), p2, 0)
                   : nullptr;
    }
    if (pPrev && pPrev2) {
        ShapeByFrame *p00 = shapeIn(pPrev2), *p0 = shapeIn(pPrev);
        return sameCount({p00, p0, pShape, pEnd})
                   ? pParent->CreateCubicTween(pDoc, -2, 0, background, p00, tweensOf(pPrev2), p0, tweensOf(pPrev),
                                               pShape, tweenCount, pEnd, 0)
                   : nullptr;
    }
    return nullptr;
}

int CBodyRun::KeyFramesShowingBefore(const CShapeParent* pParent, int i) const
{
    CShapeParent* p = const_cast<CShapeParent*>(pParent);
    int count = 0;
    for (int k = 0; k < i; ++k)
        count += m_FrameObjects.Uses(MainFrame(k), p) || m_FrameObjects.Uses(AltFrame(k), p) ? 1 : 0;
    return count;
}

// Whether the definition was on the last exported key frame before i.
BOOL CBodyRun::Continues(const CShapeParent* pParent, int i) const
{
    CShapeParent* p = const_cast<CShapeParent*>(pParent);
    for (int k = i - 1; k >= 0; --k) {
        CKeyFrame* pFrame = MainFrame(k);
        if (!pFrame || pFrame->m_bOutsidePlayInterval)
            continue;
        if (m_FrameObjects.Uses(pFrame, p))
            return 1;
        break;
    }
    if (m_bAltAlone || m_bAltOver) {
        for (int k = i - 1; k >= 0; --k) {
            CKeyFrame* pFrame = AltFrame(k);
            if (!pFrame || pFrame->m_bOutsidePlayInterval)
                continue;
            return m_FrameObjects.Uses(pFrame, p);
        }
    }
    return 0;
}

SwfPlacementExtras CBodyRun::Extras(const CExportTween& t)
{
    if (const SwfPlacementExtras* pExtras = t.GetPlacementExtras())
        return *pExtras;
    SwfPlacementExtras extras;
    const CShapeParent* d = t.GetParent();
    // The native filters, each writing its record at the object's time.
    std::vector<const CFilterEffectV8*> filters;
    for (int k = 0; k < d->GetFilterEffectCount(); ++k)
        if (auto* pFilter = dynamic_cast<const CFilterEffectV8*>(d->GetFilterEffect(k)))
            filters.push_back(pFilter);
    extras.filterCount = static_cast<int>(filters.size());
    extras.framesWritten = State(d).nFrameCounter;
    extras.framesPlaced = d->m_nFilterSpan;
    if (!filters.empty())
        extras.writeFilter = [filters](CExportSwf0& writer, int index, double position) {
            filters[static_cast<size_t>(index)]->WriteSwfFilter(writer, static_cast<float>(position));
        };
    extras.blendMode = d->GetBlendMode();
    extras.cacheAsBitmap = d->IsCachedAsBitmap() != 0;
    extras.isSprite = t.IsSprite() != 0;
    extras.isButtonTween = d->IsButton() != 0;
    // A version-8 component's clip events are written from its settings and
    // the size of its placed state; its own actions are only the handler
    // inside that text.
    const BOOL bClipEvents = extras.isSprite && !extras.isButtonTween && !m_bAS3;
    const auto* pComponent = bClipEvents ? dynamic_cast<const CShapeComponent*>(d) : nullptr;
    if (bClipEvents && pComponent && pComponent->IsVersion8()) {
        const auto* pPlaced = dynamic_cast<const CKeyFrameTween*>(&t);
        const ShapeByFrame* pStart = pPlaced ? pPlaced->GetStartShape() : nullptr;
        CString events;
        QxWrittenStatements written;
        pComponent->WriteAS2ClipEventActions(events, pStart ? static_cast<int>(pStart->GetBoxWidth()) : 0,
                                             pStart ? static_cast<int>(pStart->GetBoxHeight()) : 0, written);
        extras.isClipActionComponent = true;
        auto pScript = std::make_shared<CSpriteActionScripting>(events, std::move(written));
        extras.writeClipEventRecords = [pScript](CExportSwf0& writer) { pScript->WriteSwfActions(&writer); };
    } else if (bClipEvents) {
        // A clip's onClipEvent() scripts go into its placement as clip actions.
        std::vector<CAction*> handlers;
        for (int a = 0; a < d->GetActionCount(); ++a) {
            CAction* pAction = d->GetAction(a);
            if (pAction && pAction->IsScriptAction() && !pAction->IsComponentScript())
                handlers.push_back(pAction);
        }
        extras.clipEventCount = static_cast<int>(handlers.size());
        if (!handlers.empty())
            extras.writeClipEventRecords = [handlers](CExportSwf0& writer) {
                for (CAction* pAction : handlers)
                    pAction->WriteSwfActions(&writer);
            };
    }
    return extras;
}

// The plan of one object over the key frame (codes, flags, colour base).
BOOL CBodyRun::Plan(CExportTween& t, int i, BOOL bLast, BOOL bSceneStart)
{
    CShapeParent* d = t.GetParent();
    QxParentExportState& st = State(t);
    const int T = t.GetTweenCount();
    CShapeBitmap* pFill = d->GetShapeBitmap();

    // Assets on first use.
    if (!m_bDefineFirst) {
        if (pFill) {
            const int id = TakeId();
            if (!m_bFramesPass && !CountingPastLastId() && !m_Movie.ExportSwfBitmap(id, pFill))
                return 0;
        }
        // The drawings of a button's over and down states may be filled
        // with bitmaps of their own.
        for (const CGlyphHolder* pHolder : {d->GetOverState(), d->GetDownState()}) {
            const ShapeByFrame* pDrawn = pHolder ? pHolder->GetCurrentShape() : nullptr;
            CShapeBitmap* pStateFill
                = pDrawn && pDrawn->GetParentShape() ? pDrawn->GetParentShape()->GetShapeBitmap() : nullptr;
            if (!pStateFill)
                continue;
            const int id = TakeId();
            if (!m_bFramesPass && !CountingPastLastId() && !m_Movie.ExportSwfBitmap(id, pStateFill))
                return 0;
        }
        for (CSwfSound* pSound : {d->GetUpSound(), d->GetOverSound(), d->GetDownSound()}) {
            if (!pSound)
                continue;
            const int id = TakeId();
            if (pSound->m_nExportId < 0 && !m_bFramesPass && !CountingPastLastId() && !m_Movie.ExportSwfSound(id, pSound))
                return 0;
        }
    }

    const BOOL A = t.IsAnimated() || bSceneStart;
    const BOOL AF = t.HasAnimatedFilter();
    const BOOL C = i > 0 && Continues(d, i);
    const BOOL MS = t.HasMotionScript() || t.Has3dEffect();
    const BOOL S = t.IsSymbol() || MS;
    // Past the last character id: one definition under colour transforms
    // where that shows every frame, or one whose border keeps its width
    // under scaling matrices, else one morph where that does. The colour
    // test goes first: it turns a tween whose colours stay the same away
    // after its first and last frame.
    const BOOL M = !S && (MorphPays(t) || (m_bReuseShapes && !ColourShowsEveryFrame(t)
                                           && !BorderKeepsWidthEveryFrame(t) && MorphShowsEveryFrame(t)));

    if (t.m_bEndsHere && !bLast)
        t.m_bRemoveAtEnd = 1;

    // The look at the key frame's end; the one at its start when that is
    // the same frame and was taken already. Only a static object's look is
    // ever compared, so an animated one's is not taken.
    const auto finish = [&](const QxParentExportState::Look* pStart = nullptr) {
        st.bStatic = !A;
        if (st.bStatic)
            st.lastLook = pStart && T == 0 ? *pStart : LookAt(t, T);
        return m_Writer.HasFailed() ? Abort() : 1;
    };
    if (C && ((MS && !t.IsText()) || t.IsComponent())) {
        t.m_bKeep = 1;
        return finish();
    }
    // A key frame that follows one without tween frames may show the object
    // elsewhere or otherwise: then it is drawn again. So is a symbol that an
    // enclosing group grows or turns, which its look leaves out.
    CExportTween::GroupMap groupMap;
    if (C && st.bStatic && !A && !AF && (!pFill || t.GetStartFade() < 1) && !t.GetGroupMap(0, groupMap)) {
        const QxParentExportState::Look start = LookAt(t, 0);
        if (start == st.lastLook) {
            t.m_bKeep = 1;
            return finish(&start);
        }
    }

    const BOOL X = t.HasTransformChange() || bSceneStart;
    const BOOL V = t.HasFadeChange() || pFill != nullptr;
    if (!S && (bLast || t.m_bEndsHere || !A) && st.bPlaced) {
        t.m_bRemoveAtStart = 1;
        t.SetDefinitionCode(0, qxDefineShape);
        t.SetPlacementCode(0, 1);
        st.bPlaced = 0;
    } else if (S && C && (bLast || (t.m_bEndsHere && !AF) || !A)) {
        t.SetPlacementCode(0, !X && !V && AF ? 17 : 9);
    } else if (S && C && (bSceneStart || t.HasTransformChange() || t.HasFadeChange() || AF)) {
        t.SetAllPlacementCodes(!X && !V && AF ? 17 : 9);
    } else if (!S && !C && !A && (!pFill || t.GetStartFade() < 1)) {
        t.SetDefinitionCode(0, qxDefineShape);
        t.SetPlacementCode(0, 1);
        st.bPlaced = 0;
    } else if (!S && pFill) {
        t.SetAllDefinitionCodes(qxDefineShape);
        st.bPlaced = 0;
        st.ForceFullPlacement();
        if (t.NeedsFullMatrix()) {
            t.SetAllPlacementCodes(8);
            if (!C)
                t.SetPlacementCode(0, 12);
        } else {
            t.SetAllPlacementCodes(5);
            t.m_bRemoveAtStart = 1;
        }
        COLORREF color;
        int fade;
        t.GetColor(0, color, fade);
        st.colorBase[0] = 0;
        st.colorBase[1] = GetRValue(color);
        st.colorBase[2] = GetGValue(color);
        st.colorBase[3] = GetBValue(color);
    } else if (!S && (t.IsCubic() || !d->IsClosed() || !M)) {
        t.SetAllDefinitionCodes(qxDefineShape);
        t.SetAllPlacementCodes(2);
        if (!C)
            t.SetPlacementCode(0, 1);
        st.bPlaced = 0;
    } else if (!S) {
        t.SetDefinitionCode(0, qxDefineMorph);
        t.SetAllPlacementCodes(3);
        t.SetPlacementCode(0, st.bPlaced ? 4 : 1);
        if (!st.bPlaced && C && i != 0)
            t.m_bRemoveAtStart = 1;
        st.bPlaced = 1;
    } else if (!C) {
        PlanFirstSymbolPlacement(t, AF);
    }
    return finish();
}

// A symbol placed for the first time: the placement codes by kind, and the
// colour base that its colour terms are measured from.
void CBodyRun::PlanFirstSymbolPlacement(CExportTween& t, BOOL AF)
{
    CShapeParent* d = t.GetParent();
    QxParentExportState& st = State(t);
    st.ForceFullPlacement();
    t.SetDefinitionCode(0, qxDefineSymbol);
    const BOOL X = t.HasTransformChange();
    // A drawn symbol whose object is coloured otherwise than its drawing
    // needs a colour transform too.
    const CGlyphHolder* pHolder = t.IsNonText() ? d->GetGlyphHolder() : nullptr;
    const ShapeByFrame* pDrawing = pHolder ? pHolder->GetCurrentShape() : nullptr;
    COLORREF color0;
    int fade0;
    t.GetColor(0, color0, fade0);
    const BOOL V = t.HasFadeChange() || d->GetShapeBitmap() != nullptr
                   || (pDrawing && (color0 != pDrawing->GetBodyColor() || fade0 != pDrawing->GetBodyTransparency()));
    const int version = m_Writer.GetVersion();
    CString name;
    d->GetName(name);
    m_Writer.Session().GetPlacedName(d, name);

    // Rows: (every P, P[0]) for full matrix, X and V, X only, V only, neither.
    struct Row { int every[5]; int first[5]; };
    static const Row msText = {{6, 6, 6, 6, 6}, {15, 15, 15, 15, 15}};
    static const Row msOther = {{10, 10, 10, 10, 10}, {16, 16, 16, 16, 16}};
    static const Row named = {{8, 8, 11, 6, 10}, {14, 15, 16, 15, 16}};
    static const Row unnamed = {{8, 8, 11, 6, 10}, {12, 5, 1, 5, 1}};
    Row row = unnamed;
    BOOL bFilterRow = 0;
    if (t.HasMotionScript() || t.Has3dEffect()) {
        row = t.IsText() ? msText : msOther;
    } else if (t.IsComponent()) {
        row = named;
    } else if (t.IsImportedSwf() || t.IsVideoClip() || t.IsSprite() || t.IsVideoObject()) {
        row = named;
        bFilterRow = 1;
    } else if (t.IsTextField()) {
        const BOOL bNamed = version >= 6 && (!m_pProject->m_bUnnamedTextFields || m_Writer.Session().IsNamedText(d));
        row = bNamed ? named : unnamed;
        bFilterRow = bNamed;
    } else {
        row = d->IsButton() && version >= 6 && IsUsableName(name, m_Movie, d, m_Writer.Session()) ? named : unnamed;
    }
    const int column = t.NeedsFullMatrix() ? 0 : (X && V) ? 1 : X ? 2 : V ? 3 : 4;
    int every = row.every[column];
    if (column == 4 && bFilterRow && AF)
        every = 17;
    t.SetAllPlacementCodes(every);
    t.SetPlacementCode(0, row.first[column]);

    if (t.IsImportedSwf() || t.IsComponent() || t.IsTextField()) {
        st.colorBase[0] = 0;
        st.colorBase[1] = st.colorBase[2] = st.colorBase[3] = 255;
    } else if (pDrawing) {
        // A drawn symbol's colour transform is measured from its drawing,
        // which is defined once with the drawing's own colour and alpha.
        const COLORREF color = pDrawing->GetBodyColor();
        st.colorBase[0] = d->GetShapeBitmap() ? 0 : pDrawing->GetBodyTransparency();
        st.colorBase[1] = GetRValue(color);
        st.colorBase[2] = GetGValue(color);
        st.colorBase[3] = GetBValue(color);
    } else {
        st.colorBase[0] = t.GetStartFade();
        st.colorBase[1] = GetRValue(color0);
        st.colorBase[2] = GetGValue(color0);
        st.colorBase[3] = GetBValue(color0);
    }
}

// A new definition of the object's frame (its tween shape or its morph),
// and first of its shadow when it has one: the ids are taken, the tags
// written when bWrite.
void CBodyRun::DefineWithShadow(BOOL bShadow, BOOL bWrite, QxParentExportState& st, int& character,
                                const std::function<void(int id)>& writeShadow,
                                const std::function<void(int id)>& writeShape)
{
    if (bShadow) {
        st.nShadowId = TakeId();
        if (bWrite && !CountingPastLastId())
            writeShadow(st.nShadowId);
    }
    character = TakeId();
    if (bWrite && !CountingPastLastId())
        writeShape(character);
}

void CBodyRun::DefineTweenShape(BOOL bShadow, BOOL bWrite, const SwfTweenFrame& frame, QxParentExportState& st,
                                int& character)
{
    DefineWithShadow(
        bShadow, bWrite, st, character, [&](int id) { m_Writer.WriteTweenShadowShape(frame, id, m_x0, m_y0); },
        [&](int id) { m_Writer.WriteTweenShape(frame, m_bClip, id, m_x0, m_y0); });
}

void CBodyRun::DefineMorphShape(BOOL bShadow, BOOL bWrite, const SwfMorphShape& morph, QxParentExportState& st,
                                int& character)
{
    DefineWithShadow(
        bShadow, bWrite, st, character, [&](int id) { m_Writer.WriteMorphShadowShape(morph, id, m_x0, m_y0); },
        [&](int id) { m_Writer.WriteMorphShape(morph, id, m_x0, m_y0); });
}

// The definitions that D[j] asks for; the character id and instance name
// that the placement uses.
BOOL CBodyRun::Define(CExportTween& t, int j, int& character, CString& name)
{
    CShapeParent* d = t.GetParent();
    QxParentExportState& st = State(t);
    character = 0;
    name.Empty();
    switch (t.GetDefinitionCode(j)) {
    case qxDefineShape: {
        // A bitmap-filled object that its placement only moves keeps
        // showing the definition it was placed with: one of the frame's own
        // would never be shown.
        if (m_bReuseShapes && d->GetShapeBitmap() && t.GetPlacementCode(j) == 8)
            break;
        SwfTweenFrame& frame = m_Frame;
        // A frame the plan made already is taken as it was made.
        // (Each is taken once: it changes places with the frame made last.)
        const size_t made = static_cast<size_t>(j);
        const BOOL bOutline = made < t.m_MadeFrames.size() ? (std::swap(frame, t.m_MadeFrames[made]), TRUE)
                                                           : t.MakeFrame(j, frame);
        CShapeReuse::Points* pPoints = made < t.m_MadePoints.size() ? &t.m_MadePoints[made] : nullptr;
        if (bOutline && ShowsEffectLooks(t, j, frame)) {
            DefineLook(t, j, frame, character);
            break;
        }
        if (bOutline && ReusesShapes(t, j)) {
            CShapeReuse::Matrix matrix;
            CShapeReuse::Look look;
            const POINT shift = ShadowShift(frame);
            const BOOL bSame = m_Reuse.Find(d, frame, m_x0, m_y0, character, matrix, pPoints);
            if (!bSame && m_Reuse.FindColour(d, frame, m_x0, m_y0, character, look, pPoints)) {
                // Of other colours: the colour transform makes them.
                matrix = look.matrix;
                if (look.colour && !(*look.colour == CShapeReuse::Colour()))
                    m_ReuseColour = look.colour;
            } else if (!bSame) {
                DefineTweenShape(d->HasShadow(), m_bDefine, frame, st, character);
                m_Reuse.Remember(d, frame, character);
                if (d->HasShadow())
                    m_ShadowOf[character] = ShadowOf{st.nShadowId, shift};
            }
            if (d->HasShadow()) {
                const ShadowOf& shadow = m_ShadowOf[character];
                st.nShadowId = shadow.character;
                m_ReuseShadowMatrix = ShadowMatrix(matrix, shadow.shift, shift);
            }
            m_ReuseMatrix = matrix;
            break;
        }
        DefineTweenShape(d->HasShadow(), m_bDefine && bOutline, frame, st, character);
        break;
    }
    case qxDefineMorph: {
        // A morph the plan made already is taken as it was made.
        SwfMorphShape morph;
        const BOOL bOutline = t.m_MadeMorph ? (morph = std::move(*t.m_MadeMorph), t.m_MadeMorph.reset(), TRUE)
                                            : t.MakeMorph(morph);
        if (bOutline && m_bReuseShapes) {
            // A morph that is an earlier one moved, turned or scaled is
            // shown with it under the matrix, and so is its shadow.
            CShapeReuse::Matrix matrix, shadow;
            const BOOL bShadow = d->HasShadow();
            if (!m_Reuse.FindMorph(d, morph, m_x0, m_y0, character, matrix, &m_MorphSearch)
                || (bShadow && !MorphShadowMatrix(character, morph, matrix, shadow))) {
                matrix = shadow = CShapeReuse::Matrix();
                DefineMorphShape(bShadow, m_bDefine, morph, st, character);
                // The writer leaves out a morph whose outlines differ in size.
                if (morph.start.size() == morph.end.size()) {
                    m_Reuse.RememberMorph(d, morph, character, &m_MorphSearch);
                    if (bShadow) {
                        const auto [start, end] = MorphShadowShifts(morph);
                        m_ShadowOf[character] = ShadowOf{st.nShadowId, start, end};
                    }
                }
            } else if (bShadow) {
                st.nShadowId = m_ShadowOf[character].character;
            }
            m_ReuseShadowMatrix = shadow;
            m_ReuseMatrix = matrix;
            break;
        }
        DefineMorphShape(d->HasShadow(), m_bDefine && bOutline, morph, st, character);
        break;
    }
    case qxDefineSymbol: {
        CString own;
        d->GetName(own);
        m_Writer.Session().GetPlacedName(d, own);
        // A by-character effect of an ActionScript 3 movie plays in a file of
        // its own, loaded by the sprite reserved for the object's class.
        const int reservedClip = t.HasMotionScript() ? m_Writer.Session().ReservedIdOf(d) : 0;
        if ((t.HasMotionScript() || t.Has3dEffect()) && (d->GetClipExportId() != 0 || reservedClip > 0)) {
            // The clip of a motion script or 3D effect, written by the pre-passes.
            CString clean = own;
            for (char ch : {' ', '.', '-', '/'})
                clean.Remove(ch);
            const unsigned char first = own.IsEmpty() ? 0 : static_cast<unsigned char>(own[0]);
            const BOOL bLetter = (first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z') || first >= 128;
            if (!clean.IsEmpty() && bLetter && IsNameUnique(m_Movie, d, m_Writer.Session()))
                name = clean;
            else
                name.Format("mscrpt_%d", m_Movie.FindShapeParent(d));
            character = reservedClip > 0 ? reservedClip : static_cast<int>(d->GetClipExportId());
        } else if (t.IsSprite() && !d->IsButton()) {
            // A clip: its sprite was written by the clip pre-pass, or the
            // program reserved one for its class (a video clip on the
            // ActionScript 3 road).
            name = own;
            const int reserved = m_Writer.Session().ReservedIdOf(d);
            character = reserved > 0 ? reserved : static_cast<int>(d->GetClipExportId());
        } else if (t.IsNonText()) {
            if (!DefineNonText(t, character))
                return 0;
        } else if (d->IsButton() && d->GetClipMovie()) {
            if (m_Writer.GetVersion() >= 6 && IsUsableName(own, m_Movie, d, m_Writer.Session()))
                name = own;
            // The button pass has defined it.
            character = m_bAS3 ? d->GetClipExportId() : DefineButton(d);
        } else if (QxExport().defineSymbol) {
            if (d->IsButton() && m_Writer.GetVersion() >= 6 && IsUsableName(own, m_Movie, d, m_Writer.Session()))
                name = own;
            character = QxExport().defineSymbol(m_Writer, m_pCounter, t, m_bDefine, m_bClip, name);
            // A static text with a drop shadow: the definer wrote the shadow too.
            if (d->HasShadow() && d->m_nShadowCharId != 0)
                st.nShadowId = d->m_nShadowCharId;
            // A text field's scroll bar is defined with it.
            if (t.m_nScrollBarId != 0)
                st.nScrollBarId = t.m_nScrollBarId;
        }
        break;
    }
    default:
        break;
    }
    // What a button timeline's records name: the state shape's character
    // and its definition's shadow.
    if (character != 0)
        if (ShapeByFrame* pStart = t.GetStartShape())
            pStart->m_nCharId = character;
    d->m_nShadowCharId = static_cast<WORD>(st.nShadowId);
    return m_Writer.HasFailed() ? Abort() : 1;
}

int CBodyRun::DefineButton(CShapeParent* d)
{
    // A hit rectangle of its own unless the up frame's one plain shape,
    // at full size, serves as the hit area.
    CZivMovie* pTimeline = d->GetClipMovie();
    CKeyFrame* pUp = pTimeline && pTimeline->GetKeyFrameCount() > 0 ? pTimeline->GetKeyFrame(0) : nullptr;
    CKeyFrame* pOver = pTimeline && pTimeline->GetKeyFrameCount() > 1 ? pTimeline->GetKeyFrame(1) : nullptr;
    const int upCount = pUp ? pUp->GetShapeCount() : 0;
    BOOL bHit = d->GetHitArea() != 100 || upCount != 1;
    for (int k = 0; k < upCount && !bHit; ++k)
        if (ShapeByFrame* pShape = pUp->GetShape(k); pShape && (pShape->IsText() || pShape->IsMovieClip()))
            bHit = 1;
    // Both passes take the hit id; a frame without bounds gets no rectangle,
    // and the up record serves as the hit area.
    int hit = 0;
    if (bHit) {
        const int id = TakeId();
        CRect r;
        CKeyFrame* pBox = upCount > 0 ? pUp : pOver;
        if (m_bDefine && pBox && pBox->GetShapesBounds(r, CPoint(0, 0), 1.0f)) {
            const double f = (d->GetHitArea() - 100) / 100.0;
            const int ex = SwfTrunc(r.Width() * f * 0.5);
            const int ey = SwfTrunc(r.Height() * f * 0.5);
            m_Writer.WriteHitRectShape(id, r.left - ex, r.right + ex, r.top - ey, r.bottom + ey, m_x0, m_y0);
            hit = id;
        }
    }
    const int character = TakeId();
    if (!m_bDefine)
        return character;
    m_Writer.WriteButtonFromTimeline(character, pTimeline, hit, State(d).nDepth, 0, 0, TRUE);
    m_Writer.m_strScriptKeyFrame.Empty();
    // Each record's size is patched once it is written; the last record,
    // found once every action has written, gets 0. An action that writes
    // nothing (a script with errors, a kind without records) leaves no record.
    int lastRecord = -1;
    for (int a = 0; a < d->GetActionCount() && !m_Writer.HasFailed(); ++a) {
        CAction* pAction = d->GetAction(a);
        if (!pAction)
            continue;
        const int before = m_Writer.GetBufferPosition();
        m_Writer.MarkActionLength();
        pAction->WriteSwfActions(&m_Writer);
        if (m_Writer.GetBufferPosition() == before)
            continue;
        m_Writer.PatchActionLength(FALSE);
        lastRecord = m_Writer.m_nActionMark;
    }
    if (lastRecord < 0) {
        // A button without actions reacts to the mouse on release.
        m_Writer.MarkActionLength();
        CBtnMouseEvent().WriteSwfActions(&m_Writer);
        lastRecord = m_Writer.m_nActionMark;
    }
    m_Writer.m_nActionMark = lastRecord;
    m_Writer.PatchActionLength(TRUE);
    m_Writer.EndTag(FALSE);
    // The state sounds, defined on first use or up front.
    const auto soundId = [](const CSwfSound* pSound) {
        if (pSound && pSound->m_pAlias)
            pSound = pSound->m_pAlias;
        return pSound && pSound->m_nExportId >= 0 && !pSound->IsMissing() ? pSound->m_nExportId : 0;
    };
    const int up = soundId(d->GetUpSound()), over = soundId(d->GetOverSound()), down = soundId(d->GetDownSound());
    if (up || over || down)
        m_Writer.WriteDefineButtonSound(character, up, d->GetUpSoundLoop(), over, d->GetOverSoundLoop(), down,
                                        d->GetDownSoundLoop());
    return character;
}

BOOL CBodyRun::DefineNonText(CExportTween& t, int& character)
{
    CShapeParent* d = t.GetParent();
    QxParentExportState& st = State(t);
    CGlyphHolder* pHolder = d->GetGlyphHolder();
    if (!pHolder) {
        CString name;
        d->GetName(name);
        QxRunReport().Tell("pGlyphHolder is NULL encountered in ExportSwfBody", MB_OK, ReportSeverity::kError, name);
        return 0;
    }
    const ShapeByFrame* pDrawing = pHolder->GetCurrentShape();
    const SwfFrameShape drawing = pDrawing ? QxMakeFrameShape(*pDrawing) : SwfFrameShape();
    // A symbol that spins or rotates is placed at its centre, so its drawing
    // is defined about that point. A rigid rotation's origin already carries
    // its pivot (the tween's position), so that drawing stays at its origin.
    double ox = 0.0, oy = 0.0;
    if (t.HasSpinRotateEffect() || t.HasMorphTarget()) {
        double cx, cy;
        t.CentreAt(0, cx, cy);
        const RECT r = t.GetBounds(0);
        ox = cx - r.left;
        oy = cy - r.top;
    }
    if (d->HasShadow()) {
        SwfFrameShape shadow = drawing;
        shadow.bodyColor = d->GetShadowColor();
        shadow.bodyTransparency = d->GetShadowTransparency();
        shadow.borderTransparency = d->GetShadowTransparency();
        st.nShadowId = TakeId();
        if (m_bDefine && pDrawing)
            m_Writer.WriteFrameShapeSolid(shadow, st.nShadowId, ox, oy, 1.0, 1.0, 0.0, 0.0);
    }
    if (st.bBorderApart) {
        DefineDrawingApart(*pHolder, drawing, ox, oy, character, st.nBorderId);
        return 1;
    }
    const auto known = m_GlyphIds.find(pHolder);
    if (known != m_GlyphIds.end()) {
        character = known->second;
    } else {
        character = TakeId();
        if (m_bDefine && pDrawing)
            m_Writer.WriteFrameShape(drawing, m_bClip, character, ox, oy, 1.0, 1.0, 0.0, 0.0);
        m_GlyphIds[pHolder] = character;
    }
    // A button's records name the drawing through its holder's shape.
    if (ShapeByFrame* pHeld = pHolder->GetCurrentShape())
        pHeld->m_nCharId = character;
    return 1;
}

// The drawing of a symbol whose border is placed apart: its fill alone and
// its border alone, once per holder.
void CBodyRun::DefineDrawingApart(const CGlyphHolder& holder, const SwfFrameShape& drawing, double ox, double oy,
                                  int& fill, int& border)
{
    const auto known = m_ApartIds.find(&holder);
    if (known != m_ApartIds.end()) {
        std::tie(fill, border) = known->second;
        return;
    }
    fill = TakeId();
    border = TakeId();
    if (m_bDefine && holder.GetCurrentShape()) {
        SwfFrameShape part = drawing;
        part.scaledBorderWidth = 0.0;
        m_Writer.WriteFrameShape(part, m_bClip, fill, ox, oy, 1.0, 1.0, 0.0, 0.0);
        part = drawing;
        part.filled = false;
        m_Writer.WriteFrameShape(part, m_bClip, border, ox, oy, 1.0, 1.0, 0.0, 0.0);
    }
    m_ApartIds[&holder] = {fill, border};
}

// The border placed apart, one depth above the fill, under the fill's
// matrix, with the colour terms that give it the border colour and
// transparency of the instance at frame j; written when they or the matrix
// change.
void CBodyRun::PlaceBorderApart(CExportTween& t, int j, const Placement& object)
{
    QxParentExportState& st = State(t);
    const CGlyphHolder* pHolder = t.GetParent()->GetGlyphHolder();
    const ShapeByFrame* pDrawing = pHolder ? pHolder->GetCurrentShape() : nullptr;
    if (!st.bBorderApart || !m_bControl || st.nBorderId == 0 || !pDrawing)
        return;
    SwfTweenFrame frame;
    t.MakeFrameColours(j, frame);
    const COLORREF own = pDrawing->GetBorderColor(), now = frame.borderColor;
    const int terms[10] = {pDrawing->GetBorderTransparency() - frame.borderTransparency,
                           GetRValue(now) - GetRValue(own),
                           GetGValue(now) - GetGValue(own),
                           GetBValue(now) - GetBValue(own),
                           object.tx,
                           object.ty,
                           object.sx,
                           object.sy,
                           object.r0,
                           object.r1};
    const BOOL bColor = !std::equal(terms, terms + 4, st.borderLast);
    const int depth = object.depth + 1;
    if (!st.bBorderPlaced)
        m_Writer.WritePlaceTransformed(st.nBorderId, depth, object.tx, object.ty, object.sx, object.sy, object.r0,
                                       object.r1, terms[0], terms[1], terms[2], terms[3], TRUE, 0);
    else if (bColor || !std::equal(terms + 4, terms + 10, st.borderLast + 4))
        m_Writer.WriteMoveTransformed(depth, object.tx, object.ty, object.sx, object.sy, object.r0, object.r1,
                                      terms[0], terms[1], terms[2], terms[3], bColor);
    st.bBorderPlaced = 1;
    std::copy(terms, terms + 10, st.borderLast);
}

void CBodyRun::Remove(CExportTween& t)
{
    const CShapeParent* d = t.GetParent();
    QxParentExportState& st = State(t);
    ForgetShown(d);
    if (!m_bControl)
        return;
    if (d->HasShadow())
        m_Writer.WriteRemoveObject2(st.nDepth - 1);
    if (!d->m_bNoRemoval)
        m_Writer.WriteRemoveObject2(st.nDepth);
    if (d->GetFieldScrollBar() && st.bScrollBarPlaced)
        m_Writer.WriteRemoveObject2(st.nDepth + 1);
    if (st.bBorderPlaced)
        m_Writer.WriteRemoveObject2(st.nDepth + 1);
    st.bBorderPlaced = 0;
}

BOOL CBodyRun::CheckOffStage(const CShapeParent* pParent, int x, int y)
{
    if (m_Writer.HasFailed() || (x <= 70000 && x >= -70000 && y <= 70000 && y >= -70000))
        return 1;
    m_Writer.SetFailed();
    CString name;
    pParent->GetName(name);
    QxRunReport().Tell(name + " " + "object is too far off stage. The swf may not play correctly.", MB_OK,
                       ReportSeverity::kError, name);
    return 0;
}

namespace {

// Whether the definition fades in or out (Effects > Fade/Size).
BOOL Fades(const CShapeParent& d)
{
    for (int k = 0; k < d.GetTransitionCount(); ++k)
        if (const CEffect* pEffect = d.GetTransition(k); pEffect && (pEffect->IsFadeIn() || pEffect->IsFadeOut()))
            return 1;
    return 0;
}

} // namespace

void CBodyRun::ColorTerms(CExportTween& t, int j, Placement& p, BOOL bSymbol)
{
    const QxParentExportState& st = State(t);
    p.alpha = p.red = p.green = p.blue = 0;
    const BOOL bFill = t.GetKinds().bitmapFill;
    // A drawn object's colours are in its definitions.
    if (!bSymbol && !bFill)
        return;
    const int T = t.GetTweenCount();
    COLORREF c0, c1;
    int f0, f1;
    t.GetColor(0, c0, f0);
    t.GetColor(T + 1, c1, f1);
    const double e = std::clamp(t.GetEasedFraction(j), 0.0, 1.0);
    int fadeChange = Near((f1 - f0) * e);
    // A fade in or out while the object's own transparency changes: the
    // canvas multiplies the two frame by frame, which no straight run
    // between the key frames gives; the fade is taken at the frame.
    const auto* pKeyFrames = dynamic_cast<const CKeyFrameTween*>(&t);
    const ShapeByFrame* pEnd = pKeyFrames ? pKeyFrames->GetEndShape() : nullptr;
    if (j >= 1 && j <= T && pEnd && pEnd->GetBodyTransparency() != pKeyFrames->GetStartShape()->GetBodyTransparency()
        && Fades(*t.GetParent())) {
        COLORREF c;
        int fj;
        t.GetColor(j, c, fj);
        fadeChange = fj - f0;
    }
    if (!bSymbol) {
        p.alpha = st.colorBase[0] - t.GetStartFade() - fadeChange;
        return;
    }
    if (!(t.IsNonText() || t.HasFadeChange() || t.GetPlacementCode(j) == 9))
        return;
    if (bFill || t.IsImportedSwf() || t.IsSprite() || t.IsVideoClip() || t.IsComponent()) {
        p.alpha = -t.GetStartFade() - fadeChange;
    } else if (!t.IsTextField()) {
        p.alpha = st.colorBase[0] - t.GetStartFade() - fadeChange;
        p.red = GetRValue(c0) + Near((GetRValue(c1) - GetRValue(c0)) * e) - st.colorBase[1];
        p.green = GetGValue(c0) + Near((GetGValue(c1) - GetGValue(c0)) * e) - st.colorBase[2];
        p.blue = GetBValue(c0) + Near((GetBValue(c1) - GetBValue(c0)) * e) - st.colorBase[3];
    }
}

namespace {
// A clip has no outline of its own: the canvas turns and grows it about the
// centre of the whole pixels its first key frame's shapes cover at its
// place, moved with the clip's point.
BOOL ClipCentreAt(const CExportTween& t, int j, double& cx, double& cy)
{
    if (t.GetCentre(j, cx, cy))
        return TRUE;
    ShapeByFrame* pStart = t.GetStartShape();
    if (!pStart)
        return FALSE;
    CRect box;
    pStart->GetBounds(box, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    const CPoint c = box.CenterPoint();
    cx = c.x + t.GetX(j) - pStart->GetX();
    cy = c.y + t.GetY(j) - pStart->GetY();
    return TRUE;
}

// The canvas grows a text about the tween's centre, or else about the
// centre of the whole pixels of the text's box at the frame.
void TextCentreAt(const CExportTween& t, int j, double& cx, double& cy)
{
    if (t.GetCentre(j, cx, cy))
        return;
    const RECT r = t.GetBounds(j);
    cx = (r.left + r.right) / 2;
    cy = (r.top + r.bottom) / 2;
}
} // namespace

// The translation and matrix of a symbol at frame j: the tween's position
// and matrix, scaled by the transitions and turned by the spin and rotate
// effects about the object's centre.
void CBodyRun::SymbolTransform(CExportTween& t, int j, Placement& p)
{
    CShapeParent* d = t.GetParent();
    const int T = t.GetTweenCount();
    p.tx = SwfTrunc(t.GetX(j) * 20.0) - m_x0;
    p.ty = SwfTrunc(t.GetY(j) * 20.0) - m_y0;
    if (CExportTween::GroupMap g; t.GetGroupMap(j, g)) {
        GroupTransform(t, j, g, p);
        return;
    }

    double s;
    const float s0 = t.GetStartScale();
    const float s1 = t.GetEndScale();
    if (s0 == kUnsetFloat || s1 == kUnsetFloat)
        s = t.GetTransitionScale(j);
    else
        s = s0 + (s1 - s0) * j / (T + 1.0);
    double ex, ey, e0, e1;
    t.GetEffectFactors(j, ex, ey, e0, e1);
    const double q = t.GetTweenedScale(j);
    p.shadowFx = q * ex;
    p.shadowFy = q * ey;

    const RECT r = t.GetBounds(j);
    const auto centre = [&](double& cx, double& cy) {
        if (!t.IsSprite() || !ClipCentreAt(t, j, cx, cy))
            t.CentreAt(j, cx, cy);
    };
    const BOOL bClip = t.IsSprite() || t.IsVideoClip();
    if (t.HasMotionScript()) {
        RECT box = r;
        if (t.IsText() && box.right == box.left && box.bottom == box.top) {
            // A text has no outline: its ink box is its bounds, about which
            // an effect clip lays out its letters.
            CRect ink(0, 0, 0, 0);
            d->GetTextBounds(ink);
            box = RECT{ink.left, ink.top, ink.right, ink.bottom};
        }
        if (!t.IsSymbol()) {
            p.tx = box.left * 20 - m_x0;
            p.ty = box.top * 20 - m_y0;
        }
        if (!bClip) {
            p.tx += Near((box.right - box.left) / 2.0) * 20;
            p.ty += Near((box.bottom - box.top) / 2.0) * 20;
        }
        p.tx += SwfTrunc(d->m_fMotionScriptOffsetX * 20.0);
        p.ty += SwfTrunc(d->m_fMotionScriptOffsetY * 20.0);
    } else if (t.Has3dEffect()) {
        POINT point{0, 0};
        if (d->Get3dEffectCount() > 0 && d->Get3dEffect(0))
            d->Get3dEffect(0)->Get3dPosition(&point);
        p.tx = point.x * 20 - m_x0;
        p.ty = point.y * 20 - m_y0;
    } else if (t.IsSprite() && t.HasSpinRotateEffect() && !t.HasMorphTarget()) {
        // A clip's timeline is defined once, about the clip's own origin:
        // its point goes round the centre as its shapes turn.
        double cx, cy;
        centre(cx, cy);
        const double ux = cx * 20 - m_x0, uy = cy * 20 - m_y0;
        const double u = p.tx - ux, w = p.ty - uy;
        p.tx = SwfTrunc(ux + s * (ex * u + e1 * w));
        p.ty = SwfTrunc(uy + s * (e0 * u + ey * w));
    } else if (t.HasSpinRotateEffect() || t.HasMorphTarget()) {
        double cx, cy;
        centre(cx, cy);
        p.tx = SwfTrunc(cx * 20.0) - m_x0;
        p.ty = SwfTrunc(cy * 20.0) - m_y0;
    } else if (s != 1.0 || ex != 1.0 || ey != 1.0 || e0 != 0.0 || e1 != 0.0) {
        const double fx = s * ex;
        const double fy = s * ey;
        if (bClip) {
            // A clip is scaled about its centre.
            double cx, cy;
            centre(cx, cy);
            p.tx = SwfTrunc(p.tx * fx + (cx * 20 - m_x0) * (1 - fx));
            p.ty = SwfTrunc(p.ty * fy + (cy * 20 - m_y0) * (1 - fy));
        } else if (t.IsText() && !t.IsTextField()) {
            // A static text is defined from the start of its baseline: its
            // point goes out from the centre as its letters grow. Measured
            // from the left of its ink, it grew about a point short of the
            // centre by its first letter's side bearing and stood that much
            // to the right (2 pixels at 200 percent).
            double cx, cy;
            TextCentreAt(t, j, cx, cy);
            p.tx = SwfTrunc(p.tx * fx + (cx * 20 - m_x0) * (1 - fx));
            p.ty = SwfTrunc(p.ty * fy + (cy * 20 - m_y0) * (1 - fy));
        } else {
            const BOOL bFlag = t.GetSymbolFlag();
            double hx = bFlag ? 0.0 : (r.right - r.left) / 2.0;
            double hy = bFlag ? 0.0 : (r.bottom - r.top) / 2.0;
            double cx, cy;
            if (t.HasStartCentre() && t.GetCentre(j, cx, cy)) {
                hx -= (r.left + r.right) / 2.0 - cx;
                const double oy = (r.top + r.bottom) / 2.0 - cy;
                hy += t.IsText() ? oy : -oy;
            }
            const int ax = SwfTrunc(hx * 20 * (1 - fx));
            const int ay = SwfTrunc(hy * 20 * (1 - fy));
            p.tx += ax;
            if (bFlag)
                p.ty += t.IsText() ? -ay : ay;
            else if (!t.IsText())
                p.ty += ay;
            else if (d->HasFontSize())
                p.ty += ay - SwfTrunc(d->GetFontSize() * 20 * (1 - fy) * 1.2);
            else
                p.ty -= ay;
        }
    }
    // A broken-apart text stands where its glyph holder's shape stands.
    if (t.IsNonText() && d->GetGlyphHolder()) {
        if (const ShapeByFrame* pHeld = d->GetGlyphHolder()->GetCurrentShape()) {
            p.tx += SwfTrunc(pHeld->GetX() * 20.0);
            p.ty += SwfTrunc(pHeld->GetY() * 20.0);
        }
    }

    ScaleMatrix(t, j, s, ex, ey, e0, e1, p);
}

// A symbol that an enclosing group grows or turns: its placement at frame
// j, as it stands without effects, moved as a whole by the group's map
// about the group's centre, as the canvas paints the member.
void CBodyRun::GroupTransform(CExportTween& t, int j, const CExportTween::GroupMap& g, Placement& p)
{
    const CShapeParent* d = t.GetParent();
    if (t.IsNonText() && d->GetGlyphHolder()) {
        if (const ShapeByFrame* pHeld = d->GetGlyphHolder()->GetCurrentShape()) {
            p.tx += SwfTrunc(pHeld->GetX() * 20.0);
            p.ty += SwfTrunc(pHeld->GetY() * 20.0);
        }
    }
    const double cx = g.cx * 20.0 - m_x0, cy = g.cy * 20.0 - m_y0;
    const double u = p.tx - cx, w = p.ty - cy;
    // A text's skew terms trade places (see ScaleMatrix): its origin goes
    // round the group's centre as its letters turn.
    const double e0 = t.IsText() ? g.e1 : g.e0, e1 = t.IsText() ? g.e0 : g.e1;
    p.tx = SwfTrunc(cx + g.s * (g.ex * u + e1 * w));
    p.ty = SwfTrunc(cy + g.s * (e0 * u + g.ey * w));
    p.shadowFx = g.s * g.ex;
    p.shadowFy = g.s * g.ey;
    ScaleMatrix(t, j, g.s, g.ex, g.ey, g.e0, g.e1, p);
}

// A drawn object stands in its definition at its place: no translation and
// the identity, except for a bitmap fill, which the placement turns with the
// object's effects.
void CBodyRun::DrawnTransform(CExportTween& t, int j, Placement& p)
{
    p.tx = p.ty = 0;
    p.sx = p.sy = 65536;
    p.r0 = p.r1 = 0;
    if (!t.GetParent()->GetShapeBitmap())
        return;
    const double s = t.GetTweenedScale(j);
    double ex, ey, e0, e1;
    t.GetEffectFactors(j, ex, ey, e0, e1);
    p.shadowFx = s * ex;
    p.shadowFy = s * ey;
    ScaleMatrix(t, j, s, ex, ey, e0, e1, p);
}

void CBodyRun::CompareWithLast(CExportTween& t, int j, Placement& p)
{
    QxParentExportState& st = State(t);
    const CExportTween::Kinds& k = t.GetKinds();
    const int now[10] = {p.alpha, p.red, p.green, p.blue, p.tx, p.ty, p.sx, p.sy, p.r0, p.r1};
    p.colorSame = now[0] == st.last[0] && now[1] == st.last[1] && now[2] == st.last[2] && now[3] == st.last[3];
    if (!k.fadeChange && j >= 1 && j < t.GetTweenCount())
        p.colorSame = 1;
    if (k.frameList)
        p.colorSame = 1;
    if (k.bitmapFill || k.importedSwf || k.sprite || k.videoClip || k.component)
        p.colorSame = 0;
    p.positionSame = now[4] == st.last[4] && now[5] == st.last[5];
    p.scaleSame = now[6] == st.last[6] && now[7] == st.last[7];
    p.rotateSame = now[8] == st.last[8] && now[9] == st.last[9];
    std::copy(now, now + 10, st.last);
}

void CBodyRun::Place(CExportTween& t, int j, int character, const CString& name)
{
    CShapeParent* d = t.GetParent();
    QxParentExportState& st = State(t);
    const std::optional<CShapeReuse::Matrix> reused = std::exchange(m_ReuseMatrix, std::nullopt);
    const std::optional<int> reusedAlpha = std::exchange(m_ReuseAlpha, std::nullopt);
    const std::optional<CShapeReuse::Colour> reusedColour = std::exchange(m_ReuseColour, std::nullopt);
    ShownPair& shown = ShownOf(t);
    const CExportTween::Kinds& k = t.GetKinds();
    if (!reused || k.bitmapFill)
        shown = ShownPair();
    const BOOL bEffectClip = k.effectClip;
    const BOOL bSymbol = k.symbol || bEffectClip;

    // Depth: the base, the background, and the mask or companion adjustment.
    int a = 0;
    if (k.mask)
        a = std::max(-d->GetMaskDepth(), -st.nDepthBase);
    else if (k.companion)
        a = 1;
    Placement p;
    p.depth = ((st.nDepthBase + m_nBackground + a) & 0xFFFF) + 1;
    p.clipCount = k.mask ? -a + st.nClipReach : 0;
    st.nDepth = p.depth;

    if (bSymbol) {
        SymbolTransform(t, j, p);
        ColorTerms(t, j, p, 1);
        CompareWithLast(t, j, p);
    } else {
        DrawnTransform(t, j, p);
        ColorTerms(t, j, p, 0);
        CompareWithLast(t, j, p);
        p.colorSame = 0;
        if (t.m_bRemoveAtStart && k.bitmapFill && j >= 1)
            Remove(t);
    }
    const int P = t.GetPlacementCode(j);

    if (m_bControl && k.shadow && reused && k.bitmapFill) {
        // Placed anew under its matrix, as the object is, with the colour
        // terms that its own placement would have.
        CheckOffStage(d, p.tx, p.ty);
        const int* m = m_ReuseShadowMatrix.terms;
        m_Writer.WritePlaceTransformed(st.nShadowId, p.depth - 1, m[4], m[5], m[0], m[3], m[1], m[2], 0, 0, 0, 0,
                                       !p.colorSame, p.clipCount);
    } else if (m_bControl && k.shadow && reused && P == 4) {
        // A morph's shadow in the place of the one before, as the morph is:
        // from its start, under its matrix.
        CheckOffStage(d, p.tx, p.ty);
        const int* m = m_ReuseShadowMatrix.terms;
        m_Writer.WritePlaceRatio(st.nShadowId, p.depth - 1, 0, p.clipCount);
        m_Writer.WriteMoveMatrix(p.depth - 1, m[4], m[5], m[0], m[3], m[1], m[2]);
    } else if (m_bControl && k.shadow && reused) {
        CheckOffStage(d, p.tx, p.ty);
        // A shadow keeps its own colour.
        PlaceReused(P, p.depth - 1, p.clipCount, st.nShadowId, m_ReuseShadowMatrix, std::nullopt, shown.shadow,
                    nullptr);
    } else if (m_bControl && k.shadow) {
        int sx = p.tx, sy = p.ty;
        if (bSymbol) {
            sx += SwfTrunc(d->GetShadowX() * p.shadowFx * 20.0);
            sy += SwfTrunc(d->GetShadowY() * p.shadowFy * 20.0);
        }
        CheckOffStage(d, sx, sy);
        const int depth = p.depth - 1;
        const int id = st.nShadowId;
        switch (P) {
        case 1: m_Writer.WritePlaceWithMatrix(id, depth, sx, sy, p.sx, p.sy, p.r0, p.r1, p.clipCount); break;
        case 2: m_Writer.WriteReplaceCharacter(id, depth, p.clipCount); break;
        case 3: m_Writer.WritePlaceRatio(0, depth, t.GetRatio(j), p.clipCount); break;
        case 4: m_Writer.WritePlaceRatio(id, depth, 0, p.clipCount); break;
        case 5: m_Writer.WritePlaceTranslated(id, depth, sx, sy, 0, 0, 0, 0, !p.colorSame, p.clipCount); break;
        case 6: m_Writer.WriteMoveColorTransform(depth, 0, 0, 0, 0); break;
        case 8:
        case 9:
            if (!p.AllSame())
                m_Writer.WriteMoveTransformed(depth, sx, sy, p.sx, p.sy, p.r0, p.r1, 0, 0, 0, 0, !p.colorSame);
            break;
        case 11: m_Writer.WriteMoveMatrix(depth, sx, sy, p.sx, p.sy, p.r0, p.r1); break;
        case 12:
            m_Writer.WritePlaceTransformed(id, depth, sx, sy, p.sx, p.sy, p.r0, p.r1, 0, 0, 0, 0, !p.colorSame,
                                           p.clipCount);
            break;
        default: break;
        }
    }

    if (k.textField) {
        p.alpha = p.red = p.green = p.blue = 0;
        p.colorSame = 1;
    }
    if (bEffectClip && !t.IsText()) {
        p.sx = p.sy = 65536;
        p.r0 = p.r1 = 0;
    }
    const BOOL bPlace3 = k.place3;
    // A frame shown with an earlier definition carries the extras only in
    // a PlaceObject3; a PlaceObject2 carries them only for a named
    // placement, and a clip's are always made.
    const BOOL bExtras = bPlace3 || (!reused && (k.sprite || (P >= 14 && P <= 16)));
    const SwfPlacementExtras extras = bExtras ? Extras(t) : SwfPlacementExtras();
    // The canvas fades a clip over what it shows, its see-through parts by
    // their own alpha times the clip's: the movie multiplies the two too.
    m_Writer.SetFadeByMultiplying(k.sprite && HoldsSeeThrough(*t.GetParent()));
    if (m_bControl) {
        CheckOffStage(d, p.tx, p.ty);
        const BOOL bColor = !p.colorSame;
        const int ratio = t.GetRatio(j);
        const int c = character;
        auto& w = m_Writer;
        if (reused && k.bitmapFill) {
            // Placed anew, as every frame of a bitmap-filled object is: the
            // matrix, and the colour terms that the frame's own would have.
            const int* m = reused->terms;
            bPlace3 ? w.WritePlace3Transformed(c, p.depth, m[4], m[5], m[0], m[3], m[1], m[2], p.alpha, p.red,
                                               p.green, p.blue, bColor, p.clipCount, &extras)
                    : w.WritePlaceTransformed(c, p.depth, m[4], m[5], m[0], m[3], m[1], m[2], p.alpha, p.red,
                                              p.green, p.blue, bColor, p.clipCount);
        } else if (reused && P == 4) {
            // A morph in the place of the one before: from its start, under
            // the matrix.
            const int* m = reused->terms;
            bPlace3 ? w.WritePlace3Ratio(c, p.depth, 0, p.clipCount, &extras)
                    : w.WritePlaceRatio(c, p.depth, 0, p.clipCount);
            w.WriteMoveMatrix(p.depth, m[4], m[5], m[0], m[3], m[1], m[2]);
            shown = ShownPair();
        } else if (reused) {
            PlaceReused(P, p.depth, p.clipCount, c, *reused, reusedAlpha, shown.object, bPlace3 ? &extras : nullptr,
                        reusedColour);
        } else switch (P) {
        case 1:
            bPlace3 ? w.WritePlace3WithMatrix(c, p.depth, p.tx, p.ty, p.sx, p.sy, p.r0, p.r1, p.clipCount, &extras)
                    : w.WritePlaceWithMatrix(c, p.depth, p.tx, p.ty, p.sx, p.sy, p.r0, p.r1, p.clipCount);
            break;
        case 2:
            bPlace3 ? w.WritePlace3ReplaceCharacter(c, p.depth, p.clipCount, &extras)
                    : w.WriteReplaceCharacter(c, p.depth, p.clipCount);
            break;
        case 3:
            bPlace3 ? w.WritePlace3Ratio(0, p.depth, ratio, p.clipCount, &extras)
                    : w.WritePlaceRatio(0, p.depth, ratio, p.clipCount);
            break;
        case 4:
            bPlace3 ? w.WritePlace3Ratio(c, p.depth, 0, p.clipCount, &extras)
                    : w.WritePlaceRatio(c, p.depth, 0, p.clipCount);
            break;
        case 5:
            bPlace3 ? w.WritePlace3Translated(c, p.depth, p.tx, p.ty, p.alpha, p.red, p.green, p.blue, bColor,
                                              p.clipCount, &extras)
                    : w.WritePlaceTranslated(c, p.depth, p.tx, p.ty, p.alpha, p.red, p.green, p.blue, bColor,
                                             p.clipCount);
            break;
        case 6:
            bPlace3 ? w.WritePlace3MoveColorTransform(p.depth, p.alpha, p.red, p.green, p.blue, &extras)
                    : w.WriteMoveColorTransform(p.depth, p.alpha, p.red, p.green, p.blue);
            break;
        case 8:
        case 9:
            if (!p.AllSame()) {
                bPlace3 ? w.WritePlace3MoveTransformed(p.depth, p.tx, p.ty, p.sx, p.sy, p.r0, p.r1, p.alpha, p.red,
                                                       p.green, p.blue, bColor, &extras)
                        : w.WriteMoveTransformed(p.depth, p.tx, p.ty, p.sx, p.sy, p.r0, p.r1, p.alpha, p.red,
                                                 p.green, p.blue, bColor);
            }
            break;
        case 11:
            bPlace3 ? w.WritePlace3MoveMatrix(p.depth, p.tx, p.ty, p.sx, p.sy, p.r0, p.r1, &extras)
                    : w.WriteMoveMatrix(p.depth, p.tx, p.ty, p.sx, p.sy, p.r0, p.r1);
            break;
        case 12:
            bPlace3 ? w.WritePlace3Transformed(c, p.depth, p.tx, p.ty, p.sx, p.sy, p.r0, p.r1, p.alpha, p.red,
                                               p.green, p.blue, bColor, p.clipCount, &extras)
                    : w.WritePlaceTransformed(c, p.depth, p.tx, p.ty, p.sx, p.sy, p.r0, p.r1, p.alpha, p.red,
                                              p.green, p.blue, bColor, p.clipCount);
            break;
        case 14:
            bPlace3 ? w.WritePlace3NamedTransformed(c, p.depth, name, &extras, p.tx, p.ty, p.sx, p.sy, p.r0, p.r1,
                                                    p.alpha, p.red, p.green, p.blue, bColor, p.clipCount)
                    : w.WritePlaceNamedTransformed(c, p.depth, name, &extras, p.tx, p.ty, p.sx, p.sy, p.r0, p.r1,
                                                   p.alpha, p.red, p.green, p.blue, bColor, p.clipCount);
            break;
        case 15:
            bPlace3 ? w.WritePlace3NamedTranslated(c, p.depth, name, &extras, p.tx, p.ty, p.alpha, p.red, p.green,
                                                   p.blue, bColor, p.clipCount)
                    : w.WritePlaceNamedTranslated(c, p.depth, name, &extras, p.tx, p.ty, p.alpha, p.red, p.green,
                                                  p.blue, bColor, p.clipCount);
            break;
        case 16:
            bPlace3 ? w.WritePlaceObject3(c, p.depth, name, &extras, p.tx, p.ty, p.sx, p.sy, p.r0, p.r1,
                                          p.clipCount)
                    : w.WritePlaceObject2(c, p.depth, name, &extras, p.tx, p.ty, p.sx, p.sy, p.r0, p.r1,
                                          p.clipCount);
            break;
        case 17:
            if (bPlace3)
                w.WritePlace3Move(p.depth, &extras);
            break;
        default:
            break;
        }
    }
    m_Writer.SetFadeByMultiplying(false);
    PlaceScrollBar(t, j, p, name);
    PlaceBorderApart(t, j, p);
    if (k.importedSwf && t.GetDefinitionCode(j) == qxDefineSymbol && m_bControl && !m_bAS3)
        LoadImportedSwf(t, name);
    ++st.nFrameCounter;
}

bool CBodyRun::HoldsSeeThrough(const CShapeParent& clip)
{
    const auto known = m_SeeThroughClips.find(&clip);
    if (known != m_SeeThroughClips.end())
        return known->second;
    const CZivMovie* pMovie = clip.GetClipMovie();
    // The objects of every key frame, of the clips within too: their fills
    // and borders, their gradients' ends, and pictures, whose own alpha the
    // fade keeps only so (an opaque part fades alike either way).
    const auto seeThroughShape = [](const ShapeByFrame& shape) {
        const CShapeParent* d = shape.GetParentShape();
        return shape.GetBodyTransparency() > 0 || shape.GetBorderTransparency() > 0
               || (d && (d->GetShapeBitmap() || d->GetColor1Transparency() > 0 || d->GetColor2Transparency() > 0));
    };
    const bool seeThrough = pMovie && WalkMovieTree(pMovie, [&](const CZivMovie& movie) {
        return AnyKeyFrameShape(movie, seeThroughShape);
    });
    m_SeeThroughClips.emplace(&clip, seeThrough);
    return seeThrough;
}

BOOL CBodyRun::ReusesShapes(const CExportTween& t, int j) const
{
    if (!m_bReuseShapes)
        return 0;
    const int P = t.GetPlacementCode(j);
    // A bitmap-filled object is placed anew in every frame, its shadow too.
    if (t.GetParent()->GetShapeBitmap())
        return P == 5;
    return P == 1 || P == 2;
}

BOOL CBodyRun::MorphPays(const CExportTween& t)
{
    if (!t.HasMotionPath() || t.HasSpinRotateEffect() || t.HasMorphTarget() || t.GetVertexFlag())
        return 0;
    const int q = t.GetEdgeCount();
    const int T = t.GetTweenCount();
    const int w = t.GetStartBorderWidth() == 0 && t.GetEndBorderWidth() == 0 ? 1 : 2;
    return 8 * w * q + 5 * T + 57 < (4 * q + 14) * (T + 1);
}

BOOL CBodyRun::MorphShowsEveryFrame(CExportTween& t)
{
    const CShapeParent* d = t.GetParent();
    const ShapeByFrame* pStart = t.GetStartShape();
    const int T = t.GetTweenCount();
    if (T < 1 || !pStart || pStart->GetGradient() || d->HasShadow() || d->GetShapeBitmap() || t.IsCubic()
        || !d->IsClosed() || t.HasMorphTarget() || t.GetVertexFlag())
        return 0;
    SwfMorphShape morph;
    if (!t.MakeMorph(morph))
        return 0;
    thread_local SwfTweenFrame frame;
    thread_local std::vector<double> ratios, fractions;
    // The ratios as the placement writes them.
    ratios.resize(static_cast<size_t>(T) + 1);
    for (int j = 0; j <= T; ++j)
        ratios[static_cast<size_t>(j)] = t.GetRatio(j) / 65535.0;
    // Where the tween's kind moves every point in step with its fraction
    // and the ratios keep close enough to the fractions, the morph shows
    // every frame's points: only each frame's styles are compared.
    double offset = 0.0;
    const BOOL bPoints = !(t.LinearFractions(fractions, offset)
                           && CShapeReuse::MorphFollowsFractions(morph, fractions, ratios, offset));
    if (bPoints) {
        for (int j = 0; j <= T; ++j)
            if (!t.MakeFrameOutline(j, frame) || !CShapeReuse::MorphShowsFrame(morph, ratios[static_cast<size_t>(j)], frame))
                return 0;
        t.m_MadeMorph = std::move(morph);
        return 1;
    }
    // Only the first frame's styles are made whole: the later frames'
    // winding, fill kind and gradient are its own (a gradient is refused),
    // and their colours and border width are made for all of them at once.
    thread_local std::vector<SwfFrameColours> colours;
    if (!t.MakeFrameStyles(0, frame) || !CShapeReuse::MorphShowsStyles(morph, ratios[0], frame)
        || !t.MakeAllFrameColours(colours))
        return 0;
    const CShapeReuse::MorphColours blend(morph);
    for (int j = 1; j <= T; ++j)
        if (!blend.Shows(ratios[static_cast<size_t>(j)], colours[static_cast<size_t>(j)]))
            return 0;
    t.m_MadeMorph = std::move(morph);
    return 1;
}

BOOL CBodyRun::ColourShowsEveryFrame(CExportTween& t) const
{
    std::vector<SwfTweenFrame>& frames = t.m_MadeFrames;
    std::vector<CShapeReuse::Points>& points = t.m_MadePoints;
    frames.clear();
    thread_local SwfTweenFrame first, last;
    const int T = t.GetTweenCount();
    // Only the last frame's colours are compared: they are all it needs.
    if (T < 1 || !t.MakeFrameStyles(0, first) || !t.MakeFrameColours(T, last))
        return 0;
    // The colours tween from the first frame to the last: the same at both
    // ends, they are the same in every frame. Only then are the frames'
    // outlines made.
    const auto colours = [](const SwfTweenFrame& f) {
        return std::tie(f.fillColor, f.fillTransparency, f.borderColor, f.borderTransparency);
    };
    if (colours(first) == colours(last))
        return 0;
    // Room for every frame, made one by one: the first stays in place for
    // the fits. Each frame's written points, as the fit takes them, are
    // kept with it for the search of its definition (in room kept from the
    // frames of the key frame before).
    frames.reserve(static_cast<size_t>(T) + 1);
    points.reserve(static_cast<size_t>(T) + 1);
    const auto nextPoints = [&]() -> CShapeReuse::Points& {
        if (m_SparePoints.empty()) {
            points.emplace_back();
        } else {
            points.push_back(std::move(m_SparePoints.back()));
            m_SparePoints.pop_back();
        }
        points.back().taken = false;
        return points.back();
    };
    // A new frame, its outline in room kept from the frames before.
    const auto nextFrame = [&]() -> SwfTweenFrame& {
        SwfTweenFrame& frame = frames.emplace_back();
        if (!m_SpareOutlines.empty()) {
            frame.vertices = std::move(m_SpareOutlines.back());
            frame.vertices.clear();
            m_SpareOutlines.pop_back();
        }
        return frame;
    };
    const auto refuse = [&]() {
        for (SwfTweenFrame& frame : frames)
            if (frame.vertices.capacity() > 0)
                m_SpareOutlines.push_back(std::move(frame.vertices));
        frames.clear();
        for (CShapeReuse::Points& spare : points)
            m_SparePoints.push_back(std::move(spare));
        points.clear();
        return 0;
    };
    if (!t.MakeFrame(0, nextFrame()))
        return refuse();
    thread_local CShapeReuse::ColourBase base;
    base.Take(frames[0], m_x0, m_y0);
    base.GivePoints(nextPoints());
    CShapeReuse::Look look;
    BOOL bRecoloured = 0;
    for (int j = 1; j <= T; ++j) {
        SwfTweenFrame& frame = nextFrame();
        if (!t.MakeFrame(j, frame) || !base.Fit(frame, look, &nextPoints()))
            return refuse();
        bRecoloured |= look.colour && !(*look.colour == CShapeReuse::Colour());
    }
    if (!bRecoloured)
        refuse();
    return bRecoloured;
}

namespace {

// The whole-pixel box around an outline and its control points.
RECT BoxOf(const std::vector<SwfOutlineVertex>& outline)
{
    if (outline.empty())
        return RECT{0, 0, 0, 0};
    double l = outline[0].x, r = l, t = outline[0].y, b = t;
    for (const SwfOutlineVertex& v : outline) {
        l = std::min({l, v.x, v.curve ? v.cx : v.x});
        r = std::max({r, v.x, v.curve ? v.cx : v.x});
        t = std::min({t, v.y, v.curve ? v.cy : v.y});
        b = std::max({b, v.y, v.curve ? v.cy : v.y});
    }
    return RECT{static_cast<LONG>(std::floor(l)), static_cast<LONG>(std::floor(t)), static_cast<LONG>(std::ceil(r)),
                static_cast<LONG>(std::ceil(b))};
}

BOOL HasFade(const CShapeParent* d)
{
    for (int k = 0; k < d->GetTransitionCount(); ++k)
        if (const CEffect* e = d->GetTransition(k); e && (e->IsFadeIn() || e->IsFadeOut()))
            return 1;
    return 0;
}

// The fill's transparency at frame j as the object's key frames make it,
// before its fades.
int UnfadedFill(const CKeyFrameTween& t, int j)
{
    const ShapeByFrame* pStart = t.GetStartShape();
    const ShapeByFrame* pEnd = t.GetEndShape() ? t.GetEndShape() : pStart;
    const double f = j > t.GetTweenCount() ? 1.0 : t.GetEasedFraction(j);
    const int a = pStart->GetBodyTransparency(), b = pEnd->GetBodyTransparency();
    return std::clamp(Near(a + (b - a) * f), 0, 255);
}

} // namespace

BOOL CBodyRun::ShowsEffectLooks(const CExportTween& t, int j, const SwfTweenFrame& frame) const
{
    const int P = t.GetPlacementCode(j);
    const CShapeParent* d = t.GetParent();
    if (!(P == 1 || P == 2) || d->GetShapeBitmap() || frame.bitmap || (frame.filled && frame.gradient))
        return 0;
    if (d->GetTransitionCount() == 0 && d->GetSpinRotateCount() == 0)
        return 0;
    return dynamic_cast<const CKeyFrameTween*>(&t) != nullptr;
}

BOOL CBodyRun::BorderKeepsWidthEveryFrame(CExportTween& t) const
{
    const CShapeParent* d = t.GetParent();
    const int T = t.GetTweenCount();
    // A line that keeps its width is drawn so whatever the clip it is in
    // is placed with: only the movie's own objects are written so.
    if (m_Writer.GetVersion() < 8 || m_bClip || T < 1 || !t.m_MadeFrames.empty() || d->HasShadow()
        || d->GetShapeBitmap() || t.IsCubic() || !d->IsClosed() || d->GetTransitionCount() != 0
        || d->GetSpinRotateCount() != 0)
        return 0;
    std::vector<SwfTweenFrame>& frames = t.m_MadeFrames;
    const auto refuse = [&]() {
        frames.clear();
        return 0;
    };
    // The styles first: an object without a border is told apart before
    // any outline is made.
    if (!t.MakeFrameStyles(0, frames.emplace_back()) || SwfTrunc(frames[0].borderWidthF * 20.0) == 0
        || frames[0].gradient || !t.MakeFrame(0, frames[0]) || frames[0].bitmap)
        return refuse();
    frames.reserve(static_cast<size_t>(T) + 1);
    frames[0].fixedBorder = true;
    // The colours stay: a tween that changes them keeps its morph, whose
    // ratio placements are smaller than a colour transform and a matrix in
    // every frame. A tween that only moves and turns takes the border too:
    // its one definition may then serve the object's later, scaled frames.
    CShapeReuse::Matrix matrix;
    for (int j = 1; j <= T; ++j) {
        SwfTweenFrame& frame = frames.emplace_back();
        if (!t.MakeFrame(j, frame) || !CShapeReuse::FitMatrix(frames[0], frame, m_x0, m_y0, matrix))
            return refuse();
        frame.fixedBorder = true;
    }
    return 1;
}

BOOL CBodyRun::PlainLook(const CExportTween& t, int j, const SwfTweenFrame& frame, SwfTweenFrame& plain,
                         CShapeReuse::Map& map)
{
    const auto* pTween = dynamic_cast<const CKeyFrameTween*>(&t);
    if (!pTween || frame.vertices.empty())
        return 0;
    // The effects map a point u of the plain outline, about the centre, to
    // (a u.x + b u.y, c u.x + e u.y). The model's frame carries the
    // transform it was made with.
    double a, b, c, e;
    if (dynamic_cast<const CModelTween*>(&t)) {
        const SwfTweenTransform& m = frame.transform;
        a = m.s * m.m;
        b = m.s * m.u;
        c = m.s * m.o;
        e = m.s * m.v;
    } else {
        const double s = t.GetTweenedScale(j);
        double ex, ey, e0, e1;
        t.GetEffectFactors(j, ex, ey, e0, e1);
        a = s * ex;
        b = s * e1;
        c = s * e0;
        e = s * ey;
    }
    const double det = a * e - b * c;
    if (!(std::fabs(det) > 1e-6))
        return 0;
    double cx = 0.0, cy = 0.0;
    for (const SwfOutlineVertex& v : frame.vertices) {
        cx += v.x;
        cy += v.y;
    }
    cx /= static_cast<double>(frame.vertices.size());
    cy /= static_cast<double>(frame.vertices.size());
    const auto unmap = [&](double& x, double& y) {
        const double u = x - cx, w = y - cy;
        x = cx + (e * u - b * w) / det;
        y = cy + (a * w - c * u) / det;
    };
    map = CShapeReuse::Map{a, b, c, e, cx, cy};
    plain = frame;
    for (SwfOutlineVertex& v : plain.vertices) {
        unmap(v.x, v.y);
        if (v.curve)
            unmap(v.cx, v.cy);
    }
    plain.bounds = BoxOf(plain.vertices);
    plain.box = plain.bounds;
    plain.transform = SwfTweenTransform();
    plain.scale = 1.0;
    plain.placedA = a;
    plain.placedB = b;
    plain.placedC = c;
    plain.placedD = e;
    int fill = UnfadedFill(*pTween, j);
    // A fill and a border as transparent as each other fade as one.
    if (SwfTrunc(frame.borderWidthF * 20.0) != 0 && std::abs(fill - frame.borderTransparency) <= 1)
        fill = frame.borderTransparency;
    plain.fillTransparency = fill;
    return 1;
}

void CBodyRun::DefineLook(CExportTween& t, int j, SwfTweenFrame& frame, int& character)
{
    CShapeParent* d = t.GetParent();
    QxParentExportState& st = State(t);
    const BOOL bLine = SwfTrunc(frame.borderWidthF * 20.0) != 0;
    SwfTweenFrame plain;
    CShapeReuse::Map map;
    const BOOL bPlain = PlainLook(t, j, frame, plain, map);
    // The canvas fades the border with the fill: by the part of its own
    // alpha that the fill keeps.
    if (bLine && HasFade(d)) {
        const int a0 = 255 - (bPlain ? plain.fillTransparency : UnfadedFill(dynamic_cast<CKeyFrameTween&>(t), j));
        const int a1 = 255 - frame.fillTransparency;
        if (a0 > 0) {
            const int b0 = 255 - frame.borderTransparency;
            frame.borderTransparency = 255 - std::clamp(Near(b0 * static_cast<double>(a1) / a0), 0, 255);
        }
    }
    CShapeReuse::Look look;
    // An earlier definition made from the object's outline as it is
    // without its effects, that outline moved; for a frame squashed flat,
    // any earlier definition under a matrix that fits; else a new
    // definition, the plain outline where the look can show it.
    const BOOL bFound = bPlain ? m_Reuse.FindPlain(d, plain, map, frame, m_x0, m_y0, character, look)
                               : m_Reuse.FindLook(d, frame, m_x0, m_y0, character, look);
    if (!bFound) {
        const CShapeReuse::Map same;
        const BOOL bUsePlain =
            bPlain && CShapeReuse::PlainFits(plain, plain.vertices, same, plain, map, frame, m_x0, m_y0, look);
        if (!bUsePlain)
            look = CShapeReuse::Look();
        const SwfTweenFrame& shown = bUsePlain ? plain : frame;
        if (d->HasShadow()) {
            st.nShadowId = TakeId();
            if (m_bDefine)
                m_Writer.WriteTweenShadowShape(shown, st.nShadowId, m_x0, m_y0);
        }
        character = TakeId();
        if (m_bDefine)
            m_Writer.WriteTweenShape(shown, m_bClip, character, m_x0, m_y0);
        if (bUsePlain)
            m_Reuse.Remember(d, plain, character, &plain.vertices, &same);
        else if (bPlain)
            m_Reuse.Remember(d, frame, character, &plain.vertices, &map);
        else
            m_Reuse.Remember(d, frame, character);
        if (d->HasShadow())
            m_ShadowOf[character] = ShadowOf{st.nShadowId, ShadowShift(shown)};
    }
    if (d->HasShadow()) {
        const ShadowOf& shadow = m_ShadowOf[character];
        st.nShadowId = shadow.character;
        m_ReuseShadowMatrix = ShadowMatrix(look.matrix, shadow.shift, ShadowShift(frame));
    }
    m_ReuseMatrix = look.matrix;
    m_ReuseAlpha = look.alpha;
}

POINT CBodyRun::ShadowShift(const SwfTweenFrame& f)
{
    const double q = f.scale;
    return POINT{SwfTrunc(f.shadowOffsetX * 20.0 * q), SwfTrunc(q * f.shadowOffsetY * 20.0)};
}

std::pair<POINT, POINT> CBodyRun::MorphShadowShifts(const SwfMorphShape& m)
{
    return {POINT{SwfTrunc(m.startScale * 20.0 * m.shadowOffsetX), SwfTrunc(m.startScale * 20.0 * m.shadowOffsetY)},
            POINT{SwfTrunc(m.endScale * 20.0 * m.shadowOffsetX), SwfTrunc(m.endScale * 20.0 * m.shadowOffsetY)}};
}

BOOL CBodyRun::MorphShadowMatrix(int character, const SwfMorphShape& b, const CShapeReuse::Matrix& matrix,
                                 CShapeReuse::Matrix& shadow) const
{
    const auto found = m_ShadowOf.find(character);
    if (found == m_ShadowOf.end())
        return FALSE;
    const ShadowOf& a = found->second;
    const auto [start, end] = MorphShadowShifts(b);
    // The morph's ratio blends the shadow's offset from its start to its
    // end as it does the outline: where one offset serves the start, the
    // end is off by the most.
    shadow = ShadowMatrix(matrix, a.shift, start);
    const CShapeReuse::Matrix atEnd = ShadowMatrix(matrix, a.endShift, end);
    return std::abs(atEnd.terms[4] - shadow.terms[4]) <= 1 && std::abs(atEnd.terms[5] - shadow.terms[5]) <= 1;
}

CShapeReuse::Matrix CBodyRun::ShadowMatrix(const CShapeReuse::Matrix& matrix, POINT shiftA, POINT shiftB)
{
    // A point p of a's outline is p + shiftA on its shadow; the matrix puts
    // p at m(p), so the shadow's point goes to m(p) + shiftB.
    CShapeReuse::Matrix shadow = matrix;
    const int* m = matrix.terms;
    const double sx = m[0] / 65536.0, r0 = m[1] / 65536.0, r1 = m[2] / 65536.0, sy = m[3] / 65536.0;
    shadow.terms[4] = SwfTrunc(std::floor(m[4] + shiftB.x - (sx * shiftA.x + r1 * shiftA.y) + 0.5));
    shadow.terms[5] = SwfTrunc(std::floor(m[5] + shiftB.y - (r0 * shiftA.x + sy * shiftA.y) + 0.5));
    return shadow;
}

void CBodyRun::PlaceRecoloured(int P, int depth, int clipCount, int character, const CShapeReuse::Matrix& matrix,
                               const CShapeReuse::Colour& colour, std::optional<Shown>& shown,
                               const SwfPlacementExtras* pExtras)
{
    short mult[4], add[4];
    for (int k = 0; k < 4; ++k) {
        mult[k] = static_cast<short>(colour.mult[k]);
        add[k] = static_cast<short>(colour.add[k]);
    }
    const int* m = matrix.terms;
    if (!shown || P != 2) {
        // What the depth shows is unknown: everything is written.
        m_Writer.WriteLookPlacement(P == 2, character, depth, m, mult, add, clipCount, pExtras);
    } else {
        const bool bCharacter = shown->character != character;
        const bool bMatrix = !(shown->matrix == matrix);
        const bool bColour = shown->colour != colour;
        if (bCharacter || bMatrix || bColour || pExtras)
            m_Writer.WriteLookPlacement(true, bCharacter ? character : 0, depth, bMatrix ? m : nullptr,
                                        bColour ? mult : nullptr, bColour ? add : nullptr, clipCount, pExtras);
    }
    // A definition shown in its own colours again is placed as any other.
    shown = Shown{character, matrix, 0, colour == CShapeReuse::Colour() ? std::nullopt : std::optional(colour)};
}

void CBodyRun::PlaceReused(int P, int depth, int clipCount, int character, const CShapeReuse::Matrix& matrix,
                           std::optional<int> alpha, std::optional<Shown>& shown, const SwfPlacementExtras* pExtras,
                           const std::optional<CShapeReuse::Colour>& colour)
{
    // A colour transform of multiply terms, or the frame after one, whose
    // transform goes back to none.
    if (colour || (shown && shown->colour && P == 2)) {
        PlaceRecoloured(P, depth, clipCount, character, matrix, colour.value_or(CShapeReuse::Colour()), shown, pExtras);
        return;
    }
    const int* m = matrix.terms;
    auto& w = m_Writer;
    const BOOL bKnown = shown.has_value() && P == 2;
    // What the display list holds at the depth is unknown, or its alpha changes.
    const BOOL bColor = alpha && (!bKnown || shown->alpha != *alpha);
    const int a = alpha.value_or(0);
    if (pExtras) {
        // The filters, blend mode and caching go with every frame, as they
        // do where each frame has its own definition.
        if (!bKnown && P == 1) {
            if (bColor)
                w.WritePlace3Transformed(character, depth, m[4], m[5], m[0], m[3], m[1], m[2], a, 0, 0, 0, TRUE,
                                         clipCount, pExtras);
            else
                w.WritePlace3WithMatrix(character, depth, m[4], m[5], m[0], m[3], m[1], m[2], clipCount, pExtras);
        } else if (!bKnown || shown->character != character) {
            w.WritePlace3ReplaceCharacter(character, depth, clipCount, pExtras);
            if (bColor)
                w.WritePlace3MoveTransformed(depth, m[4], m[5], m[0], m[3], m[1], m[2], a, 0, 0, 0, TRUE, nullptr);
            else
                w.WritePlace3MoveMatrix(depth, m[4], m[5], m[0], m[3], m[1], m[2], nullptr);
        } else if (shown->matrix == matrix) {
            if (bColor)
                w.WritePlace3MoveColorTransform(depth, a, 0, 0, 0, pExtras);
            else
                w.WritePlace3Move(depth, pExtras);
        } else if (bColor) {
            w.WritePlace3MoveTransformed(depth, m[4], m[5], m[0], m[3], m[1], m[2], a, 0, 0, 0, TRUE, pExtras);
        } else {
            w.WritePlace3MoveMatrix(depth, m[4], m[5], m[0], m[3], m[1], m[2], pExtras);
        }
    } else if (!bKnown) {
        if (P == 1 && bColor) {
            w.WritePlaceTransformed(character, depth, m[4], m[5], m[0], m[3], m[1], m[2], a, 0, 0, 0, TRUE,
                                    clipCount);
        } else if (P == 1) {
            w.WritePlaceWithMatrix(character, depth, m[4], m[5], m[0], m[3], m[1], m[2], clipCount);
        } else {
            w.WriteReplaceWithMatrix(character, depth, m[4], m[5], m[0], m[3], m[1], m[2], clipCount);
            if (bColor)
                w.WriteMoveColorTransform(depth, a, 0, 0, 0);
        }
    } else if (shown->matrix == matrix) {
        // The same definition in the same place writes nothing.
        if (shown->character != character)
            w.WriteReplaceCharacter(character, depth, clipCount);
        if (bColor)
            w.WriteMoveColorTransform(depth, a, 0, 0, 0);
    } else if (shown->character == character) {
        if (bColor)
            w.WriteMoveTransformed(depth, m[4], m[5], m[0], m[3], m[1], m[2], a, 0, 0, 0, TRUE);
        else
            w.WriteMoveMatrix(depth, m[4], m[5], m[0], m[3], m[1], m[2]);
    } else {
        w.WriteReplaceWithMatrix(character, depth, m[4], m[5], m[0], m[3], m[1], m[2], clipCount);
        if (bColor)
            w.WriteMoveColorTransform(depth, a, 0, 0, 0);
    }
    shown = Shown{character, matrix, a, std::nullopt};
}

void CBodyRun::CheckIdsLeftInMovie(int keyFrameCount)
{
    long long ids = *m_pCounter;
    const auto count = [&](CKeyFrame* pFrame, CKeyFrame* pNext, int tweenCount) {
        if (!pFrame || pFrame->m_bOutsidePlayInterval)
            return;
        for (int k = 0; k < pFrame->GetShapeCount(); ++k) {
            ShapeByFrame* pShape = pFrame->GetShape(k);
            CShapeParent* d = pShape ? pShape->GetParentShape() : nullptr;
            if (!d || IsHtmlOnly(d) || pShape->IsSymbol() || pShape->IsMovieClip() || pShape->IsButton()
                || pShape->IsText() || pShape->IsTextField() || pShape->IsNonText())
                continue;
            const int each = d->HasShadow() ? 2 : 1;
            // One written as a morph takes one definition, two with its
            // shadow, whatever its frames do. The export's tween of a drawn
            // kind is cubic only under smooth motion (written frame by
            // frame): else the key frame's own view of the object answers
            // as the model's tween would.
            if (tweenCount > 0 && d->GetMotionPath() && d->IsClosed() && !d->GetShapeBitmap() && !d->IsSmoothMotion()
                && MorphPays(CKeyFrameTween(pShape, m_FrameObjects.FindFirst(pNext, d), tweenCount))) {
                ids += each;
                continue;
            }
            ids += (tweenCount + 1LL) * each;
        }
    };
    for (int i = 0; i < keyFrameCount && ids <= 65535; ++i) {
        const BOOL bLast = i == keyFrameCount - 1;
        CKeyFrame* pMain = MainFrame(i);
        CKeyFrame* pAlt = AltFrame(i);
        int mainTweens = 0;
        if (pMain && !bLast)
            mainTweens = pAlt ? pAlt->GetTweenCount(m_pDocProject) : pMain->GetTweenCount(m_pDocProject);
        count(pMain, bLast ? nullptr : MainFrame(i + 1), mainTweens);
        count(pAlt, bLast ? nullptr : AltFrame(i + 1), pAlt && !bLast ? pAlt->GetTweenCount(m_pDocProject) : 0);
    }
    m_bReuseShapes = ids > 65535;
}

void CBodyRun::CheckIdsLeft()
{
    if (m_bReuseShapes)
        return;
    long long ids = *m_pCounter;
    for (const auto& t : m_Tweens) {
        if (t->IsSkippedForExport() || t->m_bKeep)
            continue;
        const int shadow = t->GetParent()->HasShadow() ? 1 : 0;
        for (int j = 0; j <= t->GetTweenCount(); ++j) {
            const int code = t->GetDefinitionCode(j);
            if (code == qxDefineShape || code == qxDefineMorph)
                ids += 1 + shadow;
        }
    }
    m_bReuseShapes = ids > 65535;
}

// The scroll bar of a text field, one depth above the field, named after it.
void CBodyRun::PlaceScrollBar(CExportTween& t, int j, const Placement& object, const CString& name)
{
    if (!t.GetKinds().scrollBar)
        return;
    CShapeParent* d = t.GetParent();
    QxParentExportState& st = State(t);
    if (st.nScrollBarId == 0)
        return;
    int metrics[14];
    d->GetScrollBarMetrics(metrics);
    const RECT box = t.GetBounds(0);
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    const int depth = object.depth + 1;
    const int x = SwfTrunc(width - metrics[7] / 2.0) * 20 + object.tx - 20;
    const int y = SwfTrunc(object.ty + height * 20 / 2.0);
    const CString barName = name + "sbar";
    const int id = st.nScrollBarId;
    st.bScrollBarPlaced = 1;
    if (!m_bControl)
        return;
    CheckOffStage(d, x, y);
    auto& w = m_Writer;
    switch (t.GetPlacementCode(j)) {
    case 12:
    case 14: w.WritePlaceNamedTransformed(id, depth, barName, nullptr, x, y, 65536, 65536, 0, 0, 0, 0, 0, 0, 0, 0); break;
    case 1:
    case 16: w.WritePlaceObject2(id, depth, barName, nullptr, x, y, 65536, 65536, 0, 0, 0); break;
    case 5:
    case 15: w.WritePlaceNamedTranslated(id, depth, barName, nullptr, x, y, 0, 0, 0, 0, 0, 0); break;
    case 3: w.WritePlaceRatio(0, depth, t.GetRatio(j), 0); break;
    case 6: w.WriteMoveColorTransform(depth, 0, 0, 0, 0); break;
    case 11: w.WriteMoveMatrix(depth, x, y, 65536, 65536, 0, 0); break;
    case 8:
    case 9:
        if (!(object.positionSame && object.scaleSame && object.rotateSame))
            w.WriteMoveTransformed(depth, x, y, 65536, 65536, 0, 0, 0, 0, 0, 0, 0);
        break;
    default: break;
    }
}

// An imported SWF is loaded into its placeholder clip once it is placed:
// the file name (with the object's query) and the instance as the target.
void CBodyRun::LoadImportedSwf(CExportTween& t, const CString& name)
{
    CString file = t.GetImportedFile();
    const int slash = std::max(file.ReverseFind('\\'), file.ReverseFind('/'));
    if (slash >= 0)
        file = file.Mid(slash + 1);
    const CString query = t.GetImportedQuery();
    if (!query.IsEmpty())
        file += query;
    m_Writer.BeginDoAction();
    CSwfActionBuffer load = m_Writer.MakeActionBuffer();
    load.PushPooledString(file);
    load.PushPooledString(name);
    load.WriteGetUrl2LoadTarget();
    m_Writer.WriteActionBytes(load);
    m_Writer.EndActions();
}

BOOL CBodyRun::WriteTrailingFrames(int count)
{
    if (m_bControl)
        for (int k = 0; k < count; ++k)
            m_Writer.WriteShowFrame();
    m_Writer.Session().m_nTrailingFrames = count;
    return 1;
}

// The document's background image, behind everything at depth 1 in the
// first frame: its bitmap, a rectangle filled with it at the image's offset,
// and the placement. Every later depth moves up by one. A clip takes the
// same two ids and writes nothing.
BOOL CBodyRun::WriteBackground()
{
    // Only a project open in a document shows a background image.
    const CDibSection* pImage = m_pDocProject ? m_pDocProject->m_pBackgroundBitmap.get() : nullptr;
    if (!pImage || !m_pDocProject->m_bBackgroundBitmapSet)
        return 1;
    const int bitmap = TakeId();
    if (!m_bClip) {
        BOOL bDefined;
        if (QxExport().defineBackgroundBitmap)
            bDefined = QxExport().defineBackgroundBitmap(*m_pDocProject, m_Writer, bitmap);
        else
            bDefined = m_Writer.WriteJpegImage(bitmap, pImage->GetBits(), pImage->GetWidth(), pImage->GetHeight(),
                                               m_pProject->m_nBackgroundJpegQuality);
        if (!bDefined) {
            QxRunReport().Tell("Problem writing to file. SWF file was not created.", MB_OK, ReportSeverity::kError);
            // The bytes written so far are dropped.
            m_Writer.Close(TRUE);
            m_Tweens.clear();
            return 0;
        }
        if (m_Writer.HasFailed())
            return Abort();
    }
    const int shape = TakeId();
    if (m_bClip)
        return 1;
    const int left = m_pProject->m_BackgroundImageOffset.x;
    const int top = m_pProject->m_BackgroundImageOffset.y;
    m_Writer.WriteBitmapRectShape(shape, bitmap, left, left + m_pDocProject->m_BackgroundImageSize.cx, top,
                                  top + m_pDocProject->m_BackgroundImageSize.cy, m_x0, m_y0);
    m_Writer.WritePlaceTranslated(shape, 1, 0, 0, 65536, 65536, 0, 0, TRUE, 0);
    m_nBackground = 1;
    return m_Writer.HasFailed() ? Abort() : 1;
}

// A main movie of one key frame behind a preloader stops on a frame of its
// own after the key frame's: ShowFrame, Stop, ShowFrame. The driver counts
// these two frames only when the preloader wrote frames, and so does this.
BOOL CBodyRun::EndOneFrameMovie(BOOL bMain, int N)
{
    if (m_bAS3 || !bMain || N != 1 || !m_pProject->m_bHasPreloader || m_Writer.Session().m_nPreloaderFrames <= 0 || m_bFilePreloader
        || !m_bControl)
        return 1;
    m_Writer.WriteShowFrame();
    m_Writer.BeginDoAction();
    CStopMovie().WriteSwfActions(&m_Writer);
    m_Writer.EndActions();
    m_Writer.WriteShowFrame();
    return m_Writer.HasFailed() ? Abort() : 1;
}

BOOL CBodyRun::WriteFilePreloaderBar()
{
    const CPreloaderEffect* pStyle = dynamic_cast<const CPreloaderEffect*>(m_pProject->GetPreloader());
    // A preloader read from a project file is read through the document.
    if (!pStyle || !pStyle->IsFilePreloader() || !pStyle->HasProgressBar() || !m_pDocProject)
        return 1;
    int width, height, transparency, dx, dy;
    COLORREF color;
    QxFilePreloaderBar(*m_pDocProject, width, height, color, transparency, dx, dy);
    const int shape = m_Writer.WriteProgressBarShape(m_pCounter, width, height, color, transparency);
    const int clip = m_Writer.WriteProgressBarClip(m_pCounter, m_pProject->m_nPreloaderJumpFrame, width, height, color,
                                                   transparency);
    // Centred on the stage, the offsets added, 20 pixels below the centre.
    const int x = (m_pProject->m_nMovieWidth / 2) * 20 + dx * 20 - (width / 2) * 20;
    const int y = dy * 20 + (m_pProject->m_nMovieHeight / 2) * 20 + 400;
    const int base = m_pProject->m_nPreloaderObjectCount;
    m_Writer.WritePlaceTranslated(shape, base + 1, x, y, 65536, 65536, 0, 0, TRUE, 0);
    m_Writer.WritePlaceNamedTranslated(clip, base + 2, "barmc", nullptr, x, y, 65536, 65536, 0, 0, TRUE, 0);
    return m_Writer.HasFailed() ? Abort() : 1;
}

BOOL CBodyRun::LibraryExportsByName() const
{
    for (int k = 0; k < m_pProject->m_LibMovieClips.GetSize(); ++k) {
        const CZivMovie* pClip = m_pProject->m_LibMovieClips[k];
        if (pClip && !pClip->GetLinkageName().IsEmpty()
            && (!pClip->m_bButtonMovie || pClip->GetTotalFrameCount() >= 2))
            return 1;
    }
    for (int k = 0; k < m_pProject->m_LibSounds.GetSize(); ++k)
        if (m_pProject->m_LibSounds[k] && !m_pProject->m_LibSounds[k]->m_LinkageName.IsEmpty())
            return 1;
    for (int k = 0; k < m_pProject->m_LibBitmaps.GetSize(); ++k)
        if (m_pProject->m_LibBitmaps[k] && !m_pProject->m_LibBitmaps[k]->m_LinkageName.IsEmpty())
            return 1;
    return 0;
}

BOOL CBodyRun::ExportClipsOnDemand()
{
    if (m_bDefineFirst || m_bClip || !m_Writer.Session().m_bClipsNotExportedAhead || LibraryExportsByName())
        return 1;
    for (const auto& t : m_Tweens) {
        if (!t->IsSprite() && !t->IsVideoClip())
            continue;
        m_Writer.Session().m_bClipsNotExportedAhead = 0;
        // A failure has been reported and the export abandoned by the pre-pass.
        return m_pProject->GetMainMovie()->ExportNestedClips(m_pCounter, m_bCleanUp, 0, m_bTemplate) ? 1 : 0;
    }
    return 1;
}

BOOL CBodyRun::WriteActionBlock(const std::function<void()>& body)
{
    if (!m_bControl)
        return 1;
    m_Writer.BeginDoAction();
    body();
    m_Writer.EndActionsUnlessEmpty();
    return m_Writer.HasFailed() ? Abort() : 1;
}

BOOL CBodyRun::WriteKeyFrameSound(CKeyFrame* pFrame)
{
    if (pFrame->GetSoundCount() < 1)
        return 1;
    // Only the first sound of a key frame plays.
    CSwfSound* pSound = pFrame->GetSound(0);
    if (!pSound || pSound->IsOgg() || pSound->GetFileName().Right(4).CompareNoCase(".ogg") == 0)
        return 1;
    if (pFrame->m_bStreamSound) {
        // The stream takes an id as the other sounds do; the file carries
        // no character for it.
        TakeId();
        if (m_bControl)
            OpenStreamSound(pSound);
        return m_Writer.HasFailed() ? Abort() : 1;
    }
    if (!m_bDefineFirst && !pSound->IsStreamOnly(m_pDocProject)) {
        const int id = TakeId();
        if (pSound->m_nExportId < 0 && !m_bFramesPass && !m_Movie.ExportSwfSound(id, pSound))
            return 0;
    }
    const CSwfSound* pPlayed = pSound->m_pAlias ? pSound->m_pAlias : pSound;
    // A sound that was left out of the file (missing, or never defined) is
    // not started: the tag would name a character the file does not have.
    if (m_bControl && pPlayed->m_nExportId >= 0 && !pPlayed->IsMissing()) {
        m_Writer.WriteStartSound(pPlayed->m_nExportId, pFrame->m_nSoundLoops);
        if (m_Writer.HasFailed())
            return Abort();
    }
    return 1;
}

void CBodyRun::OpenStreamSound(CSwfSound* pSound)
{
    const CSwfSound* pFile = pSound->m_pAlias ? pSound->m_pAlias : pSound;
    // Only an MP3 sound streams; a sound whose file was not found has none.
    if (!pFile->CanStream() || pFile->IsMissing())
        return;
    CString path = pFile->GetFileName();
    m_pProject->MakeAbsolutePath(path);
    // A file that cannot be opened is reported and the movie goes on silent.
    m_Writer.OpenMp3Stream(path);
}

BOOL CBodyRun::WriteComponentLibrary()
{
    if (!m_bControl)
        return 1;
    m_Writer.BeginDoAction();
    // A library that cannot be read is reported and the movie goes on
    // without the components' code.
    m_Writer.WriteComponentLibrary();
    m_Writer.EndActionsUnlessEmpty();
    return m_Writer.HasFailed() ? Abort() : 1;
}

BOOL CBodyRun::WriteKeyFrameScripts(CKeyFrame* pFrame, int i, BOOL bActionsOnly, int listCount, BOOL bMainList)
{
    // The compiler names the key frame in its error message: by its name,
    // else by its number from 1.
    CString frameName;
    pFrame->GetName(frameName);
    if (frameName.IsEmpty())
        IntToCString(i + 1, frameName);
    m_Writer.m_strScriptKeyFrame = frameName;
    BOOL bHasScript = 0;
    for (int a = 0; a < pFrame->GetActionCount(); ++a)
        if (pFrame->GetAction(a) && pFrame->GetAction(a)->IsScriptAction())
            bHasScript = 1;
    const auto frameActions = [&]() {
        if (pFrame->GetActionCount() < 1)
            return TRUE;
        return WriteActionBlock([&]() {
            for (int a = 0; a < pFrame->GetActionCount() && !m_Writer.HasFailed(); ++a)
                if (CAction* pAction = pFrame->GetAction(a))
                    pAction->WriteSwfActions(&m_Writer);
        });
    };
    if (bActionsOnly)
        return m_bAS3 ? 1 : frameActions();

    CString label;
    pFrame->GetName(label);
    if (!label.IsEmpty() && m_bControl)
        m_Writer.WriteFrameLabel(label);
    // The frame's scripts are methods of the program's timeline class.
    if (m_bAS3)
        return WriteKeyFrameSound(pFrame);
    if (m_bMain && bMainList && i == 0 && !m_bFilePreloader && (m_bComponents || (m_pDocProject && m_pDocProject->m_bUsesComponents))
        && !WriteComponentLibrary())
        return 0;
    // The set-up scripts of the components that first show in this key
    // frame, after the style object they share.
    if (bMainList) {
        CString style = "myStyle = new ZStyleFormat();\r\n";
        if (m_Movie.CollectStyleScripts(style, i) && !m_bFilePreloader) {
            CActionScripting script(style);
            if (!WriteActionBlock([&]() { script.WriteSwfActions(&m_Writer); }))
                return 0;
        }
    }
    CString video;
    if (m_Movie.WriteVideoHolderScript(video, i)) {
        CActionScripting script(video);
        if (!WriteActionBlock([&]() { script.WriteSwfActions(&m_Writer); }))
            return 0;
    }
    // A clip's own script goes with its first frame even when that frame has
    // no script of its own.
    if (!m_strClipPrefix.IsEmpty() && i == 0 && !bHasScript) {
        CActionScripting script;
        if (!WriteActionBlock([&]() { script.WriteSwfActions(&m_Writer); }))
            return 0;
    }
    if (!frameActions())
        return 0;
    if (!WriteKeyFrameSound(pFrame))
        return 0;
    // A one-key-frame main movie that is asked to stop on its frame stops
    // after the frame's sound has started.
    if (m_bMain && i == 0 && listCount == 1 && m_pDocProject && m_pDocProject->m_bStopFirstFrame) {
        CStopMovie stop;
        if (!WriteActionBlock([&]() { stop.WriteSwfActions(&m_Writer); }))
            return 0;
    }
    return 1;
}

int CBodyRun::PlanKeyFrame(int i, int N, int& T)
{
    const BOOL bLast = i == N - 1;
    const BOOL bSceneStart = m_bMain && i >= 1 && m_pProject->IsSceneStart(i);
    const BOOL bWrite = !CountingPastLastId();
    m_nKeyFrame = i;
    // The written points kept with the last key frame's frames are filled
    // again for this one's (their room kept).
    for (const auto& t : m_Tweens) {
        for (CShapeReuse::Points& points : t->m_MadePoints)
            m_SparePoints.push_back(std::move(points));
        for (SwfTweenFrame& frame : t->m_MadeFrames)
            if (frame.vertices.capacity() > 0)
                m_SpareOutlines.push_back(std::move(frame.vertices));
    }
    m_Tweens.clear();
    m_Writer.m_strFrameScriptPrefix = i == 0 ? m_strClipPrefix : CString();
    CKeyFrame* pMain = MainFrame(i);
    CKeyFrame* pAlt = AltFrame(i);
    BOOL bAny = 0;
    if (pMain && !pMain->m_bOutsidePlayInterval) {
        bAny = 1;
        if (bWrite && !WriteKeyFrameScripts(pMain, i, 0, m_Movie.GetKeyFrameCount(), 1))
            return -1;
        int count = bLast ? 0 : pMain->GetTweenCount(m_pDocProject);
        if (pAlt && !bLast)
            count = pAlt->GetTweenCount(m_pDocProject);
        BuildTweens(pMain, bLast ? nullptr : MainFrame(i + 1), count, i);
    }
    if (pAlt && !pAlt->m_bOutsidePlayInterval) {
        bAny = 1;
        if (bWrite && !WriteKeyFrameScripts(pAlt, i - m_nAltOffset, !m_bAltAlone, m_Movie.GetAltKeyFrameCount(), 0))
            return -1;
        BuildTweens(pAlt, bLast ? nullptr : AltFrame(i + 1), bLast ? 0 : pAlt->GetTweenCount(m_pDocProject), i);
    }
    if (!bAny)
        return 0;
    T = 0;
    for (const auto& t : m_Tweens)
        T = std::max(T, t->GetTweenCount());
    if (m_Tweens.empty() && !bLast)
        T = (pAlt ? pAlt : pMain)->GetTweenCount(m_pDocProject);

    // Past the last id the clips that would be written here are not: the
    // count is of this timeline's own definitions.
    if (bWrite && !ExportClipsOnDemand())
        return -1;
    for (auto& t : m_Tweens)
        if (!t->IsSkippedForExport() && !Plan(*t, i, bLast, bSceneStart))
            return -1;
    CheckIdsLeft();
    return 1;
}

void CBodyRun::BeginCountPastLastId(const CExportTween& t)
{
    CString object;
    t.GetParent()->GetName(object);
    m_strPastLastId.Format("\"%s\" in key frame %d", object.GetString(), m_nKeyFrame + 1);
    if (m_bClip && m_pHolder) {
        CString clip;
        m_pHolder->GetName(clip);
        m_strPastLastId += " of clip \"" + clip + "\"";
    }
    m_bDefine = FALSE;
}

// From frame j of key frame i on, the tween at next first: the definitions
// the rest of the timeline takes, made as the run makes them (earlier ones
// shown again where they fit) with nothing written. Then the message that
// says how many and where the first too many was, and the export stops.
int CBodyRun::CountPastLastId(int i, int j, size_t next, int T, int N)
{
    ForgetReuse();
    for (;;) {
        for (; j <= T; ++j, next = 0) {
            for (; next < m_Tweens.size(); ++next) {
                CExportTween& t = *m_Tweens[next];
                if (t.IsSkippedForExport() || t.m_bKeep || j > t.GetTweenCount())
                    continue;
                int character = 0;
                CString name;
                if (!Define(t, j, character, name))
                    return 0;
                ForgetReuse();
            }
        }
        for (const auto& t : m_Tweens)
            if (!t->IsSkippedForExport() && t->m_bRemoveAtEnd)
                State(t->GetParent()).bPlaced = 0;
        int planned = 0;
        while (planned == 0 && ++i < N)
            planned = PlanKeyFrame(i, N, T);
        if (planned < 0)
            return 0;
        if (i >= N)
            break;
        j = 0;
        next = 0;
    }
    m_Writer.ReportDefinitionsPastLastId(*m_pCounter, m_strPastLastId);
    return Abort();
}

int CBodyRun::Run(BOOL bCleanUp)
{
    m_Writer.Session().m_nExportStage = 7;
    m_bCleanUp = bCleanUp;
    m_Reuse.SetWriting(m_Writer.GetVersion(), m_bClip);
    // Texts and text fields write their text attributes in a template.
    m_Writer.m_bTemplate = m_bTemplate;
    if (m_Movie.GetAltKeyFrameCount() > 0) {
        m_bAltAlone = m_Movie.m_bPlayAltOnly;
        m_bAltOver = m_Movie.m_bOverlayAlt;
        m_nAltOffset = m_Movie.m_nAltOffset;
    }
    if (bCleanUp)
        m_Movie.CleanUpBeforeExport();
    else
        m_Movie.RepairLevelOrder();
    m_bDefineFirst = m_pProject->m_bLoadDefinitionsFirst || m_bClip;
    // The holder's frame scripts (a component's script) open the first
    // frame's script of its timeline; a component that shares a ready-made
    // clip has its script in its clip events instead, as the clip's timeline
    // serves every component placed from it.
    m_strClipPrefix.Empty();
    const auto* pSharing = dynamic_cast<const CShapeComponent*>(m_pHolder);
    if (m_pHolder && !(pSharing && pSharing->IsVersion8())) {
        for (int a = 0; a < m_pHolder->GetActionCount(); ++a) {
            CAction* pAction = m_pHolder->GetAction(a);
            if (pAction && pAction->IsComponentScript()) {
                CString text;
                pAction->GetScriptText(text);
                m_strClipPrefix += text + "\r\n";
            }
        }
    }
    // The pivots of rigidly turning symbols and the appearance counts of the
    // closing effects, second list first; then the colours of drawn symbols.
    m_Movie.RunExportPrepasses(m_bAltAlone, m_bAltOver);
    for (int k = 0; k < m_Movie.GetShapeParentCount(); ++k)
        if (CShapeParent* pParent = m_Movie.GetShapeParent(k))
            State(pParent).bPlaced = 0;
    SetUpDepths();
    TakeStageOrigin();
    if (!DefineAssetsUpFront())
        return 0;
    // Every per-frame shape's occurrence number for its effects.
    if (m_bAltAlone || m_bAltOver)
        m_Movie.NumberAllEffectInstances(1);
    if (!m_bAltAlone)
        m_Movie.NumberAllEffectInstances(0);

    const int mainCount = m_Movie.GetKeyFrameCount();
    const int altCount = m_Movie.GetAltKeyFrameCount();
    const int N = m_bAltAlone ? altCount : m_bAltOver ? std::max(altCount + m_nAltOffset, mainCount) : mainCount;
    const BOOL bMain = m_pProject->GetMainMovie() == &m_Movie;
    m_bMain = bMain;
    // Whether the movie or a clip inside it holds a component: the first
    // frame then carries the component library's code.
    m_bComponents = 0;
    if (bMain && !m_bFilePreloader && m_pDocProject) {
        m_pDocProject->m_bUsesComponents = 0;
        m_pDocProject->FindComponentUse(&m_Movie, &m_bComponents);
    }

    CheckIdsLeftInMovie(N);
    for (int i = 0; i < N; ++i) {
        int T = 0;
        const int planned = PlanKeyFrame(i, N, T);
        if (planned < 0)
            return 0;
        if (planned == 0)
            continue;
        for (auto& t : m_Tweens)
            if (!t->IsSkippedForExport() && t->m_bRemoveAtStart)
                Remove(*t);

        for (int j = 0; j <= T; ++j) {
            if (m_bControl && QxExport().writeStreamSoundBlocks)
                QxExport().writeStreamSoundBlocks(m_Writer);
            if (i == 0 && j == 0 && !m_bFilePreloader && !WriteBackground())
                return 0;
            for (size_t n = 0; n < m_Tweens.size(); ++n) {
                CExportTween* t = m_Tweens[n].get();
                if (t->IsSkippedForExport() || t->m_bKeep || j > t->GetTweenCount())
                    continue;
                int character = 0;
                CString name;
                m_pDefining = t;
                const BOOL bDefined = Define(*t, j, character, name);
                m_pDefining = nullptr;
                if (!bDefined)
                    return 0;
                if (CountingPastLastId())
                    return CountPastLastId(i, j, n + 1, T, N);
                Place(*t, j, character, name);
                if (m_Writer.HasFailed())
                    return Abort();
            }
            if (i == 0 && j == 0 && bMain && m_bFilePreloader && !m_bClip && !WriteFilePreloaderBar())
                return 0;
            if (i == 0 && j == 0 && bMain && !m_bFilePreloader && !m_bClip && !m_bAS3 && m_pDocProject) {
                const BOOL bInit = QxExport().writeClipInitActions ? QxExport().writeClipInitActions(*m_pDocProject, m_Writer)
                                                                   : m_pDocProject->WriteClipInitActions();
                if (!bInit)
                    return Abort();
            }
            if (m_bControl)
                m_Writer.WriteShowFrame();
            if (m_Writer.HasFailed())
                return Abort();
        }
        for (auto& t : m_Tweens) {
            if (t->IsSkippedForExport() || !t->m_bRemoveAtEnd)
                continue;
            Remove(*t);
            State(t->GetParent()).bPlaced = 0;
        }
        if (m_Writer.HasFailed())
            return Abort();
    }
    if (m_Writer.HasFailed())
        return Abort();
    if (!EndOneFrameMovie(bMain, N))
        return 0;

    // A motion-scripted object that first appears on the last key frame
    // needs the frames its script plays in.
    if (bMain && !m_bFilePreloader && mainCount > 0) {
        CKeyFrame* pLastFrame = m_Movie.GetKeyFrame(mainCount - 1);
        CKeyFrame* pBefore = mainCount >= 2 ? m_Movie.GetKeyFrame(mainCount - 2) : nullptr;
        for (int k = 0; pLastFrame && k < pLastFrame->GetShapeCount(); ++k) {
            ShapeByFrame* pShape = pLastFrame->GetShape(k);
            CShapeParent* pParent = pShape ? pShape->GetParentShape() : nullptr;
            if (pParent && pParent->HasMotionScriptFlag() && (!pBefore || !pBefore->UsesParent(pParent))) {
                WriteTrailingFrames(12);
                break;
            }
        }
    }
    m_Tweens.clear();
    m_Writer.m_strFrameScriptPrefix.Empty();
    return 1;
}

// Every clip timeline reachable from the movie: through the library for the
// main movie, through the clip objects of every movie; each once.
void CollectClipMovies(CZivProject& doc, CZivMovie* pMovie, std::vector<CZivMovie*>& movies, std::set<CZivMovie*>& seen)
{
    if (!pMovie || !seen.insert(pMovie).second)
        return;
    movies.push_back(pMovie);
    if (pMovie == doc.GetMainMovie())
        for (int k = 0; k < doc.m_LibMovieClips.GetSize(); ++k)
            CollectClipMovies(doc, doc.m_LibMovieClips[k], movies, seen);
    for (int k = 0; k < pMovie->GetShapeParentCount(); ++k)
        if (CShapeParent* pParent = pMovie->GetShapeParent(k))
            CollectClipMovies(doc, pParent->GetClipMovie(), movies, seen);
}

// For each definition of the timeline that is a mask, the lowest of the
// definitions it masks (its mask depth's count of the used ones directly
// below it); -1 for the others.
std::vector<int> LowestMasked(CZivMovie& movie, CZivMovie::CObjectUse& use)
{
    const int count = std::max(0, movie.GetShapeParentCount());
    std::vector<int> lowest(static_cast<size_t>(count), -1);
    for (int index = 0; index < count; ++index) {
        CShapeParent* pMask = movie.GetShapeParent(index);
        if (!pMask || !pMask->IsMask() || pMask->GetMaskDepth() < 1 || use.IsUnused(*pMask))
            continue;
        int counted = 0, k = index - 1;
        for (; k >= 0; --k) {
            CShapeParent* pBelow = movie.GetShapeParent(k);
            if (pBelow && !use.IsUnused(*pBelow) && ++counted == pMask->GetMaskDepth())
                break;
        }
        if (k >= 0)
            lowest[static_cast<size_t>(index)] = k;
    }
    return lowest;
}

} // namespace

BOOL QxPlacesBorderApart(CZivMovie& movie, const CShapeParent& d)
{
    const CGlyphHolder* pHolder = d.IsNonTextDefinition() ? d.GetGlyphHolder() : nullptr;
    const ShapeByFrame* pDrawing = pHolder ? pHolder->GetCurrentShape() : nullptr;
    if (!pDrawing || pDrawing->GetBorderThickness() <= 0 || !pDrawing->IsFilled() || d.IsMask()
        || d.GetFilterEffectCount() >= 1 || d.GetBlendMode() >= 2 || d.IsCachedAsBitmap() || d.HasMotionScriptFlag()
        || d.Has3dEffectFlag())
        return FALSE;
    // What an instance adds to the drawing's fill and to its border: the
    // same terms show both as the canvas paints them.
    const auto terms = [](int transparency, COLORREF colour, int ownTransparency, COLORREF own) {
        return std::tuple{transparency - ownTransparency, GetRValue(colour) - GetRValue(own),
                          GetGValue(colour) - GetGValue(own), GetBValue(colour) - GetBValue(own)};
    };
    BOOL bApart = FALSE;
    const auto look = [&](CKeyFrame* pFrame) {
        for (int k = 0; pFrame && k < pFrame->GetShapeCount(); ++k) {
            const ShapeByFrame* pShape = pFrame->GetShape(k);
            if (!pShape || pShape->GetParentShape() != &d)
                continue;
            bApart = bApart
                     || terms(pShape->GetBodyTransparency(), pShape->GetBodyColor(), pDrawing->GetBodyTransparency(),
                              pDrawing->GetBodyColor())
                            != terms(pShape->GetBorderTransparency(), pShape->GetBorderColor(),
                                     pDrawing->GetBorderTransparency(), pDrawing->GetBorderColor());
        }
    };
    for (int i = 0; i < movie.GetKeyFrameCount(); ++i)
        look(movie.GetKeyFrame(i));
    for (int i = 0; i < movie.GetAltKeyFrameCount(); ++i)
        look(movie.GetAltKeyFrame(i));
    return bApart;
}

std::vector<int> QxMaskClipReach(CZivMovie& movie)
{
    std::vector<int> reach(static_cast<size_t>(std::max(0, movie.GetShapeParentCount())), 0);
    CZivMovie::CObjectUse use(movie);
    const std::vector<int> lowest = LowestMasked(movie, use);
    for (size_t index = 0; index < lowest.size(); ++index)
        for (int k = lowest[index]; k >= 0 && k < static_cast<int>(index); ++k)
            if (CShapeParent* pBelow = movie.GetShapeParent(k);
                pBelow && !use.IsUnused(*pBelow) && QxPlacesBorderApart(movie, *pBelow))
                ++reach[index];
    return reach;
}

std::vector<int> QxDepthNumbers(CZivMovie& movie)
{
    const int count = std::max(0, movie.GetShapeParentCount());
    std::vector<int> depths(static_cast<size_t>(count), 0);
    CZivMovie::CObjectUse use(movie);
    // A mask clips the depths from its own up to its clip depth, so it lies
    // below what it masks: the lowest of the definitions it masks leaves the
    // depth under its own free for the mask, as a drop shadow does.
    const std::vector<int> lowestMasked = LowestMasked(movie, use);
    std::vector<char> reserved(static_cast<size_t>(count), 0);
    for (const int k : lowestMasked)
        if (k >= 0)
            reserved[static_cast<size_t>(k)] = 1;
    int s = 0, t = 0, u = 0, m = 0;
    for (int index = 0; index < count; ++index) {
        CShapeParent* pParent = movie.GetShapeParent(index);
        if (!pParent)
            continue;
        if (pParent->HasShadow())
            ++s;
        if (reserved[static_cast<size_t>(index)])
            ++m;
        depths[static_cast<size_t>(index)] = index + s + t - u + m;
        if (pParent->GetFieldScrollBar() || QxPlacesBorderApart(movie, *pParent))
            ++t;
        if (use.IsUnused(*pParent))
            ++u;
    }
    // The mask's own number places it (its number less its mask depth, plus
    // one) on the free depth, and its clip depth on the highest it masks.
    for (int index = 0; index < count; ++index)
        if (const int lowest = lowestMasked[static_cast<size_t>(index)]; lowest >= 0)
            depths[static_cast<size_t>(index)] =
                depths[static_cast<size_t>(lowest)] + movie.GetShapeParent(index)->GetMaskDepth() - 1;
    return depths;
}

std::vector<int> QxBonesDepthNumbers(CZivMovie& movie, const std::vector<int>& shapeDepths)
{
    const int count = std::max(0, movie.GetBonesParentCount());
    std::vector<int> depths(static_cast<size_t>(count), 0);
    CZivMovie::CObjectUse use(movie);
    // The first depth past every used definition of the timeline (its
    // scroll bar included): 0 when the key frames hold bones alone.
    int top = 0;
    for (int index = 0; index < movie.GetShapeParentCount(); ++index) {
        CShapeParent* pParent = movie.GetShapeParent(index);
        if (pParent && static_cast<size_t>(index) < shapeDepths.size() && !use.IsUnused(*pParent))
            top = std::max(top, shapeDepths[static_cast<size_t>(index)] + 1
                                    + (pParent->GetFieldScrollBar() || QxPlacesBorderApart(movie, *pParent) ? 1 : 0));
    }
    // The used bones above them, one depth each, by their stacking levels.
    std::vector<int> used;
    for (int index = 0; index < count; ++index)
        if (CShapeParent* pBone = movie.GetBonesParent(index); pBone && !use.IsUnused(*pBone))
            used.push_back(index);
    std::stable_sort(used.begin(), used.end(), [&movie](int a, int b) {
        return movie.GetBonesParent(a)->GetLevel() < movie.GetBonesParent(b)->GetLevel();
    });
    for (size_t rank = 0; rank < used.size(); ++rank)
        depths[static_cast<size_t>(used[rank])] = top + static_cast<int>(rank);
    return depths;
}

void CZivProject::FindComponentUse(CZivMovie* pMovie, BOOL* pFound)
{
    const bool bFound = WalkMovieTree(pMovie, [](const CZivMovie& movie) {
        for (int k = 0; k < movie.GetShapeParentCount(); ++k)
            if (const CShapeParent* pParent = movie.GetShapeParent(k); pParent && pParent->IsComponentDefinition())
                return true;
        return false;
    });
    if (bFound) {
        if (pFound)
            *pFound = 1;
        m_bUsesComponents = 1;
    }
}

BOOL CZivProject::WriteClipInitActions()
{
    CExportSwf0* pWriter = CSwfExportRun::WriterOf(this);
    CZivMovie* pMain = GetMainMovie();
    if (!pWriter || !pMain)
        return 1;
    std::vector<CZivMovie*> movies;
    std::set<CZivMovie*> seen;
    CollectClipMovies(*this, pMain, movies, seen);
    for (CZivMovie* pMovie : movies) {
        pMovie->m_bInitClipDetermined = 0;
        pMovie->m_nInitClipOrder = -1;
    }
    m_InitClipMovies.RemoveAll();
    for (CZivMovie* pMovie : movies) {
        if (pMovie != pMain)
            pMovie->CheckInitClip();
    }
    // Lowest order first; movies of the same order in the order they were found.
    std::vector<CZivMovie*> ordered(m_InitClipMovies.GetData(), m_InitClipMovies.GetData() + m_InitClipMovies.GetSize());
    std::stable_sort(ordered.begin(), ordered.end(), [](const CZivMovie* a, const CZivMovie* b) {
        return a->m_nInitClipOrder < b->m_nInitClipOrder;
    });
    for (CZivMovie* pMovie : ordered) {
        if (pWriter->HasFailed())
            break;
        pMovie->WriteInitClipActions();
    }
    m_InitClipMovies.RemoveAll();
    return pWriter->HasFailed() ? 0 : 1;
}

namespace {

// The clip whose timeline each movie of the tree is (the first that shows it).
using HolderMap = std::unordered_map<const CZivMovie*, const CShapeParent*>;

HolderMap HoldersOfTimelines(const CZivMovie& root)
{
    HolderMap holders;
    WalkMovieTree(&root, [&](const CZivMovie& m) {
        for (int i = 0; i < m.GetShapeParentCount(); ++i)
            if (const CShapeParent* p = m.GetShapeParent(i); p && p->GetClipMovie())
                holders.emplace(p->GetClipMovie(), p);
        return false;
    });
    return holders;
}

// A half pixel of the stage in a timeline's coordinates, in twips.
struct HalfPixel
{
    double x = 0.0, y = 0.0;
};

// The stage's half pixel in the coordinates of the clip's timeline: where
// every instance of the clip, in every timeline of the tree, is placed
// turned and grown alike, with no effect or motion path to turn or grow it
// from frame to frame, and so are the clips that hold it, the canvas draws
// the odd borders of the clip's drawing half a pixel right of and below
// their outlines on the stage's pixels, which is that half pixel brought
// back through the placements. None where the instances stand differently.
std::optional<HalfPixel> HalfPixelInClip(const CZivMovie& root, const HolderMap& holders, const CShapeParent& clip,
                                         int depth)
{
    constexpr int kDeepest = 8;
    // Instances whose half pixels lie within this of each other (twips)
    // show the border on the same pixels.
    constexpr double kAlike = 1.0;
    if (depth > kDeepest || clip.GetTransitionCount() > 0 || clip.GetSpinRotateCount() > 0 || clip.GetMotionPath())
        return std::nullopt;
    // Each holder of a timeline is weighed once, however many of its
    // instances the timeline's key frames hold.
    std::unordered_map<const CShapeParent*, std::optional<HalfPixel>> holderHalf;
    const auto halfOfTimeline = [&](const CZivMovie& movie) -> std::optional<HalfPixel> {
        const POINT stage = CExportSwf0::OddBorderShift(1);
        if (&movie == &root)
            return HalfPixel{static_cast<double>(stage.x), static_cast<double>(stage.y)};
        const auto found = holders.find(&movie);
        if (found == holders.end())
            return std::nullopt;
        const auto [it, fresh] = holderHalf.emplace(found->second, std::nullopt);
        if (fresh)
            it->second = HalfPixelInClip(root, holders, *found->second, depth + 1);
        return it->second;
    };
    std::optional<HalfPixel> half;
    const bool bApart = WalkMovieTree(&root, [&](const CZivMovie& movie) {
        return AnyKeyFrameShape(movie, [&](const ShapeByFrame& shape) {
            if (shape.GetParentShape() != &clip)
                return false;
            const std::optional<HalfPixel> outer = halfOfTimeline(movie);
            // The instance maps (x, y) of the clip to (a x + d y, c x + b y).
            const double a = shape.GetMatrixA(), b = shape.GetMatrixB(), c = shape.GetMatrixC(),
                         d = shape.GetMatrixD();
            const double det = a * b - c * d;
            if (!outer || !(std::fabs(det) > 1e-6))
                return true;
            const HalfPixel mine{(b * outer->x - d * outer->y) / det, (a * outer->y - c * outer->x) / det};
            if (!half)
                half = mine;
            return std::fabs(mine.x - half->x) > kAlike || std::fabs(mine.y - half->y) > kAlike;
        });
    });
    if (bApart)
        return std::nullopt;
    return half;
}

} // namespace

int CZivMovie::ExportSwfBody(CShapeParent* pHolder, int* pCounter, BOOL bCleanUp, BOOL bFilePreloader,
                             BOOL bTemplate, BOOL bClip, BOOL bDefinitionsPass, BOOL bFramesPass)
{
    // The body is written by the export run under way.
    if (!pCounter || !CSwfExportRun::WriterOf(QxProjectOfMovie(this)))
        return 0;
    // A clip's timeline moves its odd borders by the stage's half pixel as
    // its instances' placements bring it back; it keeps them on their
    // outlines where the instances stand differently, which would turn and
    // grow the half pixel with them.
    CExportSwf0& writer = *CSwfExportRun::WriterOf(QxProjectOfMovie(this));
    const POINT outer = writer.m_OddBorderHalfPixel;
    const CZivProject* pProject = QxProjectOfMovie(this);
    if (pHolder) {
        const CZivMovie* pMain = pProject ? pProject->GetMainMovie() : nullptr;
        const std::optional<HalfPixel> half =
            pMain ? HalfPixelInClip(*pMain, HoldersOfTimelines(*pMain), *pHolder, 0) : std::nullopt;
        writer.m_OddBorderHalfPixel = half ? POINT{static_cast<LONG>(std::lround(half->x)),
                                                   static_cast<LONG>(std::lround(half->y))}
                                           : POINT{0, 0};
    }
    CBodyRun run(*this, pHolder, pCounter, bFilePreloader, bTemplate, bClip, bDefinitionsPass, bFramesPass);
    const int result = run.Run(bCleanUp);
    writer.m_OddBorderHalfPixel = outer;
    return result;
}

// The writer's button of a timeline, the one step of CExportSwf0 that reads
// the model: it stands here, beside the run that walks the timelines, so that
// the writer itself includes nothing of the model.
void CExportSwf0::WriteButtonFromTimeline(int character, CZivMovie* pTimeline, int hitId, int hitDepth, int hitX,
                                          int hitY, BOOL bPatch)
{
    BeginTag(kTagDefineButton2);
    WriteU16(character);
    WriteU8(0);   // TrackAsMenu
    CheckCapacity();
    const int offsetField = m_nWritePos;
    WriteU16(0);  // ActionOffset
    // The state frames: the first three key frames that are frames.
    std::vector<CKeyFrame*> states;
    for (int k = 0; pTimeline && k < pTimeline->GetKeyFrameCount() && states.size() < 3; ++k)
        if (CKeyFrame* pFrame = pTimeline->GetKeyFrame(k); pFrame && !pFrame->IsMarked())
            states.push_back(pFrame);
    states.resize(3, nullptr);
    const auto shapeCount = [](const CKeyFrame* pFrame) { return pFrame ? pFrame->GetShapeCount() : 0; };
    if (shapeCount(states[0]) > 0) {
        int upFlags = kButtonStateUp;
        if (shapeCount(states[1]) == 0)
            upFlags |= kButtonStateOver;
        if (shapeCount(states[2]) == 0)
            upFlags |= kButtonStateDown;
        if (hitId == 0)
            upFlags |= kButtonStateHitTest;
        const int flags[3] = {upFlags, kButtonStateOver, kButtonStateDown};
        for (int state = 0; state < 3; ++state)
            for (int k = 0; k < shapeCount(states[state]); ++k)
                if (ShapeByFrame* pShape = states[state]->GetShape(k))
                    pShape->WriteSwfPlacement(this, flags[state]);
    }
    if (hitId != 0) {
        const int matrix[6] = {kMatrixNoScale, 0, 0, kMatrixNoScale, hitX * 20, hitY * 20};
        WriteButtonRecord(kButtonStateHitTest, hitId, hitDepth, matrix, nullptr);
    }
    WriteU8(0);   // CharacterEndFlag
    if (bPatch) {
        CheckCapacity();
        const int offset = m_nWritePos - offsetField;
        SaveAndSeek(offsetField);
        WriteU16(offset);
        RestorePosition();
    }
}
