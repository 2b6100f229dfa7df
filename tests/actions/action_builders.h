// Small builders of actions for the record and text tests, and the record
// an action's Save writes.
#pragma once

#include "actions/Action.h"
#include "file/ZivTagStream.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>

namespace qxtest {

// The action running on the events given (release cleared first).
template <typename T>
T* Events(T* pAction, std::initializer_list<int CAction::*> flags)
{
    pAction->m_bRelease = 0;
    for (int CAction::*flag : flags)
        pAction->*flag = 1;
    return pAction;
}

// The action with the URL and the window.
template <typename T>
T* Addressed(T* pAction, const char* url, const char* window)
{
    pAction->m_strURL = url;
    pAction->m_strWindow = window;
    return pAction;
}

// The action's record as its Save writes it.
inline std::string RecordOf(CAction& action)
{
    std::ostringstream text;
    ZivRecordContext context;
    ZivOutStream out(text, context);
    EXPECT_TRUE(action.Save(out, nullptr));
    return text.str();
}

} // namespace qxtest
