// What the parser resolves about names in ActionScript 3: the player's
// classes that new constructs directly (the built-in class table), the
// package of a name through the script's imports or that table, and the few
// marks the parser leaves on the method or function being compiled.
// ActionScript 1/2 resolves nothing here.
#include "script/JSCompiler.h"
#include "model/ZivProject.h"
#include "script/ParseSupport.h"
#include "script/StreamString.h"
#include "script/as3/MethodInfoAS3.h"
#include "script/as3/PackageFileAS3.h"
#include "script/as3/SymbolHolder.h"
#include "script/tree/SyntaxTree.h"

#include <string_view>
#include <unordered_map>

namespace {

// An entry of the two class tables below. Both fields point to string literals, which live as long
// as the program, so the lookup maps can refer to them without copying.
struct QxIntrinsicClass
{
    const char* name;
    // Empty, not null, for a top-level class, because it is assigned to a CString.
    const char* package;
};

// The classes every ActionScript 3 compilation constructs directly, by
// package; the top-level classes have no package.
static const QxIntrinsicClass kIntrinsicClasses[] = {
    {"AccessibilityProperties", "flash.accessibility"},
    {"Bitmap", "flash.display"},
    {"BitmapData", "flash.display"},
    {"DisplayObjectContainer", "flash.display"},
    {"InteractiveObject", "flash.display"},
    {"Loader", "flash.display"},
    {"MovieClip", "flash.display"},
    {"Shape", "flash.display"},
    {"SimpleButton", "flash.display"},
    {"Sprite", "flash.display"},
    {"EOFError", "flash.errors"},
    {"IllegalOperationError", "flash.errors"},
    {"IOError", "flash.errors"},
    {"MemoryError", "flash.errors"},
    {"ScriptTimeoutError", "flash.errors"},
    {"StackOverflowError", "flash.errors"},
    {"ActivityEvent", "flash.events"},
    {"AsyncErrorEvent", "flash.events"},
    {"ContextMenuEvent", "flash.events"},
    {"DataEvent", "flash.events"},
    {"ErrorEvent", "flash.events"},
    {"Event", "flash.events"},
    {"EventDispatcher", "flash.events"},
    {"EventPhase", "flash.events"},
    {"FullScreenEvent", "flash.events"},
    {"HTTPStatusEvent", "flash.events"},
    {"IMEEvent", "flash.events"},
    {"IOErrorEvent", "flash.events"},
    {"KeyboardEvent", "flash.events"},
    {"MouseEvent", "flash.events"},
    {"NetStatusEvent", "flash.events"},
    {"ProgressEvent", "flash.events"},
    {"SecurityErrorEvent", "flash.events"},
    {"StatusEvent", "flash.events"},
    {"SyncEvent", "flash.events"},
    {"TextEvent", "flash.events"},
    {"TimerEvent", "flash.events"},
    {"BevelFilter", "flash.filters"},
    {"BlurFilter", "flash.filters"},
    {"ColorMatrixFilter", "flash.filters"},
    {"ConvolutionFilter", "flash.filters"},
    {"DisplacementMapFilter", "flash.filters"},
    {"DropShadowFilter", "flash.filters"},
    {"GlowFilter", "flash.filters"},
    {"GradientBevelFilter", "flash.filters"},
    {"GradientGlowFilter", "flash.filters"},
    {"ColorTransform", "flash.geom"},
    {"Matrix", "flash.geom"},
    {"Point", "flash.geom"},
    {"Rectangle", "flash.geom"},
    {"Sound", "flash.media"},
    {"SoundLoaderContext", "flash.media"},
    {"SoundTransform", "flash.media"},
    {"Video", "flash.media"},
    {"FileFilter", "flash.net"},
    {"FileReference", "flash.net"},
    {"FileReferenceList", "flash.net"},
    {"LocalConnection", "flash.net"},
    {"NetConnection", "flash.net"},
    {"NetStream", "flash.net"},
    {"Responder", "flash.net"},
    {"Socket", "flash.net"},
    {"URLLoader", "flash.net"},
    {"URLRequest", "flash.net"},
    {"URLRequestHeader", "flash.net"},
    {"URLVariables", "flash.net"},
    {"XMLSocket", "flash.net"},
    {"PrintJob", "flash.printing"},
    {"PrintJobOptions", "flash.printing"},
    {"ApplicationDomain", "flash.system"},
    {"LoaderContext", "flash.system"},
    {"CSMSettings", "flash.text"},
    {"StyleSheet", "flash.text"},
    {"TextField", "flash.text"},
    {"TextFormat", "flash.text"},
    {"TextLineMetrics", "flash.text"},
    {"ContextMenu", "flash.ui"},
    {"ContextMenuBuiltInItems", "flash.ui"},
    {"ContextMenuItem", "flash.ui"},
    {"ByteArray", "flash.utils"},
    {"Dictionary", "flash.utils"},
    {"Timer", "flash.utils"},
    {"XMLDocument", "flash.xml"},
    {"XMLNode", "flash.xml"},
    {"ArgumentError", ""},
    {"Array", ""},
    {"Boolean", ""},
    {"Date", ""},
    {"DefinitionError", ""},
    {"Error", ""},
    {"EvalError", ""},
    {"int", ""},
    {"Namespace", ""},
    {"Number", ""},
    {"Object", ""},
    {"QName", ""},
    {"RangeError", ""},
    {"ReferenceError", ""},
    {"RegExp", ""},
    {"SecurityError", ""},
    {"String", ""},
    {"SyntaxError", ""},
    {"TypeError", ""},
    {"uint", ""},
    {"URIError", ""},
    {"VerifyError", ""},
    {"XML", ""},
    {"XMLList", ""},
};

// The classes added from SWF version 10.
static const QxIntrinsicClass kIntrinsicClassesVersion10[] = {
    {"Clipboard", "flash.desktop"},
    {"ClipboardFormats", "flash.desktop"},
    {"ClipboardTransferMode", "flash.desktop"},
    {"ColorCorrection", "flash.display"},
    {"ColorCorrectionSupport", "flash.display"},
    {"GraphicsBitmapFill", "flash.display"},
    {"GraphicsEndFill", "flash.display"},
    {"GraphicsGradientFill", "flash.display"},
    {"GraphicsPath", "flash.display"},
    {"GraphicsPathCommand", "flash.display"},
    {"GraphicsPathWinding", "flash.display"},
    {"GraphicsShaderFill", "flash.display"},
    {"GraphicsSolidFill", "flash.display"},
    {"GraphicsStroke", "flash.display"},
    {"GraphicsTrianglePath", "flash.display"},
    {"IGraphicsData", "flash.display"},
    {"IGraphicsFill", "flash.display"},
    {"IGraphicsPath", "flash.display"},
    {"IGraphicsStroke", "flash.display"},
    {"Shader", "flash.display"},
    {"ShaderData", "flash.display"},
    {"ShaderInput", "flash.display"},
    {"ShaderJob", "flash.display"},
    {"ShaderParameter", "flash.display"},
    {"ShaderParameterType", "flash.display"},
    {"ShaderPrecision", "flash.display"},
    {"StageDisplayState", "flash.display"},
    {"TriangleCulling", "flash.display"},
    {"NetFilterEvent", "flash.events"},
    {"SampleDataEvent", "flash.events"},
    {"ShaderEvent", "flash.events"},
    {"ShaderFilter", "flash.filters"},
    {"Matrix3D", "flash.geom"},
    {"Orientation3D", "flash.geom"},
    {"PerspectiveProjection", "flash.geom"},
    {"Utils3D", "flash.geom"},
    {"Vector3D", "flash.geom"},
    {"SoundCodec", "flash.media"},
    {"NetStreamInfo", "flash.net"},
    {"NetStreamPlayOptions", "flash.net"},
    {"NetStreamPlayTransitions", "flash.net"},
    {"DeleteObjectSample", "flash.sampler"},
    {"NewObjectSample", "flash.sampler"},
    {"Sample", "flash.sampler"},
    {"StackFrame", "flash.sampler"},
    {"JPEGLoaderContext", "flash.system"},
    {"BreakOpportunity", "flash.text.engine"},
    {"CFFHinting", "flash.text.engine"},
    {"ContentElement", "flash.text.engine"},
    {"DigitCase", "flash.text.engine"},
    {"DigitWidth", "flash.text.engine"},
    {"EastAsianJustifier", "flash.text.engine"},
    {"ElementFormat", "flash.text.engine"},
    {"FontDescription", "flash.text.engine"},
    {"FontLookup", "flash.text.engine"},
    {"FontMetrics", "flash.text.engine"},
    {"FontPosture", "flash.text.engine"},
    {"FontWeight", "flash.text.engine"},
    {"GraphicElement", "flash.text.engine"},
    {"GroupElement", "flash.text.engine"},
    {"JustificationStyle", "flash.text.engine"},
    {"Kerning", "flash.text.engine"},
    {"LigatureLevel", "flash.text.engine"},
    {"LineJustification", "flash.text.engine"},
    {"RenderingMode", "flash.text.engine"},
    {"SpaceJustifier", "flash.text.engine"},
    {"TabAlignment", "flash.text.engine"},
    {"TabStop", "flash.text.engine"},
    {"TextBaseline", "flash.text.engine"},
    {"TextBlock", "flash.text.engine"},
    {"TextElement", "flash.text.engine"},
    {"TextJustifier", "flash.text.engine"},
    {"TextLine", "flash.text.engine"},
    {"TextLineCreationResult", "flash.text.engine"},
    {"TextLineMirrorRegion", "flash.text.engine"},
    {"TextLineValidity", "flash.text.engine"},
    {"TextRotation", "flash.text.engine"},
    {"TypographicCase", "flash.text.engine"},
    {"ContextMenuClipboardItems", "flash.ui"},
    {"MouseCursor", "flash.ui"},
};

// The base class of the player classes whose derivation a declaration may
// rely on (var s:Sprite = new MovieClip()).
struct QxBaseClass
{
    // A class has one entry at most, and its base continues the chain only if it has an entry
    // itself: EOFError leads to IOError and then to Error, where the table ends.
    const char* name;
    const char* base;
};
// Not every built-in class is listed. For a class without an entry IsKnownSubclass knows only the
// class itself and Object as bases, so a class whose derivation matters has to be added here along
// with its bases.
static const QxBaseClass kBaseClasses[] = {
    {"MovieClip", "Sprite"},
    {"Sprite", "DisplayObjectContainer"},
    {"Loader", "DisplayObjectContainer"},
    {"Stage", "DisplayObjectContainer"},
    {"DisplayObjectContainer", "InteractiveObject"},
    {"SimpleButton", "InteractiveObject"},
    {"TextField", "InteractiveObject"},
    {"InteractiveObject", "DisplayObject"},
    {"Bitmap", "DisplayObject"},
    {"Shape", "DisplayObject"},
    {"Video", "DisplayObject"},
    {"DisplayObject", "EventDispatcher"},
    {"ActivityEvent", "Event"},
    {"ContextMenuEvent", "Event"},
    {"FullScreenEvent", "ActivityEvent"},
    {"HTTPStatusEvent", "Event"},
    {"KeyboardEvent", "Event"},
    {"MouseEvent", "Event"},
    {"NetStatusEvent", "Event"},
    {"ProgressEvent", "Event"},
    {"StatusEvent", "Event"},
    {"SyncEvent", "Event"},
    {"TextEvent", "Event"},
    {"TimerEvent", "Event"},
    {"DataEvent", "TextEvent"},
    {"ErrorEvent", "TextEvent"},
    {"AsyncErrorEvent", "ErrorEvent"},
    {"IOErrorEvent", "ErrorEvent"},
    {"SecurityErrorEvent", "ErrorEvent"},
    {"IMEEvent", "TextEvent"},
    {"ArgumentError", "Error"},
    {"DefinitionError", "Error"},
    {"EvalError", "Error"},
    {"RangeError", "Error"},
    {"ReferenceError", "Error"},
    {"SecurityError", "Error"},
    {"SyntaxError", "Error"},
    {"TypeError", "Error"},
    {"URIError", "Error"},
    {"VerifyError", "Error"},
    {"EOFError", "IOError"},
    {"IOError", "Error"},
    {"IllegalOperationError", "Error"},
    {"MemoryError", "Error"},
    {"ScriptTimeoutError", "Error"},
    {"StackOverflowError", "Error"},
    {"URLLoader", "EventDispatcher"},
    {"Timer", "EventDispatcher"},
    {"Sound", "EventDispatcher"},
    {"NetConnection", "EventDispatcher"},
    {"NetStream", "EventDispatcher"},
    {"Socket", "EventDispatcher"},
    {"XMLSocket", "EventDispatcher"},
    {"LocalConnection", "EventDispatcher"},
    {"FileReference", "EventDispatcher"},
    {"FileReferenceList", "EventDispatcher"},
    {"PrintJob", "EventDispatcher"},
    {"ContextMenu", "EventDispatcher"},
    {"ContextMenuItem", "EventDispatcher"},
};

} // namespace

namespace {

using IntrinsicPackages = std::unordered_map<std::string_view, const char*>;

// A table of the player's classes by name (the first entry of a name).
template <size_t N>
IntrinsicPackages ByName(const QxIntrinsicClass (&table)[N])
{
    // The keys are views of the table's own names, so the table has to outlive the map, as the
    // static ones do.
    IntrinsicPackages byName;
    // emplace does not replace an existing key, which is what keeps the first entry if a name
    // occurs twice.
    for (const QxIntrinsicClass& entry : table)
        byName.emplace(entry.name, entry.package);
    return byName;
}

} // namespace

// Returns 1 for a built-in class and sets its package, which may be empty, as for Array. When
// nothing is found strPackage is left as it was, so a caller that goes by the package has to empty
// it beforehand. Upper and lower case are distinct.
int CJSCompiler::FindIntrinsicClass(const CString& strName, BOOL bVersion10, CString& strPackage)
{
    // A view of the caller's string, used for the two lookups only and not kept.
    const std::string_view name(strName.GetString(), static_cast<size_t>(strName.GetLength()));
    // Built on the first call and then shared by later ones; C++ makes this initialisation happen
    // once even with several threads.
    static const IntrinsicPackages classes = ByName(kIntrinsicClasses);
    if (auto it = classes.find(name); it != classes.end()) {
        strPackage = it->second;
        return 1;
    }
    // Below version 10 a name such as Vector3D is simply not built in and can still be found as a
    // user class. The second map is not built until a script needs it.
    if (!bVersion10)
        return 0;
    static const IntrinsicPackages later = ByName(kIntrinsicClassesVersion10);
    if (auto it = later.find(name); it != later.end()) {
        strPackage = it->second;
        return 1;
    }
    return 0;
}

// Walks from strClass towards its bases until strBase turns up. MovieClip against DisplayObject
// passes Sprite, DisplayObjectContainer and InteractiveObject and succeeds at the fifth name. A
// class also counts as a subclass of itself.
int CJSCompiler::IsKnownSubclass(const CString& strClass, const CString& strBase)
{
    CString strCurrent = strClass;
    // The chains of the table are short; the bound only guards the walk.
    for (int step = 0; step < 32 && !strCurrent.IsEmpty(); ++step) {
        if (strCurrent == strBase)
            return 1;
        CString strNext;
        for (const QxBaseClass& entry : kBaseClasses)
            if (strCurrent == entry.name) {
                strNext = entry.base;
                break;
            }
        // Empty when the class has no entry, which ends the loop.
        strCurrent = strNext;
    }
    // Any class derives from Object, one missing from the table included.
    return strBase == "Object";
}

namespace {

// A name that no import names by itself may be a class of a package the
// script imports whole ("import my.pkg.*;"): the first such package, in
// import order, whose folder on the class paths holds the class's file.
// The class is then imported by its name. The player's packages are known
// by name and have no files.
CPackageImport* ImportFromPackageImports(CStreamString* ps, CSymbolHolder* pSymbols, const CString& strName)
{
    const CZivProject* pDoc = ps->GetProject();
    // Without class paths to search, no import can be settled by a file, and the name is left to
    // the later steps of ResolvePackageOf.
    if (!QxCanSearchClassPaths(pDoc))
        return nullptr;
    for (const CPackageImport* pWhole : pSymbols->GetWholePackageImports()) {
        // The comparison includes the dot, so that a user package such as flashlight.ui is still
        // searched.
        if (pWhole->m_strPackage.IsEmpty() || pWhole->m_strPackage == "flash" ||
            pWhole->m_strPackage.Left(6) == "flash.")
            continue;
        CString strFolder = pWhole->m_strPackage;
        // The package name doubles as a relative folder: my.pkg is looked for in my\pkg.
        strFolder.Replace('.', '\\');
        CString strPath;
        if (!QxFindClassFile(pDoc, strFolder, strName, strPath))
            continue;
        // Copied first, so that AddPackageImport is not handed a reference into an import while it
        // changes the holder's imports.
        const CString strPackage = pWhole->m_strPackage;
        pSymbols->AddPackageImport(strPackage, strName, 0);
        // The holder now has the class under its own name, so the next use is answered by
        // FindImport without another search of the folders.
        return pSymbols->FindImport(strName);
    }
    return nullptr;
}

} // namespace

// Asks, in this order, the imports by name, the packages imported whole, Vector and the built-in
// tables, so an import wins over a built-in class. The result says whether a qualifier was found,
// not whether the name is known: Array without an import gives 0, because its package is empty. An
// import gives 1 even for the anonymous package.
int CJSCompiler::ResolvePackageOf(CStreamString* ps, const CString& strName, CString& strPackage)
{
    // Needed for the last step, where FindIntrinsicClass leaves the string alone if it finds
    // nothing.
    strPackage.Empty();
    CSymbolHolder* pSymbols = ps->GetSymbolHolder();
    if (!pSymbols)
        return 0;
    CPackageImport* pImport = pSymbols->FindImport(strName);
    if (!pImport)
        pImport = ImportFromPackageImports(ps, pSymbols, strName);
    if (pImport) {
        strPackage = pImport->m_strPackage;
        // The first use also loads the class file. If that fails, the name still counts as
        // resolved and the failure travels in m_bError alone.
        pImport->m_bUsed = 1;
        if (!QxImportOnFirstUse(ps, pImport))
            m_bError = TRUE;   // the class file has shown its error
        return 1;
    }
    if (strName == "Vector") {
        strPackage = "__AS3__.vec";
        return 1;
    }
    // The return value is dropped on purpose: a top-level class is found as well, but has no
    // package to report.
    FindIntrinsicClass(strName, IsSwf10OrLater(ps), strPackage);
    return !strPackage.IsEmpty();
}

// Adds one last step to ResolvePackageOf for the type of a declaration: the project's ActionScript
// 3 catalogue. That step is left out while a class file is compiled, in ActionScript 1/2 and for
// an empty name.
int CJSCompiler::ResolveDeclaredTypePackage(CStreamString* ps, const CString& strName, CString& strPackage)
{
    if (ResolvePackageOf(ps, strName, strPackage))
        return 1;
    if (m_bClassFile || !ps->IsAS3() || strName.IsEmpty())
        return 0;
    const CZivProject* pProject = ps->GetProject();
    if (!pProject || !pProject->LookupAS3Catalogue(strName, strPackage)) {
        // Emptied again so that a failed lookup cannot leave a package behind that the caller
        // might use.
        strPackage.Empty();
        return 0;
    }
    return 1;
}

// ResolvePackageOf plus the question whether the import was an automatic one; ParseNew lets a
// library class take precedence over such an import.
int CJSCompiler::ResolveTypeName(CStreamString* ps, const CString& strName, CString& strPackage, int& bAutomatic)
{
    bAutomatic = 0;
    // Read before ResolvePackageOf, which may add an import of its own. A class found through a
    // package imported whole therefore reports 0.
    if (CSymbolHolder* pSymbols = ps->GetSymbolHolder())
        if (CPackageImport* pImport = pSymbols->FindImport(strName))
            bAutomatic = pImport->m_bAutomatic;
    return ResolvePackageOf(ps, strName, strPackage);
}

// An XML filter predicate: its function, or at script level the method,
// holds a filter, which runs in a dynamic scope.
void CJSCompiler::MarkXmlFilter(CStreamString* ps)
{
    CSymbolHolder* pSymbols = ps->GetSymbolHolder();
    // The innermost function takes the marks, and the method gets them only when no function is
    // being compiled. The m_bUsesWith mark is set along with the filter's own because a filter
    // needs the same dynamic scope as a "with" statement.
    if (pSymbols && pSymbols->m_pCurrentFunction) {
        pSymbols->m_pCurrentFunction->m_bHasXmlFilter = 1;
        pSymbols->m_pCurrentFunction->m_bUsesWith = 1;
    } else if (CScriptContainer* pMethod = ps->GetMethod()) {
        pMethod->m_bContainsXmlFilter = 1;
        pMethod->m_bUsesWith = 1;
    }
}

// A function literal: its enclosing function, or at script level the
// method, holds a closure.
void CJSCompiler::MarkFunctionLiteral(CStreamString* ps)
{
    CSymbolHolder* pSymbols = ps->GetSymbolHolder();
    // The literal's own function must no longer be the current one at this point; ParsePrimary
    // calls this after the literal has been parsed.
    if (pSymbols && pSymbols->m_pCurrentFunction)
        pSymbols->m_pCurrentFunction->m_bHasClosure = 1;
    else if (CScriptContainer* pMethod = ps->GetMethod())
        pMethod->m_bContainsFunctionLiteral = 1;
}

void CJSCompiler::GetNewClassName(Cexpr* pNew, CString& strClass)
{
    strClass.Empty();
    // Gives null for a null pointer and for any node that is not a construction, and strClass then
    // stays empty.
    auto* pConstruction = dynamic_cast<Cexpr_new*>(pNew);
    if (!pConstruction)
        return;
    strClass = pConstruction->m_strClassName;
    Cexpr* pClass = pConstruction->GetClassExpression();
    // Not every construction has its name stored: ParseVectorLiteral sets none, so "Vector" is
    // read from the class expression. For a constructor such as a.B nothing is read and the name
    // stays empty.
    if (strClass.IsEmpty() && pClass && (pClass->IsIdentifier() || pClass->IsString()))
        pClass->GetText(strClass);
}

BOOL CJSCompiler::IsSwf10OrLater(CStreamString* ps)
{
    return ps->IsSwf10OrLater();
}

// Loads the class file of an import once. FALSE means that a file failed; having nothing to load,
// because of a null import, no method or an earlier load, counts as success.
BOOL QxImportOnFirstUse(CStreamString* ps, CPackageImport* pImport)
{
    CScriptContainer* pMethod = ps->GetMethod();
    if (!pImport || !pMethod || pImport->m_bLoaded)
        return TRUE;
    pImport->m_bUsed = 1;
    // Set before the import runs, so that a use of the same class met while its file is being read
    // returns at once instead of loading it again.
    pImport->m_bLoaded = 1;
    // The import belongs to the script around the method, if there is one, and otherwise to the
    // method itself.
    CScriptContainer* pScript = pMethod->GetEnclosingScript();
    (pScript ? pScript : pMethod)->ImportPackage(ps->GetProject(), pImport);
    // ImportPackage gives no result that is used here; success is judged by the project having no
    // failed package file afterwards.
    return QxFindFailedPackageFile(ps->GetProject()) == nullptr;
}

// Only answers whether the file exists: an empty folder name stands for the top of the class
// paths, and the path found is dropped.
bool QxHasTopLevelClassFile(CStreamString* ps, const CString& strName)
{
    CString strPath;
    return !strName.IsEmpty() && QxFindClassFile(ps->GetProject(), CString(), strName, strPath) != FALSE;
}

// TRUE also when there is no such file, since an unknown name is not an error at this point; the
// class may be defined elsewhere. FALSE comes only from a load that failed.
BOOL QxImportTopLevelClassOnFirstUse(CStreamString* ps, const CString& strName)
{
    CSymbolHolder* pSymbols = ps->GetSymbolHolder();
    if (!pSymbols || !QxHasTopLevelClassFile(ps, strName))
        return TRUE;
    // The empty package makes this an import like any other, so later uses of the name are
    // answered by FindImport in ResolvePackageOf, which returns 1 with an empty package.
    pSymbols->AddPackageImport(CString(), strName, 0);
    CPackageImport* pImport = pSymbols->FindImport(strName);
    // An import already marked as used has been through QxImportOnFirstUse, so it is not sent
    // there a second time.
    return !pImport || pImport->m_bUsed || QxImportOnFirstUse(ps, pImport);
}
