// A fixture with the program's window for tests of File > Import Image:
// file choosers answered from the queue, the message log cleared, and a
// scratch folder for the pictures the test writes.
#pragma once

#include "components/dialogs/MenuImportDlg.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>

namespace qxtest {

class ImageImportWindowTest : public ::testing::Test
{
protected:
    static constexpr UINT kFileImport = 33196;

    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_w = std::make_unique<ProgramWindow>(QX_SKILL_ADVANCED);
        CFileDialog::SetResponder([](CFileDialog& dialog) { return Choosers().Answer(dialog); });
        Choosers().Clear();
        Messages().Clear();
    }
    void TearDown() override { m_w.reset(); }

    // File > Import..., the image kind, then the file chooser answered with path.
    void ImportThroughMenu(const CString& path)
    {
        Choosers().QueuePath(path);
        CDialog::SetModalDriver([](CDialog& d) {
            if (d.GetTemplateID() == CMenuImportDlg::IDD) {
                d.GetDlgItem(static_cast<int>(CMenuImportDlg::kKindIds[0]))->SendMessage(BM_CLICK);
                d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
            } else {
                d.SendMessage(WM_COMMAND, IDCANCEL, 0);
            }
        });
        EXPECT_TRUE(m_w->ChooseMenu(kFileImport));
        PumpEvents();
        CDialog::SetModalDriver(nullptr);
    }

    QTemporaryDir m_dir;
    std::unique_ptr<ProgramWindow> m_w;
};

} // namespace qxtest
