// ActionScript 1/2 code of member access (object.name), element access
// (object[expression]), the target:variable path, and new: ActionGetMember
// reads, dotted and colon paths built as strings at run time,
// ActionNewObject and ActionNewMethod, and the player-6 and player-7 marks
// of the objects and classes older players lack.
#include "script/as12/GenCalls.h"

#include "script/as12/GenSupport.h"
#include "script/tree/SyntaxTree.h"
#include "swf/SwfActionBuffer.h"
#include "swf/SwfActionCodes.h"

namespace {

CString LoweredText(const Cexpr* pExpression)
{
    CString strText;
    if (pExpression)
        pExpression->GetText(strText);
    strText.MakeLower();
    return strText;
}

// Members of Stage that only player 6 has.
bool IsVersion6StageMember(const CString& lowered)
{
    return lowered == "align" || lowered == "height" || lowered == "width" || lowered == "scalemode" ||
           lowered == "showmenu" || lowered == "onresize";
}

// The player-6 marks of a member access, then the object's value and the
// member's name: what ActionGetMember and ActionNewMethod take.
void GenerateObjectAndMember(CSwfActionBuffer* pWriter, Cexpr* pObject, Cexpr* pMember)
{
    if (pObject && pObject->IsIdentifier()) {
        const CString strObject = LoweredText(pObject);
        if (pMember && pMember->IsIdentifier() && strObject == "stage" && IsVersion6StageMember(LoweredText(pMember)))
            QxMarkNeedsVersion6(pWriter);
        if (strObject == "system" || strObject == "sharedobject" || strObject == "_global")
            QxMarkNeedsVersion6(pWriter);
    }
    QxGenerateOperand(pWriter, pObject);
    if (pMember)
        pMember->GenerateMemberName(pWriter);
}

// The path forms (a.b, clip:score) are built from names only.
bool IsPathObject(const Cexpr* pObject)
{
    return pObject && (pObject->m_nKind == kExprObjectProperty || pObject->m_nKind == kExprIdentifier);
}

} // namespace

// ---------------------------------------------------------------------------
// object.member

// Whatever the object is (a name, a chain, an element, a call's result, a
// literal, an operation in parentheses), its value is read and the member
// taken from it, so that the expression always leaves one value.
void Cexpr_object_property::GenerateActions(CSwfActionBuffer* pWriter)
{
    pWriter->SetGenerationLine(m_nLine);
    GenerateObjectAndMember(pWriter, m_pObject, m_pMember);
    pWriter->WriteAction(kActionGetMember);
}

void Cexpr_object_property::GenerateMemberReference(CSwfActionBuffer* pWriter)
{
    GenerateObjectAndMember(pWriter, m_pObject, m_pMember);
}

// The dotted path as a string: object path, ".", member path.
void Cexpr_object_property::GenerateMemberPath(CSwfActionBuffer* pWriter)
{
    if (!IsPathObject(m_pObject))
        return;
    m_pObject->GenerateMemberPath(pWriter);
    pWriter->PushPooledStringLiteral(".");
    pWriter->WriteAction(kActionStringAdd);
    if (m_pMember)
        m_pMember->GenerateMemberPath(pWriter);
    pWriter->WriteAction(kActionStringAdd);
}

// ---------------------------------------------------------------------------
// object[index]

void Cexpr_object_array::GenerateActions(CSwfActionBuffer* pWriter)
{
    pWriter->SetGenerationLine(m_nLine);
    QxGenerateOperand(pWriter, m_pLeft);
    if (m_pRight) {
        {
            CKeepValueOperand keep(pWriter);
            m_pRight->GenerateValueActions(pWriter);
        }
        m_pRight->GenerateGetVariable(pWriter);
    }
    pWriter->WriteAction(kActionGetMember);
}

// ---------------------------------------------------------------------------
// target:variable

// The path string target ":" variable; an assignment sets the variable it
// names with ActionSetVariable.
void Cexpr_object_variable::GenerateActions(CSwfActionBuffer* pWriter)
{
    pWriter->SetGenerationLine(m_nLine);
    if (!IsPathObject(m_pObject))
        return;
    m_pObject->GenerateMemberPath(pWriter);
    pWriter->PushPooledStringLiteral(":");
    pWriter->WriteAction(kActionStringAdd);
    if (m_pVariable)
        m_pVariable->GenerateMemberPath(pWriter);
    pWriter->WriteAction(kActionStringAdd);
}

// Read as a value, the variable the path names.
void Cexpr_object_variable::GenerateGetVariable(CSwfActionBuffer* pWriter)
{
    if (IsPathObject(m_pObject))
        pWriter->WriteAction(kActionGetVariable);
}

// ---------------------------------------------------------------------------
// new

// The arguments (last first) and their count, the class's name, and
// ActionNewObject. The new object stays on the stack, also as a statement.
void Cexpr_new::GenerateActions(CSwfActionBuffer* pWriter)
{
    pWriter->SetGenerationLine(m_nLine);
    QxGenerateArgumentList(pWriter, m_pArguments);
    if (m_pClass)
        m_pClass->GenerateValueActions(pWriter);
    pWriter->WriteAction(kActionNewObject);
}

void Cexpr_newTextFormat::GenerateActions(CSwfActionBuffer* pWriter)
{
    Cexpr_new::GenerateActions(pWriter);
    QxMarkNeedsVersion6(pWriter);
}

void Cexpr_newLoadVars::GenerateActions(CSwfActionBuffer* pWriter)
{
    Cexpr_new::GenerateActions(pWriter);
    QxMarkNeedsVersion6(pWriter);
}

#define QX_NEW_NEEDS_VERSION7(class_name)                 \
    void class_name::GenerateActions(CSwfActionBuffer* pWriter) \
    {                                                     \
        Cexpr_new::GenerateActions(pWriter);              \
        QxMarkNeedsVersion7(pWriter);                     \
    }

QX_NEW_NEEDS_VERSION7(Cexpr_newContextMenu)
QX_NEW_NEEDS_VERSION7(Cexpr_newContextMenuItem)
QX_NEW_NEEDS_VERSION7(Cexpr_newMovieClipLoader)
QX_NEW_NEEDS_VERSION7(Cexpr_newPrintJob)
QX_NEW_NEEDS_VERSION7(Cexpr_newError)
QX_NEW_NEEDS_VERSION7(Cexpr_newNetStream)
QX_NEW_NEEDS_VERSION7(Cexpr_newNetConnection)

// new a.B(...): the arguments, the object a and the name B, ActionNewMethod.
void Cexpr_newObjectProperty::GenerateActions(CSwfActionBuffer* pWriter)
{
    pWriter->SetGenerationLine(m_nLine);
    Cexpr* pClass = GetClassExpression();
    QxGenerateArgumentList(pWriter, GetConstructionArguments());
    if (pClass)
        pClass->GenerateMemberReference(pWriter);
    pWriter->WriteAction(kActionNewMethod);
    QxMarkNeedsVersion6(pWriter);
    if (pClass && pClass->GetObject() && pClass->GetMember() && LoweredText(pClass->GetObject()) == "textfield" &&
        LoweredText(pClass->GetMember()) == "stylesheet")
        QxMarkNeedsVersion7(pWriter);
}
