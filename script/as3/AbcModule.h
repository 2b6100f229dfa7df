// The ActionScript 3 module of one export: what the AVM2 code generators
// emit into, and what the SWF writer wraps as the DoABC tag (the block
// writers of swf/ExportAbc.cpp read it). It holds the ABC constant pools
// with the record lists of methods, instances, classes and scripts
// (script/abc/AbcPools.h), the code buffer of the method body being
// generated with its depths, registers and pending exception records, and
// the state that the compile of a body tells the code it generates.
//
// An export makes one module and drops it when it ends; the collecting
// passes and the writing pass run the same code over it, each begun by
// BeginPass. The collecting pass adds every value to the pools and
// answers its index; the writing pass only looks the value up. A value the
// collecting pass never added is a fault of the export: the writing pass
// reports it once (a message; the module has failed) and answers index 0.
#pragma once

#include "script/as3/ExceptionRecordsAS3.h"

#include "platform/Collections.h"
#include "platform/String.h"
#include "script/ScriptWarnings.h"
#include "platform/WinTypes.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class CAbcConstantPools;
class CAbcDocument;
class CObject;

class CAbcModule
{
public:
    // A module with pools of its own and no project: the project face is
    // given by SetAbcDocument.
    CAbcModule();
    explicit CAbcModule(CAbcDocument* pDoc);
    ~CAbcModule();
    CAbcModule(const CAbcModule&) = delete;
    CAbcModule& operator=(const CAbcModule&) = delete;

    // The project as the code generator sees it (class registry, catalogue,
    // namespace-set mappings, settings); none for code of no project.
    void SetAbcDocument(CAbcDocument* pDoc) { m_pAbcDoc = pDoc; }
    CAbcDocument* GetAbcDocument() const { return m_pAbcDoc; }

    // The pools of the module: its own unless others were handed to it
    // (pools that outlive the module, or that two modules share); with
    // nullptr it has none, and every index is a fault.
    CAbcConstantPools* GetAbcPools() const { return m_pAbcPools; }
    void SetAbcPools(CAbcConstantPools* pPools) { m_pAbcPools = pPools; }

    // Starts a pass over the module: the collecting pass (bCollecting) or
    // the writing pass, for a movie of the version. Every state of the code
    // generation goes back to its start and the fault of the former pass is
    // forgotten; the pools and their records stay.
    void BeginPass(BOOL bCollecting, int version);
    // TRUE on the collecting pass.
    BOOL IsFirstPass() const { return m_bFirstPass; }
    // The SWF version of the movie the code is made for.
    int GetVersion() const { return m_nVersion; }
    void SetVersion(int version) { m_nVersion = version; }

    // The first fault of this pass (a value missing from the pools, no free
    // register...), empty when none; HasFailed once one was reported.
    const CString& GetAbcError() const { return m_strAbcError; }
    // What the compile warns of (a member a class does not have): each text
    // once, in the order met, whichever pass met it; the export reports them.
    // While the module lives, the compilers' warnings come here as well.
    void ReportAbcWarning(const CString& text) { m_AbcWarnings.Add(text); }
    const std::vector<CString>& GetAbcWarnings() const { return m_AbcWarnings.GetTexts(); }
    BOOL HasFailed() const { return m_bFailed; }
    // Records a fault: the first one of the pass is shown and kept; the
    // module has failed. A quiet module (a syntax check's) keeps it unshown.
    void ReportAbcFault(const CString& text);
    void SetFaultsQuiet(BOOL bQuiet) { m_bFaultsQuiet = bQuiet; }

    // == Constant-pool indexes (script/as3/AbcModuleIndexes.cpp) ===========
    // The index of a value (the SWF writer's Write...Index forms write it as a U30).
    int GetIntIndex(int value);
    int GetUintIndex(DWORD value);
    int GetDoubleIndex(double value);
    // bLiteral: the string is a value; without it "*" is the any-name, 0.
    int GetStringIndex(const CString& text, BOOL bLiteral);
    // Kind 0: the any-namespace, 0.
    int GetNamespaceIndex(const CString& name, int kind);
    // A multiname (AbcMultinameKind; 0: the any-name, 0) of a namespace, or
    // of a namespace set for the Multiname kinds.
    // A name of the private namespace "private" is a member of the class
    // being compiled, in the class's own private namespace, unless it names
    // a class private to the file: that is named in the file's namespace.
    int GetMultinameIndex(const CString& ns, int nsKind, const CString& name, int kind, int nssetIndex = 0);
    // A parameterised type (CAbcConstantPools::AddTypeName); without
    // arguments the plain multiname.
    int GetTypeNameIndex(const CString& ns, int nsKind, const CString& name, int kind,
                         const CStringArray& argPackages, const CStringArray& argNames);
    // A record's position in the method, class, instance or script list;
    // the first pass appends a record that is not there yet.
    int GetMethodIndex(CObject* pMethod);
    int GetClassIndex(CObject* pClass);
    int GetInstanceIndex(CObject* pInstance);
    int GetScriptIndex(CObject* pScript);

    // == The AVM2 instruction emitter (script/as3/AbcModuleEmit.cpp) ===========
    // Both passes emit every method body the same way into the body's own
    // code buffer (GetAbcCode): instructions with their operands, the
    // running stack and scope depths, the registers in use and the exception
    // records of its try statements. The pools answer the indexes (added on
    // the first pass, looked up on the writing pass), so both passes make
    // the same bytes; the block writer copies them after the code length.
    //
    // A one-instruction look-behind leaves out conversions that the value
    // already has and takes back a coerce_a that the next instruction makes
    // needless. It never reaches back over a position that a caller has
    // taken with GetCodePosition: code that a branch may land on, or that an
    // exception range ends at, stays as it was written.
    //
    // Branches: write the branch with offset 0, take GetCodePosition() after
    // it, and once the target is known PatchS24(that position - 3, target -
    // that position). A backward branch's offset is the target less the
    // position after the branch, as the caller computes it before emitting.
public:
    // A new method body: empty code (none handed out), all registers
    // free, depths 0, no previous instruction, no pending exception records.
    void ResetMethodState();
    // Registers 0 to count - 1 (the receiver and the parameters) are taken;
    // with a function, also the register of each of its local variables
    // that has one and is not a parameter.
    void BeginLocals(int count, class CSymbolHolder* pSymbols, class Cfunction_general* pFunction);

    const std::vector<BYTE>& GetAbcCode() const { return m_AbcCode; }
    // Hands the body's code, as it stands, to the block writer: a method
    // record's EmitBody emits its body, keeps its numbers and ends with
    // this; the writer puts the bytes handed out at its write position
    // (the first pass writes nothing).
    void WriteAbcCode() { m_AbcBodyOut.insert(m_AbcBodyOut.end(), m_AbcCode.begin(), m_AbcCode.end()); }
    // The code handed out since ResetMethodState.
    const std::vector<BYTE>& GetAbcBodyOut() const { return m_AbcBodyOut; }
    // The position of the next instruction in the body's code (see above).
    int GetCodePosition();
    // Overwrites three bytes written earlier (a branch or switch offset).
    void PatchS24(int position, int value);
    // Operands a caller writes itself after lookupswitch: the default and
    // case offsets and the case count less one.
    void EmitS24(int value);
    void EmitU30(DWORD value);

    // One instruction (Avm2Opcode, swf/Avm2Opcodes.h) with the operands its
    // opcode takes: a multiname (ns, nsKind, name, nameKind, nssetIndex; a
    // namespace "private" of package kind is the private namespace), a
    // number (an integer operand, a register, an argument count, a branch
    // offset, a double for pushdouble), a string (name, for pushstring), a
    // namespace (name and nameKind as its kind, for pushnamespace), a
    // method or class record (newfunction, callstatic, newclass). hasnext2
    // takes its object register in nssetIndex and its index register in
    // number. Answers the number as an integer.
    int Emit(int opcode, const CString& ns, int nsKind, const CString& name, int nameKind, int nssetIndex,
             double number, CObject* pRecord = nullptr);
    void EmitOp(int opcode);
    void EmitOpInt(int opcode, int value);
    void EmitOpDouble(int opcode, double value);
    void EmitOpString(int opcode, const CString& text);
    void EmitOpTwoRegisters(int opcode, int first, int second);
    void EmitOpName(int opcode, const CString& ns, int nsKind, const CString& name, int nameKind);
    void EmitOpNameArgs(int opcode, const CString& ns, int nsKind, const CString& name, int nameKind, int count);
    // A QName of the unnamed package / of a package.
    void EmitOpPublicName(int opcode, const CString& name);
    void EmitOpPublicNameArgs(int opcode, const CString& name, int count);
    void EmitOpPackageName(int opcode, const CString& package, const CString& name);
    void EmitOpPackageNameArgs(int opcode, const CString& package, const CString& name, int count);
    // A name looked up in a namespace set (Multiname, MultinameL ...).
    void EmitOpNssetName(int opcode, const CString& name, int nameKind, int nssetIndex);
    void EmitOpNssetNameArgs(int opcode, const CString& name, int nameKind, int nssetIndex, int count);
    void EmitOpMethod(int opcode, CObject* pMethod, int count = 0);
    void EmitOpClass(int opcode, CObject* pClass);
    // coerce to a type, with its type arguments when it has any (a Vector's
    // element type); left out directly after a coerce to the same type.
    void EmitCoerceToType(const CString& typeName, const CString& package, const CStringArray& argNames,
                          const CStringArray& argPackages);
    // An integer value: pushbyte from 0 to 127, pushshort above -32764 and
    // below 32764, pushint above -1073760809 and below 1073760809, else
    // pushdouble.
    void EmitPushInteger(double value);
    // The value a local of the declared type starts with ("" or "*": any).
    void EmitTypeDefault(const CString& typeName, const CString& package, const CStringArray& argNames,
                         const CStringArray& argPackages);

    // -- Registers: 256, 0 to 255; register 0 (the receiver) is never handed out
    void EmitGetLocal(int r);
    void EmitSetLocal(int r);
    // The lowest free register above 0, taken; -1 (a fault) when none is free.
    int AllocRegister();
    int AllocRegisterAndStore();
    int PeekFreeRegister() const;
    void MarkRegister(int r);
    // kill r, and r is free again (register 0 stays taken).
    void FreeRegister(int r);
    int GetHighestRegister() const { return m_nHighestRegister; }

    // -- Local variables of a function (in registers, or in the slots of its
    // activation object when it has one)
    // Whether a function keeps its variables in an activation object: it
    // holds a with statement or another dynamic scope, a try statement, a
    // function literal or a nested function.
    static BOOL HasActivation(const class Cfunction_general* pFunction);
    // The scope index of a function's activation object: 0 in a function
    // literal (no receiver scope below it), else 1.
    static int GetActivationScopeIndex(const class Cfunction_general* pFunction);
    void EmitGetVariable(int r, class Cfunction_general* pFunction);
    BOOL EmitGetNamedVariable(const CString& name, class Cfunction_general* pFunction);
    // setslot for an activation variable (the caller pushed the activation
    // before the value), else setlocal.
    BOOL EmitSetNamedVariable(const CString& name, class Cfunction_general* pFunction);
    BOOL FindVariableRegister(const CString& name, class Cfunction_general* pFunction, int& r) const;
    BOOL IsRegisterVariable(const CString& name, class Cfunction_general* pFunction) const;
    BOOL IsActivationVariable(const CString& name, class Cfunction_general* pFunction) const;
    // The starting values of the function's locals: into their registers
    // (a function without an activation) or their activation slots.
    void EmitLocalDefaults(class CSymbolHolder* pSymbols, class Cfunction_general* pFunction);
    void EmitActivationDefaults(class CSymbolHolder* pSymbols, class Cfunction_general* pFunction);

    // -- Depths
    void AdjustStack(int delta);
    int GetStackDepth() const { return m_nStackDepth; }
    int GetMaxStack() const { return m_nMaxStack > 0 ? m_nMaxStack : 0; }
    int GetScopeDepth() const { return m_nScopeDepth; }
    int GetMaxScopeDepth() const { return m_nMaxScopeDepth; }
    // pushscope and pushwith instructions written in the body; the try
    // statement lowers it after a finally block's dispatch.
    int GetPushScopeCount() const { return m_nPushScopeCount; }
    void SetPushScopeCount(int count) { m_nPushScopeCount = count; }

    // -- Exception records of the body's try statements
    void AddPendingCatch(CCatchAS3* pCatch);      // taken
    void SetPendingFinally(CFinallyAS3* pFinally); // taken, replacing one pending
    int GetPendingCatchCount() const { return static_cast<int>(m_PendingCatches.size()); }
    // Copies of the pending records, owned by the function, are filed into
    // the container (when there is one); the pending ones are dropped.
    void FlushCatches(class CScriptContainer* pContainer, class Cfunction_general* pFunction);
    void FlushFinally(class CScriptContainer* pContainer, class Cfunction_general* pFunction);

    // The look-behind record, for tests and for the code that patches.
    int GetLastOp() const { return m_nLastOp; }

    // -- What the compile of a body tells the code it generates; set by the
    // compile steps, not cleared by ResetMethodState except where noted.
    class CSymbolHolder* m_pAbcSymbols = nullptr;       // the body's symbol table; not owned
    class CScriptContainer* m_pAbcContainer = nullptr;  // the record compiled into; not owned
    CString m_strAbcPackage;
    CString m_strAbcClass;             // empty for code of no class (a frame script)
    CString m_strAbcNamespaces[3];     // the symbol table's three namespace strings
    BOOL m_bAbcInsideWith = FALSE;     // cleared by ResetMethodState
    CString m_strAbcWithObject;        // cleared by ResetMethodState
    int m_nAbcFilterNsset = 0;         // the XML filter under way (0: none); cleared by ResetMethodState
    int m_bAbcLoopCondition = 0;       // a while condition is being compiled; cleared by ResetMethodState

    // A frame script's variable becomes a slot of its timeline: on the first
    // pass, while the code belongs to no class and the symbol table has no
    // slot of that name, a slot named by a QName of the unnamed package and
    // typed by the type ("" or "*": any) in its package with its type
    // arguments. The writing pass does nothing.
    void DeclareSlot(const CString& name, const CString& typeName, const CString& typePackage,
                     const CStringArray& argPackages, const CStringArray& argNames);

    // == the method frame (script/as3/GenFrameAS3.cpp) =================
    // The compiled bodies: a frame script or a class's static statements, a
    // function declared in a script (or a function literal), a class
    // constructor, a class method. Each sets up the frame (receiver scope,
    // parameter registers, activation, local defaults), emits the body's
    // statements and a closing returnvoid where the end is reachable, and on
    // the first pass keeps the body's numbers in the method record and files
    // its exception records. FALSE when the body could not be compiled (the
    // fault is reported).
    BOOL CompileScriptMethod(class CMethodInfoAS3* pMethod);
    BOOL CompileFunctionMethod(class CMethodInfoAS3* pMethod);
    BOOL CompileConstructorMethod(class CMethodInfoAS3* pMethod);
    BOOL CompileClassMethod(class CMethodInfoAS3* pMethod);

    // What the statements of a body ask of the frame under way.
    class Cfunction_general* m_pAbcFunction = nullptr;   // none for a script body
    class CMethodInfoAS3* m_pAbcMethod = nullptr;        // the record compiled
    int m_nAbcParamCount = 0;           // registers after the receiver that the parameters hold
    int m_nAbcActivationRegister = -1;  // -1: the body has no activation
    int m_nAbcActivationScope = -1;     // its scope index (getscopeobject), -1: none
    BOOL m_bAbcReceiverScope = FALSE;   // the body pushed its receiver as a scope
    // The exception records of the body so far, in the order of their
    // newcatch indexes (owned until the first pass files them).
    std::vector<std::unique_ptr<CExceptionRecordAS3>> m_AbcExceptionRecords;

    // Where break and continue go: one entry per enclosing loop, switch or
    // labelled statement, innermost last, with the depths its code started
    // at so that a jump out of nested scopes (with, catch) leaves them first.
    struct AbcJumpTarget
    {
        CStringArray labels;              // the labels naming it
        BOOL bLoop = FALSE;               // a loop: continue may target it
        BOOL bLabelOnly = FALSE;          // a labelled statement that is no loop
        int nStackDepth = 0;
        int nScopeDepth = 0;
        std::vector<int> breaks;          // positions after their jumps
        std::vector<int> continues;
    };
    std::vector<AbcJumpTarget> m_AbcJumpTargets;
    CStringArray m_AbcPendingLabels;      // labels of the statement about to be compiled
    // The try statements with a finally block whose try block or catch
    // handlers are under way, innermost last. A break, continue or return
    // that leaves one sets its selector register to a number of its own and
    // jumps into the finally block; the switch after the block goes on
    // from there (through the next finally block out, if any).
    struct AbcFinallyExit
    {
        int nTarget = -1;                 // index of the jump target; -1: a return
        BOOL bContinue = FALSE;
        int nValueRegister = -1;          // a return's value; -1: returnvoid
    };
    struct AbcFinallyFrame
    {
        size_t nTargets = 0;              // jump targets open before the try: a jump to one leaves it
        int nStackDepth = 0;
        int nScopeDepth = 0;
        int nSelectorRegister = -1;
        std::vector<AbcFinallyExit> exits;   // selector 2 upwards
        std::vector<int> entries;         // positions after the jumps into the finally block
    };
    std::vector<AbcFinallyFrame> m_AbcFinallyFrames;
    // The scopes pushed by the statements under way (with objects, catch
    // scopes), each kept in a register so that an exception handler can
    // push them again: the register, and whether it was a with scope.
    std::vector<std::pair<int, BOOL>> m_AbcScopeRegisters;
    // The running depths after code that does not fall through (a jump out
    // of nested scopes): what the code after it starts from.
    void SetAbcDepths(int stackDepth, int scopeDepth)
    {
        m_nStackDepth = stackDepth;
        m_nScopeDepth = scopeDepth;
    }

    // == names and namespace sets (script/as3/AbcModuleNames.cpp) ======
    // The function whose body is under way: the symbol table's current
    // function; none at script and class level.
    class Cfunction_general* GetAbcFunction() const;
    // The base class of the class being compiled, package and name joined
    // by "."; "" when none.
    CString GetAbcBaseClass() const;
    // The namespace-set index (1 upwards) under which the player resolves
    // the name of the expression: kind 0 a name on an instance or a bare
    // name, 1 a computed member access (taken as 0 inside a class), 2 the
    // symbol classes, 4 the document's package. The first request of a
    // kind and identity (the current class, the static type of the
    // expression) registers a mapping with the next index; both passes get
    // the same index.
    int GetNssetIndex(class Cexpr* pName, int kind);
    // The namespace-set index of one package's names.
    int GetPackageNamespace(const CString& package);

    // == calls (script/as3/GenCallsAS3.cpp) ==============================
    // The arguments of a user call, each converted to the type of its
    // parameter where the callee's parameter types are known (trace takes
    // one of any type) and bUntyped is not set; an integer literal equal
    // to the one before, for a parameter of the same type, is a dup.
    void EmitCallArguments(int nCount, class Citems* pArguments, class Cexpr* pCallee, class Cexpr* pReceiver,
                           const CString& strName, int bUntyped);

private:
    void WriteCodeByte(int value) { m_AbcCode.push_back(static_cast<BYTE>(value)); }
    void UndoLastInstruction();
    void ForgetLastInstruction();
    BOOL AbcVersion10OrLater() const { return m_nVersion >= 10; }

    BOOL m_bFirstPass = FALSE;
    int m_nVersion = 0;
    BOOL m_bFailed = FALSE;
    BOOL m_bFaultsQuiet = FALSE;
    CString m_strAbcError;
    CScriptWarnings m_AbcWarnings;
    CScriptWarningScope m_AbcWarningScope{m_AbcWarnings};
    CAbcDocument* m_pAbcDoc = nullptr;          // not owned
    std::unique_ptr<CAbcConstantPools> m_pOwnPools;
    CAbcConstantPools* m_pAbcPools = nullptr;   // the module's own, or the ones handed to it

    std::vector<BYTE> m_AbcBodyOut;
    std::vector<BYTE> m_AbcCode;
    int m_nLastOp = 0;
    int m_nOpBeforeLast = 0;
    int m_nLastOperand = 0;
    int m_nOperandBeforeLast = 0;
    int m_nLastLength = 0;
    std::string m_LastCoerceType;      // the type of the last instruction when it is a coerce
    int m_nStackDepth = 0;
    int m_nMaxStack = 0;
    int m_nScopeDepth = 0;
    int m_nMaxScopeDepth = 0;
    int m_nPushScopeCount = 0;
    bool m_RegisterUsed[256] = {};
    int m_nHighestRegister = 0;
    std::vector<std::unique_ptr<CCatchAS3>> m_PendingCatches;
    std::unique_ptr<CFinallyAS3> m_pPendingFinally;
};
