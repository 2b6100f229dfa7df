// An effect's parameters shown as the rows of a parameter list, as its
// dialog shows them, with the rows found by title id or by name.
#pragma once

#include "effects/Effect.h"
#include "effects/MotionScriptParmList.h"
#include "effects/Parameter.h"
#include "effects/ParameterRows.h"

#include <gtest/gtest.h>

namespace qxtest {

struct ShownRows
{
    CMotionScriptParmList list;
    explicit ShownRows(CEffect& effect)
    {
        effect.DeleteParameters();
        effect.BuildParameters();
        for (int i = 0; i < effect.GetParameterCount(); ++i)
            list.AddRow(QxCreateParameterRow(effect.GetParameter(i), nullptr));
    }
    CParameterRow* Titled(int titleId)
    {
        for (int i = 0; i < list.GetRowCount(); ++i)
            if (static_cast<int>(list.GetRow(i)->m_pParameter->GetId()) == titleId)
                return list.GetRow(i);
        ADD_FAILURE() << "no row " << titleId;
        return nullptr;
    }
    CParameterRow* Titled(const char* title)
    {
        for (int i = 0; i < list.GetRowCount(); ++i) {
            CString name;
            list.GetRow(i)->m_pParameter->GetName(name);
            if (name == title)
                return list.GetRow(i);
        }
        ADD_FAILURE() << "no row " << title;
        return nullptr;
    }
};

} // namespace qxtest
