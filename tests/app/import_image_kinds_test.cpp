// File > Import Image takes the image kinds the level's movies can show:
// every kind the program reads, or GIF, JPEG and PNG at the HTML5 levels;
// another file is refused with a message and adds nothing. The command
// leaves the tool on Select/Move whatever the answer; from the wizards'
// level it first switches to the basic level.
#include "app/MainFrame.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "components/dialogs/MenuImportDlg.h"
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
#include "platform/FileDialog.h"
#include "support/DialogControls.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

namespace import_image_kinds_test {

constexpr UINT kImportImage = 32979;
constexpr UINT kSelectMove = 32882, kFileImport = 33196;

TEST(ImportImageKinds, TheLevelsImageKindsAreTakenAndOtherFilesRefused)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // One 6 x 4 picture in each kind the toolkit writes; a text file.
    for (const char* kind : {"bmp", "png", "jpg", "tif"}) {
        QImage image(6, 4, QImage::Format_RGB32);
        image.fill(qRgb(200, 40, 40));
        ASSERT_TRUE(image.save(dir.path() + "/picture." + kind, kind)) << kind;
    }
    const struct
    {
        const char* name;
        int nLevel;
        const char* file;
        bool bPlaced;
        int nLevelAfter = 0;   // 0: the level stays
    } cases[] = {
        {"advanced, BMP", QX_SKILL_ADVANCED, "picture.bmp", true},
        {"advanced, TIFF", QX_SKILL_ADVANCED, "picture.tif", true},
        {"advanced, text", QX_SKILL_ADVANCED, "notes.txt", false},
        {"HTML5, PNG", QX_SKILL_HTML5_KEYFRAMES, "picture.png", true},
        {"HTML5, JPEG", QX_SKILL_HTML5_KEYFRAMES, "picture.jpg", true},
        {"HTML5, BMP", QX_SKILL_HTML5_KEYFRAMES, "picture.bmp", false},
        {"jQuery Mobile, TIFF", QX_SKILL_HTML5_JQUERY, "picture.tif", false},
        // The wizards' level leaves for the basic level first.
        {"wizards, BMP", QX_SKILL_WIZARDS, "picture.bmp", true, QX_SKILL_BASIC},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        qxtest::ProgramWindow window(c.nLevel);
        ASSERT_NE(nullptr, window.Frame());
        const QString path = dir.path() + "/" + c.file;
        CFileDialog::SetResponder([&](CFileDialog& d) {
            d.SetPathName(path.toUtf8().constData());
            return IDOK;
        });
        CKeyFrame* pFrame = window.Doc()->GetCurrentMovie()->GetCurrentKeyFrame();
        const int before = pFrame->GetShapeCount();
        qxtest::Messages().Clear();
        // The advanced menus offer images under File > Import..., the
        // others in the File menu itself.
        CDialog::SetModalDriver([](CDialog& d) {
            if (d.GetTemplateID() == CMenuImportDlg::IDD) {
                qxtest::Click(d, CMenuImportDlg::kKindIds[0]);
                qxtest::Click(d, IDOK);
            }
        });
        ASSERT_TRUE(window.ChooseMenu(window.MenuEntry(kImportImage) ? kImportImage : kFileImport));
        qxtest::PumpEvents();
        CDialog::SetModalDriver(nullptr);
        CFileDialog::SetResponder(nullptr);
        EXPECT_EQ(before + (c.bPlaced ? 1 : 0), pFrame->GetShapeCount());
        if (c.bPlaced) {
            EXPECT_EQ(0u, qxtest::Messages().Count()) << qxtest::Messages().Last();
        } else {
            ASSERT_EQ(1u, qxtest::Messages().Count());
            EXPECT_EQ(CString("Not a supported image format"), qxtest::Messages().Last());
        }
        EXPECT_EQ(static_cast<UINT>(kSelectMove), window.Frame()->m_nCurrentTool);
        EXPECT_EQ(c.nLevelAfter ? c.nLevelAfter : c.nLevel, QxApp().nSkillLevel);
    }
}

} // namespace import_image_kinds_test
