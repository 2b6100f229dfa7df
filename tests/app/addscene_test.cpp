// The Add Scene dialog and the Add Scene command.
#include "app/AddSceneDlg.h"
#include "app/RenameSceneDlg.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/Scene.h"
#include "model/ZivMovie.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <memory>

using qxtest::Messages;

namespace {

class AddSceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QxMainWindow() = QxMainWindowState();
        doc = std::make_unique<CZivDoc>();
        QxSetDocument(doc.get());
        ASSERT_TRUE(doc->OnNewDocument());
    }
    void TearDown() override
    {
        CDialog::SetModalDriver(nullptr);
        QxSetDocument(nullptr);
    }
    // Runs the dialog, typing the name and pressing OK; answers DoModal's value.
    INT_PTR Run(CAddScene& dialog, const char* name, CString* pCaption = nullptr)
    {
        CDialog::SetModalDriver([&](CDialog& d) {
            if (pCaption)
                d.GetWindowText(*pCaption);
            d.SetDlgItemText(CAddScene::IDC_NAME, name);
            d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
        });
        return dialog.DoModal();
    }

    std::unique_ptr<CZivDoc> doc;
};

TEST_F(AddSceneTest, NamesAreChecked)
{
    struct Case { BOOL page; const char* name; INT_PTR result; const char* message; };
    const Case cases[] = {
        {FALSE, "", IDCANCEL, "Name is blank."},
        {FALSE, "Scene 1", IDCANCEL, "Name already used."},
        {FALSE, "scene 1", IDOK, ""},
        {FALSE, "My scene", IDOK, ""},
        {TRUE, "My page", IDCANCEL, "A space is not allowed in the name."},
        {TRUE, "Page2", IDOK, ""},
        {TRUE, "../up", IDCANCEL, "A page name cannot contain \"/\", \"\\\" or \"..\"."},
        {TRUE, "a/b", IDCANCEL, "A page name cannot contain \"/\", \"\\\" or \"..\"."},
        {TRUE, "a\\b", IDCANCEL, "A page name cannot contain \"/\", \"\\\" or \"..\"."},
        {TRUE, "a#b", IDOK, ""},
        {TRUE, "Страница", IDOK, ""},
    };
    for (const Case& c : cases) {
        Messages().Clear();
        CAddScene dialog(c.page, nullptr, doc.get());
        EXPECT_EQ(Run(dialog, c.name), c.result) << c.name;
        EXPECT_EQ(Messages().Last(), c.message) << c.name;
        if (c.result == IDOK) {
            EXPECT_EQ(dialog.m_strName, c.name);
        }
    }
}

TEST_F(AddSceneTest, PageModeCaption)
{
    CString caption;
    CAddScene page(TRUE, nullptr, doc.get());
    Run(page, "P", &caption);
    EXPECT_EQ(caption, "New Page");
    CAddScene scene(FALSE, nullptr, doc.get());
    Run(scene, "S", &caption);
    EXPECT_EQ(caption, "Add Scene");
}

TEST_F(AddSceneTest, TheCommandAddsTheNamedScene)
{
    CDialog::SetModalDriver([](CDialog& d) {
        d.SetDlgItemText(CAddScene::IDC_NAME, "Second");
        d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
    });
    doc->OnAddScene();
    ASSERT_EQ(doc->GetSceneCount(), 2);
    EXPECT_EQ(doc->GetScene(1)->m_strName, "Second");
    EXPECT_EQ(doc->GetKeyFrameCount(), 2);
    CDialog::SetModalDriver([](CDialog& d) { d.GetDlgItem(IDCANCEL)->SendMessage(BM_CLICK); });
    doc->OnAddScene();
    EXPECT_EQ(doc->GetSceneCount(), 2);
}

TEST_F(AddSceneTest, RenameShowsTheOldNameAndStoresANewOne)
{
    CString shown;
    CDialog::SetModalDriver([&](CDialog& d) {
        d.GetDlgItemText(CRenameScene::IDC_NAME, shown);
        d.SetDlgItemText(CRenameScene::IDC_NAME, "Opening");
        d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
    });
    doc->SetModifiedFlag(FALSE);
    doc->OnRenameScene();
    EXPECT_EQ(shown, "Scene 1");
    EXPECT_EQ(doc->GetScene(0)->m_strName, "Opening");
    EXPECT_TRUE(doc->IsModified());
    // The same name again changes nothing.
    CDialog::SetModalDriver([](CDialog& d) { d.GetDlgItem(IDOK)->SendMessage(BM_CLICK); });
    doc->SetModifiedFlag(FALSE);
    doc->OnRenameScene();
    EXPECT_FALSE(doc->IsModified());
}

} // namespace
