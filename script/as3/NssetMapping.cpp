// The namespace sets of the ABC block: building each mapping's set.
#include "script/as3/NssetMapping.h"

#include "script/as3/AbcDocument.h"
#include "script/abc/AbcPools.h"
#include "script/as3/ScriptContainer.h"
#include "script/as3/SymbolHolder.h"

#include <utility>
#include <vector>

// Turns each mapping into one namespace set and puts it into the constant pools. Build is the
// single entry: it creates the set, has the Fill of the mapping's kind append namespaces, then
// places the set at the index the mapping already holds. The small kinds append one namespace,
// while the instance and array kinds choose between a class file's container and timeline code.
// Both draw on the document for the version, the timeline package and the registered base classes.
// The helpers only append, so the order of the calls in a Fill is the order of the set.
const char* const kQxBuiltinNamespaceUri = "http://adobe.com/AS3/2006/builtin";

namespace {

// The longest chain of ancestors a set takes in.
constexpr int kMaxAncestors = 100;

using ClassName = std::pair<CString, CString>;   // package, name

// Appends without looking for an equal entry, so a Fill that adds "*" twice yields two entries.
void Add(CNssetAS3& set, const CString& name, int kind)
{
    set.m_Namespaces.push_back(new CNamespaceAS3(name, kind));
}

// Gives the colon form used for protected namespaces: "flash.display" and "Sprite" become
// "flash.display:Sprite". A class without a package keeps its bare name, as in "Object".
CString Qualified(const CString& package, const CString& name)
{
    return package.IsEmpty() ? name : package + ":" + name;
}

// The dot is part of the test: "flash.events" matches, but "flash" alone and "flashy.tools" do
// not, and neither does "adobe.utils".
bool IsPlayerPackage(const CString& package)
{
    return package.Left(6) == "flash.";
}

// The registered ancestors of a class, nearest first. For the base class
// of a program class the walk stops before the first player class.
std::vector<ClassName> RegisteredAncestors(const CAbcDocument* pDoc, const CString& package, const CString& name,
                                           bool bStopAtPlayerClass)
{
    std::vector<ClassName> ancestors;
    CString current = package;
    CString currentName = name;
    // The bound also ends the walk when the registered classes form a cycle.
    while (static_cast<int>(ancestors.size()) < kMaxAncestors) {
        if (current.IsEmpty() && currentName.IsEmpty())
            break;
        CString basePackage;
        CString baseName;
        if (!pDoc->HasAS3BaseClass(current, currentName, basePackage, baseName))
            break;
        // Tested before the append, so the player class itself stays out of the list; timeline
        // sets get the display classes from AddDisplayChain instead.
        if (bStopAtPlayerClass && IsPlayerPackage(basePackage))
            break;
        ancestors.emplace_back(basePackage, baseName);
        // A base without a package is still recorded, but nothing above it is looked up.
        if (basePackage.IsEmpty())
            break;
        current = basePackage;
        currentName = baseName;
    }
    return ancestors;
}

// The ancestors of the class of a class file, nearest first: the
// registered ones, or the fixed chain of a player class.
std::vector<ClassName> ClassFileAncestors(const CAbcDocument* pDoc, const CString& package, const CString& name)
{
    if (!IsPlayerPackage(package))
        return RegisteredAncestors(pDoc, package, name, false);
    CStringArray packages;
    CStringArray classes;
    CScriptContainer::GetBuiltinAncestors(packages, classes, package, name);
    std::vector<ClassName> ancestors;
    // The two arrays run in parallel and are read from the end to give the nearest-first order
    // that RegisteredAncestors also returns.
    for (int i = packages.GetSize() - 1; i >= 0; --i)
        ancestors.emplace_back(packages[i], classes[i]);
    return ancestors;
}

void AddAncestors(CNssetAS3& set, const std::vector<ClassName>& ancestors)
{
    for (const ClassName& ancestor : ancestors)
        Add(set, Qualified(ancestor.first, ancestor.second), kAbcNsStaticProtected);
}

// The base class of a program class and its registered ancestors; nothing
// for the two display classes every timeline extends.
void AddBaseClass(const CAbcDocument* pDoc, CNssetAS3& set, const CString& baseClass)
{
    // AddDisplayChain, which both callers run next, supplies these two classes and their
    // ancestors.
    if (baseClass.IsEmpty() || baseClass == "flash.display.MovieClip" || baseClass == "flash.display.Sprite")
        return;
    // Splits at the last dot: "a.b.Base" gives package "a.b" and name "Base", added as "a.b:Base".
    // Without a dot the package is empty and the whole string is the name.
    const int dot = baseClass.ReverseFind('.');
    const CString package = dot < 0 ? CString() : baseClass.Left(dot);
    const CString name = dot < 0 ? baseClass : baseClass.Mid(dot + 1);
    Add(set, Qualified(package, name), kAbcNsStaticProtected);
    AddAncestors(set, RegisteredAncestors(pDoc, package, name, true));
}

void AddDisplayChain(CNssetAS3& set)
{
    for (const char* name : {"flash.display:MovieClip", "flash.display:Sprite", "flash.display:DisplayObjectContainer",
                             "flash.display:InteractiveObject", "flash.display:DisplayObject",
                             "flash.events:EventDispatcher", "Object"})
        Add(set, name, kAbcNsStaticProtected);
}

// The player packages the code of frame scripts sees. bWithText: the list
// has "flash.text"; bVersion10: the packages of version 10.
void AddPlayerPackages(CNssetAS3& set, bool bWithText, bool bVersion10)
{
    struct Package
    {
        const char* name;
        bool version10Only;
        bool text;
    };
    static const Package kPackages[] = {
        {"adobe.utils", false, false},   {"flash.accessibility", false, false}, {"flash.desktop", true, false},
        {"flash.display", false, false}, {"flash.errors", false, false},        {"flash.events", false, false},
        {"flash.external", false, false}, {"flash.filters", false, false},      {"flash.geom", false, false},
        {"flash.media", false, false},   {"flash.net", false, false},           {"flash.printing", false, false},
        {"flash.profiler", true, false}, {"flash.sampler", true, false},        {"flash.system", false, false},
        {"flash.text", false, true},     {"flash.text.engine", true, false},    {"flash.ui", false, false},
        {"flash.utils", false, false},   {"flash.xml", false, false},
    };
    for (const Package& package : kPackages) {
        // The two conditions are independent, and "flash.text.engine" depends on the version only.
        // Of the 20 rows, 15 remain with both arguments false, and 19 with version 10 but no text.
        if ((package.version10Only && !bVersion10) || (package.text && !bWithText))
            continue;
        Add(set, package.name, kAbcNsPackage);
    }
}

// Accepts a null container, and the result may be null too, so callers must test it.
CSymbolHolder* TableOf(const CScriptContainer* pContainer)
{
    return pContainer ? pContainer->GetSymbolTable() : nullptr;
}

} // namespace

void CNssetMapping::Build(CAbcDocument* pDoc, CAbcConstantPools& pools)
{
    if (m_bBuilt)
        return;
    // Set before the fill, so a mapping places a set at most once and later calls leave the pools
    // alone.
    m_bBuilt = 1;
    auto* pSet = new CNssetAS3(GetKind());
    pSet->m_nMappingValue = m_nMappingValue;
    Fill(pDoc, *pSet);
    pools.PlaceNsset(m_nNssetIndex, pSet);
}

void CPackageNsset::Fill(CAbcDocument*, CNssetAS3& set) const
{
    // A file-private class's package gets a private namespace, as the literal name "private" does;
    // other names get a package namespace.
    if (m_strPackage == "private" || QxIsFilePrivatePackage(m_strPackage))
        Add(set, m_strPackage, kAbcNsPrivate);
    else
        Add(set, m_strPackage, kAbcNsPackage);
}

void CSymbolNsset::Fill(CAbcDocument*, CNssetAS3& set) const
{
    Add(set, CString(), kAbcNsPackage);
}

void CDocumentNsset::Fill(CAbcDocument* pDoc, CNssetAS3& set) const
{
    Add(set, pDoc->GetAS3TimelinePackage(), kAbcNsPackageInternal);
}

void CInstanceNsset::Fill(CAbcDocument* pDoc, CNssetAS3& set) const
{
    const bool bVersion10 = pDoc->IsSwf10OrLater();
    const CSymbolHolder* pTable = TableOf(m_pContainer);
    // Zero without a symbol table, which keeps the import loops below from touching a null pTable.
    const int importCount = pTable ? pTable->GetImportCount() : 0;
    Add(set, "*", kAbcNsPrivate);
    Add(set, CString(), kAbcNsPackage);
    // A class file's code sees its own package, its ancestors and its imports. It returns before
    // the player package list, so a player package enters here only through an import.
    if (m_pContainer && m_pContainer->IsPackageFile()) {
        CString package;
        CString name;
        m_pContainer->GetNames(package, name);
        const CString qualified = Qualified(package, name);
        Add(set, qualified, kAbcNsStaticProtected);
        Add(set, qualified, kAbcNsProtected);
        Add(set, package, kAbcNsPackage);
        Add(set, package, kAbcNsPackageInternal);
        AddAncestors(set, ClassFileAncestors(pDoc, package, name));
        Add(set, "Object", kAbcNsStaticProtected);
        Add(set, "*", kAbcNsPrivate);
        Add(set, kQxBuiltinNamespaceUri, kAbcNsNamespace);
        for (int i = 0; i < importCount; ++i)
            Add(set, pTable->GetImport(i)->m_strPackage, kAbcNsPackage);
        if (bVersion10)
            Add(set, "__AS3__.vec", kAbcNsPackage);
        return;
    }
    // With imports "flash.text" goes in here, and AddPlayerPackages below is told to leave it out;
    // without imports that list supplies it.
    if (importCount > 0)
        Add(set, "flash.text", kAbcNsPackage);
    if (!m_strImportedPackage.IsEmpty())
        Add(set, m_strImportedPackage, kAbcNsPackage);
    Add(set, "*", kAbcNsPrivate);
    const CString documentPackage = pDoc->GetAS3TimelinePackage();
    // Only code in the timeline's package gets that package's namespaces; other code gets the
    // unnamed internal one.
    if (m_strPackage == documentPackage) {
        Add(set, documentPackage, kAbcNsPackage);
        Add(set, documentPackage, kAbcNsPackageInternal);
    } else {
        Add(set, CString(), kAbcNsPackageInternal);
    }
    Add(set, kQxBuiltinNamespaceUri, kAbcNsNamespace);
    AddPlayerPackages(set, importCount == 0, bVersion10);
    const CString qualified = Qualified(m_strPackage, m_strClassName);
    Add(set, qualified, kAbcNsProtected);
    Add(set, qualified, kAbcNsStaticProtected);
    AddBaseClass(pDoc, set, m_strBaseClass);
    AddDisplayChain(set);
    // Skips the package already added above. When m_strImportedPackage is empty this skips imports
    // from the unnamed package, which the set has held since its second entry.
    for (int i = 0; i < importCount; ++i)
        if (pTable->GetImport(i)->m_strPackage != m_strImportedPackage)
            Add(set, pTable->GetImport(i)->m_strPackage, kAbcNsPackage);
    if (bVersion10)
        Add(set, "__AS3__.vec", kAbcNsPackage);
}

void CArrayNsset::Fill(CAbcDocument* pDoc, CNssetAS3& set) const
{
    const bool bVersion10 = pDoc->IsSwf10OrLater();
    Add(set, "*", kAbcNsPrivate);
    Add(set, CString(), kAbcNsPackage);
    if (m_pContainer && m_pContainer->IsPackageFile()) {
        CString package;
        CString name;
        m_pContainer->GetNames(package, name);
        const CString qualified = Qualified(package, name);
        CString basePackage;
        CString baseName;
        // A class with no registered base takes the other branch, which adds no ancestors beyond
        // "Object" and no interface namespaces.
        if (pDoc->HasAS3BaseClass(package, name, basePackage, baseName)) {
            Add(set, qualified, kAbcNsStaticProtected);
            Add(set, qualified, kAbcNsProtected);
            Add(set, package, kAbcNsPackageInternal);
            const std::vector<ClassName> ancestors = ClassFileAncestors(pDoc, package, name);
            AddAncestors(set, ancestors);
            bool bProxy = false;
            // One match anywhere in the chain is enough: a class derived from flash.utils.Proxy,
            // even indirectly, goes without the two display interface namespaces.
            for (const ClassName& ancestor : ancestors)
                bProxy = bProxy || (ancestor.first == "flash.utils" && ancestor.second == "Proxy");
            if (bVersion10)
                Add(set, kQxBuiltinNamespaceUri, kAbcNsNamespace);
            Add(set, "Object", kAbcNsStaticProtected);
            if (!bProxy) {
                Add(set, "flash.display:IBitmapDrawable", kAbcNsNamespace);
                Add(set, "flash.events:IEventDispatcher", kAbcNsNamespace);
            }
        } else {
            Add(set, package, kAbcNsPackageInternal);
            Add(set, qualified, kAbcNsProtected);
            Add(set, qualified, kAbcNsStaticProtected);
            Add(set, "Object", kAbcNsStaticProtected);
        }
        return;
    }
    const CString documentPackage = pDoc->GetAS3TimelinePackage();
    // Unlike the instance kind, this one adds no package namespace for the timeline's package,
    // only the internal one.
    Add(set, m_strPackage == documentPackage ? documentPackage : CString(), kAbcNsPackageInternal);
    // Before version 10 the set holds neither the builtin namespace nor a player package.
    if (bVersion10) {
        Add(set, kQxBuiltinNamespaceUri, kAbcNsNamespace);
        // Every player package of version 10 but flash.text.
        AddPlayerPackages(set, false, true);
    }
    const CString qualified = Qualified(m_strPackage, m_strClassName);
    Add(set, qualified, kAbcNsProtected);
    Add(set, qualified, kAbcNsStaticProtected);
    AddBaseClass(pDoc, set, m_strBaseClass);
    AddDisplayChain(set);
    Add(set, "flash.display:IBitmapDrawable", kAbcNsNamespace);
    Add(set, "flash.events:IEventDispatcher", kAbcNsNamespace);
}
