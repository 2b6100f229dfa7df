// "Scroll Bar Details" of a text field, as its properties panel row reaches
// it (command 666 to the window): the dialog shows the topmost selected
// field's values, refuses widths and thicknesses out of range, opens the
// colour picker on each colour, and OK gives the values to every selected
// text field of the key frame.
#include "app/ZivDoc.h"
#include "components/ComponentTestText.h"
#include "components/dialogs/ScrollBarSpecDlg.h"
#include "model/KeyFrame.h"
#include "panels/ColorPickerDlgs.h"
#include "support/DialogControls.h"
#include "support/MessageLog.h"
#include "support/NewDocument.h"
#include "support/ProgramWindow.h"
#include "text/shapes/TextField.h"
#include "text/shapes/TextFieldByFrame.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using qxtest::Messages;

namespace scroll_bar_details_test {

using qxtest::PumpEvents;
using qxtest::S;
using D = CScrollBarSpecDlg;

class ScrollBarDetails : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(qxtest::NewWindowDocument(window, doc));
        Messages().Clear();
    }
    void TearDown() override { CDialog::SetModalDriver(nullptr); }

    CTextField* AddField(const char* name, bool bSelected)
    {
        auto* pField = new CTextField(name, "one\r\ntwo", nullptr, 14, 0);
        pField->SetScrollBar(1);
        doc->AddShapeParent(pField);
        auto* pShape = new CTextFieldByFrame(pField);
        pShape->SetWidth(120);
        pShape->SetHeight(60);
        EXPECT_TRUE(doc->GetKeyFrame(0)->AddShape(pShape));
        if (bSelected)
            pShape->Select();
        return pField;
    }
    static QxScrollBarSpecs Of(const CTextField& f) { return QxScrollBarSpecsOf(f); }
    // The row's command; each dialog it opens (the details and the colour
    // pickers over them) goes to the driver.
    void Run(const std::function<void(CDialog&)>& drive)
    {
        CDialog::SetModalDriver([&](CDialog& d) {
            PumpEvents();
            drive(d);
        });
        window.Frame()->SendMessage(WM_COMMAND, kCmdScrollBarSpecs, 0);
        CDialog::SetModalDriver(nullptr);
    }
    static std::string Text(CDialog& d, UINT nID)
    {
        CString text;
        d.GetDlgItemText(static_cast<int>(nID), text);
        return S(text);
    }

    qxtest::ProgramWindow window;
    CZivDoc* doc = nullptr;
};

TEST_F(ScrollBarDetails, ValuesInRangeGoToEverySelectedField)
{
    CTextField* pFirst = AddField("first", true);
    CTextField* pSecond = AddField("second", true);
    CTextField* pOther = AddField("other", false);
    const QxScrollBarSpecs before = Of(*pOther);

    // Cancel changes nothing.
    Run([&](CDialog& d) {
        d.SetDlgItemText(D::IDC_SLIDER_WIDTH, "30");
        qxtest::Click(d, IDCANCEL);
    });
    EXPECT_EQ(Of(*pFirst).nSliderWidth, before.nSliderWidth);

    int nPickers = 0;
    Run([&](CDialog& d) {
        if (auto* pPicker = dynamic_cast<CColorButtonDlg*>(&d)) {
            // The picker starts from the button's pair.
            ++nPickers;
            EXPECT_EQ(pPicker->GetColor(), before.crTrackBorder);
            qxtest::Click(d, IDOK);
            return;
        }
        EXPECT_EQ(Text(d, D::IDC_SLIDER_WIDTH), std::to_string(before.nSliderWidth));
        EXPECT_EQ(Text(d, D::IDC_TRACK_BORDER), std::to_string(before.nTrackBorder));
        EXPECT_EQ(S(qxtest::Selected(d, D::IDC_SLIDER_FILLED)), before.bSliderFilled ? "yes" : "no");
        qxtest::Click(d, D::IDC_TRACK_BORDER_COLOR);
        // Out of range: refused with the framework's message, the dialog
        // stays.
        struct Case
        {
            UINT nID;
            const char* text;
        };
        for (const Case& c : {Case{D::IDC_SLIDER_WIDTH, "9"}, Case{D::IDC_TRACK_WIDTH, "41"},
                              Case{D::IDC_SLIDER_BORDER, "7"}}) {
            SCOPED_TRACE(c.text);
            const std::string kept = Text(d, c.nID);
            d.SetDlgItemText(c.nID, c.text);
            Messages().Clear();
            qxtest::Click(d, IDOK);
            EXPECT_EQ(Messages().Count(), 1u);
            d.SetDlgItemText(c.nID, kept.c_str());
        }
        d.SetDlgItemText(D::IDC_SLIDER_WIDTH, "10");
        d.SetDlgItemText(D::IDC_TRACK_WIDTH, "40");
        d.SetDlgItemText(D::IDC_TRACK_BORDER, "6");
        qxtest::Choose(d, D::IDC_TRACK_FILLED, "no");
        Messages().Clear();
        qxtest::Click(d, IDOK);
        EXPECT_EQ(Messages().Count(), 0u) << Messages().Last();
    });
    EXPECT_EQ(nPickers, 1);
    for (CTextField* p : {pFirst, pSecond}) {
        const QxScrollBarSpecs s = Of(*p);
        EXPECT_EQ(s.nSliderWidth, 10);
        EXPECT_EQ(s.nTrackWidth, 40);
        EXPECT_EQ(s.nTrackBorder, 6);
        EXPECT_EQ(s.bTrackFilled, 0);
        EXPECT_EQ(s.crTrackBorder, before.crTrackBorder);
    }
    EXPECT_EQ(Of(*pOther).nTrackWidth, before.nTrackWidth);
    EXPECT_EQ(Of(*pOther).bTrackFilled, before.bTrackFilled);
    EXPECT_TRUE(doc->IsModified());
}

} // namespace scroll_bar_details_test
