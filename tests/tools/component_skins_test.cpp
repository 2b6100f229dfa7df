// The ActionScript 3 skins of components as the author changes them:
// Objects > Advanced > Change AS3 Component Skins... over push buttons
// dragged out with their tool, its Edit button opening the skin picker,
// and the question before a skin raises the movie's player version.
#include "ToolWindow.h"

#include "app/PreviewPages.h"
#include "components/ComponentByFrame.h"
#include "components/MediaPlayer.h"
#include "components/MediaPlayerStyle.h"
#include "components/SimpleComponents.h"
#include "components/dialogs/AS3ComponentSkinsDlg.h"
#include "components/dialogs/ChangeSkinDlg.h"
#include "platform/ListCtrl.h"
#include "platform/SafeFile.h"
#include "platform/WebBrowserCtrl.h"
#include "swf/ExportSwf.h"
#include "support/DialogControls.h"
#include "support/PreviewMovie.h"

#include <QCoreApplication>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace qxtest;

constexpr UINT kAddPushButton = 792, kChangeSkins = 33272;

class ComponentSkins : public ::testing::Test
{
protected:
    void SetUp() override { OpenWindow(); }
    void TearDown() override { CloseWindow(); }

    // A new window over a version-9 movie with the program's skins.
    void OpenWindow()
    {
        m_w = std::make_unique<ToolWindow>();
        CZivApp* pApp = QxGetZivApp();
        ASSERT_NE(pApp, nullptr);
        m_keptFolder = pApp->m_strProgramFolder;
        pApp->m_strProgramFolder = QX_SOURCE_DIR "/resources/program";
        Doc()->m_nSwfVersion = 9;
        Doc()->m_nSwfVersionWord = 9;
        Doc()->LoadAS3ComponentSkins(pApp);
        m_w->Frame()->m_fZoom = 1.0f;
    }
    void CloseWindow()
    {
        CDialog::SetModalDriver(nullptr);
        if (CZivApp* pApp = QxGetZivApp())
            pApp->m_strProgramFolder = m_keptFolder;
        m_w.reset();
        std::filesystem::remove_all(m_program);
    }
    CZivDoc* Doc() const { return m_w->Doc(); }

    // A push button dragged out with its tool.
    CShapePushButton* AddPushButton(int x, int y)
    {
        EXPECT_TRUE(m_w->ChooseMenu(kAddPushButton));
        const CPoint o = m_w->Frame()->m_ptMovieOrigin;
        m_w->Drag(QPoint(o.x + x, o.y + y), QPoint(o.x + x + 90, o.y + y + 30));
        CKeyFrame* pFrame = m_w->Current();
        auto* pShape = dynamic_cast<CComponentByFrame*>(pFrame->GetShape(pFrame->GetShapeCount() - 1));
        return pShape ? dynamic_cast<CShapePushButton*>(pShape->GetParentShape()) : nullptr;
    }

    // The program's Azure skin and "Tangerine", a copy of its push button
    // that needs player version 10, in a program folder of the test's own.
    void UseTwoSkins()
    {
        m_program = std::filesystem::temp_directory_path() /
                    ("qx_component_skins_" + std::to_string(QCoreApplication::applicationPid()));
        const std::filesystem::path skins = m_program / "Bin/AS3/Skins";
        std::filesystem::remove_all(m_program);
        std::filesystem::create_directories(skins / "Tangerine");
        const std::filesystem::path azure =
            std::filesystem::path(QX_SOURCE_DIR) / "resources/program/Bin/AS3/Skins/Azure";
        std::filesystem::copy(azure, skins / "Azure", std::filesystem::copy_options::recursive);
        std::filesystem::copy(azure / "LabelButton", skins / "Tangerine/LabelButton",
                              std::filesystem::copy_options::recursive);
        std::ofstream(skins / "Tangerine/name.txt") << "Tangerine\r\n";
        std::ofstream(skins / "Tangerine/info.txt") << "swfv\r\n10\r\ncolors\r\n2\r\ncshadow\r\n1\r\n";
        QxGetZivApp()->m_strProgramFolder = m_program.string().c_str();
        Doc()->LoadAS3ComponentSkins(QxGetZivApp());
        ASSERT_EQ(Doc()->GetAS3ComponentSkinCount(), 2);
    }

    std::unique_ptr<ToolWindow> m_w;
    CString m_keptFolder;
    std::filesystem::path m_program;
};

std::vector<std::vector<CString>> Rows(CDialog& d)
{
    std::vector<std::vector<CString>> rows;
    auto* pList = dynamic_cast<CListCtrl*>(d.GetDlgItem(CChangeSkinDlg::IDC_LIST));
    for (int i = 0; pList && i < pList->GetItemCount(); ++i)
        rows.push_back({pList->GetItemText(i, 0), pList->GetItemText(i, 1), pList->GetItemText(i, 2)});
    return rows;
}

// Three push buttons, one wearing another skin, show as one row; Edit
// picks a skin for all three. A skin that needs version 10 is given only
// when the author agrees to export at version 10.
TEST_F(ComponentSkins, EditGivesEveryPushButtonTheSkinOnceItsVersionIsAgreed)
{
    struct Case
    {
        const char* name;
        int answer;
        const char* skinAfter;
        int versionAfter;
    };
    const Case cases[] = {
        {"declined", IDNO, nullptr, 9},
        {"agreed", IDYES, "Tangerine", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (&c != cases) {
            CloseWindow();
            OpenWindow();
        }
        std::vector<CShapePushButton*> buttons;
        for (int y : {20, 70, 120})
            buttons.push_back(AddPushButton(20, y));
        for (CShapePushButton* p : buttons)
            ASSERT_NE(p, nullptr);
        UseTwoSkins();
        buttons[2]->SetAS3SkinName("Tangerine");
        Messages().Clear();
        Messages().QueueAnswer(c.answer);

        std::vector<std::vector<CString>> before, after;
        std::vector<CString> entries;
        CString shown, description, caption;
        CDialog::SetModalDriver([&](CDialog& d) {
            if (d.GetTemplateID() == CChangeSkinDlg::IDD) {
                before = Rows(d);
                EXPECT_TRUE(d.GetDlgItem(CChangeSkinDlg::IDC_EDIT)->IsWindowEnabled());
                Click(d, CChangeSkinDlg::IDC_EDIT);
                after = Rows(d);
                Click(d, IDOK);
                return;
            }
            ASSERT_EQ(CAS3ComponentSkinsDlg::IDD, d.GetTemplateID());
            d.GetWindowText(caption);
            entries = ListEntries(d, CAS3ComponentSkinsDlg::IDC_LIST);
            shown = ListSelected(d, CAS3ComponentSkinsDlg::IDC_LIST);
            ChooseListEntry(d, CAS3ComponentSkinsDlg::IDC_LIST, "Tangerine");
            d.GetDlgItem(CAS3ComponentSkinsDlg::IDC_DESCRIPTION)->GetWindowText(description);
            Click(d, IDOK);
        });
        ASSERT_TRUE(m_w->ChooseMenu(kChangeSkins));
        CDialog::SetModalDriver(nullptr);

        ASSERT_EQ(1u, before.size());
        EXPECT_EQ((std::vector<CString>{"LabelButton", "3", "Azure/Tangerine"}), before[0]);
        EXPECT_EQ(CString("AS3 Component Skins for LabelButton"), caption);
        EXPECT_EQ((std::vector<CString>{"Azure", "Tangerine"}), entries);
        EXPECT_EQ(CString("Azure"), shown);
        EXPECT_EQ(CString("Shadow supported, Minimum Flash version required 10, Some colors parameterized, "
                          "Width: 40 - 800, Height: 22 - 200"),
                  description);
        ASSERT_EQ(1u, Messages().Count());
        EXPECT_NE(std::string(Messages().Last().GetString()).find("requires a higher Flash version, version 10"),
                  std::string::npos);
        EXPECT_EQ(c.versionAfter, Doc()->GetSwfVersion());
        const std::vector<CString> skins = {buttons[0]->GetAS3SkinName(), buttons[1]->GetAS3SkinName(),
                                            buttons[2]->GetAS3SkinName()};
        if (c.skinAfter) {
            EXPECT_EQ((std::vector<CString>{c.skinAfter, c.skinAfter, c.skinAfter}), skins);
            ASSERT_EQ(1u, after.size());
            EXPECT_EQ((std::vector<CString>{"LabelButton", "3", "Tangerine"}), after[0]);
        } else {
            EXPECT_EQ((std::vector<CString>{"Azure", "Azure", "Tangerine"}), skins);
            EXPECT_EQ(before, after);
        }
    }
}

// The rows: one per kind in the order of its first component, the first
// component's skin first, then every other skin not yet written anywhere
// in the text (a key inside a longer one listed already is left out).
TEST(ChangeSkinRows, OneRowPerKindWithItsSkins)
{
    using Entry = CChangeSkinDlg::Entry;
    const std::vector<Entry> entries = {
        {"LabelButton", "AzureFade", nullptr}, {"CheckBox", "Azure", nullptr},
        {"LabelButton", "Azure", nullptr},     {"LabelButton", "Tangerine", nullptr},
        {"LabelButton", "Tangerine", nullptr}, {"CheckBox", "Azure", nullptr},
    };
    const std::vector<CChangeSkinDlg::Row> rows = CChangeSkinDlg::RowsOf(entries);
    ASSERT_EQ(2u, rows.size());
    EXPECT_EQ(CString("LabelButton"), rows[0].kind);
    EXPECT_EQ(4, rows[0].count);
    EXPECT_EQ(CString("AzureFade/Tangerine"), rows[0].skins);
    EXPECT_EQ(CString("CheckBox"), rows[1].kind);
    EXPECT_EQ(2, rows[1].count);
    EXPECT_EQ(CString("Azure"), rows[1].skins);
}

// The skin command on a version-8 media player opens Media Player Skins
// over the document's styles, the player's style chosen (vAruvar when it
// has none). Choosing an entry describes the style and previews the player
// in it, in a movie at least 350 pixels high; OK gives the player the style
// and fits it to the style's limits, Cancel changes nothing. A style image
// that is not there stops the preview with its message.
TEST_F(ComponentSkins, MediaPlayerSkinsGivesAVersion8PlayerItsStyle)
{
    constexpr UINT kAddMediaPlayer = 6084, kComponentSkin = 6087, kSelectObjects = 32882;
    Doc()->m_nSwfVersion = 8;
    Doc()->m_nSwfVersionWord = 8;
    Doc()->LoadMediaPlayerStyles(QxGetZivApp());
    auto* pClip = new CZivMovie;
    pClip->SetDocument(Doc());
    pClip->m_bMainMovie = 0;
    pClip->m_bComponentMovie = 1;
    pClip->m_LinkageName = "ZC8_MediaPlayer";
    pClip->AppendNewKeyFrame();
    Doc()->AddLibMovieClip(pClip);

    Doc()->m_nMovieHeight = 300;
    const CString missing = CString(QxPreviewFolder()) + "/no such folder/stop.png";

    struct Case
    {
        const char* name;
        UINT nButton;
        const char* styleAfter;
        float heightAfter;
        bool bMissingImage;
    };
    // Dragged 900 down, vAruvar keeps the player 800 high; Midnight allows
    // at most 600. The missing image comes last: it stays in the style.
    const Case cases[] = {
        {"cancel", IDCANCEL, "", 800.0f, false},
        {"ok", IDOK, "Midnight", 600.0f, false},
        {"missing_image", IDCANCEL, "", 800.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.bMissingImage)
            Doc()->FindMediaPlayerStyle("Midnight")->AddFile(missing);
        SafeFile::Remove(QxPreviewMoviePath());
        Messages().Clear();
        Messages().QueueAnswer(IDNO);   // stays at version 8
        ASSERT_TRUE(m_w->ChooseMenu(kAddMediaPlayer));
        const CPoint o = m_w->Frame()->m_ptMovieOrigin;
        m_w->Drag(QPoint(o.x + 10, o.y + 10), QPoint(o.x + 410, o.y + 910));
        CKeyFrame* pFrame = m_w->Current();
        auto* pShape = dynamic_cast<CComponentByFrame*>(pFrame->GetShape(pFrame->GetShapeCount() - 1));
        ASSERT_NE(pShape, nullptr);
        auto* pPlayer = dynamic_cast<CShapeMediaPlayer*>(pShape->GetParentShape());
        ASSERT_TRUE(pPlayer && pPlayer->IsVersion8());
        pPlayer->SetStyleName("");
        ASSERT_FLOAT_EQ(pShape->GetHeight(), 800.0f);
        ASSERT_TRUE(m_w->ChooseMenu(kSelectObjects));
        m_w->Click(QPoint(o.x + 60, o.y + 60));
        ASSERT_TRUE(pShape->IsSelected());
        Doc()->SetModifiedFlag(FALSE);
        Doc()->m_strPreviewPage.Empty();
        Messages().Clear();

        CString caption, shown, firstDescription, description, page, styleWhileOpen = "?";
        std::vector<CString> entries;
        int previews = 0;
        CDialog::SetModalDriver([&](CDialog& d) {
            ASSERT_EQ(CMediaPlayerSkinsDlg::IDD, d.GetTemplateID());
            d.GetWindowText(caption);
            entries = ListEntries(d, CMediaPlayerSkinsDlg::IDC_LIST);
            shown = ListSelected(d, CMediaPlayerSkinsDlg::IDC_LIST);
            d.GetDlgItem(CMediaPlayerSkinsDlg::IDC_DESCRIPTION)->GetWindowText(firstDescription);
            ChooseListEntry(d, CMediaPlayerSkinsDlg::IDC_LIST, "Midnight");
            d.GetDlgItem(CMediaPlayerSkinsDlg::IDC_DESCRIPTION)->GetWindowText(description);
            Pump();
            previews = dynamic_cast<CMediaPlayerSkinsDlg&>(d).m_nPreviewsBuilt;
            styleWhileOpen = pPlayer->GetStyleName();
            std::ifstream in(Doc()->m_strPreviewPage.GetString());
            page = std::string(std::istreambuf_iterator<char>(in), {}).c_str();
            Click(d, c.nButton);
        });
        m_w->Frame()->SendMessage(WM_COMMAND, kComponentSkin, 0);
        CDialog::SetModalDriver(nullptr);

        EXPECT_EQ(CString("Media Player Skins"), caption);
        EXPECT_EQ((std::vector<CString>{"Midnight", "Plain", "vAruvar"}), entries);
        EXPECT_EQ(CString("vAruvar"), shown);
        EXPECT_EQ(CString("Audio and video files supported, Playlist visible, Shadow supported, Some colors "
                          "parameterized, Width: 200 - 1000, Height: 150 - 800"),
                  firstDescription);
        EXPECT_EQ(CString("Audio and video files supported, Playlist visible, Draggable, Some colors "
                          "parameterized, Width: 200 - 800, Height: 150 - 600"),
                  description);
        EXPECT_GE(previews, 1);
        // The preview gives the player its own style back.
        EXPECT_EQ(CString(""), styleWhileOpen);
        EXPECT_EQ(CString(c.styleAfter), pPlayer->GetStyleName());
        EXPECT_FLOAT_EQ(c.heightAfter, pShape->GetHeight());
        // A cancelled chooser leaves the document unmodified.
        EXPECT_EQ(c.nButton == IDOK, static_cast<bool>(Doc()->IsModified()));
        if (c.bMissingImage) {
            // Stopped: no movie, no page to show, the message once.
            EXPECT_EQ(CString("Can't find media player skin image ") + missing, Messages().Last());
            EXPECT_EQ(1u, Messages().Messages().size());
            EXPECT_TRUE(Doc()->m_strPreviewPage.IsEmpty());
            EXPECT_FALSE(SafeFile::Exists(QxPreviewMoviePath()));
            continue;
        }
        EXPECT_TRUE(Messages().Messages().empty()) << Messages().Last().GetString();
        // The player plays in Midnight in a movie of its own, as high as the
        // page (350, more than the stage): the style's four images defined
        // and named from 17000 up, the clip it plays video into, the player
        // as "mediaplayer1" 10 pixels from the corner.
        EXPECT_NE(page.Find("value=\"~player.swf\""), -1) << page.GetString();
        EXPECT_NE(page.Find(" height=350 "), -1) << page.GetString();
        PreviewMovie movie = ReadPreviewMovie(QxPreviewMoviePath());
        EXPECT_EQ(8, movie.version);
        EXPECT_EQ(350 * 20, movie.height);
        EXPECT_EQ(1, movie.frames);
        ASSERT_EQ(1u, movie.placed.size());
        EXPECT_EQ("mediaplayer1", movie.placed[0].name);
        EXPECT_EQ(200, movie.placed[0].x);
        EXPECT_EQ(200, movie.placed[0].y);
        EXPECT_EQ(movie.assets["ZC8_MediaPlayer"], movie.placed[0].character);
        for (const char* image : {"Midnight_next", "Midnight_pause", "Midnight_play", "Midnight_previous"}) {
            EXPECT_GE(movie.assets[image], 17000) << image;
            EXPECT_TRUE(movie.defined.count(movie.assets[image])) << image;
        }
        EXPECT_TRUE(movie.defined.count(movie.assets["ZC8_VideoHolder"]));
    }
}

// The page that a picker's preview shows, and whether its browser control
// shows that page.
std::string PreviewPage(CDialog& d, const CZivDoc& doc)
{
    auto* pBrowser = dynamic_cast<CWebBrowserCtrl*>(d.GetDlgItem(CAS3ComponentSkinsDlg::IDC_BROWSER));
    EXPECT_NE(pBrowser, nullptr);
    if (pBrowser) {
        EXPECT_EQ(doc.m_strPreviewPage, pBrowser->GetLocationPath()) << "the preview shows the page written";
    }
    std::ifstream in(doc.m_strPreviewPage.GetString());
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The skin command on a version-9 component opens the ActionScript 3 skin
// picker, whose preview is a still picture of the component in the chosen
// skin: the images that skin lists for the kind, at the size the skin
// allows, made again when another skin is chosen. A media player shows
// its display above the bar of images; a check box its face with the
// check image.
TEST_F(ComponentSkins, SkinPickerPreviewsTheChosenSkinsImages)
{
    constexpr UINT kAddMediaPlayer = 6084, kAddCheckBox = 793, kComponentSkin = 6087, kSelectObjects = 32882;
    struct Choice
    {
        const char* entry;             // chosen in the list; null for the skin shown at opening
        std::vector<const char*> has;  // in the page
        std::vector<const char*> hasNot;
    };
    struct Case
    {
        const char* name;
        UINT nTool;
        int x, y;   // where the drag starts
        std::vector<Choice> choices;
    };
    const Case cases[] = {
        // Dragged 400 by 50, Azure's player is made at least 80 high.
        {"media player",
         kAddMediaPlayer,
         10,
         100,
         {{nullptr,
           {"width:400px;height:80px", "Azure/mp_previous.png", "Azure/mp_play.png", "Azure/mp_pause.png",
            "Azure/mp_next.png"},
           {"AzureFade/"}},
          {"AzureFade",
           {"width:400px;height:80px", "AzureFade/mp_previous.png", "AzureFade/mp_play.png",
            "AzureFade/mp_pause.png", "AzureFade/mp_next.png"},
           {"Azure/mp_"}}}},
        // Azure's check box is 16 by 16, its face holding the check image.
        {"check box", kAddCheckBox, 450, 20, {{nullptr, {"width:16px;height:16px", "display:flex", "Azure/cb_check.png"}, {}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(m_w->ChooseMenu(c.nTool));
        const CPoint o = m_w->Frame()->m_ptMovieOrigin;
        m_w->Drag(QPoint(o.x + c.x, o.y + c.y), QPoint(o.x + c.x + 400, o.y + c.y + 50));
        CKeyFrame* pFrame = m_w->Current();
        auto* pShape = dynamic_cast<CComponentByFrame*>(pFrame->GetShape(pFrame->GetShapeCount() - 1));
        ASSERT_NE(pShape, nullptr);
        ASSERT_TRUE(pShape->GetComponent()->IsVersion9());
        ASSERT_TRUE(m_w->ChooseMenu(kSelectObjects));
        m_w->Click(QPoint(o.x + c.x + 2, o.y + c.y + 2));
        ASSERT_TRUE(pShape->IsSelected());
        Doc()->m_strPreviewPage.Empty();
        const CString skinBefore = pShape->GetComponent()->GetAS3SkinName();

        std::vector<std::string> pages;
        int previews = 0;
        CDialog::SetModalDriver([&](CDialog& d) {
            ASSERT_EQ(CAS3ComponentSkinsDlg::IDD, d.GetTemplateID());
            for (const Choice& choice : c.choices) {
                if (choice.entry)
                    ChooseListEntry(d, CAS3ComponentSkinsDlg::IDC_LIST, choice.entry);
                Pump();
                pages.push_back(PreviewPage(d, *Doc()));
            }
            previews = dynamic_cast<CAS3ComponentSkinsDlg&>(d).m_nPreviewsBuilt;
            Click(d, IDCANCEL);
        });
        m_w->Frame()->SendMessage(WM_COMMAND, kComponentSkin, 0);
        CDialog::SetModalDriver(nullptr);

        ASSERT_EQ(c.choices.size(), pages.size());
        EXPECT_EQ(static_cast<int>(c.choices.size()), previews);
        for (size_t i = 0; i < pages.size(); ++i) {
            SCOPED_TRACE(c.choices[i].entry ? c.choices[i].entry : "at opening");
            for (const char* part : c.choices[i].has)
                EXPECT_NE(pages[i].find(part), std::string::npos) << part << "\n" << pages[i];
            for (const char* part : c.choices[i].hasNot)
                EXPECT_EQ(pages[i].find(part), std::string::npos) << part << "\n" << pages[i];
        }
        EXPECT_EQ(skinBefore, pShape->GetComponent()->GetAS3SkinName()) << "Cancel keeps the skin";
    }
}

// The still picture names each image by a file address in which every
// character that could end the attribute or the address is encoded, and
// the style's title is escaped.
TEST(MediaPlayerStillPage, ImagesAndTitleCannotBreakThePage)
{
    CMediaPlayerStyle style("Odd");
    style.m_strTitle = "<b>Odd</b>";
    style.AddFile("/tmp/a b\"#'<>/play.png");
    const CString page = CMediaPlayerSkinsDlg::StillPage(style, nullptr, 300, 200);
    EXPECT_NE(page.Find("<title>&lt;b&gt;Odd&lt;/b&gt;</title>"), -1) << page.GetString();
    EXPECT_NE(page.Find("src=\"file:///tmp/a%20b%22%23%27%3C%3E/play.png\""), -1) << page.GetString();
    EXPECT_NE(page.Find("height:174px"), -1) << page.GetString();   // the display above the 26-pixel bar
}

} // namespace
