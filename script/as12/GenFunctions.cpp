// ActionScript 1/2 code of the function declaration and the function
// literal: one ActionDefineFunction record carrying the name (empty for a
// literal), the parameter names and the body's actions. Parameters reach
// the body by name; a body that runs out without a return returns
// undefined. A declaration leaves nothing on the stack, a literal leaves
// the new function object.
#include "script/as12/GenStatements.h"
#include "script/as12/GenSupport.h"

#include "script/tree/SyntaxTree.h"
#include "swf/SwfActionBuffer.h"
#include "swf/SwfActionCodes.h"

namespace {

// The record: code, length, name, parameter count and names, code size,
// then the body. The code size is written as 0 and set once the body is
// written.
void WriteDefineFunction(CSwfActionBuffer* pWriter, Cjs_element* pOwner, const CString& strName,
                         Cfunction_args* pParameters, Cstmt_list* pBody)
{
    const int parameterCount = pParameters ? pParameters->GetCount() : 0;
    int length = 4 + pWriter->GetStringLength(strName) + 1;
    for (int i = 0; i < parameterCount; ++i)
        length += pWriter->GetStringLength(pParameters->GetAt(i)->m_Text) + 1;

    pWriter->WriteU8(kActionDefineFunction);
    QxGenWriteRecordLength(pWriter, length);
    pWriter->WriteString(strName, TRUE);
    pWriter->WriteU16(parameterCount);
    for (int i = 0; i < parameterCount; ++i)
        pWriter->WriteString(pParameters->GetAt(i)->m_Text, TRUE);
    const int codeSizeField = pWriter->GetLength();
    pWriter->WriteU16(0);
    {
        // A break in the body never leaves a loop around the definition.
        CQxJumpScope barrier(CQxJumpScope::kBarrier);
        QxGenStatementList(pOwner, pBody, pWriter);
    }
    QxGenPatchSize(pWriter, codeSizeField, pWriter->GetLength() - codeSizeField - 2, pOwner->GetLineNumber());
}

} // namespace

void Cfunction_declaration::GenerateActions(CSwfActionBuffer* pWriter)
{
    WriteDefineFunction(pWriter, this, m_strName, m_pParameters, m_pBody);
}

void Cfunction_declaration::GenerateValueActions(CSwfActionBuffer* pWriter)
{
    GenerateActions(pWriter);
}

void Cexpr_literalfunction::GenerateActions(CSwfActionBuffer* pWriter)
{
    WriteDefineFunction(pWriter, this, CString(), m_pParameters, m_pBody);
}
