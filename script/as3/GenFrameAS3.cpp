// The method frame of ActionScript 3 code: how a compiled body (a frame
// script, a class's static statements, a function, a function literal, a
// class constructor, a class method) becomes the code of its method record
// on both passes of an export.
//
// A body starts with its receiver as a scope (not in a function literal,
// which runs in the scopes it was created in), its parameters in registers
// 1 to n, and, when it needs one, an activation object that holds its
// locals as slots: a with statement, a try statement, a function literal
// or a nested function all need one. Then come the defaults of its locals,
// the statements, and a closing returnvoid wherever control can still reach
// the end.
//
// The first pass keeps the body's numbers (local count, stack and scope
// need) in the method record and files the exception records; both passes
// emit the same code into the body's own buffer, so every offset is the
// same on both.
#include "script/as3/GenSupportAS3.h"

#include "script/as3/AbcDocument.h"
#include "script/JSCompiler.h"
#include "script/TokenCodes.h"
#include "script/TokenValue.h"
#include "script/abc/AbcNames.h"
#include "script/abc/AbcPools.h"
#include "script/as3/FunctionVariable.h"
#include "script/as3/MethodKindsAS3.h"
#include "script/as3/SymbolHolder.h"
#include "script/as3/TraitsAS3.h"
#include "script/tree/SyntaxTree.h"
#include "swf/Avm2Opcodes.h"
#include "script/as3/AbcModule.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

// ---------------------------------------------------------------------------
// Shared helpers

int QxAbcJumpForward(CAbcModule* pWriter, int opcode)
{
    pWriter->EmitOpInt(opcode, 0);
    return pWriter->GetCodePosition();
}

void QxAbcPatchJump(CAbcModule* pWriter, int positionAfter, int target)
{
    pWriter->PatchS24(positionAfter - 3, target - positionAfter);
}

void QxAbcJumpBack(CAbcModule* pWriter, int opcode, int target)
{
    const int at = pWriter->GetCodePosition();
    pWriter->EmitOpInt(opcode, target - (at + 4));
    pWriter->GetCodePosition();
}

int QxAbcLabel(CAbcModule* pWriter)
{
    const int at = pWriter->GetCodePosition();
    pWriter->EmitOp(kAvm2Label);
    return at;
}

void QxAbcEmitConversion(CAbcModule* pWriter, const CString& typeName, const CString& package)
{
    if (typeName.IsEmpty() || typeName == "*")
        pWriter->EmitOp(kAvm2CoerceA);
    else if (typeName == "uint")
        pWriter->EmitOp(kAvm2ConvertU);
    else if (typeName == "String")
        pWriter->EmitOp(kAvm2CoerceS);
    else if (typeName == "Number")
        pWriter->EmitOp(kAvm2ConvertD);
    else if (typeName == "Boolean")
        pWriter->EmitOp(kAvm2ConvertB);
    else if (typeName == "int")
        pWriter->EmitOp(kAvm2ConvertI);
    else
        pWriter->EmitOpPackageName(kAvm2Coerce, package, typeName);
}

CMethodInfoAS3* QxAbcFindMethodOfFunction(CAbcModule* pWriter, const Cfunction_general* pFunction)
{
    const CAbcConstantPools* pPools = pWriter->GetAbcPools();
    if (!pPools || !pFunction)
        return nullptr;
    for (int i = 0; i < pPools->GetRecordCount(CAbcConstantPools::kMethods); ++i) {
        auto* pMethod = dynamic_cast<CMethodInfoAS3*>(pPools->GetRecord(CAbcConstantPools::kMethods, i));
        if (pMethod && pMethod->IsFunction() && pMethod->GetFunctionNode() == pFunction)
            return pMethod;
    }
    return nullptr;
}

void QxAbcRestoreScopes(CAbcModule* pWriter)
{
    if (pWriter->m_bAbcReceiverScope) {
        pWriter->EmitOp(kAvm2GetLocal0);
        pWriter->EmitOp(kAvm2PushScope);
    }
    if (pWriter->m_nAbcActivationRegister >= 0) {
        pWriter->EmitGetLocal(pWriter->m_nAbcActivationRegister);
        pWriter->EmitOp(kAvm2PushScope);
    }
    for (const auto& [r, bWith] : pWriter->m_AbcScopeRegisters) {
        pWriter->EmitGetLocal(r);
        pWriter->EmitOp(bWith ? kAvm2PushWith : kAvm2PushScope);
    }
}

bool QxAbcStatementEnds(const Cstmt* pStatement)
{
    if (!pStatement)
        return false;
    if (pStatement->IsReturn() || pStatement->m_nKind == kStmtThrow)
        return true;
    if (pStatement->IsBlock()) {
        const int count = pStatement->GetStatementCount();
        return count > 0 && QxAbcStatementEnds(pStatement->GetStatement(count - 1));
    }
    if (const auto* pIf = dynamic_cast<const Cstmt_if*>(pStatement))
        return pIf->GetElse() && QxAbcStatementEnds(pIf->GetThen()) && QxAbcStatementEnds(pIf->GetElse());
    return false;
}

namespace {

// The statements of a list: whether the list's last statement ends it.
bool ListEnds(const Cstmt_list* pList)
{
    return pList && pList->GetCount() > 0 && QxAbcStatementEnds(pList->GetAt(pList->GetCount() - 1));
}

// The activation object's slots: one per parameter and local, named in the
// unnamed package, its slot id the number the local was given.
void BuildActivationTraits(CMethodInfoAS3* pMethod, Cfunction_general* pFunction, CSymbolHolder* pSymbols)
{
    auto* pTraits = new CActivationTraits(pSymbols);
    for (int i = 0; pFunction && i < pFunction->GetVariableCount(); ++i) {
        const CFunctionVariable* pVariable = pFunction->GetVariable(i);
        if (!pVariable || pVariable->m_nRegister <= 0)
            continue;
        auto* pSlot = new CSlotInfoAS3;
        pSlot->m_Name = CQNameAS3(CString(), kAbcNsPackage, pVariable->m_strName, kAbcQName);
        pSlot->m_nTraitKind = kAbcTraitSlot;
        pSlot->m_nSlotId = pVariable->m_nRegister;
        pSlot->m_strValueKind = "valueisname";
        pTraits->AddMember(pSlot);
    }
    pMethod->SetActivationTraits(pTraits);
}

// How a body's frame is laid out.
struct FrameShape
{
    bool bReceiverRegister = true;
    bool bReceiverScope = true;
    bool bFunctionLiteral = false;
};

// The writer's state for one body; the symbol table's current function is
// put back when the body is done.
class FrameScope
{
public:
    FrameScope(CAbcModule* pWriter, CMethodInfoAS3* pMethod, Cfunction_general* pFunction)
        : m_pWriter(pWriter), m_pSymbols(pMethod->GetSymbolTable())
    {
        CString package;
        CString className;
        pMethod->GetNames(package, className);
        pWriter->m_strAbcPackage = package;
        pWriter->m_strAbcClass = className;
        pWriter->m_pAbcSymbols = m_pSymbols;
        pWriter->m_pAbcContainer = pMethod;
        pWriter->m_pAbcMethod = pMethod;
        pWriter->m_pAbcFunction = pFunction;
        if (m_pSymbols) {
            pWriter->m_strAbcNamespaces[0] = m_pSymbols->m_strOpenNamespaceKey;
            pWriter->m_strAbcNamespaces[1] = m_pSymbols->m_strOpenNamespaceName;
            pWriter->m_strAbcNamespaces[2].Empty();
            m_pFormer = m_pSymbols->m_pCurrentFunction;
            m_pSymbols->m_pCurrentFunction = pFunction;
        }
        pWriter->ResetMethodState();
        pWriter->m_nAbcParamCount = 0;
        pWriter->m_nAbcActivationRegister = -1;
        pWriter->m_nAbcActivationScope = -1;
        pWriter->m_bAbcReceiverScope = FALSE;
        pWriter->m_AbcExceptionRecords.clear();
        pWriter->m_AbcJumpTargets.clear();
        pWriter->m_AbcFinallyFrames.clear();
        pWriter->m_AbcPendingLabels.RemoveAll();
        pWriter->m_AbcScopeRegisters.clear();
    }
    ~FrameScope()
    {
        if (m_pSymbols)
            m_pSymbols->m_pCurrentFunction = m_pFormer;
        m_pWriter->m_pAbcFunction = nullptr;
        m_pWriter->m_pAbcMethod = nullptr;
        m_pWriter->m_AbcExceptionRecords.clear();
    }
    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;

private:
    CAbcModule* m_pWriter;
    CSymbolHolder* m_pSymbols;
    Cfunction_general* m_pFormer = nullptr;
};

// A constant with a literal value among the table's script-level names
// (the function's own and its enclosing one's first).
const CFunctionVariable* FindConstant(const CSymbolHolder* pTable, const CString& name, Cfunction_general* pFunction)
{
    const CFunctionVariable* pVariable = pTable ? pTable->FindVariableInScope(name, pFunction) : nullptr;
    return pVariable && pVariable->m_bConst && pVariable->m_nConstKind >= 0 ? pVariable : nullptr;
}

// The constant a default names as NAME or CLASS.NAME: one of the script or
// the class (declared anywhere in it), one a base class declares, or a
// static constant of a class of the movie. Null when it names none.
const CFunctionVariable* FindNamedConstant(CAbcModule* pWriter, CSymbolHolder* pSymbols, Cfunction_general* pFunction,
                                           const CString& name)
{
    CAbcDocument* pDoc = pWriter->GetAbcDocument();
    const int dot = name.Find('.');
    if (dot >= 0) {
        if (!pDoc || !pSymbols)
            return nullptr;
        const CString owner = name.Left(dot);
        const CPackageImport* pImport = pSymbols->FindImport(owner);
        const CString package = pImport ? pImport->m_strPackage : pSymbols->m_strPackageName;
        const CSymbolHolder* pClass = pDoc->FindSymbolHolder(package, owner);
        if (!pClass && !package.IsEmpty())
            pClass = pDoc->FindSymbolHolder(CString(), owner);
        return FindConstant(pClass, name.Mid(dot + 1), nullptr);
    }
    if (const CFunctionVariable* pConstant = FindConstant(pSymbols, name, pFunction))
        return pConstant;
    // An inherited static constant: up the bases of the class.
    CString package = pSymbols ? pSymbols->m_strPackageName : CString();
    CString className = pSymbols ? pSymbols->m_strClassName : CString();
    for (int step = 0; pDoc && !className.IsEmpty() && step < 100; ++step) {
        CString basePackage, baseName;
        if (!pDoc->HasAS3BaseClass(package, className, basePackage, baseName))
            break;
        if (const CFunctionVariable* pConstant =
                FindConstant(pDoc->FindSymbolHolder(basePackage, baseName), name, nullptr))
            return pConstant;
        package = basePackage;
        className = baseName;
    }
    return nullptr;
}

// Puts the value of the constant in place of the optional value; negated,
// the value is a number.
void SetOptionalFromConstant(COptionalAS3& value, const CFunctionVariable& constant, bool bNegated)
{
    double number = 0.0;
    switch (constant.m_nConstKind) {
    case kAbcConstUtf8:
        if (!bNegated) {
            value.m_nKind = kAbcConstUtf8;
            value.m_strValue = constant.m_strConstString;
            return;
        }
        number = std::strtod(constant.m_strConstString.GetString(), nullptr);
        break;
    case kAbcConstInt:
    case kAbcConstUint:
        if (!bNegated) {
            value.m_nKind = constant.m_nConstKind;
            value.m_nIntValue = constant.m_nConstInt;
            value.m_uUintValue = static_cast<DWORD>(constant.m_nConstInt);
            return;
        }
        number = constant.m_nConstKind == kAbcConstUint ? static_cast<double>(static_cast<DWORD>(constant.m_nConstInt))
                                                        : constant.m_nConstInt;
        break;
    case kAbcConstDouble:
        number = constant.m_bConstIsInfinity ? std::numeric_limits<double>::infinity()
                 : constant.m_bConstIsNaN    ? std::numeric_limits<double>::quiet_NaN()
                                             : constant.m_ConstDouble;
        break;
    default:
        value.m_nKind = constant.m_nConstKind;
        return;
    }
    if (bNegated)
        number = -number;
    value.m_nKind = kAbcConstDouble;
    value.m_bNaN = std::isnan(number) ? 1 : 0;
    value.m_bInfinity = std::isinf(number) && number > 0 ? 1 : 0;
    value.m_DoubleValue = number;
}

// The defaults that name a constant the parser could not look up get its
// value; FALSE (reported) for a name that is no constant.
BOOL ResolveNamedDefaults(CAbcModule* pWriter, CMethodInfoAS3* pMethod, Cfunction_general* pFunction)
{
    int optional = 0;
    for (int i = 0; i < pFunction->GetVariableCount(); ++i) {
        const CFunctionVariable* pVariable = pFunction->GetVariable(i);
        if (!pVariable || !pVariable->m_bParameter || pVariable->m_bRest || pVariable->m_nDefaultKind < 0)
            continue;
        const int at = optional++;
        if (pVariable->m_strDefaultName.IsEmpty() || at >= pMethod->GetOptionalCount())
            continue;
        const CFunctionVariable* pConstant =
            FindNamedConstant(pWriter, pMethod->GetSymbolTable(), pFunction, pVariable->m_strDefaultName);
        if (!pConstant) {
            CString name;
            pFunction->GetName(name);
            pWriter->ReportAbcFault("The default value of parameter '" + pVariable->m_strName + "' of function '" +
                                    name + "' is not a constant: '" + pVariable->m_strDefaultName +
                                    "' names no constant with a literal value.");
            return FALSE;
        }
        SetOptionalFromConstant(*pMethod->GetOptional(at), *pConstant, pVariable->m_bDefaultNegated != 0);
    }
    return TRUE;
}

// Registers, receiver scope, activation and the defaults of the locals.
void BeginFunctionFrame(CAbcModule* pWriter, CMethodInfoAS3* pMethod, Cfunction_general* pFunction,
                        const FrameShape& shape)
{
    const int first = shape.bReceiverRegister ? 1 : 0;
    // The parameters from the first register, then the arguments object
    // when the function names it, then the other locals.
    CSymbolHolder* pSymbols = pMethod->GetSymbolTable();
    int reserved = 0;
    if (pSymbols && pFunction) {
        reserved = pSymbols->AssignRegisters(pFunction, first, pWriter->IsFirstPass());
        if (pFunction->m_bUsesArguments)
            ++reserved;
    }
    pWriter->m_nAbcParamCount = reserved;
    // The player keeps only constants as defaults: a parameter whose default
    // is an expression would silently become one the callers must pass.
    for (int i = 0; pFunction && pWriter->IsFirstPass() && i < pFunction->GetVariableCount(); ++i)
        if (const CFunctionVariable* pVariable = pFunction->GetVariable(i);
            pVariable && pVariable->m_bParameter && pVariable->m_bDefaultNotConstant) {
            CString name;
            pFunction->GetName(name);
            pWriter->ReportAbcFault("The default value of parameter '" + pVariable->m_strName + "' of function '" +
                                    name + "' is not a constant (a number, a string, true, false, null, "
                                    "undefined or the name of a constant).");
            break;
        }
    if (pFunction && pWriter->IsFirstPass())
        ResolveNamedDefaults(pWriter, pMethod, pFunction);
    pWriter->BeginLocals(first + reserved, pMethod->GetSymbolTable(), pFunction);
    if (shape.bReceiverScope) {
        pWriter->EmitOp(kAvm2GetLocal0);
        pWriter->EmitOp(kAvm2PushScope);
        pWriter->m_bAbcReceiverScope = TRUE;
    }
    if (pFunction && pFunction->m_bUsesArguments)
        pMethod->m_bNeedArguments = 1;
    if (CAbcModule::HasActivation(pFunction)) {
        if (pWriter->IsFirstPass() || !pMethod->GetActivationTraits())
            BuildActivationTraits(pMethod, pFunction, pMethod->GetSymbolTable());
        pWriter->EmitOp(kAvm2NewActivation);
        pWriter->EmitOp(kAvm2Dup);
        // The activation sits right after the parameters: its register is
        // never one of a local (those are its slots).
        const int r = first + reserved;
        pWriter->MarkRegister(r);
        pWriter->EmitSetLocal(r);
        pWriter->EmitOp(kAvm2PushScope);
        pWriter->m_nAbcActivationRegister = r;
        pWriter->m_nAbcActivationScope = shape.bReceiverScope ? 1 : 0;
        pWriter->EmitActivationDefaults(pMethod->GetSymbolTable(), pFunction);
        // The parameters (and the arguments object) into their slots.
        for (int i = 0; i < pFunction->GetVariableCount(); ++i) {
            const CFunctionVariable* pVariable = pFunction->GetVariable(i);
            if (!pVariable || !(pVariable->m_bParameter || pVariable->m_bArguments) || pVariable->m_nRegister <= 0)
                continue;
            pWriter->EmitOpInt(kAvm2GetScopeObject, pWriter->m_nAbcActivationScope);
            pWriter->EmitGetLocal(pVariable->m_nRegister);
            pWriter->EmitOpInt(kAvm2SetSlot, pVariable->m_nRegister);
        }
    }
    pWriter->EmitLocalDefaults(pMethod->GetSymbolTable(), pFunction);
}

// One statement of a body.
void GenerateStatement(CAbcModule* pWriter, Cstmt* pStatement)
{
    if (!pStatement)
        return;
    pStatement->DiscardCallResult(pStatement);
    pStatement->GenerateAbc(pWriter);
}

bool SameRecord(const CExceptionRecordAS3& a, const CExceptionRecordAS3& b)
{
    if (a.IsFinally() != b.IsFinally() || a.m_nFrom != b.m_nFrom || a.m_nTo != b.m_nTo || a.m_nTarget != b.m_nTarget)
        return false;
    const auto* pA = dynamic_cast<const CCatchAS3*>(&a);
    const auto* pB = dynamic_cast<const CCatchAS3*>(&b);
    return !pA || !pB ||
           (pA->m_strTypeName == pB->m_strTypeName && pA->m_strTypePackage == pB->m_strTypePackage &&
            pA->m_strVariableName == pB->m_strVariableName);
}

// The numbers of a body, kept on the first pass; the exception records
// too. bScript: a script body (no function node).
void FinishBody(CAbcModule* pWriter, CMethodInfoAS3* pMethod, Cfunction_general* pFunction, int extraLocals = 0,
                int minStack = 0)
{
    if (!pWriter->IsFirstPass())
        return;
    const int locals = pWriter->GetHighestRegister() + 1 + extraLocals;
    const int stack = std::max(pWriter->GetMaxStack(), minStack);
    const int scopes = pWriter->GetMaxScopeDepth();
    pMethod->SetLocalCount(locals);
    pMethod->SetScopeDepth(scopes);
    pMethod->SetMaxStack(stack);
    pMethod->m_nMaxScopeDepth = pMethod->m_nInitScopeDepth + scopes;

    // The exception records: the code is the same on both passes, and the
    // block writer reads the records of a body before it writes the body,
    // so they are filed now, replacing those of an earlier collecting pass.
    CScriptContainer* pContainer = pMethod->GetExceptionContainer();
    if (!pContainer && pMethod->IsFunction()) {
        pMethod->m_pExceptionContainer = pMethod;
        pContainer = pMethod;
    }
    if (!pContainer) {
        if (!pWriter->m_AbcExceptionRecords.empty())
            pWriter->ReportAbcFault("A try statement of the ActionScript 3 code has no method to keep its handlers.");
        return;
    }
    // A body compiled again the same way keeps the records it filed (the
    // block writer may hold them while it writes the body).
    std::vector<const CExceptionRecordAS3*> filed;
    for (int i = 0; i < pContainer->GetExceptionRecordCount(); ++i)
        if (pContainer->GetExceptionRecord(i)->m_pOwner == pFunction)
            filed.push_back(pContainer->GetExceptionRecord(i));
    const auto& fresh = pWriter->m_AbcExceptionRecords;
    bool bSame = filed.size() == fresh.size();
    for (size_t i = 0; bSame && i < filed.size(); ++i)
        bSame = SameRecord(*filed[i], *fresh[i]);
    if (bSame) {
        pWriter->m_AbcExceptionRecords.clear();
        return;
    }
    pContainer->RemoveExceptionRecords(pFunction);
    for (auto& pRecord : pWriter->m_AbcExceptionRecords) {
        pRecord->m_pOwner = pFunction;
        if (pRecord->IsFinally())
            pContainer->AddFinally(static_cast<CFinallyAS3*>(pRecord.release()));
        else
            pContainer->AddCatch(static_cast<CCatchAS3*>(pRecord.release()));
    }
    pWriter->m_AbcExceptionRecords.clear();
}

// A body's statements and its closing returnvoid: every statement from
// first to last (exclusive), and the returnvoid when bClose and control can
// reach the end.
void GenerateBodyStatements(CAbcModule* pWriter, Cfunction_general* pFunction, int first, int last, bool bClose)
{
    for (int i = first; i < last; ++i) {
        Cstmt* pStatement = pFunction->GetMember(i);
        if (i == pFunction->GetMemberCount() - 1 && pStatement && pStatement->IsReturn())
            pStatement->MarkFinalReturn();
        GenerateStatement(pWriter, pStatement);
    }
    if (!bClose)
        return;
    const int count = pFunction->GetMemberCount();
    if (count == 0 || !QxAbcStatementEnds(pFunction->GetMember(count - 1)))
        pWriter->EmitOp(kAvm2ReturnVoid);
}

// The first statement that calls the base constructor, or -1.
int FirstSuperCall(const Cfunction_general* pFunction)
{
    for (int i = 0; i < pFunction->GetMemberCount(); ++i)
        if (const Cstmt* pStatement = pFunction->GetMember(i))
            if (pStatement->IsSuperCallStatement())
                return i;
    return -1;
}

} // namespace

// ---------------------------------------------------------------------------
// The four compiled kinds

BOOL CAbcModule::CompileScriptMethod(CMethodInfoAS3* pMethod)
{
    if (!pMethod)
        return FALSE;
    FrameScope frame(this, pMethod, nullptr);
    CSymbolHolder* pSymbols = pMethod->GetSymbolTable();
    const bool bInterface = pSymbols && pSymbols->m_bInterface;
    BeginLocals(1, pSymbols, nullptr);
    if (!bInterface) {
        EmitOp(kAvm2GetLocal0);
        EmitOp(kAvm2PushScope);
        m_bAbcReceiverScope = TRUE;
    }
    if (pMethod->m_bHasExceptionHandling || pMethod->m_bUsesWith || pMethod->m_bContainsXmlFilter ||
        pMethod->m_bContainsFunctionLiteral) {
        if (IsFirstPass() || !pMethod->GetActivationTraits())
            pMethod->SetActivationTraits(new CActivationTraits(pSymbols));
        EmitOp(kAvm2NewActivation);
        EmitOp(kAvm2Dup);
        m_nAbcActivationRegister = AllocRegisterAndStore();
        EmitOp(kAvm2PushScope);
        m_nAbcActivationScope = m_bAbcReceiverScope ? 1 : 0;
    }
    for (int i = 0; i < pMethod->GetStatementCount(); ++i) {
        Cstmt* pStatement = pMethod->GetStatement(i);
        if (pStatement && IsFirstPass())
            pStatement->m_nTopLevel = 1;
        GenerateStatement(this, pStatement);
    }
    EmitOp(kAvm2ReturnVoid);
    if (bInterface && IsFirstPass()) {
        pMethod->SetLocalCount(1);
        pMethod->SetScopeDepth(0);
        pMethod->SetMaxStack(0);
        pMethod->m_nMaxScopeDepth = pMethod->m_nInitScopeDepth;
        return TRUE;
    }
    FinishBody(this, pMethod, nullptr);
    return !HasFailed();
}

BOOL CAbcModule::CompileFunctionMethod(CMethodInfoAS3* pMethod)
{
    if (!pMethod)
        return FALSE;
    pMethod->ResolveFunctionNode();
    Cfunction_general* pFunction = pMethod->GetFunctionNode();
    if (!pFunction) {
        ReportAbcFault("A function of the ActionScript 3 code has no body to compile.");
        return FALSE;
    }
    // The class of a closure inside a class method comes with its record;
    // a frame script's functions have none.
    FrameScope frame(this, pMethod, pFunction);
    FrameShape shape;
    shape.bFunctionLiteral = pFunction->IsFunctionLiteral() != 0;
    shape.bReceiverScope = !shape.bFunctionLiteral;
    BeginFunctionFrame(this, pMethod, pFunction, shape);
    pFunction->GenerateAbcBody(this);
    FinishBody(this, pMethod, pFunction, pFunction->IsAnonymousLiteral() ? 1 : 0);
    return !HasFailed();
}

BOOL CAbcModule::CompileConstructorMethod(CMethodInfoAS3* pMethod)
{
    if (!pMethod)
        return FALSE;
    CSymbolHolder* pSymbols = pMethod->GetSymbolTable();
    if (pSymbols && pSymbols->m_bInterface)
        return TRUE;
    Cfunction_general* pFunction = pMethod->GetFunctionNode();
    FrameScope frame(this, pMethod, pFunction);
    // The implicit super() of a constructor that calls none goes first; the
    // writing pass finds it in place.
    if (pFunction && IsFirstPass() && FirstSuperCall(pFunction) < 0)
        pFunction->AddImplicitSuperCall();
    FrameShape shape;
    shape.bReceiverRegister = shape.bReceiverScope = pFunction && pFunction->GetMemberCount() > 0;
    if (!pFunction)
        shape.bReceiverRegister = shape.bReceiverScope = true;
    BeginFunctionFrame(this, pMethod, pFunction, shape);
    if (!pFunction && shape.bReceiverScope) {
        // A class without a constructor of its own still constructs its base.
        BeginLocals(1, pSymbols, nullptr);
    }
    // The class's instance variables with initial values.
    for (int i = 0; i < pMethod->GetStatementCount(); ++i)
        GenerateStatement(this, pMethod->GetStatement(i));
    // A class bound to a timeline hands the timeline's frame scripts to
    // addFrameScript; the document class also gives the asset manager the
    // movie's application domain first.
    const int scripts = pMethod->GetFrameScriptCount();
    const auto* pConstructor = dynamic_cast<const CClassConstructor*>(pMethod);
    const std::function<int(CAbcModule&)> afterSuper = pConstructor ? pConstructor->m_AfterSuper : nullptr;
    int afterSuperStack = 0;
    auto emitFrameScripts = [&]() {
        if (scripts < 1)
            return;
        EmitOpPublicName(kAvm2FindPropStrict, "addFrameScript");
        for (int i = 0; i < scripts; ++i) {
            const CMethodInfoAS3* pScript = pMethod->GetFrameScript(i);
            // Frame indexes up to 126 as a byte, then as a short.
            const int frame = pScript->m_nFrameIndex;
            if (frame < 127)
                EmitOpInt(kAvm2PushByte, frame);
            else if (frame < 65535)
                EmitOpInt(kAvm2PushShort, frame);
            else
                EmitOpInt(kAvm2PushInt, frame);
            const CQNameAS3& name = pScript->m_Name;
            EmitOpName(kAvm2GetLex, name.m_Ns.m_strName, name.m_Ns.m_nKind, name.m_strName, name.m_nKind);
        }
        EmitOpPublicNameArgs(kAvm2CallPropVoid, "addFrameScript", 2 * scripts);
    };
    // The frame scripts, then the code the build adds after the base's
    // constructor.
    auto emitAfterSuper = [&]() {
        emitFrameScripts();
        if (afterSuper)
            afterSuperStack = afterSuper(*this);
    };
    if (!pFunction) {
        EmitOp(kAvm2GetLocal0);
        EmitOpInt(kAvm2ConstructSuper, 0);
        emitAfterSuper();
        EmitOp(kAvm2ReturnVoid);
        FinishBody(this, pMethod, nullptr, 0, std::max(scripts > 0 ? 1 + 2 * scripts : 0, afterSuperStack));
        return !HasFailed();
    }

    int minStack = 0;
    const CString& docClass = m_pAbcDoc ? m_pAbcDoc->GetAS3DocumentClass() : CString();
    CString docPackage;
    CString docName = docClass;
    const int dot = docClass.ReverseFind('.');
    if (dot >= 0) {
        docPackage = docClass.Left(dot);
        docName = docClass.Mid(dot + 1);
    }
    const bool bDocumentClass = !docClass.IsEmpty() && docName == m_strAbcClass && docPackage == m_strAbcPackage;
    if (!bDocumentClass && scripts < 1 && !afterSuper) {
        pFunction->GenerateAbcBody(this);
    } else {
        pFunction->GenerateAbcDeclarations1(this);
        if (bDocumentClass && m_pAbcDoc && m_pAbcDoc->FindSymbolHolder("qx.core", "AssetManager")) {
            EmitOpPackageName(kAvm2GetLex, "qx.core", "AssetManager");
            EmitOpPublicName(kAvm2GetLex, "loaderInfo");
            EmitOpPublicName(kAvm2GetProperty, "applicationDomain");
            EmitOpPublicName(kAvm2SetProperty, "applicationDomain");
            minStack = 2;
        }
        emitAfterSuper();
        if (scripts > 0)
            minStack = std::max(minStack, 1 + 2 * scripts);
        minStack = std::max(minStack, afterSuperStack);
        pFunction->GenerateAbcDeclarations2(this);
    }
    FinishBody(this, pMethod, pFunction, 0, minStack);
    return !HasFailed();
}

BOOL CAbcModule::CompileClassMethod(CMethodInfoAS3* pMethod)
{
    if (!pMethod)
        return FALSE;
    CSymbolHolder* pSymbols = pMethod->GetSymbolTable();
    if (pSymbols && pSymbols->m_bInterface)
        return TRUE;
    Cfunction_general* pFunction = pMethod->GetFunctionNode();
    if (!pFunction) {
        ReportAbcFault("A method of an ActionScript 3 class has no body to compile.");
        return FALSE;
    }
    FrameScope frame(this, pMethod, pFunction);
    BeginFunctionFrame(this, pMethod, pFunction, FrameShape());
    pFunction->GenerateAbcBody(this);
    FinishBody(this, pMethod, pFunction, 0, pFunction->m_bHasTry ? 3 : 0);
    return !HasFailed();
}

// ---------------------------------------------------------------------------
// The method records' bodies

void CFrameScriptMethod::EmitBody(CAbcModule* pWriter)
{
    pWriter->CompileScriptMethod(this);
    pWriter->WriteAbcCode();
}

void CClassInitMethod::EmitBody(CAbcModule* pWriter)
{
    pWriter->CompileScriptMethod(this);
    pWriter->WriteAbcCode();
}

void CFunctionMethod::EmitBody(CAbcModule* pWriter)
{
    pWriter->CompileFunctionMethod(this);
    pWriter->WriteAbcCode();
}

void CClassConstructor::EmitBody(CAbcModule* pWriter)
{
    pWriter->CompileConstructorMethod(this);
    pWriter->WriteAbcCode();
}

void CClassFunction::EmitBody(CAbcModule* pWriter)
{
    pWriter->CompileClassMethod(this);
    pWriter->WriteAbcCode();
}

// ---------------------------------------------------------------------------
// The function nodes

void Cfunction_declaration::GenerateAbcBody(CAbcModule* pWriter)
{
    GenerateBodyStatements(pWriter, this, 0, GetMemberCount(), true);
}

void Cfunction_declaration::GenerateAbcDeclarations1(CAbcModule* pWriter)
{
    const int split = FirstSuperCall(this);
    GenerateBodyStatements(pWriter, this, 0, std::min(GetMemberCount(), (split < 0 ? 0 : split) + 1), false);
}

void Cfunction_declaration::GenerateAbcDeclarations2(CAbcModule* pWriter)
{
    const int split = FirstSuperCall(this);
    GenerateBodyStatements(pWriter, this, (split < 0 ? 0 : split) + 1, GetMemberCount(), true);
}

void Cfunction_declaration::GenerateAbc(CAbcModule* pWriter)
{
    // A nested function is a closure over the scopes here; its body is
    // compiled as a method of its own.
    CMethodInfoAS3* pMethod = QxAbcFindMethodOfFunction(pWriter, this);
    if (!pMethod) {
        pWriter->ReportAbcFault("A nested function of the ActionScript 3 code has no method record.");
        return;
    }
    if (pWriter->IsFirstPass()) {
        pMethod->m_nInitScopeDepth = (pWriter->m_pAbcMethod ? pWriter->m_pAbcMethod->m_nInitScopeDepth : 0) +
                                     pWriter->GetScopeDepth();
        pMethod->m_nMaxScopeDepth = pMethod->m_nInitScopeDepth + pMethod->m_nBodyScopeDepth;
    }
    // As a statement the function becomes the value of its name when that
    // is a local of the body; else the closure is dropped.
    Cfunction_general* pOuter = pWriter->m_pAbcFunction;
    int r = -1;
    const bool bLocal = pOuter && !m_strName.IsEmpty() && pWriter->FindVariableRegister(m_strName, pOuter, r);
    const bool bSlot = bLocal && CAbcModule::HasActivation(pOuter);
    if (bSlot)
        pWriter->EmitOpInt(kAvm2GetScopeObject, pWriter->m_nAbcActivationScope);
    pWriter->EmitOpMethod(kAvm2NewFunction, pMethod);
    if (bSlot)
        pWriter->EmitOpInt(kAvm2SetSlot, r);
    else if (bLocal)
        pWriter->EmitSetLocal(r);
    else
        pWriter->EmitOp(kAvm2Pop);
}

void Cfunction_declaration::AddImplicitSuperCall()
{
    if (!m_pBody)
        return;
    auto* pCallee = new Cexpr_identifier(m_nLine, CString("super"));
    auto* pCall = new CScriptSuper(m_nLine, pCallee, nullptr);
    m_pBody->InsertAt(0, new Cstmt_expr(m_nLine, pCall));
}

void Cfunction_literalAS3::GenerateAbcBody(CAbcModule* pWriter)
{
    if (m_pLiteralNode)
        m_pLiteralNode->GenerateAbcLiteralBody(pWriter);
}

void Cexpr_literalfunction::GenerateAbcLiteralBody(CAbcModule* pWriter)
{
    const int count = m_pBody ? m_pBody->GetCount() : 0;
    for (int i = 0; i < count; ++i)
        GenerateStatement(pWriter, m_pBody->GetAt(i));
    if (!ListEnds(m_pBody))
        pWriter->EmitOp(kAvm2ReturnVoid);
}

void Cexpr_literalfunction::GenerateAbc(CAbcModule* pWriter)
{
    CMethodInfoAS3* pMethod = QxAbcFindMethodOfFunction(pWriter, m_pFunction);
    if (!pMethod) {
        pWriter->ReportAbcFault("A function literal of the ActionScript 3 code has no method record.");
        pWriter->EmitOp(kAvm2PushNull);
        return;
    }
    if (pWriter->IsFirstPass()) {
        pMethod->m_nInitScopeDepth = (pWriter->m_pAbcMethod ? pWriter->m_pAbcMethod->m_nInitScopeDepth : 0) +
                                     pWriter->GetScopeDepth();
        pMethod->m_nMaxScopeDepth = pMethod->m_nInitScopeDepth + pMethod->m_nBodyScopeDepth;
    }
    pWriter->EmitOpMethod(kAvm2NewFunction, pMethod);
}

void CScriptSuper::GenerateAbc(CAbcModule* pWriter)
{
    pWriter->EmitOp(kAvm2GetLocal0);
    Citems* pArguments = GetArguments();
    const int count = pArguments ? pArguments->GetCount() : 0;
    for (int i = 0; i < count; ++i)
        if (Cexpr* pArgument = pArguments->GetAt(i))
            pArgument->GenerateAbc(pWriter);
    pWriter->EmitOpInt(kAvm2ConstructSuper, count);
}
