// The 3D model and video import dialogs, opened from File > Import..., and
// the Background Image dialog: their browse and help buttons show the
// pictures of the main window's button strip in place of words, with the
// tips the dialogs give them.
#include "app/Import3DDlg.h"
#include "app/ImportFlvObjectDlg.h"
#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "components/dialogs/MenuImportDlg.h"
#include "panels/ImagePosition.h"
#include "platform/Dib.h"
#include "support/DialogControls.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QImage>

#include <map>

namespace import_dialog_pictures_test {

constexpr UINT kFileImport = 33196;

TEST(ImportDialogPictures, BrowseAndHelpButtonsShowTheStripsPictures)
{
    qxtest::ProgramWindow window(QX_SKILL_ADVANCED);
    ASSERT_NE(nullptr, window.Frame());
    // Import 3D Model asks nothing of an ActionScript 3 movie.
    window.Doc()->m_nSwfVersion = 9;
    const CDibSection* pBits = window.Frame()->m_bmpShared3.GetSection();
    ASSERT_NE(nullptr, pBits);
    const QImage strip(reinterpret_cast<const uchar*>(pBits->GetBits()), pBits->GetWidth(), pBits->GetHeight(),
                       pBits->GetWidth() * 4, QImage::Format_RGB32);
    constexpr int kBrowse = 23, kHelp = 28;
    struct Case
    {
        const char* name;
        int nKind;   // the choice in File > Import...; -1: the Background Image dialog
        UINT nDialog;
        UINT nButton;
        int nCell;
        const char* tip;
    };
    const Case cases[] = {
        {"3D model browse", 5, CImport3DDlg::IDD, CImport3DDlg::IDC_MODEL_BROWSE, kBrowse, ""},
        {"3D texture browse", 5, CImport3DDlg::IDD, CImport3DDlg::IDC_TEXTURE_BROWSE, kBrowse, ""},
        {"video browse", 3, CImportFlvObjectDlg::IDD, CImportFlvObjectDlg::IDC_BROWSE, kBrowse, "Select File"},
        {"video help", 3, CImportFlvObjectDlg::IDD, CImportFlvObjectDlg::IDC_HELP_BUTTON, kHelp, "Help"},
        {"background browse", -1, CImagePosition::IDD, CImagePosition::IDC_BROWSE, kBrowse, "Select Image"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool bOpened = false;
        QImage shown;
        QString text, tip;
        CDialog::SetModalDriver([&](CDialog& d) {
            if (d.GetTemplateID() == CMenuImportDlg::IDD) {
                qxtest::Click(d, CMenuImportDlg::kKindIds[c.nKind]);
                qxtest::Click(d, IDOK);
                return;
            }
            if (d.GetTemplateID() == c.nDialog) {
                bOpened = true;
                auto* pButton = qobject_cast<QAbstractButton*>(d.GetDlgItem(static_cast<int>(c.nButton))->GetWidget());
                if (pButton) {
                    shown = pButton->icon().pixmap(16, pBits->GetHeight()).toImage().convertToFormat(
                        QImage::Format_RGB32);
                    text = pButton->text();
                    tip = pButton->toolTip();
                }
            }
            qxtest::Click(d, IDCANCEL);
        });
        // (No control opens the Background Image dialog yet: it is run as
        // its command runs it.)
        if (c.nKind < 0)
            CImagePosition(CString(), 0, 0, 80, window.Frame()).DoModal();
        else
            EXPECT_TRUE(window.ChooseMenu(kFileImport));
        qxtest::PumpEvents();
        CDialog::SetModalDriver(nullptr);
        ASSERT_TRUE(bOpened);
        EXPECT_FALSE(shown.isNull());
        EXPECT_TRUE(shown == strip.copy(c.nCell * 16, 0, 16, pBits->GetHeight()));
        EXPECT_EQ(QString(), text);
        EXPECT_EQ(QString(c.tip), tip);
    }
    EXPECT_EQ(0u, qxtest::Messages().Count()) << qxtest::Messages().Last();
}

} // namespace import_dialog_pictures_test
