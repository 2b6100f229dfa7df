// Actions of the kinds an ActionScript 3 movie has no form for, for the
// tests of the version change: a script with its text, the container of a
// button's mouse events, and a plain action known by its kind's name.
#pragma once

#include "actions/Action.h"

namespace qxtest {

class ScriptDouble : public CAction
{
public:
    explicit ScriptDouble(LPCTSTR script = "") : m_strScript(script) { m_strName = "Action Script"; }
    CAction* Clone() const override { return new ScriptDouble(m_strScript); }
    BOOL Save(ZivOutStream&, CZivProjectFile*) override { return TRUE; }
    BOOL IsScript() const override { return TRUE; }
    void GetURL(CString& url) const override { url = m_strScript; }
    CString m_strScript;
};

class MouseEventDouble : public CAction
{
public:
    CAction* Clone() const override { return new MouseEventDouble; }
    BOOL Save(ZivOutStream&, CZivProjectFile*) override { return TRUE; }
    BOOL IsMouseEventOnly() const override { return TRUE; }
};

class NamedDouble : public CAction
{
public:
    explicit NamedDouble(LPCTSTR name) { m_strName = name; }
    CAction* Clone() const override { return new NamedDouble(m_strName); }
    BOOL Save(ZivOutStream&, CZivProjectFile*) override { return TRUE; }
};

} // namespace qxtest
