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
#include "app/ImportClipScripts.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "script/JSCompiler.h"
#include "script/abc/AbcPools.h"
#include "script/as3/ClassHierarchy.h"
#include "script/as3/MethodKindsAS3.h"
#include "script/as3/SymbolHolder.h"
#include "script/as3/TraitsAS3.h"
#include "script/tree/SyntaxTree.h"
#include "swf/Avm2Opcodes.h"
#include "swf/ExportSwf.h"
#include "swf/SymbolClass.h"

#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace {

const char* const kMainTimeline = "MainTimeline";

// A method whose body is a fixed instruction sequence, written alike on
// both passes; the collecting pass keeps its numbers.
class CFixedBodyMethod : public CMethodInfoAS3
{
public:
    enum Kind { kClassInit, kConstructor, kScriptInit };
    CFixedBodyMethod(CSymbolHolder* pSymbols, Kind kind, int initScopeDepth, std::function<void(CExportSwf&)> body)
        : CMethodInfoAS3(pSymbols), m_Kind(kind), m_Body(std::move(body))
    {
        m_nInitScopeDepth = initScopeDepth;
        m_strMethodName = "*";
    }
    int IsClassInit() const override { return m_Kind == kClassInit; }
    int IsInstanceInit() const override { return m_Kind == kConstructor; }
    int IsScriptInit() const override { return m_Kind == kScriptInit; }
    void EmitBody(CExportSwf* pWriter) override
    {
        m_Body(*pWriter);
        pWriter->WriteAbcCode();
        if (pWriter->IsFirstPass()) {
            m_nLocalCount = 1;
            m_nMaxStack = pWriter->GetMaxStack();
            m_nMaxScopeDepth = m_nInitScopeDepth + pWriter->GetMaxScopeDepth();
        }
    }

private:
    Kind m_Kind;
    std::function<void(CExportSwf&)> m_Body;
};

// Whether the body writes frames for the key frame: not for a frame
// group's entry, nor outside the play interval.
BOOL IsWritten(const CKeyFrame* pFrame)
{
    return pFrame && !pFrame->IsMarked() && !pFrame->m_bOutsidePlayInterval;
}

// The 0-based frame index of key frame i: the frames the body writes for
// the key frames before it.
int FrameIndexOf(CZivDoc& doc, const CTypedPtrArray<CObArray, CKeyFrame*>& frames, int i)
{
    int index = 0;
    for (int k = 0; k < i; ++k)
        if (IsWritten(frames[k]))
            index += frames[k]->GetTweenCount(&doc) + 1;
    return index;
}

// The statements of a key frame's actions, their imports first (each once).
CString FrameScriptText(CZivMovie& movie, CKeyFrame& frame, BOOL bMain)
{
    CString imports, code;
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

} // namespace

CString QxAS3TimelinePackage(const CZivDoc& doc)
{
    return doc.m_ScriptName.IsEmpty() ? CString("doc_ziv") : doc.m_ScriptName;
}

// The records of one timeline's class.
struct CTimelineClass
{
    CZivMovie* pMovie = nullptr;
    CShapeParent* pImported = nullptr;   // the GIF or 3D model the clip shows
    CString package;
    CString className;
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
    // The chain a timeline class is created in: Object, the ancestors,
    // MovieClip; and the scopes its methods start with.
    CStringArray chainPackages, chainClasses;
    int chainScopes = 0;
    // The classes to build, the main timeline's first.
    struct Planned
    {
        CZivMovie* pMovie;
        CString package, className, symbolName;
        BOOL bMain;
        CShapeParent* pImported = nullptr;
        CString Qualified() const { return package.IsEmpty() ? className : package + "." + className; }
    };
    std::vector<Planned> planned;
    std::vector<std::unique_ptr<CTimelineClass>> classes;
    CStringArray duplicates;   // class names that two timelines would take
    BOOL bPreview = FALSE;
    BOOL bGifNoticeShown = FALSE;   // the missing GIF player told once a build
};

namespace {

// A property for each named object of the timeline that scripts reach by
// its name: the player puts the object into it when it places it.
void DeclareInstanceSlots(CZivMovie& movie, CSymbolHolder& symbols)
{
    for (int i = 0; i < movie.GetShapeParentCount(); ++i) {
        CShapeParent* pParent = movie.GetShapeParent(i);
        CString name;
        if (pParent)
            pParent->GetName(name);
        if (!pParent || name.IsEmpty() || pParent->IsUnusedInMovie(&movie))
            continue;
        const BOOL bCarrier = pParent->HasMotionScriptFlag() || pParent->Get3dEffectCount() > 0;
        CString typePackage = "flash.display", type = "MovieClip";
        if (pParent->IsTextField()) {
            typePackage = "flash.text";
            type = "TextField";
        } else if (pParent->IsButton() && !bCarrier) {
            // A button is placed as the player's button object, not a clip.
            type = "SimpleButton";
        } else if (!pParent->GetClipMovie() && !bCarrier) {
            continue;
        }
        auto* pSlot = new CSlotInfoAS3;
        pSlot->m_Name = CQNameAS3("", kAbcNsPackage, name, kAbcQName);
        pSlot->m_Type = CQNameAS3(typePackage, kAbcNsPackage, type, kAbcQName);
        symbols.AddSlot(pSlot);
    }
}

// Whether a clip's timeline needs a class: a key frame with actions, or a
// named object that its scripts may reach.
BOOL NeedsClass(CZivMovie& movie)
{
    const auto& frames = movie.GetAltKeyFrameCount() > 0 ? movie.m_AltKeyFrames : movie.m_KeyFrames;
    for (int i = 0; i < frames.GetSize(); ++i)
        if (frames[i] && frames[i]->GetActionCount() > 0)
            return 1;
    CSymbolHolder probe;
    DeclareInstanceSlots(movie, probe);
    return probe.GetSlotCount() > 0;
}

} // namespace

CAS3MovieProgram::CAS3MovieProgram(CZivDoc& doc) : m_Doc(doc) {}

CAS3MovieProgram::~CAS3MovieProgram()
{
    // The pools and the document's class records point to the program's
    // records: they go before the records do; and the symbol classes name
    // timelines that may not outlive the export.
    m_Doc.GetAbcPools().Reset();
    m_pParts.reset();
    m_Doc.ClearAS3BuildState();
    m_Doc.m_SymbolClasses.clear();
}

BOOL CAS3MovieProgram::BuildTimelineClass(CTimelineClass& c, const CString& symbolName, BOOL bMain)
{
    Parts& p = *m_pParts;
    const int chainScopes = p.chainScopes;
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

    DeclareInstanceSlots(timeline, *pSymbols);

    // The frame scripts: one for each key frame that has actions; the clip
    // of an imported GIF or 3D model has only the script made for it.
    struct Piece
    {
        int index;
        CString text, label;
    };
    std::vector<Piece> pieces;
    const auto& keyFrames = timeline.GetAltKeyFrameCount() > 0 ? timeline.m_AltKeyFrames : timeline.m_KeyFrames;
    if (c.pImported) {
        const CString text = QxImportedClipScript(m_Doc, *c.pImported, m_pParts->bPreview, m_pParts->bGifNoticeShown);
        if (!text.IsEmpty())
            pieces.push_back({0, text, "1"});
    }
    // Behind a preloader the main timeline's first two frames run its
    // scripts, and a movie of one key frame stops at its closing frame.
    const int offset = bMain ? QxAS3PreloaderFrames(m_Doc) : 0;
    if (offset > 0) {
        pieces.push_back({0, QxAS3PreloaderScript(m_Doc, 1), "preloader 1"});
        pieces.push_back({1, QxAS3PreloaderScript(m_Doc, 2), "preloader 2"});
    }
    for (int i = 0; !c.pImported && i < keyFrames.GetSize(); ++i) {
        CKeyFrame* pFrame = keyFrames[i];
        if (!IsWritten(pFrame) || pFrame->GetActionCount() < 1)
            continue;
        CString label;
        pFrame->GetName(label);
        if (label.IsEmpty())
            label.Format("%d", i + 1);
        pieces.push_back(
            {offset + FrameIndexOf(m_Doc, keyFrames, i), FrameScriptText(timeline, *pFrame, bMain), label});
    }
    if (offset > 0 && timeline.m_KeyFrames.GetSize() == 1)
        pieces.push_back({4, "stop();", "closing"});
    for (const Piece& piece : pieces) {
        const int index = piece.index;
        CString name;
        name.Format("frame%d", index + 1);
        auto pScript = std::make_unique<CFrameScriptMethod>(pSymbols);
        pScript->m_Name = CQNameAS3(package, kAbcNsPackageInternal, name, kAbcQName);
        pScript->m_nTraitKind = kAbcTraitMethod;
        pScript->m_strMethodName = "*";
        pScript->m_nFrameIndex = index;
        pScript->m_nInitScopeDepth = chainScopes;

        CAS3Compiler compiler(&m_Doc, -1, pScript.get(), pSymbols);
        compiler.SetSourceClassName(package + "." + className);
        compiler.SetSourceFrameLabel(piece.label);
        compiler.Parse(piece.text);
        if (compiler.m_bError)
            return FALSE;
        // Named functions are methods of the class, literals closures.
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
                pFunction->m_nInitScopeDepth = chainScopes;
                instanceTraits.AddTrait(pFunction.get());
            }
            c.functions.push_back(std::move(pFunction));
        }
        instanceTraits.AddTrait(pScript.get());
        c.frameScripts.push_back(std::move(pScript));
    }

    auto* pClassInit = new CFixedBodyMethod(pSymbols, CFixedBodyMethod::kClassInit, chainScopes, [](CExportSwf& w) {
        w.EmitOp(kAvm2GetLocal0);
        w.EmitOp(kAvm2PushScope);
        w.EmitOp(kAvm2ReturnVoid);
    });
    c.fixed.emplace_back(pClassInit);
    const auto& frameScripts = c.frameScripts;
    auto* pConstructor = new CFixedBodyMethod(
        pSymbols, CFixedBodyMethod::kConstructor, chainScopes, [&frameScripts](CExportSwf& w) {
            w.EmitOp(kAvm2GetLocal0);
            w.EmitOp(kAvm2PushScope);
            w.EmitOp(kAvm2GetLocal0);
            w.EmitOpInt(kAvm2ConstructSuper, 0);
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
    const Parts& parts = p;
    auto* pScriptInit = new CFixedBodyMethod(
        pSymbols, CFixedBodyMethod::kScriptInit, 1, [&parts, &classTraits, package, className](CExportSwf& w) {
            w.EmitOp(kAvm2GetLocal0);
            w.EmitOp(kAvm2PushScope);
            w.EmitOpInt(kAvm2GetScopeObject, 0);
            for (int i = 0; i < parts.chainClasses.GetSize(); ++i) {
                w.EmitOpPackageName(kAvm2GetLex, parts.chainPackages[i], parts.chainClasses[i]);
                w.EmitOp(kAvm2PushScope);
            }
            w.EmitOpPackageName(kAvm2GetLex, "flash.display", "MovieClip");
            w.EmitOpClass(kAvm2NewClass, &classTraits);
            for (int i = 0; i < parts.chainClasses.GetSize(); ++i)
                w.EmitOp(kAvm2PopScope);
            w.EmitOpPackageName(kAvm2InitProperty, package, className);
            w.EmitOp(kAvm2ReturnVoid);
        });
    c.fixed.emplace_back(pScriptInit);

    // The class: dynamic (a script may add properties), its protected
    // namespace named after it.
    instanceTraits.m_Name = CQNameAS3(package, kAbcNsPackage, className, kAbcQName);
    instanceTraits.m_SuperName = CQNameAS3("flash.display", kAbcNsPackage, "MovieClip", kAbcQName);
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

    CAbcConstantPools& pools = m_Doc.GetAbcPools();
    pools.AddRecord(CAbcConstantPools::kMethods, pClassInit);
    for (const auto& pScript : c.frameScripts) {
        for (const auto& pFunction : c.functions)
            if (pFunction->m_pDeclaring == pScript.get())
                pools.AddRecord(CAbcConstantPools::kMethods, pFunction.get());
        pools.AddRecord(CAbcConstantPools::kMethods, pScript.get());
    }
    pools.AddRecord(CAbcConstantPools::kMethods, pConstructor);
    pools.AddRecord(CAbcConstantPools::kMethods, pScriptInit);
    pools.AddRecord(CAbcConstantPools::kInstances, &instanceTraits);
    pools.AddRecord(CAbcConstantPools::kClasses, &classTraits);
    pools.AddRecord(CAbcConstantPools::kScripts, &scriptTraits);

    // Linked to the timeline's character: the main timeline's is 0, a clip's
    // the id its sprite is written under.
    const CString qualified = package.IsEmpty() ? className : package + "." + className;
    auto* pEntry = new CMovieSymbolClass(symbolName, className, qualified, &timeline, 0);
    pEntry->mainTimelineClass = bMain ? 1 : 0;
    m_Doc.AddSymbolClass(pEntry);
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
    if (!clip.m_ClassName.IsEmpty()) {
        const int dot = clip.m_ClassName.ReverseFind('.');
        package = dot >= 0 ? clip.m_ClassName.Left(dot) : CString();
        className = clip.m_ClassName.Mid(dot + 1);
    } else if (!pImported && (objectName.IsEmpty() || !NeedsClass(clip))) {
        return TRUE;
    }
    // Another timeline's class has the name already: both cannot be in the
    // program.
    const Parts::Planned plan{&clip, package, className, objectName.IsEmpty() ? className : objectName, FALSE,
                              pImported};
    for (const Parts::Planned& other : m_pParts->planned)
        if (other.Qualified() == plan.Qualified()) {
            m_pParts->duplicates.Add(plan.Qualified());
            return TRUE;
        }
    m_pParts->planned.push_back(plan);
    return TRUE;
}

BOOL CAS3MovieProgram::BuildClipClasses(CZivMovie& timeline, std::set<CZivMovie*>& done)
{
    for (int i = 0; i < timeline.GetShapeParentCount(); ++i) {
        CShapeParent* pParent = timeline.GetShapeParent(i);
        CZivMovie* pClip = pParent ? pParent->GetClipMovie() : nullptr;
        // Buttons and videos are no clips; an object that no key frame
        // holds is not written.
        if (!pClip || pClip == &timeline || pParent->IsButton() || pParent->IsVideoClipParent()
            || pParent->IsUnusedInMovie(&timeline) || !done.insert(pClip).second)
            continue;
        CString name;
        pParent->GetName(name);
        if (!BuildClipClass(*pClip, name, pParent))
            return FALSE;
        if (!BuildClipClasses(*pClip, done))
            return FALSE;
    }
    return TRUE;
}

BOOL CAS3MovieProgram::Write(CExportSwf0& writer)
{
    CZivMovie* pMovie = m_Doc.GetMainMovie();
    if (!pMovie)
        return FALSE;
    // What an earlier build left goes: the compiler's namespace sets, the
    // pools and the classes registered for the SymbolClass tag.
    m_Doc.ClearAS3BuildState();
    m_Doc.m_SymbolClasses.clear();
    CAbcConstantPools& pools = m_Doc.GetAbcPools();
    pools.Reset();
    m_pParts = std::make_unique<Parts>();
    Parts& p = *m_pParts;
    p.package = QxAS3TimelinePackage(m_Doc);
    p.bPreview = m_bPreview;
    // The compiler names the package's internal namespace by the document.
    m_Doc.m_strAS3DocClassDefault = p.package;
    p.chainPackages.Add("");
    p.chainClasses.Add("Object");
    CStringArray ancestorPackages, ancestors;
    CScriptContainer::GetBuiltinAncestors(ancestorPackages, ancestors, "flash.display", "MovieClip");
    p.chainPackages.Append(ancestorPackages);
    p.chainClasses.Append(ancestors);
    p.chainPackages.Add("flash.display");
    p.chainClasses.Add("MovieClip");
    p.chainScopes = static_cast<int>(p.chainClasses.GetSize()) + 1;   // and the global object

    std::set<CZivMovie*> done{pMovie};
    BOOL bBuilt = TRUE;
    if (m_pRootClip) {
        done.insert(m_pRootClip);
        bBuilt = BuildClipClass(*m_pRootClip, m_strRootName, m_pRootObject) && BuildClipClasses(*m_pRootClip, done);
    } else {
        p.planned.push_back({pMovie, p.package, kMainTimeline, kMainTimeline, TRUE});
        bBuilt = BuildClipClasses(*pMovie, done);
    }
    // The library's exported clips that nothing places, under their class.
    for (int i = 0; bBuilt && !m_pRootClip && i < m_Doc.m_LibMovieClips.GetSize(); ++i) {
        CZivMovie* pClip = m_Doc.m_LibMovieClips[i];
        if (pClip && !pClip->m_bButtonMovie && pClip->IsExported() && done.insert(pClip).second)
            bBuilt = BuildClipClass(*pClip, CString()) && BuildClipClasses(*pClip, done);
    }
    if (p.duplicates.GetSize() > 0) {
        CString text = QxLoadText(3987) + "\r\n";
        for (int i = 0; i < p.duplicates.GetSize(); ++i)
            text += "\r\n" + p.duplicates[i];
        AfxMessageBox(text, MB_OK);
        writer.SetFailed();
        return FALSE;
    }
    // The clips' classes are known before any script is compiled, so that
    // every script can name them. The document owns the records and the
    // symbol tables until the program goes.
    for (size_t i = 0; i < p.planned.size(); ++i) {
        p.classes.push_back(std::make_unique<CTimelineClass>());
        CTimelineClass& c = *p.classes.back();
        c.pMovie = p.planned[i].pMovie;
        c.package = p.planned[i].package;
        c.className = p.planned[i].className;
        c.pImported = p.planned[i].pImported;
        c.scriptNumber = static_cast<int>(i);
        c.pSymbols = new CSymbolHolder(c.className, c.package);
        // The main timeline's record is "MainTimeline" of the top-level
        // package (its traits are the timeline package's).
        auto* pRecord =
            new CClassHierarchy(c.className, p.planned[i].bMain ? CString() : c.package, "MovieClip", "flash.display");
        pRecord->m_SymbolHolder = c.pSymbols;
        m_Doc.RegisterAS3Class(pRecord);
    }
    for (size_t i = 0; bBuilt && i < p.planned.size(); ++i)
        bBuilt = BuildTimelineClass(*p.classes[i], p.planned[i].symbolName, p.planned[i].bMain);
    if (!bBuilt) {
        writer.SetFailed();
        return FALSE;
    }

    // The collecting pass: the scripts' variables become slots of their
    // class after the first run, and the second collects what they need.
    const int version = writer.GetVersion();
    std::vector<int> declared(p.classes.size(), 0);
    for (int pass = 0; pass < 2; ++pass) {
        CExportSwf1stPass first;
        first.SetDocument(&m_Doc);
        first.SetAbcPools(&pools);
        if (!first.Begin(version))
            return FALSE;
        first.WriteAbcRecords();
        if (!first.GetAbcError().IsEmpty()) {
            writer.SetFailed();
            return FALSE;
        }
        if (pass == 0)
            for (const auto& pClass : p.classes)
                for (int i = 0; i < pClass->pSymbols->GetSlotCount(); ++i) {
                    CSlotInfoAS3* pSlot = pClass->pSymbols->GetSlot(i);
                    pSlot->m_nTraitKind = kAbcTraitSlot;
                    pClass->pInstanceTraits->AddTrait(pSlot);
                }
    }
    m_Doc.BuildNssetMappings(pools);

    writer.SetAbcPools(&pools);
    return writer.WriteDoAbcTag() && !writer.HasFailed();
}
