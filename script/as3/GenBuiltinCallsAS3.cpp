// Which node an ActionScript 3 call callee(arguments) becomes: a call of
// the script's own functions and methods (CUserDefinedCall), one of the
// player's static methods whose result is a value (CFlashNoPopCall) or is
// of no use (CFlashPopCall), super(...) (CScriptSuper), or none, when a
// player class is asked for a method it does not have or with arguments
// that do not fit.
#include "script/JSCompiler.h"

#include "script/tree/SyntaxTree.h"

namespace {

constexpr UINT kMsgBlankFunctionName = 3877;

// How many arguments a player method takes.
enum ArgumentRule : int
{
    kAnyArguments,
    kNoArguments,     // empty parentheses
    kOneArgument,
    kTwoArguments,
    kSomeArguments,   // at least one
};

bool RuleHolds(ArgumentRule rule, int count)
{
    switch (rule) {
    case kAnyArguments:
        return true;
    case kNoArguments:
        return count == 0;
    case kOneArgument:
        return count == 1;
    case kTwoArguments:
        return count == 2;
    case kSomeArguments:
        return count >= 1;
    }
    return false;
}

struct PlayerMethod
{
    const char* name;
    bool bValue;              // CFlashNoPopCall, else CFlashPopCall
    ArgumentRule rule;
    bool bNumberResult;       // the result is typed Number
    int nFirstVersion = 9;    // the first movie version whose player has it
};

struct PlayerClass
{
    const char* name;
    const char* package;   // where the class lives: the call names it there
    std::initializer_list<PlayerMethod> methods;
};

// The player's classes whose static methods the compiler knows, with their
// static methods (instance methods are not called through the class), in
// the order they are tried. A class listed without methods has none: a
// call through it names a method the class does not have.
const PlayerClass kPlayerClasses[] = {
    {"Accessibility", "flash.accessibility", {{"updateProperties", false, kAnyArguments, false}}},
    {"ExternalInterface",
     "flash.external",
     {{"call", true, kAnyArguments, false}, {"addCallback", false, kAnyArguments, false}}},
    {"Camera", "flash.media", {{"getCamera", true, kAnyArguments, false}}},
    {"Microphone", "flash.media", {{"getMicrophone", true, kAnyArguments, false}}},
    {"SoundChannel", "flash.media", {}},
    {"SoundMixer", "flash.media",
     {{"areSoundsInaccessible", true, kAnyArguments, false},
      {"computeSpectrum", false, kAnyArguments, false},
      {"stopAll", false, kAnyArguments, false}}},
    {"SharedObject",
     "flash.net",
     {{"getLocal", true, kAnyArguments, false}, {"getRemote", true, kAnyArguments, false}}},
    {"URLStream", "flash.net", {}},
    {"IME", "flash.system",
     {{"doConversion", false, kAnyArguments, false},
      {"setCompositionString", false, kAnyArguments, false},
      {"compositionAbandoned", false, kNoArguments, false, 10},
      {"compositionSelectionChanged", false, kTwoArguments, false, 10}}},
    {"Security", "flash.system",
     {{"allowDomain", false, kAnyArguments, false},
      {"allowInsecureDomain", false, kAnyArguments, false},
      {"loadPolicyFile", false, kAnyArguments, false},
      {"showSettings", false, kAnyArguments, false}}},
    {"System", "flash.system",
     {{"setClipboard", false, kAnyArguments, false},
      {"gc", false, kNoArguments, false},
      {"exit", false, kOneArgument, false},
      {"pause", false, kNoArguments, false},
      {"resume", false, kNoArguments, false},
      {"disposeXML", false, kOneArgument, false, 10}}},
    {"Font",
     "flash.text",
     {{"enumerateFonts", true, kAnyArguments, false}, {"registerFont", false, kAnyArguments, false}}},
    {"TextRenderer", "flash.text", {{"setAdvancedAntiAliasingTable", false, kAnyArguments, false}}},
    {"TextSnapshot", "flash.text", {}},
    {"Keyboard", "flash.ui", {{"isAccessible", true, kNoArguments, false}}},
    {"Mouse", "flash.ui", {{"hide", false, kNoArguments, false}, {"show", false, kNoArguments, false}}},
    {"Math", "",
     {{"random", true, kNoArguments, false},
      {"abs", true, kOneArgument, false},
      {"atan", true, kOneArgument, false},
      {"ceil", true, kOneArgument, false},
      {"floor", true, kOneArgument, false},
      {"acos", true, kOneArgument, true},
      {"asin", true, kOneArgument, true},
      {"exp", true, kOneArgument, true},
      {"log", true, kOneArgument, true},
      {"round", true, kOneArgument, true},
      {"sin", true, kOneArgument, true},
      {"tan", true, kOneArgument, true},
      {"cos", true, kOneArgument, true},
      {"sqrt", true, kOneArgument, true},
      {"atan2", true, kTwoArguments, true},
      {"pow", true, kTwoArguments, true},
      {"max", true, kSomeArguments, true},
      {"min", true, kSomeArguments, true}}},
};

} // namespace

Cexpr* CActionScriptCompiler::CreateBuiltinCallAS3(CStreamString* ps, int line, Cexpr* pCallee, Citems* pArgs)
{
    if (!pCallee)
        return nullptr;
    if (pCallee->IsIndexAccess())
        return new CUserDefinedCall(line, pCallee, pArgs, this);

    if (!pCallee->IsMemberAccess()) {
        if (!pCallee->IsIdentifier())
            return nullptr;
        const CString strName = QxTextOf(pCallee);
        CString strPackage;
        int nKind = 0;
        if (ps && ResolveImportedName(ps, strName, strPackage, nKind) && !strPackage.IsEmpty())
            pCallee->SetQualifier(strPackage);
        if (strName.IsEmpty()) {
            ReportError(kMsgBlankFunctionName);
            return nullptr;
        }
        if (strName == "super")
            return new CScriptSuper(line, pCallee, pArgs);
        return new CUserDefinedCall(line, pCallee, pArgs, this);
    }

    Cexpr* pObject = pCallee->GetObject();
    if (!pObject || !pObject->IsIdentifier())
        return new CUserDefinedCall(line, pCallee, pArgs, this);
    const CString strClass = QxTextOf(pObject);
    const CString strMethod = QxTextOf(pCallee->GetMember());
    if (strMethod.IsEmpty()) {
        ReportError(kMsgBlankFunctionName);
        return nullptr;
    }
    // A script class named like a player class is the script's.
    if (ps && pObject->ResolvePackage(ps, this))
        return new CUserDefinedCall(line, pCallee, pArgs, this);

    const int count = pArgs ? pArgs->GetCount() : 0;
    for (const PlayerClass& playerClass : kPlayerClasses) {
        if (strClass != playerClass.name)
            continue;
        for (const PlayerMethod& method : playerClass.methods) {
            if (strMethod != method.name)
                continue;
            if (!RuleHolds(method.rule, count) || (ps ? ps->GetVersion() : 9) < method.nFirstVersion)
                return nullptr;
            // No import names the class: the call names it in its package.
            pObject->SetQualifier(playerClass.package);
            if (!method.bValue)
                return new CFlashPopCall(line, pCallee, pArgs);
            auto* pCall = new CFlashNoPopCall(line, pCallee, pArgs);
            if (method.bNumberResult)
                pCall->m_strResultType = "Number";
            return pCall;
        }
        return nullptr;
    }
    return new CUserDefinedCall(line, pCallee, pArgs, this);
}
