// The built-in function table of ActionScript 1/2: which node a call
// callee(arguments) becomes. A call of a global built-in (gotoAndPlay, getURL,
// stop ...) becomes its script-action node, a call of a method of a player
// object (Math, Mouse, the string, date, array, clip and XML methods) a
// player-method call, anything else a call of a function the script defines.
// Names are compared in small letters; the argument counts are checked here,
// so the nodes themselves never report.
#include "script/JSCompiler.h"

#include "script/tree/SyntaxTree.h"

#include <string>
#include <unordered_set>

namespace {

// "name of function is blank or is possibly a reserved name"
constexpr UINT kMsgBlankFunctionName = 3877;

// What a row accepts of the argument list: none (no list, or "()"), exactly
// a count, a range of counts, or anything.
struct ArgumentRule
{
    int minimum;   // -1: no arguments at all
    int maximum;   // -1 with minimum -1: any list, or none

    bool Holds(int count) const
    {
        if (minimum < 0)
            return maximum < 0 || count == 0;
        return count >= minimum && count <= maximum;
    }
};

constexpr ArgumentRule kNone{-1, 0};
constexpr ArgumentRule kAny{-1, -1};
constexpr ArgumentRule Exactly(int n) { return {n, n}; }
constexpr ArgumentRule Between(int lo, int hi) { return {lo, hi}; }

using Factory = Cexpr* (*)(int, Cexpr*, Citems*);

template <class T>
Cexpr* Make(int line, Cexpr* pCallee, Citems* pArguments)
{
    return new T(line, pCallee, pArguments);
}

struct BuiltinRow
{
    const char* name;   // in small letters
    Factory make;
    ArgumentRule rule;
};

// Math.name(...), in the order of the tests.
const BuiltinRow kMathTable[] = {
    {"random", Make<CMathRandom>, kNone},
    {"abs", Make<CMathAbs>, Exactly(1)},
    {"acos", Make<CMathAcos>, Exactly(1)},
    {"asin", Make<CMathAsin>, Exactly(1)},
    {"atan", Make<CMathAtan>, Exactly(1)},
    {"atan2", Make<CMathAtan2>, Exactly(2)},
    {"ceil", Make<CMathCeil>, Exactly(1)},
    {"exp", Make<CMathExp>, Exactly(1)},
    {"floor", Make<CMathFloor>, Exactly(1)},
    {"log", Make<CMathLog>, Exactly(1)},
    {"max", Make<CMathMax>, Exactly(2)},
    {"min", Make<CMathMin>, Exactly(2)},
    {"pow", Make<CMathPow>, Exactly(2)},
    {"round", Make<CMathRound>, Exactly(1)},
    {"sin", Make<CMathSin>, Exactly(1)},
    {"tan", Make<CMathTan>, Exactly(1)},
    {"cos", Make<CMathCos>, Exactly(1)},
    {"sqrt", Make<CMathSqrt>, Exactly(1)},
};

// The global built-in actions, one row a name.
const BuiltinRow kGlobalTable[] = {
    {"gotoandplay", Make<CScriptGoToAndPlay>, Between(1, 2)},
    {"gotoandstop", Make<CScriptGoToAndStop>, Between(1, 2)},
    {"duplicatemovieclip", Make<CScriptDuplicateMovieClip>, Exactly(3)},
    {"geturl", Make<CScriptGetUrl>, Between(1, 3)},
    {"getproperty", Make<CScriptGetProperty>, Exactly(2)},
    {"setproperty", Make<CScriptSetProperty>, Exactly(3)},
    {"togglehighquality", Make<CScriptToggleQuality>, kNone},
    {"play", Make<CScriptPlayMovie>, kNone},
    {"stop", Make<CScriptStopMovie>, kNone},
    {"stopallsounds", Make<CScriptStopSounds>, kNone},
    {"fscommand", Make<CScriptFSCommand>, Exactly(2)},
    {"loadmovie", Make<CScriptLoadMovie>, Between(1, 3)},
    {"loadmovienum", Make<CScriptLoadMovie>, Between(1, 3)},
    {"unloadmovie", Make<CScriptUnloadMovie>, kAny},
    {"print", Make<CScriptPrint>, Between(1, 2)},
    {"unloadmovienum", Make<CScriptUnloadMovie>, kAny},
    {"loadvariables", Make<CScriptLoadVariables>, Between(2, 3)},
    {"loadvariablesnum", Make<CScriptLoadVariablesNum>, Between(2, 3)},
    {"startdrag", Make<CScriptStartDrag>, kAny},
    {"stopdrag", Make<CScriptStopDrag>, kNone},
    {"updateafterevent", Make<CScriptUpdateAfterEvent>, kNone},
    {"nextframe", Make<CScriptNextFrame>, kNone},
    {"prevframe", Make<CScriptPrevFrame>, kNone},
    {"eval", Make<CScriptEval>, Exactly(1)},
    {"gettimer", Make<CScriptGetTimer>, kNone},
};

// Methods of player objects whose result is a value (61 names).
const std::unordered_set<std::string>& ValueMethods()
{
    static const std::unordered_set<std::string> names = {
        "charat", "charcodeat", "concat", "fromcharcode", "getascii", "getbounds", "getbytesloaded",
        "getbytestotal", "getcode", "getdate", "getday", "getfullyear", "gethours", "getmilliseconds",
        "getminutes", "getmonth", "getpan", "getrgb", "getseconds", "gettime", "gettimezoneoffset",
        "gettransform", "getutcdate", "getutcday", "getutcfullyear", "getutchours", "getutcmilliseconds",
        "getutcminutes", "getutcmonth", "getutcseconds", "getvolume", "getyear", "hittest", "indexof",
        "isdown", "istoggled", "join", "lastindexof", "length", "pop", "shift", "slice", "split", "substr",
        "substring", "tolowercase", "tostring", "touppercase", "unshift", "valueof", "haschildnodes",
        "clonenode", "createelement", "getdepth", "getlocal", "flush", "getsize", "addproperty",
        "attachmovie", "duplicatemovieclip", "createemptymovieclip",
    };
    return names;
}

// Methods of player objects whose result is dropped (74 names).
const std::unordered_set<std::string>& VoidMethods()
{
    static const std::unordered_set<std::string> names = {
        "attachsound", "geturl", "globaltolocal", "gotoandplay", "gotoandstop", "loadmovie", "localtoglobal",
        "loadvariables", "nextframe", "play", "prevframe", "push", "removemovieclip", "reverse", "setdate",
        "setfullyear", "sethours", "setmilliseconds", "setminutes", "setmonth", "setpan", "setrgb",
        "setseconds", "settime", "settransform", "setutcdate", "setutcfullyear", "setutchours",
        "setutcmilliseconds", "setutcminutes", "setutcmonth", "setutcseconds", "setvolume", "setyear", "sort",
        "splice", "start", "startdrag", "stop", "stopdrag", "swapdepths", "unloadmovie", "clear", "beginfill",
        "begingradientfill", "endfill", "linestyle", "lineto", "curveto", "moveto", "setmask",
        "createtextfield", "sorton", "addlistener", "removelistener", "attachaudio", "load", "send",
        "sendandload", "appendchild", "createtextnode", "insertbefore", "parsexml", "removenode", "loadsound",
        "clearinterval", "registerclass", "unwatch", "watch", "getnewtextformat", "removetextfield",
        "setnewtextformat", "replacesel", "settextformat",
    };
    return names;
}

// The row of the name, or none.
template <size_t N>
const BuiltinRow* FindRow(const BuiltinRow (&table)[N], const CString& strLower)
{
    for (const BuiltinRow& row : table)
        if (strLower == row.name)
            return &row;
    return nullptr;
}

CString LowerText(const Cexpr* pExpression)
{
    CString strText;
    pExpression->GetText(strText);
    strText.MakeLower();
    return strText;
}

} // namespace

Cexpr* CActionScriptCompiler::CreateBuiltinCall(int line, Cexpr* pCallee, Citems* pArgs)
{
    if (!pCallee)
        return nullptr;
    const int count = pArgs ? pArgs->GetCount() : 0;

    // a[b](...): the method named by the value of b.
    if (pCallee->IsIndexAccess())
        return new CUserDefinedCall(line, pCallee, pArgs, this);

    if (pCallee->IsMemberAccess()) {
        const Cexpr* pObject = pCallee->GetObject();
        const Cexpr* pMember = pCallee->GetMember();
        if (!pMember) {
            ReportError(kMsgBlankFunctionName);
            return nullptr;
        }
        if (pObject && pObject->IsIdentifier()) {
            const CString strObject = LowerText(pObject);
            const CString strMember = LowerText(pMember);
            if (strMember.IsEmpty()) {
                ReportError(kMsgBlankFunctionName);
                return nullptr;
            }
            if (strObject == "math") {
                // No fall-back to a method call: Math.PI() and Math.max(1) fail.
                const BuiltinRow* pRow = FindRow(kMathTable, strMember);
                if (!pRow || !pRow->rule.Holds(count))
                    return nullptr;
                return pRow->make(line, pCallee, pArgs);
            }
            if (strObject == "mouse" && (strMember == "hide" || strMember == "show")) {
                if (count != 0)
                    return nullptr;
                if (strMember == "hide")
                    return new CMouseHide(line, pCallee, pArgs);
                return new CMouseShow(line, pCallee, pArgs);
            }
        }
        const CString strMember = LowerText(pMember);
        if (strMember.IsEmpty()) {
            ReportError(kMsgBlankFunctionName);
            return nullptr;
        }
        const std::string key(strMember.GetString());
        if (ValueMethods().count(key))
            return new CFlashNoPopCall(line, pCallee, pArgs);
        if (VoidMethods().count(key))
            return new CFlashPopCall(line, pCallee, pArgs);
        return new CUserDefinedCall(line, pCallee, pArgs, this);
    }

    // (f)(...), f(1)(2): the parser decides.
    if (!pCallee->IsIdentifier())
        return nullptr;

    const CString strName = LowerText(pCallee);
    if (strName.IsEmpty()) {
        ReportError(kMsgBlankFunctionName);
        return nullptr;
    }
    if (const BuiltinRow* pRow = FindRow(kGlobalTable, strName)) {
        if (!pRow->rule.Holds(count))
            return nullptr;
        return pRow->make(line, pCallee, pArgs);
    }
    return new CUserDefinedCall(line, pCallee, pArgs, this);
}

Cexpr* CActionScriptCompiler::MakeBuiltinCall(CStreamString*, int line, Cexpr* pCallee, Citems* pArgs)
{
    return CreateBuiltinCall(line, pCallee, pArgs);
}
