// The slide show at the HTML5 levels, as the author reaches it: the
// component skin row (command 6087 to the window) opens the HTML5 skin
// picker with the skins made for slide shows, the content row (821) opens
// the HTML5 form of the slide dialog, whose "..." opens the slide
// transition picker; what they write is saved and read back; a project's
// slide shows get the default skin when opened at these levels, and a
// program without it says so once and opens the project all the same.
#include "app/MainFrame.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/ContextHelpDlg.h"
#include "common/Globals.h"
#include "components/ComponentByFrame.h"
#include "components/ComponentTestText.h"
#include "components/SlidePage.h"
#include "components/SimpleComponents.h"
#include "components/SlideShow.h"
#include "components/dialogs/SlideContentDlg.h"
#include "effects/described/CodeTemplates.h"
#include "effects/ParameterRows.h"
#include "effects/dialogs/Html5EffectDlgs.h"
#include "model/KeyFrame.h"
#include "panels/FillDlg.h"
#include "panels/PropertiesDlg.h"
#include "panels/PropertyItem.h"
#include "panels/PropertyList.h"
#include "platform/ShellOpen.h"
#include "support/ComponentFixtures.h"
#include "support/DialogControls.h"
#include "support/MessageLog.h"
#include "support/NewDocument.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QSize>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using qxtest::Messages;
using qxtest::PumpEvents;
using qxtest::S;

namespace html5_skins_transitions_test {

namespace fs = std::filesystem;

constexpr UINT kComponentSkin = 6087, kContent = 821, kSlideShowContent = 6006;
using SK = CSkinsHtml5;
using TR = CTransitionsHtml5;
using SL = CSlideContentHtml5;

// A second slide-show skin with one colour, and a skin of another kind.
const char kPlainSkin[] = "<skin id=\"plain-skin\">\n <parameters>\n"
                          "  <parameter title=\"Bar color\" type=\"HexColor\" default=\"#808080\">#c</parameter>\n"
                          " </parameters>\n <code>\n##.bar({ bar: \"#c\" });\n</code>\n</skin>\n";
const char kButtonSkin[] = "<skin id=\"round\">\n <parameters/>\n <code>\n</code>\n</skin>\n";

std::string ValueOf(const CMotionScriptParameters* p, const char* name)
{
    CString value;
    return p && p->FindValue(name, value) ? S(value) : std::string("(none)");
}

class Html5SlideShow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(qxtest::NewWindowDocument(window, doc));
        ASSERT_TRUE(dir.isValid());
        doc->m_nSwfVersion = 8;
        // The program folder: the shipped HTML5 skins and transitions, and
        // the two skins of the test's own.
        program = fs::path(dir.path().toStdString()) / "program";
        const fs::path shipped = fs::path(QX_SOURCE_DIR) / "resources/program";
        fs::create_directories(program / "Bin");
        fs::copy(shipped / "Bin/Html5", program / "Bin/Html5", fs::copy_options::recursive);
        fs::copy(shipped / "Transitions Html5", program / "Transitions Html5", fs::copy_options::recursive);
        std::ofstream(program / "Bin/Html5/Skins/SlideShow/Plain.xml") << kPlainSkin;
        fs::create_directories(program / "Bin/Html5/Skins/PushButton");
        std::ofstream(program / "Bin/Html5/Skins/PushButton/Round.xml") << kButtonSkin;
        CZivApp* pApp = QxGetZivApp();
        savedProgram = pApp->m_strProgramFolder;
        savedLevel = pApp->nSkillLevel;
        pApp->m_strProgramFolder = program.string().c_str();
        SetLevel(QX_SKILL_HTML5_KEYFRAMES);
        Messages().Clear();
    }
    void TearDown() override
    {
        CDialog::SetModalDriver(nullptr);
        CZivApp* pApp = QxGetZivApp();
        pApp->m_strProgramFolder = savedProgram;
        SetLevel(savedLevel);
    }
    static void SetLevel(int level)
    {
        QxGetZivApp()->nSkillLevel = level;
        QxApp().nSkillLevel = level;
    }
    CShapeSlideShow* PlaceShow(float w, float h, const char* name = "show")
    {
        auto* pShow = new CShapeSlideShow;
        pShow->SetName(name);
        pShow->SetComponentVersion(kComponentVersion6);
        doc->AddShapeParent(pShow);
        pShape = new CSlideShowByFrame(pShow);
        pShape->SetWidth(w);
        pShape->SetHeight(h);
        EXPECT_TRUE(doc->GetKeyFrame(0)->AddShape(pShape));
        doc->GetKeyFrame(0)->SelectOnly(pShape);
        return pShow;
    }
    // The command; each dialog that opens, nested ones too, goes to drive.
    // Answers how many opened.
    int Run(UINT nCommand, const std::function<void(CDialog&)>& drive)
    {
        int nShown = 0;
        CDialog::SetModalDriver([&](CDialog& d) {
            ++nShown;
            PumpEvents();
            drive(d);
        });
        window.Frame()->SendMessage(WM_COMMAND, nCommand, 0);
        PumpEvents();
        CDialog::SetModalDriver(nullptr);
        return nShown;
    }
    // The project saved under the name in the test's folder and opened
    // again: its first slide show (none when the save or open failed).
    CShapeSlideShow* SavedAndOpened(const char* name)
    {
        const std::string path = (dir.path() + "/" + name).toStdString();
        EXPECT_EQ(doc->OnSave(path.c_str(), 0), 1);
        if (doc->OpenProject(path.c_str()) != 1) {
            ADD_FAILURE() << S(Messages().Last());
            return nullptr;
        }
        for (int i = 0; i < doc->GetMainMovie()->GetShapeParentCount(); ++i)
            if (auto* p = dynamic_cast<CShapeSlideShow*>(doc->GetMainMovie()->GetShapeParent(i)))
                return p;
        return nullptr;
    }
    static std::string Caption(CDialog& d)
    {
        CString caption;
        d.GetWindowText(caption);
        return S(caption);
    }
    static std::vector<std::string> Entries(CDialog& d)
    {
        std::vector<std::string> entries;
        for (const CString& e : qxtest::ListEntries(d, SK::IDC_LIST))
            entries.push_back(S(e));
        return entries;
    }

    qxtest::ProgramWindow window;
    CZivDoc* doc = nullptr;
    CSlideShowByFrame* pShape = nullptr;
    QTemporaryDir dir;
    fs::path program;
    CString savedProgram;
    int savedLevel = 0;
};

// The skin row of a slide show without a skin: the picker lists the
// slide-show skins only, starts on the default one, which the show keeps
// even when the picker is cancelled. A chosen skin goes on the show as a
// copy with the colour picked for it, and the show takes the size a skin
// allows it (at least 75 x 75 below version 9); a cancelled picker leaves
// the size alone.
TEST_F(Html5SlideShow, SkinPickerOffersTheShowsSkinsAndKeepsTheDefault)
{
    CShapeSlideShow* pShow = PlaceShow(40, 30);
    doc->SetModifiedFlag(FALSE);
    ASSERT_EQ(Run(kComponentSkin,
                  [&](CDialog& d) {
                      auto& picker = dynamic_cast<SK&>(d);
                      EXPECT_EQ(Caption(d), "Component Skin");
                      EXPECT_EQ(Entries(d),
                                (std::vector<std::string>{"LightControls", "Plain", "SlimControls", "VCRControls"}));
                      EXPECT_EQ(S(qxtest::ListSelected(d, SK::IDC_LIST)), "VCRControls");
                      EXPECT_NE(S(picker.GetShownPicture()).find("SlideShow/VCRControls.png"), std::string::npos);
                      ASSERT_NE(pShow->GetHtml5Skin(), nullptr) << "the default comes at opening";
                      qxtest::ChooseListEntry(d, SK::IDC_LIST, "Plain");
                      PumpEvents();
                      EXPECT_EQ(S(picker.GetShownPicture()), "") << "a skin without a picture shows none";
                      qxtest::Click(d, IDCANCEL);
                  }),
              1);
    ASSERT_NE(pShow->GetHtml5Skin(), nullptr);
    EXPECT_EQ(S(pShow->GetHtml5Skin()->GetName()), kDefaultHtml5Skin);
    EXPECT_EQ(S(pShow->GetHtml5Skin()->GetSkinFolder()), "SlideShow");
    EXPECT_FLOAT_EQ(pShape->GetWidth(), 40.0f);
    EXPECT_TRUE(doc->IsModified());

    std::vector<std::string> pickerOpenedOn;
    const CMotionScriptHtml5Parameters* pEntry = nullptr;
    ASSERT_EQ(Run(kComponentSkin,
                  [&](CDialog& d) {
                      if (auto* pPicker = dynamic_cast<CBasicColorNoTransDlg*>(&d)) {
                          CWnd* pPage = pPicker->GetFieldsPage();
                          for (UINT nID : {CBasicColorNoTransDlg::IDC_RED, CBasicColorNoTransDlg::IDC_GREEN,
                                           CBasicColorNoTransDlg::IDC_BLUE}) {
                              CString text;
                              pPage->GetDlgItem(nID)->GetWindowText(text);
                              pickerOpenedOn.push_back(S(text));
                          }
                          pPage->GetDlgItem(CBasicColorNoTransDlg::IDC_RED)->SetWindowText("16");
                          pPage->GetDlgItem(CBasicColorNoTransDlg::IDC_GREEN)->SetWindowText("32");
                          pPage->GetDlgItem(CBasicColorNoTransDlg::IDC_BLUE)->SetWindowText("250");
                          d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
                          return;
                      }
                      auto& picker = dynamic_cast<SK&>(d);
                      EXPECT_EQ(S(qxtest::ListSelected(d, SK::IDC_LIST)), "VCRControls");
                      qxtest::ChooseListEntry(d, SK::IDC_LIST, "Plain");
                      PumpEvents();
                      pEntry = picker.m_pSelected;
                      auto* pList = dynamic_cast<CMotionScriptParmList*>(d.GetDlgItem(SK::IDC_PARAMETERS));
                      ASSERT_NE(pList, nullptr);
                      ASSERT_EQ(pList->GetRowCount(), 1);
                      qobject_cast<QListWidget*>(pList->GetWidget())->setCurrentRow(0);
                      PumpEvents();
                      pList->GetEllipsisButton()->SendMessage(BM_CLICK);
                      PumpEvents();
                      EXPECT_EQ(S(pList->GetRow(0)->m_Value), "#1020FA");
                      qxtest::Click(d, IDOK);
                  }),
              2);
    EXPECT_EQ(pickerOpenedOn, (std::vector<std::string>{"128", "128", "128"}));
    const CComponentSkinHtml5Parameters* pSkin = pShow->GetHtml5Skin();
    ASSERT_NE(pSkin, nullptr);
    EXPECT_NE(static_cast<const void*>(pSkin), static_cast<const void*>(pEntry)) << "the show keeps a copy";
    EXPECT_EQ(S(pSkin->GetName()), "Plain");
    EXPECT_EQ(S(pSkin->GetId()), "plain-skin");
    EXPECT_EQ(ValueOf(pSkin, "#c"), "#1020FA");
    EXPECT_EQ(doc->m_Html5ComponentSkins.GetSize(), 0) << "the catalogue goes with the picker";
    EXPECT_FLOAT_EQ(pShape->GetWidth(), 75.0f);
    EXPECT_FLOAT_EQ(pShape->GetHeight(), 75.0f);

    // Saved and opened again, the show has the skin as chosen.
    CShapeSlideShow* pRead = SavedAndOpened("skin.ziv");
    ASSERT_NE(pRead, nullptr);
    ASSERT_NE(pRead->GetHtml5Skin(), nullptr);
    EXPECT_EQ(S(pRead->GetHtml5Skin()->GetName()), "Plain");
    EXPECT_EQ(ValueOf(pRead->GetHtml5Skin(), "#c"), "#1020FA");
}

// The picker lists a kind's skins by file name, letter case ignored (a
// folder named like a description is none), and opens on the last entry
// that has the id of the component's skin.
TEST_F(Html5SlideShow, SkinPickerListsByNameAndOpensOnTheLastOfTheSkinsId)
{
    const fs::path skins = program / "Bin/Html5/Skins/SlideShow";
    std::ofstream(skins / "alpha.xml") << "<skin id=\"alpha\">\n <parameters/>\n <code>\n</code>\n</skin>\n";
    fs::copy_file(skins / "VCRControls.xml", skins / "Zed.xml");
    fs::create_directories(skins / "Folder.xml");
    CShapeSlideShow* pShow = PlaceShow(200, 150);
    ASSERT_EQ(Run(kComponentSkin,
                  [&](CDialog& d) {
                      EXPECT_EQ(Entries(d), (std::vector<std::string>{"alpha", "LightControls", "Plain", "SlimControls",
                                                                      "VCRControls", "Zed"}));
                      EXPECT_EQ(S(qxtest::ListSelected(d, SK::IDC_LIST)), "Zed");
                      qxtest::Click(d, IDCANCEL);
                  }),
              1);
    EXPECT_EQ(Messages().Count(), 0u) << S(Messages().Last());
    ASSERT_NE(pShow->GetHtml5Skin(), nullptr);
    EXPECT_EQ(S(pShow->GetHtml5Skin()->GetName()), "VCRControls") << "the default is the first of its id";
}

// A component left without a skin at opening is told so: a slide show
// whose default skin could not be attached twice (the attach failed, and
// it has no skin), a kind that has no default skin once. The list holds
// the skins of the component's kind only.
TEST_F(Html5SlideShow, SkinPickerSaysWhenTheComponentHasNoSkin)
{
    const fs::path buttons = program / "Bin/Html5/Skins/LabelButton";
    fs::create_directories(buttons);
    std::ofstream(buttons / "Square.xml") << kButtonSkin;
    const std::string noSkins = (dir.path() + "/empty").toStdString();
    fs::create_directories(noSkins);
    struct Case
    {
        const char* name;
        bool bShow;
        bool bSkins;   // the program has its HTML5 skins
        size_t messages;
        std::vector<std::string> entries;
    };
    const Case cases[] = {
        {"show, no skins", true, false, 2, {}},
        {"push button", false, true, 1, {"Square"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QxGetZivApp()->m_strProgramFolder = c.bSkins ? program.string().c_str() : noSkins.c_str();
        if (c.bShow) {
            PlaceShow(200, 150);
        } else {
            qxtest::PlaceComponent<CShapePushButton, CPushButtonByFrame>(*doc, "button", 0, 0, 100, 22);
            CKeyFrame* pFrame = doc->GetKeyFrame(0);
            pFrame->SelectOnly(pFrame->GetShape(pFrame->GetShapeCount() - 1));
        }
        Messages().Clear();
        std::vector<std::string> entries;
        ASSERT_EQ(Run(kComponentSkin,
                      [&](CDialog& d) {
                          entries = Entries(d);
                          qxtest::Click(d, IDCANCEL);
                      }),
                  1);
        ASSERT_EQ(Messages().Count(), c.messages);
        for (const qxtest::ShownMessage& m : Messages().Messages())
            EXPECT_EQ(S(m.text), "Html5 was not successfully attached to component in CSkinsHtml5");
        EXPECT_EQ(entries, c.entries);
    }
}

// Outside the HTML5 levels the skin row keeps to the ActionScript 3 skins;
// at them, a component kind with skins of its own is offered only those.
TEST_F(Html5SlideShow, SkinRowOpensThePickerOfTheLevel)
{
    PlaceShow(200, 150);
    struct Case
    {
        int level;
        bool bHtml5Picker;
    };
    for (const Case& c : {Case{QX_SKILL_ADVANCED, false}, Case{QX_SKILL_JQUERY_MOBILE, true}}) {
        SCOPED_TRACE(c.level);
        SetLevel(c.level);
        bool bHtml5 = false;
        ASSERT_EQ(Run(kComponentSkin,
                      [&](CDialog& d) {
                          bHtml5 = dynamic_cast<SK*>(&d) != nullptr;
                          qxtest::Click(d, IDCANCEL);
                      }),
                  1);
        EXPECT_EQ(bHtml5, c.bHtml5Picker);
    }
}

// The content row of a slide show at an HTML5 level opens the HTML5 form
// of the slide dialog: picture, duration and the transition, chosen in
// its own picker and shown by name. OK keeps the transition chosen; Cancel
// gives the slide back the one it had, however often it was changed, and
// "No effect" takes it away.
TEST_F(Html5SlideShow, SlideDialogEditsTheTransitionAndCancelRestoresIt)
{
    CShapeSlideShow* pShow = PlaceShow(300, 200);
    auto* pSlide = new CSlidePage;
    pSlide->m_strImage = "first.png";
    pShow->AddSlide(pSlide);
    pSlide->SetHtml5Transition(new CTransitionHtml5Parameters("Cross Fade"));
    pSlide->GetHtml5Transition()->SetId("h5-trans-crossfade");

    // Each slide dialog gets its list of transition choices in turn, then
    // its last button.
    struct Step
    {
        std::vector<const char*> choices;
        UINT nEnd;
        const char* duration;
    };
    std::vector<std::string> shown;   // the transition field after each choice
    std::vector<std::string> offered;
    auto drive = [&](const Step& step) {
        size_t next = 0;
        return [&, step, next](CDialog& d) mutable {
            if (dynamic_cast<TR*>(&d)) {
                EXPECT_EQ(Caption(d), "Slide Transition");
                if (offered.empty())
                    offered = Entries(d);
                qxtest::ChooseListEntry(d, TR::IDC_LIST, step.choices[next++]);
                PumpEvents();
                qxtest::Click(d, IDOK);
                return;
            }
            ASSERT_NE(dynamic_cast<SL*>(&d), nullptr);
            EXPECT_EQ(Caption(d), "Slide");
            for (size_t i = 0; i < step.choices.size(); ++i) {
                qxtest::Click(d, SL::IDC_TRANSITION_EDIT);
                CString text;
                d.GetDlgItemText(SL::IDC_TRANSITION, text);
                shown.push_back(S(text));
            }
            if (step.duration)
                d.SetDlgItemText(SL::IDC_DURATION, step.duration);
            qxtest::Click(d, step.nEnd);
        };
    };
    ASSERT_EQ(Run(kContent, drive({{"Push", "Zoom In"}, IDCANCEL, "9"})), 3);
    EXPECT_EQ(offered, (std::vector<std::string>{"No effect", "Cover", "Cross Fade", "Drop In", "Push", "Shrink Away",
                                                 "Spin In", "Uncover", "Zoom In"}));
    EXPECT_EQ(shown, (std::vector<std::string>{"Push", "Zoom In"}));
    ASSERT_NE(pSlide->GetHtml5Transition(), nullptr);
    EXPECT_EQ(S(pSlide->GetHtml5Transition()->GetName()), "Cross Fade");
    EXPECT_EQ(pSlide->m_nSlideDuration, 4);

    shown.clear();
    ASSERT_EQ(Run(kContent, drive({{"Push"}, IDOK, "9"})), 2);
    ASSERT_NE(pSlide->GetHtml5Transition(), nullptr);
    EXPECT_EQ(S(pSlide->GetHtml5Transition()->GetId()), "h5-trans-push");
    EXPECT_EQ(pSlide->m_nSlideDuration, 9);
    EXPECT_EQ(doc->m_Html5Transitions.GetSize(), 0);

    // Saved and opened again, the slide has the transition as chosen.
    CShapeSlideShow* pRead = SavedAndOpened("transition.ziv");
    ASSERT_NE(pRead, nullptr);
    ASSERT_EQ(pRead->GetSlideCount(), 1);
    ASSERT_NE(pRead->GetSlidePage(0)->GetHtml5Transition(), nullptr);
    EXPECT_EQ(S(pRead->GetSlidePage(0)->GetHtml5Transition()->GetName()), "Push");
    EXPECT_EQ(ValueOf(pRead->GetSlidePage(0)->GetHtml5Transition(), "#duration"), "800");

    pSlide = pRead->GetSlidePage(0);
    doc->GetKeyFrame(0)->SelectOnly(doc->GetKeyFrame(0)->GetShape(0));
    ASSERT_EQ(Run(kContent, drive({{"No effect"}, IDOK, nullptr})), 2);
    EXPECT_EQ(pSlide->GetHtml5Transition(), nullptr);
}

// The slide list of a show (6006) at an HTML5 level edits a new slide in
// the HTML5 form too.
TEST_F(Html5SlideShow, TheSlideListAddsSlidesInTheHtml5Form)
{
    CShapeSlideShow* pShow = PlaceShow(300, 200);
    const std::string picture =
        qxtest::SolidPicture((dir.path() + "/green.png").toStdString(), 8, 6, qRgb(0, 128, 0));
    std::vector<UINT> opened;
    Run(kSlideShowContent, [&](CDialog& d) {
        opened.push_back(d.GetTemplateID());
        if (dynamic_cast<SL*>(&d)) {
            qxtest::Choosers().QueuePath(picture.c_str());
            qxtest::Click(d, SL::IDC_PICTURE_BROWSE);
            qxtest::Click(d, IDOK);
            return;
        }
        qxtest::Click(d, 1237);   // add
        qxtest::Click(d, IDOK);
    });
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], SL::IDD);
    ASSERT_EQ(pShow->GetSlideCount(), 1);
    EXPECT_NE(S(pShow->GetSlidePage(0)->m_strImage).find("green.png"), std::string::npos);
}

// Slides whose pictures differ in size, added through the panel's content
// row at an HTML5 level: the author is told once, however many differ, and
// the show takes the size of the last slide; a last slide whose file is no
// picture any more when the list is closed leaves the show as large as it
// was.
TEST_F(Html5SlideShow, SlidesOfDifferentSizesWarnOnceAndTheShowTakesTheLastSize)
{
    struct Case
    {
        std::vector<QSize> slides;
        size_t nWarnings;
        QSize show;
        bool bLastUnreadable = false;
    };
    const Case cases[] = {
        {{{400, 300}, {400, 300}, {640, 480}}, 1, {640, 480}},
        {{{400, 300}, {640, 480}, {400, 300}}, 1, {400, 300}},
        {{{400, 300}, {400, 300}}, 0, {400, 300}},
        {{{400, 300}, {640, 480}}, 1, {300, 200}, true},
    };
    const CString kWarning = "At least one of the slides in the slide show has a different width/height than the rest.";
    int nCase = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(nCase);
        ASSERT_TRUE(doc->OnNewDocument());
        doc->m_nSwfVersion = 8;
        PlaceShow(300, 200);
        auto* pShow = static_cast<CShapeSlideShow*>(pShape->GetParentShape());
        std::vector<std::string> pictures;
        for (const QSize& size : c.slides) {
            const QString name = QString("/s%1-%2.png").arg(nCase).arg(pictures.size());
            const std::string path = (dir.path() + name).toStdString();
            pictures.push_back(qxtest::SolidPicture(path, size.width(), size.height(), qRgb(0, 0, 200)));
        }
        ++nCase;
        window.Frame()->UpdateSelectionState();
        window.PressKey(Qt::Key_P, Qt::NoModifier, "p");
        PumpEvents();
        auto* pPanel = dynamic_cast<CPropertiesDlg*>(window.Frame()->m_pPropertiesDlg);
        ASSERT_NE(nullptr, pPanel);
        CPropertyList* pList = pPanel->GetAllPageList();
        int nRow = -1;
        for (int i = 0; i < pList->GetPropertyCount(); ++i)
            if (pList->GetPropertyItem(i)->m_nID == 95)
                nRow = i;
        ASSERT_GE(nRow, 0);
        pList->SelectPropertyItem(nRow);
        ASSERT_NE(nullptr, pList->GetEllipsisButton());
        size_t nAdded = 0;
        CDialog::SetModalDriver([&](CDialog& d) {
            PumpEvents();
            if (dynamic_cast<SL*>(&d)) {
                qxtest::Choosers().QueuePath(pictures[nAdded++].c_str());
                qxtest::Click(d, SL::IDC_PICTURE_BROWSE);
                qxtest::Click(d, IDOK);
                return;
            }
            for (size_t i = 0; i < pictures.size(); ++i)
                qxtest::Click(d, 1237);   // add
            // The last picture's file spoilt after it was chosen.
            if (c.bLastUnreadable)
                std::ofstream(pictures.back(), std::ios::trunc) << "not a picture";
            qxtest::Click(d, IDOK);
        });
        Messages().Clear();
        pList->GetEllipsisButton()->SendMessage(BM_CLICK, 0, 0);
        PumpEvents();
        CDialog::SetModalDriver(nullptr);
        EXPECT_EQ(pShow->GetSlideCount(), static_cast<int>(c.slides.size()));
        size_t nWarnings = 0;
        for (const auto& m : Messages().Messages())
            nWarnings += m.text == kWarning ? 1 : 0;
        EXPECT_EQ(nWarnings, c.nWarnings) << Messages().Texts();
        // The command's undo step made new objects of the key frame.
        ShapeByFrame* pNow = doc->GetKeyFrame(0)->GetShape(0);
        ASSERT_NE(nullptr, pNow);
        EXPECT_FLOAT_EQ(pNow->GetBoxWidth(), static_cast<float>(c.show.width()));
        EXPECT_FLOAT_EQ(pNow->GetBoxHeight(), static_cast<float>(c.show.height()));
        window.Frame()->CloseFloatingWindow();
        PumpEvents();
    }
}

// The help button of each picker shows its own page, and "Examples..."
// hands the sample page that ships with the program to the desktop when the
// preferences choose the desktop's browser.
TEST_F(Html5SlideShow, PickersShowTheirHelpAndExamples)
{
    const int savedBrowser = QxGetZivApp()->nBrowser;
    QxGetZivApp()->nBrowser = 1;
    const fs::path shipped = fs::path(QX_SOURCE_DIR) / "resources/program";
    for (const char* folder : {"Skins Html5 Examples", "Transitions Html5 Examples"})
        fs::copy(shipped / folder, program / folder, fs::copy_options::recursive);
    CShapeSlideShow* pShow = PlaceShow(300, 200);
    auto* pSlide = new CSlidePage;
    pSlide->m_strImage = "first.png";
    pShow->AddSlide(pSlide);
    std::vector<std::string> opened;
    const QxShellOpenResponder previous = QxSetShellOpenResponder([&](const CString& path) {
        opened.push_back(path.GetString());
        return 33;
    });
    struct Case
    {
        UINT nCommand;
        const char* page;
        const char* examples;
    };
    const Case cases[] = {
        {kComponentSkin, "Context Help/html5componentskins.htm", "Skins Html5 Examples/vcr_controls.html"},
        {kContent, "Context Help/slidetransitionhtml5.htm", "Transitions Html5 Examples/Attract.html"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        opened.clear();
        std::string page;
        Run(c.nCommand, [&](CDialog& d) {
            if (auto* pHelp = dynamic_cast<CContextHelpDlg*>(&d)) {
                page = S(pHelp->GetPagePath());
                d.EndDialog(IDCANCEL);
            } else if (dynamic_cast<SL*>(&d)) {
                qxtest::Click(d, SL::IDC_TRANSITION_EDIT);
                qxtest::Click(d, IDCANCEL);
            } else {
                qxtest::Click(d, CHtml5EffectDlg::IDC_HELP);
                qxtest::Click(d, CHtml5EffectDlg::IDC_EXAMPLES);
                qxtest::Click(d, IDCANCEL);
            }
        });
        EXPECT_EQ(page, (program / "help" / c.page).string());
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0], (program / c.examples).string());
    }
    QxSetShellOpenResponder(previous);
    QxGetZivApp()->nBrowser = savedBrowser;
}

// A project's slide shows without a skin, opened at an HTML5 level, get
// the default one (a skin of their own stays); without the program's
// default skin the author is told once and the project opens all the
// same. Outside these levels nothing is added.
TEST_F(Html5SlideShow, OpenedShowsGetTheDefaultSkinOrAWarning)
{
    SetLevel(QX_SKILL_ADVANCED);
    PlaceShow(200, 150, "first");
    PlaceShow(200, 150, "second");
    CShapeSlideShow* pThird = PlaceShow(200, 150, "third");
    pThird->SetHtml5SkinParameters(new CComponentSkinHtml5Parameters("Plain", "SlideShow"));
    const std::string path = (dir.path() + "/shows.ziv").toStdString();
    ASSERT_EQ(doc->OnSave(path.c_str(), 0), 1);

    struct Case
    {
        int level;
        bool bSkins;
        std::vector<std::string> skins;   // of the three shows, "" for none
        size_t messages;
    };
    const Case cases[] = {
        {QX_SKILL_ADVANCED, true, {"", "", "Plain"}, 0},
        {QX_SKILL_HTML5_KEYFRAMES, true, {"VCRControls", "VCRControls", "Plain"}, 0},
        {QX_SKILL_JQUERY_MOBILE, false, {"", "", "Plain"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        SetLevel(c.level);
        QxGetZivApp()->m_strProgramFolder = c.bSkins ? program.string().c_str() : dir.path().toStdString().c_str();
        Messages().Clear();
        ASSERT_EQ(doc->OpenProject(path.c_str()), 1) << S(Messages().Last());
        EXPECT_EQ(Messages().Count(), c.messages);
        if (c.messages)
            EXPECT_EQ(S(Messages().Last()), "Html5 skin was not successfully attached to slideshow in loading file");
        std::vector<std::string> skins;
        for (int i = 0; i < doc->GetMainMovie()->GetShapeParentCount(); ++i)
            if (auto* p = dynamic_cast<CShapeSlideShow*>(doc->GetMainMovie()->GetShapeParent(i)))
                skins.push_back(p->GetHtml5Skin() ? S(p->GetHtml5Skin()->GetName()) : "");
        EXPECT_EQ(skins, c.skins);
    }
}

} // namespace html5_skins_transitions_test
