// The compile entries of ActionScript 1/2 frame, button and clip scripts:
// each parses its source and lets the trees emit their actions into the SWF
// writer, frame scripts twice (the collecting pass gathers the constant
// pool, then the writer writes it and the actions); and the run of a 3D
// effect script.
#include "script/JSCompiler.h"

#include "app/ZivDoc.h"
#include "swf/ExportSwf.h"
#include "script/tree/SyntaxTree.h"

namespace {

// ActionScript 3: until its table of built-in functions is added, every
// call of a name, a member or an element is a call of a user-defined
// function; the parser builds a plain call for any other callee. (The
// ActionScript 1/2 table is script/as12/GenBuiltins.cpp.)
Cexpr* MakeUserDefinedCall(CJSCompiler* pCompiler, int line, Cexpr* pCallee, Citems* pArgs)
{
    if (!pCallee || !(pCallee->IsIdentifier() || pCallee->IsMemberAccess() || pCallee->IsIndexAccess()))
        return nullptr;
    return new CUserDefinedCall(line, pCallee, pArgs, pCompiler);
}

} // namespace

Cexpr* CActionScriptCompiler::MakeAS3BuiltinCall(CStreamString*, int line, Cexpr* pCallee, Citems* pArgs)
{
    return MakeUserDefinedCall(this, line, pCallee, pArgs);
}

namespace {

// Generates one top-level element into a pass, the generation errors
// pointing at its line.
void GenerateTopLevel(Cjs_element* pElement, CExportSwf* pPass)
{
    pPass->SetGenerationLine(pElement->GetLineNumber());
    pElement->GenerateActions(pPass);
}

} // namespace

int CActionScriptCompiler::CompileActions(const CString& source, CExportSwf0* pWriter)
{
    Parse(source, FALSE, nullptr, nullptr);
    if (m_bError)
        return 0;
    if (pWriter->m_bInitClip) {
        // The DoInitAction block of a clip: once, without a constant pool.
        pWriter->ClearConstantPool();
        for (int i = 0; i < GetInitClipFunctionCount(); ++i)
            GenerateTopLevel(GetInitClipFunction(i), pWriter);
        for (int i = 0; i < GetInitClipBlockCount(); ++i)
            GenerateTopLevel(GetInitClipBlock(i), pWriter);
        pWriter->ClearConstantPool();
        return ReportGenerationErrors(nullptr, pWriter);
    }
    // The collecting pass gathers the strings of the constant pool; the
    // writer then writes the pool (when a string repeats) and the actions.
    pWriter->ClearConstantPool();
    CExportSwf* pFirstPass = m_pDoc ? static_cast<CExportSwf*>(m_pDoc->GetExportSwf1stPass()) : nullptr;
    if (pFirstPass) {
        for (int i = 0; i < GetFunctionCount(); ++i)
            GenerateTopLevel(GetFunction(i), pFirstPass);
        for (int i = 0; i < GetStatementCount(); ++i) {
            Cstmt* pStmt = GetStatement(i);
            pStmt->m_nTopLevel = 1;
            GenerateTopLevel(pStmt, pFirstPass);
        }
    }
    pWriter->WriteActionConstantPool();
    for (int i = 0; i < GetFunctionCount(); ++i)
        GenerateTopLevel(GetFunction(i), pWriter);
    for (int i = 0; i < GetStatementCount(); ++i) {
        Cstmt* pStmt = GetStatement(i);
        pStmt->m_nTopLevel = 1;
        DiscardStatementCallResult(pStmt);
        GenerateTopLevel(pStmt, pWriter);
    }
    pWriter->ClearConstantPool();
    return ReportGenerationErrors(pFirstPass, pWriter);
}

int CActionScriptCompiler::CompileButtonActions(const CString& source, CExportSwf0* pWriter)
{
    Parse(source, FALSE, nullptr, nullptr);
    if (m_bError)
        return 0;
    pWriter->ClearConstantPool();
    for (int i = 0; i < GetFunctionCount(); ++i)
        GenerateTopLevel(GetFunction(i), pWriter);
    const int count = GetStatementCount();
    for (int i = 0; i < count; ++i) {
        Cstmt* pStmt = GetStatement(i);
        pStmt->m_nTopLevel = 1;
        if (i > 0)
            pWriter->MarkActionLength();
        DiscardStatementCallResult(pStmt);
        GenerateTopLevel(pStmt, pWriter);
        // The last record keeps the 0 its handler wrote.
        if (i < count - 1)
            pWriter->PatchActionLength(FALSE);
    }
    pWriter->ClearConstantPool();
    return ReportGenerationErrors(nullptr, pWriter);
}

int CActionScriptCompiler::CompileClipActions(const CString& source, CExportSwf0* pWriter)
{
    Parse(source, FALSE, nullptr, nullptr);
    if (m_bError)
        return 0;
    pWriter->ClearConstantPool();
    pWriter->m_ClipEventFlags = 0;
    for (int i = 0; i < GetStatementCount(); ++i) {
        Cstmt* pStmt = GetStatement(i);
        pStmt->m_nTopLevel = 1;
        pWriter->m_ClipEventFlags |= pStmt->GetEventFlags(pWriter);
        DiscardStatementCallResult(pStmt);
        GenerateTopLevel(pStmt, pWriter);
    }
    pWriter->ClearConstantPool();
    return ReportGenerationErrors(nullptr, pWriter);
}

// The order of the script's #initclip block, or of the block of a file the
// script includes.
int CActionScriptCompiler::GetInitClipOrder(const CString& source, int& order, CZivDoc* pDoc)
{
    Parse(source, FALSE, nullptr, nullptr);
    if (m_bError)
        return 0;
    for (int i = 0; i < GetInitClipBlockCount(); ++i)
        GetInitClipBlock(i)->ProcessDirective(order, pDoc);
    for (int i = 0; i < GetStatementCount(); ++i)
        GetStatement(i)->ProcessDirective(order, pDoc);
    return 1;
}

int CActionScriptCompiler::Execute(C3dEffect* pContext)
{
    if (m_bError)
        return 0;
    for (int i = 0; i < GetFunctionCount(); ++i)
        GetFunction(i)->Evaluate(pContext);
    for (int i = 0; i < GetStatementCount(); ++i) {
        Cstmt* pStmt = GetStatement(i);
        pStmt->m_nTopLevel = 1;
        pStmt->Evaluate(pContext);
    }
    return 1;
}
