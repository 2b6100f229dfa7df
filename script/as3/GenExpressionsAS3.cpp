// The helpers the ActionScript 3 code of expressions shares (see
// GenExpressionsAS3.h).
#include "script/as3/GenExpressionsAS3.h"

#include "script/abc/AbcNames.h"
#include "script/as3/AbcDocument.h"
#include "script/as3/SymbolHolder.h"
#include "script/tree/SyntaxTree.h"
#include "swf/Avm2Opcodes.h"
#include "script/as3/AbcModule.h"

CString QxAbcExpectedType(Cexpr* pExpression)
{
    const Cexpr::CTypeState* pState = pExpression ? pExpression->FindTypeState() : nullptr;
    return pState ? pState->m_strExpectedType : CString();
}

CString QxAbcExpectedPackage(Cexpr* pExpression)
{
    const Cexpr::CTypeState* pState = pExpression ? pExpression->FindTypeState() : nullptr;
    return pState ? pState->m_strExpectedPackage : CString();
}

CString QxAbcStaticType(CAbcModule* pWriter, Cexpr* pExpression)
{
    CString strType;
    CString strPackage;
    if (pExpression)
        pExpression->GetStaticType(pWriter, strType, strPackage);
    return strType;
}

bool QxAbcIsNumberType(const CString& type)
{
    return type == "int" || type == "uint" || type == "Number";
}

Cfunction_general* QxAbcCurrentFunction(CAbcModule* pWriter)
{
    return pWriter ? pWriter->GetAbcFunction() : nullptr;
}

void QxAbcEmitStoreConversion(CAbcModule* pWriter, const CString& strType, const CString& strPackage,
                              const CString& strSource, int bForced)
{
    const bool unknown = strSource.IsEmpty() || strSource == "*";
    auto skip = [&](std::initializer_list<const char*> sources) {
        if (bForced)
            return false;
        for (const char* source : sources)
            if (strSource == source)
                return true;
        return false;
    };
    if (strType.IsEmpty() || strType == "*") {
        if (!bForced && strSource == "*")
            return;
        pWriter->EmitOp(kAvm2CoerceA);
    } else if (strType == "uint") {
        if (!skip({"", "*", "uint"}))
            pWriter->EmitOp(kAvm2ConvertU);
    } else if (strType == "int") {
        if (!skip({"", "*", "int"}))
            pWriter->EmitOp(kAvm2ConvertI);
    } else if (strType == "Number") {
        if (!skip({"", "*", "Number"}))
            pWriter->EmitOp(kAvm2ConvertD);
    } else if (strType == "String") {
        if (!skip({"", "*", "String"}))
            pWriter->EmitOp(kAvm2CoerceS);
    } else if (strType == "Boolean") {
        if (!skip({"", "*", "Boolean"}))
            pWriter->EmitOp(kAvm2ConvertB);
    } else if (strPackage.IsEmpty()) {
        if (bForced || (!unknown && strSource != strType))
            pWriter->EmitOpPublicName(kAvm2Coerce, strType);
    } else if (bForced || (strSource != "*" && strSource != strType)) {
        pWriter->EmitOpPackageName(kAvm2Coerce, strPackage, strType);
    }
}

void QxAbcGenerateOperand(CAbcModule* pWriter, Cexpr* pOperand)
{
    if (!pOperand)
        return;
    if (pOperand->IsConditional())
        pOperand->SetExpectedType("*", CString(), 0);
    if (pOperand->IsAssignment())
        pOperand->MarkResultUsed();
    pOperand->GenerateAbc(pWriter);
}

void QxAbcEmitConditionBranch(CAbcModule* pWriter, int nTarget, int nBackward, int nForward)
{
    const int nPosition = pWriter->GetCodePosition();
    if (nTarget <= nPosition)
        pWriter->EmitOpInt(nBackward, nTarget - (nPosition + 4));
    else
        pWriter->EmitOpInt(nForward, 0);
}

CAbcForwardJump::CAbcForwardJump(CAbcModule* pWriter, int nOpcode) : m_pWriter(pWriter)
{
    pWriter->EmitOpInt(nOpcode, 0);
    m_nAfter = pWriter->GetCodePosition();
}

void CAbcForwardJump::Land()
{
    m_pWriter->PatchS24(m_nAfter - 3, m_pWriter->GetCodePosition() - m_nAfter);
}

int QxAbcIndexNamespaceSet(CAbcModule* pWriter, Cexpr* pObject)
{
    return pWriter->GetNssetIndex(pObject, kAbcNssetArray);
}

void QxWarnUnknownMember(CAbcModule* pWriter, const Cjs_element& node, Cexpr* pObject, const CString& strName,
                         BOOL bMethod)
{
    CAbcDocument* pDoc = pWriter->GetAbcDocument();
    if (!pDoc || !pObject || pObject->IsClassReference() || strName.IsEmpty())
        return;
    const CString strObject = pObject->IsIdentifier() ? QxTextOf(pObject) : CString();
    if (strObject == "this" || strObject == "super")
        return;
    CString strClass;
    CString strPackage;
    pObject->GetStaticType(pWriter, strClass, strPackage);
    if (strClass.IsEmpty())
        return;
    const CSymbolHolder* pTable = pDoc->FindSymbolHolder(strPackage, strClass);
    if (!pTable || !pTable->LacksMember(strName))
        return;
    CString where = pWriter->m_strAbcClass;
    if (where.IsEmpty())
        where = "frame script";
    else if (!pWriter->m_strAbcPackage.IsEmpty())
        where = pWriter->m_strAbcPackage + "." + where;
    CString text;
    text.Format("Warning: %s, line %d: %s has no %s '%s'.", where.GetString(), node.GetLineNumber(),
                (strPackage.IsEmpty() ? strClass : strPackage + "." + strClass).GetString(),
                bMethod ? "method" : "property", strName.GetString());
    pWriter->ReportAbcWarning(text);
}
