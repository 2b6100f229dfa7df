// The link text, the picture combo box and the tool bar with derived hot
// and disabled pictures.
#include "common/AlphaToolBar.h"
#include "common/BitmapCombo.h"
#include "common/ContextHelpDlg.h"
#include "common/HyperlinkStatic.h"
#include "platform/Dialog.h"
#include "platform/FrameWnd.h"
#include "platform/PaintDC.h"
#include "platform/UrlOpen.h"
#include "platform/View.h"

#include <QApplication>
#include <QIcon>
#include <QMouseEvent>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Gives each test a parent window for its controls and collects the addresses handed to the URL
// opener, so that a click can be judged by what was recorded. The controls are locals of the test
// bodies and are therefore destroyed before m_host.
class LinkComboAndToolBarTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.Create(nullptr, "host", WS_POPUP, CRect(0, 0, 400, 200), nullptr, 0));
        QxSetUrlOpener([this](const CString& url) {
            m_opened.push_back(url);
            return TRUE;
        });
    }
    void TearDown() override
    {
        // The opener captures this, so it has to be dropped before the fixture is destroyed. The
        // modal driver is cleared here as well, because a test's driver may hold references to
        // locals that are gone by now.
        QxSetUrlOpener(nullptr);
        CDialog::SetModalDriver(nullptr);
    }

    // Sends only a press, in the widget's own coordinates; no release follows, so the link has to
    // act on the press. sendEvent is synchronous, and the effect can be checked as soon as this
    // returns.
    void Click(CWnd& wnd, int x, int y)
    {
        QWidget* pWidget = wnd.GetWidget();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(x, y), pWidget->mapToGlobal(QPointF(x, y)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pWidget, &press);
    }

    CWnd m_host;
    std::vector<CString> m_opened;
};

} // namespace

TEST_F(LinkComboAndToolBarTest, LinkOpensOnlyOverItsCaption)
{
    CHyperlinkStatic link;
    ASSERT_TRUE(link.Create("Visit the site", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 20), &m_host, 500));
    link.SetURL("https://example.org/page");
    Click(link, 3, 3);
    ASSERT_EQ(1u, m_opened.size());
    EXPECT_EQ("https://example.org/page", m_opened[0]);
    // A copy of the first caption's size, kept so that the same x can be clicked again once the
    // caption has grown.
    const CSize extent = link.GetCaptionExtent();
    ASSERT_GT(extent.cx, 10);
    Click(link, extent.cx + 5, 3); // right of the text
    EXPECT_EQ(1u, m_opened.size());

    // A longer caption is measured again: the same point now hits it.
    link.SetCaption("Visit the site of the program, with all its pages");
    Click(link, extent.cx + 5, 3);
    EXPECT_EQ(2u, m_opened.size());
    EXPECT_GT(link.GetCaptionExtent().cx, extent.cx);

    // Addresses of other kinds are not handed to the desktop.
    for (const char* url : {"javascript:alert(1)", "ftp://host/file", "-x", "", "smb://server/share"}) {
        SCOPED_TRACE(url);
        // The click at 3, 3 lies on the caption, so a count that stays at 2 comes from the kind of
        // address and not from a miss.
        link.SetURL(url);
        Click(link, 3, 3);
        EXPECT_EQ(2u, m_opened.size());
    }
    for (const char* url : {"http://host/", "mailto:someone@example.org", "file:///tmp/page.html"})
        EXPECT_TRUE(QxIsOpenableUrl(url)) << url;
}

TEST_F(LinkComboAndToolBarTest, LinkWithHelpIdOpensContextHelp)
{
    CHyperlinkStatic link;
    ASSERT_TRUE(link.Create("Help", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 20), &m_host, 501));
    link.SetURL("https://example.org/");
    link.SetHelpId(77);
    // Changes only if the dialog really is a CContextHelpDlg, so 77 at the end confirms both the
    // dialog's type and the id it was given.
    UINT nShownHelp = 0;
    CDialog::SetModalDriver([&](CDialog& d) {
        if (auto* pHelp = dynamic_cast<CContextHelpDlg*>(&d))
            nShownHelp = pHelp->GetHelpId();
        // Ends whatever dialog arrives, expected or not, so that the click can return.
        d.EndDialog(IDCANCEL);
    });
    Click(link, 2, 2);
    EXPECT_EQ(77u, nShownHelp);
    // The link has an address too; nothing recorded means that the help id goes before it.
    EXPECT_TRUE(m_opened.empty());
}

TEST_F(LinkComboAndToolBarTest, LinkDrawsItsCaptionInBlue)
{
    CHyperlinkStatic link;
    ASSERT_TRUE(link.Create("Link", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), &m_host, 502));
    CDibSection pixels;
    ASSERT_TRUE(QxPaintWindowInto(&link, pixels));
    int nBlue = 0;
    // A pixel word holds red in bits 16 to 23 and blue in the low byte, so 0x0000FF is pure blue.
    // Blended edge pixels of the letters are not counted.
    for (int i = 0; i < pixels.GetWidth() * pixels.GetHeight(); ++i)
        nBlue += (pixels.GetBits()[i] & 0xFFFFFF) == 0x0000FF;
    EXPECT_GT(nBlue, 10);
}

TEST_F(LinkComboAndToolBarTest, BitmapComboDrawsItsEntriesPictures)
{
    CBitmapCombo combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 60, 100), &m_host, 1457));
    CBitmap picture;
    ASSERT_TRUE(picture.CreateBitmap(18, 17));
    for (int x = 0; x < 18; ++x)
        for (int y = 0; y < 17; ++y)
            picture.SetPixel(x, y, RGB(255, 0, 0));
    CBitmap empty;
    // A bitmap without a picture is refused and uses up no index: the next one added still gets 0.
    EXPECT_EQ(-1, combo.AddBitmap(&empty));
    EXPECT_EQ(0, combo.AddBitmap(&picture));
    EXPECT_EQ(1, combo.AddBitmap(&picture));
    MEASUREITEMSTRUCT mis{};
    combo.MeasureItem(&mis);
    // The picture's 17 rows and 2 more.
    EXPECT_EQ(19u, mis.itemHeight);

    // Draws entry 1 into an off-screen bitmap and returns the pixel at x 5, y 9, which is index 9
    // * 60 + 5 = 545 and falls inside the 18-pixel picture at the left. Red is 0xFF0000 in such a
    // word, although RGB(255, 0, 0) is 0x0000FF.
    auto draw = [&](UINT nState) {
        CDibSection bitmap;
        bitmap.Create(60, 19);
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        dc.SelectObject(&bitmap);
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_COMBOBOX;
        dis.itemID = 1;
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = nState;
        dis.hDC = &dc;
        dis.rcItem = RECT{0, 0, 60, 19};
        dis.itemData = combo.GetItemData(1);
        combo.DrawItem(&dis);
        return bitmap.GetBits()[9 * 60 + 5] & 0xFFFFFF;
    };
    // No current entry: no pictures.
    EXPECT_NE(0xFF0000u, draw(0));
    // Entry 0 becomes current while entry 1 is the one drawn, so the pictures do not depend on the
    // drawn entry being current.
    combo.SetCurSel(0);
    EXPECT_EQ(0xFF0000u, draw(0));
    EXPECT_EQ(0xFF0000u, draw(ODS_SELECTED));
}

TEST_F(LinkComboAndToolBarTest, AlphaToolBarSizesItsButtonsAndShowsThreePictureStates)
{
    CFrameWnd* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->Create(nullptr, "Frame"));
    CAlphaToolBar bar;
    ASSERT_TRUE(bar.Create(pFrame, 0xE801));
    EXPECT_FALSE(bar.LoadToolBar(1)); // no such resource

    // The navigation strip's 16-pixel pictures as 16 x 15 images of a bar.
    CDibSection strip;
    int bpp = 0;
    ASSERT_TRUE(QxLoadBitmapResource(4542, strip, bpp));
    const std::vector<UINT> ids = {600, 0, 601, 602};
    ASSERT_TRUE(bar.LoadToolBar(16, strip.GetHeight(), ids, 4542));
    // A button is 8 wider and 7 higher than its picture: 16 gives 24.
    EXPECT_EQ(CSize(24, strip.GetHeight() + 7), bar.GetButtonSize());
    EXPECT_EQ(bar.m_ImageList.GetImageList(ALPHA_IMAGE_HOT), bar.GetHotImageList());
    EXPECT_EQ(bar.m_ImageList.GetImageList(ALPHA_IMAGE_DISABLED), bar.GetDisabledImageList());

    auto* pBar = qobject_cast<QToolBar*>(bar.GetWidget());
    ASSERT_NE(nullptr, pBar);
    QAction* pFirst = nullptr;
    for (QAction* pAction : pBar->actions())
        if (pAction->data().toUInt() == 600)
            pFirst = pAction;
    ASSERT_NE(nullptr, pFirst);
    // The button's three looks are the three lists' first pictures.
    const QSize size(16, strip.GetHeight());
    const QImage normal = pFirst->icon().pixmap(size, QIcon::Normal).toImage();
    const QImage hot = pFirst->icon().pixmap(size, QIcon::Active).toImage();
    const QImage disabled = pFirst->icon().pixmap(size, QIcon::Disabled).toImage();
    const CImageList* pHot = bar.GetHotImageList();
    const CImageList* pDisabled = bar.GetDisabledImageList();
    int nChecked = 0;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            // The hot picture's alpha decides for all three comparisons. Only fully opaque pixels
            // have a colour that can be compared exactly.
            if ((pHot->GetPixel(0, x, y) >> 24) != 255)
                continue; // transparent
            ++nChecked;
            EXPECT_EQ(pHot->GetPixel(0, x, y) & 0xFFFFFF, hot.pixel(x, y) & 0xFFFFFF);
            EXPECT_EQ(pDisabled->GetPixel(0, x, y) & 0xFFFFFF, disabled.pixel(x, y) & 0xFFFFFF);
            EXPECT_EQ(bar.GetImageList()->GetPixel(0, x, y) & 0xFFFFFF, normal.pixel(x, y) & 0xFFFFFF);
        }
    // Without this, a strip with no opaque pixels would pass with nothing compared.
    EXPECT_GT(nChecked, 20);
    pFrame->DestroyWindow();
}
