// Cexpr: the expected type, the cached static type (in the table beside the
// trees) and the defaults with a body.
#include "script/tree/Expr.h"

#include "script/tree/NodeSideTable.h"

// Keeps an expression's type data in a table keyed by the node, and fills in the static type there
// once. Writers go through TypeState, which also sets the bit that FindTypeState and the
// destructor test.
IMPLEMENT_DYNAMIC(Cexpr, Cjs_element)

namespace
{
constexpr int kStaticTypeComputed = 1;   // index of the flag word

using CTypeStates = CNodeSideTable<Cexpr::CTypeState>;
} // namespace

Cexpr::CTypeState& Cexpr::TypeState()
{
    // Without this bit the destructor would leave the record behind and FindTypeState would answer
    // null.
    m_nHasTypeState = 1;
    return CTypeStates::Get().Make(this);
}

const Cexpr::CTypeState* Cexpr::LookUpTypeState() const
{
    return CTypeStates::Get().Find(this);
}

void Cexpr::DropTypeState()
{
    CTypeStates::Get().Drop(this);
    m_nHasTypeState = 0;
}

void Cexpr::ComputeStaticType(CAbcModule* pWriter, CString& strType, CString& strPackage)
{
    GetTypeName(pWriter, strType);
    GetTypePackage(pWriter, strPackage);
}

void Cexpr::GetStaticType(CAbcModule* pWriter, CString& strType, CString& strPackage)
{
    CTypeState& state = TypeState();
    if (!state.m_nFlagWords[kStaticTypeComputed]) {
        // These start empty, so when the default GetTypeName writes nothing, an empty type is
        // cached and not the caller's old text.
        CString strComputedType;
        CString strComputedPackage;
        ComputeStaticType(pWriter, strComputedType, strComputedPackage);
        state.m_strStaticType = strComputedType;
        state.m_strStaticPackage = strComputedPackage;
        // From here on pWriter no longer matters: later calls return the stored texts.
        state.m_nFlagWords[kStaticTypeComputed] = 1;
    }
    strType = state.m_strStaticType;
    strPackage = state.m_strStaticPackage;
}

void Cexpr::EmitCoerce(CAbcModule*, const CString&, const CString&, const CStringArray&, const CStringArray&, int)
{
    // The coercion instructions belong to the ActionScript 3 emitter.
}

void Cexpr::SetExpectedType(const CString& strType, const CString& strPackage, int bCoerce)
{
    CTypeState& state = TypeState();
    state.m_strExpectedType = strType;
    state.m_strExpectedPackage = strPackage;
    // The field is one bit wide, so the comparison matters: 2 stored directly would become 0.
    m_nCoerceFlag = bCoerce != 0;
}

void Cexpr::SetExpectedType(const CString& strType, const CString& strPackage, const CStringArray& names,
                            const CStringArray& packages, int bCoerce)
{
    SetExpectedType(strType, strPackage, bCoerce);
    TypeState().m_ExpectedTypeNames.Copy(names);
    TypeState().m_ExpectedTypePackages.Copy(packages);
}
