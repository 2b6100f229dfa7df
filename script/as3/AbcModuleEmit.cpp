// The AVM2 instruction emitter of the ABC module: instructions and their
// operands into the body's code, stack and scope depths, the look-behind
// over the previous instruction, registers, local variables and their
// starting values, and the pending exception records.
#include "script/as3/AbcModule.h"

#include "script/abc/AbcEncoding.h"
#include "script/abc/AbcNames.h"
#include "script/as3/FunctionVariable.h"
#include "script/as3/ScriptContainer.h"
#include "script/as3/SymbolHolder.h"
#include "script/as3/TraitsAS3.h"
#include "script/tree/FunctionGeneral.h"
#include "swf/Avm2Opcodes.h"

#include <cmath>

namespace {

// How an instruction's operands are written.
enum Avm2Operands {
    kAvm2NoOperand,
    kAvm2ByteOperand,        // pushbyte, getscopeobject
    kAvm2ShortOperand,       // pushshort: the 16 bits of the value as a U30
    kAvm2U30Operand,         // a register, slot, count or index
    kAvm2BranchOperand,      // S24 offset
    kAvm2NameOperand,        // multiname index
    kAvm2NameCountOperand,   // multiname index, U30 argument count
    kAvm2StringOperand,      // pushstring, dxns
    kAvm2IntOperand,         // pushint
    kAvm2UintOperand,        // pushuint
    kAvm2DoubleOperand,      // pushdouble
    kAvm2NamespaceOperand,   // pushnamespace
    kAvm2TwoRegisters,       // hasnext2
    kAvm2MethodOperand,      // newfunction
    kAvm2MethodCountOperand, // callstatic
    kAvm2ClassOperand,       // newclass
    kAvm2Unknown,
};

Avm2Operands Avm2OperandsOf(int op)
{
    switch (op) {
    case kAvm2PushByte:
    case kAvm2GetScopeObject:
        return kAvm2ByteOperand;
    case kAvm2PushShort:
        return kAvm2ShortOperand;
    case kAvm2Kill:
    case kAvm2Call:
    case kAvm2Construct:
    case kAvm2ConstructSuper:
    case kAvm2ApplyType:
    case kAvm2NewObject:
    case kAvm2NewArray:
    case kAvm2NewCatch:
    case kAvm2GetLocal:
    case kAvm2SetLocal:
    case kAvm2GetSlot:
    case kAvm2SetSlot:
    case kAvm2GetGlobalSlot:
    case kAvm2SetGlobalSlot:
    case kAvm2IncLocal:
    case kAvm2DecLocal:
    case kAvm2IncLocalI:
    case kAvm2DecLocalI:
        return kAvm2U30Operand;
    case kAvm2GetSuper:
    case kAvm2SetSuper:
    case kAvm2GetDescendants:
    case kAvm2FindPropStrict:
    case kAvm2FindProperty:
    case kAvm2GetLex:
    case kAvm2SetProperty:
    case kAvm2GetProperty:
    case kAvm2InitProperty:
    case kAvm2DeleteProperty:
    case kAvm2Coerce:
    case kAvm2AsType:
    case kAvm2IsType:
        return kAvm2NameOperand;
    case kAvm2CallSuper:
    case kAvm2CallProperty:
    case kAvm2ConstructProp:
    case kAvm2CallPropLex:
    case kAvm2CallSuperVoid:
    case kAvm2CallPropVoid:
        return kAvm2NameCountOperand;
    case kAvm2PushString:
    case kAvm2Dxns:
        return kAvm2StringOperand;
    case kAvm2PushInt:
        return kAvm2IntOperand;
    case kAvm2PushUint:
        return kAvm2UintOperand;
    case kAvm2PushDouble:
        return kAvm2DoubleOperand;
    case kAvm2PushNamespace:
        return kAvm2NamespaceOperand;
    case kAvm2HasNext2:
        return kAvm2TwoRegisters;
    case kAvm2NewFunction:
        return kAvm2MethodOperand;
    case kAvm2CallStatic:
        return kAvm2MethodCountOperand;
    case kAvm2NewClass:
        return kAvm2ClassOperand;
    default:
        break;
    }
    if (op >= kAvm2IfNlt && op <= kAvm2IfStrictNe)
        return kAvm2BranchOperand;
    switch (op) {
    case kAvm2Throw: case kAvm2DxnsLate: case kAvm2Label: case kAvm2LookupSwitch: case kAvm2PushWith:
    case kAvm2PopScope: case kAvm2NextName: case kAvm2HasNext: case kAvm2PushNull: case kAvm2PushUndefined:
    case kAvm2NextValue: case kAvm2PushTrue: case kAvm2PushFalse: case kAvm2PushNaN: case kAvm2Pop:
    case kAvm2Dup: case kAvm2Swap: case kAvm2PushScope: case kAvm2ReturnVoid: case kAvm2ReturnValue:
    case kAvm2NewActivation: case kAvm2GetGlobalScope: case kAvm2ConvertS: case kAvm2EscXElem:
    case kAvm2EscXAttr: case kAvm2ConvertI: case kAvm2ConvertU: case kAvm2ConvertD: case kAvm2ConvertB:
    case kAvm2ConvertO: case kAvm2CheckFilter: case kAvm2CoerceA: case kAvm2CoerceS: case kAvm2AsTypeLate:
    case kAvm2Negate: case kAvm2Increment: case kAvm2Decrement: case kAvm2TypeOf: case kAvm2Not:
    case kAvm2BitNot: case kAvm2IsTypeLate: case kAvm2In: case kAvm2IncrementI: case kAvm2DecrementI:
    case kAvm2NegateI: case kAvm2AddI: case kAvm2SubtractI: case kAvm2MultiplyI:
        return kAvm2NoOperand;
    default:
        break;
    }
    if (op >= kAvm2Add && op <= kAvm2InstanceOf)
        return kAvm2NoOperand;
    if (op >= kAvm2GetLocal0 && op <= kAvm2SetLocal3)
        return kAvm2NoOperand;
    return kAvm2Unknown;
}

// The operand-stack change of an instruction: n its count operand, r the
// names the multiname takes from the stack at run time.
int Avm2StackEffect(int op, int n, int r)
{
    switch (op) {
    case kAvm2GetSuper: case kAvm2GetDescendants: case kAvm2GetProperty: case kAvm2DeleteProperty:
        return -r;
    case kAvm2SetSuper: case kAvm2SetProperty: case kAvm2InitProperty:
        return -2 - r;
    case kAvm2FindPropStrict: case kAvm2FindProperty:
        return 1 - r;
    case kAvm2CallSuper: case kAvm2CallProperty: case kAvm2ConstructProp: case kAvm2CallPropLex:
        return -n - r;
    case kAvm2CallSuperVoid: case kAvm2CallPropVoid:
        return -n - 1 - r;
    case kAvm2Call:
        return -n - 1;
    case kAvm2Construct: case kAvm2CallStatic: case kAvm2ApplyType:
        return -n;
    case kAvm2ConstructSuper:
        return -n - 1;
    case kAvm2NewObject:
        return 1 - 2 * n;
    case kAvm2NewArray:
        return 1 - n;
    case kAvm2IfNlt: case kAvm2IfNle: case kAvm2IfNgt: case kAvm2IfNge: case kAvm2IfEq: case kAvm2IfNe:
    case kAvm2IfLt: case kAvm2IfLe: case kAvm2IfGt: case kAvm2IfGe: case kAvm2IfStrictEq: case kAvm2IfStrictNe:
    case kAvm2SetSlot:
        return -2;
    case kAvm2IfTrue: case kAvm2IfFalse: case kAvm2LookupSwitch: case kAvm2PushWith: case kAvm2PushScope:
    case kAvm2Throw: case kAvm2DxnsLate: case kAvm2NextName: case kAvm2HasNext: case kAvm2NextValue:
    case kAvm2Pop: case kAvm2ReturnValue: case kAvm2SetLocal: case kAvm2SetGlobalSlot: case kAvm2AsTypeLate:
    case kAvm2IsTypeLate: case kAvm2In: case kAvm2AddI: case kAvm2SubtractI: case kAvm2MultiplyI:
    case kAvm2SetLocal0: case kAvm2SetLocal1: case kAvm2SetLocal2: case kAvm2SetLocal3:
        return -1;
    case kAvm2PushNull: case kAvm2PushUndefined: case kAvm2PushByte: case kAvm2PushShort: case kAvm2PushTrue:
    case kAvm2PushFalse: case kAvm2PushNaN: case kAvm2Dup: case kAvm2PushString: case kAvm2PushInt:
    case kAvm2PushUint: case kAvm2PushDouble: case kAvm2PushNamespace: case kAvm2HasNext2:
    case kAvm2NewFunction: case kAvm2NewActivation: case kAvm2NewCatch: case kAvm2GetLex: case kAvm2GetLocal:
    case kAvm2GetGlobalScope: case kAvm2GetScopeObject: case kAvm2GetGlobalSlot:
    case kAvm2GetLocal0: case kAvm2GetLocal1: case kAvm2GetLocal2: case kAvm2GetLocal3:
        return 1;
    default:
        break;
    }
    if (op >= kAvm2Add && op <= kAvm2InstanceOf)
        return -1;
    return 0;
}

// The names a multiname of the kind takes from the stack.
int Avm2RuntimeNameParts(int nameKind)
{
    switch (nameKind) {
    case kAbcRTQName: case kAbcRTQNameA: case kAbcMultinameL: case kAbcMultinameLA:
        return 1;
    case kAbcRTQNameL: case kAbcRTQNameLA:
        return 2;
    default:
        return 0;
    }
}

bool Avm2IsOneOf(int op, std::initializer_list<int> ops)
{
    for (const int o : ops)
        if (o == op)
            return true;
    return false;
}

// The identity of a coerce's type, to tell two coerces apart.
std::string Avm2TypeKey(const CString& ns, int nsKind, const CString& name, int nameKind,
                        const CStringArray* pArgNames = nullptr, const CStringArray* pArgPackages = nullptr)
{
    std::string key = std::to_string(nameKind) + ":" + std::to_string(nsKind) + ":" + std::to_string(ns.GetLength()) +
                      ":" + ns.str() + ":" + name.str();
    if (pArgNames)
        for (int i = 0; i < pArgNames->GetSize(); ++i) {
            const CString package = pArgPackages && i < pArgPackages->GetSize() ? pArgPackages->GetAt(i) : CString();
            key += "\n" + std::to_string(package.GetLength()) + ":" + package.str() + ":" + pArgNames->GetAt(i).str();
        }
    return key;
}

} // namespace

// ---------------------------------------------------------------------------
// Method body state

void CAbcModule::ResetMethodState()
{
    m_AbcCode.clear();
    m_AbcBodyOut.clear();
    m_nLastOp = m_nOpBeforeLast = 0;
    m_nLastOperand = m_nOperandBeforeLast = 0;
    m_nLastLength = 0;
    m_LastCoerceType.clear();
    m_nStackDepth = m_nMaxStack = 0;
    m_nScopeDepth = m_nMaxScopeDepth = m_nPushScopeCount = 0;
    for (bool& used : m_RegisterUsed)
        used = false;
    m_nHighestRegister = 0;
    m_PendingCatches.clear();
    m_pPendingFinally.reset();
    m_bAbcInsideWith = FALSE;
    m_strAbcWithObject.Empty();
    m_nAbcFilterNsset = 0;
    m_bAbcLoopCondition = 0;
}

void CAbcModule::BeginLocals(int count, CSymbolHolder* /*pSymbols*/, Cfunction_general* pFunction)
{
    for (int r = 0; r < count && r < 256; ++r)
        m_RegisterUsed[r] = true;
    int locals = 0;
    if (pFunction)
        for (int i = 0; i < pFunction->GetVariableCount(); ++i) {
            const CFunctionVariable* pVariable = pFunction->GetVariable(i);
            if (!pVariable || pVariable->m_bParameter || pVariable->m_nRegister < 0)
                continue;
            if (pVariable->m_nRegister < 256)
                m_RegisterUsed[pVariable->m_nRegister] = true;
            ++locals;
        }
    m_nHighestRegister = count + locals - 1;
    if (m_nHighestRegister < 0)
        m_nHighestRegister = 0;
    if (m_nHighestRegister > 255)
        ReportAbcFault("A method of the ActionScript 3 code needs more than 256 local registers.");
}

int CAbcModule::GetCodePosition()
{
    // Code a caller has seen end may be a branch target: the look-behind
    // starts afresh.
    ForgetLastInstruction();
    return static_cast<int>(m_AbcCode.size());
}

void CAbcModule::PatchS24(int position, int value)
{
    if (position < 0 || position + 3 > static_cast<int>(m_AbcCode.size())) {
        ReportAbcFault("The ActionScript 3 code patched a branch outside its method.");
        return;
    }
    QxAbcStoreS24(&m_AbcCode[static_cast<size_t>(position)], value);
}

void CAbcModule::EmitS24(int value)
{
    QxAbcAppendS24(m_AbcCode, value);
    ForgetLastInstruction();
}

void CAbcModule::EmitU30(DWORD value)
{
    QxAbcAppendU30(m_AbcCode, value);
    ForgetLastInstruction();
}

void CAbcModule::ForgetLastInstruction()
{
    m_nLastOp = m_nOpBeforeLast = 0;
    m_nLastOperand = m_nOperandBeforeLast = 0;
    m_nLastLength = 0;
    m_LastCoerceType.clear();
}

void CAbcModule::UndoLastInstruction()
{
    if (m_nLastLength <= 0 || m_nLastLength > static_cast<int>(m_AbcCode.size()))
        return;
    m_AbcCode.resize(m_AbcCode.size() - static_cast<size_t>(m_nLastLength));
    m_nLastOp = m_nOpBeforeLast;
    m_nLastOperand = m_nOperandBeforeLast;
    // What came before is not known any more: nothing further is taken back.
    m_nOpBeforeLast = 0;
    m_nOperandBeforeLast = 0;
    m_nLastLength = 0;
    m_LastCoerceType.clear();
}

// ---------------------------------------------------------------------------
// Emit

int CAbcModule::Emit(int opcode, const CString& ns, int nsKind, const CString& name, int nameKind, int nssetIndex,
                     double number, CObject* pRecord)
{
    const int n = static_cast<int>(number);
    const Avm2Operands operands = Avm2OperandsOf(opcode);
    if (operands == kAvm2Unknown) {
        CString text;
        text.Format("The ActionScript 3 code asked for the unknown instruction 0x%02X.", opcode);
        ReportAbcFault(text);
        return n;
    }
    if ((ns == "private" || QxIsFilePrivatePackage(ns)) && nsKind == kAbcNsPackage)
        nsKind = kAbcNsPrivate;
    const bool hasName = operands == kAvm2NameOperand || operands == kAvm2NameCountOperand;
    std::string coerceType;
    if (opcode == kAvm2Coerce)
        coerceType = Avm2TypeKey(ns, nsKind, name, nameKind);

    // The look-behind: conversions the value already has are not written.
    const int last = m_nLastOp;
    switch (opcode) {
    case kAvm2ConvertI:
        if (Avm2IsOneOf(last, {kAvm2PushByte, kAvm2PushShort, kAvm2PushInt, kAvm2ConvertI, kAvm2BitNot, kAvm2LShift,
                               kAvm2RShift, kAvm2BitAnd, kAvm2BitOr, kAvm2BitXor, kAvm2IncrementI, kAvm2DecrementI}))
            return n;
        break;
    case kAvm2ConvertU:
        if (Avm2IsOneOf(last, {kAvm2ConvertU, kAvm2URShift}))
            return n;
        break;
    case kAvm2ConvertD:
        if (Avm2IsOneOf(last, {kAvm2ConvertD, kAvm2IncLocal, kAvm2DecLocal, kAvm2Modulo}))
            return n;
        break;
    case kAvm2ConvertB:
        if (Avm2IsOneOf(last, {kAvm2PushTrue, kAvm2PushFalse, kAvm2DeleteProperty, kAvm2ConvertB, kAvm2Not}) ||
            (last >= kAvm2Equals && last <= kAvm2In))
            return n;
        break;
    case kAvm2Coerce:
        if (last == kAvm2Coerce && m_LastCoerceType == coerceType)
            return n;
        break;
    case kAvm2CoerceA:
        if (last == kAvm2CoerceA)
            return n;
        break;
    case kAvm2CoerceS:
        if (Avm2IsOneOf(last, {kAvm2PushString, kAvm2CoerceS, kAvm2TypeOf}) ||
            (last == kAvm2Add && m_nOpBeforeLast == kAvm2PushString))
            return n;
        break;
    default:
        break;
    }
    // ... and a coerce_a that the new instruction makes needless is taken back.
    if (m_nLastOp == kAvm2CoerceA) {
        if (Avm2IsOneOf(opcode, {kAvm2ConvertI, kAvm2ConvertU, kAvm2ConvertD, kAvm2ConvertB, kAvm2CoerceS}) ||
            (opcode == kAvm2NewObject && n >= 1))
            UndoLastInstruction();
    }
    // A value stored, passed or put in an object needs no coerce_a; a
    // runtime name (MultinameL) keeps it.
    if (m_nLastOp == kAvm2CoerceA && nameKind != kAbcMultinameL &&
        Avm2IsOneOf(opcode, {kAvm2CallProperty, kAvm2SetProperty, kAvm2InitProperty, kAvm2SetGlobalSlot,
                             kAvm2NewObject}))
        UndoLastInstruction();

    // Scopes and the stack.
    if (opcode == kAvm2PushScope || opcode == kAvm2PushWith) {
        ++m_nScopeDepth;
        ++m_nPushScopeCount;
        if (m_nScopeDepth > m_nMaxScopeDepth)
            m_nMaxScopeDepth = m_nScopeDepth;
    } else if (opcode == kAvm2PopScope && m_nScopeDepth > 0) {
        --m_nScopeDepth;
    }
    AdjustStack(Avm2StackEffect(opcode, n, hasName ? Avm2RuntimeNameParts(nameKind) : 0));

    // The instruction and its operands.
    const size_t start = m_AbcCode.size();
    WriteCodeByte(opcode);
    switch (operands) {
    case kAvm2NoOperand:
    case kAvm2Unknown:
        break;
    case kAvm2ByteOperand:
        WriteCodeByte(n & 0xFF);
        break;
    case kAvm2ShortOperand:
        QxAbcAppendU30(m_AbcCode, static_cast<DWORD>(n) & 0xFFFF);
        break;
    case kAvm2U30Operand:
        QxAbcAppendU30(m_AbcCode, static_cast<DWORD>(n));
        break;
    case kAvm2BranchOperand:
        QxAbcAppendS24(m_AbcCode, n);
        break;
    case kAvm2NameOperand:
    case kAvm2NameCountOperand:
        QxAbcAppendU30(m_AbcCode, static_cast<DWORD>(GetMultinameIndex(ns, nsKind, name, nameKind, nssetIndex)));
        if (operands == kAvm2NameCountOperand)
            QxAbcAppendU30(m_AbcCode, static_cast<DWORD>(n));
        break;
    case kAvm2StringOperand:
        QxAbcAppendU30(m_AbcCode, static_cast<DWORD>(GetStringIndex(name, TRUE)));
        break;
    case kAvm2IntOperand:
        QxAbcAppendU30(m_AbcCode, static_cast<DWORD>(GetIntIndex(n)));
        break;
    case kAvm2UintOperand:
        QxAbcAppendU30(m_AbcCode, static_cast<DWORD>(GetUintIndex(static_cast<DWORD>(static_cast<long long>(number)))));
        break;
    case kAvm2DoubleOperand:
        QxAbcAppendU30(m_AbcCode, static_cast<DWORD>(GetDoubleIndex(number)));
        break;
    case kAvm2NamespaceOperand:
        QxAbcAppendU30(m_AbcCode, static_cast<DWORD>(GetNamespaceIndex(name, nameKind)));
        break;
    case kAvm2TwoRegisters:
        QxAbcAppendU30(m_AbcCode, static_cast<DWORD>(nssetIndex));
        QxAbcAppendU30(m_AbcCode, static_cast<DWORD>(n));
        break;
    case kAvm2MethodOperand:
    case kAvm2MethodCountOperand:
        QxAbcAppendU30(m_AbcCode, static_cast<DWORD>(GetMethodIndex(pRecord)));
        if (operands == kAvm2MethodCountOperand)
            QxAbcAppendU30(m_AbcCode, static_cast<DWORD>(n));
        break;
    case kAvm2ClassOperand:
        QxAbcAppendU30(m_AbcCode, static_cast<DWORD>(GetClassIndex(pRecord)));
        break;
    }

    m_nLastLength = static_cast<int>(m_AbcCode.size() - start);
    m_nOpBeforeLast = m_nLastOp;
    m_nLastOp = opcode;
    m_nOperandBeforeLast = m_nLastOperand;
    m_nLastOperand = n;
    m_LastCoerceType = coerceType;
    return n;
}

void CAbcModule::EmitOp(int opcode)
{
    Emit(opcode, CString(), kAbcNsNone, CString(), kAbcNameNone, 0, 0);
}

void CAbcModule::EmitOpInt(int opcode, int value)
{
    Emit(opcode, CString(), kAbcNsNone, CString(), kAbcNameNone, 0, value);
}

void CAbcModule::EmitOpDouble(int opcode, double value)
{
    Emit(opcode, CString(), kAbcNsNone, CString(), kAbcNameNone, 0, value);
}

void CAbcModule::EmitOpString(int opcode, const CString& text)
{
    Emit(opcode, CString(), kAbcNsNone, text, kAbcNameNone, 0, 0);
}

void CAbcModule::EmitOpTwoRegisters(int opcode, int first, int second)
{
    Emit(opcode, CString(), kAbcNsNone, CString(), kAbcNameNone, first, second);
}

void CAbcModule::EmitOpName(int opcode, const CString& ns, int nsKind, const CString& name, int nameKind)
{
    Emit(opcode, ns, nsKind, name, nameKind, 0, 0);
}

void CAbcModule::EmitOpNameArgs(int opcode, const CString& ns, int nsKind, const CString& name, int nameKind,
                                int count)
{
    Emit(opcode, ns, nsKind, name, nameKind, 0, count);
}

void CAbcModule::EmitOpPublicName(int opcode, const CString& name)
{
    Emit(opcode, CString(), kAbcNsPackage, name, kAbcQName, 0, 0);
}

void CAbcModule::EmitOpPublicNameArgs(int opcode, const CString& name, int count)
{
    Emit(opcode, CString(), kAbcNsPackage, name, kAbcQName, 0, count);
}

void CAbcModule::EmitOpPackageName(int opcode, const CString& package, const CString& name)
{
    Emit(opcode, package, kAbcNsPackage, name, kAbcQName, 0, 0);
}

void CAbcModule::EmitOpPackageNameArgs(int opcode, const CString& package, const CString& name, int count)
{
    Emit(opcode, package, kAbcNsPackage, name, kAbcQName, 0, count);
}

void CAbcModule::EmitOpNssetName(int opcode, const CString& name, int nameKind, int nssetIndex)
{
    Emit(opcode, CString(), kAbcNsNone, name, nameKind, nssetIndex, 0);
}

void CAbcModule::EmitOpNssetNameArgs(int opcode, const CString& name, int nameKind, int nssetIndex, int count)
{
    Emit(opcode, CString(), kAbcNsNone, name, nameKind, nssetIndex, count);
}

void CAbcModule::EmitOpMethod(int opcode, CObject* pMethod, int count)
{
    Emit(opcode, CString(), kAbcNsNone, CString(), kAbcNameNone, 0, count, pMethod);
}

void CAbcModule::EmitOpClass(int opcode, CObject* pClass)
{
    Emit(opcode, CString(), kAbcNsNone, CString(), kAbcNameNone, 0, 0, pClass);
}

void CAbcModule::EmitCoerceToType(const CString& typeName, const CString& package, const CStringArray& argNames,
                                  const CStringArray& argPackages)
{
    if (argNames.GetSize() == 0) {
        EmitOpPackageName(kAvm2Coerce, package, typeName);
        return;
    }
    const std::string type = Avm2TypeKey(package, kAbcNsPackage, typeName, kAbcQName, &argNames, &argPackages);
    if (m_nLastOp == kAvm2Coerce && m_LastCoerceType == type)
        return;
    const size_t start = m_AbcCode.size();
    WriteCodeByte(kAvm2Coerce);
    QxAbcAppendU30(m_AbcCode, static_cast<DWORD>(GetTypeNameIndex(package, kAbcNsPackage, typeName, kAbcQName,
                                                                  argPackages, argNames)));
    m_nLastLength = static_cast<int>(m_AbcCode.size() - start);
    m_nOpBeforeLast = m_nLastOp;
    m_nLastOp = kAvm2Coerce;
    m_nOperandBeforeLast = m_nLastOperand;
    m_nLastOperand = 0;
    m_LastCoerceType = type;
}

void CAbcModule::EmitPushInteger(double value)
{
    if (value >= 0 && value <= 127)
        EmitOpInt(kAvm2PushByte, static_cast<int>(value));
    else if (value > -32764 && value < 32764)
        EmitOpInt(kAvm2PushShort, static_cast<int>(value));
    else if (value > -1073760809 && value < 1073760809)
        EmitOpInt(kAvm2PushInt, static_cast<int>(value));
    else
        EmitOpDouble(kAvm2PushDouble, value);
}

void CAbcModule::EmitTypeDefault(const CString& typeName, const CString& package, const CStringArray& argNames,
                                 const CStringArray& argPackages)
{
    if (typeName.IsEmpty() || typeName == "*") {
        EmitOp(kAvm2PushUndefined);
        EmitOp(kAvm2CoerceA);
    } else if (typeName == "uint") {
        EmitOpInt(kAvm2PushByte, 0);
        EmitOp(kAvm2ConvertU);
    } else if (typeName == "String") {
        EmitOp(kAvm2PushNull);
        EmitOp(kAvm2CoerceS);
    } else if (typeName == "Number") {
        EmitOp(kAvm2PushNaN);
    } else if (typeName == "int") {
        EmitOpInt(kAvm2PushByte, 0);
    } else if (typeName == "Boolean") {
        EmitOp(kAvm2PushFalse);
    } else if (typeName == "Object" || typeName == "Array") {
        EmitOp(kAvm2PushNull);
        EmitOpPublicName(kAvm2Coerce, typeName);
    } else {
        EmitOp(kAvm2PushNull);
        EmitCoerceToType(typeName, package, argNames, argPackages);
    }
}

// ---------------------------------------------------------------------------
// Registers

namespace {

// getlocal_n / setlocal_n for registers 0 to 3, else the long form.
void EmitLocalAccess(CAbcModule& module, int shortOp0, int longOp, int r)
{
    if (r < 0)
        return;
    if (r <= 3)
        module.EmitOp(shortOp0 + r);
    else
        module.EmitOpInt(longOp, r);
}

} // namespace

void CAbcModule::EmitGetLocal(int r)
{
    EmitLocalAccess(*this, kAvm2GetLocal0, kAvm2GetLocal, r);
}

void CAbcModule::EmitSetLocal(int r)
{
    EmitLocalAccess(*this, kAvm2SetLocal0, kAvm2SetLocal, r);
}

int CAbcModule::PeekFreeRegister() const
{
    for (int r = 1; r < 256; ++r)
        if (!m_RegisterUsed[r])
            return r;
    return -1;
}

int CAbcModule::AllocRegister()
{
    const int r = PeekFreeRegister();
    if (r < 0) {
        ReportAbcFault("A method of the ActionScript 3 code needs more than 256 local registers.");
        return -1;
    }
    MarkRegister(r);
    return r;
}

int CAbcModule::AllocRegisterAndStore()
{
    const int r = AllocRegister();
    EmitSetLocal(r);
    return r;
}

void CAbcModule::MarkRegister(int r)
{
    if (r < 0 || r > 255) {
        ReportAbcFault("A method of the ActionScript 3 code needs more than 256 local registers.");
        return;
    }
    m_RegisterUsed[r] = true;
    if (r > m_nHighestRegister)
        m_nHighestRegister = r;
}

void CAbcModule::FreeRegister(int r)
{
    if (r <= 0 || r > 255)
        return;
    EmitOpInt(kAvm2Kill, r);
    m_RegisterUsed[r] = false;
}

// ---------------------------------------------------------------------------
// Local variables

BOOL CAbcModule::HasActivation(const Cfunction_general* pFunction)
{
    return pFunction && (pFunction->m_bUsesWith || pFunction->m_bHasTry || pFunction->m_bHasClosure ||
                         pFunction->GetNestedFunctionCount() > 0);
}

int CAbcModule::GetActivationScopeIndex(const Cfunction_general* pFunction)
{
    return pFunction && pFunction->IsFunctionLiteral() ? 0 : 1;
}

void CAbcModule::EmitGetVariable(int r, Cfunction_general* pFunction)
{
    if (HasActivation(pFunction)) {
        EmitOpInt(kAvm2GetScopeObject, GetActivationScopeIndex(pFunction));
        EmitOpInt(kAvm2GetSlot, r);
    } else {
        EmitGetLocal(r);
    }
}

BOOL CAbcModule::FindVariableRegister(const CString& name, Cfunction_general* pFunction, int& r) const
{
    if (!pFunction)
        return FALSE;
    const CFunctionVariable* pVariable = CSymbolHolder::FindFunctionVariable(pFunction, name);
    if (!pVariable || pVariable->m_nRegister < 0)
        return FALSE;
    r = pVariable->m_nRegister;
    return TRUE;
}

BOOL CAbcModule::IsRegisterVariable(const CString& name, Cfunction_general* pFunction) const
{
    int r = 0;
    return FindVariableRegister(name, pFunction, r);
}

BOOL CAbcModule::IsActivationVariable(const CString& name, Cfunction_general* pFunction) const
{
    return HasActivation(pFunction) && IsRegisterVariable(name, pFunction);
}

BOOL CAbcModule::EmitGetNamedVariable(const CString& name, Cfunction_general* pFunction)
{
    int r = 0;
    if (!FindVariableRegister(name, pFunction, r))
        return FALSE;
    EmitGetVariable(r, pFunction);
    return TRUE;
}

BOOL CAbcModule::EmitSetNamedVariable(const CString& name, Cfunction_general* pFunction)
{
    int r = 0;
    if (!FindVariableRegister(name, pFunction, r))
        return FALSE;
    if (HasActivation(pFunction))
        EmitOpInt(kAvm2SetSlot, r);
    else
        EmitSetLocal(r);
    return TRUE;
}

namespace {

// Whether a local starts with the default of its type before the body
// runs: not a parameter, the arguments object or a named function, it has
// a register or slot above 0, and its initialiser (if any) may not run
// first (it is not declared by a statement standing directly in the body).
bool Avm2NeedsDefault(const CFunctionVariable* pVariable, const Cfunction_general* pFunction, bool bVersion10)
{
    if (!pVariable || pVariable->m_bParameter || pVariable->m_bArguments || pVariable->m_bFunction ||
        pVariable->m_nRegister <= 0 || pVariable->m_strName == "arguments")
        return false;
    if (bVersion10 && pVariable->m_strTypeName == "Vector")
        return false;
    return !pVariable->m_bHasInitializer || !pVariable->m_pOwner ||
           !pVariable->m_pOwner->GetParameterInfo(pVariable->m_strName) || pVariable->m_pOwner != pFunction;
}

} // namespace

void CAbcModule::EmitLocalDefaults(CSymbolHolder* /*pSymbols*/, Cfunction_general* pFunction)
{
    if (!pFunction || HasActivation(pFunction))
        return;
    for (int i = 0; i < pFunction->GetVariableCount(); ++i) {
        const CFunctionVariable* pVariable = pFunction->GetVariable(i);
        if (!Avm2NeedsDefault(pVariable, pFunction, AbcVersion10OrLater()))
            continue;
        EmitTypeDefault(pVariable->m_strTypeName, pVariable->m_strTypePackage, pVariable->m_TypeArgNames,
                        pVariable->m_TypeArgPackages);
        EmitSetLocal(pVariable->m_nRegister);
    }
}

void CAbcModule::EmitActivationDefaults(CSymbolHolder* /*pSymbols*/, Cfunction_general* pFunction)
{
    if (!HasActivation(pFunction))
        return;
    for (int i = 0; i < pFunction->GetVariableCount(); ++i) {
        const CFunctionVariable* pVariable = pFunction->GetVariable(i);
        if (!Avm2NeedsDefault(pVariable, pFunction, AbcVersion10OrLater()))
            continue;
        EmitOpInt(kAvm2GetScopeObject, GetActivationScopeIndex(pFunction));
        EmitTypeDefault(pVariable->m_strTypeName, pVariable->m_strTypePackage, pVariable->m_TypeArgNames,
                        pVariable->m_TypeArgPackages);
        EmitOpInt(kAvm2SetSlot, pVariable->m_nRegister);
    }
}

// ---------------------------------------------------------------------------
// Depths and exception records

void CAbcModule::AdjustStack(int delta)
{
    m_nStackDepth += delta;
    if (m_nStackDepth < 0)
        m_nStackDepth = 0;
    if (m_nStackDepth > m_nMaxStack)
        m_nMaxStack = m_nStackDepth;
}

void CAbcModule::AddPendingCatch(CCatchAS3* pCatch)
{
    if (pCatch)
        m_PendingCatches.emplace_back(pCatch);
}

void CAbcModule::SetPendingFinally(CFinallyAS3* pFinally)
{
    m_pPendingFinally.reset(pFinally);
}

void CAbcModule::FlushCatches(CScriptContainer* pContainer, Cfunction_general* pFunction)
{
    if (pContainer)
        for (const auto& pCatch : m_PendingCatches) {
            CCatchAS3* pCopy = pCatch->Clone();
            pCopy->m_pOwner = pFunction;
            pContainer->AddCatch(pCopy);
        }
    m_PendingCatches.clear();
}

void CAbcModule::FlushFinally(CScriptContainer* pContainer, Cfunction_general* pFunction)
{
    if (pContainer && m_pPendingFinally) {
        CFinallyAS3* pCopy = m_pPendingFinally->Clone();
        pCopy->m_pOwner = pFunction;
        pContainer->AddFinally(pCopy);
    }
    m_pPendingFinally.reset();
}

// ---------------------------------------------------------------------------
// Slots of a frame script's variables

void CAbcModule::DeclareSlot(const CString& name, const CString& typeName, const CString& typePackage,
                             const CStringArray& argPackages, const CStringArray& argNames)
{
    if (!m_bFirstPass || !m_strAbcClass.IsEmpty() || !m_pAbcSymbols || m_pAbcSymbols->FindVariable(name))
        return;
    auto* pSlot = new CSlotInfoAS3();
    pSlot->m_Name = CQNameAS3(CString(), kAbcNsPackage, name, kAbcQName);
    pSlot->m_strValueKind = "valueisname";   // its type's default
    if (!typeName.IsEmpty() && typeName != "*") {
        pSlot->m_Type = CQNameAS3(typePackage, kAbcNsPackage, typeName, kAbcQName);
        pSlot->m_Type.m_TypeArgPackages.Copy(argPackages);
        pSlot->m_Type.m_TypeArgNames.Copy(argNames);
    }
    m_pAbcSymbols->AddSlot(pSlot);
}
