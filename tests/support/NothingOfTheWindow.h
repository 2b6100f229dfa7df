// A run below the window starts and ends with nothing of the window in the
// process: no main window, no document and no application object.
#pragma once

#include "common/Globals.h"
#include "platform/WinApp.h"
#include "platform/Wnd.h"

#include <gtest/gtest.h>

namespace qxtest {

// Fails the test at once when the process holds a document, a main frame,
// a main window or an application object; call it with
// ASSERT_NO_FATAL_FAILURE so that the test stops there.
inline void AssertNothingOfTheWindow()
{
    ASSERT_EQ(QxGetDocument(), nullptr);
    ASSERT_EQ(QxGetMainFrame(), nullptr);
    ASSERT_EQ(AfxGetMainWnd(), nullptr);
    ASSERT_EQ(AfxGetApp(), nullptr);
}

} // namespace qxtest
