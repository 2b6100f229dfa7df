// The jQuery Mobile widgets: the sizes their states compute, the markup
// their definitions write, their records saved and reopened, and the
// records that fail the open.
#include "model/widgets/JQueryWidgetFrames.h"
#include "model/widgets/JQueryWidgets.h"

#include "actions/GoToFrame.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "file/ZivTagStream.h"
#include "model/KeyFrame.h"
#include "model/Scene.h"
#include "model/ZivMovie.h"
#include "support/MessageLog.h"
#include "text/fonts/ShapeFont.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace
{
namespace fs = std::filesystem;
using qxtest::Messages;

const char* const kShipped = QX_SOURCE_DIR "/resources/program";

// A program folder of the test's own whose templates hold only the
// parameters a case names.
struct OwnTemplates
{
    fs::path folder;
    // bIconless: the button's template has no icon at all.
    explicit OwnTemplates(BOOL bIconless = FALSE)
        : folder(fs::path(::testing::TempDir()) / (bIconless ? "qx_jquery_iconless" : "qx_jquery_templates"))
    {
        const fs::path widgets = folder / "Bin" / "Html5" / "JQuery Mobile Widgets";
        fs::create_directories(widgets);
        const auto write = [&](const char* name, const char* parameters) {
            std::ofstream(widgets / name) << "<jquery_widget id=\"t\">\n <parameters>\n" << parameters
                                          << " </parameters>\n</jquery_widget>\n";
        };
        // A button with only an icon and a theme, or only a theme.
        const char* icon = "  <parameter title=\"Icon\" type=\"EnumeratedCombo\" labels=\"none,home\" "
                           "default=\"0\">data-icon</parameter>\n";
        const std::string theme = "  <parameter title=\"Theme\" type=\"EnumeratedCombo\" labels=\"inherit,a\" "
                                  "default=\"0\">data-theme</parameter>\n";
        write("button.xml", ((bIconless ? "" : icon) + theme).c_str());
        write("checkbox.xml", "  <parameter title=\"Disabled\" type=\"Boolean\" default=\"false\">data-disabled</parameter>\n"
                              "  <parameter title=\"Mini\" type=\"Boolean\" default=\"false\">data-mini</parameter>\n");
        write("radiobox.xml", "  <parameter title=\"Theme\" type=\"EnumeratedCombo\" labels=\"a,b\" "
                              "default=\"0\">data-theme</parameter>\n");
    }
};

class JQueryWidgets : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app.m_strProgramFolder = kShipped;
        QxSetDocument(doc.get());
        ASSERT_TRUE(doc->OnNewDocument());
        doc->m_nMovieWidth = 550;
        doc->m_nMovieHeight = 400;
        font = new CShapeFont("Arial", 600, FALSE, 0);
        doc->AddFont(font);
        Messages().Clear();
    }
    void TearDown() override
    {
        doc.reset();
        QxSetDocument(nullptr);
    }
    CZivMovie* Movie() const { return doc->GetMainMovie(); }
    CKeyFrame* Frame() const { return Movie()->GetKeyFrame(0); }
    template <class T> T* Define(T* p)
    {
        p->AssignNextLevelIn(Movie());
        Movie()->AddShapeParent(p);
        return p;
    }
    // A single widget of the kind with its state, in the key frame unless
    // it goes into a group.
    template <class Def, class State>
    State* Place(const char* name, const char* text, float x = 0, float y = 0, BOOL bInFrame = TRUE)
    {
        auto* pState = new State(Define(new Def(name, text, font, 18)));
        pState->SetXTranslate(x);
        pState->SetYTranslate(y);
        if (bInFrame)
            Frame()->AddShape(pState);
        return pState;
    }
    template <class Def, class State> State* Group(const char* name, float x = 0, float y = 0)
    {
        auto* pState = new State(Define(new Def(name)));
        pState->SetXTranslate(x);
        pState->SetYTranslate(y);
        Frame()->AddShape(pState);
        return pState;
    }
    static CShapeJQuery* Def(ShapeByFrame* p) { return dynamic_cast<CShapeJQuery*>(p->GetParentShape()); }
    static CJQueryWidgetCore* Core(ShapeByFrame* p) { return QxWidgetCoreOf(p->GetParentShape()); }
    std::string Markup(ShapeByFrame* p)
    {
        CString markup;
        Core(p)->WriteWidgetMarkup(markup, Frame());
        return std::string(markup);
    }

    CZivApp app;
    std::unique_ptr<CZivDoc> doc = std::make_unique<CZivDoc>();
    CShapeFont* font = nullptr;
};

// The sizes of the widgets' cases: an empty text counts as 44 x 12, an
// icon adds 25 across, a top icon 25 down.
TEST_F(JQueryWidgets, StatesComputeTheirSizesFromTextAndAttributes)
{
    OwnTemplates own(TRUE);
    struct Case
    {
        const char* what;
        BOOL bOwnTemplate;    // the template without "data-iconpos"
        const char* name;     // an attribute set, with its value
        int value;
        BOOL bListView;
        float w, h;
    };
    const Case cases[] = {
        {"no icon attribute", TRUE, nullptr, 0, FALSE, 105, 47},
        {"icon none", FALSE, nullptr, 0, FALSE, 80, 47},
        {"icon on top", FALSE, "data-iconpos", 2, FALSE, 80, 72},
        {"no icon attribute in a list", TRUE, nullptr, 0, TRUE, 69, 12},
        {"icon none in a list", FALSE, nullptr, 0, TRUE, 44, 12},
        {"icon on top in a list", FALSE, "data-iconpos", 2, TRUE, 44, 37},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app.m_strProgramFolder = c.bOwnTemplate ? own.folder.string().c_str() : kShipped;
        auto* pButton = Place<CShapeJQueryButton, CJQueryButtonByFrame>("jbtn", "");
        if (c.name)
            Def(pButton)->SetParameterValue(c.name, c.value);
        if (c.bListView)
            Def(pButton)->SetInListView();
        EXPECT_FLOAT_EQ(pButton->GetWidgetWidth(), c.w);
        EXPECT_FLOAT_EQ(pButton->GetWidgetHeight(), c.h);
    }
    app.m_strProgramFolder = kShipped;
    // A text input is 33 high in its mini form, else 37, at its stored width.
    auto* pInput = Place<CShapeJQueryTextInput, CJQueryTextInputByFrame>("textin1", "");
    pInput->SetBoxWidth(184);
    EXPECT_FLOAT_EQ(pInput->GetWidgetHeight(), 37.0f);
    // The properties row's first choice, "true".
    Def(pInput)->SetParameterValue("data-mini", 0);
    EXPECT_FLOAT_EQ(pInput->GetWidgetHeight(), 33.0f);
    EXPECT_FLOAT_EQ(pInput->GetWidgetWidth(), 184.0f);
    // A check box with an empty text: the box with its margins.
    auto* pCheck = Place<CShapeJQueryCheckBox, CJQueryCheckBoxByFrame>("check1", "");
    EXPECT_FLOAT_EQ(pCheck->GetWidgetWidth(), 53.0f);
    EXPECT_FLOAT_EQ(pCheck->GetWidgetHeight(), 46.0f);
    // With "data-mini" true the text is drawn at 0.8 of its size.
    EXPECT_EQ(Def(pInput)->GetFontSize(), 14);
    // A text widget's size follows its heading level; in a list it is h4.
    auto* pText = Place<CShapeJQueryText, CJQueryTextByFrame>("jtxt1", "Hello");
    EXPECT_EQ(Def(pText)->GetFontSize(), 46);
    Def(pText)->SetInListView();
    EXPECT_EQ(Def(pText)->GetFontSize(), 33);
}

TEST_F(JQueryWidgets, GroupsLayOutTheirMembers)
{
    // Two buttons 80 and 105 wide side by side: 20 between them.
    auto* pGroup = Group<CShapeJQueryContainer, CJQueryContainerShapeGroup>("contain1", 10, 20);
    EXPECT_FLOAT_EQ(pGroup->GetWidgetWidth(), 100.0f);
    EXPECT_FLOAT_EQ(pGroup->GetWidgetHeight(), 100.0f);
    Core(pGroup)->SetParameterValue("data-type", 1);
    auto* pNone = Place<CShapeJQueryButton, CJQueryButtonByFrame>("jbtn1", "", 0, 0, FALSE);
    auto* pIcon = Place<CShapeJQueryButton, CJQueryButtonByFrame>("jbtn2", "", 0, 0, FALSE);
    Core(pIcon)->SetParameterValue("data-icon", 1);
    for (CJQueryButtonByFrame* p : {pNone, pIcon}) {
        Def(p)->SetInContainer();
        pGroup->AddMember(p);
    }
    EXPECT_FLOAT_EQ(pGroup->GetWidgetWidth(), 205.0f);
    EXPECT_FLOAT_EQ(pGroup->GetWidgetHeight(), 47.0f);
    // Drawn, the members stand in a row below the group's margin.
    ShapePaintArgs args;
    pGroup->Paint(args);
    EXPECT_FLOAT_EQ(pIcon->GetX(), 10.0f + 80.0f + 20.0f);
    EXPECT_FLOAT_EQ(pIcon->GetY(), 28.0f);
    // One above the other: the widest, and the heights with a gap after a
    // text; a list view is 25 wider for a button.
    Core(pGroup)->SetParameterValue("data-type", 0);
    EXPECT_FLOAT_EQ(pGroup->GetWidgetWidth(), 105.0f);
    EXPECT_FLOAT_EQ(pGroup->GetWidgetHeight(), 94.0f);
    auto* pList = Group<CShapeJQueryListView, CJQueryListViewShapeGroup>("listv1");
    auto* pText = Place<CShapeJQueryText, CJQueryTextByFrame>("jtxt1", "", 0, 0, FALSE);
    Def(pText)->SetInListView();
    pList->AddMember(pText);
    EXPECT_FLOAT_EQ(pList->GetWidgetWidth(), 34.0f);
    auto* pItem = Place<CShapeJQueryButton, CJQueryButtonByFrame>("jbtn3", "", 0, 0, FALSE);
    Def(pItem)->SetInListView();
    pList->AddMember(pItem);
    EXPECT_FLOAT_EQ(pList->GetWidgetWidth(), 34.0f + 44.0f + 25.0f);
    EXPECT_FLOAT_EQ(pList->GetWidgetHeight(), 30.0f + 47.0f + 26.0f + 12.0f);
}

TEST_F(JQueryWidgets, DefinitionsWriteTheirMarkup)
{
    OwnTemplates own;
    app.m_strProgramFolder = own.folder.string().c_str();
    auto* pBuy = Place<CShapeJQueryButton, CJQueryButtonByFrame>("jbtn1", "Buy");
    auto* pAgree = Place<CShapeJQueryCheckBox, CJQueryCheckBoxByFrame>("check1", "Agree");
    auto* pQuote = Place<CShapeJQueryButton, CJQueryButtonByFrame>("jbtn\"2", "a\"</a><b>");
    // Each reads its template on first need: here, from the test's folder.
    for (ShapeByFrame* p : {static_cast<ShapeByFrame*>(pBuy), static_cast<ShapeByFrame*>(pAgree),
                            static_cast<ShapeByFrame*>(pQuote)})
        Core(p)->HasTemplate();
    app.m_strProgramFolder = kShipped;
    EXPECT_EQ(Markup(pBuy), "<a href=\"#\" data-role=\"button\" id=\"jbtn1\">Buy</a>");
    EXPECT_EQ(Markup(pAgree), "<label><input type=\"checkbox\" name=\"check1\" id=\"check1\">Agree</label>");
    // Texts are escaped and names keep only safe characters.
    EXPECT_EQ(Markup(pQuote), "<a href=\"#\" data-role=\"button\" id=\"jbtn2\">a&quot;&lt;/a&gt;&lt;b&gt;</a>");
    // A "Go to page" action links to the page by its name without blanks.
    doc->GetScene(0)->SetName("Page 2");
    Def(pBuy)->AddAction(new CJQueryGoToPage(0));
    EXPECT_EQ(Markup(pBuy), "<a href=\"#Page2\" data-role=\"button\" id=\"jbtn1\">Buy</a>");

    // A header toolbar of one button: the button without id, on the side
    // its position names, then the title.
    auto* pBar = Group<CShapeJQueryToolbar, CJQueryToolbarShapeGroup>("tbar1");
    auto* pBack = Place<CShapeJQueryButton, CJQueryButtonByFrame>("jbtn3", "Back", 0, 0, FALSE);
    Def(pBack)->SetInToolbar();
    Def(pBack)->SetParameterValue("toolbar-position", 1);
    pBar->AddMember(pBack);
    EXPECT_EQ(Markup(pBar), "<div id=\"tbar1\" data-role=\"header\" data-position=\"inline\" data-fullscreen=\"false\" "
                            "data-tap-toggle=\"true\">\n    <a href=\"#\" class=\"ui-btn-right\">Back</a>\n"
                            "    <span class=\"ui-title\" />\n </div> <!-- end of toolbar -->");
    EXPECT_TRUE(dynamic_cast<CShapeGroupParentJQuery*>(Core(pBar))->IsHeader());

    // A navbar of three buttons written for the second page marks the
    // second one active.
    auto* pNav = Group<CShapeJQueryNavbar, CJQueryNavbarShapeGroup>("nbar1");
    for (const char* text : {"One", "Two", "Three"}) {
        auto* p = Place<CShapeJQueryButton, CJQueryButtonByFrame>(text, text, 0, 0, FALSE);
        Def(p)->SetInNavbar();
        pNav->AddMember(p);
    }
    doc->m_nHtml5Page = 1;
    EXPECT_EQ(Markup(pNav), " <div data-role=\"navbar\" id=\"nbar1\" data-mini=\"false\" data-enhanced=\"false\">\n"
                            "    <ul>\n      <li><a href=\"#\">One</a></li>\n"
                            "      <li><a href=\"#\" class=\"ui-btn-active\">Two</a></li>\n"
                            "      <li><a href=\"#\">Three</a></li>\n    </ul>\n  </div> <!-- end of navbar -->");

    // The radio buttons of one control group share its name.
    app.m_strProgramFolder = own.folder.string().c_str();
    auto* pChoice = Group<CShapeJQueryContainer, CJQueryContainerShapeGroup>("contain1");
    for (const char* name : {"radio1", "radio2"}) {
        auto* p = Place<CShapeJQueryRadioBox, CJQueryRadioBoxByFrame>(name, name, 0, 0, FALSE);
        Def(p)->SetInContainer();
        Def(p)->HasTemplate();
        pChoice->AddMember(p);
    }
    app.m_strProgramFolder = kShipped;
    EXPECT_EQ(Markup(pChoice), "<div data-role=\"controlgroup\" id=\"contain1\" data-type=\"vertical\" "
                               "data-exclude-invisible=\"true\">\n"
                               "    <label><input type=\"radio\" name=\"contain1\" id=\"radio1\" data-theme=\"a\">radio1</label>\n"
                               "    <label><input type=\"radio\" name=\"contain1\" id=\"radio2\" data-theme=\"a\">radio2</label>\n"
                               "    </div> <!-- end of controlgroup -->");
    // Lists and labels.
    EXPECT_EQ(std::string(Def(pBuy)->GetListLabel()), "Button [Buy, Go to Page 2]");
    // The action follows the text whatever the text ends with; a button of
    // no icon, text or action shows a dash.
    for (const auto& [text, label] : {std::pair{"Buy ", "Button [Buy , Go to Page 2]"}, {" ", "Button [ , Go to Page 2]"}}) {
        Def(pBuy)->SetText(text);
        EXPECT_EQ(std::string(Def(pBuy)->GetListLabel()), label);
    }
    Def(pQuote)->SetText("");
    EXPECT_EQ(std::string(Def(pQuote)->GetListLabel()), "Button [ -- ]");
    EXPECT_EQ(std::string(Def(pAgree)->GetListLabel()), "CheckBox [Agree]");
    EXPECT_EQ(std::string(dynamic_cast<CShapeGroupParentJQuery*>(Core(pBar))->GetListLabel()), "Toolbar tbar1");
    EXPECT_EQ(Messages().Count(), 0u) << Messages().Last();
}

// A project of every widget kind saves, reopens with the same widgets and
// saves again to the same bytes.
TEST_F(JQueryWidgets, EveryKindSavesAndReopensTheSame)
{
    const fs::path folder = fs::path(::testing::TempDir()) / "qx_jquery_records";
    fs::create_directories(folder);
    auto* pBar = Group<CShapeJQueryToolbar, CJQueryToolbarShapeGroup>("tbar1", 29, 3);
    pBar->SetBoxWidth(550);
    pBar->SetBoxHeight(45);
    auto* pBack = Place<CShapeJQueryButton, CJQueryButtonByFrame>("jbtn1", "Back", 0, 0, FALSE);
    Def(pBack)->SetInToolbar();
    Def(pBack)->AddAction(new CJQueryGoToPage(0));
    Def(pBack)->SetParameterValue("data-icon", 3);
    pBar->AddMember(pBack);
    auto* pGroup = Group<CShapeJQueryContainer, CJQueryContainerShapeGroup>("contain1", 40, 60);
    for (const char* name : {"radio1", "radio2"}) {
        auto* p = Place<CShapeJQueryRadioBox, CJQueryRadioBoxByFrame>(name, name, 0, 0, FALSE);
        Def(p)->SetInContainer();
        pGroup->AddMember(p);
    }
    auto* pList = Group<CShapeJQueryListView, CJQueryListViewShapeGroup>("listv1", 300, 60);
    auto* pItem = Place<CShapeJQueryText, CJQueryTextByFrame>("jtxt1", "Line one\nline two", 0, 0, FALSE);
    Def(pItem)->SetInListView();
    pList->AddMember(pItem);
    auto* pInput = new CJQueryTextInputByFrame(Define(new CShapeJQueryTextInput("textin1", "", nullptr, 18)));
    pInput->SetBoxWidth(184);
    Frame()->AddShape(pInput);
    Place<CShapeJQueryCheckBox, CJQueryCheckBoxByFrame>("check1", std::string(3000, 'x').c_str(), 5, 6);
    Group<CShapeJQueryNavbar, CJQueryNavbarShapeGroup>("nbar1");

    const std::string first = (folder / "first.ziv").string(), second = (folder / "second.ziv").string();
    // The definitions' levels follow their use, as the editor keeps them.
    Movie()->NumberParentsByFirstUse();
    doc->m_bSaveCompressed = 0;
    ASSERT_EQ(doc->OnSave(first.c_str(), 0), 1) << Messages().Last();
    CZivDoc reopened;
    QxSetDocument(&reopened);
    ASSERT_EQ(reopened.OpenProject(first.c_str()), 1) << Messages().Last();
    reopened.m_bSaveCompressed = 0;
    ASSERT_EQ(reopened.OnSave(second.c_str(), 0), 1);
    std::ifstream a(first, std::ios::binary), b(second, std::ios::binary);
    std::stringstream sa, sb;
    sa << a.rdbuf();
    sb << b.rdbuf();
    EXPECT_EQ(sa.str(), sb.str());
    // The reopened widgets are the kinds saved, with their members, texts,
    // flags, fonts and attributes.
    CKeyFrame* pFrame = reopened.GetMainMovie()->GetKeyFrame(0);
    ASSERT_EQ(pFrame->GetShapeCount(), Frame()->GetShapeCount());
    auto* pReadBar = dynamic_cast<CJQueryToolbarShapeGroup*>(pFrame->GetShape(0));
    ASSERT_NE(pReadBar, nullptr);
    ASSERT_EQ(pReadBar->GetMemberCount(), 1);
    CShapeJQuery* pReadBack = Def(pReadBar->GetMember(0));
    ASSERT_NE(pReadBack, nullptr);
    EXPECT_TRUE(pReadBack->IsInToolbar());
    EXPECT_EQ(pReadBack->GetActionCount(), 1);
    EXPECT_EQ(std::string(pReadBack->GetParameterDisplayValue("data-icon")), "arrow-r");
    ASSERT_NE(pReadBack->GetFont(), nullptr);
    EXPECT_EQ(std::string(pReadBack->GetFont()->GetFontName()), "Arial");
    auto* pReadInput = dynamic_cast<CJQueryTextInputByFrame*>(pFrame->GetShape(3));
    ASSERT_NE(pReadInput, nullptr);
    EXPECT_EQ(Def(pReadInput)->GetFont(), nullptr);
    auto* pReadCheck = Def(pFrame->GetShape(4));
    ASSERT_NE(pReadCheck, nullptr);
    EXPECT_EQ(pReadCheck->m_strText.GetLength(), 3000);
    QxSetDocument(doc.get());
}

TEST_F(JQueryWidgets, BadRecordsFailTheOpenWithTheirMessage)
{
    const fs::path folder = fs::path(::testing::TempDir()) / "qx_jquery_bad";
    fs::create_directories(folder);
    Place<CShapeJQueryButton, CJQueryButtonByFrame>("jbtn1", "Buy");
    const std::string path = (folder / "good.ziv").string();
    doc->m_bSaveCompressed = 0;
    ASSERT_EQ(doc->OnSave(path.c_str(), 0), 1);
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    const std::string good = s.str();
    const auto lineAfter = [&](const std::string& tag) {
        const size_t at = good.find(tag + "\r\n");
        EXPECT_NE(at, std::string::npos) << tag;
        return at + tag.size() + 2;
    };
    struct Case
    {
        const char* tag;     // the value after the tag is replaced
        const char* value;
        const char* message;
    };
    const Case cases[] = {
        {"$ci$", "2", "bad value for $ci$ in CShapeJQuery"},
        {"$tx$\r\nBuy\r\n$ti$", "2", "bad value for $ti$ in CShapeJQuery"},
        {"data-icon", "99", "bad value for data-icon in CJQueryWidgetParameters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        std::string bad = good;
        const size_t at = lineAfter(c.tag);
        bad.replace(at, bad.find("\r\n", at) - at, c.value);
        const std::string badPath = (folder / "bad.ziv").string();
        std::ofstream(badPath, std::ios::binary) << bad;
        Messages().Clear();
        CZivDoc reopened;
        QxSetDocument(&reopened);
        EXPECT_NE(reopened.OpenProject(badPath.c_str()), 1);
        QxSetDocument(doc.get());
        bool bShown = false;
        for (const auto& m : Messages().Messages())
            bShown = bShown || std::string(m.text).find(c.message) != std::string::npos;
        EXPECT_TRUE(bShown) << Messages().Last();
    }
}

// A group record of a version-34 file ends at "$gp$"; from version 35 the
// member count follows.
TEST_F(JQueryWidgets, GroupRecordsBeforeVersion35HaveNoMemberCount)
{
    auto* pGroup = Group<CShapeJQueryContainer, CJQueryContainerShapeGroup>("contain1");
    int index = -1;
    for (int i = 0; i < Movie()->GetShapeParentCount(); ++i)
        index = Movie()->GetShapeParent(i) == pGroup->GetParentShape() ? i : index;
    ASSERT_GE(index, 0);
    const std::string record = "$w$\r\n89\r\n$h$\r\n47\r\n$x$\r\n4\r\n$y$\r\n5\r\n$p$\r\n" + std::to_string(index)
                               + "\r\n$gp$\r\n-1\r\n$sce$\r\n";
    for (int version : {34, 35}) {
        SCOPED_TRACE(version);
        Messages().Clear();
        std::istringstream text(record);
        ZivRecordContext& context = *QxRecordContextOf(doc.get());
        const int kept = context.m_FileVersion;
        context.m_FileVersion = version;
        ZivInStream in(text, context);
        char line[kZivLineLimit] = {};
        CJQueryContainerShapeGroup read;
        const int ok = read.Read(in, doc.get(), line);
        context.m_FileVersion = kept;
        EXPECT_EQ(ok, version == 34 ? 1 : 0);
        EXPECT_FLOAT_EQ(read.GetX(), 4.0f);
        if (version == 35)
            EXPECT_EQ(std::string(Messages().Last()), "expected $ngi$ in CJQueryShapeGroup");
    }
}

} // namespace
