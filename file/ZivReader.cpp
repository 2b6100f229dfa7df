// The reader loop of the project stream and the record handlers it
// dispatches to: document settings, samples, scenes, object records, clip
// nesting and the movie content counts.
#include "file/ZivFile.h"

#include "actions/ButtonGetURL.h"
#include "actions/ButtonMovieControl.h"
#include "actions/GoToFrame.h"
#include "actions/JavascriptJQuery.h"
#include "actions/JavascriptActions.h"
#include "actions/DynamicText.h"
#include "actions/LoadMovie.h"
#include "actions/ScriptActions.h"
#include "common/RunReport.h"
#include "components/AS3OnlyComponents.h"
#include "components/ComponentByFrame.h"
#include "components/ContentPage.h"
#include "components/ListComponents.h"
#include "components/MediaPlayer.h"
#include "components/PlayerItem.h"
#include "components/SlidePage.h"
#include "components/MenuPopup.h"
#include "components/ScrollPane.h"
#include "components/ShapeMenu.h"
#include "components/ShapeTree.h"
#include "components/TreeComponentItem.h"
#include "components/SimpleComponents.h"
#include "components/SlidePage.h"
#include "components/SlideShow.h"
#include "effects/Parameter.h"
#include "effects/Preloader.h"
#include "effects/3d/Builtin3dEffect.h"
#include "effects/SimpleTransition.h"
#include "effects/SpinRotateEffect.h"
#include "effects/filters/FilterEffectV10.h"
#include "effects/filters/NativeFilters.h"
#include "effects/described/CodeTemplates.h"
#include "effects/described/CssEffects.h"
#include "effects/text/ByCharEffect.h"
#include "file/ZivSettingsTable.h"
#include "file/ZivTagStream.h"
#include "library/SwfBinary.h"
#include "model/BonesShape.h"
#include "model/FrameGroup.h"
#include "model/GlyphParent.h"
#include "model/Gradient.h"
#include "model/KeyFrame.h"
#include "model/ImportedClip.h"
#include "model/MotionPath.h"
#include "model/MovieHolder.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeGroup.h"
#include "model/ShapeGroupParent.h"
#include "model/NonTextSymbol.h"
#include "model/ShapeWHole.h"
#include "model/ShapeDiv.h"
#include "model/widgets/JQueryWidgetFrames.h"
#include "model/widgets/JQueryWidgets.h"
#include "model/ShapeFlv.h"
#include "model/ShapeSwf.h"
#include "model/ShapeButton.h"
#include "model/Scene.h"
#include "model/ShapeWV.h"
#include "model/ShapeWVByFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/SharedJoint.h"
#include "model/Skeleton.h"
#include "model/VertexBlock.h"
#include "model/VertexByFrame.h"
#include "model/VertexParent.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "import/DavBitmap.h"
#include "import/ResBitmap.h"
#include "media/MP3Sound.h"
#include "media/OggSound.h"
#include "media/WavSound.h"
#include "model/GradientSample.h"
#include "model/SolidSample.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "text/fonts/CharGlyph.h"
#include "text/fonts/GlyphHolder.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/TextByFrame.h"
#include "text/shapes/TextGlyph.h"
#include "text/shapes/TextField.h"
#include "text/shapes/TextFieldByFrame.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

// The state of one run of the reader.
struct ZivReadState
{
    CShapeParent* pDefinition = nullptr;
    CKeyFrame* pFrame = nullptr;
    ShapeByFrame* pShape = nullptr;
    // The shape of the records before, when the record read last deleted
    // it (ForgetShape): nothing more is done with it.
    const ShapeByFrame* pDeletedShape = nullptr;
    // Where the next vertex record of pShape is expected to land: vertex
    // records fill the shape's list in order.
    ShapeByFrame* pFilledShape = nullptr;
    int nextVertexSlot = 0;
    // The vertices of pFilledShape are made in one block (kept in place:
    // no allocation of its own for each shape).
    std::optional<QxVertexBlock> vertexBlock;
    // The same for the vertex parents of the definition pParentsDefinition.
    CShapeParent* pParentsDefinition = nullptr;
    std::optional<QxVertexBlock> parentBlock;
    CGradient* pGradient = nullptr;
    CSkeleton* pSkeleton = nullptr;
    CSharedJoint* pJoint = nullptr;
    CGradientSample* pGradientSample = nullptr;
    BOOL bGradientSampleRead = 0;
    // Set by a gradient sample's record: the next record must be its "$gsa$".
    BOOL bExpectSampleGradient = 0;
    // The font asset and the glyph holder read last: the glyph records that
    // follow a font belong to it, the drawing record after a holder to it.
    CShapeFont* pFont = nullptr;
    CGlyphHolder* pHolder = nullptr;
    // The effect read last (of the current definition, or the document's
    // preloader): the filter gradient bands that follow are handed to it.
    CEffect* pEffect = nullptr;
    // The playlist entry read last: the text overlays that follow it are
    // its own while it is the last entry of the definition read last.
    CPlayerItem* pPlayerItem = nullptr;
    // The gradient of a sample that the list's limit turned away: read, so
    // that its bands have a home, and dropped.
    std::unique_ptr<CGradient> pDroppedGradient;
    // A preloader that this reading does not keep (pasting, inserting, the
    // movie of a project-file preloader): read, so that the gradient bands
    // after it have a home, and dropped.
    std::unique_ptr<CEffect> pDroppedPreloader;
    // The key frame, shape, skeleton and glyph holder records of the
    // timelines that a clip's timeline interrupted, innermost last.
    struct FrameRecords
    {
        CKeyFrame* pFrame;
        ShapeByFrame* pShape;
        CSkeleton* pSkeleton;
        CSharedJoint* pJoint;
        CGlyphHolder* pHolder;
    };
    std::vector<FrameRecords> outerFrames;
    // The holders made for the library clips being read, innermost last.
    std::vector<CZivMovieHolder*> libraryClips;
    // Shapes that no key frame took; deleted when the run ends, or with the
    // reader when memory runs out part of the way (nothing else holds them).
    std::vector<ShapeByFrame*> orphans;
    // The movies whose records were read, for the tidy-up at the end, which
    // sorts them and drops the repeats (a movie is entered again with each
    // of its clips).
    std::vector<CZivMovie*> movies;
    void AddMovie(CZivMovie* pMovie)
    {
        if (movies.empty() || movies.back() != pMovie)
            movies.push_back(pMovie);
    }
    // The popup of the menu being read that takes the next items, and the
    // item read last, which takes a sub-menu block that follows it.
    CMenuPopup* pMenuPopup = nullptr;
    CMenuItem* pMenuItem = nullptr;
    // Sub-menu blocks after a plain item, which keeps none: read and dropped.
    std::vector<std::unique_ptr<CMenuPopup>> droppedMenuPopups;
    // The tree whose element block is open, and the element that takes the
    // next elements as children.
    CShapeTree* pTree = nullptr;
    CTreeComponentTreeItem* pTreeElement = nullptr;
    // The slide read last and the slide show it belongs to: the slide's
    // HTML5 transition and overlays follow it.
    CSlidePage* pSlide = nullptr;
    CShapeParent* pSlideOwner = nullptr;
    // Set once a slide show of this reading was left without its default
    // HTML5 skin and the author told.
    BOOL bToldHtml5SkinMissing = 0;
    int depth = 0;   // clip nesting
    long long sceneFrames = 0;   // the key frames of the scenes read so far
    long long movieFrames = 0;   // the key frames read so far with their tweens
};

// Record handlers: 1 to go on, 0 to end the read with failure, 2 at the end tag.
struct ZivReader
{
    using Handler = int (*)(ZivReader&, const char* tag);

    CZivFile& file;
    ZivInStream& in;
    CZivProjectFile* pDoc;             // the document read into, as the records name it
    CZivProject& doc;          // its project
    ZivRecordContext& context; // and its record context
    ZivReadState state;
    char* line;
    // The records of one key frame only (ReadFrameShapes): the movie's
    // lists are not the read's to tidy.
    bool bFrameOnly = false;

    ZivReader(CZivFile& f, ZivInStream& i)
        : file(f), in(i), pDoc(f.m_pDoc), doc(*f.m_pProject), context(*f.m_pContext), line(f.m_Line.get()) {}
    // A run that ends normally has deleted its orphans and let go of the
    // holders of library clips without their end (Tidy); one that a failed
    // allocation unwinds leaves them here.
    ~ZivReader()
    {
        for (ShapeByFrame* pShape : state.orphans)
            delete pShape;
        if (!state.libraryClips.empty()) {
            CCurrentMovieSaver(pDoc).SetMovie(file.m_pMovieHolder);
            while (!state.libraryClips.empty()) {
                ReleaseLibraryClipHolder(state.libraryClips.back());
                state.libraryClips.pop_back();
            }
        }
    }
    ZivReader(const ZivReader&) = delete;
    ZivReader& operator=(const ZivReader&) = delete;

    int Run();

    // Sets the document's eight list bases (and the record context's copies).
    void SetBases(const int bases[8]);
    void SyncBases();
    void BasesFromMovie(CZivMovie* pMovie);
    void Tidy();
    // Reads and discards n value lines.
    void Skip(int n);
    // A count that no file of this size can hold ends the read.
    bool CountFits(long long n, const char* tag);
    // A count that adds entries to a list: it must fit, and the entries it
    // adds come out of the read's budget, so that many counts together
    // cannot ask for more than the stream's records could fill.
    bool SlotsFit(long long n, long long added, const char* tag);
    CZivMovie* Movie() const { return doc.GetCurrentMovie(); }
    void Fail();
    // A library clip's holder is no longer needed: the library keeps the movie.
    void ReleaseLibraryClipHolder(CZivMovieHolder* pHolder);

    static const std::unordered_map<std::string_view, Handler>& Table();
    // The handler of a tag line, or none; length gets the line's length.
    static Handler Find(const char* tag, size_t& length);
};

void ZivReader::SyncBases()
{
    const int* b = doc.m_InsertOffsets;
    context.m_nShapeParentBase = b[qxBaseShapeParents];
    context.m_nGlyphHolderBase = b[qxBaseGlyphHolders];
    context.m_nSoundBase = b[qxBaseSounds];
    context.m_nBitmapBase = b[qxBaseBitmaps];
    context.m_nGlyphBase = b[qxBaseCharGlyphParents];
    context.m_nSymbolGlyphBase = b[qxBaseSymbolGlyphParents];
}

void ZivReader::SetBases(const int bases[8])
{
    for (int i = 0; i < 8; ++i)
        doc.m_InsertOffsets[i] = bases[i];
    SyncBases();
}

void ZivReader::BasesFromMovie(CZivMovie* pMovie)
{
    const int bases[8] = {pMovie->GetShapeParentCount(),  pMovie->GetBonesParentCount(),
                          pMovie->GetShapeFontCount(),    pMovie->GetGlyphHolderCount(),
                          pMovie->GetCharGlyphParentCount(), pMovie->GetSymbolGlyphParentCount(),
                          pMovie->GetSoundCount(),        pMovie->GetShapeBitmapCount()};
    SetBases(bases);
}

void ZivReader::Skip(int n)
{
    for (int i = 0; i < n; ++i)
        in.ReadLine(line, kZivLineLimit);
}

bool ZivReader::CountFits(long long n, const char* tag)
{
    if (file.FitsStream(n))
        return true;
    ZivTagStreamError::BadValue(tag, "CZivFile");
    return false;
}

bool ZivReader::SlotsFit(long long n, long long added, const char* tag)
{
    if (!CountFits(n, tag))
        return false;
    if (added <= 0 || file.TakeSlots(added))
        return true;
    ZivTagStreamError::BadValue(tag, "CZivFile");
    return false;
}

namespace {

// Hands a new object to its owner with give, which may run out of memory
// before the owner holds it (its list cannot grow): the object is deleted
// then, and is the owner's once give returned. Answers the object.
template <class T, class Give>
T* HandOver(std::unique_ptr<T> pHeld, Give give)
{
    T* pObject = pHeld.get();
    give(pObject);
    pHeld.release();
    return pObject;
}

// Drops the empty entries in one pass: a count may have reserved many.
template <class List>
void Compact(List& list)
{
    // Mostly every entry is filled: the list is only read up to its first
    // empty entry, and left alone when it has none.
    const int count = list.GetSize();
    int kept = 0;
    while (kept < count && list[kept])
        ++kept;
    if (kept == count)
        return;
    for (int i = kept + 1; i < count; ++i) {
        if (list[i])
            list.SetAt(kept++, list[i]);
    }
    list.SetSize(kept);
}

// A vertex count ("$nvp$", "$nv$") larger than the vertex records that
// followed leaves empty entries, which no writer or export expects: once
// the reader has moved past the record, the entries no record filled go.
// Vertices find their vertex parents by pointer, so no position shifts.
void DropEmptyVertexSlots(CShapeParent* pDefinition)
{
    if (auto* pShape = dynamic_cast<ShapeWV*>(pDefinition))
        Compact(pShape->m_VertexParents);
}

void DropEmptyVertexSlots(ShapeByFrame* pShape)
{
    if (auto* pWV = dynamic_cast<ShapeWVByFrame*>(pShape))
        Compact(pWV->m_Vertices);
}

// A record that belongs to one read before it (a definition, a glyph
// holder, a font, a skeleton) came without it: the file is damaged.
int Misplaced(const char* tag)
{
    ZivTagStreamError::BadValue(tag, "CZivFile");
    return 0;
}

// --- end, unknown
int OnEnd(ZivReader&, const char*) { return 2; }

// --- settings
// A setting's record: each setting has a handler of its own (OnSettingAt),
// so that its line goes to its entry without a look-up of its tag.
int ReadSetting(ZivReader& r, const ZivSetting& s, const char* tag)
{
    const bool longText = s.kind == ZivSetting::Text && s.longText;
    const int limit = longText ? CZivFile::kZivLineBufferSize : kZivLineLimit;
    CString text = s.kind == ZivSetting::Text ? r.in.ReadText(r.line, limit) : CString();
    int value = 0;
    if (s.kind != ZivSetting::Text) {
        value = r.in.ReadInt(r.line, kZivLineLimit);
        if (s.kind == ZivSetting::Flag && value != 0 && value != 1) {
            QxRunReport().Tell(CString("bad value for ") + tag, MB_OK, ReportSeverity::kError, r.file.GetPath());
            return 0;
        }
    }
    static const ZivSetting* const rmode = ZivFindSetting("$rmode$");
    static const ZivSetting* const html5 = ZivFindSetting("$h5e$");
    if (&s == rmode) {
        r.doc.m_RMode = std::move(text);
        return 1;
    }
    if (!r.file.IsOpenFile())
        return 1;
    if (s.kind == ZivSetting::Text)
        s.text(r.doc) = std::move(text);
    else
        s.number(r.doc) = value;
    if (&s == html5)
        r.doc.m_OwnHtml5Runtime = value == 1;
    return 1;
}

template <std::size_t Index>
int OnSettingAt(ZivReader& r, const char* tag)
{
    return ReadSetting(r, ZivSettings()[Index], tag);
}

template <std::size_t... Index>
constexpr std::array<ZivReader::Handler, sizeof...(Index)> SettingHandlers(std::index_sequence<Index...>)
{
    return {OnSettingAt<Index>...};
}

// --- the document's preloader and custom page script: only a project being
// opened takes them, once the whole file has been read; every other reader
// reads them past.
template <class T>
int OnPreloader(ZivReader& r, const char*)
{
    auto pPreloader = std::make_unique<T>();
    r.state.pEffect = nullptr;
    if (!pPreloader->Load(r.in, r.pDoc, r.line))
        return 0;
    r.state.pEffect = pPreloader.get();
    if (r.file.IsOpenFile())
        r.file.KeepReadPreloader(pPreloader.release());
    else
        r.state.pDroppedPreloader = std::move(pPreloader);
    return 1;
}

int OnJQueryScript(ZivReader& r, const char*)
{
    auto pScript = std::make_unique<CJavascriptJQuery>();
    if (!pScript->Load(r.in, r.pDoc, r.line))
        return 0;
    if (r.file.IsOpenFile())
        r.file.KeepReadJQueryScript(pScript.release());
    return 1;
}

// --- samples and scenes
int OnSamples(ZivReader& r, const char*)
{
    r.context.m_LoadingClass = "CZivDoc";
    if (!r.in.ExpectTag(r.line, "$nss$"))
        return 0;
    const int solid = r.in.ReadInt(r.line);
    if (!r.in.ExpectTag(r.line, "$ngs$"))
        return 0;
    const int gradient = r.in.ReadInt(r.line);
    if (!r.CountFits(solid, "$nss$") || !r.CountFits(gradient, "$ngs$"))
        return 0;
    // Only a project being opened sizes the lists; every other reader adds
    // its samples after those the document holds.
    if (r.file.IsOpenFile()) {
        // Sizing drops the samples held so far, and with them a gradient
        // that records could still refer to.
        r.state.pGradientSample = nullptr;
        r.state.bGradientSampleRead = 0;
        r.state.pGradient = nullptr;
        if (solid >= 1) {
            r.doc.SetSolidSampleCount(solid);
            r.file.m_bSolidSamplesSized = 1;
        }
        if (gradient >= 1) {
            r.doc.SetGradientSampleCount(gradient);
            r.file.m_bGradientSamplesSized = 1;
        }
    }
    return 1;
}

int OnSolidSample(ZivReader& r, const char*)
{
    auto pSample = std::make_unique<CSolidSample>();
    if (!pSample->Load(r.in, r.pDoc, r.line))
        return 0;
    HandOver(std::move(pSample), [&r](CSolidSample* p) { r.doc.AddSolidSample(p, -1); });
    return 1;
}

int OnGradientSample(ZivReader& r, const char*)
{
    auto pHeld = std::make_unique<CGradientSample>();
    r.state.bGradientSampleRead = 1;
    r.state.bExpectSampleGradient = 1;
    r.state.pGradientSample = nullptr;
    if (!pHeld->Load(r.in, r.pDoc, r.line))
        return 0;
    CGradientSample* pSample =
        HandOver(std::move(pHeld), [&r](CGradientSample* p) { r.doc.AddGradientSample(p, -1); });
    // A sample past the list's limit is deleted at once: it is no owner.
    for (int i = 0; i < r.doc.GetGradientSampleCount(); ++i) {
        if (r.doc.GetGradientSample(i) == pSample)
            r.state.pGradientSample = pSample;
    }
    return 1;
}

int OnSampleGradient(ZivReader& r, const char*)
{
    if (!r.state.bGradientSampleRead)
        return Misplaced("$gsa$");
    auto* pGradient = new CGradient;
    r.state.pGradient = pGradient;
    if (r.state.pGradientSample)
        r.state.pGradientSample->SetGradient(pGradient);
    else
        r.state.pDroppedGradient.reset(pGradient);
    return pGradient->Load(r.in, r.pDoc, r.line);
}

int OnNothing(ZivReader&, const char*) { return 1; }

int OnScene(ZivReader& r, const char*)
{
    auto pScene = std::make_unique<CScene>();
    if (!pScene->Load(r.in, r.pDoc))
        return 0;
    // A scene counts key frames: together the scenes hold no more than
    // the stream could, which keeps every sum of them within an int.
    const long long frames = pScene->GetFrameCount();
    r.state.sceneFrames += frames;
    if (frames < 0 || !r.file.FitsStream(r.state.sceneFrames)) {
        ZivTagStreamError::BadValue("$s$", "CScene");
        return 0;
    }
    if (r.file.IsOpenFile())
        HandOver(std::move(pScene), [&r](CScene* p) { r.doc.AddScene(p); });
    return 1;
}

// --- sounds and bitmaps
// The copies that a paste reads were made from assets of this run, whose
// files were looked for when they were read; every other reader looks for
// the files of the assets it reads.
bool LocatesFiles(const ZivReader& r)
{
    return !r.file.IsEditFile();
}

// A sound or bitmap of the current movie (Add answers nothing) or of the
// document's library (Add answers whether the library took it; one it
// refuses is dropped).
template <class T, auto Add>
int OnAsset(ZivReader& r, const char*)
{
    auto pAsset = std::make_unique<T>();
    if (!pAsset->Read(r.in, r.pDoc, r.line))
        return 0;
    if (LocatesFiles(r))
        pAsset->LocateFile(r.pDoc);
    // Held until the list has it: one that cannot grow drops the asset.
    T* pRead = pAsset.get();
    if constexpr (std::is_void_v<decltype((r.doc.*Add)(pRead))>) {
        (r.doc.*Add)(pRead);
        pAsset.release();
    } else {
        if ((r.doc.*Add)(pRead))
            pAsset.release();
    }
    return 1;
}

// Binary data of the document's library ("$bflb$"): a failed record fails
// the read; the library becomes the asset's user.
int OnLibBinary(ZivReader& r, const char*)
{
    auto pBinary = std::make_unique<CSwfBinary>();
    if (!pBinary->Load(r.in, r.pDoc, r.line))
        return 0;
    if (r.doc.AddLibBinary(pBinary.get()))
        pBinary.release();
    return 1;
}

// --- definitions
// A new object of the kind, held in the reader's slot for it (the
// definition or the shape read last) while Read reads its record; one whose
// record fails is deleted and leaves the slot empty (null).
template <class T, class Slot, class Read>
T* ReadInto(Slot*& pSlot, Read read)
{
    // Held until its record is read: a read that fails, or that runs out of
    // memory part of the way, deletes it and leaves the slot empty.
    auto pObject = std::make_unique<T>();
    pSlot = pObject.get();
    struct EmptySlot
    {
        Slot*& slot;
        bool bRead = false;
        ~EmptySlot()
        {
            if (!bRead)
                slot = nullptr;
        }
    } emptied{pSlot};
    if (!read(pObject.get()))
        return nullptr;
    emptied.bRead = true;
    return pObject.release();
}

// A new definition of the kind, the definition read last while Read reads
// its record and makes it whole (ReadInto). One read from a copy is marked.
template <class T, class Read>
T* ReadDefinition(ZivReader& r, Read read)
{
    T* pShape = ReadInto<T>(r.state.pDefinition, read);
    if (pShape && r.file.IsEditFile())
        pShape->m_bReadFromEditCopy = 1;
    return pShape;
}

// A shape definition: read, marked when read from a copy, then added to
// the current movie's list of its kind (Add).
template <class T, void (CZivProject::*Add)(CShapeParent*) = &CZivProject::AddShapeParent>
int OnDefinition(ZivReader& r, const char*)
{
    std::unique_ptr<T> pShape(
        ReadDefinition<T>(r, [&r](T* pRead) { return pRead->LoadParent(r.in, r.pDoc, r.line); }));
    if (!pShape)
        return 0;
    HandOver(std::move(pShape), [&r](T* p) { (r.doc.*Add)(p); });
    return 1;
}

// A component: read, attached to the clip of its version (none at version
// 6) without changing its colours, then added to the current movie. A
// component whose clip is missing fails the read. The records that follow
// (actions, motion path, parameters, effects) belong to it.
template <class T>
int OnComponent(ZivReader& r, const char*)
{
    T* pComponent = ReadDefinition<T>(r, [&r](T* pRead) {
        BOOL ok = pRead->LoadParent(r.in, r.pDoc, r.line);
        if (ok && pRead->IsVersion8())
            ok = pRead->AttachVersion8Clip(r.pDoc, FALSE);
        else if (ok && pRead->IsVersion9())
            ok = pRead->AttachVersion9Clip(r.pDoc, FALSE);
        return ok;
    });
    if (!pComponent)
        return 0;
    HandOver(std::unique_ptr<T>(pComponent), [&r](T* p) { r.doc.AddShapeParent(p); });
    return 1;
}

// A slide show; at the HTML5 levels one without a skin gets the default
// one (a skin record of its own that follows replaces it). Without the
// program's default skin the show is kept as it is and the author told
// once: the file still opens.
int OnSlideShow(ZivReader& r, const char* tag)
{
    if (!OnComponent<CShapeSlideShow>(r, tag))
        return 0;
    auto* pShow = dynamic_cast<CShapeSlideShow*>(r.state.pDefinition);
    if (pShow && !pShow->EnsureHtml5SkinAtHtml5Level(r.pDoc) && !r.file.IsEditFile() &&
        !r.state.bToldHtml5SkinMissing) {
        r.state.bToldHtml5SkinMissing = 1;
        QxRunReport().Tell("Html5 skin was not successfully attached to slideshow in loading file", MB_OK,
                           ReportSeverity::kWarning, r.file.GetPath());
    }
    return 1;
}

// --- the popups and items of the menu read last. The levels are framed
// by begin and end tags; each block is attached to its owner before its
// fields are read.
int OnMenu(ZivReader& r, const char* tag)
{
    r.state.pMenuPopup = nullptr;
    r.state.pMenuItem = nullptr;
    return OnComponent<CShapeMenu>(r, tag);
}

// "$mpb$": the top level of the menu read last, once.
int OnMainMenuBegin(ZivReader& r, const char* tag)
{
    auto* pMenu = dynamic_cast<CShapeMenu*>(r.state.pDefinition);
    if (!pMenu || r.state.pMenuPopup || pMenu->GetMainPopup())
        return Misplaced(tag);
    auto* pPopup = new CMainmenuPopup;
    pMenu->SetMainPopup(pPopup);
    r.state.pMenuPopup = pPopup;
    r.state.pMenuItem = nullptr;
    return pPopup->LoadHeader(r.in, r.line) ? 1 : 0;
}

// "$spb$": the sub-menu of the item read last, which has none yet.
int OnSubmenuBegin(ZivReader& r, const char* tag)
{
    CMenuItem* pItem = r.state.pMenuItem;
    if (!r.state.pMenuPopup || !pItem || pItem->GetSubmenu())
        return Misplaced(tag);
    auto* pPopup = new CSubmenuPopup;
    pPopup->m_Parent = r.state.pMenuPopup;
    pItem->SetSubmenu(pPopup);
    if (pItem->GetSubmenu() != pPopup)
        r.state.droppedMenuPopups.emplace_back(pPopup);
    r.state.pMenuPopup = pPopup;
    r.state.pMenuItem = nullptr;
    return pPopup->LoadHeader(r.in, r.line) ? 1 : 0;
}

// "$mti$" and "$mpi$": an item of the current popup.
template <class T>
int OnMenuItem(ZivReader& r, const char* tag)
{
    if (!r.state.pMenuPopup)
        return Misplaced(tag);
    T* pItem = HandOver(std::make_unique<T>(), [&r](T* p) { r.state.pMenuPopup->Add(p); });
    r.state.pMenuItem = pItem;
    return pItem->Load(r.in, r.line) ? 1 : 0;
}

// "$spe$" and "$mpe$": back to the enclosing popup.
int OnMenuEnd(ZivReader& r, const char* tag)
{
    if (!r.state.pMenuPopup)
        return Misplaced(tag);
    r.state.pMenuPopup = r.state.pMenuPopup->m_Parent;
    return 1;
}

// --- the elements of the tree read last, framed by "$trb$" and "$tre$";
// each element's children follow its fields up to its "$tce$".
int OnTree(ZivReader& r, const char* tag)
{
    r.state.pTree = nullptr;
    r.state.pTreeElement = nullptr;
    return OnComponent<CShapeTree>(r, tag);
}

// "$trb$": the root of the tree read last, once; its "$tci$" follows.
int OnTreeBegin(ZivReader& r, const char* tag)
{
    auto* pTree = dynamic_cast<CShapeTree*>(r.state.pDefinition);
    if (!pTree || r.state.pTree || pTree->GetRootItem())
        return Misplaced(tag);
    auto* pRoot = new CTreeComponentTreeItem;
    pTree->SetRootItem(pRoot);
    r.state.pTree = pTree;
    r.state.pTreeElement = pRoot;
    r.in.Context().m_LoadingClass = "CShapeTree";
    if (!r.in.ExpectTag(r.line, "$tci$"))
        return 0;
    return pRoot->Load(r.in, r.line) ? 1 : 0;
}

// "$tci$": a child of the current element.
int OnTreeElement(ZivReader& r, const char* tag)
{
    if (!r.state.pTree || !r.state.pTreeElement)
        return Misplaced(tag);
    CTreeComponentTreeItem* pElement = HandOver(std::make_unique<CTreeComponentTreeItem>(),
                                                [&r](CTreeComponentTreeItem* p) { r.state.pTreeElement->AddChild(p); });
    r.state.pTreeElement = pElement;
    return pElement->Load(r.in, r.line) ? 1 : 0;
}

// "$tce$": back to the enclosing element.
int OnTreeElementEnd(ZivReader& r, const char* tag)
{
    if (!r.state.pTree || !r.state.pTreeElement)
        return Misplaced(tag);
    r.state.pTreeElement = r.state.pTreeElement->m_Parent;
    return 1;
}

// "$tre$": the block ends after the root's "$tce$".
int OnTreeEnd(ZivReader& r, const char* tag)
{
    if (!r.state.pTree || r.state.pTreeElement)
        return Misplaced(tag);
    r.state.pTree = nullptr;
    return 1;
}

int OnLinearMotionPath(ZivReader& r, const char*)
{
    if (!r.state.pDefinition)
        return Misplaced("$lmp$");
    auto* pPath = new CLinearMotionPath;
    r.state.pDefinition->SetMotionPath(pPath);
    return pPath->Load(r.in, r.pDoc, r.line) ? 1 : 0;
}

// --- effects, actions and parameters of the definition read last, and the
// actions of the key frame read last. Each object is attached before it
// reads its fields, so one whose record fails already has its owner.
// After a definition's records the per-frame shape and key frame records
// start again from a key frame.
void EndFrameRecords(ZivReader& r)
{
    r.state.pShape = nullptr;
    r.state.pFrame = nullptr;
}

// The end of such a record: 0 when it was not read (bRead false), else the
// per-frame records start again and 1.
int EndFrameRecordsAfter(ZivReader& r, bool bRead)
{
    if (!bRead)
        return 0;
    EndFrameRecords(r);
    return 1;
}

// An effect, already handed to its owner, becomes the effect read last and
// reads its record.
template <class T>
int ReadEffect(ZivReader& r, T* pEffect)
{
    r.state.pEffect = pEffect;
    return EndFrameRecordsAfter(r, pEffect->Load(r.in, r.pDoc, r.line));
}

template <class T, int (CShapeParent::*Add)(CEffect*)>
int OnEffect(ZivReader& r, const char* tag)
{
    if (!r.state.pDefinition)
        return Misplaced(tag);
    // The definition has the effect once it took it.
    auto pHeld = std::make_unique<T>();
    T* pEffect = pHeld.get();
    (r.state.pDefinition->*Add)(pEffect);
    pHeld.release();
    return ReadEffect(r, pEffect);
}

// Hands a motion script to the definition read last and reads its record.
template <class T>
int ReadMotionScript(ZivReader& r, std::unique_ptr<T> pHeld)
{
    T* pEffect = pHeld.get();
    r.state.pDefinition->AddMotionScript(pEffect);
    pHeld.release();
    return ReadEffect(r, pEffect);
}

// A motion script of the definition's motion-script list.
template <class T>
int OnMotionScript(ZivReader& r, const char* tag)
{
    if (!r.state.pDefinition)
        return Misplaced(tag);
    return ReadMotionScript(r, std::make_unique<T>());
}

// A by-character text effect of the definition read last, made from its
// record tag with its card's defaults.
int OnTextEffect(ZivReader& r, const char* tag)
{
    if (!r.state.pDefinition)
        return Misplaced(tag);
    std::unique_ptr<CByCharAS> pEffect(CByCharAS::CreateForTag(tag));
    if (!pEffect)
        return Misplaced(tag);
    return ReadMotionScript(r, std::move(pEffect));
}

// A 3D effect of the definition read last (a ready-made kind or one of the
// user's slots), made from its record tag with its card's defaults.
int On3dEffect(ZivReader& r, const char* tag)
{
    if (!r.state.pDefinition)
        return Misplaced(tag);
    CBuiltIn3dEffect* pEffect = CBuiltIn3dEffect::CreateForTag(tag);
    if (!pEffect)
        return Misplaced(tag);
    r.state.pDefinition->Add3dEffect(pEffect);
    return ReadEffect(r, pEffect);
}

// The HTML5 skin of the definition read last. The kinds that carry a skin
// replace their previous one with it; the others keep none, and the record
// is read and dropped.
int OnHtml5Skin(ZivReader& r, const char* tag)
{
    if (!r.state.pDefinition)
        return Misplaced(tag);
    auto pSkin = std::make_unique<CComponentSkinHtml5Parameters>();
    CComponentSkinHtml5Parameters* pRead = pSkin.get();
    if (r.state.pDefinition->SetHtml5SkinParameters(pRead))
        pSkin.release();
    // A dropped skin must not stay the effect read last.
    r.state.pEffect = pSkin ? nullptr : pRead;
    return EndFrameRecordsAfter(r, pRead->Load(r.in, r.pDoc, r.line));
}

// A part of the Textillate effect read last: its in, out or options set.
template <class T, void (CTextillateEffect::*Set)(T*)>
int OnTextillateSet(ZivReader& r, const char* tag)
{
    auto* pOwner = dynamic_cast<CTextillateEffect*>(r.state.pEffect);
    if (!pOwner)
        return Misplaced(tag);
    auto* pSet = new T;
    (pOwner->*Set)(pSet);
    return pSet->Load(r.in, r.pDoc, r.line);
}

// A filter gradient band, handed to the effect read last with Hand; the
// effect decides whether it keeps it. One that it does not keep is read
// and dropped.
template <BOOL (CEffect::*Hand)(CGradientBand*)>
int OnFilterBand(ZivReader& r, const char* tag)
{
    if (!r.state.pEffect)
        return Misplaced(tag);
    auto pBand = std::make_unique<CFilterGradientBand>();
    CGradientBand* pRead = pBand.get();
    if ((r.state.pEffect->*Hand)(pRead))
        pBand.release();
    return pRead->Load(r.in, r.pDoc, r.line);
}

// Whether the owner's list holds the object at its end.
template <class Owner, class T>
bool HoldsLast(const Owner* pOwner, int (Owner::*count)() const, T* (Owner::*at)(int) const, T* pObject)
{
    const int n = (pOwner->*count)();
    return n > 0 && (pOwner->*at)(n - 1) == pObject;
}

// Hands a new object to the definition (add); the definition owns it when
// its list (count, at) then ends with it. One it does not keep stays in
// pObject, to be read and dropped. Answers the object.
template <class T, class Item>
T* HandToDefinition(CShapeParent* pDefinition, std::unique_ptr<T>& pObject, void (CShapeParent::*add)(Item*),
                    int (CShapeParent::*count)() const, Item* (CShapeParent::*at)(int) const)
{
    T* pRead = pObject.get();
    (pDefinition->*add)(pRead);
    if (HoldsLast(pDefinition, count, at, static_cast<Item*>(pRead)))
        pObject.release();
    return pRead;
}

// A content page of the definition read last. A definition that keeps no
// pages has the record read and dropped.
int OnContentPage(ZivReader& r, const char* tag)
{
    CShapeParent* pDefinition = r.state.pDefinition;
    if (!pDefinition)
        return Misplaced(tag);
    auto pPage = std::make_unique<CContentPage>();
    CContentPage* pRead = HandToDefinition(pDefinition, pPage, &CShapeParent::AddPaneItem,
                                           &CShapeParent::GetPaneItemCount, &CShapeParent::GetPaneItem);
    return EndFrameRecordsAfter(r, pRead->Load(r.in, r.line));
}

// A playlist entry of the media player read last; after any other
// definition it is misplaced.
int OnPlayerItem(ZivReader& r, const char* tag)
{
    CShapeParent* pDefinition = r.state.pDefinition;
    if (!pDefinition || !pDefinition->HasMediaList())
        return Misplaced(tag);
    CPlayerItem* pItem =
        HandOver(std::make_unique<CPlayerItem>(), [pDefinition](CPlayerItem* p) { pDefinition->AddMediaItem(p); });
    r.state.pPlayerItem = pItem;
    return EndFrameRecordsAfter(r, pItem->Load(r.in, r.line));
}

// "$shp$": a slide of the slide show read last.
int OnSlide(ZivReader& r, const char* tag)
{
    auto* pShow = dynamic_cast<CShapeSlideShow*>(r.state.pDefinition);
    if (!pShow)
        return Misplaced(tag);
    CSlidePage* pSlide = HandOver(std::make_unique<CSlidePage>(), [pShow](CSlidePage* p) { pShow->AddSlide(p); });
    r.state.pSlide = pSlide;
    r.state.pSlideOwner = pShow;
    return EndFrameRecordsAfter(r, pSlide->Load(r.in, r.line));
}

// The playlist entry read last, when it is still the last entry of the
// definition read last.
CPlayerItem* CurrentPlayerItem(ZivReader& r)
{
    CShapeParent* pDefinition = r.state.pDefinition;
    CPlayerItem* pItem = r.state.pPlayerItem;
    return pDefinition && pItem
                   && HoldsLast(pDefinition, &CShapeParent::GetMediaItemCount, &CShapeParent::GetMediaItem,
                                static_cast<CObject*>(pItem))
               ? pItem
               : nullptr;
}

// The slide read last, when it belongs to the definition read last.
CSlidePage* CurrentSlide(ZivReader& r)
{
    return r.state.pDefinition && r.state.pSlideOwner == r.state.pDefinition ? r.state.pSlide : nullptr;
}

// "$th5$": the HTML5 transition of the slide read last.
int OnSlideTransition(ZivReader& r, const char* tag)
{
    CSlidePage* pSlide = CurrentSlide(r);
    if (!pSlide)
        return Misplaced(tag);
    auto* pTransition = new CTransitionHtml5Parameters;
    pSlide->SetHtml5Transition(pTransition);
    return ReadEffect(r, pTransition);
}

// "$toi$": a text overlay of the slide read last, or of the playlist entry
// read last.
int OnTextOverlay(ZivReader& r, const char* tag)
{
    auto pHeld = std::make_unique<CTextOverlayItem>();
    CTextOverlayItem* pOverlay;
    if (CSlidePage* pSlide = CurrentSlide(r))
        pOverlay = HandOver(std::move(pHeld), [pSlide](CTextOverlayItem* p) { pSlide->AddOverlay(p); });
    else if (CPlayerItem* pItem = CurrentPlayerItem(r))
        pOverlay = HandOver(std::move(pHeld), [pItem](CTextOverlayItem* p) { pItem->AddOverlay(p); });
    else
        return Misplaced(tag);
    return EndFrameRecordsAfter(r, pOverlay->Load(r.in, r.line));
}

// A button action of the definition read last; definitions that keep no
// actions leave it to the reader, which reads it and drops it.
template <class T>
int OnButtonAction(ZivReader& r, const char* tag)
{
    CShapeParent* pDefinition = r.state.pDefinition;
    if (!pDefinition)
        return Misplaced(tag);
    auto pAction = std::make_unique<T>();
    T* pRead = HandToDefinition(pDefinition, pAction, &CShapeParent::AddAction, &CShapeParent::GetActionCount,
                                &CShapeParent::GetAction);
    return EndFrameRecordsAfter(r, pRead->Load(r.in, r.pDoc, r.line));
}

// A frame action of the key frame read last; the per-frame shape read
// before it stays current. It is handed over once read: a frame group
// keeps no actions and deletes what it is given.
template <class T>
int OnFrameAction(ZivReader& r, const char* tag)
{
    if (!r.state.pFrame)
        return Misplaced(tag);
    auto pAction = std::make_unique<T>();
    if (!pAction->Load(r.in, r.pDoc, r.line))
        return 0;
    r.state.pFrame->AddAction(pAction.get());
    pAction.release();
    return 1;
}

// A parameter of the definition read last (clips keep them; other kinds
// leave it to the reader, which reads it and drops it).
template <class T>
int OnParameter(ZivReader& r, const char* tag)
{
    CShapeParent* pDefinition = r.state.pDefinition;
    if (!pDefinition)
        return Misplaced(tag);
    auto pParameter = std::make_unique<T>();
    T* pRead = HandToDefinition(pDefinition, pParameter, &CShapeParent::AddParameter,
                                &CShapeParent::GetParameterCount, &CShapeParent::GetParameter);
    return EndFrameRecordsAfter(r, pRead->Load(r.in, r.line));
}

template <class T>
int OnVertexParent(ZivReader& r, const char* tag)
{
    CShapeParent* pDefinition = r.state.pDefinition;
    if (!pDefinition)
        return Misplaced(tag);
    if (r.state.pParentsDefinition != pDefinition) {
        r.state.pParentsDefinition = pDefinition;
        r.state.parentBlock.reset();
        if (auto* pShape = dynamic_cast<ShapeWV*>(pDefinition))
            r.state.parentBlock.emplace(*pShape);
    }
    auto* pVertex = r.state.parentBlock ? new (*r.state.parentBlock) T : new T;
    try {
        pDefinition->AddVertexParent(pVertex);
    } catch (const std::bad_alloc&) {
        // Memory ran out before its list took it, or after (its index):
        // one outside the list has no other owner (and would keep its
        // block alive).
        bool bTaken = false;
        for (int i = 0, n = pDefinition->GetVertexParentCount(); i < n && !bTaken; ++i)
            bTaken = pDefinition->GetVertexParent(i) == pVertex;
        if (!bTaken)
            delete pVertex;
        throw;
    }
    if (pDefinition->FindVertexParent(pVertex) < 0) {
        // A definition without vertices: the record is read and dropped.
        const std::unique_ptr<T> pDropped(pVertex);
        return pVertex->Load(r.in, r.pDoc, r.line);
    }
    return EndFrameRecordsAfter(r, pVertex->Load(r.in, r.pDoc, r.line));
}

// --- per-frame shapes
// A new per-frame shape of the kind, the shape read last while it reads its
// record (ReadInto).
template <class T>
T* ReadFrameShape(ZivReader& r)
{
    return ReadInto<T>(r.state.pShape, [&r](T* pRead) { return pRead->Read(r.in, r.pDoc, r.line); });
}

// A shape read without its definition is dropped (true).
bool DropsShapeWithoutDefinition(ZivReader& r, ShapeByFrame* pShape)
{
    if (pShape->GetParentShape())
        return false;
    delete pShape;
    r.state.pShape = nullptr;
    return true;
}

// Whether the shape is the shape given or one of its members at any depth.
bool Contains(const ShapeByFrame* pEach, const ShapeByFrame* pShape)
{
    if (!pEach)
        return false;
    if (pEach == pShape)
        return true;
    for (int i = 0; i < pEach->GetMemberCount(); ++i) {
        if (Contains(pEach->GetMember(i), pShape))
            return true;
    }
    return false;
}

// Whether the key frame read last or the object clipboard (the two that a
// shape read is offered to) holds the shape, at any depth of their groups.
bool HoldsShape(const ZivReader& r, const ShapeByFrame* pShape)
{
    if (const CKeyFrame* pFrame = r.state.pFrame) {
        for (int i = 0; i < pFrame->GetShapeCount(); ++i) {
            if (Contains(pFrame->GetShape(i), pShape))
                return true;
        }
    }
    for (int i = 0; i < r.doc.GetCopiedShapeCount(); ++i) {
        if (Contains(r.doc.GetCopiedShape(i), pShape))
            return true;
    }
    return false;
}

int PlaceShape(ZivReader& r, ShapeByFrame* pShape)
{
    if (DropsShapeWithoutDefinition(r, pShape))
        return 1;
    try {
        // The room of a refused shape among the orphans is made first, so
        // that memory cannot run out once the shape is refused.
        if (r.state.orphans.size() == r.state.orphans.capacity())
            r.state.orphans.reserve(std::max<size_t>(8, r.state.orphans.size() * 2));
        if (r.file.AddShapeToGroup(pShape, r.state.pFrame) || r.file.AddShape(pShape, r.state.pFrame))
            return 1;
    } catch (const std::bad_alloc&) {
        // Memory ran out before the shape was offered, or while it was,
        // before or after the key frame's list (or a group's, or the
        // clipboard) took it. One that was taken goes with what holds it
        // when the failed read is undone; one that was not has no other
        // owner.
        if (!HoldsShape(r, pShape))
            delete pShape;
        r.state.pShape = nullptr;
        throw;
    }
    // Refused (or no key frame): its own records are still read into it.
    r.state.orphans.push_back(pShape);
    return 1;
}

// Groups whose record announced more members than followed keep no empty
// entries.
void DropEmptyGroupEntries(ShapeByFrame* pShape)
{
    if (auto* pGroup = DYNAMIC_DOWNCAST(CShapeGroup, pShape))
        pGroup->DropEmptyMembers();
}

// A per-frame shape of the given kind in the key frame read last (groups
// read their members as the records that follow).
template <class T>
int OnFrameShape(ZivReader& r, const char*)
{
    T* pShape = ReadFrameShape<T>(r);
    return pShape ? PlaceShape(r, pShape) : 0;
}

// A shape that its owner deletes while records may still follow: no record
// reaches it any more, nor a timeline that a clip interrupted.
void ForgetShape(ZivReader& r, const ShapeByFrame* pGone)
{
    if (!pGone)
        return;
    if (r.state.pShape == pGone) {
        r.state.pShape = nullptr;
        r.state.pDeletedShape = pGone;
    }
    if (r.state.pFilledShape == pGone) {
        r.state.pFilledShape = nullptr;
        r.state.vertexBlock.reset();
    }
    for (ZivReadState::FrameRecords& outer : r.state.outerFrames) {
        if (outer.pShape == pGone)
            outer.pShape = nullptr;
    }
}

// The text drawing of the glyph holder read last, which owns it.
int OnTextGlyph(ZivReader& r, const char* tag)
{
    if (!r.state.pHolder)
        return Misplaced(tag);
    auto* pGlyph = new CTextGlyph;
    // A holder that had a drawing deletes every state it had, each with its
    // drawing: the reader lets go of them.
    CGlyphHolder* pHolder = r.state.pHolder;
    if (pHolder->GetCurrentShape()) {
        for (int i = 0; i < pHolder->GetStateCount(); ++i) {
            if (const CModifiedGlyph* pState = pHolder->GetState(i))
                ForgetShape(r, pState->GetShape());
        }
    }
    pHolder->SetShape(pGlyph);
    return pGlyph->Read(r.in, r.pDoc, r.line);
}

// A symbol's drawing or clip glyph: the shape of the glyph holder read
// last, which no key frame holds. A drawing's vertex records follow it.
template <class T>
int OnSymbolGlyph(ZivReader& r, const char* tag)
{
    auto pGlyph = std::make_unique<T>();
    r.state.pShape = nullptr;
    if (!pGlyph->Read(r.in, r.pDoc, r.line))
        return 0;
    CGlyphHolder* pHolder = r.state.pHolder;
    if (pHolder == nullptr || pHolder->GetCurrentShape() != nullptr)
        return Misplaced(tag);
    r.state.pShape = pGlyph.get();
    pHolder->SetShape(pGlyph.release());
    return 1;
}

// A bone of the current skeleton.
int OnBone(ZivReader& r, const char*)
{
    if (!r.state.pSkeleton)
        return Misplaced("$bs$");
    CBonesByFrame* pBone = ReadFrameShape<CBonesByFrame>(r);
    if (!pBone)
        return 0;
    if (DropsShapeWithoutDefinition(r, pBone))
        return 1;
    r.file.AddBoneToSkeleton(pBone, r.state.pSkeleton);
    return 1;
}

template <class T>
int OnVertex(ZivReader& r, const char*)
{
    constexpr int lines = std::is_same_v<T, CLineVertexByFrame> ? 6 : 10;
    if (!r.state.pShape) {
        r.Skip(lines);
        return 1;
    }
    ShapeByFrame* pShape = r.state.pShape;
    if (r.state.pFilledShape != pShape) {
        r.state.pFilledShape = pShape;
        r.state.nextVertexSlot = 0;
        r.state.vertexBlock.reset();
        r.state.vertexBlock.emplace(*pShape);
    }
    // Held here until the shape takes it: one that the shape refuses, or
    // that memory running out while its list grows leaves outside, goes
    // with this record (it would keep its block alive).
    std::unique_ptr<T> pHeld(new (*r.state.vertexBlock) T);
    T* pVertex = pHeld.get();
    pShape->AddVertex(pVertex);
    // The vertex lands in the slot after the one before it; elsewhere, or
    // nowhere when the shape refused it, only a search tells.
    int slot = r.state.nextVertexSlot;
    bool attached = pShape->GetVertex(slot) == pVertex;
    for (int i = 0, n = pShape->GetVertexCount(); i < n && !attached; ++i) {
        if (pShape->GetVertex(i) == pVertex) {
            attached = true;
            slot = i;
        }
    }
    if (attached) {
        r.state.nextVertexSlot = slot + 1;
        pHeld.release();
    }
    return pVertex->Load(r.in, pShape->GetParentShape(), r.pDoc, r.line);
}

// --- frames
// The most frames (key frames and their tweens) one read may bring.
constexpr long long kMaxReadFrames = 100000000;

int OnKeyFrame(ZivReader& r, const char*)
{
    r.state.pDefinition = nullptr;
    int ok = 1;
    CKeyFrame* pFrame = r.file.ReadKeyFrame(r.in, ok);
    r.state.pFrame = pFrame;
    r.state.pShape = nullptr;
    if (!pFrame && ok)
        return 0;
    // The timeline, the play and the export add up the frames of key frames
    // and their tweens in an int: all those of one read stay far below it.
    if (pFrame) {
        r.state.movieFrames += static_cast<long long>(pFrame->GetTweenCount(QxProjectOf(r.pDoc))) + 1;
        if (r.state.movieFrames > kMaxReadFrames) {
            ZivTagStreamError::BadValue("$ntweens$", "CKeyFrame");
            return 0;
        }
    }
    return 1;
}

int OnFrameGroup(ZivReader& r, const char*)
{
    // The group is the movie's once the movie holds it.
    auto pHeld = std::make_unique<CFrameGroup>();
    CFrameGroup* pGroup = pHeld.get();
    r.doc.AddKeyFrame(pGroup);
    pHeld.release();
    r.state.pShape = nullptr;
    r.state.pFrame = nullptr;
    return pGroup->Load(r.in, r.pDoc) ? 1 : 0;
}

int OnFrameSound(ZivReader& r, const char*)
{
    const int index = r.in.ReadInt(r.line, kZivLineLimit);
    const long long at = static_cast<long long>(index) + r.doc.m_InsertOffsets[qxBaseSounds];
    CZivMovie* pMovie = r.Movie();
    // A sound the movie does not hold, or no key frame: nothing to attach.
    if (!r.state.pFrame || !pMovie || index < 0 || at >= pMovie->GetSoundCount())
        return 1;
    CSwfSound* pSound = pMovie->GetSound(static_cast<int>(at));
    if (pSound && !pSound->m_bExcluded)
        r.state.pFrame->AddSound(pSound);
    return 1;
}

// --- gradients
int OnGradient(ZivReader& r, const char*)
{
    r.state.pGradient = nullptr;
    if (!r.state.pShape) {
        r.Skip(14);
        return 1;
    }
    auto* pGradient = new CGradient;
    r.state.pShape->SetGradient(pGradient);
    if (r.state.pShape->GetGradient() != pGradient) {
        // A shape without a gradient fill: the record is read and dropped.
        // An instance of a symbol shows its master's fill but still keeps
        // what it was given: it lets go of it, or its end would delete the
        // gradient a second time.
        const int ok = pGradient->Load(r.in, r.pDoc, r.line);
        if (r.state.pShape->ShapeByFrame::GetGradient() == pGradient)
            r.state.pShape->ShapeByFrame::SetGradient(nullptr);
        else
            delete pGradient;
        return ok;
    }
    r.state.pGradient = pGradient;
    r.state.pShape->SetBodyTransparency(0);
    return pGradient->Load(r.in, r.pDoc, r.line);
}

int OnGradientBand(ZivReader& r, const char*)
{
    if (!r.state.pGradient) {
        r.Skip(6);
        return 1;
    }
    return r.state.pGradient->NewBand().Load(r.in, r.pDoc, r.line);
}

// --- skeletons
int OnSkeleton(ZivReader& r, const char*)
{
    auto* pSkeleton = new CSkeleton;
    if (r.state.pShape)
        r.state.pShape->SetSkeleton(pSkeleton);
    if (!r.state.pShape || r.state.pShape->GetSkeleton() != pSkeleton) {
        // Nothing holds it: its counts are read and the skeleton dropped.
        r.state.pSkeleton = nullptr;
        const int ok = pSkeleton->Read(r.in, r.pDoc, r.line);
        delete pSkeleton;
        if (ok)
            ZivTagStreamError::BadValue("$sk$", "CZivFile");
        return 0;
    }
    r.state.pSkeleton = pSkeleton;
    r.state.pJoint = nullptr;
    return pSkeleton->Read(r.in, r.pDoc, r.line);
}

int OnSharedJoint(ZivReader& r, const char*)
{
    if (!r.state.pSkeleton)
        return Misplaced("$sj$");
    CSharedJoint* pJoint =
        HandOver(std::make_unique<CSharedJoint>(), [&r](CSharedJoint* p) { r.state.pSkeleton->AddJoint(p); });
    r.state.pJoint = pJoint;
    return 1;
}

int OnBonesPoint(ZivReader& r, const char*)
{
    if (!r.state.pSkeleton || !r.state.pJoint)
        return Misplaced("$sbp$");
    return r.state.pSkeleton->ReadBonesPoint(r.in, r.state.pJoint, r.line);
}

// --- clips
// A key frame, its shapes and their skeletons belong to the timeline being
// read: a clip's timeline starts without them and gives the interrupted
// timeline's back when it ends. A shape read after a clip's end is never
// put into a key frame of the clip, where its definition (the other
// timeline's) could go first and leave its vertices on freed vertex parents.
// Likewise a glyph holder belongs to its timeline's movie: a drawing read in
// a clip, whose definition is the clip's, never becomes the drawing of a
// holder of the timeline the clip interrupted, which could outlive that
// definition.
void EnterClipTimeline(ZivReader& r)
{
    r.state.outerFrames.push_back({r.state.pFrame, r.state.pShape, r.state.pSkeleton, r.state.pJoint, r.state.pHolder});
    r.state.pFrame = nullptr;
    r.state.pShape = nullptr;
    r.state.pSkeleton = nullptr;
    r.state.pJoint = nullptr;
    r.state.pHolder = nullptr;
}

void LeaveClipTimeline(ZivReader& r)
{
    if (r.state.outerFrames.empty())
        return;
    const ZivReadState::FrameRecords& outer = r.state.outerFrames.back();
    r.state.pFrame = outer.pFrame;
    r.state.pShape = outer.pShape;
    r.state.pSkeleton = outer.pSkeleton;
    r.state.pJoint = outer.pJoint;
    r.state.pHolder = outer.pHolder;
    r.state.outerFrames.pop_back();
}

// The current movie keeps its list bases; the holder's movie becomes
// current, with its own bases, and its timeline starts.
void EnterClipMovie(ZivReader& r, CZivMovieHolder* pHolder)
{
    CCurrentMovieSaver(r.pDoc).SetMovie(pHolder);
    r.BasesFromMovie(pHolder->GetMovie());
    r.state.AddMovie(pHolder->GetMovie());
    EnterClipTimeline(r);
}

// Back to the movie of the holder's parent, with the bases it kept.
void ReturnToParentMovie(ZivReader& r, CZivMovieHolder* pHolder)
{
    CCurrentMovieSaver(r.pDoc).SetMovie(pHolder->GetParentHolder());
    if (CZivMovie* pMovie = r.Movie())
        pMovie->RestoreIndexBases();
    r.SyncBases();
}

void SaveCurrentMovieBases(ZivReader& r)
{
    if (CZivMovie* pMovie = r.Movie())
        pMovie->SaveIndexBases();
}

int OnClip(ZivReader& r, const char*)
{
    r.context.m_LoadingClass = "$mc$ in CZivFile";
    CZivMovieHolder* pHolder = r.state.pDefinition ? r.state.pDefinition->GetClipHolder() : nullptr;
    if (!pHolder || !pHolder->GetMovie() || r.state.depth >= 1000)
        return Misplaced("$mc$");
    SaveCurrentMovieBases(r);
    ++r.state.depth;
    EnterClipMovie(r, pHolder);
    return 1;
}

int OnClipEnd(ZivReader& r, const char*)
{
    r.context.m_LoadingClass = "$mce$ in CZivFile";
    CZivMovieHolder* pHolder = r.doc.GetCurrentMovieHolder();
    if (r.state.depth <= 0 || !pHolder || !pHolder->GetParentHolder())
        return Misplaced("$mce$");
    ReturnToParentMovie(r, pHolder);
    --r.state.depth;
    LeaveClipTimeline(r);
    return 1;
}

// A movie clip ("$mcl$") or button ("$btl$") of the symbol library: its
// own new timeline, listed in the library and current until "$mcel$".
int OnLibraryClip(ZivReader& r, const char* tag)
{
    const BOOL bButton = std::strcmp(tag, "$btl$") == 0;
    if (r.state.libraryClips.size() + static_cast<size_t>(r.state.depth) >= 1000)
        return Misplaced(tag);
    SaveCurrentMovieBases(r);
    // The reader's list has room for the holder before the holder is made:
    // once it is there, the reader lets go of it, and with it of the movie
    // when the library did not take it, also when memory runs out later.
    r.state.libraryClips.reserve(r.state.libraryClips.size() + 1);
    auto pMovieHeld = std::make_unique<CZivMovie>();
    CZivMovie* pMovie = pMovieHeld.get();
    pMovie->SetDocument(QxProjectOf(r.pDoc));
    pMovie->m_bMainMovie = 0;
    pMovie->m_nMovieNumber = r.doc.NextMovieNumber();
    pMovie->m_bButtonMovie = bButton;
    // A holder whose movie has no user deletes it.
    auto* pHolder = new CZivMovieHolder(pMovie);
    pMovieHeld.release();
    pHolder->AddRef();
    pHolder->m_bRoot = 0;
    pHolder->SetIsButton(bButton);
    pHolder->SetParentHolder(r.doc.GetCurrentMovieHolder());
    r.state.libraryClips.push_back(pHolder);
    r.doc.m_MovieHolders.Add(pHolder);
    // The library's use keeps the movie when the holder goes at "$mcel$".
    r.doc.AddLibMovieClip(pMovie);
    EnterClipMovie(r, pHolder);
    return 1;
}

int OnLibraryClipEnd(ZivReader& r, const char*)
{
    CZivMovieHolder* pHolder = r.doc.GetCurrentMovieHolder();
    if (r.state.libraryClips.empty() || pHolder != r.state.libraryClips.back() || !pHolder->GetParentHolder())
        return Misplaced("$mcel$");
    ReturnToParentMovie(r, pHolder);
    r.state.libraryClips.pop_back();
    r.ReleaseLibraryClipHolder(pHolder);
    LeaveClipTimeline(r);
    return 1;
}

// --- fonts, character glyphs and glyph holders
// A font asset of the current movie ("$f$") or of the document's font
// library ("$flib$"); the glyph records that follow go to it.
int OnFont(ZivReader& r, const char* tag)
{
    const bool library = std::strcmp(tag, "$flib$") == 0;
    auto pFont = std::make_unique<CShapeFont>();
    r.state.pFont = nullptr;
    r.state.pShape = nullptr;
    r.state.pDefinition = nullptr;
    if (!pFont->Load(r.in, r.pDoc, r.line))
        return 0;
    // Held until the library or the movie has it.
    CShapeFont* pRead = pFont.get();
    if (library) {
        if (!r.doc.AddLibFont(pRead))
            return 1;
    } else {
        if (!r.Movie())
            return 1;
        r.doc.AddFont(pRead);
    }
    pFont.release();
    r.state.pFont = pRead;
    return 1;
}

// A glyph parent of the current movie's character glyphs ("$glp$"); its
// vertex identities follow.
int OnGlyphParent(ZivReader& r, const char*)
{
    auto pParent = std::make_unique<CGlyphParent>();
    r.state.pDefinition = pParent.get();
    const int ok = pParent->LoadParent(r.in, r.pDoc, r.line);
    if (!ok || !r.Movie()) {
        r.state.pDefinition = nullptr;
        return ok;
    }
    HandOver(std::move(pParent), [&r](CGlyphParent* p) { r.doc.AddTextParent(p); });
    return 1;
}

// A glyph parent of the library font read last ("$fglp$").
int OnLibraryGlyphParent(ZivReader& r, const char* tag)
{
    if (!r.state.pFont)
        return Misplaced(tag);
    CLibFontGlyphParent* pParent = HandOver(std::make_unique<CLibFontGlyphParent>(),
                                            [&r](CLibFontGlyphParent* p) { r.state.pFont->AddGlyphParent(p); });
    r.state.pDefinition = pParent;
    return pParent->LoadParent(r.in, r.pDoc, r.line) ? 1 : 0;
}

// A glyph of the font read last ("$gs$" of a movie font, "$lgs$" of a
// library font); its vertex records follow.
template <class T>
int OnCharGlyph(ZivReader& r, const char* tag)
{
    if (!r.state.pFont)
        return Misplaced(tag);
    T* pGlyph = HandOver(std::make_unique<T>(), [&r](T* p) { r.state.pFont->AddGlyph(p); });
    r.state.pShape = pGlyph;
    int ok;
    if constexpr (std::is_same_v<T, CLibFontCharGlyph>)
        ok = pGlyph->LoadWithFont(r.in, r.pDoc, r.line, r.state.pFont) ? 1 : 0;
    else
        ok = pGlyph->Read(r.in, r.pDoc, r.line) ? 1 : 0;
    if (ok)
        pGlyph->TakeCodeFromCodePage(r.state.pFont->GetCharSet(), r.in.Context().m_FileVersion);
    return ok;
}

// A glyph holder of the current movie ("$gh$"); the drawing record that
// follows becomes its shape.
int OnGlyphHolder(ZivReader& r, const char*)
{
    auto pHolder = std::make_unique<CGlyphHolder>();
    r.state.pHolder = nullptr;
    if (!pHolder->Load(r.in, r.pDoc, r.line))
        return 0;
    if (!r.Movie())
        return 1;
    r.doc.AddGlyphHolder(pHolder.get());
    r.state.pHolder = pHolder.release();
    return 1;
}

// --- movie content
int OnClipFields(ZivReader& r, const char*)
{
    if (CZivMovie* pMovie = r.Movie())
        pMovie->ReadClipFields(r.in);
    return 1;
}

template <int Base>
int OnCount(ZivReader& r, const char* tag)
{
    const int n = r.in.ReadInt(r.line);
    CZivMovie* pMovie = r.Movie();
    if (n < 1 || !pMovie)
        return 1;
    // A reservation only adds empty entries: a second count for the same
    // movie (a damaged file) never drops what was read.
    const int counts[8] = {pMovie->GetShapeParentCount(),  pMovie->GetBonesParentCount(),
                           pMovie->GetShapeFontCount(),    pMovie->GetGlyphHolderCount(),
                           pMovie->GetCharGlyphParentCount(), pMovie->GetSymbolGlyphParentCount(),
                           pMovie->GetSoundCount(),        pMovie->GetShapeBitmapCount()};
    const long long added = static_cast<long long>(r.doc.m_InsertOffsets[Base]) + n - counts[Base];
    if (!r.SlotsFit(n, added, tag))
        return 0;
    if (added <= 0)
        return 1;
    switch (Base) {
    case qxBaseSounds: pMovie->ReserveSoundSlots(n); break;
    case qxBaseBitmaps: pMovie->ReserveBitmapSlots(n); break;
    case qxBaseCharGlyphParents: pMovie->ReserveCharGlyphParentSlots(n); break;
    case qxBaseFonts: pMovie->ReserveFontSlots(n); break;
    case qxBaseSymbolGlyphParents: pMovie->ReserveSymbolGlyphParentSlots(n); break;
    case qxBaseGlyphHolders: pMovie->ReserveGlyphHolderSlots(n); break;
    case qxBaseBonesParents: pMovie->ReserveBonesParentSlots(n); break;
    default: pMovie->ReserveShapeParentSlots(n); break;
    }
    return 1;
}

int OnFrameCount(ZivReader& r, const char* tag)
{
    const int n = r.in.ReadInt(r.line);
    if (n < 1)
        return 1;
    const long long added = static_cast<long long>(n) - r.doc.GetKeyFrameCount();
    if (!r.SlotsFit(n, added, tag))
        return 0;
    r.file.ReserveKeyFrames(n);
    return 1;
}

} // namespace

const std::unordered_map<std::string_view, ZivReader::Handler>& ZivReader::Table()
{
    static const std::unordered_map<std::string_view, Handler> table = [] {
        std::unordered_map<std::string_view, Handler> t = {
            {"$end$", OnEnd},
            {"$endmovie$", OnEnd},
            {"$sam$", OnSamples},
            {"$upr$", OnPreloader<CUserDefinedPreloader>},
            {"$tpr$", OnPreloader<CTextPreloader>},
            {"$zvp$", OnPreloader<CZivFilePreloader>},
            {"$cvr$", OnPreloader<CCorvelPreloader>},
            {"$gbp$", OnPreloader<CGlowBarPreloader>},
            {"$mlp$", OnPreloader<CMovingLinesPreloader>},
            {"$jq5$", OnJQueryScript},
            {"$esa$", OnNothing},
            {"$sce$", OnScene},
            {"$np$", OnDefinition<NSidedShape>},
            {"$sgp$", OnDefinition<CShapeGroupParent>},
            {"$sg$", OnFrameShape<CShapeGroup>},
            {"$nsidedshape$", OnDefinition<NSidedShape>},
            {"$bop$", OnDefinition<CBonesShape, &CZivProject::AddBonesShapeParent>},
            {"$ntp$", OnDefinition<CShapeNonText>},
            {"$nts$", OnFrameShape<CNonTextByFrame>},
            {"$ntgp$", OnDefinition<CNonTextGlyphParent, &CZivProject::AddSpriteParent>},
            {"$ntg$", OnSymbolGlyph<CNonTextGlyph>},
            {"$hp$", OnDefinition<CShapeWHole>},
            {"$shapewithhole$", OnDefinition<CShapeWHole>},
            {"$bs$", OnBone},
            {"$tfp$", OnDefinition<CTextField>},
            {"$tfs$", OnFrameShape<CTextFieldByFrame>},
            {"$swp$", OnDefinition<CShapeSwf>},
            {"$sws$", OnFrameShape<CSwfByFrame>},
            {"$flv$", OnDefinition<CShapeFlv>},
            {"$fls$", OnFrameShape<CFlvByFrame>},
            {"$div$", OnDefinition<CShapeDiv>},
            {"$sbr$", OnComponent<CShapeScrollBar>},
            {"$pbn$", OnComponent<CShapePushButton>},
            {"$cbx$", OnComponent<CShapeCheckBox>},
            {"$sdr$", OnComponent<CShapeSlider>},
            {"$lbx$", OnComponent<CShapeListBox>},
            {"$obx$", OnComponent<CShapeComboBox>},
            {"$spn$", OnComponent<CShapeScrollPane>},
            {"$srt$", OnComponent<CShapeRichTextEditor>},
            {"$sdc$", OnComponent<CShapeDateChooser>},
            {"$scp$", OnComponent<CShapeColorPicker>},
            {"$skb$", OnComponent<CShapeKnob>},
            {"$swn$", OnComponent<CShapeWindow>},
            {"$smp$", OnComponent<CShapeMediaPlayer>},
            {"$ssz$", OnComponent<CShapeSpectrumAnalyzer>},
            {"$pli$", OnPlayerItem},
            {"$toi$", OnTextOverlay},
            {"$cp$", OnContentPage},
            {"$ssh$", OnSlideShow},
            {"$shp$", OnSlide},
            {"$th5$", OnSlideTransition},
            {"$smu$", OnMenu},
            {"$mpb$", OnMainMenuBegin},
            {"$spb$", OnSubmenuBegin},
            {"$mti$", OnMenuItem<CMenuTextItem>},
            {"$mpi$", OnMenuItem<CMenuPopupItem>},
            {"$spe$", OnMenuEnd},
            {"$mpe$", OnMenuEnd},
            {"$ste$", OnTree},
            {"$trb$", OnTreeBegin},
            {"$tci$", OnTreeElement},
            {"$tce$", OnTreeElementEnd},
            {"$tre$", OnTreeEnd},
            {"$sbs$", OnFrameShape<CScrollBarByFrame>},
            {"$pbs$", OnFrameShape<CPushButtonByFrame>},
            {"$cbs$", OnFrameShape<CCheckBoxByFrame>},
            {"$sls$", OnFrameShape<CSliderByFrame>},
            {"$lbs$", OnFrameShape<CListBoxByFrame>},
            {"$obs$", OnFrameShape<CComboBoxByFrame>},
            {"$scs$", OnFrameShape<CScrollPaneByFrame>},
            {"$sss$", OnFrameShape<CSlideShowByFrame>},
            {"$rts$", OnFrameShape<CRichTextEditorByFrame>},
            {"$dcs$", OnFrameShape<CDateChooserByFrame>},
            {"$cps$", OnFrameShape<CColorPickerByFrame>},
            {"$kns$", OnFrameShape<CKnobByFrame>},
            {"$wns$", OnFrameShape<CWindowByFrame>},
            {"$mns$", OnFrameShape<CMenuByFrame>},
            {"$mps$", OnFrameShape<CMediaPlayerByFrame>},
            {"$szs$", OnFrameShape<CSpectrumAnalyzerByFrame>},
            {"$trs$", OnFrameShape<CTreeByFrame>},
            {"$dvf$", OnFrameShape<CDivByFrame>},
            {"$jsx$", OnDefinition<CShapeJQueryText>},
            {"$jsb$", OnDefinition<CShapeJQueryButton>},
            {"$jsi$", OnDefinition<CShapeJQueryTextInput>},
            {"$jsc$", OnDefinition<CShapeJQueryCheckBox>},
            {"$jsr$", OnDefinition<CShapeJQueryRadioBox>},
            {"$jst$", OnDefinition<CShapeJQueryToolbar>},
            {"$jsn$", OnDefinition<CShapeJQueryNavbar>},
            {"$jso$", OnDefinition<CShapeJQueryContainer>},
            {"$jsl$", OnDefinition<CShapeJQueryListView>},
            {"$jqx$", OnFrameShape<CJQueryTextByFrame>},
            {"$jqb$", OnFrameShape<CJQueryButtonByFrame>},
            {"$jqi$", OnFrameShape<CJQueryTextInputByFrame>},
            {"$jqc$", OnFrameShape<CJQueryCheckBoxByFrame>},
            {"$jqr$", OnFrameShape<CJQueryRadioBoxByFrame>},
            {"$jqt$", OnFrameShape<CJQueryToolbarShapeGroup>},
            {"$jqn$", OnFrameShape<CJQueryNavbarShapeGroup>},
            {"$jqo$", OnFrameShape<CJQueryContainerShapeGroup>},
            {"$jql$", OnFrameShape<CJQueryListViewShapeGroup>},
            {"$sbu$", OnDefinition<CShapeButton>},
            {"$buf$", OnFrameShape<CButtonByFrame>},
            {"$sfv$", OnDefinition<CShapeFlvSprite>},
            {"$fcs$", OnFrameShape<CFlvSpriteByFrame>},
            {"$sgs$", OnDefinition<CShapeGifSprite>},
            {"$fgs$", OnFrameShape<CGifSpriteByFrame>},
            {"$si3$", OnDefinition<CShapeImported3DSprite>},
            {"$fi3$", OnFrameShape<CImported3DSpriteByFrame>},
            {"$lmp$", OnLinearMotionPath},
            {"$lv$", OnVertexParent<CLineVertexParent>},
            {"$linevertex$", OnVertexParent<CLineVertexParent>},
            {"$sv$", OnVertexParent<CSplineVertexParent>},
            {"$splinevertex$", OnVertexParent<CSplineVertexParent>},
            {"$ns$", OnFrameShape<NSidedByFrame>},
            {"$nsidedbyframe$", OnFrameShape<NSidedByFrame>},
            {"$tp$", OnDefinition<CShapeText>},
            {"$shapetext$", OnDefinition<CShapeText>},
            {"$ts$", OnFrameShape<CTextByFrame>},
            {"$textbyframe$", OnFrameShape<CTextByFrame>},
            {"$tgp$", OnDefinition<CTextGlyphParent, &CZivProject::AddSpriteParent>},
            {"$tg$", OnTextGlyph},
            {"$pl$", OnVertex<CLineVertexByFrame>},
            {"$linevertexbyframe$", OnVertex<CLineVertexByFrame>},
            {"$ps$", OnVertex<CSplineVertexByFrame>},
            {"$splinevertexbyframe$", OnVertex<CSplineVertexByFrame>},
            {"$kf$", OnKeyFrame},
            {"$keyframe$", OnKeyFrame},
            {"$fg$", OnFrameGroup},
            {"$gf$", OnFrameGroup},
            {"$groupframe$", OnFrameGroup},
            {"$fs$", OnFrameSound},
            {"$framesound$", OnFrameSound},
            {"$gra$", OnGradient},
            {"$gbd$", OnGradientBand},
            {"$sk$", OnSkeleton},
            {"$sj$", OnSharedJoint},
            {"$sbp$", OnBonesPoint},
            {"$ssam$", OnSolidSample},
            {"$gsam$", OnGradientSample},
            {"$gsa$", OnSampleGradient},
            {"$s$", OnAsset<CWavSound, &CZivProject::AddSound>},
            {"$sound$", OnAsset<CWavSound, &CZivProject::AddSound>},
            {"$mp3$", OnAsset<CMP3Sound, &CZivProject::AddSound>},
            {"$ogg$", OnAsset<COggSound, &CZivProject::AddSound>},
            {"$slb$", OnAsset<CWavSound, &CZivProject::AddLibSound>},
            {"$mp3l$", OnAsset<CMP3Sound, &CZivProject::AddLibSound>},
            {"$b$", OnAsset<CDavBitmap, &CZivProject::AddBitmap>},
            {"$dvb$", OnAsset<CDavBitmap, &CZivProject::AddBitmap>},
            {"$reb$", OnAsset<CResBitmap, &CZivProject::AddBitmap>},
            {"$blb$", OnAsset<CShapeBitmap, &CZivProject::AddLibBitmap>},
            {"$dlb$", OnAsset<CDavBitmap, &CZivProject::AddLibBitmap>},
            {"$bflb$", OnLibBinary},
            {"$mcl$", OnLibraryClip},
            {"$btl$", OnLibraryClip},
            {"$mcel$", OnLibraryClipEnd},
            {"$mc$", OnClip},
            {"$mce$", OnClipEnd},
            {"$fnm$", OnClipFields},
            {"$spp$", OnDefinition<CShapeSprite>},
            {"$sps$", OnFrameShape<CSpriteByFrame>},
            {"$mgp$", OnDefinition<CSpriteGlyphParent, &CZivProject::AddSpriteParent>},
            {"$mg$", OnSymbolGlyph<CSpriteGlyph>},
            {"$nso$", OnCount<qxBaseSounds>},
            {"$nbi$", OnCount<qxBaseBitmaps>},
            {"$ncp$", OnCount<qxBaseCharGlyphParents>},
            {"$nfo$", OnCount<qxBaseFonts>},
            {"$ngp$", OnCount<qxBaseSymbolGlyphParents>},
            {"$nho$", OnCount<qxBaseGlyphHolders>},
            {"$nbp$", OnCount<qxBaseBonesParents>},
            {"$nsp$", OnCount<qxBaseShapeParents>},
            {"$nfr$", OnFrameCount},
            {"$f$", OnFont},
            {"$shapefont$", OnFont},
            {"$flib$", OnFont},
            {"$glp$", OnGlyphParent},
            {"$glyphparent$", OnGlyphParent},
            {"$fglp$", OnLibraryGlyphParent},
            {"$gs$", OnCharGlyph<CCharGlyph>},
            {"$charglyph$", OnCharGlyph<CCharGlyph>},
            {"$lgs$", OnCharGlyph<CLibFontCharGlyph>},
            {"$gh$", OnGlyphHolder},
            // Effects, actions and parameters of definitions and key frames.
            {"$fai$", OnEffect<CFadeIn, &CShapeParent::AddTransition>},
            {"$fao$", OnEffect<CFadeOut, &CShapeParent::AddTransition>},
            {"$exp$", OnEffect<CExpand, &CShapeParent::AddTransition>},
            {"$shr$", OnEffect<CShrink, &CShapeParent::AddTransition>},
            {"$zi$", OnEffect<CZoomIn, &CShapeParent::AddTransition>},
            {"$zo$", OnEffect<CZoomOut, &CShapeParent::AddTransition>},
            {"$se$", OnEffect<CSpinEffect, &CShapeParent::AddSpinRotate>},
            {"$re$", OnEffect<CRotateEffect, &CShapeParent::AddSpinRotate>},
            {"$css$", OnEffect<CCSSEffectParameters, &CShapeParent::AddCssEffect>},
            {"$till$", OnEffect<CTextillateEffect, &CShapeParent::AddTextillateEffect>},
            {"$tii$", OnTextillateSet<CTextillateInEffectParameters, &CTextillateEffect::SetInEffect>},
            {"$tio$", OnTextillateSet<CTextillateOutEffectParameters, &CTextillateEffect::SetOutEffect>},
            {"$tip$", OnTextillateSet<CTextillateEffectOptions, &CTextillateEffect::SetOptions>},
            {"$msh$", OnMotionScript<CMotionScriptHtml5Parameters>},
            {"$msht$", OnMotionScript<CMotionScriptHtml5TextParameters>},
            {"$mas3$", OnMotionScript<CMotionScriptAS3Parameters>},
            {"$ch5$", OnHtml5Skin},
            {"$dsf$", OnEffect<CDropShadowFilter, &CShapeParent::AddFilterEffect>},
            {"$blr$", OnEffect<CBlurFilter, &CShapeParent::AddFilterEffect>},
            {"$glf$", OnEffect<CGlowFilter, &CShapeParent::AddFilterEffect>},
            {"$bef$", OnEffect<CBevelFilter, &CShapeParent::AddFilterEffect>},
            {"$ggf$", OnEffect<CGradientGlowFilter, &CShapeParent::AddFilterEffect>},
            {"$gbf$", OnEffect<CGradientBevelFilter, &CShapeParent::AddFilterEffect>},
            {"$acf$", OnEffect<CAdjustColorFilter, &CShapeParent::AddFilterEffect>},
            {"$cnv$", OnEffect<CConvolutionFilter, &CShapeParent::AddFilterEffect>},
            {"$def$", OnEffect<CDesaturationFilter, &CShapeParent::AddFilterEffectV10>},
            {"$htf$", OnEffect<CHalftoneFilter, &CShapeParent::AddFilterEffectV10>},
            {"$pzf$", OnEffect<CPosterizeFilter, &CShapeParent::AddFilterEffectV10>},
            {"$rff$", OnEffect<CReflectionFilter, &CShapeParent::AddFilterEffectV10>},
            {"$slf$", OnEffect<CScanLinesFilter, &CShapeParent::AddFilterEffectV10>},
            {"$shf$", OnEffect<CSharpenFilter, &CShapeParent::AddFilterEffectV10>},
            {"$skf$", OnEffect<CSketchFilter, &CShapeParent::AddFilterEffectV10>},
            {"$trf$", OnEffect<CTritoneFilter, &CShapeParent::AddFilterEffectV10>},
            {"$vgf$", OnEffect<CVignetFilter, &CShapeParent::AddFilterEffectV10>},
            {"$zmf$", OnEffect<CZoomFilter, &CShapeParent::AddFilterEffectV10>},
            {"$chf$", OnEffect<CKeyFilter, &CShapeParent::AddFilterEffectV10>},
            {"$fbd$", OnFilterBand<&CEffect::AddGradientBand>},
            {"$fbi$", OnFilterBand<&CEffect::AddGradientBand2>},
            {"$fbo$", OnFilterBand<&CEffect::AddGradientBand3>},
            {"$plr$", OnButtonAction<CPlayOnRelease>},
            {"$str$", OnButtonAction<CStopOnRelease>},
            {"$gor$", OnButtonAction<CGoToUrlOnRelease>},
            {"$bplm$", OnButtonAction<CBtnPlayMovie>},
            {"$bstm$", OnButtonAction<CBtnStopMovie>},
            {"$bgur$", OnButtonAction<CBtnGetURL>},
            {"$bfsc$", OnButtonAction<CBtnFSCommand>},
            {"$bplmtt$", OnButtonAction<CBtnPlayMovieTellTarget>},
            {"$bstmtt$", OnButtonAction<CBtnStopMovieTellTarget>},
            {"$bsts$", OnButtonAction<CBtnStopSounds>},
            {"$bststt$", OnButtonAction<CBtnStopSoundsTellTarget>},
            {"$blom$", OnButtonAction<CBtnLoadMovie>},
            {"$bulm$", OnButtonAction<CBtnUnloadMovie>},
            {"$bdyt$", OnButtonAction<CBtnSetDynamicText>},
            {"$bsvr$", OnButtonAction<CBtnSendVariables>},
            {"$blvr$", OnButtonAction<CBtnLoadVariables>},
            {"$bpr$", OnButtonAction<CBtnPrint>},
            {"$bpb$", OnButtonAction<CBtnPrintAsBmp>},
            {"$bem$", OnButtonAction<CBtnEmail>},
            {"$bgo$", OnButtonAction<CBtnGoToFrame>},
            {"$jgp$", OnButtonAction<CJQueryGoToPage>},
            {"$bjs$", OnButtonAction<CBtnJavascript>},
            {"$bjs5$", OnButtonAction<CBtnJavascriptHtml5>},
            {"$blt5$", OnButtonAction<CBtnLoadTextAreaHtml5>},
            {"$plm$", OnFrameAction<CPlayMovie>},
            {"$stm$", OnFrameAction<CStopMovie>},
            {"$gur$", OnFrameAction<CGetURL>},
            {"$fsc$", OnFrameAction<CFSCommand>},
            {"$dm$", OnFrameAction<CDefineMovie>},
            {"$sts$", OnFrameAction<CStopSounds>},
            {"$lom$", OnFrameAction<CLoadMovie>},
            {"$ulm$", OnFrameAction<CUnloadMovie>},
            {"$dyt$", OnFrameAction<CSetDynamicText>},
            {"$svr$", OnFrameAction<CSendVariables>},
            {"$lvr$", OnFrameAction<CLoadVariables>},
            {"$go$", OnFrameAction<CGoToFrame>},
            {"$js$", OnFrameAction<CJavascript>},
            {"$js5$", OnFrameAction<CJavascriptHtml5>},
            {"$lt5$", OnFrameAction<CLoadTextAreaHtml5>},
            {"$as$", OnFrameAction<CActionScripting>},
            {"$cas$", OnButtonAction<CComponentActionScripting>},
            {"$bas$", OnButtonAction<CBtnActionScripting>},
            {"$sas$", OnButtonAction<CSpriteActionScripting>},
            {"$ctg$", OnButtonAction<CClickTagAction>},
            {"$me$", OnButtonAction<CBtnMouseEvent>},
            {"$apm$", OnParameter<CArrayParm>},
            {"$bpm$", OnParameter<CBooleanParm>},
            {"$bipm$", OnParameter<CBooleanIntParm>},
            {"$cpm$", OnParameter<CColorParm>},
            {"$fpm$", OnParameter<CFontParm>},
            {"$npm$", OnParameter<CNumericParm>},
            {"$ipm$", OnParameter<CIntegerParm>},
            {"$sipm$", OnParameter<CSpreadIntegerParm>},
            {"$hpm$", OnParameter<CHexColorParm>},
            {"$gpm$", OnParameter<CGradientParm>},
            {"$zpm$", OnParameter<CZivFileParm>},
            {"$tpm$", OnParameter<CTextParm>},
            {"$tpn$", OnParameter<CTextParmNoHelp>},
        };
        constexpr auto settingHandlers = SettingHandlers(std::make_index_sequence<kZivSettingCount>());
        for (std::size_t i = 0; i < kZivSettingCount; ++i)
            t.emplace(ZivSettings()[i].tag, settingHandlers[i]);
        for (const QxTextEffectCard& card : QxTextEffectCards())
            if (card.recordTag[0] != '\0')
                t.emplace(card.recordTag, OnTextEffect);
        for (const Qx3dEffectCard& card : Qx3dEffectCards())
            t.emplace(card.recordTag, On3dEffect);
        return t;
    }();
    return table;
}

namespace {

// The tags in open-addressed tables of twice their count or more, most
// look-ups comparing one entry: a tag line of up to seven characters (all
// but a few long forms) is one word of its bytes, found by a multiplicative
// hash of that word; a longer one is hashed and measured in one pass.
class ZivTagIndex
{
public:
    explicit ZivTagIndex(const std::unordered_map<std::string_view, ZivReader::Handler>& tags)
    {
        size_t shortCount = 0;
        for (const auto& entry : tags)
            shortCount += entry.first.size() < 8 ? 1 : 0;
        size_t size = 16;
        while (size < shortCount * 2)
            size *= 2;
        m_words.resize(size);
        m_nWordShift = 64 - static_cast<unsigned>(__builtin_ctzll(size));
        size = 16;
        while (size < (tags.size() - shortCount) * 2)
            size *= 2;
        m_texts.resize(size);
        m_mask = size - 1;
        for (const auto& [tag, handler] : tags) {
            if (tag.size() < 8) {
                char bytes[8] = {};
                std::memcpy(bytes, tag.data(), tag.size());
                const std::uint64_t word = ZivLoadWord(bytes);
                size_t i = WordSlot(word);
                while (m_words[i].handler)
                    i = (i + 1) & (m_words.size() - 1);
                m_words[i] = {word, handler};
                continue;
            }
            size_t length = 0;
            size_t i = Hash(tag.data(), length) & m_mask;
            while (m_texts[i].handler)
                i = (i + 1) & m_mask;
            m_texts[i] = {tag, handler};
        }
    }

    // text has eight readable bytes.
    ZivReader::Handler Find(const char* text, size_t& length) const
    {
        const std::uint64_t word = ZivLoadWord(text);
        const std::uint64_t zeros = (word - 0x0101010101010101ULL) & ~word & 0x8080808080808080ULL;
        if (zeros) {
            // The first zero closes the text (a false mark can only follow
            // a true one); the bytes after it are no part of the word.
            length = static_cast<size_t>(__builtin_ctzll(zeros)) / 8;
            const std::uint64_t key = word & ((1ULL << (8 * length)) - 1);
            for (size_t i = WordSlot(key);; i = (i + 1) & (m_words.size() - 1)) {
                const WordSlotEntry& slot = m_words[i];
                if (!slot.handler || slot.word == key)
                    return slot.handler;
            }
        }
        for (size_t i = Hash(text, length) & m_mask;; i = (i + 1) & m_mask) {
            const TextSlot& slot = m_texts[i];
            if (!slot.handler)
                return nullptr;
            if (slot.tag.size() == length && std::memcmp(slot.tag.data(), text, length) == 0)
                return slot.handler;
        }
    }

private:
    struct WordSlotEntry
    {
        std::uint64_t word = 0;
        ZivReader::Handler handler = nullptr;
    };
    struct TextSlot
    {
        std::string_view tag;
        ZivReader::Handler handler = nullptr;
    };

    size_t WordSlot(std::uint64_t word) const
    {
        return static_cast<size_t>((word * 0x9E3779B97F4A7C15ULL) >> m_nWordShift);
    }

    // FNV-1a up to the closing zero; length gets the count of characters.
    static size_t Hash(const char* text, size_t& length)
    {
        std::uint32_t h = 2166136261u;
        const char* p = text;
        for (; *p; ++p)
            h = (h ^ static_cast<unsigned char>(*p)) * 16777619u;
        length = static_cast<size_t>(p - text);
        return h ^ (h >> 15);
    }

    std::vector<WordSlotEntry> m_words;
    unsigned m_nWordShift = 0;
    std::vector<TextSlot> m_texts;
    size_t m_mask = 0;
};

} // namespace

ZivReader::Handler ZivReader::Find(const char* tag, size_t& length)
{
    static const ZivTagIndex index(Table());
    return index.Find(tag, length);
}

std::vector<std::string> ZivRecordTags()
{
    std::vector<std::string> tags;
    for (const auto& entry : ZivReader::Table())
        tags.emplace_back(entry.first);
    return tags;
}

void ZivReader::Fail()
{
    file.RestoreCurrentMovie();
}

void ZivReader::ReleaseLibraryClipHolder(CZivMovieHolder* pHolder)
{
    for (int i = doc.m_MovieHolders.GetSize() - 1; i >= 0; --i) {
        if (doc.m_MovieHolders[i] == pHolder)
            doc.m_MovieHolders.RemoveAt(i);
    }
    pHolder->Release();
    delete pHolder;
}

void ZivReader::Tidy()
{
    DropEmptyVertexSlots(state.pDefinition);
    DropEmptyVertexSlots(state.pShape);
    // A library clip without its end marker: the movie stays in the library,
    // its holder goes. The reader's caller makes its own movie current again.
    if (!state.libraryClips.empty()) {
        CCurrentMovieSaver(pDoc).SetMovie(file.m_pMovieHolder);
        while (!state.libraryClips.empty()) {
            ReleaseLibraryClipHolder(state.libraryClips.back());
            state.libraryClips.pop_back();
        }
    }
    // Counts larger than the records that followed leave empty entries; the
    // writer expects none, and every reference is a pointer by now.
    std::sort(state.movies.begin(), state.movies.end(), std::less<>());
    state.movies.erase(std::unique(state.movies.begin(), state.movies.end()), state.movies.end());
    for (CZivMovie* pMovie : state.movies) {
        Compact(pMovie->m_ShapeParents);
        Compact(pMovie->m_BonesParents);
        Compact(pMovie->m_CharGlyphParents);
        Compact(pMovie->m_SymbolGlyphParents);
        Compact(pMovie->m_ShapeFonts);
        Compact(pMovie->m_GlyphHolders);
        Compact(pMovie->m_Sounds);
        Compact(pMovie->m_ShapeBitmaps);
        pMovie->RemoveEmptyKeyFrameSlots();
        for (int k = 0; k < pMovie->GetKeyFrameCount(); ++k) {
            CKeyFrame* pFrame = pMovie->GetKeyFrame(k);
            if (!pFrame)
                continue;
            pFrame->DropEmptyShapeSlots();
            for (int i = 0; i < pFrame->GetShapeCount(); ++i)
                DropEmptyGroupEntries(pFrame->GetShape(i));
        }
    }
    for (int i = 0; i < doc.GetCopiedShapeCount(); ++i)
        DropEmptyGroupEntries(doc.GetCopiedShape(i));
    for (ShapeByFrame* pShape : state.orphans)
        delete pShape;
    state.orphans.clear();
}

int ZivReader::Run()
{
    if (!bFrameOnly) {
        doc.m_RMode.Empty();
        if (CZivMovie* pMovie = Movie())
            state.AddMovie(pMovie);
    }
    SyncBases();
    // The author is asked about the first unknown tag only; once the answer
    // is to go on, the others are skipped and counted, and told in one
    // message when the read ends.
    bool bSkipUnknown = false;
    int nSkipped = 0;
    // A fault repeated by many records (a thousand shapes of one parent) is
    // told once; the repeats are counted into one message at the end.
    CRepeatedMessageCounter repeats;
    auto finish = [&](int result) {
        Tidy();
        if (nSkipped > 0) {
            CString text;
            text.Format("%d more unknown tags were skipped in\r\n%s", nSkipped,
                        static_cast<LPCTSTR>(file.GetPath()));
            QxRunReport().Tell(text, MB_OK, ReportSeverity::kWarning, file.GetPath());
        }
        if (const int nRepeats = repeats.GetRepeatCount(); nRepeats > 0) {
            CString text;
            text.Format("%d repeated messages were not shown while reading\r\n%s", nRepeats,
                        static_cast<LPCTSTR>(file.GetPath()));
            QxRunReport().Tell(text, MB_OK, ReportSeverity::kNote, file.GetPath());
        }
        return result;
    };
    for (;;) {
        in.ReadLine(line, kZivLineLimit);
        if (in.Failed()) {
            QxRunReport().Tell(QxLoadText(2045), MB_OK, ReportSeverity::kError, file.GetPath());
            return finish(0);
        }
        size_t length = 0;
        const Handler handler = Find(line, length);
        if (!handler) {
            if (bSkipUnknown) {
                ++nSkipped;
            } else {
                CString question = CString("Unknown tag encountered: ") + line + "\r\nDo you wish to continue reading the file?";
                if (QxRunReport().Tell(question, MB_YESNO, file.GetPath()) != IDYES)
                    return finish(0);
                bSkipUnknown = true;
            }
            in.ReadLine(line, kZivLineLimit);
            continue;
        }
        // The handler reads on into the line buffer: the tag is kept apart.
        char tag[kZivLineLimit];
        if (length < 16)
            std::memcpy(tag, line, 16);
        else
            std::memcpy(tag, line, length + 1);
        // A gradient sample's record is followed by its gradient; a sample
        // without one is damaged (it would have nothing to show or give).
        if (state.bExpectSampleGradient) {
            state.bExpectSampleGradient = 0;
            if (std::strcmp(line, "$gsa$") != 0) {
                ZivTagStreamError::ExpectedTag("$gsa$", "CGradientSample");
                return finish(0);
            }
        }
        CShapeParent* const pDefinition = state.pDefinition;
        ShapeByFrame* const pShape = state.pShape;
        const int result = handler(*this, tag);
        // The records of a definition or a shape end where the reader moves
        // on to another (or to none).
        if (pDefinition && state.pDefinition != pDefinition)
            DropEmptyVertexSlots(pDefinition);
        // An effect belongs to its definition: the bands after another
        // definition's records are not its.
        if (state.pDefinition != pDefinition && state.pEffect && !state.pEffect->IsPreloader())
            state.pEffect = nullptr;
        if (pShape && state.pShape != pShape && pShape != state.pDeletedShape)
            DropEmptyVertexSlots(pShape);
        state.pDeletedShape = nullptr;
        if (result == 2)
            return finish(1);
        if (result == 0)
            return finish(0);
    }
}

int CZivFile::ReadBody(ZivInStream& in)
{
    if (!m_pDoc)
        return 0;
    ZivReader reader(*this, in);
    return reader.Run();
}

int CZivFile::ReadFrameShapes(ZivInStream& in, CKeyFrame* pFrame, long long streamSize)
{
    if (!m_pDoc || !pFrame)
        return 0;
    m_nStreamSize = streamSize;
    // The counts of these records reserve from a budget of their own.
    ZivRecordContext& context = *m_pContext;
    const long long budgetBefore = context.m_nSlotBudget;
    ZivRecordContext::SlotSource* const pSourceBefore = context.m_pSlotSource;
    context.m_nSlotBudget = MaxCount();
    context.m_pSlotSource = nullptr;
    ZivReader reader(*this, in);
    reader.bFrameOnly = true;
    reader.state.pFrame = pFrame;
    int ok = 0;
    try {
        ok = reader.Run();
    } catch (...) {
        context.m_nSlotBudget = budgetBefore;
        context.m_pSlotSource = pSourceBefore;
        throw;
    }
    context.m_nSlotBudget = budgetBefore;
    context.m_pSlotSource = pSourceBefore;
    return ok;
}
