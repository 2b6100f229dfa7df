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

#include <vector>

namespace {

// The record (see CSwfActionBuffer::BeginDefineFunction), then the body;
// the record's code size is set once the body is written.
void WriteDefineFunction(CSwfActionBuffer* pWriter, Cjs_element* pOwner, const CString& strName,
                         Cfunction_args* pParameters, Cstmt_list* pBody)
{
    std::vector<CString> parameters;
    for (int i = 0; pParameters && i < pParameters->GetCount(); ++i)
        parameters.push_back(pParameters->GetAt(i)->m_Text);
    const int mark = pWriter->BeginDefineFunction(strName, parameters);
    {
        // A break in the body never leaves a loop around the definition.
        CQxJumpScope barrier(CQxJumpScope::kBarrier);
        QxGenStatementList(pOwner, pBody, pWriter);
    }
    pWriter->EndDefineFunction(mark, pOwner->GetLineNumber());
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
