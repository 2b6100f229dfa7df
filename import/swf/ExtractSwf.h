// The import of a SWF file as an editable movie: its shapes become drawn
// symbols with their fills and borders, its display list becomes key frames
// of the project's current movie from the start frame on, one undo step
// "Import SWF" each, with the placements' matrices and colour transforms and
// the frames' labels. A ShowFrame that follows a change commits a key frame;
// one without changes adds a tween frame to the last key frame.
//
// The run writes the project model only; the window that shows its progress
// and warnings is the report it is given.
#pragma once

#include "import/swf/ActionTranslator.h"
#include "import/swf/InputScript.h"
#include "import/swf/SwfImportFonts.h"
#include "import/swf/SwfImportMedia.h"
#include "import/swf/TagObjects.h"
#include "model/ScriptActionMaker.h"
#include "model/ShapeWVByFrame.h"

#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include <memory>
#include <unordered_map>
#include <vector>

class CButtonTagObject;
class CCharGlyph;
class CShapeFont;
class CKeyFrame;
class CShapeBitmap;
class CShapeParent;
class CSwfSound;
class CZivMovie;
class CZivMovieHolder;
class CZivProject;
class ShapeByFrame;
class ShapeWVByFrame;
class CNSidedTagObject;
class CTextTagObject;

// The name of an event and its bits in a SWF event word.
struct SwfEventName
{
    DWORD bits;
    const char* name;
};
// The names of the table's events whose bits are set, in the table's order,
// separated by ", ".
CString SwfEventNames(DWORD events, const SwfEventName* table, size_t count);

class CExtractSwf : public CInputScript
{
public:
    // Into the project's current movie, from the key frame index on; the
    // edit number goes to every committed frame's undo step. With
    // bUseSwfSize the project takes the SWF's width, height and rate.
    CExtractSwf(CZivProject& project, int startFrame, int objectNumber, BOOL bUseSwfSize);
    ~CExtractSwf() override;

    // Tables never hold more than this many tag objects or placements.
    static constexpr size_t kMostObjects = 2000;
    // The pixels of all the bitmaps of one file (about nine bytes each
    // once decoded and made an image); bitmaps past it are left out.
    static constexpr size_t kMostImportPixels = 64u * 1024u * 1024u;
    // Another total than kMostImportPixels (at most it).
    void SetMostImportPixels(size_t pixels) { m_nMostImportPixels = std::min(pixels, kMostImportPixels); }
    // A movie holds at most this many objects; one more stops the import.
    static constexpr int kMostShapeParents = 1995;
    // Sprites defined inside sprites deeper than this are left out.
    static constexpr int kMostSpriteNesting = 32;
    // The key frames made and the objects they hold, of all timelines
    // together (each key frame counts as kKeyFrameWeight objects): a file
    // of a few kilobytes can move one object in each of thousands of
    // frames while two thousand others are shown, and every key frame
    // takes a copy of each. One more frame past it stops the import; what
    // was read stays.
    static constexpr size_t kMostFrameObjects = 4000000;
    static constexpr size_t kKeyFrameWeight = 8;
    // Another total than kMostFrameObjects (at most it).
    void SetMostFrameObjects(size_t objects) { m_nMostFrameObjects = std::min(objects, kMostFrameObjects); }

    // ------------------------------------------------------------------
    // For the tag objects.
    CZivProject& Project() const { return m_project; }
    CZivMovie* TargetMovie() const { return m_pMovie; }
    // The holder of the movie the timeline being read goes into: the
    // project's current one at the top; none inside a sprite, whose movie
    // gets its holders where it is placed.
    CZivMovieHolder* TargetMovieHolder() const;
    // Adds the shape of the placement (none: of whichever placement holds
    // it when the frame is shown) to the frame under construction; FALSE
    // (and the import stops) when the frame already holds its definition.
    BOOL AddToFrame(ShapeByFrame* pShape, CPlaceObject* pPlacement = nullptr);
    // Puts the placement's matrix on an instance: scale and rotate terms,
    // translation in pixels (twips × 0.05).
    static void ApplyMatrix(ShapeByFrame* pShape, const SwfMatrix& m);
    // The colour transform on an instance, from its definition's colour,
    // so that repeated transforms never compound: each channel times the
    // multiplier / 256, plus the add term, limited to 0 to 255.
    void ApplyColorTransform(ShapeByFrame* pShape, const SwfCxform& c) const;
    BOOL KeepGoing() const { return m_bKeepGoing; }
    // The script (when there is one) as an "Action Script" action of the
    // symbol: a button's or a clip's handlers.
    void AttachScript(CShapeParent* pSymbol, QxScriptPlace place, const CString& script);
    // The first tag object of the character id when no placement took it
    // yet, else none.
    CTagObject* FindUnusedTagObject(int id) const;
    // The first embedded font of the id, or none.
    CFontTagObject* FindFontTagById(int id) const;
    // A definition joining the target movie fills with that movie's own
    // bitmap of its fill's character: the first use takes the import's
    // bitmap into the movie, a use from a further movie a copy of it.
    void TakeFillBitmap(CShapeParent* pParent);

protected:
    BOOL BeginTags() override;
    void EndTags() override;
    void OnTag(int code, BOOL bSprite, int depth) override;

private:
    // Tags
    void OnDefineShape(BOOL bAlpha, int version);
    void OnPlaceObject();
    // PlaceObject2, or PlaceObject3 whose filters, blend mode and bitmap
    // caching are read past (a count of them is reported).
    void OnPlaceObject2(BOOL bPlace3);
    // Reads past a placement's filter list, giving the count of its
    // filters; FALSE (after a report line) when it does not fit the tag.
    BOOL SkipFilterList(int& count);
    void OnRemoveObject(BOOL bByDepth);
    void OnFrameLabel();
    void OnDefineSprite(int depth);
    void ShowFrame();
    void OnEnd();
    void OnSkipped(int code);
    // Bitmaps (SwfImportBitmaps.cpp)
    void OnJpegTables();
    void OnDefineBitsTag(int code);
    // Sounds (SwfImportSounds.cpp)
    void OnDefineSound();
    void OnStartSound();
    void OnSoundStreamHead();
    void OnSoundStreamBlock();
    // Copies MPEG Layer III frames from the read position to the tag's end
    // (appended to out when given): FALSE after a report line at a header
    // that is not one. The rate of the first frame, the duration of bytes.
    BOOL CopyMp3Frames(std::vector<BYTE>* pOut, int& rate, float& duration, DWORD& bytes);
    void FinishStreamSound();
    // The sounds of the frame under construction go to the key frame.
    void CommitFrameSounds(CKeyFrame* pFrame);
    // A file name for the n-th extracted asset ("_Img", "_Aud").
    CString ExtractedStem(const char* kind, int n) const;
    // The bitmap imported under the character id, or none.
    CShapeBitmap* FindBitmap(int id) const;
    // What no placement took frees what it built, the bitmaps last.
    void ReleaseUnusedAssets();
    void OnDoAction();
    // The clip event records of a PlaceObject2 as "onClipEvent (...) {"
    // handlers; the frame's script read so far is kept.
    CString ReadClipActions();
    // The names of the clip events whose bits are set, separated by ", ".
    static CString ClipEventNames(DWORD events);
    // The frame script read since the last commit goes to the key frame as
    // an "Action Script" action.
    void CommitFrameScript(CKeyFrame* pFrame);
    void OnDefineButton(BOOL bButton2);
    void ReadButtonRecords(CButtonTagObject& button, BOOL bButton2);
    void OnDefineFont();
    void OnDefineFontInfo(BOOL bInfo2);
    void OnDefineFont2(BOOL bFont3);
    CFontTagObject* AddFontTag(int id);
    // The glyphs at the offsets from the table's start, in pixels at the
    // scale (the em square is 51.2 pixels).
    void ReadGlyphs(CShapeFont& font, size_t tableStart, const std::vector<size_t>& offsets, double scale);
    // The code table of a font's first count glyphs, 16-bit codes when wide.
    void ReadCodeTable(CShapeFont& font, size_t count, BOOL bWide);
    // One record of a glyph's outline; TRUE at the end record.
    BOOL ReadGlyphRecord(CCharGlyph& glyph, int& penX, int& penY, double scale);

    // Shapes
    // The fill and line style arrays; from version 4 the line styles carry
    // caps, joins and fills of their own.
    void ReadStyles(BOOL bAlpha, int version);
    std::unique_ptr<CFillStyle> ReadFillStyle(BOOL bAlpha);
    BOOL ReadShapeRecord(int& penX, int& penY, BOOL bAlpha, int version);
    // The edge records from the read position up to the next other record
    // (or near the tag's end), as ReadShapeRecord reads them, with the
    // reader's place kept in a local; only while a path is being drawn.
    void ReadEdgeRun(int& penX, int& penY);
    // One edge record after its edge bit: the pen moves to its end; TRUE
    // for a curve, whose control point is set.
    BOOL ReadEdge(int& penX, int& penY, int& controlX, int& controlY);
    // The edge after its straight flag and bit count (the low 5 bits of head).
    BOOL ReadEdgeBody(DWORD head, int& penX, int& penY, int& controlX, int& controlY);
    // Two signed fields of the same width, in their order.
    void ReadSignedPair(int bits, int& first, int& second);
    void StartPath();
    void FinishPath();
    // The style on the path's drawing; a bitmap fill's translation is kept
    // with the drawing's definition for its first placement.
    void ApplyFill(const CFillStyle& style);
    void AddEdgeVertex(float x, float y, float cx, float cy, bool bCurve, bool bRestart);
    void ApplyLineStyle(const CLineStyle& style);

    // Placement
    void PlaceCharacter(int characterId, int depth, const SwfPlacement& args, BOOL bCxform, const SwfCxform& cxform,
                        BOOL bRatio, BOOL bMove);
    CPlaceObject* AddPlacement(int depth, int characterId);
    // The placement's next shape: a clone of its latest one in the frame
    // under construction; FALSE (the import stops) when the frame refuses.
    BOOL CloneIntoFrame(CPlaceObject& placement);
    // A later matrix of the placement on its shape: a morph's outline and
    // bitmap fill take its scale and turn, as at the morph's first
    // placement; any other shape takes it as ApplyMatrix puts it.
    void MovePlacedShape(CPlaceObject& placement, ShapeByFrame* pShape, const SwfMatrix& m) const;
    // The morphs at the depth stepped to the ratio (the frame unchanged).
    // A tween's frames step a morph evenly: a step that parts from the pace
    // of its first ends the tween at the frame last shown.
    void StepMorphs(int depth, int ratio);
    // Whether the placement's morph at the ratio in the frame being read
    // parts from the pace of its tween's frames.
    BOOL PartsFromPace(const CPlaceObject& placement, int ratio) const;
    // A morph that the frame being read leaves where it stood, short of
    // where its pace takes it: the tween ends at the frame last shown.
    void EndStandingMorphTween();
    // The frame last shown becomes a key frame, the morphs stepped in the
    // frame being read at their ratios before.
    void KeyTheFrameBeforeTheSteps();
    // Each morph's shape in the frame under construction at the ratio its
    // steps left it.
    void TakeMorphRatios();
    // A tween of morph steps that no later key frame ends (the movie ends,
    // or the morph at the depth is removed short of its end): the frame
    // last shown becomes a key frame, the morph at that ratio, so that its
    // steps play. Only when nothing changed the frame being read yet.
    void EndMorphTween(int depth = -1);
    // Frames shown unchanged after the last of several key frames: the last
    // of them becomes a key frame, so that they play.
    void EndStillFrames();
    // Frames shown unchanged hold the objects where they stand, where the
    // in-between frames of their key frame would carry an object toward the
    // move or colour change of the frame being read: the frame last shown
    // becomes a key frame first. Only when nothing changed the frame being
    // read yet and an object stands at the depth.
    void EndHeldFrames(int depth);
    // The frame last shown becomes a key frame that ends the tween of the
    // one before; what the frame being read gave so far waits.
    void KeyTheLastShownFrame();
    // The placement's shape of the frame under construction leaves it.
    void TakeOutOfFrame(CPlaceObject& placement);
    void RemovePlacementsWhere(bool (*match)(const CPlaceObject&, int), int value);
    // The placements at the depth, in table order (none: an empty list).
    const std::vector<CPlaceObject*>& PlacementsAt(int depth) const;
    void ClearPlacements();
    void CommitFrame();
    // The next key frame of the movie (objects: what it counts against
    // kMostFrameObjects), with its undo step; none when the import stops
    // at the limit.
    CKeyFrame* NextKeyFrame(size_t objects);
    // The shapes of the frame under construction that the key frame holds
    // leave it (with their placements).
    void TakeOutShapesOf(const CKeyFrame& frame);
    // The translation of a placement, with the stage origin of the main
    // movie added.
    SwfMatrix WithOrigin(SwfMatrix m) const;
    BOOL AddTagObject(std::unique_ptr<CTagObject> pTag);
    void ClearWorkFrame();

    friend class CNonTextTagObject;

    CZivProject& m_project;
    CZivMovie* m_pMovie = nullptr;
    int m_nStartFrame;
    int m_nObjectNumber;
    BOOL m_bUseSwfSize;
    int m_nOriginX = 0;   // twips
    int m_nOriginY = 0;

    // Timeline state
    BOOL m_bFrameChanged = TRUE;
    int m_nFramesSinceKey = 0;
    BOOL m_bMorphPaced = FALSE;     // a morph of the tween has a pace
    BOOL m_bStepsInFrame = FALSE;   // a morph stepped in the frame being read
    int m_nKeyFramesMade = 0;
    int m_nFrameBase = 0;
    size_t m_nFrameObjects = 0;   // made so far, as kMostFrameObjects counts them
    size_t m_nMostFrameObjects = kMostFrameObjects;
    BOOL m_bPastFrameObjects = FALSE;
    CString m_strFrameLabel;

    // The frame under construction: shapes not yet in a key frame (owned),
    // with the placement of each (none: not known). Shapes enter it only
    // through AddToFrame, which keeps the two lists together.
    std::vector<ShapeByFrame*> m_WorkFrame;
    std::vector<CPlaceObject*> m_WorkPlacements;
    // For each definition, the frame under construction it was last added
    // to: the frame's number is m_nWorkNumber, numbers are never used again.
    // Asked once for every shape of every frame: each definition has a
    // place of its own, found by one probe into a flat table, or taken
    // from the placement that asked for the same definition before (a
    // shape carried over from frame to frame keeps its definition).
    class CFrameOfParent
    {
    public:
        unsigned& operator[](const CShapeParent* pParent) { return m_Frames[PlaceOf(pParent)]; }
        unsigned& ForPlacement(CPlaceObject& placement, const CShapeParent* pParent)
        {
            if (placement.framedParent != pParent || !pParent) {
                placement.framedPlace = PlaceOf(pParent);
                placement.framedParent = pParent;
            }
            return m_Frames[placement.framedPlace];
        }

    private:
        unsigned PlaceOf(const CShapeParent* pParent);
        std::vector<std::pair<const CShapeParent*, unsigned>> m_Slots;   // a definition and its place
        std::vector<unsigned> m_Frames;                                  // by place
        size_t m_nUsed = 0;
    };
    CFrameOfParent m_FrameOfParent;
    unsigned m_nWorkNumber = 1;
    unsigned m_nLastWorkNumber = 1;
    // A new, empty frame under construction.
    void StartWorkFrame();
    // AddToFrame's refusal of a definition the frame already holds: a
    // report line, and the import stops.
    void RefuseSecondUse();
    // The frame's shapes in the order of their placements' depths.
    void SortWorkFrameByDepth();
    struct DepthEntry
    {
        int depth;
        ShapeByFrame* shape;
        CPlaceObject* placement;
    };
    std::vector<DepthEntry> m_DepthEntries, m_DepthMerged;
    std::vector<int> m_WorkDepths;
    std::vector<size_t> m_DepthRunEnds;

    // Masks: a placement with a clip depth hides its own shape and shows
    // the objects at the depths above it, up to the clip depth, only
    // inside it. The program's mask lies above the shapes it covers and
    // counts them, for its whole life: each frame that holds it is noted;
    // a key frame that reaches other shapes than the one before shows the
    // placement under a definition of its own (a mask of its own). At the
    // end of the movie each becomes such a mask, else it stays a plain
    // shape (with a report line).
    struct ClipMask
    {
        CZivMovie* movie;
        CShapeParent* mask;
        std::vector<CShapeParent*> members;   // bottom to top
        BOOL bPlain;                          // cannot be made a mask
        const CShapeParent* family;           // the placement's first definition
    };
    std::vector<ClipMask> m_ClipMasks;
    std::unordered_map<const CShapeParent*, size_t> m_ClipMaskAt;   // by mask
    // The masks of the frame under construction (sorted by depth) and the
    // shapes each covers.
    void NoteClipMasks();
    // The placement's shape (at place in the frame under construction)
    // shown from this frame on under a new definition like its own, with a
    // level of its own: the new shape, or none (the shape is kept).
    ShapeByFrame* ShowUnderNewDefinition(CPlaceObject& placement, size_t place);
    // The key frame shown before the frame under construction ends its
    // tween at the frame shown last: that frame becomes a key frame of the
    // same shapes, each morph at the ratio it had there (so that a morph
    // that goes on under a new definition from the frame under
    // construction steps over the tween frames before it). FALSE when
    // there is no such tween frame.
    BOOL KeyTheFrameShownLast();
    // The movie's masks made masks over what they cover, or left plain.
    void FinishClipMasks(CZivMovie* pMovie);
    // Levels for the masks of FinishClipMasks that are not plain, from the
    // levels as they stand: a mask whose shapes cannot take levels that
    // only they hold between its own and the lowest of them is made plain.
    // FALSE when the levels given turned out to reach a shape some mask
    // does not count, or to miss one it does: those masks are failing.
    BOOL ArrangeMaskLevels(CZivMovie* pMovie, std::vector<ClipMask>& masks,
                           const std::unordered_map<const CShapeParent*, int>& uses,
                           const std::unordered_map<const CShapeParent*, size_t>& maskAt,
                           std::vector<BOOL>& failing);

    std::vector<std::unique_ptr<CTagObject>> m_TagObjects;
    // The same definitions by id, each id's in table order: a placement
    // looks at those of its id only. Kept by AddTagObject and
    // EraseTagObject.
    std::unordered_map<int, std::vector<CTagObject*>> m_TagObjectsById;
    void EraseTagObject(size_t index);
    // The display list in table order, and its placements by depth (in
    // table order at one depth). Change it only through AddPlacement and
    // RemovePlacementsWhere, which keep the two together.
    std::vector<std::unique_ptr<CPlaceObject>> m_Placements;
    std::map<int, std::vector<CPlaceObject*>> m_PlacementsAtDepth;
    std::vector<std::unique_ptr<CPlaceObject>> m_Removed;
    int m_nSpritesTooDeep = 0;
    BOOL m_bMainEnded = FALSE;           // the main timeline's End was read
    std::set<int> m_LeftOutIds;          // definitions past the table's limit
    int m_nDefinitionsLeftOut = 0;
    int m_nPlacementsLeftOut = 0;

    // The shape being read
    int m_nDefinitionId = 0;
    int m_ShapeBounds[4] = {0, 0, 0, 0};   // x min, x max, y min, y max (twips) of the shape being read
    std::vector<std::unique_ptr<CFillStyle>> m_FillStyles;
    std::deque<CLineStyle> m_LineStyles;   // a deque: selected styles stay where they are
    size_t m_nFillBase = 0;   // later indices count from the newest arrays
    size_t m_nLineBase = 0;
    int m_nFillBits = 0;
    int m_nLineBits = 0;
    const CFillStyle* m_pFillStyle = nullptr;
    // The fill styles the shape's records chose for each side of its edges
    // (null for none).
    const CFillStyle* m_pFill0Side = nullptr;
    const CFillStyle* m_pFill1Side = nullptr;
    const CLineStyle* m_pLineStyle = nullptr;
    ShapeWVByFrame* m_pCurrentShape = nullptr;
    // The current shape's vertices as they are read, handed to it whole
    // when its path ends (FinishPath).
    std::vector<QxOutlineVertex> m_Outline;
    BOOL m_bFilled = FALSE;
    BOOL m_bPathStarted = FALSE;
    BOOL m_bOutlines = FALSE;   // the path holds more than one outline
    float m_fStartX = 0.0f, m_fStartY = 0.0f;

    std::map<int, int> m_Skipped;   // tag code, times
    int m_nBitmapFills = 0;
    // The bitmap fills read before their bitmap, and the drawings each
    // filled (CBitmapFillStyle::m_OnWithoutBitmap).
    struct LateBitmapFill
    {
        int bitmapId;
        SwfMatrix matrix;
        std::vector<ShapeByFrame*> drawings;
    };
    std::vector<LateBitmapFill> m_LateBitmapFills;
    // The bitmap just read to the drawings of the fills that named it before
    // it came, where those drawings are not placed yet.
    void FillLateDrawings(int id, CShapeBitmap* pBitmap);
    int m_nSquareLineEnds = 0;   // line styles whose caps or join are not round
    int m_nPatternLines = 0;     // line styles filled with a gradient or bitmap

    // Bitmaps and sounds
    std::vector<BYTE> m_JpegTables;   // the file's JPEGTables (the first one)
    BOOL m_bJpegTablesSet = FALSE;
    size_t m_nBitmapPixels = 0;     // decoded so far
    size_t m_nMostImportPixels = kMostImportPixels;
    int m_nBitmapsPastLimit = 0;
    // Bitmaps and sounds have lists of their own, searched by character id;
    // the limit of the character table leaves them out.
    std::vector<std::unique_ptr<CImageTagObject>> m_ImageTags;
    std::vector<std::unique_ptr<CSoundTagObject>> m_SoundTags;
    int m_nSoundTags = 0;
    std::vector<CSwfSound*> m_WorkSounds;   // started in the frame under construction
    BOOL m_bWorkStream = FALSE;             // ... the first of them is a stream
    CSwfSound* m_pStreamSound = nullptr;    // the stream being assembled
    CString m_strStreamPath;
    std::vector<BYTE> m_StreamBytes;
    DWORD m_nStreamBytes = 0;               // audio bytes, headers not counted
    // Frame, button and clip actions become script text.
    CSwfActionTranslator m_Actions;
    int m_nScriptsLost = 0;   // scripts with no way to become actions
    int m_nPlacementExtrasLost = 0;   // PlaceObject3 filters, blend modes and hidings drawn without

    // Embedded fonts until a text takes them.
    std::vector<std::unique_ptr<CFontTagObject>> m_Fonts;

    // ------------------------------------------------------------------
    // Texts, text fields and morph shapes (SwfImportTexts.cpp,
    // SwfImportMorphs.cpp).
public:
    // The embedded font of the id that the movie took (none: that no movie
    // took yet), or none.
    CFontTagObject* FindFontTag(int id, const CZivMovie* pMovie) const;
    // A font asset of the installed face (fontconfig's match when the face
    // is not installed) with glyphs for the text: the target movie's own
    // when it has one of that face, weight, style and set; none when no
    // glyph can be read.
    CShapeFont* InstalledFontFor(const CString& face, int weight, BOOL bItalic, int charSet, const CString& text);
    // A copy of the embedded font for the target movie, which the copy
    // joins.
    CShapeFont* AddMovieFontCopy(const CFontTagObject& font);
    // The placements with a shape: the current ones but the one given,
    // then the ones removed in this frame.
    std::vector<CPlaceObject*> ShownPlacements(const CPlaceObject* pExcept) const;
    // Takes the placement out of the display list (it is deleted).
    void DropPlacement(CPlaceObject* pPlacement);
    void MarkFrameChanged() { m_bFrameChanged = TRUE; }
    // A drawn shape placed where a shown morph ends, at its depth, goes on
    // as that morph's object: the object's next frame with the drawing's
    // outline and colours, the placement's shape; none when no morph ends
    // there.
    ShapeByFrame* ContinueMorph(const ShapeByFrame& drawing, CPlaceObject& placement, const SwfPlacement& args);
    // The colour a colour transform of the definition's objects starts
    // from (objects that are not instances of a drawn symbol).
    void SetBaseColor(const CShapeParent* pParent, COLORREF color, int transparency)
    {
        m_BaseColors[pParent] = {color, transparency};
    }

private:
    void OnDefineText(BOOL bAlpha);
    // One text record; FALSE at the end record or when the import stops.
    BOOL ReadTextRecord(CTextTagObject& text, int glyphBits, int advanceBits, BOOL bAlpha);
    void OnDefineEditText();
    void OnDefineMorphShape(int version);
    // One record of the start edges (TRUE at their end) and of the end edges
    // (TRUE at their end).
    BOOL ReadMorphStartRecord(int& penX, int& penY, int version);
    BOOL ReadMorphEndRecord(int& penX, int& penY);
    // Morph fill and line styles: the start ones to the style lists, the
    // end ones to the end lists.
    void ReadMorphStyles(int version);
    // The pen position of a style record's move-to.
    void ReadMoveTo(int& penX, int& penY);
    // A style array's count: a byte, 255 followed by a word.
    int ReadStyleCount();
    // The flags of a morph's style-change record, after its edge bit, and
    // its move-to.
    DWORD ReadMorphStyleChange(int& penX, int& penY);
    // Reads past the fill and line style indices the flags of a
    // style-change record announce.
    void SkipStyleIndices(DWORD flags);
    // A path's outline closed when it ends where it started, else open, and
    // filled when a fill was selected; FALSE (nothing set) without vertices.
    BOOL CloseAndFill(ShapeWVByFrame* pShape) const;
    static constexpr float kHalfPixel = 0.5f;
    // Whether the path being read is a border of an odd width with no fill,
    // which comes in half a pixel up and left of its outline.
    BOOL BorderGoesHalfAPixelUpAndLeft(const ShapeWVByFrame* pShape) const;

    CNSidedTagObject* m_pMorphTag = nullptr;   // the morph being read
    std::vector<std::unique_ptr<CFillStyle>> m_EndFillStyles;
    std::deque<CLineStyle> m_EndLineStyles;
    int m_nMorphPaths = 0;
    int m_nMorphEdges = 0;
    BOOL m_bMorphConverting = FALSE;
    std::map<const CShapeParent*, std::pair<COLORREF, int>> m_BaseColors;
};
