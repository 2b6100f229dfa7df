// A project whose open runs out of memory part of the way through (one
// allocation of the open refused, as when a count in the file asks for more
// than there is): the program stays up, says so once, and the document is
// the one it had before, which then saves, and the same file opens when the
// memory is there. The same for an open that fails over a project saved as
// it stands, one only marked modified and one with an edit to undo (the
// first two are written aside and read back, the last kept whole): its
// content, path, modified mark and undo history stay; over a project with
// an edit history, the key frames of plain outlines let the shapes of all
// their versions go while the file is read and have them back after. Every
// open and every edit is chosen from the window's menus.
#include "app/MainFrame.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "actions/ButtonMovieControl.h"
#include "components/ComponentByFrame.h"
#include "components/MediaPlayer.h"
#include "components/MenuItem.h"
#include "components/MenuPopup.h"
#include "components/PlayerItem.h"
#include "components/ShapeMenu.h"
#include "components/ShapeTree.h"
#include "components/SlidePage.h"
#include "components/SlideShow.h"
#include "components/TreeComponentItem.h"
#include "effects/described/CodeTemplates.h"
#include "effects/filters/NativeFilters.h"
#include "model/FrameGroup.h"
#include "model/KeyFrame.h"
#include "media/WavSound.h"
#include "model/ModifiedFrame.h"
#include "model/ShapeByFrame.h"
#include "platform/Dialog.h"
#include "platform/DocCommands.h"
#include "platform/FileDialog.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"
#include "ProjectFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>
#include <string>

using namespace qxtest;

namespace {

// The allocation budget of this thread: while the document reads a file,
// every allocation is counted, and the one numbered t_nFailAt is refused.
// Other threads (the expansion of a compressed file) are not counted.
thread_local const int* t_pReading = nullptr;
thread_local long long t_nAllocations = 0;
thread_local long long t_nFailAt = -1;
thread_local long long t_nAlsoFailAt = -1;   // a second refusal, later in the same open
// What to look at when the allocation numbered t_nLookAt is made (once).
thread_local long long t_nLookAt = -1;
thread_local void (*t_pLook)() = nullptr;

void* CountedAllocation(std::size_t size)
{
    if (t_pReading && *t_pReading && (++t_nAllocations == t_nFailAt || t_nAllocations == t_nAlsoFailAt))
        throw std::bad_alloc();
    if (t_pReading && *t_pReading && t_nAllocations == t_nLookAt && t_pLook) {
        void (*look)() = t_pLook;
        t_pLook = nullptr;
        look();
    }
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

} // namespace

// The sanitizer build of this folder's tests links these replacements too;
// its runtime then sees memory that its own allocation functions handed out
// given back through std::free here, which is the same heap. Its check that
// each kind of allocation is given back by the same kind cannot follow that,
// so it is off for this test binary.
extern "C" const char* __asan_default_options()
{
    return "alloc_dealloc_mismatch=0";
}

void* operator new(std::size_t size)
{
    return CountedAllocation(size);
}

void* operator new[](std::size_t size)
{
    return CountedAllocation(size);
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete[](void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

// The window, its file dialogs answered from the queue.
struct OpenWindow : DocumentWindow
{
    OpenWindow() { CFileDialog::SetResponder([](CFileDialog& dialog) { return Choosers().Answer(dialog); }); }
    ~OpenWindow() { CFileDialog::SetResponder(nullptr); }
    bool SaveAs(const std::string& path, bool bCompressed)
    {
        Doc()->m_bSaveCompressed = bCompressed;
        Choosers().QueuePath(path.c_str());
        return ChooseMenu(ID_FILE_SAVE_AS);
    }
    // File > Open of the path with the allocation numbered failAt (counted
    // while the file is read) refused, none with -1; the allocations the
    // read made.
    long long Open(const std::string& path, long long failAt, long long alsoFailAt = -1)
    {
        if (Doc()->IsModified())
            Messages().QueueAnswer(IDNO);
        Choosers().QueuePath(path.c_str());
        t_nAllocations = 0;
        t_nFailAt = failAt;
        t_nAlsoFailAt = alsoFailAt;
        t_pReading = &Doc()->m_bReading;
        const bool bChosen = ChooseMenu(ID_FILE_OPEN);
        t_pReading = nullptr;
        t_nFailAt = t_nAlsoFailAt = -1;
        EXPECT_TRUE(bChosen);
        return t_nAllocations;
    }
};

// What shows which project the document holds.
struct Shown
{
    std::string path;
    int keyFrames = 0;
    int firstFrameShapes = 0;
    bool operator==(const Shown&) const = default;
};

Shown ShownBy(CZivDoc& doc)
{
    Shown shown;
    shown.path = doc.GetPathName().GetString();
    shown.keyFrames = doc.GetKeyFrameCount();
    shown.firstFrameShapes = doc.GetKeyFrame(0) ? doc.GetKeyFrame(0)->GetShapeCount() : -1;
    return shown;
}

std::ostream& operator<<(std::ostream& out, const Shown& shown)
{
    return out << shown.path << ": " << shown.keyFrames << " key frames, " << shown.firstFrameShapes
               << " shapes in the first";
}

TEST(OpenOutOfMemory, TheFormerProjectStaysAndOneMessageSaysSo)
{
    const std::string folder = TestFolder("open_out_of_memory");
    for (const bool bCompressed : {false, true}) {
        SCOPED_TRACE(bCompressed ? "compressed" : "plain");
        OpenWindow w;
        BuildProject(*w.Doc(), 12, 5);
        const std::string large = folder + (bCompressed ? "/large-gz.ziv" : "/large.ziv");
        ASSERT_TRUE(w.SaveAs(large, bCompressed));
        ASSERT_TRUE(w.ChooseMenu(ID_FILE_NEW));
        BuildProject(*w.Doc(), 3, 2);
        const std::string former = folder + "/former.ziv";
        ASSERT_TRUE(w.SaveAs(former, false));
        const Shown before = ShownBy(*w.Doc());

        // The allocations of an open that has all it asks for (the second
        // one: the first also fills what later opens find made), to refuse
        // one near its start, in the middle of the records and near their
        // end.
        w.Open(large, -1);
        const long long all = w.Open(large, -1);
        ASSERT_EQ(large, ShownBy(*w.Doc()).path);
        ASSERT_TRUE(w.ChooseMenu(ID_FILE_NEW));
        BuildProject(*w.Doc(), 3, 2);
        ASSERT_TRUE(w.SaveAs(former, false));
        ASSERT_EQ(before, ShownBy(*w.Doc()));
        ASSERT_GT(all, 300);

        for (const long long failAt : {1LL, 2LL, all / 20, all / 3, all / 2, all * 3 / 4}) {
            SCOPED_TRACE(failAt);
            Messages().Clear();
            w.Open(large, failAt);
            EXPECT_EQ(1u, Messages().Count()) << Messages().Texts();
            EXPECT_NE(std::string::npos, Messages().Texts().find("Out of memory")) << Messages().Texts();
            EXPECT_EQ(before, ShownBy(*w.Doc()));
            // The document that stayed is whole: it saves, and reads back.
            const std::string again = folder + "/again.ziv";
            ASSERT_TRUE(w.SaveAs(again, false));
            EXPECT_TRUE(ReadBytes(former) == ReadBytes(again));
            ASSERT_TRUE(w.SaveAs(former, false));
        }

        // With the memory there, the same file opens.
        Messages().Clear();
        w.Open(large, -1);
        EXPECT_EQ(0u, Messages().Count()) << Messages().Texts();
        EXPECT_EQ(large, ShownBy(*w.Doc()).path);
        EXPECT_EQ(12, ShownBy(*w.Doc()).keyFrames);
    }
}

// Frame groups in the current movie: one before the first key frame, one
// after the sixth within the first, which holds the key frames between.
void AddFrameGroups(CZivDoc& doc)
{
    CZivMovie* pMovie = doc.GetCurrentMovie();
    auto* pOuter = new CFrameGroup;
    pOuter->SetName("outer");
    pMovie->AddFrameGroup(pOuter, 0);
    auto* pInner = new CFrameGroup;
    pInner->SetName("inner");
    pInner->SetGroup(pOuter);
    pMovie->AddFrameGroup(pInner, 7);
    for (int k = 1; k < 7; ++k)
        pMovie->GetKeyFrame(k)->SetGroup(k < 4 ? pOuter : pInner);
}

// A glow and a gradient glow with its bands on the first definition, a
// frame action on the third key frame and a sound in the library (its file
// in the folder).
void AddEffectsActionsAndSound(CZivDoc& doc, const std::string& folder)
{
    CZivMovie* pMovie = doc.GetCurrentMovie();
    CShapeParent* pDef = pMovie->GetShapeParent(0);
    pDef->AddFilterEffect(new CGlowFilter);
    auto* pGradientGlow = new CGradientGlowFilter;
    for (int b = 0; b < 2; ++b) {
        auto* pBand = new CFilterGradientBand;
        pBand->m_crColor = RGB(200, 50 * b, 0);
        pBand->m_fPosition = b;
        pGradientGlow->AddGradientBand(pBand);
    }
    pDef->AddFilterEffect(pGradientGlow);
    pMovie->GetKeyFrame(2)->AddAction(new CStopMovie);
    const std::string wav = folder + "/beat.wav";
    std::ofstream(wav, std::ios::binary) << "RIFF";
    auto* pSound = new CWavSound(wav.c_str());
    pSound->SetName("beat");
    doc.AddLibSound(pSound);
}

// Components in the first key frame: a menu with a sub-menu, a tree two
// levels deep, a slide show of two slides (its pictures in the folder), one
// with a text and one with a transition, and a media player whose entry has
// a text.
void AddComponents(CZivDoc& doc, const std::string& folder)
{
    const auto place = [&doc](CShapeComponent* pComponent, CComponentByFrame* pShape) {
        doc.AddShapeParent(pComponent);
        pShape->SetXTranslate(10);
        pShape->SetYTranslate(20);
        pShape->SetWidth(120);
        pShape->SetHeight(80);
        EXPECT_TRUE(doc.GetKeyFrame(0)->AddShape(pShape));
    };
    const auto text = [](const char* label) {
        auto* pItem = new CMenuTextItem;
        pItem->m_Label = label;
        return pItem;
    };
    auto* pSubmenu = new CSubmenuPopup;
    pSubmenu->Add(text("Copy"));
    pSubmenu->Add(text("Paste"));
    auto* pMain = new CMainmenuPopup;
    pMain->Add(text("File"));
    pMain->Add(new CMenuPopupItem(pSubmenu));
    auto* pMenu = new CShapeMenu("menu", pMain);
    EXPECT_TRUE(pMenu->AttachVersion9Clip(&doc, TRUE));
    place(pMenu, new CMenuByFrame(pMenu));

    auto* pRoot = new CTreeComponentTreeItem("root", "0");
    auto* pChild = new CTreeComponentTreeItem("child", "1");
    pChild->AddChild(new CTreeComponentTreeItem("leaf", "2"));
    pRoot->AddChild(pChild);
    pRoot->AddChild(new CTreeComponentTreeItem("other", "3"));
    auto* pTree = new CShapeTree("tree", pRoot);
    EXPECT_TRUE(pTree->AttachVersion9Clip(&doc, TRUE));
    place(pTree, new CTreeByFrame(pTree));

    auto* pShow = new CShapeSlideShow;
    pShow->SetName("show");
    EXPECT_TRUE(pShow->AttachVersion9Clip(&doc, FALSE));
    for (int s = 0; s < 2; ++s) {
        const std::string picture = folder + "/slide" + std::to_string(s) + ".png";
        std::filesystem::copy_file(QX_SOURCE_DIR "/tests/data/model/paint_rectangle.png", picture,
                                   std::filesystem::copy_options::overwrite_existing);
        auto* pSlide = new CSlidePage;
        pSlide->m_strImage = picture.c_str();
        if (s == 0) {
            auto* pOverlay = new CTextOverlayItem;
            pOverlay->m_strText = "words";
            pSlide->AddOverlay(pOverlay);
        } else {
            pSlide->SetHtml5Transition(new CTransitionHtml5Parameters("Fade"));
        }
        pShow->AddSlide(pSlide);
    }
    place(pShow, new CSlideShowByFrame(pShow));

    auto* pPlayer = new CShapeMediaPlayer;
    pPlayer->SetName("player");
    auto* pEntry = new CPlayerItem;
    pEntry->m_strFile = "https://example.org/clip.flv";
    auto* pOverlay = new CTextOverlayItem;
    pOverlay->m_strText = "caption";
    pEntry->AddOverlay(pOverlay);
    pPlayer->AddItem(pEntry);
    place(pPlayer, new CMediaPlayerByFrame(pPlayer));
}

// The kept project of the program's sources named, copied into the folder
// with the files of its sounds and bitmaps beside it (a kept WAV or MP3
// file, a small PNG picture), where the copy names them: the read finds
// and reads them, and asks for none. Answers the copy's path.
std::string WithItsMedia(const std::string& name, const std::string& folder)
{
    const std::string source = QX_SOURCE_DIR;
    std::string text = ReadBytes(source + "/fuzz/seeds/" + name);
    const std::string missing = "/qx_missing_media/";
    for (size_t at = text.find(missing); at != std::string::npos; at = text.find(missing, at)) {
        text.replace(at, missing.size(), folder + "/");
        at += folder.size() + 1;
    }
    const std::string copy = folder + "/" + name;
    std::ofstream(copy, std::ios::binary) << text;
    // Each file's name is the line after its tag (the lines end in CR LF).
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("$fi$", 0) != 0 || !std::getline(lines, line))
            continue;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.rfind(folder + "/", 0) == 0)
            line = line.substr(folder.size() + 1);
        if (line.empty())
            continue;
        const std::string extension = std::filesystem::path(line).extension().string();
        const std::string kept = extension == ".wav"   ? "/fuzz/seeds/media/mono8.wav"
                                 : extension == ".mp3" ? "/fuzz/seeds/media/mpeg1.mp3"
                                                       : "/tests/data/model/paint_rectangle.png";
        std::filesystem::copy_file(source + kept, folder + "/" + line,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    return copy;
}

// Memory running out at each allocation of the read in turn (the shapes of
// the key frames among them, before, while and after the frame takes them):
// each time one message, and the former project stays. Under the sanitizers,
// nothing the read made is left behind, and nothing is freed twice. The
// projects read: one built here of the outline kinds with gradients, a
// motion path, skeletons, two scenes, frame groups, filters with their
// bands, a frame action and a library sound, and kept with the program's
// sources: symbols with their glyph holders, bones, clips within clips with
// their sounds, the library's sounds and bitmaps read from their files,
// colour samples, and components (menus, trees, slide shows with their
// slides, media players, widgets). Where the read makes more allocations
// than the sweep's budget, the refusals are spread evenly over it.
TEST(OpenOutOfMemory, ARefusalAnywhereInTheReadLeavesNothingOfIt)
{
    const std::string folder = TestFolder("open_out_of_memory_sweep");
    OpenWindow w;
    BuildProject(*w.Doc(), 12, 5);
    AddComponents(*w.Doc(), folder);
    AddFrameGroups(*w.Doc());
    AddEffectsActionsAndSound(*w.Doc(), folder);
    const std::string built = folder + "/large.ziv";
    ASSERT_TRUE(w.SaveAs(built, false));
    for (const char* tag : {"$gf$", "$glf$", "$ggf$", "$fbd$", "$stm$", "$slb$", "$mpb$", "$spb$", "$trb$", "$tci$",
                            "$shp$", "$th5$", "$toi$", "$pli$"})
        ASSERT_NE(std::string::npos, ReadBytes(built).find(tag)) << tag;
    const std::string seeds = std::string(QX_SOURCE_DIR) + "/fuzz/seeds/";
    // A dialog the read would show is a fault here: it is counted and closed.
    int dialogs = 0;
    CDialog::SetModalDriver([&dialogs](CDialog& dialog) {
        ++dialogs;
        dialog.GetDlgItem(IDCANCEL)->SendMessage(BM_CLICK);
    });
    // The widgets' descriptions are those the program ships.
    CZivApp* pApp = QxGetZivApp();
    ASSERT_TRUE(pApp);
    struct Restored
    {
        CZivApp* pApp;
        CString programFolder = pApp->m_strProgramFolder;
        ~Restored()
        {
            CDialog::SetModalDriver(nullptr);
            pApp->m_strProgramFolder = programFolder;
        }
    } restored{pApp};
    pApp->m_strProgramFolder = QX_SOURCE_DIR "/resources/program";
    for (const std::string& path :
         {built, seeds + "symbols.ziv", seeds + "bones.ziv", WithItsMedia("nested-clips.ziv", folder),
          WithItsMedia("library-media.ziv", folder), WithItsMedia("library-samples.ziv", folder),
          seeds + "widgets.ziv"}) {
        SCOPED_TRACE(path);
        w.Open(path, -1);
        Messages().Clear();
        const long long all = w.Open(path, -1);
        ASSERT_EQ(0u, Messages().Count()) << Messages().Texts();
        ASSERT_EQ(0, dialogs);
        ASSERT_GT(all, 20);
        const Shown opened = ShownBy(*w.Doc());
        const auto former = [&] {
            ASSERT_TRUE(w.ChooseMenu(ID_FILE_NEW));
            BuildProject(*w.Doc(), 3, 2);
            ASSERT_TRUE(w.SaveAs(folder + "/former.ziv", false));
        };
        former();
        const Shown before = ShownBy(*w.Doc());
        long long failed = 0;
        constexpr long long kBudget = 4000;
        const long long step = (all + kBudget - 1) / kBudget;
        for (long long failAt = 1; failAt <= all; failAt += step) {
            SCOPED_TRACE(failAt);
            Messages().Clear();
            w.Open(path, failAt);
            // Where the read had another way (a file's bytes read in
            // smaller pieces), the whole project opened without a word.
            if (Messages().Count() == 0) {
                ASSERT_EQ(opened, ShownBy(*w.Doc()));
                former();
                continue;
            }
            ++failed;
            ASSERT_EQ(1u, Messages().Count()) << Messages().Texts();
            ASSERT_EQ(before, ShownBy(*w.Doc()));
        }
        EXPECT_GT(failed, all / step / 2);
        EXPECT_EQ(0, dialogs);
    }
}

constexpr UINT kFlipHorizontally = 32811, kDeleteObjects = 32796, kEditUndo = 57643;

// A project of 40 key frames saved as large.ziv in the folder (and, asked
// for, the same file cut off in the middle of its records as damaged.ziv),
// then opened twice: the allocations of an open that has all it asks for
// (the second one: the first also fills what later opens find made); 0
// when it could not be saved.
long long SaveLargeProject(OpenWindow& w, const std::string& folder, bool bDamagedToo)
{
    BuildProject(*w.Doc(), 40, 5);
    const std::string large = folder + "/large.ziv";
    if (!w.SaveAs(large, false))
        return 0;
    if (bDamagedToo) {
        const std::string bytes = ReadBytes(large);
        std::ofstream out(folder + "/damaged.ziv", std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size() / 2));
    }
    w.Open(large, -1);
    return w.Open(large, -1);
}

TEST(OpenOutOfMemory, AFailedOpenOverAProjectLeavesItsContentPathMarkAndHistory)
{
    const std::string folder = TestFolder("failed_open_over_project");
    OpenWindow w;
    // The file that fails: one that runs out of memory half way through its
    // read, and the same file cut off in the middle of its records.
    const std::string large = folder + "/large.ziv", damaged = folder + "/damaged.ziv";
    const long long all = SaveLargeProject(w, folder, true);
    ASSERT_GT(all, 0);
    // What the damaged file's open tells over an empty project.
    ASSERT_TRUE(w.ChooseMenu(ID_FILE_NEW));
    Messages().Clear();
    w.Open(damaged, -1);
    const size_t damagedMessages = Messages().Count();
    ASSERT_GE(damagedMessages, 1u);

    enum class Former { kSaved, kMarkedModified, kEdited };
    for (const Former former : {Former::kSaved, Former::kMarkedModified, Former::kEdited}) {
        for (const bool bOutOfMemory : {true, false}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(former)) + (bOutOfMemory ? " out of memory" : " damaged"));
            ASSERT_TRUE(w.ChooseMenu(ID_FILE_NEW));
            BuildProject(*w.Doc(), 6, 3);
            const std::string path = folder + "/former.ziv";
            ASSERT_TRUE(w.SaveAs(path, false));
            const std::string saved = ReadBytes(path);
            w.Frame()->SetCurrentKeyFrame(2, 0, 1, 0, 1, 1, 0);
            if (former == Former::kMarkedModified)
                w.Doc()->SetModifiedFlag(TRUE);
            if (former == Former::kEdited) {
                w.Doc()->GetKeyFrame(2)->GetShape(0)->Select();
                w.Frame()->UpdateSelectionState();
                ASSERT_TRUE(w.ChooseMenu(kFlipHorizontally));
                ASSERT_TRUE(w.Doc()->IsModified());
            }
            const bool bModified = w.Doc()->IsModified();
            const int undos = w.Doc()->GetKeyFrame(2)->GetUndoCount();
            ASSERT_EQ(2, w.Frame()->m_nCurrentKeyFrame);

            Messages().Clear();
            // The open asks whether to save the modified project first: no.
            w.Open(bOutOfMemory ? large : damaged, bOutOfMemory ? all / 2 : -1);
            // The question, when modified, and what the failure tells.
            EXPECT_EQ((bModified ? 1u : 0u) + (bOutOfMemory ? 1u : damagedMessages), Messages().Count())
                << Messages().Texts();
            if (bOutOfMemory)
                EXPECT_NE(std::string::npos, Messages().Texts().find("Out of memory")) << Messages().Texts();
            EXPECT_EQ(path, std::string(w.Doc()->GetPathName().GetString()));
            EXPECT_EQ(bModified, static_cast<bool>(w.Doc()->IsModified()));
            ASSERT_EQ(6, w.Doc()->GetKeyFrameCount());
            EXPECT_EQ(undos, w.Doc()->GetKeyFrame(2)->GetUndoCount());
            EXPECT_EQ(2, w.Frame()->m_nCurrentKeyFrame);
            // The edit is still there to undo, and undone the project is the
            // one saved.
            if (former == Former::kEdited)
                ASSERT_TRUE(w.ChooseMenu(kEditUndo));
            const std::string again = folder + "/again.ziv";
            ASSERT_TRUE(w.SaveAs(again, false));
            EXPECT_TRUE(ReadBytes(again) == saved);
        }
    }
}

// The shapes of the former first key frame (nothing to undo) and third
// (edited) while the file is read, its versions' among them: they are the
// same objects, set aside.
thread_local CKeyFrame* t_pPlain = nullptr;
thread_local CKeyFrame* t_pEdited = nullptr;
thread_local int t_nShapesWhileRead[3] = {-1, -1, -1};

// Every version of the key frame's history: its label and edit number, and
// each shape's definition, place and points.
std::string VersionsOf(const CKeyFrame& frame)
{
    std::ostringstream text;
    for (int m = 0; m < frame.GetModCount(); ++m) {
        const CModifiedFrame* pMod = frame.GetMod(m);
        text << (pMod == frame.GetCurrentMod() ? "* " : "  ") << pMod->m_strLabel.GetString() << " "
             << pMod->m_nEditNumber << ":";
        for (int i = 0; i < pMod->GetShapeCount(); ++i) {
            const ShapeByFrame* pShape = pMod->GetShape(i);
            text << " [" << pShape->GetParentShape() << " " << pShape->m_fX << "," << pShape->m_fY;
            for (int v = 0; v < pShape->GetVertexCount(); ++v)
                text << " " << pShape->GetVertex(v)->GetX() << "," << pShape->GetVertex(v)->GetY();
            text << "]";
        }
        text << "\n";
    }
    return text.str();
}

// A failed open over a project with an edit history (and over one whose
// clipboard holds a copy, one with a sound in its library, one whose last
// edit was undone, one whose edit deleted the key frame's shape, and one of
// many key frames): while the file is read, the key frames hold none of
// their shapes, those of the edited one's versions included (they wait in a
// file aside); after the failure every shape is back in its version, the
// copy and the sound are the ones there were, the edit still undoes and
// redoes, and undone the project is the one saved, under its path and
// modified mark. A key frame of outlines with skeletons stays whole.
TEST(OpenOutOfMemory, AFailedOpenOverAnEditedProjectLetsItsPlainKeyFramesGoAndGivesThemBack)
{
    const std::string folder = TestFolder("failed_open_over_edited");
    OpenWindow w;
    const std::string large = folder + "/large.ziv", damaged = folder + "/damaged.ziv";
    const long long all = SaveLargeProject(w, folder, true);
    ASSERT_GT(all, 0);
    constexpr UINT kEditCopy = 57634, kEditRedo = 57644;
    ASSERT_GT(all / 3, 100);

    // A key frame of one outline is let go; one that holds an outline with
    // a skeleton stays whole.
    struct Case
    {
        const char* name;
        bool bOutOfMemory;
        bool bCopied;
        bool bSound;
        bool bUndone;   // the edit undone before the open: a redo waits
        UINT edit;      // the edit chosen from the menus
        int nFrames;
        int nShapes;
        int nShapesWhileRead;   // of each key frame and of each version
    };
    // The shapes of 2,000 key frames take more than the written file's block
    // of 1 MB, which is written out as it fills.
    constexpr int kManyFrames = 2000;
    for (const Case& c :
         {Case{"damaged", false, false, false, false, kFlipHorizontally, 6, 1, 0},
          Case{"out of memory", true, false, false, false, kFlipHorizontally, 6, 1, 0},
          Case{"damaged, with a copy", false, true, false, false, kFlipHorizontally, 6, 1, 0},
          Case{"out of memory, with a library sound", true, false, true, false, kFlipHorizontally, 6, 1, 0},
          Case{"out of memory, the edit undone", true, false, false, true, kFlipHorizontally, 6, 1, 0},
          Case{"out of memory, the shape deleted (an empty version)", true, false, false, false, kDeleteObjects, 6,
               1, 0},
          Case{"out of memory, many key frames", true, false, false, false, kFlipHorizontally, kManyFrames, 1, 0},
          Case{"damaged, with skeletons", false, false, false, false, kFlipHorizontally, 6, 3, 3}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(w.ChooseMenu(ID_FILE_NEW));
        BuildProject(*w.Doc(), c.nFrames, c.nShapes);
        CSwfSound* pSound = nullptr;
        if (c.bSound) {
            const std::string wav = folder + "/beat.wav";
            std::ofstream(wav, std::ios::binary) << "RIFF";
            pSound = new CWavSound(wav.c_str());
            pSound->SetName("beat");
            ASSERT_TRUE(w.Doc()->AddLibSound(pSound));
        }
        const std::string path = folder + "/former.ziv";
        ASSERT_TRUE(w.SaveAs(path, false));
        const std::string saved = ReadBytes(path);
        if (c.nFrames == kManyFrames)
            ASSERT_GT(saved.size(), 1200000u);
        w.Frame()->SetCurrentKeyFrame(2, 0, 1, 0, 1, 1, 0);
        w.Doc()->GetKeyFrame(2)->GetShape(0)->Select();
        w.Frame()->UpdateSelectionState();
        if (c.bCopied)
            ASSERT_TRUE(w.ChooseMenu(kEditCopy));
        ASSERT_TRUE(w.ChooseMenu(c.edit));
        ASSERT_TRUE(w.Doc()->IsModified());
        if (c.edit == kDeleteObjects)
            ASSERT_EQ(0, w.Doc()->GetKeyFrame(2)->GetShapeCount());
        if (c.bUndone)
            ASSERT_TRUE(w.ChooseMenu(kEditUndo));
        const int undos = w.Doc()->GetKeyFrame(2)->GetUndoCount();
        const int redos = w.Doc()->GetKeyFrame(2)->GetRedoCount();
        ASSERT_EQ(c.bUndone ? 0 : 1, undos);
        ASSERT_EQ(c.bUndone ? 1 : 0, redos);
        const std::string versions = VersionsOf(*w.Doc()->GetKeyFrame(2));
        ASSERT_EQ(2, w.Doc()->GetKeyFrame(2)->GetModCount()) << versions;
        const int copied = w.Doc()->GetCurrentMovie()->GetWorkShapeCount();
        if (c.bCopied)
            EXPECT_GT(copied, 0);
        CKeyFrame* const pPlain = w.Doc()->GetKeyFrame(0);
        CKeyFrame* const pEdited = w.Doc()->GetKeyFrame(2);

        // A third of the way through the read, how many shapes each holds.
        t_pPlain = pPlain;
        t_pEdited = pEdited;
        t_nShapesWhileRead[0] = t_nShapesWhileRead[1] = t_nShapesWhileRead[2] = -1;
        t_nLookAt = all / 3;
        t_pLook = [] {
            t_nShapesWhileRead[0] = t_pPlain->GetShapeCount();
            t_nShapesWhileRead[1] = t_pEdited->GetMod(0)->GetShapeCount();
            t_nShapesWhileRead[2] = t_pEdited->GetMod(1)->GetShapeCount();
        };
        Messages().Clear();
        w.Open(c.bOutOfMemory ? large : damaged, c.bOutOfMemory ? all / 2 : -1);
        t_nLookAt = -1;
        t_pLook = nullptr;
        for (const int shapes : t_nShapesWhileRead)
            EXPECT_EQ(c.nShapesWhileRead, shapes);

        EXPECT_EQ(path, std::string(w.Doc()->GetPathName().GetString()));
        EXPECT_TRUE(w.Doc()->IsModified());
        ASSERT_EQ(c.nFrames, w.Doc()->GetKeyFrameCount());
        EXPECT_EQ(pPlain, w.Doc()->GetKeyFrame(0));
        EXPECT_EQ(c.nShapes, w.Doc()->GetKeyFrame(0)->GetShapeCount());
        EXPECT_EQ(pEdited, w.Doc()->GetKeyFrame(2));
        EXPECT_EQ(undos, w.Doc()->GetKeyFrame(2)->GetUndoCount());
        EXPECT_EQ(redos, w.Doc()->GetKeyFrame(2)->GetRedoCount());
        EXPECT_EQ(versions, VersionsOf(*w.Doc()->GetKeyFrame(2)));
        EXPECT_EQ(2, w.Frame()->m_nCurrentKeyFrame);
        EXPECT_EQ(copied, w.Doc()->GetCurrentMovie()->GetWorkShapeCount());
        EXPECT_EQ(pSound ? 1 : 0, w.Doc()->GetLibSoundCount());
        if (pSound)
            EXPECT_EQ(pSound, w.Doc()->GetLibSound(0));
        // Undo (or, after an undo, redo), then the other way and undo again:
        // undone, the project is the one saved.
        ASSERT_TRUE(w.ChooseMenu(c.bUndone ? kEditRedo : kEditUndo));
        ASSERT_TRUE(w.ChooseMenu(c.bUndone ? kEditUndo : kEditRedo));
        EXPECT_EQ(undos, w.Doc()->GetKeyFrame(2)->GetUndoCount());
        if (!c.bUndone)
            ASSERT_TRUE(w.ChooseMenu(kEditUndo));
        const std::string again = folder + "/again.ziv";
        ASSERT_TRUE(w.SaveAs(again, false));
        EXPECT_TRUE(ReadBytes(again) == saved);
    }
}

// The shapes let go over a project with an edit history cannot be read
// back (the memory runs out again): their file stays and the message names
// it, and the document is no longer the project's file, so that a save does
// not write the project without them over it.
TEST(OpenOutOfMemory, ShapesThatCannotBeReadBackStayInTheirFileAside)
{
    const std::string folder = TestFolder("former_shapes_not_read_back");
    OpenWindow w;
    const std::string large = folder + "/large.ziv";
    const long long all = SaveLargeProject(w, folder, false);
    ASSERT_GT(all, 0);
    ASSERT_TRUE(w.ChooseMenu(ID_FILE_NEW));
    BuildProject(*w.Doc(), 6, 1);
    const std::string path = folder + "/former.ziv";
    ASSERT_TRUE(w.SaveAs(path, false));
    const std::string saved = ReadBytes(path);
    w.Frame()->SetCurrentKeyFrame(2, 0, 1, 0, 1, 1, 0);
    w.Doc()->GetKeyFrame(2)->GetShape(0)->Select();
    w.Frame()->UpdateSelectionState();
    ASSERT_TRUE(w.ChooseMenu(kFlipHorizontally));

    // The allocations of a failed open over it, whose last ones read the
    // shapes back (the project comes back as it was), to refuse one of them.
    const long long withReadBack = w.Open(large, all / 2);
    ASSERT_EQ(path, std::string(w.Doc()->GetPathName().GetString()));
    ASSERT_EQ(1, w.Doc()->GetKeyFrame(0)->GetShapeCount());

    Messages().Clear();
    // The question (save the edited project? no), the failure, the shapes.
    w.Open(large, all / 2, withReadBack - 2);
    ASSERT_EQ(3u, Messages().Count()) << Messages().Texts();
    EXPECT_NE(std::string::npos, Messages().Texts().find("Out of memory")) << Messages().Texts();
    const std::string told = Messages().Last().GetString();
    const size_t at = told.rfind("\r\n");
    ASSERT_NE(std::string::npos, at) << told;
    const std::string aside = told.substr(at + 2);
    EXPECT_FALSE(ReadBytes(aside).empty()) << aside;
    EXPECT_EQ("", std::string(w.Doc()->GetPathName().GetString()));
    EXPECT_TRUE(w.Doc()->IsModified());
    EXPECT_EQ(saved, ReadBytes(path));
    std::remove(aside.c_str());
}

// The former project, written aside, cannot be read back either (the memory
// runs out again): the file written aside stays and the message names it,
// and the document, empty now, is no longer the project's file, so that a
// save does not write the empty project over it. The file aside opens.
TEST(OpenOutOfMemory, AFormerProjectThatCannotBeReadBackStaysInItsFileAside)
{
    const std::string folder = TestFolder("former_project_not_read_back");
    OpenWindow w;
    const std::string large = folder + "/large.ziv";
    const long long all = SaveLargeProject(w, folder, false);
    ASSERT_GT(all, 0);
    ASSERT_TRUE(w.ChooseMenu(ID_FILE_NEW));
    BuildProject(*w.Doc(), 6, 3);
    const std::string path = folder + "/former.ziv";
    ASSERT_TRUE(w.SaveAs(path, false));
    const std::string saved = ReadBytes(path);
    // The allocations of reading the former project, to refuse one in the
    // middle of its read back.
    const long long formerAll = w.Open(path, -1);
    ASSERT_EQ(path, std::string(w.Doc()->GetPathName().GetString()));

    Messages().Clear();
    w.Open(large, all / 2, all / 2 + formerAll / 2);
    ASSERT_EQ(2u, Messages().Count()) << Messages().Texts();
    const std::string told = Messages().Last().GetString();
    const size_t at = told.find("\r\n");
    ASSERT_NE(std::string::npos, at) << told;
    const std::string aside = told.substr(at + 2);
    EXPECT_EQ(saved, ReadBytes(aside)) << aside;
    EXPECT_EQ("", std::string(w.Doc()->GetPathName().GetString()));
    EXPECT_TRUE(w.Doc()->IsModified());
    EXPECT_EQ(saved, ReadBytes(path));

    // The file aside opens as the project it was.
    Messages().Clear();
    w.Open(aside, -1);
    EXPECT_EQ(1u, Messages().Count()) << Messages().Texts();   // the question: save the empty one? no
    ASSERT_EQ(6, w.Doc()->GetKeyFrameCount());
    const std::string again = folder + "/again.ziv";
    ASSERT_TRUE(w.SaveAs(again, false));
    EXPECT_TRUE(ReadBytes(again) == saved);
    std::remove(aside.c_str());
}

} // namespace
