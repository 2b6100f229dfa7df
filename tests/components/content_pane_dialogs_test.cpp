// The content of a content pane, as the properties panel's content row
// reaches it (command 821 to the window): the content dialog on the first
// page (typed text or HTML, a linkage name of the library, a file chosen
// with the browse button, the transition), the version-9 form without the
// link and transition controls, and the file dialog of a version-6 pane.
#include "app/ZivDoc.h"
#include "components/ComponentByFrame.h"
#include "components/ComponentTestText.h"
#include "components/ContentPage.h"
#include "components/ScrollPane.h"
#include "components/SimpleComponents.h"
#include "components/dialogs/PageListDlgs.h"
#include "components/SlidePage.h"
#include "components/SlideShow.h"
#include "components/dialogs/SlideContentDlg.h"
#include "components/dialogs/SetContentDlg.h"
#include "panels/FillDlg.h"
#include "import/ShapeBitmap.h"
#include "import/SwfFrameSize.h"
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
#include "platform/Zlib.h"
#include "support/ComponentFixtures.h"
#include "support/DialogControls.h"
#include "support/MessageLog.h"
#include "support/NewDocument.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

using qxtest::Messages;

namespace content_pane_dialogs_test {

using qxtest::PumpEvents;
using qxtest::S;

constexpr UINT kContentCommand = 821;
using D = CSetContentDlg;

constexpr UINT kSliderSettingsCommand = 989, kSlideShowContentCommand = 6006;

// A SWF header of the frame size in pixels (the rectangle in 15-bit
// fields), uncompressed or in the compressed form.
std::vector<BYTE> SwfOfSize(int width, int height, bool bCompressed)
{
    std::vector<BYTE> rect(9, 0);
    int at = 0;
    auto put = [&](unsigned value, int bits) {
        for (int i = bits - 1; i >= 0; --i, ++at)
            if (value >> i & 1)
                rect[static_cast<size_t>(at / 8)] |= static_cast<BYTE>(0x80 >> (at % 8));
    };
    put(15, 5);
    put(0, 15);
    put(static_cast<unsigned>(width * 20), 15);
    put(0, 15);
    put(static_cast<unsigned>(height * 20), 15);
    std::vector<BYTE> body = rect;
    body.insert(body.end(), {0, 12, 1, 0, 0x40, 0, 0, 0});   // rate, count, ShowFrame, End
    std::vector<BYTE> file = {bCompressed ? BYTE('C') : BYTE('F'), 'W', 'S', 8, 0, 0, 0, 0};
    const size_t length = 8 + body.size();
    for (int i = 0; i < 4; ++i)
        file[4 + static_cast<size_t>(i)] = static_cast<BYTE>(length >> (8 * i));
    if (!bCompressed) {
        file.insert(file.end(), body.begin(), body.end());
        return file;
    }
    std::vector<BYTE> packed(ZlibCompressBound(static_cast<ULONG>(body.size())));
    ULONG packedLength = static_cast<ULONG>(packed.size());
    EXPECT_EQ(ZlibCompress2(packed.data(), &packedLength, body.data(), static_cast<ULONG>(body.size()), 9), ZLIB_OK);
    file.insert(file.end(), packed.begin(), packed.begin() + packedLength);
    return file;
}

class ContentPaneDialogs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(qxtest::NewWindowDocument(window, doc));
        ASSERT_TRUE(dir.isValid());
        doc->m_nSwfVersion = 8;
        qxtest::AddReadyMadeComponentClip(*doc, "ZC8_ContentPane");
        Messages().Clear();
    }
    void TearDown() override { CDialog::SetModalDriver(nullptr); }

    CShapeScrollPane* PlaceSelected(int version)
    {
        auto* pPane = new CShapeScrollPane;
        pPane->SetName("pane");
        BOOL attached = TRUE;
        if (version == kComponentVersion8)
            attached = pPane->AttachVersion8Clip(doc, FALSE);
        else if (version == kComponentVersion9)
            attached = pPane->AttachVersion9Clip(doc, FALSE);
        EXPECT_TRUE(attached);
        doc->AddShapeParent(pPane);
        auto* pShape = new CScrollPaneByFrame(pPane);
        pShape->SetWidth(200);
        pShape->SetHeight(150);
        EXPECT_TRUE(doc->GetKeyFrame(0)->AddShape(pShape));
        doc->GetKeyFrame(0)->SelectOnly(pShape);
        return pPane;
    }
    // The content row's command; the dialog it opens goes to the driver.
    // Answers how many dialogs opened.
    int RunContent(const std::function<void(CDialog&)>& drive)
    {
        int nShown = 0;
        CDialog::SetModalDriver([&](CDialog& d) {
            ++nShown;
            PumpEvents();
            drive(d);
        });
        window.Frame()->SendMessage(WM_COMMAND, kContentCommand, 0);
        CDialog::SetModalDriver(nullptr);
        return nShown;
    }
    std::string File(const char* name, const std::vector<BYTE>& bytes)
    {
        const std::string path = (dir.path() + "/" + name).toStdString();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    static bool Enabled(CDialog& d, UINT nID) { return d.GetDlgItem(static_cast<int>(nID))->IsWindowEnabled(); }
    static bool Shown(CDialog& d, UINT nID) { return d.GetDlgItem(static_cast<int>(nID))->IsWindowVisible(); }

    qxtest::ProgramWindow window;
    CZivDoc* doc = nullptr;
    QTemporaryDir dir;
};

TEST_F(ContentPaneDialogs, TypedTextOrHtmlAndTheTransition)
{
    CShapeScrollPane* pPane = PlaceSelected(kComponentVersion8);
    // A pane without pages gets its first page.
    ASSERT_EQ(RunContent([&](CDialog& d) {
                  CString caption;
                  d.GetWindowText(caption);
                  EXPECT_EQ(S(caption), "Content");
                  EXPECT_TRUE(Shown(d, D::IDC_LINK_NAMES));
                  qxtest::Click(d, D::IDC_TEXT_MODE);
                  EXPECT_TRUE(Enabled(d, D::IDC_TEXT));
                  EXPECT_TRUE(Enabled(d, D::IDC_HTML));
                  EXPECT_FALSE(Enabled(d, D::IDC_BROWSE));
                  EXPECT_FALSE(Enabled(d, D::IDC_LINK_NAMES));
                  d.SetDlgItemText(D::IDC_TEXT, "<b>Hello</b>\r\nthere");
                  qxtest::Click(d, D::IDC_HTML);
                  // A new page's transition is on: its lists are enabled.
                  EXPECT_TRUE(Enabled(d, D::IDC_TRANSITION));
                  qxtest::Choose(d, D::IDC_TRANSITION, "Top to bottom");
                  qxtest::Choose(d, D::IDC_DURATION, "2");
                  qxtest::Click(d, IDOK);
              }),
              1);
    ASSERT_EQ(pPane->GetPageCount(), 1);
    CContentPage* pPage = pPane->GetPage(0);
    EXPECT_EQ(pPage->m_nContentType, kContentHtml);
    EXPECT_EQ(S(pPage->m_strContent), "<b>Hello</b>\r\nthere");
    EXPECT_EQ(pPage->m_nTransition, 3);
    EXPECT_FLOAT_EQ(pPage->m_fDuration, 2.0f);
    EXPECT_TRUE(doc->IsModified());

    // Again: the dialog shows the page; the transition switched off
    // disables its lists; Cancel keeps the page as it was.
    ASSERT_EQ(RunContent([&](CDialog& d) {
                  CString text;
                  d.GetDlgItemText(D::IDC_TEXT, text);
                  EXPECT_EQ(S(text), "<b>Hello</b>\r\nthere");
                  EXPECT_EQ(S(qxtest::Selected(d, D::IDC_TRANSITION)), "Top to bottom");
                  EXPECT_EQ(S(qxtest::Selected(d, D::IDC_DURATION)), "2");
                  qxtest::Click(d, D::IDC_APPLY_TRANSITION);
                  EXPECT_FALSE(Enabled(d, D::IDC_TRANSITION));
                  EXPECT_FALSE(Enabled(d, D::IDC_DURATION));
                  qxtest::Click(d, D::IDC_HTML);
                  qxtest::Click(d, IDCANCEL);
              }),
              1);
    EXPECT_EQ(pPage->m_nContentType, kContentHtml);
    EXPECT_EQ(pPage->m_bApplyTransition, 1);

    // Plain text without the transition.
    RunContent([&](CDialog& d) {
        qxtest::Click(d, D::IDC_HTML);
        qxtest::Click(d, D::IDC_APPLY_TRANSITION);
        qxtest::Click(d, IDOK);
    });
    EXPECT_EQ(pPage->m_nContentType, kContentText);
    EXPECT_EQ(pPage->m_bApplyTransition, 0);
    EXPECT_EQ(pPane->GetPageCount(), 1);
}

TEST_F(ContentPaneDialogs, LinkNamesOfTheLibraryABitmapWinning)
{
    auto clip = [&](const char* name, bool bButton) {
        CZivMovie* p = qxtest::AddReadyMadeComponentClip(*doc, name);
        p->m_bComponentMovie = 0;
        p->m_bButtonMovie = bButton ? 1 : 0;
        return p;
    };
    clip("Hero", false);
    clip("", false);          // not exported
    clip("Pressed", true);    // a button's timeline
    clip("Sea", false);
    for (const char* name : {"Sky", "Hero"}) {
        auto* pBitmap = new CShapeBitmap;
        pBitmap->m_LinkageName = name;
        ASSERT_TRUE(doc->AddLibBitmap(pBitmap));
    }
    CShapeScrollPane* pPane = PlaceSelected(kComponentVersion8);
    struct Case
    {
        const char* chosen;
        int type;
    };
    const Case cases[] = {{"Sea", kContentClip}, {"Sky", kContentBitmap}, {"Hero", kContentBitmap}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        RunContent([&](CDialog& d) {
            // Clips first (no button or component timelines, no unexported
            // ones), then bitmaps.
            const std::vector<CString> entries = qxtest::Entries(d, D::IDC_LINK_NAMES);
            ASSERT_EQ(entries.size(), 4u);
            EXPECT_EQ(S(entries[0]), "Hero");
            EXPECT_EQ(S(entries[1]), "Sea");
            EXPECT_EQ(S(entries[2]), "Sky");
            EXPECT_EQ(S(entries[3]), "Hero");
            qxtest::Click(d, D::IDC_LINK);
            EXPECT_TRUE(Enabled(d, D::IDC_LINK_NAMES));
            EXPECT_FALSE(Enabled(d, D::IDC_TEXT));
            qxtest::Choose(d, D::IDC_LINK_NAMES, c.chosen);
            qxtest::Click(d, IDOK);
        });
        EXPECT_EQ(pPane->GetPage(0)->m_nContentType, c.type);
        EXPECT_EQ(S(pPane->GetPage(0)->m_strContent), c.chosen);
    }
    // Opened again on a linkage name, the list shows it selected.
    RunContent([&](CDialog& d) {
        EXPECT_EQ(S(qxtest::Selected(d, D::IDC_LINK_NAMES)), "Hero");
        EXPECT_EQ(qxtest::Combo(d, D::IDC_LINK_NAMES)->GetCurSel(), 0);
        qxtest::Click(d, IDCANCEL);
    });
}

TEST_F(ContentPaneDialogs, FilesChosenWithTheirTypeAndSwfSize)
{
    CShapeScrollPane* pPane = PlaceSelected(kComponentVersion8);
    const std::string swf = File("film.swf", SwfOfSize(550, 400, false));
    const std::string packed = File("packed.SWF", SwfOfSize(320, 240, true));
    const std::string text = File("notes.txt", {'h', 'i'});
    const std::string page = File("page.htm", {'<', 'p', '>'});
    const std::string bmp = File("photo.bmp", {'B', 'M'});
    struct Case
    {
        std::string path;
        const char* name;
        int type;   // -1: as before
        int width, height;
    };
    const Case cases[] = {
        {swf, "film.swf", kContentGraphicFile, 550, 400},
        {text, "notes.txt", kContentTextFile, 0, 0},
        {packed, "packed.SWF", kContentGraphicFile, 320, 240},
        {page, "page.htm", kContentHtmlFile, 0, 0},
        {bmp, "photo.bmp", -1, 0, 0},
    };
    int typeBefore = kContentText;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qxtest::Choosers().Clear();
        qxtest::Choosers().QueuePath(c.path.c_str());
        RunContent([&](CDialog& d) {
            qxtest::Click(d, D::IDC_FILE);
            EXPECT_TRUE(Enabled(d, D::IDC_BROWSE));
            EXPECT_FALSE(Enabled(d, D::IDC_TEXT));
            qxtest::Click(d, D::IDC_BROWSE);
            CString shown;
            d.GetDlgItemText(D::IDC_FILE_EDIT, shown);
            EXPECT_EQ(S(shown), c.name);
            qxtest::Click(d, IDOK);
        });
        ASSERT_EQ(qxtest::Choosers().Count(), 1u);
        EXPECT_NE(S(qxtest::Choosers().Choosers()[0].filter).find("*.swf"), std::string::npos);
        const CContentPage* pPage = pPane->GetPage(0);
        EXPECT_EQ(S(pPage->m_strContent), c.name);
        EXPECT_EQ(pPage->m_nContentType, c.type < 0 ? typeBefore : c.type);
        EXPECT_EQ(pPage->m_nWidth, c.width);
        EXPECT_EQ(pPage->m_nHeight, c.height);
        EXPECT_EQ(S(doc->m_strMediaFolder), dir.path().toStdString());
        typeBefore = pPage->m_nContentType;
    }
    // Not a SWF file at all, or one cut short: no size.
    int w = 1, h = 1;
    EXPECT_FALSE(QxSwfFrameSizeOf({'F', 'W', 'S', 8, 9, 0, 0, 0, 0x78}, w, h));
    EXPECT_FALSE(QxSwfFrameSizeOf({'G', 'I', 'F', '8', '9', 'a', 0, 0, 0}, w, h));
    EXPECT_EQ(w, 0);
}

TEST_F(ContentPaneDialogs, Version9FormAndTheVersion6File)
{
    CShapeScrollPane* pClass = PlaceSelected(kComponentVersion9);
    RunContent([&](CDialog& d) {
        CString caption;
        d.GetWindowText(caption);
        EXPECT_EQ(S(caption), "Content Pane");
        for (UINT nID : {D::IDC_LINK, D::IDC_LINK_NAMES, D::IDC_APPLY_TRANSITION, D::IDC_TRANSITION,
                         D::IDC_DURATION}) {
            EXPECT_FALSE(Shown(d, nID)) << nID;
            EXPECT_FALSE(Enabled(d, nID)) << nID;
        }
        // A new page shows typed text.
        EXPECT_TRUE(Enabled(d, D::IDC_TEXT));
        d.SetDlgItemText(D::IDC_TEXT, "class pane");
        qxtest::Click(d, IDOK);
    });
    ASSERT_EQ(pClass->GetPageCount(), 1);
    EXPECT_EQ(S(pClass->GetPage(0)->m_strContent), "class pane");

    // A version-6 pane has one file and no pages.
    CShapeScrollPane* pOld = PlaceSelected(kComponentVersion6);
    pOld->SetSourcePath("old.jpg");
    const std::string picture = File("new picture.jpg", {0xFF, 0xD8});
    qxtest::Choosers().Clear();
    qxtest::Choosers().QueuePath(picture.c_str());
    ASSERT_EQ(RunContent([&](CDialog& d) {
                  ASSERT_NE(dynamic_cast<CScrollPaneImageDlg*>(&d), nullptr);
                  CString shown;
                  d.GetDlgItemText(CScrollPaneImageDlg::IDC_FILE_EDIT, shown);
                  EXPECT_EQ(S(shown), "old.jpg");
                  qxtest::Click(d, CScrollPaneImageDlg::IDC_BROWSE);
                  qxtest::Click(d, IDOK);
              }),
              1);
    EXPECT_EQ(S(pOld->m_strImagePath), "new picture.jpg");
    EXPECT_EQ(pOld->GetPageCount(), 0);
    EXPECT_EQ(S(doc->m_strMediaFolder), dir.path().toStdString());
    // A name typed into the box is taken as it stands; Cancel keeps the
    // former one.
    RunContent([&](CDialog& d) {
        d.SetDlgItemText(CScrollPaneImageDlg::IDC_FILE_EDIT, "typed.swf");
        qxtest::Click(d, IDOK);
    });
    EXPECT_EQ(S(pOld->m_strImagePath), "typed.swf");
    RunContent([&](CDialog& d) {
        d.SetDlgItemText(CScrollPaneImageDlg::IDC_FILE_EDIT, "dropped.swf");
        qxtest::Click(d, IDCANCEL);
    });
    EXPECT_EQ(S(pOld->m_strImagePath), "typed.swf");
}

// A version-8 pane of several pages: the content row opens the page list,
// whose buttons add (through the content dialog), move, delete and edit
// pages, and whose options set the colour of the page numbers.
TEST_F(ContentPaneDialogs, APaneOfSeveralPagesListsItsPages)
{
    CShapeScrollPane* pPane = PlaceSelected(kComponentVersion8);
    pPane->SetPaneMp(1);
    using L = CMultiPageDlg;
    constexpr UINT kList = 1235, kDelete = 1236, kAdd = 1237, kUp = 1238, kDown = 1239, kEdit = 1240;
    // What the content dialogs opened from the list are answered: a text,
    // or nothing for Cancel.
    std::vector<const char*> typed;
    auto lines = [](CDialog& d) {
        std::vector<std::string> out;
        for (const CString& line : qxtest::ListEntries(d, kList))
            out.push_back(S(line));
        return out;
    };
    auto states = [](CDialog& d) {
        std::string out;
        for (UINT nID : {kEdit, kDelete, kUp, kDown})
            out += d.GetDlgItem(static_cast<int>(nID))->IsWindowEnabled() ? '1' : '0';
        return out;
    };
    std::vector<std::string> seen;
    CDialog::SetModalDriver([&](CDialog& d) {
        PumpEvents();
        if (dynamic_cast<CSetContentDlg*>(&d)) {
            const char* text = typed.front();
            typed.erase(typed.begin());
            if (!text) {
                qxtest::Click(d, IDCANCEL);
                return;
            }
            qxtest::Click(d, D::IDC_TEXT_MODE);
            d.SetDlgItemText(D::IDC_TEXT, text);
            qxtest::Click(d, IDOK);
            return;
        }
        if (dynamic_cast<CMultiPageOptionsDlg*>(&d)) {
            qxtest::Click(d, CMultiPageOptionsDlg::IDC_COLOR);
            qxtest::Click(d, IDOK);
            return;
        }
        if (dynamic_cast<CFillDlg*>(&d)) {
            auto* pFields = static_cast<CFillDlg&>(d).GetFieldsPage();
            pFields->GetDlgItem(CBasicColorNoTransDlg::IDC_RED)->SetWindowText("10");
            pFields->GetDlgItem(CBasicColorNoTransDlg::IDC_GREEN)->SetWindowText("20");
            pFields->GetDlgItem(CBasicColorNoTransDlg::IDC_BLUE)->SetWindowText("30");
            qxtest::Click(d, IDOK);
            return;
        }
        ASSERT_NE(dynamic_cast<L*>(&d), nullptr);
        CString caption;
        d.GetWindowText(caption);
        EXPECT_EQ(S(caption), "Multipage Content");
        // Empty: nothing to edit, delete or move.
        EXPECT_EQ(states(d), "0000");
        // Two pages added, a third cancelled (not kept).
        typed = {"one", "two", nullptr};
        for (int i = 0; i < 3; ++i)
            qxtest::Click(d, kAdd);
        EXPECT_EQ(pPane->GetPageCount(), 2);
        EXPECT_EQ(qxtest::ListEntries(d, kList).size(), 2u);
        // The page added last is selected: it moves up, not down.
        EXPECT_EQ(states(d), "1110");
        qxtest::Click(d, kDown);
        EXPECT_EQ(S(pPane->GetPage(1)->m_strContent), "two");
        qxtest::Click(d, kUp);
        EXPECT_EQ(S(pPane->GetPage(0)->m_strContent), "two");
        EXPECT_EQ(states(d), "1101");
        // Edited in place; a cancelled edit changes nothing.
        typed = {"zwei", nullptr};
        qxtest::Click(d, kEdit);
        qxtest::Click(d, kEdit);
        EXPECT_EQ(S(pPane->GetPage(0)->m_strContent), "zwei");
        qxtest::Click(d, L::IDC_OPTIONS);
        // Deleting the first page leaves no selection; then the last.
        qxtest::Click(d, kDelete);
        EXPECT_EQ(states(d), "0000");
        qxtest::ChooseListEntry(d, kList, S(qxtest::ListEntries(d, kList).at(0)).c_str());
        EXPECT_EQ(states(d), "1100");
        qxtest::Click(d, kDelete);
        seen = lines(d);
        qxtest::Click(d, IDOK);
    });
    window.Frame()->SendMessage(WM_COMMAND, kContentCommand, 0);
    CDialog::SetModalDriver(nullptr);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(pPane->GetPageCount(), 0);
    EXPECT_EQ(static_cast<COLORREF>(pPane->GetScrollPanePc()), RGB(10, 20, 30));
    EXPECT_TRUE(doc->IsModified());
}

// The slider settings row: the dialog starts from the topmost selected
// slider, refuses a range or start out of order with its message and
// stays open, and gives the values to every selected slider.
TEST_F(ContentPaneDialogs, SliderSettingsAreCheckedAndGoToEverySelectedSlider)
{
    auto* pFirst = qxtest::PlaceComponent<CShapeSlider, CSliderByFrame>(*doc, "first", 10, 10, 100, 20);
    auto* pSecond = qxtest::PlaceComponent<CShapeSlider, CSliderByFrame>(*doc, "second", 10, 50, 100, 20);
    auto* pOther = qxtest::PlaceComponent<CShapeSlider, CSliderByFrame>(*doc, "other", 10, 90, 100, 20);
    for (CShapeSlider* p : {pFirst, pSecond}) {
        p->SetMinimum(1);
        p->SetMaximum(9);
        p->SetPosition(4);
    }
    CKeyFrame* pFrame = doc->GetKeyFrame(0);
    pFrame->SelectOnly(pFrame->GetShape(0));
    pFrame->GetShape(1)->Select();
    using SD = CSliderSettingsDlg;
    struct Case
    {
        const char *minimum, *maximum, *initial, *message;
    };
    const Case refused[] = {
        {"10", "10", "10", "Minimum value cannot be greater than maximum value."},
        {"11", "10", "10", "Minimum value cannot be greater than maximum value."},
        {"0", "10", "-1", "Initial value cannot be less than minimum value."},
        {"0", "10", "11", "Initial value cannot be greater than maximum value."},
    };
    std::vector<std::string> shown;
    CDialog::SetModalDriver([&](CDialog& d) {
        PumpEvents();
        CString text;
        for (UINT nID : {SD::IDC_MINIMUM, SD::IDC_MAXIMUM, SD::IDC_INITIAL}) {
            d.GetDlgItemText(static_cast<int>(nID), text);
            shown.push_back(S(text));
        }
        for (const Case& c : refused) {
            Messages().Clear();
            d.SetDlgItemText(SD::IDC_MINIMUM, c.minimum);
            d.SetDlgItemText(SD::IDC_MAXIMUM, c.maximum);
            d.SetDlgItemText(SD::IDC_INITIAL, c.initial);
            qxtest::Click(d, IDOK);
            ASSERT_EQ(Messages().Messages().size(), 1u) << c.minimum << " " << c.maximum << " " << c.initial;
            EXPECT_EQ(S(Messages().Messages()[0].text), c.message);
            EXPECT_TRUE(d.IsWindowVisible());
        }
        Messages().Clear();
        d.SetDlgItemText(SD::IDC_MINIMUM, "-5");
        d.SetDlgItemText(SD::IDC_MAXIMUM, "5");
        d.SetDlgItemText(SD::IDC_INITIAL, "5");
        qxtest::Click(d, IDOK);
        EXPECT_TRUE(Messages().Messages().empty());
    });
    window.Frame()->SendMessage(WM_COMMAND, kSliderSettingsCommand, 0);
    CDialog::SetModalDriver(nullptr);
    EXPECT_EQ(shown, (std::vector<std::string>{"1", "9", "4"}));
    for (CShapeSlider* p : {pFirst, pSecond}) {
        EXPECT_EQ(p->GetMinimum(), -5);
        EXPECT_EQ(p->GetMaximum(), 5);
        EXPECT_EQ(p->GetPosition(), 5);
    }
    EXPECT_NE(pOther->GetMinimum(), -5);
    EXPECT_TRUE(doc->IsModified());
}

// The content row of a slide show edits its first slide in the slide
// dialog: the version-8 form with four tones and without the label and the
// overlay timing, the version-9 one with them; a new slide without a
// picture is not kept; overlays are added in their own dialog, the first
// placed like the last slide's that has one.
class SlideShowDialogs : public ContentPaneDialogs
{
protected:
    CShapeSlideShow* PlaceShow(int version)
    {
        auto* pShow = new CShapeSlideShow;
        pShow->SetName("show");
        if (version == kComponentVersion9)
            EXPECT_TRUE(pShow->AttachVersion9Clip(doc, FALSE));
        else
            pShow->SetComponentVersion(version);
        doc->AddShapeParent(pShow);
        auto* pShape = new CSlideShowByFrame(pShow);
        pShape->SetWidth(300);
        pShape->SetHeight(200);
        EXPECT_TRUE(doc->GetKeyFrame(0)->AddShape(pShape));
        doc->GetKeyFrame(0)->SelectOnly(pShape);
        return pShow;
    }
};

using SD = CSlideContentDlg;

TEST_F(SlideShowDialogs, TheFirstSlideInTheFormOfTheVersion)
{
    CShapeSlideShow* pShow = PlaceShow(kComponentVersion8);
    // Cancel, or no picture: no slide.
    ASSERT_EQ(RunContent([&](CDialog& d) {
                  CString caption;
                  d.GetWindowText(caption);
                  EXPECT_EQ(S(caption), "Slide");
                  EXPECT_EQ(qxtest::Entries(d, SD::IDC_TONE).size(), 4u);
                  EXPECT_FALSE(Shown(d, SD::IDC_LABEL));
                  EXPECT_FALSE(Shown(d, SD::IDC_OVERLAY_DURATION));
                  EXPECT_TRUE(Shown(d, SD::IDC_SOUND_LOAD));
                  qxtest::Click(d, IDOK);
              }),
              1);
    EXPECT_EQ(pShow->GetSlideCount(), 0);

    const std::string picture = qxtest::SolidPicture((dir.path() + "/green.png").toStdString(), 8, 6, qRgb(0, 128, 0));
    const std::string wav = (dir.path() + "/beep.WAV").toStdString();
    std::ofstream(wav) << "not a sound";
    ASSERT_EQ(RunContent([&](CDialog& d) {
                  qxtest::Choosers().QueuePath(picture.c_str());
                  qxtest::Click(d, SD::IDC_PICTURE_BROWSE);
                  CString shown;
                  d.GetDlgItemText(SD::IDC_PICTURE, shown);
                  EXPECT_NE(S(shown).find("green.png"), std::string::npos);
                  qxtest::Choose(d, SD::IDC_SCALE, "scale to fit");
                  qxtest::Choose(d, SD::IDC_TONE, "sepia");
                  d.SetDlgItemText(SD::IDC_DURATION, "7");
                  // A WAV sound to be loaded beside the movie is refused.
                  qxtest::Choose(d, SD::IDC_SOUND_LOAD, "load externally from same folder as swf");
                  Messages().Clear();
                  qxtest::Choosers().QueuePath(wav.c_str());
                  qxtest::Click(d, SD::IDC_SOUND_BROWSE);
                  EXPECT_EQ(S(Messages().Last()), "Wav sound can't be externally loaded.");
                  qxtest::Click(d, IDOK);
              }),
              1);
    ASSERT_EQ(pShow->GetSlideCount(), 1);
    CSlidePage* pSlide = pShow->GetSlidePage(0);
    EXPECT_NE(S(pSlide->m_strImage).find("green.png"), std::string::npos);
    EXPECT_EQ(pSlide->m_nScaleMode, 0);
    EXPECT_EQ(pSlide->m_nTone, 1);
    EXPECT_EQ(pSlide->m_nSlideDuration, 7);
    EXPECT_EQ(S(pSlide->m_strSound), "");
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(SlideShowDialogs, OverlaysOfAVersion9Slide)
{
    CShapeSlideShow* pShow = PlaceShow(kComponentVersion9);
    // Five slides, the third with an overlay: a new overlay of the first
    // slide starts where that one stands.
    for (int i = 0; i < 5; ++i) {
        auto* pSlide = new CSlidePage;
        pSlide->m_strImage.Format("p%d.jpg", i);
        pShow->AddSlide(pSlide);
    }
    auto* pModel = new CTextOverlayItem;
    pModel->m_nX = 33;
    pModel->m_nY = 44;
    pModel->m_bFromBottom = 1;
    pModel->m_crFill = RGB(1, 2, 3);
    pModel->m_strText = "model";
    pShow->GetSlidePage(2)->AddOverlay(pModel);
    int nOverlayDialogs = 0;
    ASSERT_EQ(RunContent([&](CDialog& d) {
                  if (auto* pOverlay = dynamic_cast<CTextOverlay*>(&d)) {
                      ++nOverlayDialogs;
                      CString x;
                      d.GetDlgItemText(CTextOverlay::IDC_X, x);
                      EXPECT_EQ(S(x), "33");
                      EXPECT_EQ(pOverlay->m_crFill, RGB(1, 2, 3));
                      d.SetDlgItemText(CTextOverlay::IDC_TEXT, "Hello\r\nthere");
                      if (nOverlayDialogs == 2) {
                          // Out of its range: the dialog stays open, Cancel
                          // then leaves no overlay.
                          d.SetDlgItemText(CTextOverlay::IDC_RADIUS, "31");
                          qxtest::Click(d, IDOK);
                          EXPECT_TRUE(d.IsWindowVisible());
                          qxtest::Click(d, IDCANCEL);
                          return;
                      }
                      qxtest::Click(d, IDOK);
                      return;
                  }
                  EXPECT_EQ(qxtest::Entries(d, SD::IDC_TONE).size(), 6u);
                  EXPECT_TRUE(Shown(d, SD::IDC_LABEL));
                  EXPECT_TRUE(Shown(d, SD::IDC_OVERLAY_DURATION));
                  EXPECT_FALSE(Shown(d, SD::IDC_SOUND_LOAD));
                  d.SetDlgItemText(SD::IDC_LABEL, "first");
                  qxtest::Click(d, SD::IDC_ADD);
                  qxtest::Click(d, SD::IDC_ADD);
                  EXPECT_EQ(qxtest::ListEntries(d, SD::IDC_OVERLAYS).size(), 1u);
                  EXPECT_EQ(S(qxtest::ListEntries(d, SD::IDC_OVERLAYS)[0]), "Hellothere");
                  qxtest::Click(d, IDOK);
              }),
              3);
    CSlidePage* pFirst = pShow->GetSlidePage(0);
    EXPECT_EQ(S(pFirst->m_strLabel), "first");
    ASSERT_EQ(pFirst->GetOverlayCount(), 1);
    EXPECT_EQ(S(pFirst->GetOverlay(0)->m_strText), "Hello\r\nthere");
    EXPECT_EQ(pFirst->GetOverlay(0)->m_nY, 44);
    EXPECT_EQ(pFirst->GetOverlay(0)->m_bFromBottom, 1);
    EXPECT_EQ(S(pShow->GetSlidePage(2)->GetOverlay(0)->m_strText), "model");
}

// The slide show content row lists the slides: a slide added while the list
// is open starts with the duration and scaling chosen for the one added
// before it; a slide whose dialog left no picture is not kept; slides move
// and are deleted as the list's pages are.
TEST_F(SlideShowDialogs, TheSlideListStartsEachNewSlideLikeTheLastOne)
{
    CShapeSlideShow* pShow = PlaceShow(kComponentVersion8);
    const std::string red = qxtest::SolidPicture((dir.path() + "/red.png").toStdString(), 8, 6, qRgb(200, 0, 0));
    const std::string blue = qxtest::SolidPicture((dir.path() + "/blue.png").toStdString(), 8, 6, qRgb(0, 0, 200));
    constexpr UINT kList = 1235, kAdd = 1237, kUp = 1238;
    std::vector<std::string> opened;   // the duration each slide dialog opened with
    std::vector<const char*> pictures;
    CDialog::SetModalDriver([&](CDialog& d) {
        PumpEvents();
        if (dynamic_cast<SD*>(&d)) {
            CString duration;
            d.GetDlgItemText(SD::IDC_DURATION, duration);
            opened.push_back(S(duration));
            const char* picture = pictures.front();
            pictures.erase(pictures.begin());
            if (picture) {
                qxtest::Choosers().QueuePath(picture);
                qxtest::Click(d, SD::IDC_PICTURE_BROWSE);
                d.SetDlgItemText(SD::IDC_DURATION, "9");
            }
            qxtest::Click(d, picture ? IDOK : IDCANCEL);
            return;
        }
        ASSERT_NE(dynamic_cast<CSlideShowContent*>(&d), nullptr);
        CString caption;
        d.GetWindowText(caption);
        EXPECT_EQ(S(caption), "Slide Show Content");
        pictures = {red.c_str(), blue.c_str(), nullptr};
        for (int i = 0; i < 3; ++i)
            qxtest::Click(d, kAdd);
        EXPECT_EQ(qxtest::ListEntries(d, kList).size(), 2u);
        qxtest::Click(d, kUp);
        qxtest::Click(d, IDOK);
    });
    window.Frame()->SendMessage(WM_COMMAND, kSlideShowContentCommand, 0);
    CDialog::SetModalDriver(nullptr);
    // The first slide opened with the default duration, the next two with
    // the 9 seconds chosen before them.
    EXPECT_EQ(opened, (std::vector<std::string>{"4", "9", "9"}));
    ASSERT_EQ(pShow->GetSlideCount(), 2);
    EXPECT_NE(S(pShow->GetSlidePage(0)->m_strImage).find("blue.png"), std::string::npos);
    EXPECT_NE(S(pShow->GetSlidePage(1)->m_strImage).find("red.png"), std::string::npos);
    EXPECT_EQ(pShow->GetSlidePage(0)->m_nSlideDuration, 9);
    EXPECT_TRUE(doc->IsModified());
}

} // namespace content_pane_dialogs_test
