// The build state's ActionScript 3 class registry: package records, class
// records by name and by qualified name, and the symbol tables of user
// classes. The parser registers what a class file declares; an export puts
// the player's classes at the head of the list and orders the movie's
// classes behind their bases. The registry answers the compiler's subclass
// and interface questions. The build state owns the records
// (CAs3BuildState::ClearAS3BuildState deletes them).
#include "script/as3/As3BuildState.h"
#include "script/abc/ClassOrder.h"
#include "script/as3/ClassHierarchy.h"
#include "script/as3/ScriptContainer.h"
#include "script/as3/SymbolHolder.h"

#include <functional>
#include <set>
#include <string>

namespace {

// The longest chain of base classes the registry follows.
constexpr int kMaxAncestors = 100;

// The key of the second class map. "flash.display" and "Sprite" give "flash.display.Sprite"; a
// class of the unnamed package is keyed by its bare name. Registering and lookup both build their
// key here, so a change of form reaches both.
CString QualifiedKey(const CString& package, const CString& className)
{
    return package.IsEmpty() ? className : package + "." + className;
}

} // namespace

// Marks pClass as secondary and lists it under this class. Null and the class itself are ignored;
// a class handed in twice is listed twice.
void CClassHierarchy::AddSecondaryClass(CClassHierarchy* pClass)
{
    if (!pClass || pClass == this)
        return;
    pClass->m_Secondary = 1;
    m_SecondaryClasses.push_back(pClass);
}

CPackageAS3::CPackageAS3(const CString& strName) : m_strName(strName)
{
    // "flash.display" has its dot at 5: "flash" is added, the search goes on from 6, finds no dot
    // and adds "display" as the last part. Two dots in a row, or one at the end, leave an empty
    // part. An empty name has no parts.
    int start = 0;
    while (!strName.IsEmpty()) {
        const int dot = strName.Find('.', start);
        if (dot < 0) {
            m_NameParts.Add(strName.Mid(start));
            break;
        }
        m_NameParts.Add(strName.Mid(start, dot - start));
        start = dot + 1;
    }
}

CPackageAS3::CPackageAS3(const CStringArray& parts)
{
    for (int i = 0; i < parts.GetSize(); ++i)
        m_NameParts.Add(parts[i]);
    // The parts must be in place first, because the dotted name is built from them.
    GetDottedName(m_strName);
}

// Writes a backslash before each part, so "flash.display" gives "\flash\display". The parts are
// appended to what strPath holds; a package without parts empties it instead.
void CPackageAS3::GetPath(CString& strPath) const
{
    if (m_NameParts.GetSize() == 0) {
        strPath.Empty();
        return;
    }
    for (int i = 0; i < m_NameParts.GetSize(); ++i)
        strPath += "\\" + m_NameParts[i];
}

// Appends to strName, with a dot before a part whenever the string already holds text. Start with
// an empty string to get the bare package name, as the constructor does with its still empty
// m_strName.
void CPackageAS3::GetDottedName(CString& strName) const
{
    for (int i = 0; i < m_NameParts.GetSize(); ++i) {
        if (!strName.IsEmpty())
            strName += ".";
        strName += m_NameParts[i];
    }
}

// Looks in the package's own list, not in the registry's maps. DeclareClass uses the answer to
// tell whether a class has been declared before.
CClassHierarchy* CPackageAS3::FindClass(const CString& strName) const
{
    for (CClassHierarchy* pClass : m_Classes)
        if (pClass->m_ClassName == strName)
            return pClass;
    return nullptr;
}

CPackageAS3* CAs3BuildState::FindAS3Package(const CString& name) const
{
    const CObArray& packages = m_AS3Records[as3Packages];
    for (int i = 0; i < packages.GetSize(); ++i)
        if (auto* pPackage = dynamic_cast<CPackageAS3*>(packages[i]); pPackage && pPackage->GetName() == name)
            return pPackage;
    return nullptr;
}

void CAs3BuildState::AddAS3Package(CPackageAS3* pPackage)
{
    if (pPackage)
        m_AS3Records[as3Packages].Add(pPackage);
}

// Puts the record in the list and in both maps. SetAt replaces an earlier entry, so the class
// registered last under a name is the one found, while the list keeps both. m_SymbolHolder has to
// be set before the call if the table is to be listed with it.
void CAs3BuildState::RegisterAS3Class(CClassHierarchy* pClass)
{
    if (!pClass)
        return;
    m_AS3Records[as3ClassHierarchy].Add(pClass);
    m_AS3ClassMaps[0].SetAt(pClass->m_ClassName, pClass);
    m_AS3ClassMaps[1].SetAt(QualifiedKey(pClass->m_Package, pClass->m_ClassName), pClass);
    if (pClass->m_SymbolHolder)
        m_AS3Records[as3SymbolHolders].Add(pClass->m_SymbolHolder);
}

CClassHierarchy* CAs3BuildState::FindAS3Class(const CString& package, const CString& className) const
{
    CObject* pFound = nullptr;
    if (!m_AS3ClassMaps[1].Lookup(QualifiedKey(package, className), pFound))
        return nullptr;
    return dynamic_cast<CClassHierarchy*>(pFound);
}

// The two output strings are written only when the answer is TRUE. They are written after the
// lookup, so a caller may pass the same strings for input and output and climb the chain one class
// at a time.
BOOL CAs3BuildState::HasAS3BaseClass(const CString& package, const CString& className, CString& basePackage,
                              CString& baseName) const
{
    const CClassHierarchy* pClass = FindAS3Class(package, className);
    if (!pClass || pClass->m_BaseName.IsEmpty())
        return FALSE;
    basePackage = pClass->m_BasePackage;
    baseName = pClass->m_BaseName;
    return TRUE;
}

void CAs3BuildState::BuildBuiltinClassHierarchy()
{
    CObArray& classes = m_AS3Records[as3ClassHierarchy];
    // Player's classes of an earlier call are taken out and deleted, so a second export does not
    // list them twice. Going backwards keeps the indexes still to be visited valid after RemoveAt.
    for (int i = classes.GetSize() - 1; i >= 0; --i) {
        auto* pClass = dynamic_cast<CClassHierarchy*>(classes[i]);
        if (pClass && pClass->m_BuiltIn) {
            classes.RemoveAt(i);
            delete pClass;
        }
    }
    // Opens the slots at the head of the list and moves the movie's classes behind them.
    // Afterwards indexes 0 to kQxBuiltinAS3ClassCount - 1 hold the player's classes, which
    // OrderAS3Classes counts on.
    classes.InsertAt(0, nullptr, kQxBuiltinAS3ClassCount);
    for (int i = 0; i < kQxBuiltinAS3ClassCount; ++i)
        classes[i] = QxMakeBuiltinAS3Class(i);
    // The maps as if the player's classes had come first: a class of the
    // movie registered under the same key stays the one found.
    for (auto& map : m_AS3ClassMaps)
        map.RemoveAll();
    for (int i = 0; i < classes.GetSize(); ++i)
        if (auto* pClass = dynamic_cast<CClassHierarchy*>(classes[i])) {
            m_AS3ClassMaps[0].SetAt(pClass->m_ClassName, pClass);
            m_AS3ClassMaps[1].SetAt(QualifiedKey(pClass->m_Package, pClass->m_ClassName), pClass);
        }
}

// Needs BuildBuiltinClassHierarchy to have run: the scan starts behind the player's slots, and
// without them it would pass over that many of the movie's own classes. The result replaces what
// GetOrderedClass reads.
int CAs3BuildState::OrderAS3Classes()
{
    const CObArray& classes = m_AS3Records[as3ClassHierarchy];
    std::vector<CClassHierarchy*> userClasses;
    for (int i = kQxBuiltinAS3ClassCount; i < classes.GetSize(); ++i)
        if (auto* pClass = dynamic_cast<CClassHierarchy*>(classes[i]); pClass && !pClass->m_BuiltIn)
            userClasses.push_back(pClass);
    QxOrderAS3Classes(userClasses, IsSwf10OrLater(), m_OrderedClassesAS3);
    return GetOrderedClassCount();
}

CClassHierarchy* CAs3BuildState::GetOrderedClass(int i) const
{
    if (i < 0 || i >= GetOrderedClassCount())
        return nullptr;
    return m_OrderedClassesAS3[static_cast<size_t>(i)];
}

// Null means either that the class is not registered or that its record has no symbol table.
CSymbolHolder* CAs3BuildState::FindSymbolHolder(const CString& package, const CString& className) const
{
    const CClassHierarchy* pClass = FindAS3Class(package, className);
    return pClass ? pClass->m_SymbolHolder : nullptr;
}

// Compares bare names, without packages, and a class counts as a subclass of itself. With A based
// on B and B on C, asking for A and C looks up A (base B), then B (base C) and answers TRUE; C
// itself need not be registered. The step limit ends a chain that runs in a circle, with FALSE.
BOOL CAs3BuildState::IsAS3SubclassOf(const CString& className, const CString& baseName) const
{
    if (className == baseName || IsAS3InterfaceRelated(className, baseName))
        return TRUE;
    CString current = className;
    for (int step = 0; step < kMaxAncestors; ++step) {
        CObject* pFound = nullptr;
        if (!m_AS3ClassMaps[0].Lookup(current, pFound))
            return FALSE;
        const auto* pClass = dynamic_cast<CClassHierarchy*>(pFound);
        if (!pClass)
            return FALSE;
        if (pClass->m_BaseName == baseName)
            return TRUE;
        current = pClass->m_BaseName;
        if (current.IsEmpty())
            return FALSE;
    }
    return FALSE;
}

BOOL CAs3BuildState::IsAS3InterfaceRelated(const CString& className, const CString& interfaceName) const
{
    auto findClass = [this](const CString& name) -> const CClassHierarchy* {
        CObject* pFound = nullptr;
        return m_AS3ClassMaps[0].Lookup(name, pFound) ? dynamic_cast<const CClassHierarchy*>(pFound) : nullptr;
    };
    // Each class's interface list is looked at once: a cycle of interfaces
    // (or a class met again along another path, which answered no the
    // first time) ends that path.
    std::set<std::string> visited;
    // Answers yes when the class lists the interface, when an interface it lists is related to it
    // by the same rule, or when both list a common one. The name is marked as visited before the
    // recursion, which is what ends a cycle.
    std::function<BOOL(const CString&)> related = [&](const CString& name) -> BOOL {
        if (!visited.insert(std::string(name)).second)
            return FALSE;
        const CClassHierarchy* pClass = findClass(name);
        if (!pClass)
            return FALSE;
        const CStringArray& interfaces = pClass->m_InterfaceNames;
        for (int i = 0; i < interfaces.GetSize(); ++i)
            if (interfaces[i] == interfaceName || related(interfaces[i]))
                return TRUE;
        // The two list an interface in common.
        if (const CClassHierarchy* pInterface = findClass(interfaceName))
            for (int i = 0; i < interfaces.GetSize(); ++i)
                for (int j = 0; j < pInterface->m_InterfaceNames.GetSize(); ++j)
                    if (interfaces[i] == pInterface->m_InterfaceNames[j])
                        return TRUE;
        return FALSE;
    };
    return related(className);
}

// Follows base classes alone and does not ask about interfaces, unlike IsAS3SubclassOf. Name and
// package must both match at each step.
BOOL CAs3BuildState::IsAS3SubclassOfQualified(const CString& className, const CString& package, const CString& baseName,
                                       const CString& basePackage) const
{
    if (className == baseName && package == basePackage)
        return TRUE;
    const CObArray& classes = m_AS3Records[as3ClassHierarchy];
    CString currentName = className;
    CString currentPackage = package;
    for (int step = 0; step < kMaxAncestors; ++step) {
        const CClassHierarchy* pClass = nullptr;
        // The first match in the list is taken, so a player's class at its head comes before a
        // movie class of the same name and package. The key map gives the one registered later.
        for (int i = 0; i < classes.GetSize() && !pClass; ++i)
            if (auto* pCandidate = dynamic_cast<const CClassHierarchy*>(classes[i]);
                pCandidate && pCandidate->m_ClassName == currentName && pCandidate->m_Package == currentPackage)
                pClass = pCandidate;
        if (!pClass)
            return FALSE;
        if (pClass->m_BaseName == baseName && pClass->m_BasePackage == basePackage)
            return TRUE;
        currentName = pClass->m_BaseName;
        currentPackage = pClass->m_BasePackage;
        if (currentName.IsEmpty())
            return FALSE;
    }
    return FALSE;
}

// Package files of declared classes are kept in this list too (see DeclareClass);
// GetKeptAS3Records hands out the same list.
void CAs3BuildState::KeepAS3MethodRecord(CObject* pRecord)
{
    if (pRecord)
        m_AS3Records[as3MethodInfos].Add(pRecord);
}

// Run this once the classes are registered: a base that is not found leaves a null link, and a
// class registered later has no link from here until the next call.
void CAs3BuildState::LinkAS3BaseClasses()
{
    const CObArray& classes = m_AS3Records[as3ClassHierarchy];
    for (int i = 0; i < classes.GetSize(); ++i)
        if (auto* pClass = dynamic_cast<CClassHierarchy*>(classes[i]))
            pClass->m_pBaseRecord =
                pClass->m_BaseName.IsEmpty() ? nullptr : FindAS3Class(pClass->m_BasePackage, pClass->m_BaseName);
}

// --- the build state of a class file as the code generator reaches it

namespace {

// The ActionScript 3 name map of the document that holds its namespaces.
constexpr int kNamespaceMapIndex = 5;


} // namespace

// The map is handed out by reference, so what the caller changes in it stays in the build state.
CMapStringToString& CAs3BuildState::GetAS3NamespaceMap()
{
    return m_AS3NameMaps[kNamespaceMapIndex];
}

// Gives the current number and then moves on, so two calls in a row get n and n + 1.
int CAs3BuildState::TakeAS3ScriptNumber()
{
    return m_nAS3ScriptCounter++;
}

void CAs3BuildState::AddAS3EmbedRecord(CObject* pRecord)
{
    m_AS3Records[as3EmbedBytes].Add(pRecord);
}

const CObArray& CAs3BuildState::GetKeptAS3Records() const
{
    return m_AS3Records[as3MethodInfos];
}
