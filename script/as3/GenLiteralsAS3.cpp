// ActionScript 3 code of literals, array and object initialisers and new:
// each literal takes the shortest push of its value; an initialiser pushes
// its items and builds the array or object; new finds the class and
// constructs it with its arguments.
#include "script/as3/GenExpressionsAS3.h"

#include "script/abc/AbcNames.h"
#include "script/as3/FunctionVariable.h"
#include "script/as3/GenSupportAS3.h"
#include "script/as3/SymbolHolder.h"
#include "script/tree/SyntaxTree.h"
#include "swf/Avm2Opcodes.h"
#include "script/as3/AbcModule.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// The decimal text of a number literal as a double, whatever the locale; a
// text that does not read in full counts as far as it reads.
double ParseDecimalLiteral(const CString& text)
{
    const char* first = text.GetString();
    const char* last = first + text.GetLength();
    bool negative = false;
    while (first < last && (*first == '-' || *first == '+')) {
        if (*first == '-')
            negative = !negative;
        ++first;
    }
    double value = 0.0;
    const auto result = std::from_chars(first, last, value);
    if (result.ec == std::errc::result_out_of_range)
        value = std::numeric_limits<double>::infinity();
    else if (result.ec != std::errc())
        value = 0.0;
    return negative ? -value : value;
}

// An integer literal's value: exact as a 64-bit integer where it fits, so
// that no large literal loses its low digits before it becomes a double.
double ParseInteger(const CString& text)
{
    const char* first = text.GetString();
    const char* last = first + text.GetLength();
    int64_t value = 0;
    const auto result = std::from_chars(first, last, value);
    if (result.ec == std::errc() && result.ptr == last)
        return static_cast<double>(value);
    return ParseDecimalLiteral(text);
}

// Pushes an item list with the writer's shortening: a run of equal
// integer literals pushes the first and then duplicates it, at most two
// duplicates in a row.
void GenerateItemsWithDups(CAbcModule* pWriter, Citems* pItems)
{
    if (!pItems)
        return;
    CString previous;
    int replaced = 0;
    for (int i = 0; i < pItems->GetCount(); ++i) {
        Cexpr* pItem = pItems->GetAt(i);
        const CString text = pItem && pItem->IsInteger() && !pItem->IsHex() ? QxTextOf(pItem) : CString();
        if (!text.IsEmpty() && text == previous && replaced < 2) {
            pWriter->EmitOp(kAvm2Dup);
            ++replaced;
            continue;
        }
        replaced = 0;
        previous = text;
        if (!pItem) {
            // A hole of [1,,2] reads as undefined.
            pWriter->EmitOp(kAvm2PushUndefined);
            continue;
        }
        if (pItem->IsAssignment())
            pItem->MarkResultUsed();
        pItem->GenerateAbc(pWriter);
    }
}

// The conversion of a number literal pushed as a number of one type to the
// type its parent expects of it, when the parent asked for it.
void ConvertNumberLiteral(CAbcModule* pWriter, Cexpr* pLiteral, const char* pszType)
{
    if (!pLiteral->m_nCoerceFlag)
        return;
    const CString expected = QxAbcExpectedType(pLiteral);
    if (QxAbcIsNumberType(expected) || expected == "String" || expected == "Boolean")
        QxAbcEmitStoreConversion(pWriter, expected, CString(), pszType, 0);
}

} // namespace

// ---------------------------------------------------------------------------
// Numbers

void Cexpr_integer::GenerateAbc(CAbcModule* pWriter)
{
    const double value = ParseInteger(Text());
    if (IsHex()) {
        // Hexadecimal and octal literals: their text is already decimal.
        if (value >= 0 && value < 32768)
            pWriter->EmitOpInt(kAvm2PushShort, static_cast<int>(value));
        else if (value >= 0 && value < 1073760809)
            pWriter->EmitOpInt(kAvm2PushInt, static_cast<int>(value));
        else
            pWriter->EmitOpDouble(kAvm2PushDouble, value);
    } else {
        pWriter->EmitPushInteger(value);
    }
    ConvertNumberLiteral(pWriter, this, value == std::floor(value) && std::fabs(value) < 2147483648.0 ? "int" : "Number");
}

void Cexpr_integer::GenerateAbcInteger(CAbcModule* pWriter)
{
    const double value = ParseInteger(Text());
    pWriter->EmitOpInt(kAvm2PushInt, static_cast<int>(static_cast<int64_t>(value)));
}

void Cexpr_integer::GetTypeName(CAbcModule*, CString& strType)
{
    const double value = ParseInteger(Text());
    strType = std::fabs(value) < 2147483648.0 ? "int" : "Number";
}

void Cexpr_float::GenerateAbc(CAbcModule* pWriter)
{
    // The whole numbers 0 to 10 written as "n." or "n.0" are a pushbyte.
    const CString text = Text();
    for (int n = 0; n <= 10; ++n) {
        CString whole;
        whole.Format("%d", n);
        if (text == whole + "." || text == whole + ".0" || (n == 0 && text == ".0")) {
            pWriter->EmitOpInt(kAvm2PushByte, n);
            ConvertNumberLiteral(pWriter, this, "int");
            return;
        }
    }
    pWriter->EmitOpDouble(kAvm2PushDouble, ParseDecimalLiteral(text));
    ConvertNumberLiteral(pWriter, this, "Number");
}

void Cexpr_float::GetTypeName(CAbcModule*, CString& strType)
{
    strType = "Number";
}

// ---------------------------------------------------------------------------
// Other literals

void Cexpr_string::GenerateAbc(CAbcModule* pWriter)
{
    pWriter->EmitOpString(kAvm2PushString, Text());
    const CString expected = QxAbcExpectedType(this);
    if (m_nCoerceFlag && (expected.IsEmpty() || expected == "*"))
        pWriter->EmitOp(kAvm2CoerceA);
}

void Cexpr_string::GetTypeName(CAbcModule*, CString& strType)
{
    strType = "String";
}

void Cexpr_xml::GenerateAbc(CAbcModule* pWriter)
{
    pWriter->EmitOpPublicName(kAvm2GetLex, "XML");
    if (m_Parts.empty()) {
        pWriter->EmitOpString(kAvm2PushString, Text());
    } else {
        // The text with each expression's value escaped in its place: an
        // attribute's value quoted, element content as XML text.
        CString before;
        for (size_t i = 0; i < m_Parts.size(); ++i) {
            const CPart& part = m_Parts[i];
            pWriter->EmitOpString(kAvm2PushString, before + part.strBefore + (part.bAttribute ? "\"" : ""));
            if (i > 0)
                pWriter->EmitOp(kAvm2Add);
            if (part.pExpr)
                part.pExpr->GenerateAbc(pWriter);
            else
                pWriter->EmitOpString(kAvm2PushString, CString());
            pWriter->EmitOp(part.bAttribute ? kAvm2EscXAttr : kAvm2EscXElem);
            pWriter->EmitOp(kAvm2Add);
            before = part.bAttribute ? "\"" : "";
        }
        pWriter->EmitOpString(kAvm2PushString, before + m_strTail);
        pWriter->EmitOp(kAvm2Add);
    }
    pWriter->EmitOpInt(kAvm2Construct, 1);
}

void Cexpr_xml::GetTypeName(CAbcModule*, CString& strType)
{
    strType = "XML";
}

void Cexpr_null::GenerateAbc(CAbcModule* pWriter)
{
    pWriter->EmitOp(kAvm2PushNull);
    if (m_nCoerceFlag)
        QxAbcEmitStoreConversion(pWriter, QxAbcExpectedType(this), QxAbcExpectedPackage(this), "null", 1);
}

void Cexpr_undefined::GenerateAbc(CAbcModule* pWriter)
{
    pWriter->EmitOp(kAvm2PushUndefined);
}

void Cexpr_nan::GenerateAbc(CAbcModule* pWriter)
{
    pWriter->EmitOpPublicName(kAvm2GetLex, "NaN");
}

void Cexpr_nan::GetTypeName(CAbcModule*, CString& strType)
{
    strType = "Number";
}

void Cexpr_infinity::GenerateAbc(CAbcModule* pWriter)
{
    pWriter->EmitOpPublicName(kAvm2GetLex, "Infinity");
}

void Cexpr_infinity::GetTypeName(CAbcModule*, CString& strType)
{
    strType = "Number";
}

void Cexpr_true::GenerateAbc(CAbcModule* pWriter)
{
    pWriter->EmitOp(kAvm2PushTrue);
    ConvertNumberLiteral(pWriter, this, "Boolean");
}

void Cexpr_true::GetTypeName(CAbcModule*, CString& strType)
{
    strType = "Boolean";
}

void Cexpr_false::GenerateAbc(CAbcModule* pWriter)
{
    pWriter->EmitOp(kAvm2PushFalse);
    ConvertNumberLiteral(pWriter, this, "Boolean");
}

void Cexpr_false::GetTypeName(CAbcModule*, CString& strType)
{
    strType = "Boolean";
}

// ---------------------------------------------------------------------------
// Initialisers

void Cexpr_array_initializer::GenerateAbc(CAbcModule* pWriter)
{
    GenerateItemsWithDups(pWriter, m_pItems);
    pWriter->EmitOpInt(kAvm2NewArray, m_pItems ? m_pItems->GetCount() : 0);
    const CString expected = QxAbcExpectedType(this);
    if (m_nCoerceFlag && !expected.IsEmpty())
        QxAbcEmitStoreConversion(pWriter, expected, QxAbcExpectedPackage(this), "Array", 0);
}

void Cexpr_array_initializer::GetTypeName(CAbcModule*, CString& strType)
{
    strType = "Array";
}

void Cexpr_object_initializer::GenerateAbc(CAbcModule* pWriter)
{
    int count = 0;
    if (m_pItems)
        for (int i = 0; i < m_pItems->GetCount(); ++i) {
            Cexpr* pItem = m_pItems->GetAt(i);
            if (!pItem)
                continue;
            pItem->GenerateAbc(pWriter);
            ++count;
        }
    pWriter->EmitOpInt(kAvm2NewObject, count);
}

void Cexpr_object_initializer::GetTypeName(CAbcModule*, CString& strType)
{
    strType = "Object";
}

void Cexpr_pair::GenerateAbc(CAbcModule* pWriter)
{
    pWriter->EmitOpString(kAvm2PushString, Name());
    if (!m_pValue) {
        // { a: } is not valid source; the pair still needs its value.
        pWriter->EmitOp(kAvm2PushUndefined);
        return;
    }
    if (m_pValue->IsAssignment())
        m_pValue->MarkResultUsed();
    m_pValue->GenerateAbc(pWriter);
}

// ---------------------------------------------------------------------------
// new

namespace {

// The package namespace of a type-parameter name: Vector lives in the
// package of the vector classes.
CString TypeParameterPackage(const CString& name, const CString& package)
{
    if (name == "Vector" && package.IsEmpty())
        return "__AS3__.vec";
    return package;
}

} // namespace

void QxAbcEmitAppliedType(CAbcModule* pWriter, const Cexpr* pType)
{
    CStringArray names;
    CStringArray packages;
    pType->GetTypeParameters(names, packages);
    pWriter->EmitOpPackageName(kAvm2GetLex, "__AS3__.vec", "Vector");
    for (int i = 0; i < names.GetSize(); ++i) {
        const CString package = i < packages.GetSize() ? packages.GetAt(i) : CString();
        if (names.GetAt(i) == "*")
            pWriter->EmitOp(kAvm2PushNull);
        else
            pWriter->EmitOpPackageName(kAvm2GetLex, TypeParameterPackage(names.GetAt(i), package), names.GetAt(i));
    }
    for (int i = 0; i < names.GetSize(); ++i)
        pWriter->EmitOpInt(kAvm2ApplyType, 1);
}

void Cexpr_new::GenerateAbc(CAbcModule* pWriter)
{
    const int count = m_pArguments ? m_pArguments->GetCount() : 0;
    auto arguments = [&]() {
        if (m_pArguments)
            m_pArguments->GenerateAbc(pWriter);
    };
    auto coerce = [&]() {
        if (m_nCoerceFlag) {
            const CTypeState& state = TypeState();
            EmitCoerce(pWriter, state.m_strExpectedType, state.m_strExpectedPackage, state.m_ExpectedTypeNames,
                       state.m_ExpectedTypePackages, m_nCoerceFlag);
        }
    };

    if (!m_pClass) {
        pWriter->EmitOp(kAvm2PushUndefined);
    } else if (m_pClass->HasTypeParameters()) {
        // new Vector.<T>(): the generic class applied to its parameters.
        QxAbcEmitAppliedType(pWriter, m_pClass);
        if (m_bVectorLiteral) {
            // new <T>[a, b]: a Vector of that length, each element set in
            // its turn (the Vector converts it to its type).
            pWriter->EmitPushInteger(count);
            pWriter->EmitOpInt(kAvm2Construct, 1);
            const int set = QxAbcIndexNamespaceSet(pWriter, this);
            for (int i = 0; i < count; ++i) {
                Cexpr* pElement = m_pArguments->GetAt(i);
                if (pElement->IsConditional())
                    pElement->SetExpectedType("**", CString(), 0);
                if (pElement->IsAssignment())
                    pElement->MarkResultUsed();
                pWriter->EmitOp(kAvm2Dup);
                pWriter->EmitPushInteger(i);
                pElement->GenerateAbc(pWriter);
                pWriter->EmitOpNssetName(kAvm2SetProperty, CString(), kAbcMultinameL, set);
            }
        } else {
            arguments();
            pWriter->EmitOpInt(kAvm2Construct, count);
        }
        coerce();
    } else if (m_pClass->IsIndexAccess() || m_pClass->IsAs() || m_pClass->IsCall()) {
        m_pClass->GenerateAbc(pWriter);
        arguments();
        pWriter->EmitOpInt(kAvm2Construct, count);
        coerce();
    } else {
        // A class named in the source: N, or package.N written out.
        CString name = QxTextOf(m_pClass);
        CString package;
        m_pClass->GetTypePackage(pWriter, package);
        const int dot = name.ReverseFind('.');
        if (dot >= 0) {
            if (package.IsEmpty())
                package = name.Left(dot);
            name = name.Mid(dot + 1);
        }
        Cfunction_general* pFunction = QxAbcCurrentFunction(pWriter);
        const CFunctionVariable* pVariable =
            pFunction && m_pClass->IsIdentifier() ? CSymbolHolder::FindFunctionVariable(pFunction, name) : nullptr;
        // The class's own static code runs with the class as its receiver.
        const bool bOwnClassStatically =
            m_pClass->IsIdentifier() && !pWriter->m_strAbcClass.IsEmpty() && name == pWriter->m_strAbcClass &&
            (package.IsEmpty() || package == pWriter->m_strAbcPackage) && !pVariable &&
            (!pFunction || pFunction->GetExtras().m_strAccess.Find("static") >= 0);
        if (name == "RegExpr" && m_pClass->IsIdentifier()) {
            pWriter->EmitOpPublicName(kAvm2FindPropStrict, name);
            GenerateItemsWithDups(pWriter, m_pArguments);
            pWriter->EmitOpPublicNameArgs(kAvm2ConstructProp, name, count);
        } else if (pVariable && pVariable->m_nRegister > 0 &&
            (pVariable->m_strTypeName == "Class" || pVariable->m_bUntyped)) {
            // A class held in a variable: var c:Class = Sprite; new c().
            m_pClass->GenerateAbc(pWriter);
            arguments();
            pWriter->EmitOpInt(kAvm2Construct, count);
            if (pVariable->m_bUntyped)
                pWriter->EmitOp(kAvm2CoerceA);
        } else if (bOwnClassStatically) {
            pWriter->MarkRegister(0);
            pWriter->EmitOp(kAvm2GetLocal0);
            arguments();
            pWriter->EmitOpInt(kAvm2Construct, count);
            coerce();
        } else if (package.IsEmpty()) {
            if (!m_pClass->EmitScopedAccess(pWriter, kAvm2FindPropStrict, -1, 0))
                pWriter->EmitOpPublicName(kAvm2FindPropStrict, name);
            arguments();
            if (!m_pClass->EmitScopedAccess(pWriter, kAvm2ConstructProp, count, 0))
                pWriter->EmitOpPublicNameArgs(kAvm2ConstructProp, name, count);
        } else {
            pWriter->EmitOpPackageName(kAvm2FindPropStrict, package, name);
            arguments();
            pWriter->EmitOpPackageNameArgs(kAvm2ConstructProp, package, name, count);
            coerce();
        }
    }
    if (!m_bKeepResult)
        pWriter->EmitOp(kAvm2Pop);
}

void Cexpr_new::GetTypeName(CAbcModule*, CString& strType)
{
    if (m_pClass && m_pClass->IsIdentifier() && !m_pClass->HasTypeParameters())
        strType = QxTextOf(m_pClass);
    else if (m_pClass && m_pClass->HasTypeParameters())
        strType = "Vector";
    else
        strType = "*";
}

void Cexpr_new::GetTypePackage(CAbcModule* pWriter, CString& strPackage)
{
    if (m_pClass && m_pClass->HasTypeParameters())
        strPackage = "__AS3__.vec";
    else if (m_pClass && m_pClass->IsIdentifier())
        m_pClass->GetTypePackage(pWriter, strPackage);
}
