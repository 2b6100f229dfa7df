// The ABC block of an ActionScript 3 movie: the DoABC tag, the constant pool
// and the records of the block (method signatures, metadata, instances,
// classes, scripts, method bodies and their traits), in the layout of the
// published AVM2 format.
//
// Everything but the constant pool and the tag runs on both writers: on
// the first pass the index operations fill the pools and the byte
// primitives write nothing; on the writing pass the same calls write the
// block.
#include "swf/ExportSwf.h"

#include "script/abc/AbcPools.h"
#include "script/as3/AbcModule.h"
#include "script/as3/ExceptionRecordsAS3.h"
#include "script/as3/MethodInfoAS3.h"
#include "script/as3/SymbolHolder.h"
#include "script/as3/TraitsAS3.h"
#include "swf/Avm2Opcodes.h"
#include "swf/SwfTagCodes.h"

#include <cstring>
#include <limits>
#include <vector>

namespace {

constexpr DWORD kAbcLazyInitialize = 1;
constexpr DWORD kAbcVersion = 0x002E0010;   // minor 16, major 46
constexpr int kCodeLengthRoom = 5;          // the longest U30

// A pool's count as the format writes it: a pool holding only its reserved
// entry is empty.
DWORD PoolCount(int count)
{
    return count > 1 ? static_cast<DWORD>(count) : 0;
}

template <class T>
T* RecordAt(const CAbcConstantPools& pools, CAbcConstantPools::RecordList list, int i)
{
    return dynamic_cast<T*>(pools.GetRecord(list, i));
}

// A method whose body the block leaves out: an interface's constructor and
// methods.
bool HasNoBody(const CMethodInfoAS3& method)
{
    const CSymbolHolder* pSymbols = method.GetSymbolTable();
    return pSymbols && pSymbols->m_bInterface && (method.IsClassConstructor() || method.IsClassFunction());
}

// The exception records of a method's body, in filing order.
std::vector<const CExceptionRecordAS3*> ExceptionRecordsOf(const CMethodInfoAS3& method)
{
    std::vector<const CExceptionRecordAS3*> records;
    const CScriptContainer* pContainer = method.GetExceptionContainer();
    if (!pContainer || !method.WritesExceptionRecords())
        return records;
    const Cfunction_general* pOwner = method.GetFunctionNode();
    // Only a frame script's own code has no function node; a constructor
    // that the class does not declare has no try statements.
    if (!pOwner && !method.IsFrameScript())
        return records;
    for (int i = 0; i < pContainer->GetExceptionRecordCount(); ++i) {
        const CExceptionRecordAS3* pRecord = pContainer->GetExceptionRecord(i);
        if (pRecord->m_pOwner == pOwner)
            records.push_back(pRecord);
    }
    return records;
}

} // namespace

// ---------------------------------------------------------------------------
// Names and values

void CExportSwf::WriteAbcName(const CQNameAS3& name, BOOL bPlain)
{
    if (!bPlain && name.m_TypeArgNames.GetSize() > 0) {
        WriteTypeNameIndex(name.m_Ns.m_strName, name.m_Ns.m_nKind, name.m_strName, name.m_nKind,
                           name.m_TypeArgPackages, name.m_TypeArgNames);
        return;
    }
    WriteMultinameIndex(name.m_Ns.m_strName, name.m_Ns.m_nKind, name.m_strName, name.m_nKind, name.GetNssetIndex());
}

void CExportSwf::WriteAbcSlotValue(const CSlotInfoAS3& slot)
{
    const CString& word = slot.m_strValueKind;
    if (word == "int") {
        WriteIntIndex(slot.m_nIntValue);
        WriteU8(kAbcConstInt);
    } else if (word == "uint") {
        WriteUintIndex(slot.m_uUintValue);
        WriteU8(kAbcConstUint);
    } else if (word == "double") {
        if (slot.m_bInfinity)
            WriteDoubleIndex(std::numeric_limits<double>::infinity());
        else if (slot.m_bNaN)
            WriteDoubleIndex(std::numeric_limits<double>::quiet_NaN());
        else
            WriteDoubleIndex(slot.m_DoubleValue);
        WriteU8(kAbcConstDouble);
    } else if (word == "string") {
        WriteStringIndex(slot.m_strValue, TRUE);
        WriteU8(kAbcConstUtf8);
    } else if (word == "true") {
        WriteU30(kAbcConstTrue);
        WriteU8(kAbcConstTrue);
    } else if (word == "false") {
        WriteU30(kAbcConstFalse);
        WriteU8(kAbcConstFalse);
    } else if (word == "null") {
        WriteU30(kAbcConstNull);
        WriteU8(kAbcConstNull);
    } else if (word == "namespace") {
        WriteNamespaceIndex(slot.m_NamespaceValue.m_strName, kAbcNsNamespace);
        WriteU8(kAbcConstNamespace);
    } else {
        WriteU30(0);   // "valueisname": no value, no kind byte
    }
}

void CExportSwf::WriteAbcOptional(const COptionalAS3& value)
{
    switch (value.m_nKind) {
    case kAbcConstUtf8:
        WriteStringIndex(value.m_strValue, TRUE);
        break;
    case kAbcConstInt:
        WriteIntIndex(value.m_nIntValue);
        break;
    case kAbcConstUint:
        WriteUintIndex(value.m_uUintValue);
        break;
    case kAbcConstDouble:
        if (value.m_bInfinity)
            WriteDoubleIndex(std::numeric_limits<double>::infinity());
        else if (value.m_bNaN)
            WriteDoubleIndex(std::numeric_limits<double>::quiet_NaN());
        else
            WriteDoubleIndex(value.m_DoubleValue);
        break;
    case kAbcConstFalse:
    case kAbcConstTrue:
    case kAbcConstNull:
        WriteU30(static_cast<DWORD>(value.m_nKind));
        break;
    case kAbcConstNamespace:
    case kAbcConstPrivateNs:
    case kAbcNsPackage:
    case kAbcNsPackageInternal:
    case kAbcNsProtected:
    case kAbcNsExplicit:
    case kAbcNsStaticProtected:
        if (value.m_pNamespace)
            WriteNamespaceIndex(value.m_pNamespace->m_strName, value.m_pNamespace->m_nKind);
        else
            WriteU30(0);
        break;
    default:
        WriteU30(0);   // undefined
        break;
    }
    WriteU8(value.m_nKind);
}

void CExportSwf::WriteAbcInitMethod(CMethodInfoAS3* pMethod)
{
    if (!pMethod) {
        ReportAbcFault("A class or script of the program has no initialiser.");
        WriteU30(0);
        return;
    }
    WriteMethodIndex(pMethod);
}

// ---------------------------------------------------------------------------
// The records

void CExportSwf::WriteAbcRecords()
{
    WriteAbcMethodInfos();
    WriteAbcMetadata();
    WriteAbcInstances();
    WriteAbcClasses();
    WriteAbcScripts();
    WriteAbcMethodBodies();
}

void CExportSwf::WriteAbcMethodInfos()
{
    const CAbcConstantPools* pPools = GetAbcPools();
    if (!pPools)
        return;
    const int count = pPools->GetRecordCount(CAbcConstantPools::kMethods);
    WriteU30(static_cast<DWORD>(count));
    for (int i = 0; i < count; ++i) {
        const CMethodInfoAS3* pMethod = RecordAt<CMethodInfoAS3>(*pPools, CAbcConstantPools::kMethods, i);
        if (!pMethod) {
            ReportAbcFault("The method list holds a record that is no method.");
            return;
        }
        WriteU30(static_cast<DWORD>(pMethod->GetParamCount()));
        if (pMethod->m_ReturnType.m_nKind == kAbcNameNone)
            WriteU30(0);
        else
            WriteAbcName(pMethod->m_ReturnType);
        for (int p = 0; p < pMethod->GetParamCount(); ++p)
            WriteAbcName(*pMethod->GetParamType(p));
        WriteStringIndex(pMethod->m_strMethodName, FALSE);
        const int flags = pMethod->GetMethodFlags();
        WriteU8(flags);
        if (flags & kAbcMethodHasOptional) {
            WriteU30(static_cast<DWORD>(pMethod->GetOptionalCount()));
            for (int o = 0; o < pMethod->GetOptionalCount(); ++o)
                WriteAbcOptional(*pMethod->GetOptional(o));
        }
        if (flags & kAbcMethodHasParamNames)
            for (int p = 0; p < pMethod->GetParamCount(); ++p)
                WriteU30(0);
    }
}

void CExportSwf::WriteAbcMetadata()
{
    WriteU30(0);
}

void CExportSwf::WriteAbcInstances()
{
    const CAbcConstantPools* pPools = GetAbcPools();
    if (!pPools)
        return;
    const int count = pPools->GetRecordCount(CAbcConstantPools::kInstances);
    if (count != pPools->GetRecordCount(CAbcConstantPools::kClasses))
        ReportAbcFault("The program's class and instance lists differ in length.");
    WriteU30(static_cast<DWORD>(count));
    for (int i = 0; i < count; ++i) {
        const CTraitsAS3* pInstance = RecordAt<CTraitsAS3>(*pPools, CAbcConstantPools::kInstances, i);
        if (!pInstance) {
            ReportAbcFault("The instance list holds a record that is no trait list.");
            return;
        }
        WriteAbcName(pInstance->m_Name);
        WriteAbcName(pInstance->m_SuperName);
        WriteU8(pInstance->m_nInstanceFlags);
        if (pInstance->m_nInstanceFlags & kAbcClassProtectedNs)
            WriteNamespaceIndex(pInstance->m_ProtectedNs.m_strName, pInstance->m_ProtectedNs.m_nKind);
        WriteU30(static_cast<DWORD>(pInstance->GetInterfaceCount()));
        for (int n = 0; n < pInstance->GetInterfaceCount(); ++n)
            WriteAbcName(*pInstance->GetInterface(n), TRUE);
        WriteAbcInitMethod(pInstance->m_pInitMethod);
        WriteAbcTraits(pInstance);
    }
}

void CExportSwf::WriteAbcClasses()
{
    const CAbcConstantPools* pPools = GetAbcPools();
    if (!pPools)
        return;
    for (int i = 0; i < pPools->GetRecordCount(CAbcConstantPools::kClasses); ++i) {
        const CTraitsAS3* pClass = RecordAt<CTraitsAS3>(*pPools, CAbcConstantPools::kClasses, i);
        if (!pClass) {
            ReportAbcFault("The class list holds a record that is no trait list.");
            return;
        }
        WriteAbcInitMethod(pClass->m_pInitMethod);
        WriteAbcTraits(pClass);
    }
}

void CExportSwf::WriteAbcScripts()
{
    const CAbcConstantPools* pPools = GetAbcPools();
    if (!pPools)
        return;
    const int count = pPools->GetRecordCount(CAbcConstantPools::kScripts);
    WriteU30(static_cast<DWORD>(count));
    for (int i = 0; i < count; ++i) {
        const CTraitsAS3* pScript = RecordAt<CTraitsAS3>(*pPools, CAbcConstantPools::kScripts, i);
        if (!pScript) {
            ReportAbcFault("The script list holds a record that is no trait list.");
            return;
        }
        WriteAbcInitMethod(pScript->m_pInitMethod);
        WriteAbcTraits(pScript);
    }
}

void CExportSwf::WriteAbcTraits(const CTraitsAS3* pTraits)
{
    if (!pTraits) {
        WriteU30(0);
        return;
    }
    WriteU30(static_cast<DWORD>(pTraits->GetTraitCount()));
    for (int i = 0; i < pTraits->GetTraitCount(); ++i) {
        CMemberInfoAS3* pMember = pTraits->GetTrait(i);
        WriteAbcName(pMember->m_Name);
        const int kind = pMember->m_nTraitKind;
        WriteU8(kind | pMember->m_nTraitAttributes);
        switch (kind) {
        case kAbcTraitMethod:
        case kAbcTraitGetter:
        case kAbcTraitSetter:
        case kAbcTraitFunction:
            // A method trait is its own method record.
            WriteU30(static_cast<DWORD>(pMember->m_nSlotId));
            if (pMember->IsMethod())
                WriteMethodIndex(pMember);
            else {
                ReportAbcFault("A method trait of the program is no method.");
                WriteU30(0);
            }
            break;
        case kAbcTraitClass: {
            WriteU30(static_cast<DWORD>(pMember->m_nSlotId));
            const auto* pSlot = dynamic_cast<const CSlotInfoAS3*>(pMember);
            if (pSlot && pSlot->m_pClassTraits)
                WriteClassIndex(pSlot->m_pClassTraits);
            else {
                ReportAbcFault("A class trait of the program names no class.");
                WriteU30(0);
            }
            break;
        }
        case kAbcTraitSlot:
        case kAbcTraitConst: {
            WriteU30(static_cast<DWORD>(pMember->m_nSlotId));
            const auto* pSlot = dynamic_cast<const CSlotInfoAS3*>(pMember);
            if (pSlot) {
                WriteAbcName(pSlot->m_Type);
                WriteAbcSlotValue(*pSlot);
            } else {
                WriteU30(0);   // any type, no value
                WriteU30(0);
            }
            break;
        }
        default:
            break;
        }
    }
}

void CExportSwf::WriteAbcBodyCode(CMethodInfoAS3& method)
{
    // The code goes straight behind room for the longest length; once its
    // length is known the room is closed up.
    const int lengthPos = GetBufferPosition();
    for (int i = 0; i < kCodeLengthRoom; ++i)
        WriteU8(0);
    const int codePos = GetBufferPosition();
    // The body starts with a clean emitter in the module and ends by
    // handing its code out (CAbcModule::WriteAbcCode); the code goes here.
    if (CAbcModule* pModule = m_pAbcModule) {
        pModule->ResetMethodState();
        method.EmitBody(pModule);
        TakeAbcFault();
        for (const BYTE b : pModule->GetAbcBodyOut())
            WriteU8(b);
    }
    if (GetBufferPosition() == codePos)
        WriteU8(kAvm2ReturnVoid);   // a body without code still returns
    const int endPos = GetBufferPosition();
    if (IsFirstPass() || HasFailed())
        return;
    SaveAndSeek(lengthPos);
    WriteU30(static_cast<DWORD>(endPos - codePos));
    const int lengthEnd = GetBufferPosition();
    RestorePosition();
    if (lengthEnd < codePos)
        MoveBytes(lengthEnd, codePos, endPos - codePos);
}

void CExportSwf::WriteAbcMethodBodies()
{
    const CAbcConstantPools* pPools = GetAbcPools();
    if (!pPools)
        return;
    const int count = pPools->GetRecordCount(CAbcConstantPools::kMethods);
    std::vector<CMethodInfoAS3*> bodies;
    for (int i = 0; i < count; ++i) {
        auto* pMethod = RecordAt<CMethodInfoAS3>(*pPools, CAbcConstantPools::kMethods, i);
        if (pMethod && !HasNoBody(*pMethod))
            bodies.push_back(pMethod);
    }
    WriteU30(static_cast<DWORD>(bodies.size()));
    for (CMethodInfoAS3* pMethod : bodies) {
        std::vector<const CExceptionRecordAS3*> records = ExceptionRecordsOf(*pMethod);
        int catches = 0;
        for (const CExceptionRecordAS3* pRecord : records)
            catches += pRecord->IsFinally() ? 0 : 1;
        WriteMethodIndex(pMethod);
        // The finally records do not count in the stack need.
        WriteU30(static_cast<DWORD>(pMethod->m_nMaxStack + catches));
        WriteU30(static_cast<DWORD>(pMethod->m_nLocalCount));
        WriteU30(static_cast<DWORD>(pMethod->m_nInitScopeDepth));
        WriteU30(static_cast<DWORD>(pMethod->m_nMaxScopeDepth));
        WriteAbcBodyCode(*pMethod);
        // A collecting pass may file the body's records anew while it
        // compiles the body: the records are read again after it.
        records = ExceptionRecordsOf(*pMethod);
        WriteU30(static_cast<DWORD>(records.size()));
        for (const CExceptionRecordAS3* pRecord : records) {
            WriteU30(static_cast<DWORD>(pRecord->m_nFrom));
            WriteU30(static_cast<DWORD>(pRecord->m_nTo));
            WriteU30(static_cast<DWORD>(pRecord->m_nTarget));
            const auto* pCatch = dynamic_cast<const CCatchAS3*>(pRecord);
            if (!pCatch) {
                WriteU30(0);
                WriteU30(0);
                continue;
            }
            if (pCatch->m_strTypeName.IsEmpty() || pCatch->m_strTypeName == "*")
                WriteU30(0);
            else
                WriteMultinameIndex(pCatch->m_strTypePackage,
                                    QxIsFilePrivatePackage(pCatch->m_strTypePackage) ? kAbcNsPrivate : kAbcNsPackage,
                                    pCatch->m_strTypeName, kAbcQName);
            WriteMultinameIndex("", kAbcNsPackage, pCatch->m_strVariableName, kAbcQName);
        }
        WriteAbcTraits(pMethod->GetActivationTraits());
    }
}

// ---------------------------------------------------------------------------
// The constant pool and the tag

void CExportSwf0::WriteAbcConstantPool()
{
    const CAbcConstantPools* pPools = GetAbcPools();
    if (!pPools)
        return;
    const CAbcConstantPools& pools = *pPools;
    WriteU30(PoolCount(pools.GetIntCount()));
    for (int i = 1; i < pools.GetIntCount(); ++i)
        WriteU30(static_cast<DWORD>(pools.GetInt(i)));
    WriteU30(PoolCount(pools.GetUintCount()));
    for (int i = 1; i < pools.GetUintCount(); ++i)
        WriteU30(pools.GetUint(i));
    WriteU30(PoolCount(pools.GetDoubleCount()));
    for (int i = 1; i < pools.GetDoubleCount(); ++i) {
        const uint64_t bits = pools.GetDoubleBits(i);
        for (int b = 0; b < 8; ++b)
            WriteU8(static_cast<int>((bits >> (8 * b)) & 0xFF));
    }
    WriteU30(PoolCount(pools.GetStringCount()));
    for (int i = 1; i < pools.GetStringCount(); ++i) {
        const CString& text = pools.GetString(i);
        WriteU30(static_cast<DWORD>(GetStringLength(text)));
        WriteString(text, FALSE);
    }
    WriteU30(PoolCount(pools.GetNamespaceCount()));
    for (int i = 1; i < pools.GetNamespaceCount(); ++i) {
        const CNamespaceAS3* pNamespace = pools.GetNamespace(i);
        WriteU8(pNamespace->m_nKind);
        // Private namespaces are told apart by their entry, not by a name.
        WriteU30(pNamespace->m_nKind == kAbcNsPrivate ? 0 : static_cast<DWORD>(pools.GetNamespaceNameIndex(i)));
    }
    WriteU30(PoolCount(pools.GetNssetCount()));
    for (int i = 1; i < pools.GetNssetCount(); ++i) {
        const CNssetAS3* pSet = pools.GetNsset(i);
        WriteU30(static_cast<DWORD>(pSet->m_Namespaces.size()));
        for (const CNamespaceAS3* pNamespace : pSet->m_Namespaces)
            WriteU30(static_cast<DWORD>(pools.FindNamespace(pNamespace->m_strName, pNamespace->m_nKind)));
    }
    WriteU30(PoolCount(pools.GetNameCount()));
    for (int i = 1; i < pools.GetNameCount(); ++i) {
        const int kind = pools.GetName(i)->m_nKind;
        const CAbcNameRefs& refs = pools.GetNameRefs(i);
        WriteU8(kind);
        switch (kind) {
        case kAbcQName:
        case kAbcQNameA:
            WriteU30(static_cast<DWORD>(refs.nNamespace));
            WriteU30(static_cast<DWORD>(refs.nName));
            break;
        case kAbcMultiname:
        case kAbcMultinameA:
            WriteU30(static_cast<DWORD>(refs.nName));
            WriteU30(static_cast<DWORD>(refs.nNsset));
            break;
        case kAbcRTQName:
        case kAbcRTQNameA:
            WriteU30(static_cast<DWORD>(refs.nName));
            break;
        case kAbcMultinameL:
        case kAbcMultinameLA:
            WriteU30(static_cast<DWORD>(refs.nNsset));
            break;
        case kAbcTypeName:
            WriteU30(static_cast<DWORD>(refs.nBase));
            WriteU30(1);
            WriteU30(static_cast<DWORD>(refs.nTypeArg));
            break;
        default:   // RTQNameL, RTQNameLA: nothing more
            break;
        }
    }
}

BOOL CExportSwf0::WriteDoAbcTag()
{
    const CAbcConstantPools* pPools = GetAbcPools();
    if (!pPools || pPools->GetRecordCount(CAbcConstantPools::kMethods) == 0)
        return FALSE;
    BeginTag(kTagDoABC2);
    WriteU32(kAbcLazyInitialize);
    WriteU8(0);   // the empty name
    WriteU32(kAbcVersion);
    WriteAbcConstantPool();
    WriteAbcRecords();
    EndTag(FALSE);
    return !HasFailed();
}
