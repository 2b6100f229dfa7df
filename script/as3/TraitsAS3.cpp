// Slots and trait lists of the class model.
#include "script/as3/TraitsAS3.h"

#include <cstdlib>

namespace {

// The integer and unsigned slots hold whole numbers strictly inside this
// bound as integer constants; the others become doubles.
constexpr long long kIntegerSlotBound = 1073760809LL;

} // namespace

CSlotInfoAS3::CSlotInfoAS3() : m_Type("*", kAbcNameNone) {}

void CSlotInfoAS3::MakePrivate()
{
    m_Type.m_Ns = CNamespaceAS3("private", kAbcNsPrivate);
}

void CSlotInfoAS3::SetDefaultValue(const CString& strValue, const CString& strTypeWord)
{
    const char* pText = strValue.GetString();
    if (strTypeWord == "int" || strTypeWord == "uint") {
        const long long value = std::strtoll(pText, nullptr, 10);
        if (strTypeWord == "int" && value > -kIntegerSlotBound && value < kIntegerSlotBound) {
            m_strValueKind = "int";
            m_nIntValue = static_cast<int>(value);
        } else if (strTypeWord == "uint" && value < kIntegerSlotBound) {
            m_strValueKind = "uint";
            m_uUintValue = static_cast<DWORD>(static_cast<unsigned long long>(value));
        } else {
            m_strValueKind = "double";
            m_DoubleValue = static_cast<double>(value);
        }
    } else if (strTypeWord == "double") {
        m_strValueKind = "double";
        m_DoubleValue = std::strtod(pText, nullptr);
    } else if (strTypeWord == "string") {
        m_strValueKind = "string";
        m_strValue = strValue;
    } else if (strTypeWord == "true" || strTypeWord == "false" || strTypeWord == "null") {
        m_strValueKind = strTypeWord;
    } else if (strTypeWord == "namespace") {
        m_strValueKind = "namespace";
        m_NamespaceValue = CNamespaceAS3(strValue, kAbcNsNamespace);
    } else if (strTypeWord == "infinity") {
        m_strValueKind = "double";
        m_bInfinity = 1;
    } else {
        m_strValueKind = "valueisname";
    }
}

CTraitsAS3::~CTraitsAS3()
{
    for (auto it = m_Interfaces.rbegin(); it != m_Interfaces.rend(); ++it)
        delete *it;
    for (auto it = m_Members.rbegin(); it != m_Members.rend(); ++it)
        delete *it;
}

void CTraitsAS3::AddMember(CMemberInfoAS3* pMember)
{
    if (!pMember)
        return;
    m_Members.push_back(pMember);
    m_TraitList.push_back(pMember);
}

void CTraitsAS3::AddTrait(CMemberInfoAS3* pMember)
{
    if (pMember)
        m_TraitList.push_back(pMember);
}

void CTraitsAS3::KeepMember(CMemberInfoAS3* pMember)
{
    if (pMember)
        m_Members.push_back(pMember);
}

void CTraitsAS3::AddInterface(CQNameAS3* pName)
{
    if (pName)
        m_Interfaces.push_back(pName);
}
