// The compile-time questions a name (Cexpr_identifier) answers for the call,
// member-access, assignment and update nodes before they choose their
// instructions: whether a called name is a plain value, whether a member of
// a player class is a declared property, whether a call's object has a
// fixed type, whether a member is private or an internal constant, the
// parameter types of the function the name denotes, and whether its static
// type is (a subclass of) a class. None of them emits anything.
#include "script/as3/AbcDocument.h"
#include "script/as3/GenSupportAS3.h"
#include "script/JSCompiler.h"
#include "script/ParseSupport.h"
#include "script/StreamString.h"
#include "script/as3/ClassHierarchy.h"
#include "script/as3/ClassVariable.h"
#include "script/as3/FunctionVariable.h"
#include "script/as3/SymbolHolder.h"
#include "script/tree/SyntaxTree.h"
#include "script/as3/AbcModule.h"

namespace {

// The longest chain of base classes a question follows.
constexpr int kMaxBaseClasses = 100;

// How a player class answers for a member name that its row does not list
// as a declared property.
enum BuiltinRule {
    kStandard,   // declared names: a fixed name will do; any other: the set
    kEventLike,  // constructor, currentTarget, prototype, target resolve at run time past the first member
    kInfoOnly,   // only "info" is declared, and it behaves as kEventLike's four
    kObject,     // prototype and constructor as kEventLike's four; everything else the set
};

// One row of the table below, looked up by the pair of name and package. A row inherits nothing
// from another, so a subclass has to list the base names again, as FullScreenEvent repeats the
// four of Event.
struct BuiltinClass
{
    const char* name;
    const char* package;
    // Consulted for kStandard and kEventLike. The kInfoOnly and kObject rows leave it empty,
    // because the names they care about are written out in the switch of ResolveBuiltinMember.
    std::vector<const char*> declared;
    BuiltinRule rule;
};

// Copied into the error rows when BuiltinClasses is first called, so that call must come after the
// globals of this file are constructed.
const std::vector<const char*> kErrorNames = {"errorID", "message", "name", "prototype"};

// Serves the MovieClip row whole and is the base from which the Sprite row is cut: a name added
// here also appears in Sprite unless that row's Without list takes it out.
const std::vector<const char*>& MovieClipNames()
{
    static const std::vector<const char*> names = {
        "accessibilityImplementation", "accessibilityProperties", "alpha", "blendMode", "buttonMode",
        "cacheAsBitmap", "contextMenu", "currentFrame", "currentLabel", "currentLabels", "currentScene",
        "doubleClickEnabled", "dropTarget", "enabled", "filters", "focusRect", "framesLoaded", "graphics", "height",
        "hitArea", "loaderInfo", "mask", "mouseChildren", "mouseEnabled", "mouseX", "mouseY", "name", "numChildren",
        "opaqueBackground", "parent", "prototype", "root", "rotation", "scale9Grid", "scaleX", "scaleY", "scenes",
        "scrollRect", "soundTransform", "stage", "tabChildren", "tabEnabled", "tabIndex", "textSnapshot",
        "totalFrames", "trackAsMenu", "transform", "useHandCursor", "visible", "width", "x", "y"};
    return names;
}

// Returns the names in their old order minus those in left; an entry of left that names lacks has
// no effect. Pointers are copied, not characters, which works because the rows hold string
// literals that live as long as the program.
std::vector<const char*> Without(const std::vector<const char*>& names, std::initializer_list<const char*> left)
{
    std::vector<const char*> kept;
    for (const char* name : names) {
        bool bLeft = false;
        // Going through std::string compares characters. Equal literals in two lists need not
        // share an address, so comparing the pointers could keep a name that was meant to go.
        for (const char* other : left)
            bLeft = bLeft || std::string(name) == other;
        if (!bLeft)
            kept.push_back(name);
    }
    return kept;
}

// Serves the Shape row whole and, with graphics taken out, the DisplayObject row, so a change here
// reaches both.
const std::vector<const char*>& ShapeNames()
{
    static const std::vector<const char*> names = {
        "graphics", "accessibilityProperties", "alpha", "blendMode", "cacheAsBitmap", "filters", "height", "hitArea",
        "loaderInfo", "mask", "mouseChildren", "mouseEnabled", "mouseX", "mouseY", "name", "numChildren",
        "opaqueBackground", "parent", "prototype", "root", "rotation", "scale9Grid", "scaleX", "scaleY", "scenes",
        "scrollRect", "stage", "transform", "visible", "width", "x", "y"};
    return names;
}

// In the order the rows are tried.
const std::vector<BuiltinClass>& BuiltinClasses()
{
    // The search stops at the first row whose name and package both match. No pair occurs twice,
    // so the order does not change an answer now; a second row for the same pair would not be
    // reached.
    static const std::vector<BuiltinClass> classes = {
        {"ArgumentError", "", kErrorNames, kStandard},
        {"Event", "flash.events", {"bubbles", "cancelable", "eventPhase", "type"}, kEventLike},
        {"FullScreenEvent", "flash.events", {"bubbles", "cancelable", "eventPhase", "fullScreen", "type"}, kEventLike},
        {"NetStatusEvent", "flash.events", {}, kInfoOnly},
        {"Array", "", {"length", "prototype", "concat", "every", "filter", "forEach", "indexOf", "join", "lastIndexOf",
                       "map", "pop", "push", "reverse", "shift", "slice", "some", "sort", "sortOn", "splice",
                       "toLocaleString", "toString", "unshift"}, kStandard},
        {"Date", "", {"date", "dateUTC", "day", "dayUTC", "fullYear", "fullYearUTC", "hours", "hoursUTC",
                      "milliseconds", "millisecondsUTC", "minutes", "minutesUTC", "month", "monthUTC", "prototype",
                      "seconds", "secondsUTC", "time", "timezoneOffset"}, kStandard},
        {"DefinitionError", "", kErrorNames, kStandard},
        {"Dictionary", "flash.utils", {"prototype"}, kStandard},
        {"EOFError", "flash.errors", kErrorNames, kStandard},
        {"ExternalInterface", "flash.external", {"available", "objectID"}, kStandard},
        {"Error", "", kErrorNames, kStandard},
        {"EvalError", "", kErrorNames, kStandard},
        {"Function", "", {"length", "prototype"}, kStandard},
        {"ID3Info", "flash.media", {"album", "artist", "comment", "genre", "prototype", "songName", "track", "year"},
         kStandard},
        {"IOError", "flash.errors", kErrorNames, kStandard},
        {"IllegalOperationError", "flash.errors", kErrorNames, kStandard},
        {"InvalidSWFError", "flash.errors", kErrorNames, kStandard},
        {"MemoryError", "flash.errors", kErrorNames, kStandard},
        {"MovieClip", "flash.display", MovieClipNames(), kStandard},
        {"Sprite", "flash.display",
         Without(MovieClipNames(), {"currentFrame", "currentLabel", "currentLabels", "currentScene", "enabled",
                                    "framesLoaded", "scenes", "totalFrames", "trackAsMenu"}),
         kStandard},
        {"Shape", "flash.display", ShapeNames(), kStandard},
        {"DisplayObject", "flash.display", Without(ShapeNames(), {"graphics"}), kStandard},
        {"Object", "", {}, kObject},
        {"RangeError", "", kErrorNames, kStandard},
        {"ReferenceError", "", kErrorNames, kStandard},
        {"RegExp", "", {"dotall", "extended", "global", "ignoreCase", "lastIndex", "multiline", "prototype", "source"},
         kStandard},
        {"ScriptTimeoutError", "flash.errors", kErrorNames, kStandard},
        {"SecurityError", "", kErrorNames, kStandard},
        {"StackOverflowError", "flash.errors", kErrorNames, kStandard},
        {"StyleSheet", "flash.text", {"prototype", "styleNames"}, kStandard},
        {"SyntaxError", "", kErrorNames, kStandard},
        {"TypeError", "", kErrorNames, kStandard},
        {"URIError", "", kErrorNames, kStandard},
        {"URLVariables", "flash.net", {"prototype"}, kStandard},
        {"VerifyError", "", kErrorNames, kStandard},
    };
    return classes;
}

// An empty list gives false, so under kStandard a row without names sends each member to run time.
bool Lists(const std::vector<const char*>& names, const CString& name)
{
    for (const char* listed : names)
        if (name == listed)
            return true;
    return false;
}

// A name past the first member of a chain: resolved at run time, unless the
// object is a bare name or the name is the prototype or constructor.
int ChainedAnswer(bool bObjectIsName, const CString& name, int& bChain)
{
    // On this path bChain keeps the value the caller gave it, which may already be 1 from an
    // earlier step.
    if (bObjectIsName || name == "prototype" || name == "constructor")
        return 0;
    bChain = 1;
    return 1;
}

} // namespace

// ---------------------------------------------------------------------------

int Cexpr_identifier::IsDeclaredName(CAbcModule* pWriter)
{
    // The nearest binding decides: first a variable visible from the current function, then,
    // inside a class, the base classes from the nearest outwards. A binding that fails the test
    // gives 0 at once and does not let the search go on to a farther one.
    const CString name = Text();
    CSymbolHolder* pSymbols = pWriter->m_pAbcSymbols;
    if (name == "this" || !pSymbols)
        return 0;
    Cfunction_general* pFunction = pWriter->GetAbcFunction();
    const bool bInClass = !pWriter->m_strAbcClass.IsEmpty();
    const CFunctionVariable* v = pSymbols->FindVariableInScope(name, pFunction);
    if (v) {
        const bool bRegister = v->m_nRegister >= 0;
        // m_bUntyped alone does not settle it, since an untyped variable can still carry a type
        // name. The two tests that follow look for such a more exact type before the name is
        // accepted as a plain value.
        if ((v->m_bDeclared || v->m_bParameter) && v->m_bUntyped) {
            CAbcDocument* pDoc = pWriter->GetAbcDocument();
            // A register variable whose type name leads to a class with a symbol table counts as
            // typed after all, so the answer is 0.
            if (!v->m_strTypeName.IsEmpty() && bRegister && pDoc &&
                pDoc->FindSymbolHolder(v->m_strTypePackage, v->m_strTypeName))
                return 0;
            // Without a register the name may stand for a member of the current class, and then
            // the type recorded on the member rules: no type or * gives 1, a type such as int
            // gives 0. If the class has no such member, the 1 below applies.
            if (bInClass && !bRegister)
                if (const CClassVariable* m =
                        pSymbols->FindMember(pFunction, pWriter->m_strAbcPackage, pWriter->m_strAbcClass, name, 0))
                    return m->m_strTypeName.IsEmpty() || m->m_strTypeName == "*";
            return 1;
        }
        // A name that was not declared passes just as a bare register: being a parameter,
        // function, constant or XML value, or having a default kind of 0 or more, rules it out.
        if (!v->m_bDeclared && v->m_bUntyped && v->m_strTypeName.IsEmpty())
            return bRegister && !v->m_bParameter && !v->m_bFunction && v->m_nDefaultKind < 0 && !v->m_bConst &&
                   !v->m_bXml;
        return 0;
    }
    if (!bInClass)
        return 0;
    const CClassHierarchy* pRecord = pSymbols->m_pClass;
    // The step to the base comes before the lookup, so the class's own record is not searched
    // here. The limit also ends the loop should the base links form a circle; after 100 steps the
    // answer is 0.
    for (int step = 0; pRecord && step < kMaxBaseClasses; ++step) {
        pRecord = pRecord->m_pBaseRecord;
        if (!pRecord || !pRecord->m_SymbolHolder)
            return 0;
        // The nearest base that has the name decides, even when its variable is typed and the
        // answer is therefore 0.
        if (const CFunctionVariable* pBase = pRecord->m_SymbolHolder->FindLocalVariable(name, nullptr))
            return pBase->m_bDeclared && pBase->m_bUntyped;
    }
    return 0;
}

int Cexpr_identifier::ResolveBuiltinMember(CAbcModule* pWriter, Cexpr* pObject, int& bChain)
{
    // Reset before the null test, so the caller gets a defined value on each way out.
    bChain = 0;
    if (!pObject)
        return 0;
    const CString memberName = Text();
    CAbcDocument* pDoc = pWriter->GetAbcDocument();
    CSymbolHolder* pSymbols = pWriter->m_pAbcSymbols;
    Cfunction_general* pFunction = pWriter->GetAbcFunction();
    const bool bObjectIsName = pObject->IsIdentifier() != 0;

    // The root of the object: a name R in package G.
    CString rootName;
    CString rootPackage;
    Cexpr* pRoot = pObject->GetRootObject();
    // A call at the root may be a cast. In Foo(x).bar the operand of the call is Foo, and if the
    // document has a symbol table for Foo, that class becomes the root in place of the call.
    Cexpr* pCast = pRoot && pRoot->IsUserDefinedCall() ? pRoot->GetOperand() : nullptr;
    CString castPackage;
    if (pCast && pCast->IsIdentifier())
        pCast->GetTypePackage(pWriter, castPackage);
    if (pCast && pCast->IsIdentifier() && pDoc && pDoc->FindSymbolHolder(castPackage, QxTextOf(pCast))) {
        rootName = QxTextOf(pCast);
        rootPackage = castPackage;
    } else {
        // Reached when the root is no known cast. An element such as a[i] has no type to look up,
        // so its members go to run time, while the result of an ordinary call is answered with a
        // fixed name.
        if (pObject->IsIndexAccess())
            return 1;
        if (pObject->IsUserDefinedCall())
            return 0;
        pObject->GetRootName(rootName);
        pObject->GetQualifier(rootPackage);
    }

    CString typeName;
    CString typePackage;
    // The name to look up at the current step. For a bare object it is this identifier itself; for
    // a longer object it starts as the object's own member name, and firstMember puts this
    // identifier in its place once the first step has succeeded.
    CString member = memberName;
    if (!bObjectIsName)
        pObject->GetMemberName(member);

    // The first member of the chain, looked up in a class the program knows.
    auto firstMember = [&](const CSymbolHolder* pTable, const CString& package, const CString& className,
                           const Cfunction_general* pScope) -> int {
        // Set before the lookup so that a miss leaves the class itself as the type, and the stages
        // below then ask about the same member in that class. A result of -1 means go on; 0 is a
        // final answer.
        typeName = className;
        typePackage = package;
        const CClassVariable* m = pTable->FindMember(pScope, package, className, member, 0);
        if (!m)
            return -1;
        // Cleared so that the class set above cannot pass for the member's type if GetMemberType
        // writes nothing.
        typeName.Empty();
        typePackage.Empty();
        m->GetMemberType(typeName, typePackage);
        // With a bare object there is just one step, and the member was found declared in the
        // class, so a fixed name will do.
        if (bObjectIsName)
            return 0;
        // The first member is resolved and its type is now in typeName, so the remaining stages
        // ask about the final name in that type. For this.clip.alpha, typeName is the type of clip
        // and member becomes alpha.
        member = memberName;
        bChain = 1;
        return -1;
    };
    if (!pWriter->m_strAbcClass.IsEmpty() && rootName == "this" && pSymbols) {
        const int answer = firstMember(pSymbols, pWriter->m_strAbcPackage, pWriter->m_strAbcClass, pFunction);
        if (answer >= 0)
            return answer;
    } else if (!rootPackage.IsEmpty() && pDoc) {
        // A root with a package is taken as a class name before any variable of that name is
        // tried, so the class wins over the variable.
        if (const CSymbolHolder* pTable = pDoc->FindSymbolHolder(rootPackage, rootName)) {
            const int answer = firstMember(pTable, rootPackage, rootName, nullptr);
            if (answer >= 0)
                return answer;
        }
    }
    // Reached with an empty typeName when no class was found for the root, or when its first
    // member has no type. A variable counts here if it has a register or was declared or passed as
    // a parameter; otherwise the type stays empty and the answer falls through to 0.
    if (typeName.IsEmpty() && pSymbols)
        if (const CFunctionVariable* v = pSymbols->FindVariableInScope(rootName, pFunction);
            v && (v->m_nRegister >= 0 || v->m_bDeclared || v->m_bParameter)) {
            typeName = v->m_strTypeName;
            typePackage = v->m_strTypePackage;
        }

    for (const BuiltinClass& row : BuiltinClasses()) {
        // The package must match too, so a program class named Event in a package of its own does
        // not fall under the row for flash.events.
        if (typeName != row.name || typePackage != row.package)
            continue;
        switch (row.rule) {
        case kStandard:
            // With clip a MovieClip variable, clip.alpha gives 0 and clip.speed gives 1.
            return Lists(row.declared, member) ? 0 : 1;
        case kEventLike:
            if (Lists(row.declared, member))
                return 0;
            // With e an Event variable, e.type gives 0 from the list and e.target gives 0 because
            // e is a bare name. For e.target.x the member asked about is target and the object is
            // not bare, so the answer is 1 with bChain set. A name outside both lists, such as
            // e.foo, gives 1 and leaves bChain alone.
            if (!QxAbcIsOneOf(member, {"constructor", "currentTarget", "prototype", "target"}))
                return 1;
            return ChainedAnswer(bObjectIsName, memberName, bChain);
        case kInfoOnly:
            // With e a NetStatusEvent variable, e.info gives 0, e.info.code gives 1 with bChain
            // set, and e.type gives 1.
            if (member == "info")
                return ChainedAnswer(bObjectIsName, memberName, bChain);
            return 1;
        case kObject:
            // Unlike ChainedAnswer this leaves bChain as it is and does not look at the final
            // name: a longer object gives 1 even for prototype.
            if (member == "prototype" || member == "constructor")
                return bObjectIsName ? 0 : 1;
            return 1;
        }
    }
    // No built-in row matched, so the type may be a class of the program. If it has no table or
    // lacks the member, the answer is 0.
    if (!typeName.IsEmpty() && pDoc)
        if (const CSymbolHolder* pTable = pDoc->FindSymbolHolder(typePackage, typeName))
            if (const CClassVariable* m = pTable->FindMember(nullptr, typePackage, typeName, member, 0)) {
                CString memberType;
                CString memberPackage;
                m->GetMemberType(memberType, memberPackage);
                // A member of a definite type needs no run-time lookup. What follows concerns
                // members declared as the top-level Object, whose own members are not known in
                // advance.
                if (memberType != "Object" || !memberPackage.IsEmpty())
                    return 0;
                if (member == "prototype" || member == "constructor")
                    return 0;
                if (member == memberName)
                    return 0;
                // The chain passes through an Object member. With item of a class that declares
                // data:Object, item.data stops at the test above with 0, while item.data.x arrives
                // here and gives 1.
                bChain = 1;
                return 1;
            }
    return 0;
}

// Returns 0 when the object's type is open and 1 otherwise. A name that is not found, or is found
// but neither declared nor a parameter, counts as fixed, so 1 does not prove that a type is known.
int Cexpr_identifier::HasFixedType(CAbcModule* pWriter, Cexpr* pObject)
{
    if (!pObject || pObject->IsIndexAccess())
        return 0;
    if (pObject->IsMemberAccess())
        return 1;
    CSymbolHolder* pSymbols = pWriter->m_pAbcSymbols;
    if (!pSymbols)
        return 1;
    Cfunction_general* pFunction = pWriter->GetAbcFunction();
    const CString objectName = QxTextOf(pObject);
    const CFunctionVariable* v = pSymbols->FindVariableInScope(objectName, pFunction);
    if (!v || (!v->m_bDeclared && !v->m_bParameter))
        return 1;
    // An explicit Object or * is open and settles the matter before the class is asked. Just a
    // declared name with no type name at all goes on to the member lookup below.
    if (v->m_strTypeName == "Object" || v->m_strTypeName == "*")
        return 0;
    if (!v->m_strTypeName.IsEmpty())
        return 1;
    if (pWriter->m_strAbcClass.IsEmpty())
        return 0;
    const CClassVariable* m =
        pSymbols->FindMember(pFunction, pWriter->m_strAbcPackage, pWriter->m_strAbcClass, objectName, 0);
    // A missing member gives 0, and so does a member whose type is empty.
    return m && !QxAbcIsOneOf(m->m_strTypeName, {"Object", "*", ""});
}

// Finds the class that owns the member, then reports whether the member is private or an internal
// constant. The outputs are written just when the result is 1, and strPackage just for an internal
// constant, so the caller has to initialise them.
int Cexpr_identifier::ResolveQualifiedName(CAbcModule* pWriter, Cexpr* pObject, int& bPrivate, int& bInternalConst,
                                           CString& strPackage)
{
    const bool bInClass = !pWriter->m_strAbcClass.IsEmpty();
    CString typeName;
    CString typePackage;
    if (pObject) {
        pObject->GetStaticType(pWriter, typeName, typePackage);
        if (pObject->IsIdentifier() && bInClass) {
            if (QxTextOf(pObject) == "this") {
                typeName = pWriter->m_strAbcClass;
                typePackage = pWriter->m_strAbcPackage;
            } else if (typeName.IsEmpty() && typePackage.IsEmpty()) {
                // The name has no static type, so it may be a class itself, as in Config.LIMIT. A
                // package found for it shows this, and the name then serves as the type; if the
                // package is empty, the type stays empty and the result is 0.
                pObject->GetTypePackage(pWriter, typePackage);
                if (!typePackage.IsEmpty())
                    typeName = QxTextOf(pObject);
            }
        }
    } else if (bInClass) {
        // Without an object the name refers to a member of the class being compiled.
        typeName = pWriter->m_strAbcClass;
        typePackage = pWriter->m_strAbcPackage;
    }
    CAbcDocument* pDoc = pWriter->GetAbcDocument();
    if (typeName.IsEmpty() || !pDoc)
        return 0;
    const CSymbolHolder* pTable = pDoc->FindSymbolHolder(typePackage, typeName);
    if (!pTable)
        return 0;
    const CClassVariable* m = pTable->FindMember(pWriter->GetAbcFunction(), typePackage, typeName, Text(), 0);
    if (!m)
        return 0;
    // Tested first, so a private static constant is reported as private and its package is not
    // returned.
    if (m->m_bPrivate) {
        bPrivate = 1;
        return 1;
    }
    // Each of the four conditions is needed: an instance constant or a static variable that can
    // change gives 0.
    if (!m->m_bMethod && m->m_bStatic && m->m_bInternal && m->m_bConst) {
        bInternalConst = 1;
        strPackage = m->m_strPackage;
        return 1;
    }
    return 0;
}

// Despite its name this looks up no member: it asks whether the type of this identifier is
// strClass or one of its subclasses. Both packages must be non-empty, so a top-level class on
// either side gives 0, while the test itself goes by the class names.
int Cexpr_identifier::LookUpMemberOfType(CAbcModule* pWriter, const CString& strClass, const CString& strPackage)
{
    if (strClass.IsEmpty() || strPackage.IsEmpty())
        return 0;
    CString typeName;
    CString typePackage;
    // Inside a class the type of this is the class being compiled, so it is taken from the writer
    // and GetStaticType is not asked.
    if (m_Text == "this" && !pWriter->m_strAbcClass.IsEmpty()) {
        typeName = pWriter->m_strAbcClass;
        typePackage = pWriter->m_strAbcPackage;
    } else {
        GetStaticType(pWriter, typeName, typePackage);
    }
    CAbcDocument* pDoc = pWriter->GetAbcDocument();
    if (typeName.IsEmpty() || typePackage.IsEmpty() || !pDoc)
        return 0;
    return pDoc->IsAS3SubclassOf(typeName, strClass) ? 1 : 0;
}

namespace {

// The parameter types of a function node, with their type-parameter lists.
void AppendParameters(const Cfunction_general& function, int count, CStringArray& names, CStringArray& packages,
                      CParmTypenameArray& nameLists, CParmTypenameArray& packageLists)
{
    // The list arrays grow just when the function records type-parameter lists. Otherwise they
    // keep their length while names and packages grow, so a caller must not index all four alike
    // without checking.
    const bool bLists = function.GetExtras().m_ParameterTypeNames.GetCount() > 0;
    // Both limits apply, so a setter node without parameters adds nothing although its caller asks
    // for one.
    for (int i = 0; i < count && i < function.GetExtras().m_ParameterTypes.GetSize(); ++i) {
        names.Add(function.GetExtras().m_ParameterTypes[i]);
        // An empty package fills the gap, which keeps names and packages at the same index for the
        // same parameter.
        packages.Add(i < function.GetExtras().m_ParameterPackages.GetSize() ? function.GetExtras().m_ParameterPackages[i] : CString());
        if (bLists) {
            CStringArray typeNames;
            CStringArray typePackages;
            function.GetParameterTypeNames(i, typeNames);
            function.GetParameterTypePackages(i, typePackages);
            nameLists.Add(typeNames);
            packageLists.Add(typePackages);
        }
    }
}

} // namespace

// Appends to the four arrays without clearing them, and appends nothing when the name leads to no
// function. The name is taken as a class if it has a package, otherwise as a function in scope
// when outside a class, or as a member of the current class.
void Cexpr_identifier::CollectMemberInfo(CAbcModule* pWriter, CStringArray& names, CStringArray& packages,
                                         CParmTypenameArray& nameLists, CParmTypenameArray& packageLists)
{
    CSymbolHolder* pSymbols = pWriter->m_pAbcSymbols;
    if (!pSymbols)
        return;
    CString strQualifier;
    GetTypePackage(pWriter, strQualifier);
    // A lasting change to the node: later readers of its qualifier see this package, even when it
    // is empty.
    SetQualifier(strQualifier);
    const CString name = Text();
    Cfunction_general* pFunction = pWriter->GetAbcFunction();
    const CClassVariable* m = nullptr;
    if (!strQualifier.IsEmpty()) {
        CAbcDocument* pDoc = pWriter->GetAbcDocument();
        // The member that bears the class's own name is its constructor, so a class name yields
        // the constructor's parameter types.
        if (const CSymbolHolder* pTable = pDoc ? pDoc->FindSymbolHolder(strQualifier, name) : nullptr)
            m = pTable->FindMember(nullptr, strQualifier, name, name, 0);
    } else if (pWriter->m_strAbcClass.IsEmpty()) {
        const CFunctionVariable* v = pSymbols->FindVariableInScope(name, pFunction);
        if (v && v->m_bFunction && v->m_pFunction)
            AppendParameters(*v->m_pFunction, v->m_pFunction->GetExtras().m_ParameterTypes.GetSize(), names, packages, nameLists,
                             packageLists);
        return;
    } else {
        m = pSymbols->FindMember(pFunction, pWriter->m_strAbcPackage, pWriter->m_strAbcClass, name, 0);
    }
    if (!m || !m->m_pFunctionNode)
        return;
    const Cfunction_general& function = *m->m_pFunctionNode;
    // A getter gives its return type and a setter its first parameter, which in both cases is the
    // type of the property's value. The getter adds no type-parameter lists.
    if (m->m_bGetter) {
        names.Add(function.GetExtras().m_strReturnType);
        packages.Add(function.GetExtras().m_strReturnPackage);
        return;
    }
    if (m->m_bSetter) {
        AppendParameters(function, 1, names, packages, nameLists, packageLists);
        return;
    }
    if (m->m_bMethod)
        AppendParameters(function, function.GetExtras().m_ParameterTypes.GetSize(), names, packages, nameLists, packageLists);
}

// ---------------------------------------------------------------------------
// While parsing

int Cexpr_identifier::ResolvePackage(CStreamString* ps, CJSCompiler* pCompiler)
{
    if (!ps)
        return 0;
    const CString name = Text();
    CString package;
    int nKind = 0;
    // Imports come first. The package is stored on the node here, so code that later asks for its
    // qualifier sees it.
    if (pCompiler && pCompiler->ResolveImportedName(ps, name, package, nKind)) {
        SetQualifier(package);
        SetClassReference(1);
        return 1;
    }
    CSymbolHolder* pSymbols = ps->GetSymbolHolder();
    if (!pSymbols || !QxHasTopLevelClassFile(ps, name))
        return 0;
    // A top-level class has an empty package, so it is registered as an import under that. This
    // must come before FindImport, which looks the new entry up.
    pSymbols->AddPackageImport(CString(), name, 0);
    // The class is loaded here just when parsing is inside a method and it is not loaded yet. A
    // failed load marks the compiler as in error, but the name still counts as resolved and the
    // result is 1.
    if (CPackageImport* pImport = pSymbols->FindImport(name); pImport && !pImport->m_bLoaded && ps->GetMethod())
        if (!QxImportOnFirstUse(ps, pImport) && pCompiler)
            pCompiler->m_bError = TRUE;   // the class file has shown its error
    return 1;
}

void Cexpr_identifier::NoteArgumentsUse(CStreamString* ps)
{
    // Runs while parsing, so the flag lands on the function whose body is being read. Outside a
    // function there is nothing to mark.
    if (!ps || m_Text != "arguments")
        return;
    if (CSymbolHolder* pSymbols = ps->GetSymbolHolder())
        if (Cfunction_general* pFunction = pSymbols->m_pCurrentFunction)
            pFunction->m_bUsesArguments = 1;
}
