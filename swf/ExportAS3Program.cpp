// The program of an ActionScript 3 movie: the classes of the main timeline
// and of the clip timelines that need one, their frame scripts compiled from
// the key frames' actions, and the DoABC tag that holds them.
//
// The class "MainTimeline" lives in the timeline package and extends
// flash.display.MovieClip; a clip's class is named after the object that
// shows the clip (in the timeline package) or is the clip's own class name.
// The methods of a class, in the order of the block: the
// static initialiser, each frame script's functions and the frame script
// ("frame" + its frame number from 1, in the package's internal namespace),
// the constructor, which hands every frame script to addFrameScript with its
// frame index, and the script initialiser, which creates the class inside
// the scopes of its ancestors. Variables that the frame scripts declare are
// slots of the class; they are known once the collecting pass has compiled
// the scripts, so that pass runs again with them in place.
#include "swf/ExportAS3.h"

#include "actions/Action.h"
#include "common/RunReport.h"
#include "swf/As3ClassRecords.h"
#include "swf/EmbeddedSwfs.h"
#include "script/as3/MotionScriptClasses.h"
#include "components/AS3ComponentSkin.h"
#include "components/ComponentInstanceClass.h"
#include "components/MediaPlayer.h"
#include "components/SlideShow.h"
#include "effects/filters/FilterEffectV10.h"
#include "import/ShapeBitmap.h"
#include "library/SwfBinary.h"
#include "media/SwfSound.h"
#include "model/KeyFrame.h"
#include "model/ModelHost.h"
#include "model/ShapeParent.h"
#include "model/ShapeSprite.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "platform/StringTable.h"
#include "platform/SystemPath.h"
#include "script/JSCompiler.h"
#include "script/abc/AbcPools.h"
#include "script/as3/As3BuildState.h"
#include "script/as3/AbcModule.h"
#include "script/as3/ClassHierarchy.h"
#include "script/as3/GeneratedClasses.h"
#include "script/as3/MethodKindsAS3.h"
#include "script/as3/ScriptContainer.h"
#include "script/as3/PackageFileAS3.h"
#include "script/as3/SymbolHolder.h"
#include "script/as3/TraitsAS3.h"
#include "script/tree/SyntaxTree.h"
#include "swf/Avm2Opcodes.h"
#include "swf/ExportSwf.h"
#include "swf/SymbolClass.h"
#include "text/fonts/ShapeFont.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace {

const char* const kMainTimeline = "MainTimeline";
const char* const kFiltersPackage = "qx.filters";

// A method whose body is a fixed instruction sequence, written alike on
// both passes; the collecting pass keeps its numbers.
class CFixedBodyMethod : public CMethodInfoAS3
{
public:
    enum Kind { kClassInit, kConstructor, kScriptInit };
    CFixedBodyMethod(CSymbolHolder* pSymbols, Kind kind, int initScopeDepth, std::function<void(CAbcModule&)> body)
        : CMethodInfoAS3(pSymbols), m_Kind(kind), m_Body(std::move(body))
    {
        m_nInitScopeDepth = initScopeDepth;
        m_strMethodName = "*";
    }
    int IsClassInit() const override { return m_Kind == kClassInit; }
    int IsInstanceInit() const override { return m_Kind == kConstructor; }
    int IsScriptInit() const override { return m_Kind == kScriptInit; }
    void EmitBody(CAbcModule* pWriter) override
    {
        m_Body(*pWriter);
        pWriter->WriteAbcCode();
        if (pWriter->IsFirstPass()) {
            m_nLocalCount = std::max(1, pWriter->GetHighestRegister() + 1);
            m_nMaxStack = pWriter->GetMaxStack();
            m_nMaxScopeDepth = m_nInitScopeDepth + pWriter->GetMaxScopeDepth();
        }
    }

private:
    Kind m_Kind;
    std::function<void(CAbcModule&)> m_Body;
};

// A class name a library symbol is exported under is identifiers joined
// by single dots; else a message naming the symbol (by its file where it
// has no name), and FALSE.
BOOL IsLibraryClassName(const CString& className, const char* kind, const CString& symbol,
                        const CString& file = CString())
{
    if (QxIsAS3DottedName(className))
        return TRUE;
    const CString& named = symbol.IsEmpty() ? file : symbol;
    QxRunReport().Tell(CString("The class name '") + className + "' of the library " + kind + " '" + named
                           + "' is not a dotted name of identifiers.",
                       MB_OK, ReportSeverity::kError, named);
    return FALSE;
}

// Whether the body writes frames for the key frame: not for a frame
// group's entry, nor outside the play interval.
BOOL IsWritten(const CKeyFrame* pFrame)
{
    return pFrame && !pFrame->IsMarked() && !pFrame->m_bOutsidePlayInterval;
}

// The frames the body writes for one key frame: its tweens and itself, none
// when it writes none.
int FramesWrittenFor(const CZivProject* pProject, const CKeyFrame* pFrame)
{
    return IsWritten(pFrame) ? pFrame->GetTweenCount(pProject) + 1 : 0;
}

// The statements of a key frame's actions, their imports first (each once);
// filters: statements of the runtime's filter classes to run before them.
CString FrameScriptText(CZivMovie& movie, CKeyFrame& frame, BOOL bMain, const CString& filters = CString())
{
    CString imports = filters.IsEmpty() ? CString() : CString("import qx.filters.*;\r\n");
    CString code = filters;
    CAS3Frames frames;
    frames.bExportingMainTimeline = bMain;
    for (int a = 0; a < frame.GetActionCount(); ++a) {
        const CAction* pAction = frame.GetAction(a);
        if (!pAction)
            continue;
        CString needed;
        pAction->WriteAS3Imports(needed);
        int start = 0;
        while (start < needed.GetLength()) {
            int end = needed.Find('\n', start);
            if (end < 0)
                end = needed.GetLength();
            const CString line = needed.Mid(start, end - start + 1);
            if (imports.Find(line) < 0)
                imports += line;
            start = end + 1;
        }
        pAction->WriteAS3Code(code, &movie, frames);
    }
    return imports + code;
}


// The dynamic texts of the timeline that carry version-10 filters: the
// names the file places them under (given out by NameObjectsForProgram) let
// a frame script reach them.
std::vector<CShapeParent*> FilteredTextFields(const CSwfExportSession& session, CZivMovie& timeline)
{
    std::vector<CShapeParent*> fields;
    CZivMovie::CObjectUse use(timeline);
    for (int i = 0; i < timeline.GetShapeParentCount(); ++i) {
        CShapeParent* pParent = timeline.GetShapeParent(i);
        if (pParent && session.IsNamedText(pParent) && !use.IsUnused(*pParent))
            fields.push_back(pParent);
    }
    return fields;
}

// The statements that give each filtered dynamic text that the key frame
// shows its version-10 filters behind its native ones: a text field has no
// class of its own, so the frame that shows it sets them up (once for each
// field the player makes, however often the frame runs).
CString TextFieldFiltersScript(const CSwfExportSession& session, const std::vector<CShapeParent*>& fields,
                               CKeyFrame& frame)
{
    CString text;
    for (CShapeParent* pField : fields) {
        if (!frame.FindShapeByParent(pField))
            continue;
        CString name;
        pField->GetName(name);
        session.GetPlacedName(pField, name);
        text += QxAS3TextFieldFiltersStatement(*pField, "this[" + QxAS3StringLiteral(name) + "]");
    }
    return text;
}

// The frame script with stop() as its first statement: behind its imports,
// on the line of the statement that was first, so that the script's errors
// name the lines they named before.
CString WithStopFirst(const CString& text)
{
    int at = 0;
    for (;;) {
        int start = at;
        while (start < text.GetLength() && (text[start] == ' ' || text[start] == '\t'))
            ++start;
        const int end = text.Find('\n', start);
        if (end < 0 || text.Mid(start, 7) != "import ")
            break;
        at = end + 1;
    }
    return text.Left(at) + "stop(); " + text.Mid(at);
}

// One frame script of a timeline: the frame it runs in, its text and the
// label its errors name.
struct FramePiece
{
    int index;
    CString text, label;
};

// The frame scripts of a timeline: one for each written key frame with
// actions; the clip of an imported GIF or 3D model, or of a motion script,
// has only the script made for it (bMade). Behind a preloader the main timeline's first two frames run its
// scripts, and a movie of one key frame stops at its closing frame.
// pFilters: the export's session when the movie plays the version-10
// filters, else none. bStopOnLastFrame: the main timeline's last frame
// stops the movie before its own script runs (a preview of a movie that
// does not loop), unless the movie stops at a closing frame anyway.
std::vector<FramePiece> FramePieces(CZivProject& project, CZivMovie& timeline, BOOL bMain, BOOL bMade,
                                    const CString& madeScript, const CSwfExportSession* pFilters,
                                    BOOL bStopOnLastFrame)
{
    std::vector<FramePiece> pieces;
    if (bMade) {
        if (!madeScript.IsEmpty())
            pieces.push_back({0, madeScript, "1"});
        return pieces;
    }
    const int offset = bMain ? QxAS3PreloaderFrames(project) : 0;
    if (offset > 0) {
        pieces.push_back({0, QxAS3PreloaderScript(project, 1), "preloader 1"});
        pieces.push_back({1, QxAS3PreloaderScript(project, 2), "preloader 2"});
    }
    const auto& keyFrames = timeline.GetAltKeyFrameCount() > 0 ? timeline.m_AltKeyFrames : timeline.m_KeyFrames;
    const std::vector<CShapeParent*> fields =
        pFilters ? FilteredTextFields(*pFilters, timeline) : std::vector<CShapeParent*>();
    // The 0-based frame index of key frame i is the frames the body writes
    // for the key frames before it, summed as the walk goes: a frame script
    // is only text made from the key frame's actions, so no key frame, tween
    // count or mark changes on the way.
    int lastIndex = 0, before = 0;
    // The frames the timeline writes: the last key frame brings one.
    int written = 0;
    for (int i = 0; i < keyFrames.GetSize(); ++i) {
        if (i > 0)
            before += FramesWrittenFor(&project, keyFrames[i - 1]);
        lastIndex = offset + before;
        CKeyFrame* pFrame = keyFrames[i];
        written = before + (IsWritten(pFrame) ? 1 : 0);
        if (!IsWritten(pFrame))
            continue;
        const CString filters = pFilters ? TextFieldFiltersScript(*pFilters, fields, *pFrame) : CString();
        if (pFrame->GetActionCount() < 1 && filters.IsEmpty())
            continue;
        CString label;
        pFrame->GetName(label);
        if (label.IsEmpty())
            label.Format("%d", i + 1);
        // The filters come first, so that the frame's own script finds them.
        pieces.push_back({lastIndex, FrameScriptText(timeline, *pFrame, bMain, filters), label});
    }
    // A motion script that starts in the main timeline's last key frame
    // plays on past it: the movie stops eleven frames later. A movie of one
    // key frame behind a preloader stops at its closing frame.
    if (bMain && timeline.LastFrameStartsMotionScript())
        pieces.push_back({lastIndex + 11, "stop();", "closing"});
    else if (offset > 0 && timeline.m_KeyFrames.GetSize() == 1)
        pieces.push_back({4, "stop();", "closing"});
    else if (bMain && bStopOnLastFrame && written > 1) {
        // On the script's first line, so that its errors keep their lines.
        const int last = offset + written - 1;
        auto at = std::find_if(pieces.begin(), pieces.end(), [last](const FramePiece& p) { return p.index == last; });
        if (at != pieces.end())
            at->text = WithStopFirst(at->text);
        else
            pieces.push_back({last, "stop();", "closing"});
    }
    return pieces;
}

// Compiles the frame scripts as methods on the symbol table named "frame" +
// the frame number in the package's internal namespace; each takes its
// place among the traits, and the named functions they declare become
// methods beside them (function literals are closures). FALSE after the
// compiler's first error.
BOOL CompileFrameScripts(CZivProject& project, const std::vector<FramePiece>& pieces, CSymbolHolder* pSymbols,
                         const CString& package, const CString& className, int scopeDepth, CTraitsAS3& traits,
                         std::vector<std::unique_ptr<CFrameScriptMethod>>& scripts,
                         std::vector<std::unique_ptr<CFunctionMethod>>& functions)
{
    for (const FramePiece& piece : pieces) {
        CString name;
        name.Format("frame%d", piece.index + 1);
        auto pScript = std::make_unique<CFrameScriptMethod>(pSymbols);
        pScript->m_Name = CQNameAS3(package, kAbcNsPackageInternal, name, kAbcQName);
        pScript->m_nTraitKind = kAbcTraitMethod;
        pScript->m_strMethodName = "*";
        pScript->m_nFrameIndex = piece.index;
        pScript->m_nInitScopeDepth = scopeDepth;

        CAS3Compiler compiler(&project, -1, pScript.get(), pSymbols);
        compiler.SetSourceClassName(package.IsEmpty() ? className : package + "." + className);
        compiler.SetSourceFrameLabel(piece.label);
        compiler.Parse(piece.text);
        if (compiler.m_bError)
            return FALSE;
        for (int f = 0; f < pScript->GetFunctionCount(); ++f) {
            auto pFunction = std::make_unique<CFunctionMethod>(pSymbols, pScript.get(), f);
            pFunction->ResolveFunctionNode();
            pFunction->BuildParameters();
            pFunction->SetReturnTypeFromNode();
            pFunction->m_strMethodName = "*";
            pFunction->m_pExceptionContainer = pScript.get();
            Cfunction_general* pNode = pFunction->GetFunctionNode();
            if (pNode && !pNode->IsFunctionLiteral()) {
                CString functionName;
                pNode->GetName(functionName);
                pFunction->m_Name = CQNameAS3("", kAbcNsPackage, functionName, kAbcQName);
                pFunction->m_nTraitKind = kAbcTraitMethod;
                pFunction->m_nInitScopeDepth = scopeDepth;
                traits.AddTrait(pFunction.get());
            }
            functions.push_back(std::move(pFunction));
        }
        traits.AddTrait(pScript.get());
        scripts.push_back(std::move(pScript));
    }
    return TRUE;
}

} // namespace

CString QxAS3TimelinePackage(const CZivProject& project)
{
    return project.m_ScriptName.IsEmpty() ? CString("doc_ziv") : project.m_ScriptName;
}

// The records of one timeline's class.
struct CTimelineClass
{
    CZivMovie* pMovie = nullptr;
    CShapeParent* pImported = nullptr;   // the GIF or 3D model the clip shows
    CShapeParent* pFiltered = nullptr;   // the object whose version-10 filters the constructor adds
    CString package;
    CString className;
    CString symbolName;
    BOOL bMain = FALSE;
    // A clip made for an object's motion script: its one frame script, and
    // the object whose clip ids its SymbolClass entry takes.
    CString script;
    CShapeParent* pMotionObject = nullptr;
    BOOL bMotionMain = FALSE;   // the main clip inside the motion script's clip
    // The class it extends (MovieClip, or the timeline's base class) and
    // the chain it is created in: Object, the ancestors, that class; and
    // the scopes its methods start with.
    CString superPackage = "flash.display", superName = "MovieClip";
    CStringArray chainPackages, chainClasses;
    int chainScopes = 0;
    int scriptNumber = 0;
    CSymbolHolder* pSymbols = nullptr;   // the document's
    std::unique_ptr<CClassTraits> pClassTraits;
    std::unique_ptr<CInstanceTraits> pInstanceTraits;
    std::unique_ptr<CScriptTraits> pScriptTraits;
    std::vector<std::unique_ptr<CFrameScriptMethod>> frameScripts;
    std::vector<std::unique_ptr<CFunctionMethod>> functions;
    std::vector<std::unique_ptr<CFixedBodyMethod>> fixed;
};

struct CAS3MovieProgram::Parts
{
    CString package;
    // The classes to build, the main timeline's first.
    struct Planned
    {
        CZivMovie* pMovie;
        CString package, className, symbolName;
        BOOL bMain;
        // The class is a class file of the class path: it is compiled from
        // its source, bound to the timeline, and nothing is generated.
        BOOL bUserClass = FALSE;
        CShapeParent* pImported = nullptr;
        CShapeParent* pFiltered = nullptr;
        // The clips of a motion script: the class they extend, the clip's
        // frame script and the object that carries the script.
        CString basePackage = CString(), baseName = CString();
        CString script = CString();
        CShapeParent* pMotionObject = nullptr;
        BOOL bMotionMain = FALSE;
        CString Qualified() const { return package.IsEmpty() ? className : package + "." + className; }
    };
    std::vector<Planned> planned;
    // The timelines of the motion scripts' classes, made for this build.
    std::vector<QxMotionScriptClasses> motionScripts;
    std::vector<std::unique_ptr<CTimelineClass>> classes;
    // The symbol tables of the class files in the block.
    std::vector<CSymbolHolder*> classTables;
    // The timelines bound to class files: the class's table and traits.
    struct Bound
    {
        CSymbolHolder* pSymbols;
        CInstanceTraits* pInstance;
    };
    std::vector<Bound> bound;
    // The frame scripts and functions of timelines bound to class files.
    std::vector<std::unique_ptr<CFrameScriptMethod>> boundScripts;
    std::vector<std::unique_ptr<CFunctionMethod>> boundFunctions;
    CStringArray duplicates;   // class names that two timelines would take
    BOOL bFiltersV10 = FALSE;  // the movie plays the version-10 filters (player 10 and up)
    // The session when the movie plays the version-10 filters, else none.
    const CSwfExportSession* FilterSession() const { return bFiltersV10 ? pSession : nullptr; }
    BOOL bPreview = FALSE;
    BOOL bStopOnLastFrame = FALSE;   // the main timeline stops on its last frame
    BOOL bGifNoticeShown = FALSE;   // the missing GIF player told once a build
    const CSwfExportSession* pSession = nullptr;   // of the file written; not owned
};

namespace {

constexpr const char* kInstancesPackage = "qx.instances";
constexpr const char* kMotionScriptPackage = "qx.motion";
constexpr const char* kMotionScriptClass = "MotionScript";

// A property for each named object of the timeline that scripts reach by
// its name (the name this file places it under): the player puts the object
// into it when it places it.
void DeclareInstanceSlots(CZivMovie& movie, CSymbolHolder& symbols, const CSwfExportSession& session)
{
    CZivMovie::CObjectUse use(movie);
    for (int i = 0; i < movie.GetShapeParentCount(); ++i) {
        CShapeParent* pParent = movie.GetShapeParent(i);
        CString name;
        if (pParent) {
            pParent->GetName(name);
            session.GetPlacedName(pParent, name);
        }
        if (!pParent || name.IsEmpty() || use.IsUnused(*pParent))
            continue;
        const BOOL bCarrier = pParent->HasMotionScriptFlag() || pParent->Get3dEffectCount() > 0;
        CString typePackage = "flash.display", type = "MovieClip";
        const auto instanceClass = session.m_InstanceClassNames.find(pParent);
        if (pParent->IsTextField()) {
            typePackage = "flash.text";
            type = "TextField";
        } else if (instanceClass != session.m_InstanceClassNames.end()) {
            // An object placed as an instance of a class of the program.
            typePackage = kInstancesPackage;
            type = instanceClass->second;
        } else if (pParent->IsButton() && !bCarrier) {
            // A button is placed as the player's button object, not a clip.
            type = "SimpleButton";
        } else if (!pParent->GetClipMovie() && !bCarrier) {
            continue;
        } else if (!bCarrier && !pParent->GetClipMovie()->m_ClassName.IsEmpty()) {
            // A clip of a class of its own is of that class.
            const CString& qualified = pParent->GetClipMovie()->m_ClassName;
            const int dot = qualified.ReverseFind('.');
            typePackage = dot >= 0 ? qualified.Left(dot) : CString();
            type = qualified.Mid(dot + 1);
        }
        auto* pSlot = new CSlotInfoAS3;
        pSlot->m_Name = CQNameAS3("", kAbcNsPackage, name, kAbcQName);
        pSlot->m_Type = CQNameAS3(typePackage, kAbcNsPackage, type, kAbcQName);
        symbols.AddSlot(pSlot);
    }
}

// Whether a clip's timeline needs a class: a key frame with actions, or a
// named object that its scripts may reach.
BOOL NeedsClass(CZivMovie& movie, const CSwfExportSession& session)
{
    const auto& frames = movie.GetAltKeyFrameCount() > 0 ? movie.m_AltKeyFrames : movie.m_KeyFrames;
    for (int i = 0; i < frames.GetSize(); ++i)
        if (frames[i] && frames[i]->GetActionCount() > 0)
            return 1;
    CSymbolHolder probe;
    DeclareInstanceSlots(movie, probe, session);
    return probe.GetSlotCount() > 0;
}

// The records of a generated timeline class, in the order of the block:
// the static initialiser, each frame script behind its functions, the
// constructor and the script initialiser.
void AddTimelineRecords(CAbcConstantPools& pools, const CTimelineClass& c)
{
    pools.AddRecord(CAbcConstantPools::kMethods, c.fixed[0].get());
    for (const auto& pScript : c.frameScripts) {
        for (const auto& pFunction : c.functions)
            if (pFunction->m_pDeclaring == pScript.get())
                pools.AddRecord(CAbcConstantPools::kMethods, pFunction.get());
        pools.AddRecord(CAbcConstantPools::kMethods, pScript.get());
    }
    pools.AddRecord(CAbcConstantPools::kMethods, c.fixed[1].get());
    pools.AddRecord(CAbcConstantPools::kMethods, c.fixed[2].get());
    pools.AddRecord(CAbcConstantPools::kInstances, c.pInstanceTraits.get());
    pools.AddRecord(CAbcConstantPools::kClasses, c.pClassTraits.get());
    pools.AddRecord(CAbcConstantPools::kScripts, c.pScriptTraits.get());
}

// The classes that a class extending package.name is created inside,
// farthest first: Object, the ancestors of name (those of a player class
// from its fixed chain, those of the program's classes from their records)
// and name itself. A chain that leaves the registered classes goes on at
// Object.
void BuildClassChain(const CAbcDocument& abc, const CString& package, const CString& name, CStringArray& packages,
                     CStringArray& classes)
{
    packages.RemoveAll();
    classes.RemoveAll();
    packages.Add("");
    classes.Add("Object");
    CStringArray ownPackages, own;   // nearest first
    ownPackages.Add(package);
    own.Add(name);
    for (int step = 0; step < 100; ++step) {
        const CString current = own[own.GetSize() - 1];
        const CString currentPackage = ownPackages[ownPackages.GetSize() - 1];
        if (currentPackage.Left(6) == "flash.") {
            CStringArray ancestorPackages, ancestors;
            CScriptContainer::GetBuiltinAncestors(ancestorPackages, ancestors, currentPackage, current);
            packages.Append(ancestorPackages);
            classes.Append(ancestors);
            break;
        }
        CString basePackage, baseName;
        if (!abc.HasAS3BaseClass(currentPackage, current, basePackage, baseName)
            || (baseName == "Object" && basePackage.IsEmpty()))
            break;
        ownPackages.Add(basePackage);
        own.Add(baseName);
    }
    for (int i = static_cast<int>(own.GetSize()) - 1; i >= 0; --i) {
        packages.Add(ownPackages[i]);
        classes.Add(own[i]);
    }
}


// The program's timelines that a walk starts from: the top one (the main
// timeline, or the clip a build shows alone) and, for the whole movie, the
// library's exported clips that are no buttons, each once (seen holds the
// timelines the walks have met). The walk answers FALSE to stop.
BOOL VisitProgramRoots(CZivProject& project, CZivMovie& top, BOOL bWholeMovie, std::set<CZivMovie*>& seen,
                       const std::function<BOOL(CZivMovie&)>& walk)
{
    seen.insert(&top);
    if (!walk(top))
        return FALSE;
    for (int i = 0; bWholeMovie && i < project.m_LibMovieClips.GetSize(); ++i) {
        CZivMovie* pClip = project.m_LibMovieClips[i];
        if (pClip && !pClip->m_bButtonMovie && pClip->IsExported() && seen.insert(pClip).second && !walk(*pClip))
            return FALSE;
    }
    return TRUE;
}

// Whether scripts and the program's classes reach the object by its name:
// buttons, imported SWF files, videos, GIFs and 3D models, components,
// carriers of motion scripts and 3D effects, text fields with a scroll bar.
BOOL IsNamedForProgram(const CShapeParent& object)
{
    return object.IsButton() || object.IsSwfDefinition() || object.IsVideoClipParent() ||
           object.IsGifClipParent() || object.Is3DClipParent() || object.IsComponentDefinition() ||
           object.HasMotionScriptFlag() || object.Get3dEffectCount() > 0 ||
           (object.IsTextField() && object.GetFieldScrollBar());
}

// Visits the objects the timeline uses, in object order, each after the
// objects of the clip it shows (a clip other than the timeline itself, each
// clip once by seen), depth first; FALSE as soon as visit answers FALSE.
BOOL ForEachUsedObjectClipsFirst(CZivMovie& timeline, std::set<CZivMovie*>& seen,
                                 const std::function<BOOL(CShapeParent*)>& visit)
{
    CZivMovie::CObjectUse use(timeline);
    for (int i = 0; i < timeline.GetShapeParentCount(); ++i) {
        CShapeParent* pParent = timeline.GetShapeParent(i);
        if (!pParent || use.IsUnused(*pParent))
            continue;
        CZivMovie* pClip = pParent->GetClipMovie();
        if (pClip && pClip != &timeline && seen.insert(pClip).second
            && !ForEachUsedObjectClipsFirst(*pClip, seen, visit))
            return FALSE;
        if (!visit(pParent))
            return FALSE;
    }
    return TRUE;
}

// The names those objects are placed under in this file, in object order,
// the objects inside a clip before the clip, each timeline once: the name
// without blanks, made unique among the names the build hands out. The
// project keeps its names; each change is listed for the author.
// bFiltersV10: the movie plays the version-10 filters, and a dynamic text
// that carries them is named too, "filteredText" when it has no name or the
// movie writes its texts without names, as the frames that show it set its
// filters up by its name.
void NameObjectsForProgram(CZivProject& project, CAbcDocument& abc, CSwfExportSession& session, CZivMovie& timeline,
                           std::set<CZivMovie*>& seen, BOOL bFiltersV10)
{
    ForEachUsedObjectClipsFirst(timeline, seen, [&](CShapeParent* pParent) {
        CString own;
        pParent->GetName(own);
        const BOOL bFilteredText =
            bFiltersV10 && pParent->IsTextField() && pParent->GetFilterEffectV10Count() > 0;
        if (bFilteredText && (own.IsEmpty() || project.m_bUnnamedTextFields)) {
            CString placed = "filteredText";
            abc.MakeUniqueInstanceName(placed);
            session.m_PlacedNames[pParent] = placed;
            session.m_NamedTexts.insert(pParent);
            return TRUE;
        }
        if (bFilteredText)
            session.m_NamedTexts.insert(pParent);
        if (own.IsEmpty() || (!IsNamedForProgram(*pParent) && !bFilteredText))
            return TRUE;
        CString placed = own;
        abc.MakeUniqueInstanceName(placed);
        session.m_PlacedNames[pParent] = placed;
        if (placed != own)
            session.m_InstanceNameChanges.push_back(own + " -> " + placed);
        return TRUE;
    });
}

// The buttons without a class of their own on the timeline and on the
// timelines inside it, in object order, depth first, each timeline once:
// each button's definition gets an instance class "__DefineButton" and a
// running number in qx.instances, which runs the button's actions on their
// mouse events. Buttons that share one definition share its class.
void DeclareButtonClasses(CZivProject& project, CAs3BuildState& abc, CZivMovie& timeline, std::set<CZivMovie*>& seen, int& counter,
                          std::set<int>& linked)
{
    CZivMovie::CObjectUse use(timeline);
    for (int i = 0; i < timeline.GetShapeParentCount(); ++i) {
        CShapeParent* pParent = timeline.GetShapeParent(i);
        CZivMovie* pClip = pParent ? pParent->GetClipMovie() : nullptr;
        if (!pClip || pClip == &timeline || use.IsUnused(*pParent))
            continue;
        if (!pParent->IsButton()) {
            if (seen.insert(pClip).second)
                DeclareButtonClasses(project, abc, *pClip, seen, counter, linked);
            continue;
        }
        const int id = static_cast<int>(pParent->GetClipExportId());
        if (!pClip->m_ClassName.IsEmpty() || id <= 0 || !linked.insert(id).second)
            continue;
        CString name;
        name.Format("__DefineButton%d", counter++);
        abc.MakeUniqueInstanceName(name);
        QxDeclareButtonInstanceClass(abc, name, kInstancesPackage, pParent, &timeline);
        project.AddSymbolClass(new CPackageSymbolClass(name, name, CString(kInstancesPackage) + "." + name, id));
    }
}

// A kind of object placed as an empty sprite of a reserved character that
// is linked to a generated class of qx.instances: the class names' prefix,
// which objects, and the making of the class (FALSE: no class made).
struct ReservedClassKind
{
    const char* prefix;
    std::function<BOOL(const CShapeParent&)> isKind;
    std::function<BOOL(CAs3BuildState&, const CString&, CShapeParent*)> declare;
};

// The text fields with their scroll-bar setting on: the bar is of a class
// "__TextFieldSB" and a running number, which draws it and ties it to the
// field. The video clips: each of a class "__ImportFlv" and a running
// number, a player that sizes itself and plays the clip's file.
const ReservedClassKind kReservedClassKinds[] = {
    {"__TextFieldSB",
     [](const CShapeParent& object) { return object.IsTextField() && object.GetFieldScrollBar() != 0; },
     [](CAs3BuildState& state, const CString& name, CShapeParent* pObject) {
         return QxDeclareTextFieldScrollBarClass(state, name, kInstancesPackage, pObject);
     }},
    {"__ImportFlv", [](const CShapeParent& object) { return object.IsVideoClipParent(); },
     [](CAs3BuildState& state, const CString& name, CShapeParent* pObject) {
         return QxDeclareVideoInstanceClass(state, name, kInstancesPackage, pObject);
     }},
};

// The objects of the kind on the timeline and on the timelines inside it,
// in object order, depth first, each timeline once: each gets its class and
// its reserved character, linked to each other.
BOOL DeclareReservedClasses(CZivProject& project, CAs3BuildState& abc, CExportSwf0& writer, int* pCounter, const ReservedClassKind& kind,
                            CZivMovie& timeline, std::set<CZivMovie*>& seen, int& counter)
{
    CZivMovie::CObjectUse use(timeline);
    for (int i = 0; i < timeline.GetShapeParentCount(); ++i) {
        CShapeParent* pParent = timeline.GetShapeParent(i);
        if (!pParent || use.IsUnused(*pParent))
            continue;
        if (!kind.isKind(*pParent)) {
            CZivMovie* pClip = pParent->GetClipMovie();
            if (pClip && pClip != &timeline && !pParent->IsComponentDefinition() && seen.insert(pClip).second &&
                !DeclareReservedClasses(project, abc, writer, pCounter, kind, *pClip, seen, counter))
                return FALSE;
            continue;
        }
        CString name;
        name.Format("%s%d", kind.prefix, counter++);
        abc.MakeUniqueInstanceName(name);
        if (!kind.declare(abc, name, pParent))
            continue;
        const int id = ++*pCounter;
        if (!writer.CheckCharacterId(id))
            return FALSE;
        CSwfExportSession& session = writer.Session();
        session.m_ReservedIds.push_back(id);
        session.m_ReservedObjectIds[pParent] = id;
        session.m_InstanceClassNames[pParent] = name;
        project.AddSymbolClass(new CPackageSymbolClass(name, name, CString(kInstancesPackage) + "." + name, id));
    }
    return TRUE;
}

} // namespace

CAS3MovieProgram::CAS3MovieProgram(CZivProject& project)
    : m_Project(project), m_pAbc(CAs3BuildState::Of(&project)),
      m_pModule(std::make_unique<CAbcModule>(m_pAbc))
{
}

CAS3MovieProgram::~CAS3MovieProgram()
{
    // The pools and the document's class records point to the program's
    // records: they go before the records do; and the symbol classes name
    // timelines that may not outlive the export.
    m_pModule.reset();
    m_pParts.reset();
    if (m_pAbc)
        m_pAbc->ClearAS3BuildState();
    m_Project.m_SymbolClasses.clear();
}

BOOL CAS3MovieProgram::BuildTimelineClass(CTimelineClass& c, const CString& symbolName, BOOL bMain)
{
    const int chainScopes = c.chainScopes;
    CZivMovie& timeline = *c.pMovie;
    const CString package = c.package;
    const CString className = c.className;
    CSymbolHolder* pSymbols = c.pSymbols;
    c.pClassTraits = std::make_unique<CClassTraits>(pSymbols);
    c.pInstanceTraits = std::make_unique<CInstanceTraits>(pSymbols);
    c.pScriptTraits = std::make_unique<CScriptTraits>(pSymbols, c.scriptNumber);
    CClassTraits& classTraits = *c.pClassTraits;
    CInstanceTraits& instanceTraits = *c.pInstanceTraits;
    CScriptTraits& scriptTraits = *c.pScriptTraits;

    DeclareInstanceSlots(timeline, *pSymbols, *m_pParts->pSession);

    // The clip of an imported GIF or 3D model, or of a motion script, has
    // only the script made for it.
    const CString madeScript =
        c.pImported ? QxModelHost().ImportedClipScript(m_Project, *c.pImported, m_pParts->bPreview, m_pParts->bGifNoticeShown)
                    : c.script;
    const BOOL bMadeScript = c.pImported != nullptr || !c.script.IsEmpty();
    if (!CompileFrameScripts(m_Project, FramePieces(m_Project, timeline, bMain, bMadeScript, madeScript,
                                                 m_pParts->FilterSession(), m_pParts->bStopOnLastFrame),
                             pSymbols, package, className, chainScopes, instanceTraits, c.frameScripts, c.functions))
        return FALSE;

    auto* pClassInit = new CFixedBodyMethod(pSymbols, CFixedBodyMethod::kClassInit, chainScopes, [](CAbcModule& w) {
        w.EmitOp(kAvm2GetLocal0);
        w.EmitOp(kAvm2PushScope);
        w.EmitOp(kAvm2ReturnVoid);
    });
    c.fixed.emplace_back(pClassInit);
    const auto& frameScripts = c.frameScripts;
    CShapeParent* pFiltered = c.pFiltered;
    auto* pConstructor = new CFixedBodyMethod(
        pSymbols, CFixedBodyMethod::kConstructor, chainScopes, [&frameScripts, pFiltered](CAbcModule& w) {
            w.EmitOp(kAvm2GetLocal0);
            w.EmitOp(kAvm2PushScope);
            w.EmitOp(kAvm2GetLocal0);
            w.EmitOpInt(kAvm2ConstructSuper, 0);
            // The object's version-10 filters join its filter list.
            if (pFiltered)
                QxWriteAS3FiltersBlock(w, *pFiltered, static_cast<float>(pFiltered->GetContentWidth()),
                                       static_cast<float>(pFiltered->GetContentHeight()));
            if (frameScripts.empty()) {
                w.EmitOp(kAvm2ReturnVoid);
                return;
            }
            w.EmitOpPublicName(kAvm2FindPropStrict, "addFrameScript");
            for (const auto& pScript : frameScripts) {
                w.EmitPushInteger(pScript->m_nFrameIndex);
                const CQNameAS3& name = pScript->m_Name;
                w.EmitOpName(kAvm2GetLex, name.m_Ns.m_strName, name.m_Ns.m_nKind, name.m_strName, name.m_nKind);
            }
            w.EmitOpPublicNameArgs(kAvm2CallPropVoid, "addFrameScript", 2 * static_cast<int>(frameScripts.size()));
            w.EmitOp(kAvm2ReturnVoid);
        });
    c.fixed.emplace_back(pConstructor);
    auto* pScriptInit = new CFixedBodyMethod(
        pSymbols, CFixedBodyMethod::kScriptInit, 1, [&c, &classTraits, package, className](CAbcModule& w) {
            w.EmitOp(kAvm2GetLocal0);
            w.EmitOp(kAvm2PushScope);
            w.EmitOpInt(kAvm2GetScopeObject, 0);
            for (int i = 0; i < c.chainClasses.GetSize(); ++i) {
                w.EmitOpPackageName(kAvm2GetLex, c.chainPackages[i], c.chainClasses[i]);
                w.EmitOp(kAvm2PushScope);
            }
            w.EmitOpPackageName(kAvm2GetLex, c.superPackage, c.superName);
            w.EmitOpClass(kAvm2NewClass, &classTraits);
            for (int i = 0; i < c.chainClasses.GetSize(); ++i)
                w.EmitOp(kAvm2PopScope);
            w.EmitOpPackageName(kAvm2InitProperty, package, className);
            w.EmitOp(kAvm2ReturnVoid);
        });
    c.fixed.emplace_back(pScriptInit);

    // The class: dynamic (a script may add properties), its protected
    // namespace named after it.
    instanceTraits.m_Name = CQNameAS3(package, kAbcNsPackage, className, kAbcQName);
    instanceTraits.m_SuperName = CQNameAS3(c.superPackage, kAbcNsPackage, c.superName, kAbcQName);
    instanceTraits.m_nInstanceFlags = kAbcClassProtectedNs;
    instanceTraits.m_ProtectedNs = CNamespaceAS3(package + ":" + className, kAbcNsProtected);
    instanceTraits.m_pInitMethod = pConstructor;
    instanceTraits.m_pClassTraits = &classTraits;
    classTraits.m_pInitMethod = pClassInit;
    classTraits.m_pPairedTraits = &instanceTraits;
    scriptTraits.m_pInitMethod = pScriptInit;
    scriptTraits.m_pClassInstanceTraits = &instanceTraits;
    auto* pClassSlot = new CSlotInfoAS3;
    pClassSlot->m_Name = instanceTraits.m_Name;
    pClassSlot->m_nTraitKind = kAbcTraitClass;
    pClassSlot->m_nSlotId = 1;
    pClassSlot->m_pClassTraits = &classTraits;
    scriptTraits.AddMember(pClassSlot);

    const CString qualified = package.IsEmpty() ? className : package + "." + className;
    // The clips of a motion script are written from the object by the
    // motion-script clip pass: linked to the object's clip id, and the main
    // clip to the one written just before it.
    if (c.pMotionObject) {
        if (c.bMotionMain)
            m_Project.AddSymbolClass(new CMotionScriptMainMCSymbolClass(symbolName, className, qualified, c.pMotionObject, 0));
        else
            m_Project.AddSymbolClass(new CMotionScriptMCSymbolClass(symbolName, className, qualified, c.pMotionObject, 0));
        return TRUE;
    }
    // Linked to the timeline's character: the main timeline's is 0, a clip's
    // the id its sprite is written under.
    auto* pEntry = new CMovieSymbolClass(symbolName, className, qualified, &timeline, 0);
    pEntry->mainTimelineClass = bMain ? 1 : 0;
    m_Project.AddSymbolClass(pEntry);
    return TRUE;
}

BOOL CAS3MovieProgram::BindUserClass(size_t index)
{
    Parts& p = *m_pParts;
    const Parts::Planned& plan = p.planned[index];
    CSymbolHolder* pSymbols = m_pAbc->FindSymbolHolder(plan.package, plan.className);
    if (!pSymbols || pSymbols->GetInstanceTraitsCount() < 1 || !pSymbols->GetInstanceTraits(0)->m_pInitMethod) {
        // The file was found but declares no class of its name.
        QxRunReport().Tell(QxLoadText(3880) + plan.Qualified(), MB_OK, ReportSeverity::kError, plan.Qualified());
        return FALSE;
    }
    CInstanceTraits* pInstance = pSymbols->GetInstanceTraits(0);
    DeclareInstanceSlots(*plan.pMovie, *pSymbols, *m_pParts->pSession);
    const size_t firstScript = p.boundScripts.size();
    const int depth = pSymbols->m_pClass ? QxClassScopeDepth(*m_pAbc, *pSymbols->m_pClass) : 1;
    const std::vector<FramePiece> pieces =
        FramePieces(m_Project, *plan.pMovie, plan.bMain, FALSE, CString(), p.FilterSession(), p.bStopOnLastFrame);
    if (!CompileFrameScripts(m_Project, pieces, pSymbols, plan.package, plan.className, depth, *pInstance, p.boundScripts,
                             p.boundFunctions))
        return FALSE;
    // The constructor hands the frame scripts to addFrameScript.
    for (size_t i = firstScript; i < p.boundScripts.size(); ++i)
        pInstance->m_pInitMethod->AddFrameScript(p.boundScripts[i].get());
    // The object's version-10 filters join its filter list once the base
    // class is made, in two locals the author's constructor leaves free.
    if (CShapeParent* pFiltered = plan.pFiltered)
        pInstance->m_pInitMethod->SetAfterSuperCode([pFiltered](CAbcModule& w) {
            const int list = w.AllocRegister(), filter = w.AllocRegister();
            const int most = QxWriteAS3FiltersBlock(w, *pFiltered, static_cast<float>(pFiltered->GetContentWidth()),
                                                    static_cast<float>(pFiltered->GetContentHeight()), list, filter);
            w.FreeRegister(filter);
            w.FreeRegister(list);
            return most + 1;
        });
    p.bound.push_back({pSymbols, pInstance});
    auto* pEntry = new CMovieSymbolClass(plan.symbolName, plan.className, plan.Qualified(), plan.pMovie, 0);
    pEntry->mainTimelineClass = plan.bMain ? 1 : 0;
    m_Project.AddSymbolClass(pEntry);
    return TRUE;
}

BOOL CAS3MovieProgram::BuildClipClass(CZivMovie& clip, const CString& objectName, CShapeParent* pObject)
{
    CShapeParent* pImported =
        pObject && (pObject->IsGifClipParent() || pObject->Is3DClipParent()) && !objectName.IsEmpty() ? pObject
                                                                                                       : nullptr;
    // A clip with a class name of its own gets that class (package and name
    // split at the last dot); another one that has scripts or named objects
    // a class of the timeline package named after the object.
    CString package = m_pParts->package, className = objectName;
    // A version-9 component's clip is bound to an instance class of its own
    // that sets the component up.
    if (pObject && QxDeclareComponentInstanceClass(*m_pAbc, *pObject, package, className)) {
        Parts::Planned plan{&clip, package, className, objectName.IsEmpty() ? className : objectName, FALSE};
        plan.bUserClass = TRUE;
        m_pParts->planned.push_back(plan);
        return TRUE;
    }
    if (!clip.m_ClassName.IsEmpty()) {
        if (!IsLibraryClassName(clip.m_ClassName, "clip", clip.m_ClassName))
            return FALSE;
        const int dot = clip.m_ClassName.ReverseFind('.');
        package = dot >= 0 ? clip.m_ClassName.Left(dot) : CString();
        className = clip.m_ClassName.Mid(dot + 1);
    }
    // A clip whose object carries version-10 filters gets a class whose
    // constructor adds them; without a name of its own it is named after
    // its place in the plan.
    // A clip that shows filtered dynamic texts needs a class too: its frame
    // scripts set their filters up.
    CShapeParent* pFiltered =
        m_pParts->bFiltersV10 && pObject && pObject->GetFilterEffectV10Count() > 0 ? pObject : nullptr;
    const BOOL bFilteredTexts = m_pParts->bFiltersV10 && !FilteredTextFields(*m_pParts->pSession, clip).empty();
    if (clip.m_ClassName.IsEmpty() && !pImported && !pFiltered && !bFilteredTexts &&
        (objectName.IsEmpty() || !NeedsClass(clip, *m_pParts->pSession)))
        return TRUE;
    if (className.IsEmpty())
        className.Format("FilteredClip%d", static_cast<int>(m_pParts->planned.size()));
    // Another timeline's class has the name already: both cannot be in the
    // program.
    Parts::Planned plan{&clip, package, className, objectName.IsEmpty() ? className : objectName, FALSE};
    // A class whose file is on the class path is the author's own.
    plan.bUserClass = !clip.m_ClassName.IsEmpty() && QxHasClassFile(&m_Project, package, className);
    plan.pImported = pImported;
    plan.pFiltered = pFiltered;
    for (const Parts::Planned& other : m_pParts->planned)
        if (other.Qualified() == plan.Qualified()) {
            m_pParts->duplicates.Add(plan.Qualified());
            return TRUE;
        }
    m_pParts->planned.push_back(plan);
    return TRUE;
}

int CAS3MovieProgram::GetMotionScriptCount() const
{
    return m_pParts ? static_cast<int>(m_pParts->motionScripts.size()) : 0;
}

BOOL CAS3MovieProgram::PlanMotionScriptClasses(CExportSwf0& writer, CZivMovie& top)
{
    Parts& p = *m_pParts;
    std::set<CZivMovie*> seen;
    int counter = 0;
    BOOL bRuntime = FALSE;   // the base class's file found
    // The classes made for an object's motion script are new clips of their
    // own: the timelines' key frames stay as they are.
    const std::function<BOOL(CZivMovie&)> walk = [&](CZivMovie& timeline) {
        return ForEachUsedObjectClipsFirst(timeline, seen, [&](CShapeParent* pParent) {
            if (!pParent->HasMotionScriptFlags())
                return TRUE;
            if (!bRuntime && !QxHasClassFile(&m_Project, kMotionScriptPackage, kMotionScriptClass)) {
                QxRunReport().Tell(QxLoadText(3880) + "qx/motion/MotionScript.as", MB_OK, ReportSeverity::kError,
                                   "qx/motion/MotionScript.as");
                return FALSE;
            }
            bRuntime = TRUE;
            QxMotionScriptClasses made;
            if (!QxBuildMotionScriptClasses(m_Project, *pParent, counter++, made))
                return FALSE;
            Parts::Planned clip{made.pClip->GetClipMovie(), kInstancesPackage, made.className, made.className, FALSE};
            clip.basePackage = kMotionScriptPackage;
            clip.baseName = kMotionScriptClass;
            clip.script = made.script;
            clip.pMotionObject = pParent;
            Parts::Planned main{made.pMain->GetClipMovie(), kInstancesPackage, made.mainName, made.mainName, FALSE};
            main.pMotionObject = pParent;
            main.bMotionMain = TRUE;
            p.planned.push_back(clip);
            p.planned.push_back(main);
            // Scripts reach the placed object as an instance of its class.
            writer.Session().m_InstanceClassNames[pParent] = made.className;
            p.motionScripts.push_back(std::move(made));
            return TRUE;
        });
    };
    return VisitProgramRoots(m_Project, top, !m_pRootClip, seen, walk);
}

BOOL CAS3MovieProgram::BuildClipClasses(CZivMovie& timeline, std::set<CZivMovie*>& done)
{
    CZivMovie::CObjectUse use(timeline);
    for (int i = 0; i < timeline.GetShapeParentCount(); ++i) {
        CShapeParent* pParent = timeline.GetShapeParent(i);
        CZivMovie* pClip = pParent ? pParent->GetClipMovie() : nullptr;
        // Buttons and videos are no clips; an object that no key frame
        // holds is not written.
        if (!pClip || pClip == &timeline || pParent->IsButton() || pParent->IsVideoClipParent()
            || use.IsUnused(*pParent) || !done.insert(pClip).second)
            continue;
        CString name;
        pParent->GetName(name);
        m_pParts->pSession->GetPlacedName(pParent, name);
        if (!BuildClipClass(*pClip, name, pParent))
            return FALSE;
        if (!BuildClipClasses(*pClip, done))
            return FALSE;
    }
    return TRUE;
}

BOOL CAS3MovieProgram::DeclareTransitionsImage(CExportSwf0& writer, CZivMovie& movie)
{
    // The version-9 slide shows and media players wipe through the masks
    // of the program's transitions image, a class of its own.
    BOOL bUsed = FALSE;
    std::set<CZivMovie*> seen;
    std::function<void(CZivMovie*)> walk = [&](CZivMovie* pTimeline) {
        if (!pTimeline || bUsed || !seen.insert(pTimeline).second)
            return;
        for (int i = 0; !bUsed && i < pTimeline->m_ShapeParents.GetSize(); ++i) {
            CShapeParent* pObject = pTimeline->m_ShapeParents.GetAt(i);
            const auto* pShow = dynamic_cast<const CShapeSlideShow*>(pObject);
            const auto* pPlayer = dynamic_cast<const CShapeMediaPlayer*>(pObject);
            bUsed = (pShow && pShow->IsVersion9()) || (pPlayer && pPlayer->IsVersion9());
        }
        for (int i = 0; !bUsed && i < pTimeline->m_ShapeParents.GetSize(); ++i)
            if (CShapeParent* pObject = pTimeline->m_ShapeParents.GetAt(i))
                walk(pObject->GetClipMovie());
    };
    walk(&movie);
    if (!bUsed)
        return TRUE;
    const auto* pFile = dynamic_cast<const CExportSwf*>(&writer);
    const CString path = (pFile ? pFile->GetProgramFolder() : SystemPath::ProgramFolder()) + "/Bin/transitions.gif";
    if (!SystemPath::Exists(path) || SystemPath::IsDirectory(path)) {
        QxRunReport().Tell("can't find transitions.gif in Bin folder", MB_OK, ReportSeverity::kError, path);
        writer.SetFailed();
        return FALSE;
    }
    m_pAbc->DeclareEmbeddedBitmapClass("transitions_gif", path, "qx.transitions", "BitmapData", "flash.display",
                                     "flash.display.BitmapData", 0, 0);
    return TRUE;
}

BOOL CAS3MovieProgram::Write(CExportSwf0& writer)
{
    CZivMovie* pMovie = m_Project.GetMainMovie();
    if (!pMovie || !m_pAbc)
        return FALSE;
    // What an earlier build left goes: the compiler's namespace sets, the
    // pools and the classes registered for the SymbolClass tag, but for
    // the links of the 3D clips written ahead of the program, whose
    // classes it makes.
    std::vector<std::shared_ptr<CSymbolClass>> clips3d;
    for (const auto& pEntry : m_Project.m_SymbolClasses)
        if (dynamic_cast<const C3DSpriteSymbolClass*>(pEntry.get()))
            clips3d.push_back(pEntry);
    m_pAbc->ClearAS3BuildState();
    m_Project.m_SymbolClasses.clear();
    CAbcConstantPools& pools = *m_pModule->GetAbcPools();
    pools.Reset();
    m_pParts = std::make_unique<Parts>();
    Parts& p = *m_pParts;
    p.package = QxAS3TimelinePackage(m_Project);
    p.bPreview = m_bPreview;
    p.bStopOnLastFrame = m_bStopOnLastFrame;
    p.bFiltersV10 = writer.GetVersion() >= 10;
    p.pSession = &writer.Session();
    // The embedded pictures of the version-9 slide shows are classes of
    // qx.slideimages that their playlists name: named before the classes
    // that set the shows up are written.
    std::vector<CString> slidePaths, slideNames;
    {
        int counter = 0;
        std::set<CZivMovie*> seen;
        std::function<void(CZivMovie*)> walk = [&](CZivMovie* pTimeline) {
            if (!pTimeline || !seen.insert(pTimeline).second)
                return;
            for (int i = 0; i < pTimeline->m_ShapeParents.GetSize(); ++i) {
                CShapeParent* pObject = pTimeline->m_ShapeParents.GetAt(i);
                if (auto* pShow = dynamic_cast<CShapeSlideShow*>(pObject); pShow && pShow->IsVersion9())
                    pShow->CollectAS3SlideImages(&m_Project, slidePaths, slideNames, counter);
                else if (pObject)
                    walk(pObject->GetClipMovie());
            }
        };
        walk(pMovie);
        for (int i = 0; i < m_Project.m_LibMovieClips.GetSize(); ++i)
            walk(m_Project.m_LibMovieClips[i]);
    }
    if (!DeclareTransitionsImage(writer, *pMovie))
        return FALSE;
    CZivMovie& top = m_pRootClip ? *m_pRootClip : *pMovie;
    {
        std::set<CZivMovie*> seen;
        VisitProgramRoots(m_Project, top, !m_pRootClip, seen, [&](CZivMovie& timeline) {
            NameObjectsForProgram(m_Project, *m_pAbc, writer.Session(), timeline, seen, p.bFiltersV10);
            return TRUE;
        });
    }
    // The compiler names the package's internal namespace by the document.
    m_pAbc->SetAS3TimelinePackage(p.package);

    std::set<CZivMovie*> done{pMovie};
    BOOL bBuilt = TRUE;
    if (m_pRootClip) {
        done.insert(m_pRootClip);
        bBuilt = BuildClipClass(*m_pRootClip, m_strRootName, m_pRootObject) && BuildClipClasses(*m_pRootClip, done);
    } else {
        // A document class is the main timeline's class, compiled from its file.
        const CString& docClass = m_pAbc->GetAS3DocumentClass();
        if (!docClass.IsEmpty()) {
            const int dot = docClass.ReverseFind('.');
            Parts::Planned plan{pMovie, dot >= 0 ? docClass.Left(dot) : CString(), docClass.Mid(dot + 1), CString(), TRUE};
            plan.symbolName = plan.className;
            plan.bUserClass = TRUE;
            if (!QxHasClassFile(&m_Project, plan.package, plan.className)) {
                CString relative = plan.package;
                relative.Replace('.', '/');
                const CString file = (relative.IsEmpty() ? CString() : relative + "/") + plan.className + ".as";
                QxRunReport().Tell(QxLoadText(3880) + file, MB_OK, ReportSeverity::kError, file);
                writer.SetFailed();
                return FALSE;
            }
            p.planned.push_back(plan);
        } else {
            p.planned.push_back({pMovie, p.package, kMainTimeline, kMainTimeline, TRUE});
        }
        bBuilt = BuildClipClasses(*pMovie, done);
    }
    // The library's exported clips that nothing places, under their class.
    for (int i = 0; bBuilt && !m_pRootClip && i < m_Project.m_LibMovieClips.GetSize(); ++i) {
        CZivMovie* pClip = m_Project.m_LibMovieClips[i];
        if (pClip && !pClip->m_bButtonMovie && pClip->IsExported() && done.insert(pClip).second)
            bBuilt = BuildClipClass(*pClip, CString()) && BuildClipClasses(*pClip, done);
    }
    // The clips of the motion scripts, which the export writes after the
    // program.
    if (bBuilt && !PlanMotionScriptClasses(writer, top)) {
        writer.SetFailed();
        return FALSE;
    }
    if (p.duplicates.GetSize() > 0) {
        CString text = QxLoadText(3987) + "\r\n";
        for (int i = 0; i < p.duplicates.GetSize(); ++i)
            text += "\r\n" + p.duplicates[i];
        QxRunReport().Tell(text, MB_OK, ReportSeverity::kError);
        writer.SetFailed();
        return FALSE;
    }
    // The clips' classes are known before any script is compiled, so that
    // every script can name them. The document owns the records and the
    // symbol tables until the program goes. The classes of class files are
    // read and built first.
    for (const Parts::Planned& plan : p.planned) {
        if (!plan.bUserClass)
            continue;
        CScriptContainer importer;
        CPackageImport import(plan.package, plan.className, 0);
        importer.ImportPackage(&m_Project, &import);
        if (QxFindFailedPackageFile(&m_Project)) {
            writer.SetFailed();
            return FALSE;
        }
    }
    // The runtime classes of the version-10 filters that the clips' classes
    // make, read from the class path; a missing one stops the export (its
    // file has been named to the user).
    for (const Parts::Planned& plan : p.planned) {
        const std::vector<CShapeParent*> fields =
            p.bFiltersV10 ? FilteredTextFields(*p.pSession, *plan.pMovie) : std::vector<CShapeParent*>();
        std::vector<CString> runtimeClasses;
        const auto take = [&runtimeClasses](const CShapeParent& object) {
            for (int i = 0; i < object.GetFilterEffectV10Count(); ++i) {
                CString runtimeClass;
                if (const auto* pFilter = dynamic_cast<const CFilterEffectV10*>(object.GetFilterEffectV10(i)))
                    pFilter->GetAS3ClassName(runtimeClass);
                runtimeClasses.push_back(runtimeClass);
            }
        };
        for (const CShapeParent* pField : fields)
            take(*pField);
        if (plan.pFiltered)
            take(*plan.pFiltered);
        // The texts' filters, and those of an object with native ones too,
        // are kept behind the native ones by the runtime's keeper.
        if (!fields.empty() || (plan.pFiltered && QxNativeFilterCount(*plan.pFiltered) > 0))
            runtimeClasses.push_back(kQxFilterKeeperClass);
        for (const CString& runtimeClass : runtimeClasses) {
            m_pAbc->DeclareClassFromSource(kFiltersPackage, runtimeClass);
            const CPackageAS3* pPackage = m_pAbc->FindAS3Package(kFiltersPackage);
            if (runtimeClass.IsEmpty() || !pPackage || !pPackage->FindClass(runtimeClass)) {
                writer.SetFailed();
                return FALSE;
            }
        }
    }
    // The library's bitmaps exported under a class of their own (a 3D
    // model's texture) are classes of the program that embed the image.
    for (int i = 0; i < m_Project.m_LibBitmaps.GetSize(); ++i) {
        CShapeBitmap* pBitmap = m_Project.m_LibBitmaps[i];
        if (!pBitmap || !pBitmap->m_bExport || pBitmap->m_ClassName.IsEmpty())
            continue;
        const CString& qualified = pBitmap->m_ClassName;
        if (!IsLibraryClassName(qualified, "bitmap", pBitmap->GetName(), pBitmap->GetFileName())) {
            writer.SetFailed();
            return FALSE;
        }
        const int dot = qualified.ReverseFind('.');
        const CString base =
            pBitmap->m_BaseClass.IsEmpty() ? CString("flash.display.BitmapData") : pBitmap->m_BaseClass;
        const int baseDot = base.ReverseFind('.');
        CString file = pBitmap->GetFileName();
        m_Project.MakeAbsolutePath(file);
        // A class of an image that is not there would name a character the
        // movie cannot hold (a 3D model's texture that was moved away).
        if (!SystemPath::Exists(file) || SystemPath::IsDirectory(file)) {
            QxRunReport().Tell("Can't find library bitmap or media player skin image " + file, MB_OK,
                               ReportSeverity::kError, file);
            writer.SetFailed();
            return FALSE;
        }
        m_pAbc->DeclareEmbeddedBitmapClass(qualified.Mid(dot + 1), file, dot >= 0 ? qualified.Left(dot) : CString(),
                                         base.Mid(baseDot + 1), baseDot >= 0 ? base.Left(baseDot) : CString(),
                                         base, base == "flash.display.BitmapData", 0);
    }
    // The library's sounds, binary data and fonts exported under a class
    // name are classes of the program that embed them: a sound extends
    // flash.media.Sound, binary data flash.utils.ByteArray, a font
    // flash.text.Font. The name's part before its last dot is the package.
    // A sound or binary data whose file is not there still has its class
    // (empty); the writing of the assets names the file.
    {
        auto split = [](const CString& qualified, CString& className, CString& package) {
            const int dot = qualified.ReverseFind('.');
            className = qualified.Mid(dot + 1);
            package = dot >= 0 ? qualified.Left(dot) : CString();
        };
        CString className;
        CString package;
        for (int i = 0; i < m_Project.m_LibSounds.GetSize(); ++i) {
            const CSwfSound* pSound = m_Project.m_LibSounds[i];
            if (!pSound || !pSound->IsExported(TRUE))
                continue;
            CString file = pSound->GetFileName();
            m_Project.MakeAbsolutePath(file);
            if (!IsLibraryClassName(pSound->m_ClassName, "sound", pSound->GetName(), pSound->GetFileName())) {
                writer.SetFailed();
                return FALSE;
            }
            split(pSound->m_ClassName, className, package);
            m_pAbc->DeclareEmbeddedSoundClass(className, file, package, "Sound", "flash.media", "flash.media.Sound",
                                              TRUE);
        }
        for (int i = 0; i < m_Project.m_LibBinaries.GetSize(); ++i) {
            const auto* pBinary = dynamic_cast<const CSwfBinary*>(m_Project.m_LibBinaries[i]);
            if (!pBinary || !pBinary->m_bExport || pBinary->m_ClassName.IsEmpty())
                continue;
            CString file = pBinary->GetFileName();
            m_Project.MakeAbsolutePath(file);
            if (!IsLibraryClassName(pBinary->m_ClassName, "binary data", pBinary->GetName(), pBinary->GetFileName())) {
                writer.SetFailed();
                return FALSE;
            }
            split(pBinary->m_ClassName, className, package);
            m_pAbc->DeclareEmbeddedBinaryClass(className, file, package, "ByteArray", "flash.utils",
                                               "flash.utils.ByteArray", TRUE);
        }
        for (int i = 0; i < m_Project.m_LibFonts.GetSize(); ++i) {
            const CShapeFont* pFont = m_Project.m_LibFonts[i];
            if (!pFont || !pFont->IsExported(TRUE))
                continue;
            CString source;
            source.Format("%s#%d#%d#%d.fon", pFont->GetFontName().GetString(), pFont->GetWeight(),
                          pFont->IsItalic() ? 1 : 0, pFont->GetCharSet() & 0xFF);
            if (!IsLibraryClassName(pFont->GetClassName(), "font", pFont->GetFontName())) {
                writer.SetFailed();
                return FALSE;
            }
            split(pFont->GetClassName(), className, package);
            m_pAbc->DeclareFontLibraryClass(className, source, package, "Font", "flash.text", "flash.text.Font");
        }
    }
    // The slide shows' pictures, named above.
    for (size_t i = 0; i < slidePaths.size(); ++i)
        m_pAbc->DeclareEmbeddedBitmapClass(slideNames[i], slidePaths[i], "qx.slideimages", "BitmapData",
                                         "flash.display", "flash.display.BitmapData", 1, 0);
    // The images that the components draw themselves with, classes of the
    // package of their skin (the components find them by the skin's name).
    {
        std::vector<CZivMovie*> roots{pMovie};
        for (int i = 0; i < m_Project.m_LibMovieClips.GetSize(); ++i)
            roots.push_back(m_Project.m_LibMovieClips[i]);
        for (const QxSkinImage& image : QxCollectSkinImages(m_Project, roots))
            m_pAbc->DeclareEmbeddedBitmapClass(image.className, image.path, "qx.skins." + image.skin, "BitmapData",
                                             "flash.display", "flash.display.BitmapData", 1, 0);
    }
    {
        std::set<CZivMovie*> seen;
        std::set<int> linked;
        int counter = 0;
        VisitProgramRoots(m_Project, top, !m_pRootClip, seen, [&](CZivMovie& timeline) {
            DeclareButtonClasses(m_Project, *m_pAbc, timeline, seen, counter, linked);
            return TRUE;
        });
    }
    // The scroll bars of text fields and the video clips.
    for (const ReservedClassKind& kind : kReservedClassKinds) {
        if (!m_pCharacterCounter)
            break;
        std::set<CZivMovie*> seen;
        int counter = 0;
        if (!VisitProgramRoots(m_Project, top, !m_pRootClip, seen, [&](CZivMovie& timeline) {
                return DeclareReservedClasses(m_Project, *m_pAbc, writer, m_pCharacterCounter, kind, timeline, seen, counter);
            })) {
            writer.SetFailed();
            return FALSE;
        }
    }
    // The 3D clips that play once.
    for (const auto& pEntry : clips3d) {
        const auto& clip = static_cast<const C3DSpriteSymbolClass&>(*pEntry);
        QxDeclare3dClipClass(*m_pAbc, clip.className, clip.GetFrameCount());
        m_Project.m_SymbolClasses.push_back(pEntry);
    }
    // The SWF files kept as bytes: their bytes and loader classes.
    if (m_pCharacterCounter && !QxDeclareEmbeddedSwfClasses(*m_pAbc, writer, m_pCharacterCounter)) {
        writer.SetFailed();
        return FALSE;
    }
    if (QxFindFailedPackageFile(&m_Project)) {
        writer.SetFailed();
        return FALSE;
    }
    for (size_t i = 0; i < p.planned.size(); ++i) {
        const Parts::Planned& plan = p.planned[i];
        if (plan.bUserClass)
            continue;
        p.classes.push_back(std::make_unique<CTimelineClass>());
        CTimelineClass& c = *p.classes.back();
        c.pMovie = plan.pMovie;
        c.package = plan.package;
        c.className = plan.className;
        c.symbolName = plan.symbolName;
        c.bMain = plan.bMain;
        c.pImported = plan.pImported;
        c.pFiltered = plan.pFiltered;
        c.script = plan.script;
        c.pMotionObject = plan.pMotionObject;
        c.bMotionMain = plan.bMotionMain;
        c.scriptNumber = static_cast<int>(i);
        // A clip of a class of its own may name the class it extends.
        const CString& base = plan.bMain ? CString() : plan.pMovie->m_BaseClassName;
        if (!plan.baseName.IsEmpty()) {
            c.superPackage = plan.basePackage;
            c.superName = plan.baseName;
        } else if (!plan.pMovie->m_ClassName.IsEmpty() && !base.IsEmpty()) {
            const int dot = base.ReverseFind('.');
            c.superPackage = dot >= 0 ? base.Left(dot) : CString();
            c.superName = base.Mid(dot + 1);
        }
        c.pSymbols = new CSymbolHolder(c.className, c.package);
        // The main timeline's record is "MainTimeline" of the top-level
        // package (its traits are the timeline package's).
        auto* pRecord =
            new CClassHierarchy(c.className, plan.bMain ? CString() : c.package, c.superName, c.superPackage);
        pRecord->m_SymbolHolder = c.pSymbols;
        m_pAbc->RegisterAS3Class(pRecord);
    }
    // A base class from the class path is read and built before the
    // classes that extend it; then each class's chain is known.
    for (const auto& pClass : p.classes) {
        if (pClass->superPackage.Left(6) == "flash." || !QxHasClassFile(&m_Project, pClass->superPackage, pClass->superName))
            continue;
        CScriptContainer importer;
        CPackageImport import(pClass->superPackage, pClass->superName, 0);
        importer.ImportPackage(&m_Project, &import);
    }
    if (QxFindFailedPackageFile(&m_Project)) {
        writer.SetFailed();
        return FALSE;
    }
    for (const auto& pClass : p.classes) {
        BuildClassChain(*m_pAbc, pClass->superPackage, pClass->superName, pClass->chainPackages, pClass->chainClasses);
        pClass->chainScopes = static_cast<int>(pClass->chainClasses.GetSize()) + 1;   // and the global object
    }
    for (size_t i = 0; bBuilt && i < p.classes.size(); ++i)
        bBuilt = BuildTimelineClass(*p.classes[i], p.classes[i]->symbolName, p.classes[i]->bMain);
    for (size_t i = 0; bBuilt && i < p.planned.size(); ++i)
        if (p.planned[i].bUserClass)
            bBuilt = BindUserClass(i);
    if (!bBuilt || QxFindFailedPackageFile(&m_Project)) {
        writer.SetFailed();
        return FALSE;
    }

    // Every class record in the block: the class files' (each behind its
    // base class), then the timelines' generated classes.
    std::set<CSymbolHolder*> gathered;
    for (const auto& pClass : p.classes)
        gathered.insert(pClass->pSymbols);
    QxAddClassFileRecords(m_Project, pools, gathered, p.classTables);
    // The frame scripts of bound timelines, each behind its functions.
    for (const auto& pScript : p.boundScripts) {
        for (const auto& pFunction : p.boundFunctions)
            if (pFunction->m_pDeclaring == pScript.get())
                pools.AddRecord(CAbcConstantPools::kMethods, pFunction.get());
        pools.AddRecord(CAbcConstantPools::kMethods, pScript.get());
    }
    for (const auto& pClass : p.classes)
        AddTimelineRecords(pools, *pClass);

    // The collecting pass: the scripts' variables become slots of their
    // class after the first run, and the second collects what they need.
    const int version = writer.GetVersion();
    for (int pass = 0; pass < 2; ++pass) {
        CExportSwf1stPass first;
        first.SetProject(&m_Project);
        if (!first.Begin(version))
            return FALSE;
        first.SetAbcModule(m_pModule.get());
        first.WriteAbcRecords();
        if (!first.GetAbcError().IsEmpty()) {
            writer.SetFailed();
            return FALSE;
        }
        // The scripts of the class files reach as deep as their bodies went.
        for (CSymbolHolder* pTable : p.classTables)
            for (int i = 0; i < pTable->GetMethodInfoCount(); ++i)
                if (CMethodInfoAS3* pMethod = pTable->GetMethodInfo(i); pMethod->IsScriptInit())
                    pMethod->m_nMaxScopeDepth = pMethod->m_nInitScopeDepth + pMethod->m_nBodyScopeDepth;
        if (pass == 0) {
            for (const auto& pClass : p.classes)
                for (int i = 0; i < pClass->pSymbols->GetSlotCount(); ++i) {
                    CSlotInfoAS3* pSlot = pClass->pSymbols->GetSlot(i);
                    pSlot->m_nTraitKind = kAbcTraitSlot;
                    pClass->pInstanceTraits->AddTrait(pSlot);
                }
            // A class bound to a timeline takes the properties of its named
            // objects and its frame scripts' variables, unless it declares
            // them itself.
            for (const auto& bound : p.bound)
                for (int i = 0; i < bound.pSymbols->GetSlotCount(); ++i) {
                    CSlotInfoAS3* pSlot = bound.pSymbols->GetSlot(i);
                    if (!bound.pSymbols->IsMemberNameFree(pSlot->m_Name.m_strName, CString()))
                        continue;
                    pSlot->m_nTraitKind = kAbcTraitSlot;
                    bound.pInstance->AddTrait(pSlot);
                }
        }
    }
    m_pAbc->BuildNssetMappings(pools);

    // A clip shown alone that needs no class (no scripts, no named objects)
    // makes a program of nothing: the movie carries no code block.
    if (m_pRootClip && pools.GetRecordCount(CAbcConstantPools::kMethods) == 0)
        return !writer.HasFailed();
    writer.SetAbcModule(m_pModule.get());
    const BOOL bWritten = writer.WriteDoAbcTag();
    writer.SetAbcModule(nullptr);
    // What the compile warned of is told; it stops nothing.
    if (bWritten && !m_pModule->GetAbcWarnings().empty()) {
        CString report;
        for (const CString& warning : m_pModule->GetAbcWarnings())
            report += (report.IsEmpty() ? "" : "\r\n") + warning;
        QxModelHost().ShowExportReport(report, "ActionScript warnings");
    }
    return bWritten && !writer.HasFailed();
}

int QxClassScopeDepth(const CAbcDocument& abc, const CClassHierarchy& record)
{
    if (record.m_bInterface || (record.m_SymbolHolder && record.m_SymbolHolder->m_bInterface))
        return 1;
    if (record.m_BaseName.IsEmpty())
        return 2;
    int depth = 3;
    if (record.m_BasePackage.Left(6) == "flash.") {
        CStringArray packages, classes;
        CScriptContainer::GetBuiltinAncestors(packages, classes, record.m_BasePackage, record.m_BaseName);
        return depth + static_cast<int>(classes.GetSize());
    }
    CString package = record.m_BasePackage;
    CString name = record.m_BaseName;
    for (int step = 0; step < 100; ++step) {
        CString nextPackage, nextName;
        if (!abc.HasAS3BaseClass(package, name, nextPackage, nextName))
            break;
        if (nextPackage.Left(6) == "flash.") {
            CStringArray packages, classes;
            CScriptContainer::GetBuiltinAncestors(packages, classes, nextPackage, nextName);
            depth += 1 + static_cast<int>(classes.GetSize());
            break;
        }
        if (!(nextName == "Object" && nextPackage.IsEmpty()))
            ++depth;
        if (nextPackage.IsEmpty())
            break;
        package = nextPackage;
        name = nextName;
    }
    return depth;
}

void QxAddClassFileRecords(CZivProject& project, CAbcConstantPools& pools, std::set<CSymbolHolder*>& gathered,
                           std::vector<CSymbolHolder*>& tables)
{
    CAbcDocument* pAbc = CAs3BuildState::Of(&project);
    if (!pAbc)
        return;
    CAbcDocument& abc = *pAbc;
    abc.BuildBuiltinClassHierarchy();
    abc.LinkAS3BaseClasses();
    abc.OrderAS3Classes();
    auto gather = [&](CClassHierarchy* pRecord) {
        CSymbolHolder* pTable = pRecord ? pRecord->m_SymbolHolder : nullptr;
        if (!pTable || pRecord->m_BuiltIn || !gathered.insert(pTable).second)
            return;
        tables.push_back(pTable);
        const int depth = QxClassScopeDepth(abc, *pRecord);
        for (int i = 0; i < pTable->GetMethodInfoCount(); ++i) {
            CMethodInfoAS3* pMethod = pTable->GetMethodInfo(i);
            pMethod->m_nInitScopeDepth = pMethod->IsScriptInit() ? 1 : depth;
            pools.AddRecord(CAbcConstantPools::kMethods, pMethod);
        }
        for (int i = 0; i < pTable->GetInstanceTraitsCount(); ++i) {
            pools.AddRecord(CAbcConstantPools::kInstances, pTable->GetInstanceTraits(i));
            pools.AddRecord(CAbcConstantPools::kClasses, pTable->GetInstanceTraits(i)->m_pClassTraits);
        }
        for (int i = 0; i < pTable->GetScriptTraitsCount(); ++i)
            pools.AddRecord(CAbcConstantPools::kScripts, pTable->GetScriptTraits(i));
    };
    for (int i = 0; i < abc.GetOrderedClassCount(); ++i)
        gather(abc.GetOrderedClass(i));
    const CObArray& records = abc.GetAS3ClassRecords();
    for (int i = 0; i < records.GetSize(); ++i)
        gather(dynamic_cast<CClassHierarchy*>(records[i]));
}
