#include "model/ScriptActionMaker.h"

namespace {
QxScriptActionMaker g_maker = nullptr;
} // namespace

void QxSetScriptActionMaker(QxScriptActionMaker maker) { g_maker = maker; }

CAction* QxMakeScriptAction(QxScriptPlace place, const CString& script)
{
    return g_maker ? g_maker(place, script) : nullptr;
}
