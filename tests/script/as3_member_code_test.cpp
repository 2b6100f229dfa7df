// The instructions of ActionScript 3 member and index access and of calls,
// compiled from frame-script statements on both passes and listed with
// their names: delete of a fixed and of a dynamic member, super reads, the
// built-in namespace of Array's and String's methods, late binding through
// namespace sets, index calls that free their register, new of a member
// class, the conversion of a read element and a dictionary's element left
// as it is, trace left out when the document says so.
#include "script/as3/As3BuildState.h"
#include "parser_support.h"

#include "script/abc/AbcPools.h"
#include "script/as3/GenAccessAS3.h"
#include "script/as3/NssetMapping.h"
#include "script/as3/ClassHierarchy.h"
#include "script/as3/ClassVariable.h"
#include "script/as3/MethodKindsAS3.h"
#include "swf/Avm2Opcodes.h"
#include "support/As3Passes.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace as3_member_code_test {

using namespace parsetest;

namespace {

// The operands an opcode takes: none, a name, a name and a count, one
// number, one byte, a branch offset.
enum class Operands { None, Name, NameCount, Number, Byte, Branch };

struct OpInfo
{
    const char* name;
    Operands operands;
};

const std::map<int, OpInfo>& OpTable()
{
    static const std::map<int, OpInfo> table = {
        {kAvm2GetSuper, {"getsuper", Operands::Name}},
        {kAvm2Kill, {"kill", Operands::Number}},
        {kAvm2PushByte, {"pushbyte", Operands::Byte}},
        {kAvm2PushShort, {"pushshort", Operands::Number}},
        {kAvm2PushString, {"pushstring", Operands::Number}},
        {kAvm2PushInt, {"pushint", Operands::Number}},
        {kAvm2PushDouble, {"pushdouble", Operands::Number}},
        {kAvm2PushNull, {"pushnull", Operands::None}},
        {kAvm2PushUndefined, {"pushundefined", Operands::None}},
        {kAvm2PushNaN, {"pushnan", Operands::None}},
        {kAvm2Pop, {"pop", Operands::None}},
        {kAvm2Dup, {"dup", Operands::None}},
        {kAvm2Call, {"call", Operands::Number}},
        {kAvm2Construct, {"construct", Operands::Number}},
        {kAvm2CallSuper, {"callsuper", Operands::NameCount}},
        {kAvm2CallProperty, {"callproperty", Operands::NameCount}},
        {kAvm2CallPropVoid, {"callpropvoid", Operands::NameCount}},
        {kAvm2ConstructProp, {"constructprop", Operands::NameCount}},
        {kAvm2GetDescendants, {"getdescendants", Operands::Name}},
        {kAvm2FindPropStrict, {"findpropstrict", Operands::Name}},
        {kAvm2FindProperty, {"findproperty", Operands::Name}},
        {kAvm2GetLex, {"getlex", Operands::Name}},
        {kAvm2SetProperty, {"setproperty", Operands::Name}},
        {kAvm2InitProperty, {"initproperty", Operands::Name}},
        {kAvm2GetProperty, {"getproperty", Operands::Name}},
        {kAvm2DeleteProperty, {"deleteproperty", Operands::Name}},
        {kAvm2GetLocal, {"getlocal", Operands::Number}},
        {kAvm2SetLocal, {"setlocal", Operands::Number}},
        {kAvm2GetGlobalScope, {"getglobalscope", Operands::None}},
        {kAvm2GetScopeObject, {"getscopeobject", Operands::Byte}},
        {kAvm2GetSlot, {"getslot", Operands::Number}},
        {kAvm2SetSlot, {"setslot", Operands::Number}},
        {kAvm2ConvertI, {"convert_i", Operands::None}},
        {kAvm2ConvertU, {"convert_u", Operands::None}},
        {kAvm2ConvertD, {"convert_d", Operands::None}},
        {kAvm2ConvertB, {"convert_b", Operands::None}},
        {kAvm2Coerce, {"coerce", Operands::Name}},
        {kAvm2CoerceA, {"coerce_a", Operands::None}},
        {kAvm2CoerceS, {"coerce_s", Operands::None}},
        {kAvm2GetLocal0, {"getlocal_0", Operands::None}},
        {kAvm2GetLocal1, {"getlocal_1", Operands::None}},
        {kAvm2GetLocal2, {"getlocal_2", Operands::None}},
        {kAvm2GetLocal3, {"getlocal_3", Operands::None}},
        {kAvm2SetLocal1, {"setlocal_1", Operands::None}},
        {kAvm2SetLocal2, {"setlocal_2", Operands::None}},
        {kAvm2SetLocal3, {"setlocal_3", Operands::None}},
    };
    return table;
}

DWORD ReadU30(const std::vector<BYTE>& code, size_t& at)
{
    DWORD value = 0;
    for (int shift = 0; shift < 35 && at < code.size(); shift += 7) {
        const BYTE b = code[at++];
        value |= static_cast<DWORD>(b & 0x7F) << shift;
        if (!(b & 0x80))
            break;
    }
    return value;
}

// A multiname as text: the kind's letter form, its namespace and name.
std::string NameText(const CAbcConstantPools& pools, DWORD index)
{
    if (index == 0 || static_cast<int>(index) >= pools.GetNameCount())
        return "?" + std::to_string(index);
    const CQNameAS3* pName = pools.GetName(static_cast<int>(index));
    const std::string local = pName->m_strName.GetString();
    switch (pName->m_nKind) {
    case kAbcQName: {
        std::string ns = pName->m_Ns.m_strName.GetString();
        if (pName->m_Ns.m_nKind == kAbcNsPrivate)
            ns = "private";
        else if (pName->m_Ns.m_nKind == kAbcNsProtected)
            ns = "protected " + ns;
        else if (pName->m_Ns.m_nKind == kAbcNsPackage && ns.empty())
            ns = "public";
        return "Q(" + ns + "::" + local + ")";
    }
    case kAbcMultiname:
        return "M(" + local + ")";
    case kAbcMultinameA:
        return "MA(" + local + ")";
    case kAbcMultinameL:
        return "ML";
    case kAbcMultinameLA:
        return "MLA";
    case kAbcRTQNameL:
        return "RTQL";
    default:
        return "kind" + std::to_string(pName->m_nKind) + "(" + local + ")";
    }
}

// The code as a line of mnemonics with their operands.
std::string Listing(const std::vector<BYTE>& code, const CAbcConstantPools& pools)
{
    std::string text;
    size_t at = 0;
    while (at < code.size()) {
        const int opcode = code[at++];
        const auto found = OpTable().find(opcode);
        if (!text.empty())
            text += "; ";
        if (found == OpTable().end()) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "op%02X", opcode);
            return text + hex + " ...";
        }
        text += found->second.name;
        switch (found->second.operands) {
        case Operands::None:
            break;
        case Operands::Name:
            text += " " + NameText(pools, ReadU30(code, at));
            break;
        case Operands::NameCount: {
            const std::string name = NameText(pools, ReadU30(code, at));
            text += " " + name + " " + std::to_string(ReadU30(code, at));
            break;
        }
        case Operands::Number:
            text += " " + std::to_string(ReadU30(code, at));
            break;
        case Operands::Byte:
            text += " " + std::to_string(at < code.size() ? code[at++] : 0);
            break;
        case Operands::Branch:
            at += 3;
            break;
        }
    }
    return text;
}

enum class Use { Read, Value, Delete };

// A frame script parsed into a method record, whose last statement's
// expression is compiled on both passes (read with the expected type when
// one is given, its plain value, or deleted), as code of the class named
// (none: a frame script); gives the writing pass's listing.
std::string Compile(const std::string& declarations, const std::string& statement, Use use = Use::Read,
                    const char* expected = "", const char* expectedPackage = "", const char* className = "",
                    const char* methodModifiers = nullptr, BOOL bTraceOutput = TRUE)
{
    CZivDoc doc;
    CAs3BuildState docState{doc};
    doc.m_nSwfVersion = kAS3v10;
    doc.m_bTraceOutput = bTraceOutput;
    CSymbolHolder symbols;
    CClassHierarchy classRecord(className, "", "MovieClip", "flash.display");
    if (*className) {
        symbols.m_pClass = &classRecord;
        symbols.m_strDefinitionName = className;
    }
    // A method m of the class, with these modifiers.
    if (methodModifiers)
        symbols.AddClassVariable(new CClassVariable(className, "", "m", methodModifiers, 1));
    CFrameScriptMethod frame(&symbols);
    CAS3Compiler compiler(&doc, -1, &frame, &symbols);
    qxtest::Messages().Clear();
    compiler.Parse(CString((declarations + "\n" + statement).c_str()));
    if (compiler.m_bError)
        return "error: " + std::string(qxtest::Messages().Last().str());
    if (frame.GetStatementCount() == 0)
        return "no statement";
    Cexpr* pExpression = frame.GetStatement(frame.GetStatementCount() - 1)->GetExpression();
    if (!pExpression)
        return "no expression";
    if (*expected)
        pExpression->SetExpectedType(expected, expectedPackage, 0);
    CAbcConstantPools pools;
    as3test::CollectingModule first;
    as3test::WritingModule writer;
    std::vector<BYTE> firstCode;
    for (CAbcModule* pPass : {static_cast<CAbcModule*>(&first), static_cast<CAbcModule*>(&writer)}) {
        pPass->SetAbcDocument(&docState);
        pPass->SetAbcPools(&pools);
        pPass->m_pAbcSymbols = &symbols;
        pPass->m_pAbcContainer = &frame;
        pPass->m_strAbcClass = className;
        pPass->ResetMethodState();
        pPass->BeginLocals(1, nullptr, nullptr);
        if (use == Use::Delete)
            pExpression->GenerateAbcDelete(pPass);
        else if (use == Use::Value)
            pExpression->GenerateAbcGetLex(pPass);
        else
            pExpression->GenerateAbc(pPass);
        if (pPass == &first)
            firstCode = first.GetAbcCode();
    }
    if (!writer.GetAbcError().IsEmpty())
        return "fault: " + std::string(writer.GetAbcError().GetString());
    if (firstCode != writer.GetAbcCode())
        return "the passes differ: " + Listing(firstCode, pools) + " | " + Listing(writer.GetAbcCode(), pools);
    return Listing(writer.GetAbcCode(), pools);
}

} // namespace

TEST(AS3MemberCode, AccessesAndCallsTakeTheirNamesAsTheObjectAllows)
{
    struct Case
    {
        const char* declarations;
        const char* statement;
        Use use;
        const char* expected;          // the type the value must have ("" none)
        const char* expectedPackage;
        std::string listing;
        const char* className = "";
        const char* methodModifiers = nullptr;   // the class has a method m with these
        BOOL bTraceOutput = TRUE;                // the document's trace-output option
    };
    const char* const kBuiltin = kQxBuiltinNamespaceUri;
    const Case cases[] = {
        // delete: a dynamic object's member by a set name, an element by
        // its runtime name; a fixed class's member is evaluated and dropped.
        {"var o:Object;", "o.p;", Use::Delete, "", "", "getlex Q(public::o); deleteproperty M(p); pop"},
        {"var o:Object; var i:int;", "o[i];", Use::Delete, "", "",
         "getlex Q(public::o); getlex Q(public::i); deleteproperty ML; pop"},
        {"import flash.geom.Point; var pt:Point;", "pt.x;", Use::Delete, "", "", "getlex Q(public::pt); pop"},
        // An element read into an int is converted whatever it holds; a
        // dictionary's element stays as it is; an element of an Array is
        // coerced to a class.
        {"var o:Object; var i:int;", "o[i];", Use::Read, "int", "",
         "getlex Q(public::o); getlex Q(public::i); getproperty ML; convert_i"},
        {"import flash.utils.Dictionary; var dict:Dictionary; var i:int;", "dict[i];", Use::Read, "Dictionary",
         "flash.utils", "getlex Q(public::dict); getlex Q(public::i); getproperty ML"},
        {"var a:Array; var i:int;", "a[i];", Use::Read, "Sprite", "flash.display",
         "getlex Q(public::a); getlex Q(public::i); getproperty ML; coerce Q(flash.display::Sprite)"},
        // The plain value of Array's splice is the built-in namespace's.
        {"var a:Array;", "a.splice;", Use::Value, "", "",
         "getlex Q(public::a); getproperty Q(" + std::string(kBuiltin) + "::splice)"},
        {"var a:Array;", "a.push;", Use::Value, "", "", "getlex Q(public::a); getproperty Q(public::push)"},
        // Inside a class: super's member through getsuper; a member of this
        // the class does not declare, by a set name.
        {"", "super.x;", Use::Read, "", "", "getlocal_0; getsuper Q(public::x)", "Main"},
        {"", "this.y;", Use::Read, "", "", "getlocal_0; getproperty M(y)", "Main"},
        // The class's own methods called on this: private and protected ones
        // in their namespaces; super's by callsuper, with its count.
        {"", "this.m();", Use::Read, "", "", "getlocal_0; callproperty Q(private::m) 0", "Main", "private"},
        {"", "this.m();", Use::Read, "", "", "getlocal_0; callproperty Q(protected Main::m) 0", "Main", "protected"},
        {"", "super.m();", Use::Read, "", "", "getlocal_0; callsuper Q(public::m) 0", "Main"},
        // Methods of the core classes: in the built-in namespace when the
        // object's type is known, by a set name when it is not; Matrix's
        // concat is its own.
        {"var a:Array;", "a.push(a);", Use::Read, "", "",
         "getlex Q(public::a); getlex Q(public::a); callproperty Q(" + std::string(kBuiltin) + "::push) 1"},
        {"var a;", "a.push(a);", Use::Read, "", "", "getlex Q(public::a); getlex Q(public::a); callproperty M(push) 1"},
        {"import flash.geom.Matrix; var m:Matrix;", "m.concat(m);", Use::Read, "", "",
         "getlex Q(public::m); getlex Q(public::m); callproperty Q(public::concat) 1"},
        {"var s:String;", "s.split(s);", Use::Read, "", "",
         "getlex Q(public::s); getlex Q(public::s); callproperty Q(" + std::string(kBuiltin) + "::split) 1"},
        {"var o:Object;", "o.split(o);", Use::Read, "", "",
         "getlex Q(public::o); getlex Q(public::o); callproperty M(split) 1"},
        // A player object's member and a method of what it holds, by their
        // public names.
        {"import flash.display.Sprite; var s:Sprite;", "s.graphics.endFill();", Use::Read, "", "",
         "getlex Q(public::s); getproperty Q(public::graphics); callproperty Q(public::endFill) 0"},
        // A call through an element keeps the receiver in a register it
        // frees afterwards.
        {"var o:Object; var i:int;", "o[i](i);", Use::Read, "", "",
         "getlex Q(public::o); dup; setlocal_1; getlex Q(public::i); getproperty ML; getlocal_1; getlex "
         "Q(public::i); call 1; kill 1"},
        // new of a member class: constructprop by the set name.
        {"var a:Array;", "new a.b.C(a);", Use::Read, "", "",
         "getlex Q(public::a); getproperty M(b); getlex Q(public::a); constructprop M(C) 1"},
        // A class written with its package is found and constructed by its
        // qualified name: the package is no value.
        {"", "new flash.geom.Point(1, 2);", Use::Read, "", "",
         "findpropstrict Q(flash.geom::Point); pushbyte 1; pushbyte 2; constructprop Q(flash.geom::Point) 2"},
        // trace with the document's trace output off: no code at all, not
        // even the argument's.
        {"var o:Object;", "trace(o.p);", Use::Read, "", "",
         "findpropstrict Q(public::trace); getlex Q(public::o); getproperty M(p); callproperty Q(public::trace) 1"},
        {"var o:Object;", "trace(o.p);", Use::Read, "", "", "", "", nullptr, FALSE},
        // A package function of the player.
        {"", "getTimer();", Use::Read, "", "",
         "findpropstrict Q(flash.utils::getTimer); callproperty Q(flash.utils::getTimer) 0"},
        // A Number result kept as a String is converted; as a Number not.
        {"var n:Number;", "Math.sqrt(n);", Use::Read, "String", "",
         "getlex Q(public::Math); getlex Q(public::n); callproperty Q(public::sqrt) 1; coerce_s"},
        {"var n:Number;", "Math.sqrt(n);", Use::Read, "Number", "",
         "getlex Q(public::Math); getlex Q(public::n); callproperty Q(public::sqrt) 1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Compile(c.declarations, c.statement, c.use, c.expected, c.expectedPackage, c.className,
                          c.methodModifiers, c.bTraceOutput),
                  c.listing)
            << c.declarations << " " << c.statement;
}

}  // namespace as3_member_code_test
