// ActionScript 1/2 calls that are not script actions: calls of the script's
// own functions and methods (CUserDefinedCall) and of the player objects'
// methods (CFlashNoPopCall, CFlashPopCall and the Math and Mouse nodes built
// on them), with the argument lists they share and the player-6 marks of
// the methods the older players lack.
#include "script/as12/GenCalls.h"

#include "script/as12/GenSupport.h"
#include "script/tree/SyntaxTree.h"
#include "swf/SwfActionBuffer.h"
#include "swf/SwfActionCodes.h"

#include <algorithm>
#include <iterator>

namespace {

bool IsOneOf(const CString& name, const char* const* first, const char* const* last)
{
    return std::any_of(first, last, [&](const char* candidate) { return name == candidate; });
}

template <size_t N>
bool IsOneOf(const CString& name, const char* const (&names)[N])
{
    return IsOneOf(name, std::begin(names), std::end(names));
}

// Plain calls of these (inside a clip, on this) need player 6.
const char* const kUserVersion6Names[] = {
    "clear",          "beginfill",  "begingradientfill", "endfill",        "linestyle",
    "lineto",         "curveto",    "moveto",            "setmask",        "createtextfield",
    "createemptymovieclip", "load", "send",              "sendandload",    "sorton",
    "addlistener",    "removelistener", "attachaudio",   "globaltolocal",  "localtoglobal",
    "getdepth",       "getlocal",   "registerclass",     "watch",          "unwatch",
};

const char* const kValueMethodVersion6Names[] = {"getdepth", "getlocal", "createemptymovieclip"};

const char* const kVoidMethodVersion6Names[] = {
    "clear",         "beginfill",      "begingradientfill", "endfill",        "linestyle",
    "lineto",        "curveto",        "moveto",            "setmask",        "createtextfield",
    "sorton",        "addlistener",    "removelistener",    "attachaudio",    "globaltolocal",
    "localtoglobal", "load",           "send",              "sendandload",    "loadsound",
    "clearinterval", "watch",          "unwatch",           "getnewtextformat", "removetextfield",
    "setnewtextformat", "replacesel",  "settextformat",
};

// The first argument of these is a member or instance name.
const char* const kUserLowerFirst[] = {"createtextfield", "createemptymovieclip"};
const char* const kValueMethodLowerFirst[] = {"getlocal", "createemptymovieclip"};
const char* const kVoidMethodLowerFirst[] = {"watch", "unwatch"};

// The lowered name of a player-method call: the text of its callee's member.
CString LoweredMethodName(const Cexpr_call& call)
{
    CString strName;
    if (const Cexpr* pCallee = call.GetCallee()) {
        if (const Cexpr* pMember = pCallee->GetMember())
            pMember->GetText(strName);
    }
    strName.MakeLower();
    return strName;
}

// The object and the method name of a player-method call, then
// ActionCallMethod.
void GenerateMethodCall(CSwfActionBuffer* pWriter, Cexpr* pCallee)
{
    if (pCallee) {
        QxGenerateOperand(pWriter, pCallee->GetObject());
        if (Cexpr* pMember = pCallee->GetMember())
            pMember->GenerateValueActions(pWriter);
    }
    pWriter->WriteAction(kActionCallMethod);
}

} // namespace

void QxGenerateArgument(CSwfActionBuffer* pWriter, Cexpr* pArgument, BOOL bGenerateActions)
{
    if (!pArgument)
        return;
    {
        CKeepValueOperand keep(pWriter);
        if (bGenerateActions)
            pArgument->GenerateActions(pWriter);
        else
            pArgument->GenerateValueActions(pWriter);
    }
    pArgument->GenerateGetVariable(pWriter);
}

void QxGenerateArgumentList(CSwfActionBuffer* pWriter, Citems* pArguments, BOOL bLowerFirst)
{
    if (!pArguments) {
        pWriter->PushDoubleZero();
        return;
    }
    const int count = pArguments->GetCount();
    for (int i = count - 1; i >= 0; --i) {
        Cexpr* pArgument = pArguments->GetAt(i);
        if (i == 0 && bLowerFirst) {
            const int bFormer = pWriter->m_LowerCaseStrings;
            pWriter->m_LowerCaseStrings = 1;
            QxGenerateArgument(pWriter, pArgument);
            pWriter->m_LowerCaseStrings = bFormer;
        } else {
            QxGenerateArgument(pWriter, pArgument);
        }
    }
    pWriter->PushInteger(count);
}

// ---------------------------------------------------------------------------
// Cexpr_call

void Cexpr_call::GenerateActions(CSwfActionBuffer* pWriter)
{
    pWriter->SetGenerationLine(m_nLine);
    QxGenerateArgumentList(pWriter, m_pArguments);
    QxGenerateOperand(pWriter, m_pCallee);
    pWriter->PushUndefined();
    pWriter->WriteAction(kActionCallMethod);
}

// ---------------------------------------------------------------------------
// CUserDefinedCall

void CUserDefinedCall::GenerateActions(CSwfActionBuffer* pWriter)
{
    pWriter->SetGenerationLine(m_nLine);
    CString strName;
    GetText(strName);
    strName.MakeLower();
    QxGenerateArgumentList(pWriter, GetArguments(), IsOneOf(strName, kUserLowerFirst));

    Cexpr* pCallee = GetCallee();
    if (pCallee && pCallee->IsMemberAccess()) {
        // o.m(...): the object's value, the method's name.
        QxGenerateOperand(pWriter, pCallee->GetObject());
        if (Cexpr* pMember = pCallee->GetMember())
            pMember->GenerateValueActions(pWriter);
        pWriter->WriteAction(kActionCallMethod);
        return;
    }
    if (pCallee && pCallee->IsIndexAccess()) {
        // o[e](...): the method named by the value of e.
        QxGenerateOperand(pWriter, pCallee->GetObject());
        QxGenerateOperand(pWriter, pCallee->GetMember());
        pWriter->WriteAction(kActionCallMethod);
        return;
    }
    if (pCallee)
        pCallee->GenerateValueActions(pWriter);
    pWriter->WriteAction(kActionCallFunction);
    if (IsOneOf(strName, kUserVersion6Names))
        QxMarkNeedsVersion6(pWriter);
}

void CUserDefinedCall::GeneratePop(CSwfActionBuffer* pWriter)
{
    pWriter->WriteAction(kActionPop);
}

// ---------------------------------------------------------------------------
// The player objects' methods

void CFlashNoPopCall::GenerateActions(CSwfActionBuffer* pWriter)
{
    pWriter->SetGenerationLine(m_nLine);
    const CString strName = LoweredMethodName(*this);
    QxGenerateArgumentList(pWriter, GetArguments(), IsOneOf(strName, kValueMethodLowerFirst));
    GenerateMethodCall(pWriter, GetCallee());
    if (!m_bKeepResult)
        pWriter->WriteAction(kActionPop);
    if (IsOneOf(strName, kValueMethodVersion6Names))
        QxMarkNeedsVersion6(pWriter);
}

void CFlashPopCall::GenerateActions(CSwfActionBuffer* pWriter)
{
    pWriter->SetGenerationLine(m_nLine);
    const CString strName = LoweredMethodName(*this);
    QxGenerateArgumentList(pWriter, GetArguments(), IsOneOf(strName, kVoidMethodLowerFirst));
    GenerateMethodCall(pWriter, GetCallee());
    if (!m_bKeepResult)
        pWriter->WriteAction(kActionPop);
    if (IsOneOf(strName, kVoidMethodVersion6Names))
        QxMarkNeedsVersion6(pWriter);
}
