// The ActionScript 3 code of var and const declarations: where the value
// goes (a register of the method, a slot of its activation, or a property
// of the timeline or class), what must come before the value, and the
// conversion of the value to the declared type.
//
// A local of a method with an activation object lives in the activation's
// slot: its store is always getscopeobject of the activation, the value,
// setslot, whatever gave the method its activation (a try, a with, a
// function literal or a nested function). A variable of a frame script is
// a slot of its timeline's class: findproperty, the value, initproperty,
// and the first pass declares the slot.
#include "script/as3/GenSupportAS3.h"

#include "script/abc/AbcNames.h"
#include "script/as3/FunctionVariable.h"
#include "script/as3/SymbolHolder.h"
#include "script/tree/SyntaxTree.h"
#include "swf/Avm2Opcodes.h"
#include "script/as3/AbcModule.h"

namespace {

CString Trimmed(const CString& text)
{
    CString trimmed = text;
    trimmed.Trim();
    return trimmed;
}

bool IsPrivateClassOfFile(CAbcModule* pWriter, const CString& typeName)
{
    if (!pWriter->m_pAbcSymbols)
        return false;
    const CStringArray& classes = pWriter->m_pAbcSymbols->GetFilePrivateClasses();
    for (int i = 0; i < classes.GetSize(); ++i)
        if (classes[i] == typeName)
            return true;
    return false;
}

// The variable's local record, for the current function or the script.
CFunctionVariable* FindRecord(CAbcModule* pWriter, const CString& name)
{
    if (!pWriter->m_pAbcSymbols)
        return nullptr;
    return pWriter->m_pAbcSymbols->FindLocalVariable(name, pWriter->m_pAbcFunction);
}

} // namespace

void Cvar_declaration::GetTypeQualifier(CAbcModule* pWriter, CString& strQualifier) const
{
    const CString& strPackage = GetExtras().m_strTypePackage;
    if (strPackage.IsEmpty() && IsPrivateClassOfFile(pWriter, m_Type.Str()))
        strQualifier = pWriter->m_pAbcSymbols->GetFilePrivatePackage();
    else
        strQualifier = strPackage;
}

int Cvar_declaration::IsLocalStore(CAbcModule* pWriter) const
{
    Cfunction_general* pFunction = pWriter->m_pAbcFunction;
    return pFunction && Trimmed(GetExtras().m_strAttributes).IsEmpty() &&
           pWriter->IsRegisterVariable(m_Name.Str(), pFunction);
}

void Cvar_declaration::EmitStorePrefix(CAbcModule* pWriter)
{
    if (IsLocalStore(pWriter)) {
        if (CAbcModule::HasActivation(pWriter->m_pAbcFunction))
            pWriter->EmitOpInt(kAvm2GetScopeObject, pWriter->m_nAbcActivationScope);
        return;
    }
    // A member of the class is found under its own namespace.
    if (!QxAbcEmitMemberName(pWriter, m_Name.Str(), kAvm2FindProperty, -1, 0))
        pWriter->EmitOpPublicName(kAvm2FindProperty, m_Name.Str());
    DeclareScriptSlot(pWriter);
}

// A variable of a frame script becomes a slot of its timeline (the first
// pass only; not for a name the timeline has as a display object property).
void Cvar_declaration::DeclareScriptSlot(CAbcModule* pWriter)
{
    if (pWriter->m_pAbcFunction || !pWriter->m_strAbcClass.IsEmpty())
        return;
    const CFunctionVariable* pRecord = FindRecord(pWriter, m_Name.Str());
    const CExtras& extras = GetExtras();
    CString type = m_Type.Str();
    CString package = extras.m_strTypePackage;
    if (pRecord && !pRecord->m_strTypeName.IsEmpty() && type.IsEmpty()) {
        type = pRecord->m_strTypeName;
        package = pRecord->m_strTypePackage;
    }
    pWriter->DeclareSlot(m_Name.Str(), type, package, extras.m_TypeParameterPackages, extras.m_TypeParameterNames);
}

void Cvar_declaration::EmitStore(CAbcModule* pWriter)
{
    const CExtras& extras = GetExtras();
    if (IsLocalStore(pWriter)) {
        const bool bConditional = m_pInitialValue && m_pInitialValue->IsConditional();
        if (!bConditional) {
            CString strQualifier;
            GetTypeQualifier(pWriter, strQualifier);
            if (extras.m_TypeParameterNames.GetSize() > 0)
                pWriter->EmitCoerceToType(m_Type.Str(), strQualifier, extras.m_TypeParameterNames,
                                          extras.m_TypeParameterPackages);
            else if (m_Type == "Function")
                pWriter->EmitOpPublicName(kAvm2Coerce, "Function");
            else
                QxAbcEmitConversion(pWriter, m_Type.Str(), strQualifier);
        }
        pWriter->EmitSetNamedVariable(m_Name.Str(), pWriter->m_pAbcFunction);
        return;
    }
    // A member of the class: its own namespace; a static variable is set,
    // a constant or an instance variable initialised.
    if (QxAbcEmitMemberName(pWriter, m_Name.Str(), kAvm2InitProperty, -1, 0))
        return;
    const CString attributes = Trimmed(extras.m_strAttributes);
    int opcode = kAvm2InitProperty;
    if (attributes.Find("static") >= 0 && !(attributes.Find("private") >= 0 && attributes.Find("const") >= 0))
        opcode = kAvm2SetProperty;
    pWriter->EmitOpPublicName(opcode, m_Name.Str());
}

void Cvar_declaration::GenerateAbc(CAbcModule* pWriter)
{
    Cexpr* pValue = m_pInitialValue;
    if (!pValue)
        return;   // the frame gave the variable its default
    Cfunction_general* pFunction = pWriter->m_pAbcFunction;
    const CExtras& extras = GetExtras();
    if (pFunction && m_Name == "ENUM" && pValue->IsArrayInitializer() && extras.m_strAttributes.Find("const") >= 0) {
        const bool bSlot = CAbcModule::HasActivation(pFunction) && pWriter->IsRegisterVariable(m_Name.Str(), pFunction);
        if (bSlot)
            pWriter->EmitOpInt(kAvm2GetScopeObject, pWriter->m_nAbcActivationScope);
        pValue->GenerateAbc(pWriter);
        pWriter->EmitOpPublicName(kAvm2Coerce, "Array");
        if (!pWriter->EmitSetNamedVariable(m_Name.Str(), pFunction))
            pWriter->EmitOp(kAvm2Pop);
        return;
    }
    EmitStorePrefix(pWriter);
    if (pValue->IsConditional())
        pValue->SetExpectedType(m_Type.Str(), extras.m_strTypePackage, extras.m_TypeParameterNames,
                                extras.m_TypeParameterPackages, FALSE);
    else if (pValue->IsLogicalOr())
        pValue->SetExpectedType(m_Type.Str(), extras.m_strTypePackage, extras.m_TypeParameterNames,
                                extras.m_TypeParameterPackages, TRUE);
    if (pValue->IsAssignment())
        pValue->MarkResultUsed();
    pValue->GenerateAbc(pWriter);
    EmitStore(pWriter);
}
