// The component tools of Objects > Add Component, through the real window:
// the tool chosen from the menu, a drag on the canvas, the version question
// answered, and the component the key frame holds afterwards.
#include "ToolWindow.h"

#include "components/AS3OnlyComponents.h"
#include "components/ComponentByFrame.h"
#include "components/ListComponents.h"
#include "components/MenuPopup.h"
#include "components/ScrollPane.h"
#include "components/ShapeMenu.h"
#include "components/ShapeTree.h"
#include "components/TreeComponentItem.h"
#include "components/SlideShow.h"
#include "effects/described/CodeTemplates.h"
#include "components/SimpleComponents.h"
#include "model/ModifiedFrame.h"
#include "support/PopupChoice.h"
#include "platform/IdleUpdate.h"
#include "support/ToolButtons.h"
#include "swf/ExportSwf.h"
#include "tools/AddToMovieDlg.h"
#include "tools/ComponentTools.h"

#include <memory>
#include <string>

namespace {

using namespace qxtest;

constexpr UINT kPushButton = 792, kCheckBox = 793, kListBox = 794, kComboBox = 33224, kSlider = 33225;
constexpr UINT kContentPane = 795, kMenu = 6191, kTree = 33264, kSlideShow = 33233;
constexpr UINT kRichTextEditor = 33257, kDateChooser = 33256, kColorPicker = 33258, kKnob = 33259, kWindow = 33265;
constexpr UINT kSelectObjects = 32882, kEditUndoEntry = 57643;

std::string S(const CString& text)
{
    return std::string(static_cast<LPCTSTR>(text));
}

class ComponentTools : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_w = std::make_unique<ToolWindow>();
        CZivDoc* pDoc = Doc();
        // A version-8 movie with the program's skins and the version-8
        // clips of the components project.
        pDoc->m_nSwfVersion = 8;
        pDoc->m_nSwfVersionWord = 8;
        CZivApp* pApp = QxGetZivApp();
        ASSERT_NE(pApp, nullptr);
        m_keptFolder = pApp->m_strProgramFolder;
        pApp->m_strProgramFolder = QX_SOURCE_DIR "/resources/program";
        pDoc->LoadAS3ComponentSkins(pApp);
        for (const char* name : {"ZC8_Button", "ZC8_Slider", "ZC8_ComboBox", "ZC8_ContentPane", "ZC8_SlideShow"}) {
            auto* pClip = new CZivMovie;
            pClip->SetDocument(pDoc);
            pClip->m_bMainMovie = 0;
            pClip->m_bComponentMovie = 1;
            pClip->m_LinkageName = name;
            pClip->AppendNewKeyFrame();
            pDoc->AddLibMovieClip(pClip);
        }
        Messages().Clear();
    }
    void TearDown() override
    {
        if (CZivApp* pApp = QxGetZivApp())
            pApp->m_strProgramFolder = m_keptFolder;
        m_w.reset();
    }
    CZivDoc* Doc() const { return m_w->Doc(); }
    CMainFrame* F() const { return m_w->Frame(); }
    CKeyFrame* K() const { return m_w->Current(); }
    CComponentByFrame* Newest() const
    {
        return dynamic_cast<CComponentByFrame*>(K()->GetShape(K()->GetShapeCount() - 1));
    }
    // The model box (x, y, w, h) dragged with the tool; the shape count
    // grows by one.
    CComponentByFrame* DragOut(UINT nTool, int x, int y, int w, int h)
    {
        EXPECT_TRUE(m_w->ChooseMenu(nTool));
        EXPECT_EQ(F()->m_nCurrentTool, static_cast<int>(nTool));
        const int before = K()->GetShapeCount();
        const CPoint o = F()->m_ptMovieOrigin;
        m_w->Drag(QPoint(o.x + x, o.y + y), QPoint(o.x + x + w, o.y + y + h));
        EXPECT_EQ(K()->GetShapeCount(), before + 1);
        return Newest();
    }

    std::unique_ptr<ToolWindow> m_w;
    CString m_keptFolder;
};

TEST_F(ComponentTools, CheckBoxInAVersion8MovieAsksForVersion9)
{
    F()->m_fZoom = 1.0f;
    // No: the movie stays at version 8 and the check box, which has no
    // version-8 clip, is a 12 x 12 version-6 one.
    Messages().QueueAnswer(IDNO);
    CComponentByFrame* pShape = DragOut(kCheckBox, 50, 60, 100, 40);
    ASSERT_NE(pShape, nullptr);
    ASSERT_GE(Messages().Count(), 1u);
    // The question says in plain words what changes for the author.
    const std::string question = S(Messages().Messages().front().text);
    for (const char* words : {"better version for movies in ActionScript 3", "Change this movie to ActionScript 3 now?",
                              "ActionScript 1/2 code", "Answer No to keep the movie as it is"})
        EXPECT_NE(question.find(words), std::string::npos) << words << " in " << question;
    EXPECT_FALSE(Doc()->IsAS3());
    auto* pCheck = dynamic_cast<CShapeCheckBox*>(pShape->GetParentShape());
    ASSERT_NE(pCheck, nullptr);
    EXPECT_EQ(S(pCheck->m_strName), "checkbox1");
    EXPECT_EQ(pCheck->GetComponentVersion(), kComponentVersion6);
    EXPECT_FALSE(pCheck->HasClipMovie());
    EXPECT_FLOAT_EQ(pShape->GetWidth(), 12.0f);
    EXPECT_FLOAT_EQ(pShape->GetHeight(), 12.0f);
    EXPECT_FLOAT_EQ(pShape->GetX(), 50.0f);
    EXPECT_FLOAT_EQ(pShape->GetY(), 60.0f);
    EXPECT_EQ(S(pCheck->GetText()), "Label");
    EXPECT_EQ(pCheck->GetFontName(), QxGetZivApp()->m_strUiFontName);
    EXPECT_EQ(S(K()->GetCurrentMod()->m_strLabel), "Add to Movie");
    EXPECT_EQ(F()->m_nCurrentTool, static_cast<int>(kSelectObjects));

    // Yes: version 9, and the size the Azure skin gives a check box.
    Messages().Clear();
    Messages().QueueAnswer(IDYES);
    pShape = DragOut(kCheckBox, 200, 60, 100, 40);
    ASSERT_NE(pShape, nullptr);
    EXPECT_TRUE(Doc()->IsAS3());
    pCheck = dynamic_cast<CShapeCheckBox*>(pShape->GetParentShape());
    ASSERT_NE(pCheck, nullptr);
    EXPECT_EQ(S(pCheck->m_strName), "checkbox2");
    EXPECT_EQ(pCheck->GetComponentVersion(), kComponentVersion9);
    ASSERT_TRUE(pCheck->HasClipMovie());
    EXPECT_EQ(S(pCheck->GetClipMovie()->m_ClassName), "qx.components.CheckBox");
    EXPECT_FLOAT_EQ(pShape->GetWidth(), 16.0f);
    EXPECT_FLOAT_EQ(pShape->GetHeight(), 16.0f);

    // In the version-9 movie nothing is asked any more.
    Messages().Clear();
    pShape = DragOut(kPushButton, 10, 200, 90, 30);
    EXPECT_EQ(Messages().Count(), 0u) << S(Messages().Last());
    ASSERT_NE(dynamic_cast<CShapePushButton*>(pShape->GetParentShape()), nullptr);
    EXPECT_EQ(pShape->GetComponent()->GetComponentVersion(), kComponentVersion9);

    // Undo takes the last one away.
    ASSERT_TRUE(m_w->ChooseMenu(kEditUndoEntry));
    EXPECT_EQ(K()->GetShapeCount(), 2);
}

// A component dragged out in a movie of several key frames asks where it
// goes; Escape in "Add to Movie" makes nothing: no key frame holds a part
// of it, the library and the movie's definitions are as they were, no
// undo step is added, and the key frames read as they did. The next one,
// placed in the current frame, is there in one step.
TEST_F(ComponentTools, EscapeInAddToMovieLeavesEveryKeyFrameAsItWas)
{
    Doc()->m_nSwfVersion = 9;
    Doc()->m_nSwfVersionWord = 9;
    CZivApp* pApp = QxGetZivApp();
    ASSERT_NE(pApp, nullptr);
    const BOOL bFormerAsk = pApp->bAddToMovieMsg;
    pApp->bAddToMovieMsg = 1;
    m_w->MakeFrames(3);
    F()->SetCurrentKeyFrame(1, 0, 1, 0, 1, 1, 0);
    Pump();
    const CPoint o = F()->m_ptMovieOrigin;
    for (const UINT nTool : {kPushButton, kSlider, kListBox}) {
        SCOPED_TRACE(nTool);
        Doc()->SetModifiedFlag(FALSE);
        const std::string records = m_w->FrameRecords();
        const int nDefinitions = Doc()->GetShapeParentCount();
        const int nClips = Doc()->GetLibMovieClipCount();
        std::vector<int> undo;
        for (int i = 0; i < 3; ++i)
            undo.push_back(Doc()->GetKeyFrame(i)->GetUndoCount());
        int nAsked = 0;
        CString title;
        CDialog::SetModalDriver([&](CDialog& d) {
            ++nAsked;
            d.GetWindowText(title);
            PressKeyOn(d.GetWidget(), Qt::Key_Escape);
        });
        ASSERT_TRUE(m_w->ChooseMenu(nTool));
        m_w->Drag(QPoint(o.x + 40, o.y + 50), QPoint(o.x + 140, o.y + 80));
        CDialog::SetModalDriver(nullptr);

        EXPECT_EQ(nAsked, 1);
        EXPECT_EQ(S(title), "Add to Movie");
        EXPECT_EQ(Messages().Count(), 0u) << S(Messages().Last());
        EXPECT_EQ(F()->m_nCurrentKeyFrame, 1);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Doc()->GetKeyFrame(i)->GetShapeCount(), 0) << "key frame " << i;
            EXPECT_EQ(Doc()->GetKeyFrame(i)->GetUndoCount(), undo[static_cast<size_t>(i)]) << "key frame " << i;
        }
        EXPECT_EQ(m_w->FrameRecords(), records);
        EXPECT_EQ(Doc()->GetShapeParentCount(), nDefinitions);
        EXPECT_EQ(Doc()->GetLibMovieClipCount(), nClips);
        EXPECT_FALSE(Doc()->IsModified());
    }
    // Placed in the current key frame, the next one is there in one step.
    CDialog::SetModalDriver([](CDialog& d) {
        d.GetDlgItem(CAddClipartOptionsDlg::IDC_FIRST_CHOICE + CAddClipartOptionsDlg::kCurrentFrame)->SendMessage(BM_CLICK);
        d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
    });
    const int undo = K()->GetUndoCount();
    ASSERT_NE(DragOut(kPushButton, 40, 50, 100, 30), nullptr);
    CDialog::SetModalDriver(nullptr);
    EXPECT_EQ(K()->GetUndoCount(), undo + 1);
    EXPECT_EQ(S(K()->GetCurrentMod()->m_strLabel), "Add to Movie");
    EXPECT_EQ(Doc()->GetKeyFrame(0)->GetShapeCount(), 0);
    EXPECT_EQ(Doc()->GetKeyFrame(2)->GetShapeCount(), 0);
    pApp->bAddToMovieMsg = bFormerAsk;
}

TEST_F(ComponentTools, SlidersTakeTheirOrientationFromTheBox)
{
    F()->m_fZoom = 1.0f;
    struct Case
    {
        int w, h;
        bool bHorizontal;
    };
    // The slider offers no version question: it goes to its version-8 clip.
    const Case cases[] = {{80, 20, true}, {20, 80, false}, {50, 50, false}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        CComponentByFrame* pShape = DragOut(kSlider, 20 + 100 * n, 40, c.w, c.h);
        ++n;
        ASSERT_NE(pShape, nullptr);
        auto* pSlider = dynamic_cast<CShapeSlider*>(pShape->GetParentShape());
        ASSERT_NE(pSlider, nullptr);
        EXPECT_EQ(pSlider->IsHorizontal(), c.bHorizontal);
        EXPECT_EQ(pSlider->GetComponentVersion(), kComponentVersion8);
        EXPECT_EQ(S(pSlider->GetClipMovie()->m_LinkageName), "ZC8_Slider");
        EXPECT_FLOAT_EQ(pShape->GetWidth(), static_cast<float>(c.w));
        EXPECT_FLOAT_EQ(pShape->GetHeight(), static_cast<float>(c.h));
        CString name;
        name.Format("slider%d", n);
        EXPECT_EQ(pSlider->m_strName, name);
    }
    EXPECT_EQ(Messages().Count(), 0u) << S(Messages().Last());
}

TEST_F(ComponentTools, ListAndComboBoxesAndAClickThatMakesNothing)
{
    F()->m_fZoom = 2.0f;
    struct Case
    {
        UINT nTool;
        const char* name;
        const char* clip;
    };
    const Case cases[] = {{kListBox, "listbox1", "ZC8_ComboBox"}, {kComboBox, "combobox1", "ZC8_ComboBox"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Messages().QueueAnswer(IDNO);
        // 120 x 60 canvas pixels at zoom 2.
        CComponentByFrame* pShape = DragOut(c.nTool, 40, 40, 120, 60);
        ASSERT_NE(pShape, nullptr);
        EXPECT_EQ(S(pShape->GetParentShape()->m_strName), c.name);
        EXPECT_FLOAT_EQ(pShape->GetWidth(), 60.0f);
        EXPECT_FLOAT_EQ(pShape->GetHeight(), 30.0f);
        EXPECT_EQ(S(pShape->GetParentShape()->GetClipMovie()->m_LinkageName), c.clip);
    }
    EXPECT_TRUE(Newest()->IsComboBox());
    EXPECT_FALSE(Newest()->IsListBox());

    // A drag of one unit makes nothing and asks nothing.
    Messages().Clear();
    ASSERT_TRUE(m_w->ChooseMenu(kPushButton));
    const std::string before = m_w->FrameRecords();
    const CPoint o = F()->m_ptMovieOrigin;
    m_w->Drag(QPoint(o.x + 300, o.y + 300), QPoint(o.x + 301, o.y + 301));
    EXPECT_EQ(m_w->FrameRecords(), before);
    EXPECT_EQ(Messages().Count(), 0u);
}

TEST_F(ComponentTools, ContentPanesFromTheMenu)
{
    F()->m_fZoom = 1.0f;
    struct Case
    {
        bool bAS3;
        int w, h;
        float width, height;   // what the pane is made
        const char* name;
    };
    // No version question: at version 8 the ready-made clip and sides of
    // at least 75; in an ActionScript 3 movie the Azure skin's limits.
    const Case cases[] = {
        {false, 50, 120, 75.0f, 120.0f, "contentpane1"},
        {false, 300, 60, 300.0f, 75.0f, "contentpane2"},
        {true, 40, 60, 75.0f, 75.0f, "contentpane3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.bAS3) {
            Doc()->m_nSwfVersion = 9;
            Doc()->m_nSwfVersionWord = 9;
        }
        CComponentByFrame* pShape = DragOut(kContentPane, 10, 10, c.w, c.h);
        ASSERT_NE(pShape, nullptr);
        auto* pPane = dynamic_cast<CShapeScrollPane*>(pShape->GetParentShape());
        ASSERT_NE(pPane, nullptr);
        EXPECT_EQ(S(pPane->m_strName), c.name);
        EXPECT_TRUE(pShape->IsScrollPane());
        EXPECT_FLOAT_EQ(pShape->GetWidth(), c.width);
        EXPECT_FLOAT_EQ(pShape->GetHeight(), c.height);
        EXPECT_EQ(pPane->GetComponentVersion(), c.bAS3 ? kComponentVersion9 : kComponentVersion8);
        ASSERT_TRUE(pPane->HasClipMovie());
        EXPECT_EQ(S(c.bAS3 ? pPane->GetClipMovie()->m_ClassName : pPane->GetClipMovie()->m_LinkageName),
                  c.bAS3 ? "qx.components.ContentPane" : "ZC8_ContentPane");
        EXPECT_EQ(pPane->GetFontName(), QxGetZivApp()->m_strUiFontName);
        EXPECT_EQ(pPane->GetPageCount(), 0);
    }
    EXPECT_EQ(Messages().Count(), 0u) << S(Messages().Last());
}

// The slide show offers version 9. Answered No it is the ready-made
// clip's, at least 75 x 75; answered Yes the movie goes to version 9 and
// the show is of its own class with the AzureFade skin's limits.
TEST_F(ComponentTools, SlideShowsFromTheMenu)
{
    F()->m_fZoom = 1.0f;
    struct Case
    {
        int answer;
        int w, h;
        float width, height;
        const char* name;
        int version;
        const char* clip;
    };
    const Case cases[] = {
        {IDNO, 50, 300, 75.0f, 300.0f, "slideshow1", kComponentVersion8, "ZC8_SlideShow"},
        {IDYES, 40, 260, 75.0f, 260.0f, "slideshow2", kComponentVersion9, "qx.components.SlideShow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Messages().Clear();
        Messages().QueueAnswer(c.answer);
        CComponentByFrame* pShape = DragOut(kSlideShow, 10, 10, c.w, c.h);
        ASSERT_NE(pShape, nullptr);
        EXPECT_EQ(Messages().Count(), 1u);
        auto* pShow = dynamic_cast<CShapeSlideShow*>(pShape->GetParentShape());
        ASSERT_NE(pShow, nullptr);
        EXPECT_TRUE(pShape->IsSlideShow());
        EXPECT_EQ(S(pShow->m_strName), c.name);
        EXPECT_EQ(pShow->GetComponentVersion(), c.version);
        ASSERT_TRUE(pShow->HasClipMovie());
        EXPECT_EQ(S(c.version == kComponentVersion9 ? pShow->GetClipMovie()->m_ClassName
                                                    : pShow->GetClipMovie()->m_LinkageName),
                  c.clip);
        EXPECT_EQ(S(pShow->GetAS3SkinName()), "AzureFade");
        EXPECT_FLOAT_EQ(pShape->GetWidth(), c.width);
        EXPECT_FLOAT_EQ(pShape->GetHeight(), c.height);
        EXPECT_EQ(pShow->GetSlideCount(), 0);
    }
    EXPECT_TRUE(Doc()->IsAS3());
}

// At the HTML5 levels a slide show is made without the version question
// and with the program's default HTML5 skin; when the program has none
// the author is told and the show is made without one.
TEST_F(ComponentTools, SlideShowsAtTheHtml5LevelsStartWithTheirSkin)
{
    F()->m_fZoom = 1.0f;
    CZivApp* pApp = QxGetZivApp();
    // The level as the level switch leaves it, put back however the test ends.
    struct Level
    {
        int kept;
        explicit Level(int level) : kept(QxGetZivApp()->nSkillLevel) { Set(level); }
        ~Level() { Set(kept); }
        static void Set(int level)
        {
            QxGetZivApp()->nSkillLevel = level;
            QxApp().nSkillLevel = level;
        }
    } level(QX_SKILL_HTML5_KEYFRAMES);
    struct Case
    {
        const char* folder;
        const char* skin;   // "" for none
        const char* message;
    };
    const Case cases[] = {
        {QX_SOURCE_DIR "/resources/program", "VCRControls", nullptr},
        {QX_SOURCE_DIR "/resources/program/help",  "",
         "Html5 was not successfully attached to slideshow in ExportHtml5ComponentSkins"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        pApp->m_strProgramFolder = c.folder;
        Messages().Clear();
        CComponentByFrame* pShape = DragOut(kSlideShow, 10, 10, 200, 150);
        ASSERT_NE(pShape, nullptr);
        auto* pShow = dynamic_cast<CShapeSlideShow*>(pShape->GetParentShape());
        ASSERT_NE(pShow, nullptr);
        EXPECT_EQ(S(pShow->GetHtml5Skin() ? pShow->GetHtml5Skin()->GetName() : CString()), c.skin);
        ASSERT_EQ(Messages().Count(), c.message ? 1u : 0u);
        if (c.message)
            EXPECT_EQ(S(Messages().Last()), c.message);
        EXPECT_EQ(Doc()->m_Html5ComponentSkins.GetSize(), 0);
    }
    EXPECT_FALSE(Doc()->IsAS3());
}

TEST_F(ComponentTools, TheActionScript3OnlyKindsFromTheMenu)
{
    F()->m_fZoom = 1.0f;
    // In a version-8 movie each asks first whether the movie may become an
    // ActionScript 3 movie; No leaves the tool, the palette's component
    // button and the movie as they were.
    CToolsDlgBase* pPalette = qxtest::OpenSkillPalette(F());
    ASSERT_NE(pPalette, nullptr);
    const UINT nButtonCommand = pPalette->GetButtonCommand(1531);
    EXPECT_TRUE(m_w->ChooseMenu(kSelectObjects));
    const int nTool = F()->m_nCurrentTool;
    ASSERT_EQ(nTool, static_cast<int>(kSelectObjects));
    for (const UINT nID : {kRichTextEditor, kDateChooser, kColorPicker, kKnob, kMenu, kTree, UINT(33253)}) {
        SCOPED_TRACE(nID);
        Messages().Clear();
        Messages().QueueAnswer(IDNO);
        EXPECT_TRUE(m_w->ChooseMenu(nID));
        ASSERT_EQ(Messages().Count(), 1u);
        EXPECT_NE(S(Messages().Last()).find("Do you want to proceed with changing the Flash version to 9?"),
                  std::string::npos)
            << S(Messages().Last());
        EXPECT_EQ(F()->m_nCurrentTool, nTool);
        EXPECT_EQ(pPalette->GetButtonCommand(1531), nButtonCommand);
        EXPECT_FALSE(Doc()->IsAS3());
    }
    // Yes: the movie is an ActionScript 3 movie and the component attaches
    // to its class clip at once, at the size drawn.
    Messages().Clear();
    Messages().QueueAnswer(IDYES);
    CComponentByFrame* pShape = DragOut(kRichTextEditor, 10, 10, 150, 80);
    ASSERT_NE(pShape, nullptr);
    EXPECT_EQ(Messages().Count(), 1u);
    EXPECT_TRUE(Doc()->IsAS3());
    EXPECT_TRUE(pShape->IsRichTextEditor());
    EXPECT_EQ(pShape->GetComponent()->GetComponentVersion(), kComponentVersion9);
    EXPECT_TRUE(pShape->GetComponent()->HasClipMovie());
    EXPECT_EQ(pPalette->GetButtonCommand(1531), kRichTextEditor);
    Messages().Clear();

    // In an ActionScript 3 movie: the class clip and the Azure skin's
    // limits; a date chooser is 176 x 176 whatever is drawn.
    Doc()->m_nSwfVersion = 9;
    Doc()->m_nSwfVersionWord = 9;
    struct Case
    {
        UINT nTool;
        int w, h;
        float width, height;
        const char* name;
        const char* className;
    };
    const Case cases[] = {
        {kRichTextEditor, 100, 40, 150.0f, 80.0f, "texteditor2", "qx.components.RichTextEditor"},
        {kDateChooser, 50, 300, 176.0f, 176.0f, "datechooser1", "qx.components.DateChooser"},
        {kColorPicker, 145, 97, 145.0f, 97.0f, "colorpicker1", "qx.components.ColorPicker"},
        {kKnob, 500, 30, 400.0f, 30.0f, "knob1", "qx.components.Knob"},
        {kWindow, 60, 200, 75.0f, 200.0f, "window1", "qx.components.Window"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pShape = DragOut(c.nTool, 20, 30, c.w, c.h);
        ASSERT_NE(pShape, nullptr);
        CShapeComponent* pComponent = pShape->GetComponent();
        ASSERT_NE(pComponent, nullptr);
        EXPECT_EQ(S(pComponent->m_strName), c.name);
        EXPECT_EQ(pComponent->GetComponentVersion(), kComponentVersion9);
        ASSERT_TRUE(pComponent->HasClipMovie());
        EXPECT_EQ(S(pComponent->GetClipMovie()->m_ClassName), c.className);
        EXPECT_FLOAT_EQ(pShape->GetWidth(), c.width);
        EXPECT_FLOAT_EQ(pShape->GetHeight(), c.height);
        EXPECT_FLOAT_EQ(pShape->GetX(), 20.0f);
        EXPECT_EQ(S(K()->GetCurrentMod()->m_strLabel), "Add to Movie");
    }
    EXPECT_TRUE(Newest()->IsWindow());
    EXPECT_EQ(Messages().Count(), 0u) << S(Messages().Last());
}

TEST_F(ComponentTools, TheComponentDrawerOffersEveryComponentTool)
{
    F()->m_fZoom = 1.0f;
    QxGetZivApp()->nIconSubmenu = 0; // the drawer as a pop-up menu
    CToolsDlgBase* pPalette = qxtest::OpenSkillPalette(F());
    ASSERT_NE(pPalette, nullptr);
    CToolbarBtn* pButton = pPalette->GetButton(1531);
    ASSERT_NE(pButton, nullptr);
    struct Case
    {
        UINT nTool;
        const char* name;
        bool bAsks;   // the version question, answered No
    };
    // The ActionScript 3 components come last: the first of them asks to
    // convert the movie, answered Yes.
    const Case cases[] = {{kContentPane, "contentpane1", false}, {kPushButton, "pushbutton1", true},
                          {kListBox, "listbox1", true},          {kComboBox, "combobox1", true},
                          {kSlider, "slider1", false},           {kRichTextEditor, "texteditor1", true},
                          {kDateChooser, "datechooser1", false}, {kColorPicker, "colorpicker1", false},
                          {kKnob, "knob1", false}};
    int x = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Messages().Clear();
        if (c.bAsks)
            Messages().QueueAnswer(c.nTool == kRichTextEditor ? IDYES : IDNO);
        F()->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
        ASSERT_TRUE(pButton->IsWindowEnabled());
        const qxtest::OfferedPopup offered = qxtest::ChooseInPopup(
            [&] { qxtest::OpenDrawerByMark(pButton); }, c.nTool);
        Pump();
        ASSERT_TRUE(offered.bShown);
        ASSERT_EQ(F()->m_nCurrentTool, static_cast<int>(c.nTool));
        const int before = K()->GetShapeCount();
        const CPoint o = F()->m_ptMovieOrigin;
        m_w->Drag(QPoint(o.x + x, o.y + 20), QPoint(o.x + x + 90, o.y + 110));
        x += 100;
        ASSERT_EQ(K()->GetShapeCount(), before + 1);
        EXPECT_EQ(S(Newest()->GetParentShape()->m_strName), c.name);
        EXPECT_EQ(Messages().Count(), c.bAsks ? 1u : 0u);
    }
    EXPECT_NE(dynamic_cast<CShapeScrollPane*>(K()->GetShape(0)->GetParentShape()), nullptr);
    EXPECT_TRUE(Doc()->IsAS3());
    EXPECT_EQ(Newest()->GetComponent()->GetComponentVersion(), kComponentVersion9);
}

// Each component command shows its picture on the palette's component
// button and makes the button send it, so that a click on the button
// repeats the last kind chosen; the window has the tree's picture.
TEST_F(ComponentTools, TheComponentButtonKeepsTheLastKindAndItsPicture)
{
    Doc()->m_nSwfVersion = 9;
    Doc()->m_nSwfVersionWord = 9;
    CToolsDlgBase* pPalette = qxtest::OpenSkillPalette(F());
    ASSERT_NE(pPalette, nullptr);
    ASSERT_EQ(pPalette, F()->m_pToolsA);
    CToolbarBtn* pButton = pPalette->GetButton(1531);
    ASSERT_NE(pButton, nullptr);
    struct Case
    {
        UINT nTool;
        int nCell;
    };
    const Case cases[] = {{kCheckBox, 49},       {kSlider, 53},      {kListBox, 50},        {kComboBox, 51},
                          {kPushButton, 48},     {kContentPane, 52}, {kSlideShow, 60},      {6084, 61},
                          {33253, 69},           {kRichTextEditor, 68}, {kDateChooser, 66}, {kColorPicker, 65},
                          {kKnob, 67},           {kMenu, 73},        {kTree, 74}};
    QxGetZivApp()->bDontAskSuggestions = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nTool);
        ASSERT_TRUE(m_w->ChooseMenu(c.nTool));
        EXPECT_EQ(pPalette->GetButtonCommand(1531), c.nTool);
        EXPECT_EQ(pButton->GetCell(), c.nCell);
        EXPECT_EQ(F()->m_nCurrentTool, static_cast<int>(c.nTool));
    }
    // Another tool, then a click on the button: the last kind again.
    ASSERT_TRUE(m_w->ChooseMenu(kSelectObjects));
    qxtest::ClickToolButton(pButton);
    Pump();
    EXPECT_EQ(F()->m_nCurrentTool, static_cast<int>(kTree));
    QxGetZivApp()->bDontAskSuggestions = 0;
    EXPECT_EQ(Messages().Count(), 0u) << S(Messages().Last());
}

// At the HTML5 levels only the push button, the slide show and the media
// player of the component commands are offered.
TEST_F(ComponentTools, AtTheHtml5LevelsTheOtherComponentKindsAreNotOffered)
{
    CZivApp* pApp = QxGetZivApp();
    const int nLevel = pApp->nSkillLevel;
    for (const int nHtml5 : {6196, 6213}) {
        SCOPED_TRACE(nHtml5);
        pApp->nSkillLevel = nHtml5;
        for (const UINT nID : {kCheckBox, kSlider, kListBox, kComboBox, kContentPane, UINT(33253), kRichTextEditor,
                               kDateChooser, kColorPicker, kKnob, kMenu, kTree, kWindow})
            EXPECT_FALSE(QxIsCommandEnabled(F(), nID)) << nID;
        for (const UINT nID : {kPushButton, kSlideShow, UINT(6084)})
            EXPECT_TRUE(QxIsCommandEnabled(F(), nID)) << nID;
    }
    pApp->nSkillLevel = nLevel;
    for (const UINT nID : {kCheckBox, kKnob, kWindow})
        EXPECT_TRUE(QxIsCommandEnabled(F(), nID)) << nID;
}

// The menu asks no version question. In an ActionScript 3 movie it is a
// version-9 menu of the dragged size with an empty top level; below version
// 9 there is no clip for it to attach to, which the author is told.
TEST_F(ComponentTools, MenusFromTheMenuAndTheDrawer)
{
    F()->m_fZoom = 1.0f;
    Doc()->m_nSwfVersion = 9;
    Doc()->m_nSwfVersionWord = 9;
    CComponentByFrame* pShape = DragOut(kMenu, 10, 20, 240, 36);
    ASSERT_NE(pShape, nullptr);
    EXPECT_TRUE(pShape->IsMenu());
    auto* pMenu = dynamic_cast<CShapeMenu*>(pShape->GetParentShape());
    ASSERT_NE(pMenu, nullptr);
    EXPECT_EQ(S(pMenu->m_strName), "menu1");
    EXPECT_EQ(pMenu->GetComponentVersion(), kComponentVersion9);
    ASSERT_TRUE(pMenu->HasClipMovie());
    EXPECT_EQ(S(pMenu->GetClipMovie()->m_ClassName), "qx.components.Menu");
    EXPECT_FLOAT_EQ(pShape->GetWidth(), 240.0f);
    EXPECT_FLOAT_EQ(pShape->GetHeight(), 36.0f);
    ASSERT_NE(pMenu->GetMainPopup(), nullptr);
    EXPECT_EQ(pMenu->GetMainPopup()->GetCount(), 0);
    EXPECT_EQ(pMenu->GetMainPopup()->GetOrientation(), 0);
    EXPECT_EQ(pMenu->GetMainPopup()->m_ItemWidth, 100);
    EXPECT_EQ(S(pMenu->GetFontAlias()), "Arial");
    EXPECT_EQ(Messages().Count(), 0u) << S(Messages().Last());

    QxGetZivApp()->nIconSubmenu = 0; // the drawer as a pop-up menu
    CToolsDlgBase* pPalette = qxtest::OpenSkillPalette(F());
    ASSERT_NE(pPalette, nullptr);
    CToolbarBtn* pButton = pPalette->GetButton(1531);
    ASSERT_NE(pButton, nullptr);
    F()->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    ASSERT_TRUE(pButton->IsWindowEnabled());
    const qxtest::OfferedPopup offered = qxtest::ChooseInPopup(
        [&] { qxtest::OpenDrawerByMark(pButton); }, kMenu);
    Pump();
    ASSERT_TRUE(offered.bShown);
    ASSERT_EQ(F()->m_nCurrentTool, static_cast<int>(kMenu));
    const int before = K()->GetShapeCount();
    const CPoint o = F()->m_ptMovieOrigin;
    m_w->Drag(QPoint(o.x + 20, o.y + 200), QPoint(o.x + 220, o.y + 230));
    ASSERT_EQ(K()->GetShapeCount(), before + 1);
    EXPECT_EQ(S(Newest()->GetParentShape()->m_strName), "menu2");
    EXPECT_EQ(Messages().Count(), 0u) << S(Messages().Last());

    // Below version 9 menus and trees, which have no ActionScript 1/2 form,
    // ask to convert the movie first; declined, nothing is drawn.
    Doc()->m_nSwfVersion = 8;
    Doc()->m_nSwfVersionWord = 8;
    for (const UINT nTool : {kMenu, kTree}) {
        SCOPED_TRACE(nTool);
        Messages().Clear();
        Messages().QueueAnswer(IDNO);
        const int nBefore = K()->GetShapeCount();
        EXPECT_TRUE(m_w->ChooseMenu(nTool));
        EXPECT_EQ(Messages().Count(), 1u);
        EXPECT_NE(F()->m_nCurrentTool, static_cast<int>(nTool));
        m_w->Drag(QPoint(o.x + 10, o.y + 300), QPoint(o.x + 110, o.y + 330));
        EXPECT_EQ(K()->GetShapeCount(), nBefore);
        EXPECT_FALSE(Doc()->IsAS3());
    }
}

// A tree from Objects > Add Component > Tree: a version-9 tree of the
// dragged size whose root is "root label" with id "0".
TEST_F(ComponentTools, TreesFromTheMenu)
{
    F()->m_fZoom = 1.0f;
    Doc()->m_nSwfVersion = 9;
    Doc()->m_nSwfVersionWord = 9;
    F()->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    ASSERT_NE(m_w->MenuEntry(kTree), nullptr);
    CComponentByFrame* pShape = DragOut(kTree, 30, 40, 90, 160);
    ASSERT_NE(pShape, nullptr);
    EXPECT_TRUE(pShape->IsTree());
    auto* pTree = dynamic_cast<CShapeTree*>(pShape->GetParentShape());
    ASSERT_NE(pTree, nullptr);
    EXPECT_EQ(S(pTree->m_strName), "tree1");
    EXPECT_EQ(pTree->GetComponentVersion(), kComponentVersion9);
    ASSERT_TRUE(pTree->HasClipMovie());
    EXPECT_EQ(S(pTree->GetClipMovie()->m_ClassName), "qx.components.Tree");
    EXPECT_FLOAT_EQ(pShape->GetWidth(), 90.0f);
    EXPECT_FLOAT_EQ(pShape->GetHeight(), 160.0f);
    ASSERT_NE(pTree->GetRootItem(), nullptr);
    EXPECT_EQ(S(pTree->GetRootItem()->m_Label), "root label");
    EXPECT_EQ(S(pTree->GetRootItem()->m_Id), "0");
    EXPECT_EQ(pTree->GetRootItem()->GetChildCount(), 0);
    EXPECT_EQ(Messages().Count(), 0u) << S(Messages().Last());
}

TEST_F(ComponentTools, FromTheLibraryAComponentGoesToTheMiddleOfTheStage)
{
    auto* pTool = dynamic_cast<DrawComponentTool*>(F()->FindTool(kPushButton));
    ASSERT_NE(pTool, nullptr);
    const int nTool = F()->m_nCurrentTool;
    Messages().QueueAnswer(IDNO);
    pTool->AddAtDefaultSize();
    CComponentByFrame* pShape = Newest();
    ASSERT_NE(pShape, nullptr);
    EXPECT_FLOAT_EQ(pShape->GetX(), 289.0f);
    EXPECT_FLOAT_EQ(pShape->GetY(), 193.0f);
    EXPECT_FLOAT_EQ(pShape->GetWidth(), 30.0f);
    EXPECT_FLOAT_EQ(pShape->GetHeight(), 20.0f);
    EXPECT_EQ(S(pShape->GetParentShape()->m_strName), "pushbutton1");
    EXPECT_EQ(F()->m_nCurrentTool, nTool);
    EXPECT_TRUE(pShape->IsSelected());
}

} // namespace

// The media player asks for version 9; answered No, it takes its style's
// limits at version 8; in an ActionScript 3 movie it and the spectrum
// analyser take their skin's limits.
TEST_F(ComponentTools, MediaPlayersAndSpectrumAnalysersFromTheMenu)
{
    F()->m_fZoom = 1.0f;
    constexpr UINT kMediaPlayer = 6084, kSpectrumAnalyzer = 33253;
    CZivDoc* pDoc = Doc();
    pDoc->LoadMediaPlayerStyles(QxGetZivApp());
    ASSERT_NE(pDoc->FindMediaPlayerStyle("vAruvar"), nullptr);
    auto* pClip = new CZivMovie;
    pClip->SetDocument(pDoc);
    pClip->m_bMainMovie = 0;
    pClip->m_bComponentMovie = 1;
    pClip->m_LinkageName = "ZC8_MediaPlayer";
    pClip->AppendNewKeyFrame();
    pDoc->AddLibMovieClip(pClip);
    // vAruvar allows 200 to 1000 across and 150 to 800 down.
    Messages().QueueAnswer(IDNO);
    CComponentByFrame* pShape = DragOut(kMediaPlayer, 10, 10, 120, 900);
    ASSERT_NE(pShape, nullptr);
    EXPECT_EQ(Messages().Count(), 1u);
    EXPECT_TRUE(pShape->IsMediaPlayer());
    EXPECT_EQ(S(pShape->GetParentShape()->m_strName), "mediaplayer1");
    EXPECT_EQ(pShape->GetComponent()->GetComponentVersion(), kComponentVersion8);
    EXPECT_FLOAT_EQ(pShape->GetWidth(), 200.0f);
    EXPECT_FLOAT_EQ(pShape->GetHeight(), 800.0f);
    EXPECT_FALSE(Doc()->IsAS3());

    // Yes raises the movie; the Azure skin allows 160 to 2000 by 80 to 2000.
    Messages().Clear();
    Messages().QueueAnswer(IDYES);
    pShape = DragOut(kMediaPlayer, 10, 10, 100, 60);
    ASSERT_NE(pShape, nullptr);
    EXPECT_TRUE(Doc()->IsAS3());
    EXPECT_EQ(S(pShape->GetParentShape()->m_strName), "mediaplayer2");
    EXPECT_EQ(pShape->GetComponent()->GetComponentVersion(), kComponentVersion9);
    EXPECT_EQ(S(pShape->GetComponent()->GetClipMovie()->m_ClassName), "qx.components.MediaPlayer");
    EXPECT_FLOAT_EQ(pShape->GetWidth(), 160.0f);
    EXPECT_FLOAT_EQ(pShape->GetHeight(), 80.0f);

    Messages().Clear();
    pShape = DragOut(kSpectrumAnalyzer, 30, 40, 30, 50);
    ASSERT_NE(pShape, nullptr);
    EXPECT_EQ(Messages().Count(), 0u) << S(Messages().Last());
    EXPECT_TRUE(pShape->IsSpectrumAnalyzer());
    EXPECT_EQ(S(pShape->GetParentShape()->m_strName), "spectrumanalyzer1");
    EXPECT_EQ(S(pShape->GetComponent()->GetClipMovie()->m_ClassName), "qx.components.SpectrumAnalyzer");
    EXPECT_FLOAT_EQ(pShape->GetWidth(), 40.0f);
    EXPECT_FLOAT_EQ(pShape->GetHeight(), 50.0f);
    EXPECT_EQ(F()->m_nCurrentTool, static_cast<int>(kSelectObjects));
}
