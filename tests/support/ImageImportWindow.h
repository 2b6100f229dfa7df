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

inline constexpr UINT kFileImportCommand = 33196;

// File > Import..., the image kind, then the file chooser answered with path.
inline void ImportImageThroughMenu(ProgramWindow& w, const CString& path)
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
    EXPECT_TRUE(w.ChooseMenu(kFileImportCommand));
    PumpEvents();
    CDialog::SetModalDriver(nullptr);
}

class ImageImportWindowTest : public ::testing::Test
{
protected:
    static constexpr UINT kFileImport = kFileImportCommand;

    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_w = std::make_unique<ProgramWindow>(QX_SKILL_ADVANCED);
        CFileDialog::SetResponder([](CFileDialog& dialog) { return Choosers().Answer(dialog); });
        Choosers().Clear();
        Messages().Clear();
    }
    void TearDown() override { m_w.reset(); }

    void ImportThroughMenu(const CString& path) { ImportImageThroughMenu(*m_w, path); }

    QTemporaryDir m_dir;
    std::unique_ptr<ProgramWindow> m_w;
};

} // namespace qxtest
