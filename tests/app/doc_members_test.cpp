// The document's members: the values of a new document, the project-file
// settings reached under the exports' names, and what a second new document
// and the document's end delete.
#include "app/MainFrame.h"
#include "app/TopToolBar.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "file/ZivSettingsTable.h"
#include "model/Scene.h"
#include "model/ZivMovie.h"
#include "platform/Dib.h"
#include "platform/DocTemplate.h"
#include "view/ZivView.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// An entry of the document's catalogues that counts the live copies.
class CountedEntry : public CObject
{
public:
    // The constructor and the overridden virtual destructor keep the count in step, so deleting an
    // entry through a CObject pointer lowers it as well.
    CountedEntry() { ++s_live; }
    ~CountedEntry() override { --s_live; }
    static int s_live;
};
int CountedEntry::s_live = 0;

class DocMembersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both calls return references to state that outlives a test, so assigning fresh values
        // here undoes what an earlier test changed, even one that stopped early at a failed
        // assertion.
        QxMainWindow() = QxMainWindowState();
        QxApp() = QxAppSettings();
        CountedEntry::s_live = 0;
        doc = std::make_unique<CZivDoc>();
        QxSetDocument(doc.get());
        // A failure here is fatal: the test body is skipped, but TearDown still runs.
        ASSERT_TRUE(doc->OnNewDocument());
    }
    void TearDown() override
    {
        // A test may have reset the document already; a second reset of the empty pointer does
        // nothing. The global pointer is cleared afterwards so that it does not go on naming a
        // deleted document.
        doc.reset();
        QxSetDocument(nullptr);
    }

    // Adds one counted entry to each of five arrays, so a call raises s_live by 5. The arrays hold
    // plain pointers, and nothing in the fixture deletes the entries: that is left to the
    // document.
    void FillCatalogues()
    {
        for (CObArray* pList : {&doc->m_Html5MotionScripts, &doc->m_Html5TextMotionScripts,
                                &doc->m_Html5ComponentSkins, &doc->m_Html5Transitions, &doc->m_AS3MotionScripts})
            pList->Add(new CountedEntry);
    }

    std::unique_ptr<CZivDoc> doc;
};

TEST_F(DocMembersTest, ANewDocumentStartsWithTheDefaults)
{
    const CZivDoc& d = *doc;
    // The values are copied while the table is built, so it shows the document as SetUp left it.
    // The colours are cast because list initialization rejects narrowing an unsigned variable to
    // int; white, 0xFFFFFF or 16777215, fits.
    struct Case { const char* what; int value; int expected; } cases[] = {
        {"jpeg quality", d.m_nJpegQuality, 90},
        {"skin jpeg quality", d.m_nSkinJpegQuality, 95},
        {"background jpeg quality", d.m_nBackgroundJpegQuality, 90},
        {"adpcm bits", d.m_nAdpcmBits, 4},
        {"mobile viewport", d.m_bMobileViewport, 1},
        {"media at start", d.m_bMediaAtStart, 1},
        {"html text needs 8", d.m_bHtmlTextNeedsVersion8, 1},
        {"compress", d.m_bCompressSwf, 1},
        {"loop", d.m_bLoop, 0},
        {"pk1", d.m_nOptionPk1, 1},
        {"pk6", d.m_nOptionPk6, 1},
        {"preview choice", d.m_bPreloaderPreviewChoice, 1},
        {"project file version", d.m_nProjectFileVersion, 110},
        {"file version read", d.m_nFileVersionRead, 110},
        {"swf version", d.m_nSwfVersion, -2},
        {"cached frame a", d.m_nCachedFrameA, -1},
        {"global undos", d.m_nGlobalUndos, 2},
        {"local undos", d.m_nLocalUndos, 3},
        {"onion after", d.m_nOnionFramesAfter, 4},
        {"first document", d.m_bFirstDocument, 0},
        {"insert background", static_cast<int>(d.m_crInsertBackground), static_cast<int>(RGB(255, 255, 255))},
        {"default text", static_cast<int>(d.m_crDefaultText), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, c.value) << c.what;
    EXPECT_EQ("capture", d.m_strCaptureBaseName);
    EXPECT_EQ("js", d.m_strHtml5SubdirPrevious);
    EXPECT_EQ("doc_ziv", d.m_strAS3DocClassDefault);
}

TEST_F(DocMembersTest, ProjectSettingsReachTheExportNames)
{
    // Each row holds a reference, not a copy, so reading c.member after the write through the
    // setting shows the document's present value.
    struct Case { const char* tag; int& member; } cases[] = {
        {"$loop$", doc->m_bLoop},
        {"$wm$", doc->m_bWindowModeTransparent},
        {"$fu$", doc->m_bAllowFullScreen},
        {"$mv$", doc->m_bMobileViewport},
        {"$eb$", doc->m_nEmbedMethod},
        {"$j32$", doc->m_nAlphaImageCompression},
        {"$sjq$", doc->m_nSkinJpegQuality},
        {"$ldf$", doc->m_bMediaAtStart},
        {"$ltg$", doc->m_bExportTransitionsGif},
        {"$pk3$", doc->m_nOptionPk3},
        {"$vo$", doc->m_bTextVariableIsObjectName},
        {"$h5e$", doc->m_nOptionH5e},
        {"$h5p$", doc->m_nOptionH5p},
    };
    // Every row gets its own number, 41 for the first and 53 for the thirteenth, so a value
    // written for an earlier row cannot pass for this one's.
    int value = 40;
    for (const Case& c : cases) {
        const ZivSetting* pSetting = ZivFindSetting(c.tag);
        ASSERT_NE(nullptr, pSetting) << c.tag;
        pSetting->number(*doc) = ++value;
        EXPECT_EQ(value, c.member) << c.tag;
    }
    struct TextCase { const char* tag; CString& member; } texts[] = {
        {"$fva$", doc->m_strFlashVars},
        {"$mdt$", doc->m_strMetadataTitle},
        {"$mdd$", doc->m_strMetadataDescription},
        {"$fol$", doc->m_strSwfSubfolder},
        {"$rmode$", doc->m_strRenderMode},
    };
    for (const TextCase& c : texts) {
        // The tag doubles as the test text, which gives every string member a different value.
        ZivFindSetting(c.tag)->text(*doc) = c.tag;
        EXPECT_EQ(c.tag, c.member) << c.tag;
    }
}

TEST_F(DocMembersTest, ASecondNewDocumentEmptiesWhatBelongedToTheFirst)
{
    FillCatalogues();
    doc->SetPreloader(new CountedEntry);
    doc->SetJQueryScript(new CountedEntry);
    doc->m_pTraceImage = std::make_unique<CDibSection>();
    doc->m_bShowTraceImage = 1;
    doc->m_MainWindowStates[0] = 5;
    doc->m_MainWindowStates[1] = 6;
    // Five catalogue entries, the preloader and the script make 7; the new document below removes
    // the last two, leaving 5.
    ASSERT_EQ(7, CountedEntry::s_live);

    ASSERT_TRUE(doc->OnNewDocument());
    // The preloader and the page script go with the project; the catalogues
    // read at start-up stay.
    EXPECT_EQ(5, CountedEntry::s_live);
    // The count shows only that the objects were deleted; these checks show that the document no
    // longer points at them.
    EXPECT_EQ(nullptr, doc->GetPreloader());
    EXPECT_EQ(0, doc->m_bHasPreloader);
    EXPECT_EQ(nullptr, doc->m_pTraceImage);
    EXPECT_EQ(0, doc->m_bShowTraceImage);
    EXPECT_EQ(0, doc->m_MainWindowStates[0]);
    EXPECT_EQ(0, doc->m_MainWindowStates[1]);
    EXPECT_EQ(1, doc->GetMainMovie()->GetChangedFlagA());
    EXPECT_EQ(1, doc->GetMainMovie()->GetChangedFlagB());

    // Ended here rather than in TearDown, because the count can be checked only once the
    // destructor has run.
    doc.reset();
    EXPECT_EQ(0, CountedEntry::s_live);
}

// In a jQuery Mobile page set the start-up shows one tab per page, in the
// order of the scenes, with the first selected, however often it runs.
TEST(DocStartUp, PagesBarShowsEachPageOnce)
{
    QxMainWindow() = QxMainWindowState();
    QxApp() = QxAppSettings();
    // Set before the template creates the document and the frame, so both start under this level.
    QxApp().nSkillLevel = QX_SKILL_JQUERY_MOBILE;
    auto pTemplate = std::make_unique<CSingleDocTemplate>(128, RUNTIME_CLASS(CZivDoc), RUNTIME_CLASS(CMainFrame),
                                                          RUNTIME_CLASS(CZivView));
    // With no path given, the template starts a new document and creates its frame.
    auto* pDoc = dynamic_cast<CZivDoc*>(pTemplate->OpenDocumentFile(nullptr, TRUE));
    auto* pFrame = dynamic_cast<CMainFrame*>(pTemplate->GetFrame());
    ASSERT_NE(nullptr, pDoc);
    ASSERT_NE(nullptr, pFrame);
    pDoc->m_pMainFrame = pFrame;
    pFrame->ShowNavigationBars();
    ASSERT_NE(nullptr, pFrame->m_pPagesBar);
    pDoc->AddScene(new CScene("About"));

    // The second pass shows that tabs are rebuilt rather than added: appending would give 4
    // instead of 2.
    for (int run = 0; run < 2; ++run) {
        pDoc->InitDocument();
        CPagesBar* pBar = pFrame->m_pPagesBar;
        ASSERT_EQ(2, pBar->GetTabCount()) << run;
        EXPECT_EQ("Page1", pBar->GetTabText(0));
        EXPECT_EQ("About", pBar->GetTabText(1));
        EXPECT_EQ(0, pBar->GetTabCtrl().GetCurSel());
    }
    pFrame->DestroyWindow();
    pTemplate.reset();
    // This test has no fixture to clean up after it, so it puts the changed skill level back
    // itself.
    QxApp() = QxAppSettings();
    QxSetDocument(nullptr);
}

} // namespace
