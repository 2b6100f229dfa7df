// The new documents tests start from: one in a program window, or one
// made the current document without a window. Call the helpers under
// ASSERT_NO_FATAL_FAILURE: they stop the test when the document cannot be
// made.
#pragma once

#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace qxtest {

// A new document in the window's frame.
inline void NewWindowDocument(ProgramWindow& window, CZivDoc*& doc)
{
    doc = window.Doc();
    ASSERT_NE(nullptr, doc);
    ASSERT_TRUE(doc->OnNewDocument());
}

// A new version-8 document, without a window, made the current one.
inline void NewCurrentDocument(std::unique_ptr<CZivDoc>& doc)
{
    QxMainWindow() = QxMainWindowState();
    doc = std::make_unique<CZivDoc>();
    QxSetDocument(doc.get());
    ASSERT_TRUE(doc->OnNewDocument());
    doc->m_nSwfVersion = 8;
}

// Chooses the window's export command nMenu and names the file path in its
// file chooser; answers the path.
inline std::string ExportThroughMenu(ProgramWindow& window, UINT nMenu, const std::string& path)
{
    Choosers().QueuePath(path.c_str());
    EXPECT_TRUE(window.ChooseMenu(nMenu));
    return path;
}

} // namespace qxtest
