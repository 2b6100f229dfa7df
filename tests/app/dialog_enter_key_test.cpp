// Enter in the program's dialogs: typed in a field, it presses the dialog's
// OK, also where the dialog's default button is a hidden stand-in without a
// command of its own; Escape cancels.
#include "app/MovieDlgs.h"
#include "app/ZivDoc.h"
#include "platform/Dialog.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <QKeyEvent>

namespace {

using qxtest::PressKeyOn;

TEST(DialogKeys, EnterInAFieldPressesOkAndEscapeCancels)
{
    qxtest::ProgramWindow w;
    CZivDoc* pDoc = w.Doc();
    ASSERT_NE(nullptr, pDoc);
    struct Case
    {
        UINT nCommand;   // Movie > Movie Width/Height..., Movie > Movie Speed...
        UINT nField;
        const char* pszTyped;
        int nKey;
        int CZivDoc::*pValue;
        int nExpected;    // -1: unchanged
    };
    const Case cases[] = {
        {269, CMovieSizeDlg::IDC_WIDTH, "640", Qt::Key_Return, &CZivDoc::m_nMovieWidth, 640},
        {269, CMovieSizeDlg::IDC_HEIGHT, "360", Qt::Key_Enter, &CZivDoc::m_nMovieHeight, 360},
        {268, CMovieSpeedDlg::IDC_RATE, "24", Qt::Key_Return, &CZivDoc::m_nFrameRate, 24},
        {268, CMovieSpeedDlg::IDC_RATE, "30", Qt::Key_Escape, &CZivDoc::m_nFrameRate, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nCommand);
        const int nBefore = pDoc->*c.pValue;
        bool bEnded = false;
        CDialog::SetModalDriver([&](CDialog& d) {
            d.SetDlgItemText(static_cast<int>(c.nField), c.pszTyped);
            CWnd* pField = d.GetDlgItem(static_cast<int>(c.nField));
            ASSERT_NE(nullptr, pField);
            pField->SetFocus();
            const Qt::KeyboardModifiers mods = c.nKey == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
            PressKeyOn(pField->GetWidget(), c.nKey, mods);
            // The key alone ended the dialog.
            bEnded = d.GetWidget() == nullptr || !d.GetWidget()->isVisible();
        });
        ASSERT_TRUE(w.ChooseMenu(c.nCommand));
        CDialog::SetModalDriver(nullptr);
        EXPECT_TRUE(bEnded);
        EXPECT_EQ(c.nExpected < 0 ? nBefore : c.nExpected, pDoc->*c.pValue);
    }
}

} // namespace
