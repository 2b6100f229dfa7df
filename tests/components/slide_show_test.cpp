// The slide show: its record with its slides, their HTML5 transitions and
// text overlays and its HTML5 skin (a project reopens to the same bytes,
// older files get the defaults of what they lack, damaged or misplaced
// records fail the open with their message), the search for the slides'
// pictures and the playlists' files after an open, copies, and the code of
// versions 8 and 9.
#include "components/ComponentByFrame.h"
#include "components/ComponentFileTest.h"
#include "components/ComponentTestText.h"
#include "components/MediaPlayer.h"
#include "components/PlayerItem.h"
#include "components/SlidePage.h"
#include "components/SlideShow.h"
#include "effects/described/CodeTemplates.h"
#include "file/ZivTagStream.h"
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
#include "script/JSCompiler.h"
#include "script/ScriptContext.h"
#include "swf/SwfActionBuffer.h"
#include "support/ComponentFixtures.h"
#include "support/DocumentFixture.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <QDir>

#include <algorithm>
#include <climits>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

using qxtest::Messages;

namespace slide_show_test {

using qxtest::MakeOverlay;
using qxtest::ReadBytes;
using qxtest::S;

std::string NameOf(const CShapeParent& p)
{
    CString name;
    p.GetName(name);
    return S(name);
}

CSlidePage* Slide(const char* image, int tone = 0)
{
    auto* p = new CSlidePage;
    p->m_strImage = image;
    p->m_nTone = tone;
    return p;
}

class SlideShowRecords : public qxtest::ComponentFileTest
{
protected:
    CShapeSlideShow* Place(const char* name, int version)
    {
        auto* p = new CShapeSlideShow;
        p->SetName(name);
        BOOL attached = TRUE;
        if (version == kComponentVersion8)
            attached = p->AttachVersion8Clip(doc.get(), FALSE);
        else if (version == kComponentVersion9)
            attached = p->AttachVersion9Clip(doc.get(), FALSE);
        EXPECT_TRUE(attached);
        doc->AddShapeParent(p);
        auto* pShape = new CSlideShowByFrame(p);
        pShape->SetXTranslate(10.0f);
        pShape->SetYTranslate(20.0f);
        pShape->SetWidth(400.0f);
        pShape->SetHeight(300.0f);
        doc->GetKeyFrame(0)->AddShape(pShape);
        return p;
    }
};

TEST_F(SlideShowRecords, ShowsWithSlidesOverlaysAndSkinsReopenToTheSameBytes)
{
    qxtest::AddReadyMadeComponentClip(*doc, "ZC8_SlideShow");
    CShapeSlideShow* pEight = Place("eight", kComponentVersion8);
    pEight->m_bNavigation = 0;
    pEight->m_bLoop = 1;
    pEight->m_nTextAlign = 2;
    pEight->m_nSoundMode = 2;
    pEight->SetSkinColor(3, RGB(1, 2, 3));
    CSlidePage* pFirst = Slide("pics/one.jpg", 1);
    pFirst->m_strLabel = "First \"one\"";
    pFirst->m_strLink = "https://example.org/?a=1&b='2'";
    pFirst->m_strLinkTarget = "_self";
    pFirst->m_strSound = "music/tune.mp3";
    pFirst->m_bExternalImage = 1;
    pFirst->m_nOverlayDuration = 7;
    pFirst->m_crBackground = RGB(10, 20, 30);
    // Texts that one plain line each would not give back.
    pFirst->AddOverlay(MakeOverlay("two\r\nlines", 5, 6, 40, TRUE, "http://x.org"));
    pFirst->AddOverlay(MakeOverlay("$txe$\r\nafter", 1, 2, 20, FALSE));
    pFirst->AddOverlay(MakeOverlay(std::string(3000, 'q').c_str(), 1, 2, 20, FALSE));
    pEight->AddSlide(pFirst);
    CSlidePage* pSecond = Slide("pics/two.png");
    pSecond->SetHtml5Transition(new CTransitionHtml5Parameters("Fade"));
    pEight->AddSlide(pSecond);
    CShapeSlideShow* pNine = Place("nine", kComponentVersion9);
    pNine->m_bShuffle = 1;
    pNine->AddSlide(Slide("a.gif"));
    pNine->SetHtml5SkinParameters(new CComponentSkinHtml5Parameters("VCRControls", "SlideShow"));
    Place("empty", kComponentVersion8);

    doc->GetMainMovie()->NumberParentsByFirstUse();
    doc->m_bSaveCompressed = FALSE;
    const std::string first = Path("first.ziv");
    ASSERT_EQ(doc->OnSave(first.c_str(), 0), 1);
    ASSERT_EQ(doc->OpenProject(first.c_str()), 1) << S(Messages().Last());

    CZivMovie* pMovie = doc->GetMainMovie();
    ASSERT_EQ(pMovie->GetShapeParentCount(), 3);
    auto* pReadEight = dynamic_cast<CShapeSlideShow*>(pMovie->GetShapeParent(0));
    auto* pReadNine = dynamic_cast<CShapeSlideShow*>(pMovie->GetShapeParent(1));
    auto* pReadEmpty = dynamic_cast<CShapeSlideShow*>(pMovie->GetShapeParent(2));
    ASSERT_TRUE(pReadEight && pReadNine && pReadEmpty);
    EXPECT_EQ(S(pReadEight->GetClipMovie()->m_LinkageName), "ZC8_SlideShow");
    EXPECT_EQ(S(pReadNine->GetClipMovie()->m_ClassName), "qx.components.SlideShow");
    EXPECT_EQ(pReadEight->m_bNavigation, 0);
    EXPECT_EQ(pReadEight->m_nSoundMode, 2);
    EXPECT_EQ(pReadEight->GetSkinColor(3), RGB(1, 2, 3));
    ASSERT_EQ(pReadEight->GetSlideCount(), 2);
    const CSlidePage* pReadFirst = pReadEight->GetSlidePage(0);
    EXPECT_EQ(S(pReadFirst->m_strLink), "https://example.org/?a=1&b='2'");
    EXPECT_EQ(S(pReadFirst->m_strLabel), "First \"one\"");
    EXPECT_EQ(pReadFirst->m_nTone, 1);
    EXPECT_EQ(pReadFirst->m_bExternalImage, 1);
    EXPECT_EQ(pReadFirst->m_crBackground, RGB(10, 20, 30));
    ASSERT_EQ(pReadFirst->GetOverlayCount(), 3);
    EXPECT_EQ(S(pReadFirst->GetOverlay(0)->m_strText), "two\r\nlines");
    EXPECT_EQ(S(pReadFirst->GetOverlay(1)->m_strText), "$txe$\r\nafter");
    EXPECT_EQ(pReadFirst->GetOverlay(2)->m_strText.GetLength(), 3000);
    EXPECT_EQ(pReadFirst->GetOverlay(0)->m_bFromBottom, 1);
    ASSERT_TRUE(pReadEight->GetSlidePage(1)->HasHtml5Transition());
    EXPECT_EQ(pReadNine->m_bShuffle, 1);
    ASSERT_NE(pReadNine->GetHtml5Skin(), nullptr);
    EXPECT_EQ(pReadEmpty->GetSlideCount(), 0);
    auto* pShape = dynamic_cast<CSlideShowByFrame*>(doc->GetKeyFrame(0)->GetShape(0));
    ASSERT_NE(pShape, nullptr);
    EXPECT_FLOAT_EQ(pShape->GetWidth(), 400.0f);

    const std::string second = Path("second.ziv");
    ASSERT_EQ(doc->OnSave(second.c_str(), 0), 1);
    EXPECT_EQ(ReadBytes(second), ReadBytes(first));

    // Damaged records fail the open with their message; a slide, an
    // overlay or a slide transition that follows no slide show (or its
    // slide) is misplaced.
    struct Case
    {
        const char* name;
        const char* from;
        const char* to;
        const char* message;
    };
    const Case cases[] = {
        {"navigation out of range", "$ssh$\r\n$na$\r\n0", "$ssh$\r\n$na$\r\n2", "bad value for $na$ in CShapeSlideShow"},
        {"no loop", "$l$\r\n1\r\n$it$", "$lx$\r\n1\r\n$it$", "expected $l$ in CShapeSlideShow"},
        {"no shuffle", "$uf$", "$ux$", "expected $uf$ in CShapeSlideShow"},
        {"slide flag", "$shp$\r\n$em$\r\n1", "$shp$\r\n$em$\r\n5", "bad value for $em$ in CSlidePage"},
        {"slide without image", "$im$\r\npics/two.png", "$ix$\r\npics/two.png", "expected $im$ in CSlidePage"},
        {"overlay without text", "$ra$\r\n1\r\n$txm$", "$ra$\r\n1\r\n$txz$", "expected $tx$ or $txm$ in TextOverlayItem"},
        {"overlay without left", "$toi$\r\n$l$", "$toi$\r\n$x$", "expected $l$ in TextOverlayItem"},
        {"orphan slide", "$ssh$", "$shp$\r\n$em$\r\n1\r\n$ssh$", "bad value for $shp$ in CZivFile"},
        {"orphan overlay", "$ssh$", "$toi$\r\n$ssh$", "bad value for $toi$ in CZivFile"},
        {"orphan slide transition", "$ssh$", "$th5$\r\n$ssh$", "bad value for $th5$ in CZivFile"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool bTold = false;
        EXPECT_EQ(OpenDamaged(Path("damaged.ziv"), ReadBytes(second), c.from, c.to, c.message, bTold), 0);
        EXPECT_TRUE(bTold) << S(Messages().Last());
    }
}

TEST_F(SlideShowRecords, OlderFilesGetTheDefaultsOfWhatTheyLack)
{
    CShapeSlideShow show;
    show.SetName("old");
    show.m_FontName = "Verdana";
    show.m_bItalic = 1;
    show.m_nSoundMode = 1;
    show.m_bShuffle = 1;
    show.SetSkinColor(0, RGB(9, 9, 9));
    const std::string record = qxtest::DefinitionRecord(*doc, show);
    const auto without = [&record](std::initializer_list<const char*> tags) {
        std::string r = record;
        for (const char* tag : tags) {
            const size_t at = r.find(std::string(tag) + "\r\n");
            EXPECT_NE(at, std::string::npos) << tag;
            r.erase(at, r.find("\r\n", at + std::strlen(tag) + 2) + 2 - at);
        }
        return r;
    };
    // The component record stands first before version 102.
    const auto componentFirst = [](const std::string& r) {
        const size_t from = r.find("$n$\r\n");
        const std::string own = r.substr(std::strlen("$ssh$\r\n"), from - std::strlen("$ssh$\r\n"));
        return "$ssh$\r\n" + r.substr(from) + own;
    };
    struct Case
    {
        int version;
        std::string record;
        int italic, soundMode, shuffle;
        COLORREF color0;
        const char* font;
    };
    const std::string all = record;
    const Case cases[] = {
        // Before 81: no italic, alignment or sound mode; the faces Arial.
        {80, componentFirst(without({"$it$", "$ta$", "$ss$", "$dc$", "$cb$", "$bc$", "$c1$", "$c2$", "$c3$", "$uf$",
                                     "$sk9$", "$fan$"})),
         0, 0, 0, RGB(223, 231, 241), "Arial"},
        {101, componentFirst(without({"$uf$"})), 1, 1, 0, RGB(9, 9, 9), "Verdana"},
        {110, all, 1, 1, 1, RGB(9, 9, 9), "Verdana"},
        // The form whose first line is the component record's name.
        {110, componentFirst(all), 1, 1, 1, RGB(9, 9, 9), "Verdana"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        CShapeSlideShow read;
        ASSERT_EQ(qxtest::ReadDefinitionRecord(*doc, read, c.record, c.version), 1) << S(Messages().Last());
        EXPECT_EQ(NameOf(read), "old");
        EXPECT_EQ(read.m_bItalic, c.italic);
        EXPECT_EQ(read.m_nSoundMode, c.soundMode);
        EXPECT_EQ(read.m_bShuffle, c.shuffle);
        EXPECT_EQ(read.GetSkinColor(0), c.color0);
        EXPECT_EQ(S(read.m_FontName), c.font);
    }

    // Slides: no overlay transition or loading before 81 (both embedded),
    // no label or overlay timing before 97, no link before 103.
    CSlidePage slide;
    slide.m_bExternalSound = 1;
    slide.m_strLabel = "x";
    slide.m_nOverlayDuration = 9;
    slide.m_strLink = "http://a";
    slide.m_strLinkTarget = "_top";
    std::ostringstream text;
    ZivOutStream out(text, *doc);
    ASSERT_TRUE(slide.Save(out, doc.get()));
    const std::string slideRecord = text.str().substr(std::strlen("$shp$\r\n"));
    const auto slideWithout = [&slideRecord](std::initializer_list<const char*> tags) {
        std::string r = slideRecord;
        for (const char* tag : tags) {
            // The second "$tt$" is the overlay transition.
            size_t at = r.find(std::string(tag) + "\r\n");
            if (std::string(tag) == "$tt$")
                at = r.find("$tt$\r\n", at + 1);
            r.erase(at, r.find("\r\n", at + std::strlen(tag) + 2) + 2 - at);
        }
        return r;
    };
    struct SlideCase
    {
        int version;
        std::string record;
        int externalSound;
        const char* label;
        int overlayDuration;
        const char* target;
    };
    const SlideCase slideCases[] = {
        {80, slideWithout({"$tt$", "$ei$", "$es$", "$lab$", "$ot1$", "$ot2$", "$hyp$", "$tar$"}), 0, "", 4, "_blank"},
        {96, slideWithout({"$lab$", "$ot1$", "$ot2$", "$hyp$", "$tar$"}), 1, "", 4, "_blank"},
        {102, slideWithout({"$hyp$", "$tar$"}), 1, "x", 9, "_blank"},
        {103, slideRecord, 1, "x", 9, "_top"},
    };
    for (const SlideCase& c : slideCases) {
        SCOPED_TRACE(c.version);
        std::istringstream in(c.record);
        ZivInStream stream(in, *doc);
        doc->m_FileVersion = c.version;
        char line[kZivLineLimit];
        CSlidePage read;
        EXPECT_TRUE(read.Load(stream, line)) << S(Messages().Last());
        doc->m_FileVersion = kZivFileVersion;
        EXPECT_EQ(read.m_bExternalSound, c.externalSound);
        EXPECT_EQ(S(read.m_strLabel), c.label);
        EXPECT_EQ(read.m_nOverlayDuration, c.overlayDuration);
        EXPECT_EQ(S(read.m_strLinkTarget), c.target);
    }
}

// Once a project is open, every slide's picture and every playlist entry's
// file is looked for: as stored, then in the folder where the author last
// pointed to a missing file, then by asking. An address of the web
// ("http:" or "https:", in any case) needs no file; what stays missing keeps
// its path, marked.
TEST_F(SlideShowRecords, MissingPicturesAndPlaylistFilesAreLookedForAfterTheOpen)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("moved"));
    qxtest::SolidPicture(Path("here.png"), 4, 4, qRgb(1, 2, 3));
    const std::string chosen = qxtest::SolidPicture(Path("moved/first.png"), 4, 4, qRgb(1, 2, 3));
    qxtest::SolidPicture(Path("moved/second.png"), 4, 4, qRgb(1, 2, 3));
    std::ofstream(Path("moved/song.mp3")) << "sound";
    CShapeSlideShow* pShow = Place("show", kComponentVersion6);
    const char* const pictures[] = {"here.png", "first.png", "second.png", "http://example.org/a.jpg",
                                    "HTTP://example.org/b.jpg"};
    for (const char* picture : pictures)
        pShow->AddSlide(Slide(picture));
    auto* pPlayer = new CShapeMediaPlayer;
    pPlayer->SetName("player");
    for (const char* file : {"https://example.org/c.flv", "song.mp3", "lost.mp3"}) {
        auto* pEntry = new CPlayerItem;
        pEntry->m_strFile = file;
        pPlayer->AddItem(pEntry);
    }
    doc->AddShapeParent(pPlayer);
    ASSERT_TRUE(doc->GetKeyFrame(0)->AddShape(new CMediaPlayerByFrame(pPlayer)));
    doc->GetMainMovie()->NumberParentsByFirstUse();
    const std::string project = Save("missing.ziv");

    // The first missing picture is pointed to in another folder; the rest
    // of the questions are cancelled.
    std::vector<std::string> asked;
    CDialog::SetModalDriver([&](CDialog& d) {
        auto* pMissing = dynamic_cast<CCantFindFile*>(&d);
        ASSERT_NE(pMissing, nullptr);
        asked.push_back(S(pMissing->m_strMessage));
        if (asked.size() == 1) {
            qxtest::Choosers().QueuePath(chosen.c_str());
            d.GetDlgItem(CCantFindFile::IDC_BROWSE)->SendMessage(BM_CLICK);
            d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
        } else {
            d.EndDialog(IDCANCEL);
        }
    });
    ASSERT_EQ(Open(Path("missing.ziv"), project), 1) << S(Messages().Last());
    EXPECT_EQ(asked, (std::vector<std::string>{"Can't find image file  first.png",
                                               "Can't find media file  lost.mp3"}));
    auto* pReadShow = dynamic_cast<CShapeSlideShow*>(doc->GetMainMovie()->GetShapeParent(0));
    auto* pReadPlayer = dynamic_cast<CShapeMediaPlayer*>(doc->GetMainMovie()->GetShapeParent(1));
    ASSERT_TRUE(pReadShow && pReadPlayer);
    ASSERT_EQ(pReadShow->GetSlideCount(), 5);
    const std::string moved = Path("moved/");
    struct Expected
    {
        std::string path;
        int missing;
    };
    const Expected slides[] = {{"here.png", 0}, {"moved/first.png", 0}, {moved + "second.png", 0},
                               {"http://example.org/a.jpg", 0}, {"HTTP://example.org/b.jpg", 0}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(S(pReadShow->GetSlidePage(i)->m_strImage), slides[i].path) << i;
        EXPECT_EQ(pReadShow->GetSlidePage(i)->m_bImageMissing, slides[i].missing) << i;
    }
    const Expected entries[] = {{"https://example.org/c.flv", 0}, {moved + "song.mp3", 0}, {"lost.mp3", 1}};
    ASSERT_EQ(pReadPlayer->GetItemCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(S(pReadPlayer->GetItem(i)->m_strFile), entries[i].path) << i;
        EXPECT_EQ(pReadPlayer->GetItem(i)->m_bFileMissing, entries[i].missing) << i;
    }
}

TEST(SlideShowCopies, ACopyIsDeepAndTheSoundModesFollowTheVersion)
{
    CShapeSlideShow show;
    show.m_bLoop = 1;
    CSlidePage* pSlide = Slide("a.jpg", 2);
    pSlide->AddOverlay(MakeOverlay("caption", 1, 2, 30, FALSE));
    pSlide->SetHtml5Transition(new CTransitionHtml5Parameters("Fade"));
    pSlide->m_strImageExportName = "ZC8_SLIDEIMAGE_4";
    show.AddSlide(pSlide);
    std::unique_ptr<CShapeParent> pCopy(show.CloneWithName("copy"));
    auto* p = dynamic_cast<CShapeSlideShow*>(pCopy.get());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(NameOf(*p), "copy");
    EXPECT_EQ(p->m_bLoop, 1);
    ASSERT_EQ(p->GetSlideCount(), 1);
    CSlidePage* pCopied = p->GetSlidePage(0);
    EXPECT_NE(pCopied, pSlide);
    EXPECT_EQ(pCopied->m_nTone, 2);
    EXPECT_TRUE(pCopied->HasHtml5Transition());
    EXPECT_NE(pCopied->GetOverlay(0), pSlide->GetOverlay(0));
    EXPECT_EQ(S(pCopied->GetOverlay(0)->m_strText), "caption");
    // What an export gave the slide is not copied.
    EXPECT_EQ(S(pCopied->m_strImageExportName), "");

    // Version 8 has three sound modes, version 9 two.
    const int eightToNine[][2] = {{0, 0}, {1, 0}, {2, 1}};
    for (const auto& m : eightToNine) {
        show.m_nSoundMode = m[0];
        show.BeforeLeaveVersion8();
        EXPECT_EQ(show.m_nSoundMode, m[1]) << m[0];
    }
    const int nineToEight[][2] = {{0, 1}, {1, 2}};
    for (const auto& m : nineToEight) {
        show.m_nSoundMode = m[0];
        show.BeforeLeaveVersion9();
        EXPECT_EQ(show.m_nSoundMode, m[1]) << m[0];
    }
}

// ---------------------------------------------------------------------------
// Code

TEST(SlideShowCode, ClipEventsNameEachPictureOnceAndPlaceTheCaptions)
{
    CShapeSlideShow show;
    show.m_FontAlias = "Ver\"dana";
    show.m_nTextAlign = 0;
    EXPECT_EQ(show.CountEmbeddedImages(), 0);
    // Two slides of one file: the later one carries the export name, the
    // earlier one finds it.
    CSlidePage* pA = Slide("same.jpg", 4);
    pA->m_strTransition = "0x4013ff40";
    pA->AddOverlay(MakeOverlay("it's \"here\"\r\nnow", 10, 5, 30, TRUE, "http://a.org/'x'"));
    CSlidePage* pB = Slide("same.jpg", 1);
    pB->m_strImageExportName = "ZC8_SLIDEIMAGE_0";
    pB->m_strTransition = "0); evil(";
    CSlidePage* pC = Slide("C:\\pics\\far 'away'.png");
    pC->m_bExternalImage = 1;
    pC->m_strSound = "tune.mp3";
    show.AddSlide(pA);
    show.AddSlide(pB);
    show.AddSlide(pC);
    EXPECT_EQ(show.CountEmbeddedImages(), 1);
    EXPECT_EQ(show.CountEmbeddedSounds(), 0);

    CString text;
    show.WriteAS2ClipEvents(text, 400, 300);
    const std::string expected =
        "onClipEvent(construct){\r\n"
        "width = 400;\r\nheight = 300;\r\n"
        "c = [0xd8d8d8,0xb0b0b0,0x808080,0xf0f0f0,0xffffff];\r\n"
        "s = [2,45, 0.20];\r\n"
        "navigation = 1;\r\nborder = 1;\r\nsoundmode = 0;\r\n"
        "}\r\n"
        "onClipEvent(load){\r\nslides = new Array();\r\ncc = new Array();\r\n"
        "slides.push([0x4013ff40,2,'ZC8_SLIDEIMAGE_0',4,2,0xffffff,,null,[0],0]);\r\n"
        // From the bottom: 300 less the navigation's 19, less 5 and 30.
        "cc.push({x:10, y:246, w:376, h:30, text:'it\\'s \\\"here\\\"\\r\\nnow', cradius:6, line:0x000000, "
        "fill:0xffffff, link:'http://a.org/\\'x\\''});\r\n"
        "slides.push([0x0,2,'ZC8_SLIDEIMAGE_0',4,2,0xffffff,2,null]);\r\n"
        "slides.push([0x4013ff40,2,'far \\'away\\'.png',4,2,0xffffff,0,'tune.mp3']);\r\n"
        "tf = new TextFormat(\"Ver\\\"dana\",16,0x000000,0,0);\r\n"
        "tf.align = 'left';\r\n"
        "setSlides(slides, -1, cc, tf);\r\n"
        "}\r\n";
    EXPECT_EQ(S(text), expected);

    // Without overlays, not looping; a show without slides has only its
    // construct event.
    pA->DeleteAllOverlays();
    show.WriteAS2ClipEvents(text, 400, 300);
    EXPECT_NE(S(text).find("\r\nsetSlides(slides);\r\n}\r\n"), std::string::npos) << S(text);
    EXPECT_EQ(S(text).find("tf ="), std::string::npos);
    CShapeSlideShow empty;
    empty.WriteAS2ClipEvents(text, 100, 100);
    EXPECT_EQ(S(text).find("onClipEvent(load)"), std::string::npos);
}

// The export leaves the slides' lines out of the clip events' text and
// writes their actions itself: they must be the actions the compiler makes
// of the whole text, for every kind of slide, name and number, in every
// version; a show with text overlays is compiled from its text.
TEST(SlideShowCode, WrittenSlideLinesAreTheCompiledOnes)
{
    using Fill = void (*)(CShapeSlideShow&);
    struct Case
    {
        const char* name;
        Fill fill;
        bool bWritten;
    };
    static const Case cases[] = {
        {"no slide", [](CShapeSlideShow&) {}, false},
        {"one slide",
         [](CShapeSlideShow& show) {
             CSlidePage* p = Slide("sky.png");
             p->m_strImageExportName = "ZC8_SLIDEIMAGE_0";
             show.AddSlide(p);
         },
         true},
        {"numbers, transitions, tones and sounds",
         [](CShapeSlideShow& show) {
             const char* const transitions[] = {"0x0", "0xF80FFC00", "0x7fffffff", "0x80000000", "0XFFFFFFFF",
                                                "0x4013ff40", "bad", "0x"};
             const int numbers[] = {0, 1, -1, 7, 255, 256, 65536, -65536, INT_MAX, INT_MIN, INT_MAX - 1};
             for (int i = 0; i < 300; ++i) {
                 CSlidePage* p = Slide(("p" + std::to_string(i % 7) + ".png").c_str(), i % 7 - 1);
                 if (i % 5 != 4)
                     p->m_strImageExportName.Format("ZC8_SLIDEIMAGE_%d", i % 7);
                 p->m_strTransition = transitions[i % 8];
                 p->m_nTransitionTime = numbers[i % 11] == INT_MAX ? 5 : numbers[i % 11];
                 p->m_nSlideDuration = numbers[(i + 3) % 11];
                 p->m_nScaleMode = numbers[(i + 5) % 11];
                 p->m_crBackground = RGB(i, 255 - i, i * 3);
                 if (i % 4 == 1) {
                     p->m_strSound = "tune.mp3";   // external
                 } else if (i % 4 == 2) {
                     p->m_strSound = "song.wav";
                     p->m_bExternalSound = 0;
                     if (i % 8 == 2)
                         p->m_strSoundExportName = "ZC8_SLIDESOUND_0";   // else not embedded: null
                 }
                 show.AddSlide(p);
             }
             show.m_bLoop = 1;
         },
         true},
        {"external names of every kind",
         [](CShapeSlideShow& show) {
             const char* const names[] = {"C:\\pics\\it's \"q\".png", "a\r\nb\tc<d>&e.jpg", "\xC3\x9Cn\xC3\xAF "
                                          "\xE5\x86\x99\xE7\x9C\x9F.gif", "\x7F\x01\x1F.png", "\xFF\xFE.png",
                                          "\\\\server\\share\\x\\\\.png", "/home/u/''.png", "\xF0\x9F\x8E\x9E.png"};
             for (const char* name : names) {
                 CSlidePage* p = Slide(name, 2);
                 p->m_bExternalImage = 1;
                 p->m_strSound = name;
                 show.AddSlide(p);
             }
         },
         true},
        {"pictures the export left out",
         [](CShapeSlideShow& show) {
             show.AddSlide(Slide("gone.png"));
             CSlidePage* p = Slide("here.png");
             p->m_strImageExportName = "ZC8_SLIDEIMAGE_3";
             show.AddSlide(p);
             show.AddSlide(Slide("gone.png"));
         },
         true},
        {"only left-out pictures", [](CShapeSlideShow& show) { show.AddSlide(Slide("gone.png")); }, false},
        {"text overlays",
         [](CShapeSlideShow& show) {
             CSlidePage* p = Slide("x.jpg");
             p->m_bExternalImage = 1;
             p->AddOverlay(MakeOverlay("it's \"here\"\r\n\xC3\xA9t\xC3\xA9", 10, 5, 30, TRUE, "http://a.org/'x'"));
             show.AddSlide(p);
             CSlidePage* q = Slide("y.jpg");
             q->m_bExternalImage = 1;
             show.AddSlide(q);
         },
         false},
    };
    for (const Case& c : cases) {
        CShapeSlideShow show;
        c.fill(show);
        CString text, skeleton;
        show.WriteAS2ClipEvents(text, 320, 240);
        QxWrittenStatements written;
        show.WriteAS2ClipEventActions(skeleton, 320, 240, written);
        ASSERT_EQ(written.write != nullptr, c.bWritten) << c.name;
        if (!c.bWritten)
            EXPECT_EQ(S(skeleton), S(text)) << c.name;
        for (int version = 4; version <= 10; ++version)
            for (const int sourceVersion : {0, 6, 7, 8}) {
                const auto compile = [&](const QxWrittenStatements* pWritten, CSwfActionBuffer& out) {
                    CScriptContext context;
                    context.nVersion = version;
                    context.nSourceVersion = sourceVersion;
                    CSpriteActionScriptCompiler compiler;
                    return pWritten ? compiler.CompileClipActions(skeleton, context, out, *pWritten)
                                    : compiler.CompileClipActions(text, context, out);
                };
                CSwfActionBuffer compiled(version), madeHere(version);
                const int expected = compile(nullptr, compiled);
                EXPECT_EQ(expected, 1) << c.name << " version " << version << " read as " << sourceVersion;
                const int result = compile(c.bWritten ? &written : nullptr, madeHere);
                EXPECT_EQ(result, expected) << c.name << " version " << version << " read as " << sourceVersion;
                EXPECT_EQ(madeHere.m_ClipEventFlags, compiled.m_ClipEventFlags) << c.name << " version " << version;
                const std::vector<BYTE>& a = madeHere.GetBytes();
                const std::vector<BYTE>& b = compiled.GetBytes();
                const auto differ = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
                EXPECT_TRUE(a == b) << c.name << " version " << version << " read as " << sourceVersion
                                    << ": the actions differ from byte " << (differ.first - a.begin()) << " of "
                                    << a.size() << " (" << b.size() << " compiled)";
            }
    }
}

TEST(SlideShowCode, Version9PlaylistLeavesOutWhatIsNoPictureAndPlacesTheCaptions)
{
    CShapeSlideShow show;
    show.m_bLoop = 1;
    show.m_nSoundMode = 1;   // the slide waits for its sound
    CSlidePage* pA = Slide("./pics\\a.jpg", 2);
    pA->m_strImageAsset = "Image_0";
    pA->m_strLabel = "A & 'b'";
    pA->m_strLink = "http://x.org/?a=1&b=2";
    pA->m_strSound = "snd\\it's.mp3";
    pA->m_nOverlayTransition = 2;
    pA->m_nOverlayTransitionTime = 1;
    pA->m_nOverlayDuration = 6;
    pA->AddOverlay(MakeOverlay("<b>", 10, 5, 30, TRUE));
    CSlidePage* pBmp = Slide("picture.bmp");
    show.AddSlide(pA);
    show.AddSlide(pBmp);
    CString text;
    show.WriteAS3Setup(text, 400.7f, 300.2f, "colors = c;");
    const std::string expected =
        "setSize(400,300); \r\n"
        "var s:Array = [2,45, 0.20];\r\n"
        "var c:Array = [0xfcfcfc,0x8399bb,0x8399bb,0xd7dfe9,0xd7dfe9,0xdfe7f1];\r\n"
        "colors = c; \r\n"
        "defaultTextFormat = new TextFormat('Arial',16,0x000000,0,0);\r\n"
        "var plist:XML = <playlist start='0' repeat='true' shuffle='false'>\r\n"
        "  <item label='A &amp; \\'b\\'' link='http://x.org/?a=1&amp;b=2' linktarget='_blank'>\r\n"
        "    <still asset='qx.slideimages.Image_0' bgcolor='0xffffff' scalemode='2' tid='0x4013ff40' ttime='2' "
        "effects='4'/>\r\n"
        "    <audio src='snd/it\\'s.mp3' />\r\n"
        "    <overlays transition='1' timeframe='0,2,4,6'>\r\n"
        "        <overlay x='10' y='265' width='380' height='30' text='&lt;b&gt;' cradius='6' line='0x000000' "
        "fill='0xffffff' />\r\n"
        "    </overlays>\r\n"
        "  </item>\r\n"
        "</playlist>;\r\n"
        "setXMLPlaylist(plist);\r\n";
    EXPECT_EQ(S(text), expected);

    CShapeSlideShow empty;
    text.Empty();
    empty.WriteAS3Setup(text, 100, 100, "");
    EXPECT_EQ(S(text).find("defaultTextFormat"), std::string::npos);
    EXPECT_NE(S(text).find("shuffle='false'>\r\n</playlist>;\r\n"), std::string::npos) << S(text);
}

} // namespace slide_show_test
