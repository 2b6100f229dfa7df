// The call of a function named by a plain identifier, f(a, b):
// findpropstrict of its public name, the arguments, callproperty. Calls of
// members, of computed callees and the coercion of arguments to the
// parameter types are not here; a call of any other callee is a fault of
// the export.
#include "script/tree/SyntaxTree.h"
#include "swf/Avm2Opcodes.h"
#include "swf/ExportSwf.h"

void Cexpr_call::GenerateAbc(CExportSwf* pWriter)
{
    if (!m_pCallee || !m_pCallee->IsIdentifier()) {
        pWriter->ReportAbcFault("This kind of call is not compiled to ActionScript 3 yet.");
        return;
    }
    CString name;
    m_pCallee->GetText(name);
    pWriter->EmitOpPublicName(kAvm2FindPropStrict, name);
    const int count = m_pArguments ? m_pArguments->GetCount() : 0;
    for (int i = 0; i < count; ++i)
        if (Cexpr* pArgument = m_pArguments->GetAt(i))
            pArgument->GenerateAbc(pWriter);
    pWriter->EmitOpPublicNameArgs(kAvm2CallProperty, name, count);
}
