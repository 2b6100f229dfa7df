// The constant pools of the ABC block of an ActionScript 3 export, and the
// lists of its method, class, instance and script records.
//
// An export compiles every method twice through the SWF writer: the
// collecting first pass adds each constant it meets (Add*, which answer the
// constant's index, adding it when it is missing), the writing pass only
// looks constants up (Find*, which answer -1 for a constant that was never
// added). Indexes follow the order in which the first pass meets each
// constant; the parts of a compound entry are added before it (a
// namespace's name string, a qualified name's string and namespace, a
// parameterised type's base name and argument).
//
// Every pool keeps the reserved entry 0 of the ABC format, so an entry's
// index is its position and every count includes entry 0. Index 0 stands
// only for what the format gives it: the any-name ("*" as a name, the name
// kind 0), the any-namespace (namespace kind 0) and the empty namespace set.
// A value (an integer, a double, a string pushed or stored as a value) always
// has an entry of its own, index 1 or above, so that an instruction or a
// slot value never refers to entry 0.
//
// Doubles are pooled by their exact bits; every NaN is held as the one
// quiet NaN whose bytes are CC 00 00 00 00 00 F8 7F.
//
// The pools own their namespace, namespace-set and multiname objects; the
// record lists refer to records that the class model owns.
#pragma once

#include "script/abc/AbcNames.h"

#include "platform/Collections.h"
#include "platform/String.h"
#include "platform/WinTypes.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// The bits of the pooled NaN.
constexpr uint64_t kAbcNaNBits = 0x7FF80000000000CCull;

// The pool indexes a multiname entry refers to (0 where its kind has none).
struct CAbcNameRefs
{
    int nNamespace = 0;   // namespace pool
    int nName = 0;        // string pool: the local name
    int nNsset = 0;       // namespace-set pool
    int nBase = 0;        // TypeName: the multiname of its generic base
    int nTypeArg = 0;     // TypeName: the multiname of its type argument
};

class CAbcConstantPools
{
public:
    CAbcConstantPools();
    ~CAbcConstantPools();
    CAbcConstantPools(const CAbcConstantPools&) = delete;
    CAbcConstantPools& operator=(const CAbcConstantPools&) = delete;

    // Empties every pool and list, deletes the owned objects and puts back
    // the reserved entries: the pools of a new export.
    void Reset();

    // -- Integers, unsigned integers, doubles ------------------------------------------
    int FindInt(int value) const;
    int AddInt(int value);
    int FindUint(DWORD value) const;
    int AddUint(DWORD value);
    int FindDouble(double value) const;
    int AddDouble(double value);

    // -- Strings ----------------------------------------------------------------------
    // bLiteral: the string is a value in its own right (pushed, a slot's
    // value, a file name). Without it "*" is the any-name, index 0.
    int FindString(const CString& text, BOOL bLiteral) const;
    int AddString(const CString& text, BOOL bLiteral);

    // -- Namespaces: kind 0 is index 0 -----------------------------------------------
    int FindNamespace(const CString& name, int kind) const;
    int AddNamespace(const CString& name, int kind);

    // -- Multinames ------------------------------------------------------------------
    // A name of any kind: the fields its kind does not carry are ignored
    // (the namespace outside QName and QNameA, the local name of the
    // late-bound kinds, the namespace set outside the Multiname kinds).
    // Kind 0 is index 0.
    int FindName(const CString& ns, int nsKind, const CString& name, int kind, int nssetIndex = 0) const;
    int AddName(const CString& ns, int nsKind, const CString& name, int kind, int nssetIndex = 0);
    // A parameterised type: the generic base (ns, nsKind, name, kind) with
    // its type arguments (packages and names, parallel), the first applied
    // to the base and each further one to the one before (Vector.<Vector.<
    // int>> is the base Vector with the arguments __AS3__.vec:Vector and
    // :int). Each argument is a QName of its package namespace. Without
    // arguments the plain name; kind 0 is index 0.
    int FindTypeName(const CString& ns, int nsKind, const CString& name, int kind, const CStringArray& argPackages,
                     const CStringArray& argNames) const;
    int AddTypeName(const CString& ns, int nsKind, const CString& name, int kind, const CStringArray& argPackages,
                    const CStringArray& argNames);

    // -- Namespace sets ---------------------------------------------------------------
    // Takes the set, adds its namespaces to the namespace pool and answers
    // its index (1 upwards). AddToNsset adds one more namespace to a set.
    int AddNsset(CNssetAS3* pSet);
    void AddToNsset(int nssetIndex, const CString& name, int kind);
    int FindNsset(const CNssetAS3* pSet) const;
    // Takes the set as the entry at the index (1 upwards), replacing an
    // entry there; empty sets fill any gap before it. Its namespaces join
    // the namespace pool.
    void PlaceNsset(int nssetIndex, CNssetAS3* pSet);

    // -- Reading the pools (counts include entry 0) ---------------------------------------
    int GetIntCount() const { return static_cast<int>(m_Ints.size()); }
    int GetInt(int index) const { return m_Ints.at(static_cast<size_t>(index)); }
    int GetUintCount() const { return static_cast<int>(m_Uints.size()); }
    DWORD GetUint(int index) const { return m_Uints.at(static_cast<size_t>(index)); }
    int GetDoubleCount() const { return static_cast<int>(m_Doubles.size()); }
    uint64_t GetDoubleBits(int index) const { return m_Doubles.at(static_cast<size_t>(index)); }
    double GetDouble(int index) const;
    int GetStringCount() const { return static_cast<int>(m_Strings.size()); }
    const CString& GetString(int index) const { return m_Strings.at(static_cast<size_t>(index)); }
    int GetNamespaceCount() const { return static_cast<int>(m_Namespaces.size()); }
    const CNamespaceAS3* GetNamespace(int index) const { return m_Namespaces.at(static_cast<size_t>(index)).get(); }
    // The string index of a namespace's name.
    int GetNamespaceNameIndex(int index) const { return m_NamespaceNames.at(static_cast<size_t>(index)); }
    int GetNssetCount() const { return static_cast<int>(m_Nssets.size()); }
    // Null for entry 0.
    CNssetAS3* GetNsset(int index) const { return m_Nssets.at(static_cast<size_t>(index)).get(); }
    int GetNameCount() const { return static_cast<int>(m_Names.size()); }
    const CQNameAS3* GetName(int index) const { return m_Names.at(static_cast<size_t>(index)).get(); }
    const CAbcNameRefs& GetNameRefs(int index) const { return m_NameRefs.at(static_cast<size_t>(index)); }
    // The index of a pooled name object, or -1.
    int IndexOfName(const CQNameAS3* pName) const;

    // -- Method, class, instance and script records (not owned) -------------------------
    enum RecordList { kMethods, kClasses, kInstances, kScripts, kRecordListCount };
    // The record's position in its list, or -1.
    int FindRecord(RecordList list, const CObject* pRecord) const;
    // Appends the record when it is not in the list; its position.
    int AddRecord(RecordList list, CObject* pRecord);
    // Puts the record at the position (0 to the count), moving the later ones up.
    void InsertRecord(RecordList list, int position, CObject* pRecord);
    int GetRecordCount(RecordList list) const { return static_cast<int>(m_Records[list].size()); }
    CObject* GetRecord(RecordList list, int position) const
    {
        return m_Records[list].at(static_cast<size_t>(position));
    }

private:
    // The identity of a multiname entry.
    struct NameKey
    {
        int kind = 0;
        int nsKind = 0;
        std::string ns;
        std::string name;
        int nsset = 0;
        std::vector<std::string> args;   // package, name, package, name ...
        bool operator<(const NameKey& other) const;
    };
    static NameKey MakeNameKey(const CString& ns, int nsKind, const CString& name, int kind, int nssetIndex);
    static NameKey MakeTypeNameKey(const CString& ns, int nsKind, const CString& name, const CStringArray& argPackages,
                                   const CStringArray& argNames, int firstArg);
    int AddTypeNameFrom(const CString& ns, int nsKind, const CString& name, int kind, const CStringArray& argPackages,
                        const CStringArray& argNames, int firstArg);
    int AppendName(NameKey&& key, CQNameAS3* pEntry, const CAbcNameRefs& refs);

    std::vector<int> m_Ints;
    std::unordered_map<int, int> m_IntIndex;
    std::vector<DWORD> m_Uints;
    std::unordered_map<DWORD, int> m_UintIndex;
    std::vector<uint64_t> m_Doubles;
    std::unordered_map<uint64_t, int> m_DoubleIndex;
    std::vector<CString> m_Strings;
    std::unordered_map<std::string, int> m_StringIndex;
    std::vector<std::unique_ptr<CNamespaceAS3>> m_Namespaces;
    std::vector<int> m_NamespaceNames;
    std::map<std::pair<int, std::string>, int> m_NamespaceIndex;
    std::vector<std::unique_ptr<CNssetAS3>> m_Nssets;
    std::vector<std::unique_ptr<CQNameAS3>> m_Names;
    std::vector<CAbcNameRefs> m_NameRefs;
    std::map<NameKey, int> m_NameIndex;
    std::unordered_map<const CQNameAS3*, int> m_NameObjects;
    std::vector<CObject*> m_Records[kRecordListCount];
    std::unordered_map<const CObject*, int> m_RecordIndex[kRecordListCount];
};
