// The ABC constant pools: reserved entries, adding and finding constants,
// the keys of multinames and parameterised types, and the record lists.
#include "script/abc/AbcPools.h"

#include <cmath>
#include <cstring>
#include <tuple>

namespace {

uint64_t AbcDoubleBits(double value)
{
    if (std::isnan(value))
        return kAbcNaNBits;
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

} // namespace

CAbcConstantPools::CAbcConstantPools()
{
    Reset();
}

CAbcConstantPools::~CAbcConstantPools() = default;

void CAbcConstantPools::Reset()
{
    m_Ints.assign(1, 0);
    m_IntIndex.clear();
    m_Uints.assign(1, 0);
    m_UintIndex.clear();
    m_Doubles.assign(1, kAbcNaNBits);
    m_DoubleIndex.clear();
    m_Strings.assign(1, CString("*"));
    m_StringIndex.clear();
    m_Namespaces.clear();
    m_Namespaces.push_back(std::make_unique<CNamespaceAS3>(CString("*"), kAbcNsNone));
    m_NamespaceNames.assign(1, 0);
    m_NamespaceIndex.clear();
    m_Nssets.clear();
    m_Nssets.emplace_back();
    m_NameIndex.clear();
    m_NameObjects.clear();
    m_Names.clear();
    m_Names.push_back(std::make_unique<CQNameAS3>(CString("*"), kAbcNameNone));
    m_NameRefs.assign(1, CAbcNameRefs());
    for (auto& list : m_Records)
        list.clear();
    for (auto& index : m_RecordIndex)
        index.clear();
}

// ---------------------------------------------------------------------------
// Numbers

int CAbcConstantPools::FindInt(int value) const
{
    const auto it = m_IntIndex.find(value);
    return it == m_IntIndex.end() ? -1 : it->second;
}

int CAbcConstantPools::AddInt(int value)
{
    const auto [it, added] = m_IntIndex.emplace(value, GetIntCount());
    if (added)
        m_Ints.push_back(value);
    return it->second;
}

int CAbcConstantPools::FindUint(DWORD value) const
{
    const auto it = m_UintIndex.find(value);
    return it == m_UintIndex.end() ? -1 : it->second;
}

int CAbcConstantPools::AddUint(DWORD value)
{
    const auto [it, added] = m_UintIndex.emplace(value, GetUintCount());
    if (added)
        m_Uints.push_back(value);
    return it->second;
}

int CAbcConstantPools::FindDouble(double value) const
{
    const auto it = m_DoubleIndex.find(AbcDoubleBits(value));
    return it == m_DoubleIndex.end() ? -1 : it->second;
}

int CAbcConstantPools::AddDouble(double value)
{
    const uint64_t bits = AbcDoubleBits(value);
    const auto [it, added] = m_DoubleIndex.emplace(bits, GetDoubleCount());
    if (added)
        m_Doubles.push_back(bits);
    return it->second;
}

double CAbcConstantPools::GetDouble(int index) const
{
    const uint64_t bits = GetDoubleBits(index);
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// ---------------------------------------------------------------------------
// Strings and namespaces

int CAbcConstantPools::FindString(const CString& text, BOOL bLiteral) const
{
    if (!bLiteral && text == "*")
        return 0;
    const auto it = m_StringIndex.find(text.str());
    return it == m_StringIndex.end() ? -1 : it->second;
}

int CAbcConstantPools::AddString(const CString& text, BOOL bLiteral)
{
    if (!bLiteral && text == "*")
        return 0;
    const auto [it, added] = m_StringIndex.emplace(text.str(), GetStringCount());
    if (added)
        m_Strings.push_back(text);
    return it->second;
}

int CAbcConstantPools::FindNamespace(const CString& name, int kind) const
{
    if (kind == kAbcNsNone)
        return 0;
    const auto it = m_NamespaceIndex.find({kind, name.str()});
    return it == m_NamespaceIndex.end() ? -1 : it->second;
}

int CAbcConstantPools::AddNamespace(const CString& name, int kind)
{
    if (kind == kAbcNsNone)
        return 0;
    const int found = FindNamespace(name, kind);
    if (found >= 0)
        return found;
    // A private namespace is written without its name: the key of a class's
    // own one ("private:" and the class) stays out of the strings, which
    // hold "private" for every private namespace.
    const int nameIndex = AddString(kind == kAbcNsPrivate ? CString("private") : name, FALSE);
    const int index = GetNamespaceCount();
    m_NamespaceIndex.emplace(std::make_pair(kind, name.str()), index);
    m_Namespaces.push_back(std::make_unique<CNamespaceAS3>(name, kind));
    m_NamespaceNames.push_back(nameIndex);
    return index;
}

// ---------------------------------------------------------------------------
// Multinames

bool CAbcConstantPools::NameKey::operator<(const NameKey& other) const
{
    return std::tie(kind, nsKind, ns, name, nsset, args) <
           std::tie(other.kind, other.nsKind, other.ns, other.name, other.nsset, other.args);
}

CAbcConstantPools::NameKey CAbcConstantPools::MakeNameKey(const CString& ns, int nsKind, const CString& name,
                                                          int kind, int nssetIndex)
{
    NameKey key;
    key.kind = kind;
    if (QxAbcNameHasNamespace(kind)) {
        key.nsKind = nsKind;
        // Kind 0 is the any-namespace, whatever its name.
        if (nsKind != kAbcNsNone)
            key.ns = ns.str();
    }
    if (QxAbcNameHasLocalName(kind))
        key.name = name.str();
    if (QxAbcNameHasNsset(kind))
        key.nsset = nssetIndex;
    return key;
}

CAbcConstantPools::NameKey CAbcConstantPools::MakeTypeNameKey(const CString& ns, int nsKind, const CString& name,
                                                              const CStringArray& argPackages,
                                                              const CStringArray& argNames, int firstArg)
{
    NameKey key = MakeNameKey(ns, nsKind, name, kAbcQName, 0);
    key.kind = kAbcTypeName;
    for (int i = firstArg; i < argNames.GetSize(); ++i) {
        key.args.push_back(i < argPackages.GetSize() ? argPackages[i].str() : std::string());
        key.args.push_back(argNames[i].str());
    }
    return key;
}

int CAbcConstantPools::FindName(const CString& ns, int nsKind, const CString& name, int kind, int nssetIndex) const
{
    if (kind == kAbcNameNone)
        return 0;
    const auto it = m_NameIndex.find(MakeNameKey(ns, nsKind, name, kind, nssetIndex));
    return it == m_NameIndex.end() ? -1 : it->second;
}

int CAbcConstantPools::AppendName(NameKey&& key, CQNameAS3* pEntry, const CAbcNameRefs& refs)
{
    const int index = GetNameCount();
    m_NameIndex.emplace(std::move(key), index);
    m_NameObjects.emplace(pEntry, index);
    m_Names.emplace_back(pEntry);
    m_NameRefs.push_back(refs);
    return index;
}

int CAbcConstantPools::AddName(const CString& ns, int nsKind, const CString& name, int kind, int nssetIndex)
{
    if (kind == kAbcNameNone)
        return 0;
    NameKey key = MakeNameKey(ns, nsKind, name, kind, nssetIndex);
    const auto it = m_NameIndex.find(key);
    if (it != m_NameIndex.end())
        return it->second;
    CAbcNameRefs refs;
    if (QxAbcNameHasLocalName(kind))
        refs.nName = AddString(name, FALSE);
    CQNameAS3* pEntry = nullptr;
    if (QxAbcNameHasNamespace(kind)) {
        refs.nNamespace = AddNamespace(ns, nsKind);
        pEntry = new CQNameAS3(CString(key.ns), key.nsKind, name, kind);
    } else if (QxAbcNameHasNsset(kind)) {
        refs.nNsset = nssetIndex;
        pEntry = new CMultinameAS3(nssetIndex, CString(key.name), kind);
    } else {
        pEntry = new CQNameAS3(CString(key.name), kind);
    }
    return AppendName(std::move(key), pEntry, refs);
}

int CAbcConstantPools::FindTypeName(const CString& ns, int nsKind, const CString& name, int kind,
                                    const CStringArray& argPackages, const CStringArray& argNames) const
{
    if (kind == kAbcNameNone)
        return 0;
    if (argNames.GetSize() == 0)
        return FindName(ns, nsKind, name, kind, 0);
    const auto it = m_NameIndex.find(MakeTypeNameKey(ns, nsKind, name, argPackages, argNames, 0));
    return it == m_NameIndex.end() ? -1 : it->second;
}

int CAbcConstantPools::AddTypeName(const CString& ns, int nsKind, const CString& name, int kind,
                                   const CStringArray& argPackages, const CStringArray& argNames)
{
    if (kind == kAbcNameNone)
        return 0;
    if (argNames.GetSize() == 0)
        return AddName(ns, nsKind, name, kind, 0);
    return AddTypeNameFrom(ns, nsKind, name, kind, argPackages, argNames, 0);
}

int CAbcConstantPools::AddTypeNameFrom(const CString& ns, int nsKind, const CString& name, int kind,
                                       const CStringArray& argPackages, const CStringArray& argNames, int firstArg)
{
    // Each argument after the first is applied to the one before it, so the
    // chain is added from its innermost argument outwards; no recursion,
    // however deep the nesting.
    const int count = argNames.GetSize();
    auto packageOf = [&](int i) { return i < argPackages.GetSize() ? argPackages[i] : CString(); };
    // The innermost argument: a plain name of its package.
    int inner = -1;
    for (int level = count - 1; level >= firstArg - 1; --level) {
        const bool outermost = level == firstArg - 1;
        const CString levelNs = outermost ? ns : packageOf(level);
        const int levelNsKind = outermost ? nsKind : kAbcNsPackage;
        const CString levelName = outermost ? name : argNames[level];
        const int levelKind = outermost ? kind : kAbcQName;
        if (level == count - 1) {
            inner = AddName(levelNs, levelNsKind, levelName, levelKind, 0);
            continue;
        }
        NameKey key = MakeTypeNameKey(levelNs, levelNsKind, levelName, argPackages, argNames, level + 1);
        const auto it = m_NameIndex.find(key);
        if (it != m_NameIndex.end()) {
            inner = it->second;
            continue;
        }
        CAbcNameRefs refs;
        refs.nName = AddString(levelName, FALSE);
        refs.nNamespace = AddNamespace(levelNs, levelNsKind);
        refs.nBase = AddName(levelNs, levelNsKind, levelName, levelKind, 0);
        refs.nTypeArg = inner;
        auto* pEntry = new CQNameAS3(CString(key.ns), key.nsKind, levelName, kAbcTypeName);
        for (int i = level + 1; i < count; ++i) {
            pEntry->m_TypeArgPackages.Add(packageOf(i));
            pEntry->m_TypeArgNames.Add(argNames[i]);
        }
        pEntry->m_pTypeArg = m_Names[static_cast<size_t>(inner)].get();
        inner = AppendName(std::move(key), pEntry, refs);
    }
    return inner;
}

int CAbcConstantPools::IndexOfName(const CQNameAS3* pName) const
{
    const auto it = m_NameObjects.find(pName);
    return it == m_NameObjects.end() ? -1 : it->second;
}

// ---------------------------------------------------------------------------
// Namespace sets

int CAbcConstantPools::AddNsset(CNssetAS3* pSet)
{
    const int found = FindNsset(pSet);
    if (found >= 0)
        return found;
    m_Nssets.emplace_back(pSet);
    for (const CNamespaceAS3* pNs : pSet->m_Namespaces)
        AddNamespace(pNs->m_strName, pNs->m_nKind);
    return GetNssetCount() - 1;
}

void CAbcConstantPools::AddToNsset(int nssetIndex, const CString& name, int kind)
{
    CNssetAS3* pSet = GetNsset(nssetIndex);
    if (!pSet)
        return;
    pSet->m_Namespaces.push_back(new CNamespaceAS3(name, kind));
    AddNamespace(name, kind);
}

void CAbcConstantPools::PlaceNsset(int nssetIndex, CNssetAS3* pSet)
{
    if (!pSet || nssetIndex < 1) {
        delete pSet;
        return;
    }
    while (GetNssetCount() < nssetIndex)
        m_Nssets.emplace_back(new CNssetAS3(kAbcNssetInstance));
    if (GetNssetCount() == nssetIndex)
        m_Nssets.emplace_back(pSet);
    else
        m_Nssets[static_cast<size_t>(nssetIndex)].reset(pSet);
    for (const CNamespaceAS3* pNs : pSet->m_Namespaces)
        AddNamespace(pNs->m_strName, pNs->m_nKind);
}

int CAbcConstantPools::FindNsset(const CNssetAS3* pSet) const
{
    for (size_t i = 1; i < m_Nssets.size(); ++i)
        if (m_Nssets[i].get() == pSet)
            return static_cast<int>(i);
    return -1;
}

// ---------------------------------------------------------------------------
// Records

int CAbcConstantPools::FindRecord(RecordList list, const CObject* pRecord) const
{
    const auto it = m_RecordIndex[list].find(pRecord);
    return it == m_RecordIndex[list].end() ? -1 : it->second;
}

int CAbcConstantPools::AddRecord(RecordList list, CObject* pRecord)
{
    const auto [it, added] = m_RecordIndex[list].emplace(pRecord, GetRecordCount(list));
    if (added)
        m_Records[list].push_back(pRecord);
    return it->second;
}

void CAbcConstantPools::InsertRecord(RecordList list, int position, CObject* pRecord)
{
    auto& records = m_Records[list];
    if (position < 0)
        position = 0;
    if (position > GetRecordCount(list))
        position = GetRecordCount(list);
    records.insert(records.begin() + position, pRecord);
    // Positions from the new one on have moved: index them again (a record
    // listed twice keeps its first position).
    auto& index = m_RecordIndex[list];
    index.clear();
    for (size_t i = 0; i < records.size(); ++i)
        index.emplace(records[i], static_cast<int>(i));
}
