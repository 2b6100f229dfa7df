// "Import 3D Model as an Object" as the author uses it: the browse buttons
// take only the model and texture kinds (the extension in any case), a
// chosen model's folder becomes the media folder, and OK needs a model.
#include "app/Import3DDlg.h"
#include "app/ZivDoc.h"
#include "support/DialogControls.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <QGroupBox>
#include <QLabel>
#include <QWidget>

namespace import_3d_dialog_test {

// Fixture for tests that drive the real dialog. Each test gets its own program window, and the
// dialogs open modally on its frame and document. File choosers take their answers from a queue
// the test fills.
class Import3DDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_w = std::make_unique<qxtest::ProgramWindow>(QX_SKILL_ADVANCED);
        // Every file chooser the program opens is handed to the shared queue, so a path queued
        // before a browse click is what that click gets.
        CFileDialog::SetResponder([](CFileDialog& d) { return qxtest::Choosers().Answer(d); });
        // The chooser queue and the message log are reached through global accessors and outlive
        // the window, so leftovers of an earlier test are dropped here.
        qxtest::Choosers().Clear();
        qxtest::Messages().Clear();
    }
    void TearDown() override { m_w.reset(); }
    std::unique_ptr<qxtest::ProgramWindow> m_w;
};

// Each table row opens a new dialog, clicks one browse button, reads both file fields and cancels.
// After the rows, a last dialog is confirmed twice, first without and then with a model.
TEST_F(Import3DDialog, TheBrowseButtonsTakeTheirKindsAndOkNeedsAModel)
{
    struct Case
    {
        const char* name;
        UINT nButton;
        const char* chosen;
        const char* model;     // shown afterwards
        const char* texture;
        const char* mediaFolder;
        const char* message;
    };
    // A refused file leaves its field empty and the media folder at /start. Only the model row
    // moves the folder: /models/ship/SHIP.OBJ gives /models/ship, while the texture
    // /maps/brick.png leaves it alone.
    const Case cases[] = {
        {"a model in capitals", CImport3DDlg::IDC_MODEL_BROWSE, "/models/ship/SHIP.OBJ", "/models/ship/SHIP.OBJ", "",
         "/models/ship", ""},
        {"not a model", CImport3DDlg::IDC_MODEL_BROWSE, "/models/ship.fbx", "", "", "/start", "Not a supported 3D format"},
        {"a texture", CImport3DDlg::IDC_TEXTURE_BROWSE, "/maps/brick.png", "", "/maps/brick.png", "/start", ""},
        {"not a texture", CImport3DDlg::IDC_TEXTURE_BROWSE, "/maps/brick.bmp", "", "", "/start",
         "Not a supported image format"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows expecting no message compare with an empty string, so the message of the row before
        // must be gone.
        qxtest::Messages().Clear();
        qxtest::Choosers().Clear();
        qxtest::Choosers().QueuePath(c.chosen);
        // The document is shared by all rows. Without this reset the folder set by the first row
        // would still be there in the second, which expects /start.
        m_w->Doc()->m_strMediaFolder = "/start";
        CImport3DDlg dialog(m_w->Frame(), m_w->Doc());
        CString model, texture;
        // The driver acts while DoModal runs. The fields are copied out here because the dialog's
        // controls are read while it is open; the checks follow once it has closed.
        CDialog::SetModalDriver([&](CDialog& d) {
            qxtest::Click(d, c.nButton);
            d.GetDlgItem(static_cast<int>(CImport3DDlg::IDC_MODEL_FILE))->GetWindowText(model);
            d.GetDlgItem(static_cast<int>(CImport3DDlg::IDC_TEXTURE_FILE))->GetWindowText(texture);
            // The row ends in Cancel, yet the first one still expects the new media folder, so
            // choosing a model sets the folder at once and not on OK.
            qxtest::Click(d, IDCANCEL);
        });
        dialog.DoModal();
        // The driver holds references to this row's locals, so it is removed before they go out of
        // scope.
        CDialog::SetModalDriver(nullptr);
        EXPECT_EQ(CString(c.model), model);
        EXPECT_EQ(CString(c.texture), texture);
        EXPECT_EQ(CString(c.mediaFolder), m_w->Doc()->m_strMediaFolder);
        EXPECT_EQ(CString(c.message), qxtest::Messages().Last());
    }

    // OK without a model stays open; the untouched size is 300 x 300.
    CImport3DDlg dialog(m_w->Frame(), m_w->Doc());
    // Stays at -1 if the driver never runs, which tells that failure apart from a dialog that
    // closed on the first OK (0).
    int nOpenAfterOk = -1;
    CDialog::SetModalDriver([&](CDialog& d) {
        qxtest::Click(d, IDOK);
        nOpenAfterOk = d.IsWindowVisible() ? 1 : 0;
        // The name is typed straight into the field, with no chooser involved; that is enough for
        // the second OK to be accepted.
        d.SetDlgItemText(static_cast<int>(CImport3DDlg::IDC_MODEL_FILE), "ship.obj");
        qxtest::Click(d, IDOK);
    });
    // The last table row leaves its image format message in the log, so it is cleared before this
    // dialog runs.
    qxtest::Messages().Clear();
    EXPECT_EQ(IDOK, dialog.DoModal());
    CDialog::SetModalDriver(nullptr);
    EXPECT_EQ(1, nOpenAfterOk);
    EXPECT_EQ(CString("Missing 3D model file."), qxtest::Messages().Last());
    EXPECT_EQ(300, dialog.m_nWidth);
    EXPECT_EQ(300, dialog.m_nHeight);
}

// The dialog as it reads: each group's title, then the labels and the
// controls' ids within it, in the dialog's order.
TEST_F(Import3DDialog, TheFilesAndTheSizeStandInTheirGroups)
{
    CImport3DDlg dialog(m_w->Frame(), m_w->Doc());
    std::vector<std::string> groups;
    CDialog::SetModalDriver([&](CDialog& d) {
        // One flat list of all descendants serves both loops: the outer one picks the group boxes,
        // the inner one tests every widget against each box.
        const QList<QWidget*> children = d.GetWidget()->findChildren<QWidget*>();
        for (QWidget* pGroup : children) {
            auto* pBox = qobject_cast<QGroupBox*>(pGroup);
            if (!pBox)
                continue;
            std::vector<std::pair<int, std::string>> inside;
            for (QWidget* pChild : children) {
                // Membership goes by position: a widget counts when its rectangle lies wholly
                // within the box. Hidden widgets are left out.
                if (pChild == pBox || !pChild->isVisibleTo(d.GetWidget())
                    || !pBox->geometry().contains(pChild->geometry()))
                    continue;
                if (auto* pLabel = qobject_cast<QLabel*>(pChild))
                    inside.emplace_back(pChild->y(), pLabel->text().toStdString());
                else if (pChild->parentWidget() == pBox->parentWidget()) {
                    // A widget does not give its id here, so each known id is looked up and its
                    // widget compared. The model field thus adds "1794"; a control with none of
                    // these ids adds nothing.
                    for (UINT nID : {CImport3DDlg::IDC_MODEL_FILE, CImport3DDlg::IDC_MODEL_BROWSE,
                                     CImport3DDlg::IDC_TEXTURE_FILE, CImport3DDlg::IDC_TEXTURE_BROWSE,
                                     CImport3DDlg::IDC_WIDTH, CImport3DDlg::IDC_HEIGHT})
                        if (CWnd* pItem = d.GetDlgItem(static_cast<int>(nID)); pItem && pItem->GetWidget() == pChild)
                            inside.emplace_back(pChild->y(), std::to_string(nID));
                }
            }
            std::string text = pBox->title().toStdString() + ":";
            for (const auto& [y, what] : inside)
                text += " [" + what + "]";
            groups.push_back(text);
        }
        qxtest::Click(d, IDCANCEL);
    });
    dialog.DoModal();
    CDialog::SetModalDriver(nullptr);
    // Sorting by text makes the comparison independent of the order in which the boxes were found;
    // the order within a group is kept.
    std::sort(groups.begin(), groups.end());
    // The controls keep the ids the video dialog and the help pages share
    // (file edit 1794, browse 1155), whatever the constants say.
    EXPECT_EQ((std::vector<std::string>{
                  "Model File: [File] [1794] [1155]",
                  "Size (approximate is fine): [Width] [1444] [Height] [1445]",
                  "Texture File (optional): [File] [1634] [30091] [A class will be added to the bitmap symbol "
                  "library associated with this texture file if there is one.]",
              }),
              groups);
}

} // namespace import_3d_dialog_test
