// The ABC names: what each multiname kind carries, the copy of a
// qualified name and the namespace set's ownership of its members.
#include "script/abc/AbcNames.h"

bool QxAbcNameHasNamespace(int kind)
{
    return kind == kAbcQName || kind == kAbcQNameA || kind == kAbcTypeName;
}

bool QxAbcNameHasLocalName(int kind)
{
    switch (kind) {
    case kAbcQName:
    case kAbcQNameA:
    case kAbcRTQName:
    case kAbcRTQNameA:
    case kAbcMultiname:
    case kAbcMultinameA:
    case kAbcTypeName:
        return true;
    default:
        return false;
    }
}

bool QxAbcNameHasNsset(int kind)
{
    return kind == kAbcMultiname || kind == kAbcMultinameA || kind == kAbcMultinameL || kind == kAbcMultinameLA;
}

CQNameAS3::CQNameAS3(const CQNameAS3& other)
    : CNamespaceAS3(other.m_strName, other.m_nKind), m_Ns(other.m_Ns.m_strName, other.m_Ns.m_nKind),
      m_pTypeArg(other.m_pTypeArg)
{
    m_bUsed = other.m_bUsed;
    m_TypeArgNames.Copy(other.m_TypeArgNames);
    m_TypeArgPackages.Copy(other.m_TypeArgPackages);
}

CQNameAS3& CQNameAS3::operator=(const CQNameAS3& other)
{
    if (this != &other) {
        m_bUsed = other.m_bUsed;
        m_nKind = other.m_nKind;
        m_strName = other.m_strName;
        m_Ns.m_nKind = other.m_Ns.m_nKind;
        m_Ns.m_strName = other.m_Ns.m_strName;
        m_TypeArgNames.Copy(other.m_TypeArgNames);
        m_TypeArgPackages.Copy(other.m_TypeArgPackages);
        m_pTypeArg = other.m_pTypeArg;
    }
    return *this;
}

CNssetAS3::~CNssetAS3()
{
    for (auto it = m_Namespaces.rbegin(); it != m_Namespaces.rend(); ++it)
        delete *it;
    m_Namespaces.clear();
}
