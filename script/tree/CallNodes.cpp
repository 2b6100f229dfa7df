// The call and construction nodes.
#include "script/tree/CallNodes.h"

IMPLEMENT_DYNAMIC(Cexpr_call, Cexpr)
IMPLEMENT_DYNAMIC(CUserDefinedCall, Cexpr_call)
IMPLEMENT_DYNAMIC(CFlashObjectCall, Cexpr_call)
IMPLEMENT_DYNAMIC(CFlashNoPopCall, CFlashObjectCall)
IMPLEMENT_DYNAMIC(CFlashPopCall, CFlashObjectCall)
IMPLEMENT_DYNAMIC(CMathAbs, CFlashNoPopCall)
IMPLEMENT_DYNAMIC(CMathAcos, CFlashNoPopCall)
IMPLEMENT_DYNAMIC(CMathAsin, CFlashNoPopCall)
IMPLEMENT_DYNAMIC(CMathAtan, CFlashNoPopCall)
IMPLEMENT_DYNAMIC(CMathAtan2, CFlashNoPopCall)
IMPLEMENT_DYNAMIC(CMathCeil, CFlashNoPopCall)
IMPLEMENT_DYNAMIC(CMathCos, CFlashNoPopCall)
IMPLEMENT_DYNAMIC(CMathExp, CFlashNoPopCall)
IMPLEMENT_DYNAMIC(CMathFloor, CFlashNoPopCall)
IMPLEMENT_DYNAMIC(CMathLog, CFlashNoPopCall)
IMPLEMENT_DYNAMIC(CMathMax, CFlashNoPopCall)
IMPLEMENT_DYNAMIC(CMathMin, CFlashNoPopCall)
IMPLEMENT_DYNAMIC(CMathPow, CFlashNoPopCall)
IMPLEMENT_DYNAMIC(CMathRandom, CFlashNoPopCall)
IMPLEMENT_DYNAMIC(CMathRound, CFlashNoPopCall)
IMPLEMENT_DYNAMIC(CMathSin, CFlashNoPopCall)
IMPLEMENT_DYNAMIC(CMathSqrt, CFlashNoPopCall)
IMPLEMENT_DYNAMIC(CMathTan, CFlashNoPopCall)
IMPLEMENT_DYNAMIC(CMouseHide, CFlashPopCall)
IMPLEMENT_DYNAMIC(CMouseShow, CFlashPopCall)
IMPLEMENT_DYNAMIC(CScriptUpdateAfterEvent, CFlashPopCall)
IMPLEMENT_DYNAMIC(CScriptDuplicateMovieClip, Cexpr_call)
IMPLEMENT_DYNAMIC(CScriptEval, Cexpr_call)
IMPLEMENT_DYNAMIC(CScriptFSCommand, Cexpr_call)
IMPLEMENT_DYNAMIC(CScriptGetProperty, Cexpr_call)
IMPLEMENT_DYNAMIC(CScriptGetTimer, Cexpr_call)
IMPLEMENT_DYNAMIC(CScriptGetUrl, Cexpr_call)
IMPLEMENT_DYNAMIC(CScriptGoToAndPlay, Cexpr_call)
IMPLEMENT_DYNAMIC(CScriptGoToAndStop, Cexpr_call)
IMPLEMENT_DYNAMIC(CScriptLoadMovie, Cexpr_call)
IMPLEMENT_DYNAMIC(CScriptLoadVariables, Cexpr_call)
IMPLEMENT_DYNAMIC(CScriptLoadVariablesNum, Cexpr_call)
IMPLEMENT_DYNAMIC(CScriptNextFrame, Cexpr_call)
IMPLEMENT_DYNAMIC(CScriptPlayMovie, Cexpr_call)
IMPLEMENT_DYNAMIC(CScriptPrevFrame, Cexpr_call)
IMPLEMENT_DYNAMIC(CScriptPrint, Cexpr_call)
IMPLEMENT_DYNAMIC(CScriptSetProperty, Cexpr_call)
IMPLEMENT_DYNAMIC(CScriptStartDrag, Cexpr_call)
IMPLEMENT_DYNAMIC(CScriptStopDrag, Cexpr_call)
IMPLEMENT_DYNAMIC(CScriptStopMovie, Cexpr_call)
IMPLEMENT_DYNAMIC(CScriptStopSounds, Cexpr_call)
IMPLEMENT_DYNAMIC(CScriptToggleQuality, Cexpr_call)
IMPLEMENT_DYNAMIC(CScriptUnloadMovie, Cexpr_call)
IMPLEMENT_DYNAMIC(CScriptSuper, Cexpr_call)
IMPLEMENT_DYNAMIC(Cexpr_new, Cexpr)
IMPLEMENT_DYNAMIC(Cexpr_newArray, Cexpr_new)
IMPLEMENT_DYNAMIC(Cexpr_newColor, Cexpr_new)
IMPLEMENT_DYNAMIC(Cexpr_newContextMenu, Cexpr_new)
IMPLEMENT_DYNAMIC(Cexpr_newContextMenuItem, Cexpr_new)
IMPLEMENT_DYNAMIC(Cexpr_newDate, Cexpr_new)
IMPLEMENT_DYNAMIC(Cexpr_newError, Cexpr_new)
IMPLEMENT_DYNAMIC(Cexpr_newLoadVars, Cexpr_new)
IMPLEMENT_DYNAMIC(Cexpr_newMovieClip, Cexpr_new)
IMPLEMENT_DYNAMIC(Cexpr_newMovieClipLoader, Cexpr_new)
IMPLEMENT_DYNAMIC(Cexpr_newNetConnection, Cexpr_new)
IMPLEMENT_DYNAMIC(Cexpr_newNetStream, Cexpr_new)
IMPLEMENT_DYNAMIC(Cexpr_newObject, Cexpr_new)
IMPLEMENT_DYNAMIC(Cexpr_newPrintJob, Cexpr_new)
IMPLEMENT_DYNAMIC(Cexpr_newSound, Cexpr_new)
IMPLEMENT_DYNAMIC(Cexpr_newString, Cexpr_new)
IMPLEMENT_DYNAMIC(Cexpr_newTextFormat, Cexpr_new)
IMPLEMENT_DYNAMIC(Cexpr_newXML, Cexpr_new)
IMPLEMENT_DYNAMIC(Cexpr_newXMLSocket, Cexpr_new)
IMPLEMENT_DYNAMIC(Cexpr_newIntrinsicClass, Cexpr_new)
IMPLEMENT_DYNAMIC(Cexpr_newFunction, Cexpr_new)
IMPLEMENT_DYNAMIC(Cexpr_newObjectProperty, Cexpr_new)
IMPLEMENT_DYNAMIC(Cexpr_newObjectArray, Cexpr_new)

// ---------------------------------------------------------------------------
// Cexpr_call

Cexpr_call::Cexpr_call(int nLine, Cexpr* pCallee, Citems* pArguments)
    : Cexpr_call(nLine, kExprCall, pCallee, pArguments)
{
}

Cexpr_call::Cexpr_call(int nLine, int nKind, Cexpr* pCallee, Citems* pArguments)
    : Cexpr(nLine, nKind), m_pCallee(pCallee), m_pArguments(pArguments)
{
}

Cexpr_call::~Cexpr_call()
{
    QxDeleteOwned(m_pCallee, m_pArguments);
}

void Cexpr_call::ShowTree(CTreeCtrl* pTree, HTREEITEM hParent)
{
    QxShowNode(*this, pTree, hParent, QxExpand::Yes, m_pCallee, m_pArguments);
}

void Cexpr_call::GetRootName(CString& strName) const
{
    strName.Empty();
    if (m_pCallee && m_pCallee->IsIdentifier())
        m_pCallee->GetText(strName);
    else if (m_pCallee)
        m_pCallee->GetRootName(strName);
}

void Cexpr_call::GetMemberName(CString& strName) const
{
    strName.Empty();
    if (m_pCallee && m_pCallee->IsIdentifier())
        m_pCallee->GetText(strName);
    else if (m_pCallee)
        m_pCallee->GetMemberName(strName);
}

void Cexpr_call::CollectNames(CStringArray& names) const
{
    if (m_pCallee)
        m_pCallee->CollectNames(names);
}

// ---------------------------------------------------------------------------
// CUserDefinedCall

CUserDefinedCall::CUserDefinedCall(int nLine, Cexpr* pCallee, Citems* pArguments, CJSCompiler* pCompiler)
    : Cexpr_call(nLine, kExprUserDefinedCall, pCallee, pArguments), m_pCompiler(pCompiler)
{
}

int CUserDefinedCall::IsCallOfNew() const
{
    return GetCallee() && GetCallee()->IsNew();
}

void CUserDefinedCall::GetText(CString& strText) const
{
    strText.Empty();
    if (GetCallee())
        GetCallee()->GetText(strText);
}

// ---------------------------------------------------------------------------
// Cexpr_new and the construction classes

Cexpr_new::Cexpr_new(int nLine, Cexpr* pClass, Citems* pArguments)
    : Cexpr(nLine, kExprNew), m_pClass(pClass), m_pArguments(pArguments)
{
}

Cexpr_new::~Cexpr_new()
{
    QxDeleteOwned(m_pClass, m_pArguments);
}

void Cexpr_new::ShowTree(CTreeCtrl* pTree, HTREEITEM hParent)
{
    QxShowNode(*this, pTree, hParent, QxExpand::No, QxUnder{"expression 1", m_pClass}, QxUnder{"args", m_pArguments});
}

int Cexpr_new::IsNewWithTypeParameters() const
{
    return m_pClass && m_pClass->HasTypeParameters();
}

int Cexpr_new::IsNewOfAsClass() const
{
    return m_pClass && m_pClass->IsAsClass();
}

Cexpr_newIntrinsicClass::Cexpr_newIntrinsicClass(int nLine, const CString& strClassName, Cexpr* pClass,
                                                 Citems* pArguments)
    : Cexpr_new(nLine, pClass, pArguments)
{
    m_strClassName = strClassName;
}

Cexpr_newFunction::Cexpr_newFunction(int nLine, Cexpr* pClass, Citems* pArguments)
    : Cexpr_new(nLine, pClass, pArguments)
{
}

Cexpr_newFunction::Cexpr_newFunction(int nLine, const CString& strFunctionName, Cexpr* pClass, Citems* pArguments)
    : Cexpr_new(nLine, pClass, pArguments), m_strFunctionName(strFunctionName)
{
}

Cexpr_newObjectProperty::Cexpr_newObjectProperty(int nLine, Cexpr* pClass, Citems* pArguments)
    : Cexpr_new(nLine, pClass, pArguments)
{
}

Cexpr_newObjectArray::Cexpr_newObjectArray(int nLine, Cexpr* pClass, Citems* pArguments)
    : Cexpr_new(nLine, pClass, pArguments)
{
}
