// The ABC module's life and passes, its faults and its constant-pool
// indexes: the collecting pass adds, the writing pass looks up.
#include "script/as3/AbcModule.h"

#include "common/RunReport.h"
#include "script/abc/AbcPools.h"
#include "script/as3/AbcDocument.h"
#include "script/as3/SymbolHolder.h"

#include <vector>

// Turns values, names and records into constant-pool indexes for a writer that goes over the same
// code twice. BeginPass chooses the pass and clears the working state but leaves the pools alone,
// so what the collecting pass added is still there for the writing pass to find. The index getters
// go through AbcPoolIndex, which adds or looks up according to the pass and hands a miss to
// ReportAbcFault. Both passes must therefore ask for the same values, or the writing pass fails.
CAbcModule::CAbcModule() : m_pOwnPools(std::make_unique<CAbcConstantPools>()), m_pAbcPools(m_pOwnPools.get()) {}

CAbcModule::CAbcModule(CAbcDocument* pDoc) : CAbcModule()
{
    // Assigned in the body because a constructor that delegates cannot also initialise members in
    // its list.
    m_pAbcDoc = pDoc;
}

// Defined here, where AbcPools.h is included, because the unique_ptr needs the complete pool type
// to delete it.
CAbcModule::~CAbcModule() = default;

// Must run before each pass. It also clears the failure flag and the fault text, so the outcome of
// one pass has to be read before the next one begins. The document pointer and the pools are kept.
void CAbcModule::BeginPass(BOOL bCollecting, int version)
{
    m_bFirstPass = bCollecting;
    m_nVersion = version;
    m_bFailed = FALSE;
    m_strAbcError.Empty();
    ResetMethodState();
    m_pAbcSymbols = nullptr;
    m_pAbcContainer = nullptr;
    m_strAbcPackage.Empty();
    m_strAbcClass.Empty();
    // The entries are emptied in place; their number does not change.
    for (CString& ns : m_strAbcNamespaces)
        ns.Empty();
    m_pAbcFunction = nullptr;
    m_pAbcMethod = nullptr;
    m_nAbcParamCount = 0;
    // -1 stands for no register, since 0 is a valid register number.
    m_nAbcActivationRegister = -1;
    m_nAbcActivationScope = -1;
    m_bAbcReceiverScope = FALSE;
    m_AbcExceptionRecords.clear();
    m_AbcJumpTargets.clear();
    m_AbcPendingLabels.RemoveAll();
    m_AbcFinallyFrames.clear();
    m_AbcScopeRegisters.clear();
}

// Only the first fault of a pass is kept and shown; later ones, often its consequences, just set
// the flag again. With m_bFaultsQuiet on, the text is still stored but no message appears.
void CAbcModule::ReportAbcFault(const CString& text)
{
    if (m_strAbcError.IsEmpty()) {
        m_strAbcError = text;
        if (!m_bFaultsQuiet)
            QxRunReport().Tell(text, MB_OK, ReportSeverity::kError);
    }
    m_bFailed = TRUE;
}

namespace {

// The description of a value in a fault message.
template <class... Args>
CString AbcDescribe(const char* format, Args... args)
{
    CString what;
    what.Format(format, args...);
    return what;
}

// With a namespace the two are joined by a colon: "a.b" and "C" give the name "a.b:C".
CString AbcQuoteName(const CString& ns, const CString& name)
{
    return ns.IsEmpty() ? "the name \"" + name + "\"" : "the name \"" + ns + ":" + name + "\"";
}

// The index of one value: no pools is a fault in either pass; the first
// pass adds (add), the writing pass finds (find, -1 when absent) and reports
// a value that is missing, named by describe() (made only then).
template <class Add, class Find, class Describe>
int AbcPoolIndex(CAbcModule& module, Add add, Find find, Describe describe)
{
    // Checked ahead of the pass, so neither callback ever sees a null pool.
    CAbcConstantPools* pPools = module.GetAbcPools();
    if (!pPools) {
        module.ReportAbcFault("The ActionScript 3 code could not be written: the export has no constant pools.");
        // Callers get 0 after a fault and carry on, so the index alone does not show the failure;
        // m_bFailed does.
        return 0;
    }
    if (module.IsFirstPass())
        return add(*pPools);
    const int index = find(*pPools);
    // 0 counts as found; only a negative result is a miss.
    if (index >= 0)
        return index;
    module.ReportAbcFault("The ActionScript 3 code could not be written: " + describe() +
                          " was not collected into the constant pools.");
    return 0;
}

} // namespace

int CAbcModule::GetIntIndex(int value)
{
    return AbcPoolIndex(
        *this, [&](CAbcConstantPools& p) { return p.AddInt(value); },
        [&](CAbcConstantPools& p) { return p.FindInt(value); },
        [&] { return AbcDescribe("the integer %d", value); });
}

int CAbcModule::GetUintIndex(DWORD value)
{
    // The cast gives %u the plain unsigned it expects, as DWORD may be an unsigned long.
    return AbcPoolIndex(
        *this, [&](CAbcConstantPools& p) { return p.AddUint(value); },
        [&](CAbcConstantPools& p) { return p.FindUint(value); },
        [&] { return AbcDescribe("the unsigned integer %u", static_cast<unsigned>(value)); });
}

int CAbcModule::GetDoubleIndex(double value)
{
    // 17 significant digits are enough to tell any two different doubles apart in the message.
    return AbcPoolIndex(
        *this, [&](CAbcConstantPools& p) { return p.AddDouble(value); },
        [&](CAbcConstantPools& p) { return p.FindDouble(value); },
        [&] { return AbcDescribe("the number %.17g", value); });
}

// bLiteral goes to both the add and the find, so a string must be asked for with the same flag in
// both passes.
int CAbcModule::GetStringIndex(const CString& text, BOOL bLiteral)
{
    return AbcPoolIndex(
        *this, [&](CAbcConstantPools& p) { return p.AddString(text, bLiteral); },
        [&](CAbcConstantPools& p) { return p.FindString(text, bLiteral); },
        [&] { return "the string \"" + text + "\""; });
}

int CAbcModule::GetNamespaceIndex(const CString& name, int kind)
{
    // GetString passes a plain character pointer, which is what %s in a C-style argument list
    // needs.
    return AbcPoolIndex(
        *this, [&](CAbcConstantPools& p) { return p.AddNamespace(name, kind); },
        [&](CAbcConstantPools& p) { return p.FindNamespace(name, kind); },
        [&] { return AbcDescribe("the namespace \"%s\" of kind %d", name.GetString(), kind); });
}

int CAbcModule::GetMultinameIndex(const CString& nsWritten, int nsKind, const CString& name, int kind,
                                  int nssetIndex)
{
    CString ns = nsWritten;
    // Only the placeholder text "private" is replaced, and only inside a named class; a private
    // namespace already spelled out is used as written.
    if (nsKind == kAbcNsPrivate && ns == "private" && m_pAbcSymbols && !m_pAbcSymbols->m_strClassName.IsEmpty()) {
        // A class private to the file is named in the file's namespace.
        const CString filePackage = m_pAbcSymbols->GetFilePrivatePackage();
        // If the file's private package has a symbol table for this name, the name is a class and
        // takes that package; otherwise it takes the class's own private key. The answer must be
        // the same in both passes, or the look-up searches under a different namespace than the
        // one added.
        ns = m_pAbcDoc && m_pAbcDoc->FindSymbolHolder(filePackage, name) ? filePackage
                                                                         : m_pAbcSymbols->GetPrivateNamespaceKey();
    }
    return AbcPoolIndex(
        *this, [&](CAbcConstantPools& p) { return p.AddName(ns, nsKind, name, kind, nssetIndex); },
        [&](CAbcConstantPools& p) { return p.FindName(ns, nsKind, name, kind, nssetIndex); },
        [&] { return AbcQuoteName(ns, name); });
}

int CAbcModule::GetTypeNameIndex(const CString& ns, int nsKind, const CString& name, int kind,
                                 const CStringArray& argPackages, const CStringArray& argNames)
{
    return AbcPoolIndex(
        *this, [&](CAbcConstantPools& p) { return p.AddTypeName(ns, nsKind, name, kind, argPackages, argNames); },
        [&](CAbcConstantPools& p) { return p.FindTypeName(ns, nsKind, name, kind, argPackages, argNames); },
        [&] { return AbcQuoteName(ns, name); });
}

namespace {

// Records are added and found by object pointer, in a separate list for each kind, so a method and
// a class are numbered independently. The fault text can name only the kind of record.
int AbcRecordIndex(CAbcModule& module, CAbcConstantPools::RecordList list, CObject* pRecord, const char* what)
{
    return AbcPoolIndex(
        module, [&](CAbcConstantPools& p) { return p.AddRecord(list, pRecord); },
        [&](CAbcConstantPools& p) { return p.FindRecord(list, pRecord); }, [&] { return CString(what); });
}

} // namespace

int CAbcModule::GetMethodIndex(CObject* pMethod)
{
    return AbcRecordIndex(*this, CAbcConstantPools::kMethods, pMethod, "a method");
}

int CAbcModule::GetClassIndex(CObject* pClass)
{
    return AbcRecordIndex(*this, CAbcConstantPools::kClasses, pClass, "a class");
}

int CAbcModule::GetInstanceIndex(CObject* pInstance)
{
    return AbcRecordIndex(*this, CAbcConstantPools::kInstances, pInstance, "a class instance");
}

int CAbcModule::GetScriptIndex(CObject* pScript)
{
    return AbcRecordIndex(*this, CAbcConstantPools::kScripts, pScript, "a script");
}
