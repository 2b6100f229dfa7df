// Import SWF as an editable movie that runs out of memory part of the way
// (one allocation of the import refused, at each allocation in turn): the
// program stays up, says so once, and the project is the one it had: its
// key frames with their versions, undo and redo, names and tweens, its
// definitions, fonts, bitmaps, sounds and glyph holders, its stage and its
// modified mark. With the memory there, the same file imports.
#include "app/SwfImportDlgs.h"
#include "model/KeyFrame.h"
#include "model/ModifiedFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeByFrame.h"
#include "model/ZivMovie.h"
#include "platform/FileDialog.h"
#include "platform/MessagePump.h"
#include "support/MessageLog.h"
#include "support/PaletteWindow.h"
#include "support/ProgramWindow.h"
#include "support/SwfFixture.h"
#include "support/ToolButtons.h"
#include "text/fonts/ShapeFont.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QTemporaryDir>

#include <dlfcn.h>

#include <cstdlib>
#include <fstream>
#include <new>
#include <sstream>
#include <string>

using qxtest::Messages;
using qxtest::SwfFixture;

namespace swf_import_out_of_memory_test {
namespace {

// The allocation budget of this thread: while the import runs (the main
// window's flag), every allocation that the program's own code makes is
// counted, and the one numbered t_nFailAt is refused. Not counted: those of
// the toolkit's libraries (its widgets painting the report, for one), and
// any made while the report lets the window's events through: they run
// inside the toolkit's dispatch, which no import can take back.
thread_local const BOOL* t_pImporting = nullptr;
thread_local long long t_nAllocations = 0;
thread_local long long t_nFailAt = -1;

// Whether the code at the address is this program's (its executable), not
// a shared library's.
bool IsProgramCode(const void* pCaller)
{
    static const void* const pProgram = [] {
        Dl_info info{};
        return dladdr(reinterpret_cast<const void*>(&IsProgramCode), &info) ? info.dli_fbase : nullptr;
    }();
    Dl_info info{};
    return dladdr(pCaller, &info) && info.dli_fbase == pProgram;
}

void* CountedAllocation(std::size_t size, const void* pCaller)
{
    if (t_pImporting && *t_pImporting && !QxIsPumpingMessages() && IsProgramCode(pCaller)
        && ++t_nAllocations == t_nFailAt)
        throw std::bad_alloc();
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

} // namespace
} // namespace swf_import_out_of_memory_test

using swf_import_out_of_memory_test::CountedAllocation;

// The sanitizer build links these replacements too; its runtime then sees
// memory that its own allocation functions handed out given back through
// std::free here, which is the same heap, so its check that each kind of
// allocation is given back by the same kind is off for this test binary.
extern "C" const char* __asan_default_options()
{
    return "alloc_dealloc_mismatch=0";
}

void* operator new(std::size_t size)
{
    return CountedAllocation(size, __builtin_return_address(0));
}

void* operator new[](std::size_t size)
{
    return CountedAllocation(size, __builtin_return_address(0));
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

namespace swf_import_out_of_memory_test {
namespace {

constexpr UINT kImportSwf = 635, kImportsButton = 1461;
constexpr UINT kFlipHorizontally = 32811, kEditUndo = 57643, kEditRedo = 57644;

// A small movie of most of what an import makes: a drawn shape, a bitmap
// fill, a sound, an embedded font with its text, a morph, a sprite, a frame
// label and a frame script, over three frames.
std::vector<BYTE> SmallMovie()
{
    SwfFixture swf;
    swf.Lossless2Argb(1, 2, 2, SwfFixture::Bytes(2 * 2 * 4, 200));
    swf.DefineSound(2, 2, 1152, SwfFixture::Mp3Frame(0x11));
    swf.StartSound(2);
    swf.RectangleShape(3, 0, 0, 400, 300, 0x00FF00FF);
    swf.RectangleShape(4, 0, 0, 60, 40, 0xFFFFFFFF, false, 0, 1);
    swf.Font2(5, "Sans", {{'A', SwfFixture::GlyphOutline({{0, 0}, {600, 0}, {300, -700}})}}, false, false, 1);
    SwfFixture::TextRecord style;
    style.fontId = 5;
    style.height = 240;
    style.bColor = true;
    style.rgba = 0xC80000FF;
    SwfFixture::TextRecord glyphs;
    glyphs.glyphs = {{0, 200}};
    swf.Text(33, 6, {style, glyphs});
    SwfFixture::Morph morph;
    morph.start = {{0, 0}, {400, 0}, {400, 400}, {0, 400}};
    morph.end = {{0, 0}, {800, 0}, {800, 800}, {0, 800}};
    swf.MorphShape(46, 7, morph);
    swf.SpriteShowing(8, 3);
    swf.FrameLabel("first");
    swf.Place(1, 3, 1000, 1000);
    swf.Place(2, 4, 200, 200);
    swf.Place(3, 6, 300, 300);
    swf.PlaceRatio(4, 7, 0);
    swf.Place(5, 8, 500, 500);
    swf.DoAction({0x07, 0x00});   // stop, end
    swf.ShowFrame();
    swf.Place(1, 0, 2000, 1000);
    swf.PlaceRatio(4, 0, 65535);
    swf.ShowFrame();
    swf.ShowFrame();
    swf.End();
    return swf.File(true, 11000, 8000, 0x0C80, 3);
}

class SwfImportOutOfMemory : public qxtest::PaletteWindowTest
{
protected:
    // The drawer's Import SWF button, the editable mode, the file and the
    // folder; the allocation numbered failAt of the import refused (none
    // with -1). Answers the allocations the import made.
    long long Import(const std::string& file, long long failAt)
    {
        CFileDialog::SetResponder([file](CFileDialog& d) {
            d.SetPathName(file.c_str());
            return IDOK;
        });
        const CString folder = (m_dir.path().toStdString() + "/extracted").c_str();
        CDialog::SetModalDriver([folder](CDialog& d) {
            if (dynamic_cast<CImportSwfWarningsDlg*>(&d)) {
                d.GetDlgItem(CImportSwfWarningsDlg::IDC_AS_EDITABLE)->SendMessage(BM_CLICK);
                d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
            } else if (dynamic_cast<CImportedSwfFolder*>(&d)) {
                d.SetDlgItemText(CImportedSwfFolder::IDC_FOLDER, folder);
                d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
            } else {
                d.EndDialog(IDOK);
            }
        });
        CToolbarBtn* pImports = m_pPalette->GetButton(kImportsButton);
        EXPECT_NE(pImports, nullptr);
        if (!pImports)
            return 0;
        qxtest::OpenDrawerByMark(pImports);
        QAction* pSwf = f->m_pSubToolBar ? qxtest::FindBarButton(f->m_pSubToolBar, kImportSwf) : nullptr;
        EXPECT_NE(pSwf, nullptr);
        if (!pSwf)
            return 0;
        // What the windows and dialogs closed before left to delete goes
        // first: only the import's own allocations are counted.
        qxtest::PumpEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        t_nAllocations = 0;
        t_nFailAt = failAt;
        t_pImporting = &f->m_bSwfImportRunning;
        pSwf->trigger();
        qxtest::PumpEvents();
        t_pImporting = nullptr;
        t_nFailAt = -1;
        f->CloseSwfImportProgress();
        return t_nAllocations;
    }

    std::string Write(const std::string& name, const std::vector<BYTE>& bytes)
    {
        const std::string path = m_dir.path().toStdString() + "/" + name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    // A rectangle of the definition, at x, in the key frame.
    static NSidedByFrame* AddRectangle(CKeyFrame* pFrame, NSidedShape* pDef, float x)
    {
        auto* pShape = new NSidedByFrame(pDef, RGB(10, 200, 30), 2, RGB(0, 0, 0), TRUE);
        pShape->SetXTranslate(x);
        for (auto [vx, vy] : {std::pair{0, 0}, {100, 0}, {100, 50}, {0, 50}})
            pShape->AddLineVertex(static_cast<float>(vx), static_cast<float>(vy), 0);
        pFrame->AddShape(pShape);
        return pShape;
    }

    QTemporaryDir m_dir;
};

// The project as the import may change it, objects by their identity.
std::string Described(CZivDoc& doc)
{
    std::ostringstream text;
    CZivMovie* pMovie = doc.GetCurrentMovie();
    text << "stage " << doc.m_nMovieWidth << "x" << doc.m_nMovieHeight << " at " << doc.m_nFrameRate
         << (doc.IsModified() ? ", modified\n" : "\n");
    for (int k = 0; k < pMovie->GetKeyFrameCount(); ++k) {
        const CKeyFrame* pFrame = pMovie->GetKeyFrame(k);
        if (!pFrame) {
            text << "none\n";
            continue;
        }
        text << "frame " << pFrame << " '" << pFrame->GetUserName().GetString() << "' tweens "
             << pFrame->GetStoredTweens() << " sounds " << pFrame->GetSoundCount() << " actions "
             << pFrame->GetActionCount() << " undo " << pFrame->GetUndoCount() << " redo "
             << pFrame->GetRedoCount() << "\n";
        for (int m = 0; m < pFrame->GetModCount(); ++m) {
            const CModifiedFrame* pMod = pFrame->GetMod(m);
            text << "  " << pMod << " " << pMod->m_strLabel.GetString() << " " << pMod->m_bGlobal << ":";
            for (int i = 0; i < pMod->GetShapeCount(); ++i) {
                const ShapeByFrame* pShape = pMod->GetShape(i);
                text << " [" << pShape->GetParentShape() << " " << pShape->m_fX << "," << pShape->m_fY;
                for (int v = 0; v < pShape->GetVertexCount(); ++v)
                    text << " " << pShape->GetVertex(v)->GetX() << "," << pShape->GetVertex(v)->GetY();
                text << "]";
            }
            text << "\n";
        }
    }
    text << "definitions";
    for (int i = 0; i < pMovie->GetShapeParentCount(); ++i)
        text << " " << pMovie->GetShapeParent(i);
    text << "\nglyph definitions " << pMovie->GetCharGlyphParentCount() << " " << pMovie->GetSymbolGlyphParentCount()
         << " holders " << pMovie->GetGlyphHolderCount() << " bitmaps " << pMovie->GetShapeBitmapCount()
         << " sounds " << pMovie->GetSoundCount() << "\nfonts";
    for (int i = 0; i < pMovie->GetShapeFontCount(); ++i)
        text << " " << pMovie->GetShapeFont(i) << " of " << pMovie->GetShapeFont(i)->GetGlyphCount();
    return text.str();
}

// What the import made of the project: its key frames and the shapes of
// each, its definitions.
std::string Counted(CZivDoc& doc)
{
    std::ostringstream text;
    CZivMovie* pMovie = doc.GetCurrentMovie();
    for (int k = 0; k < pMovie->GetKeyFrameCount(); ++k)
        text << (pMovie->GetKeyFrame(k) ? pMovie->GetKeyFrame(k)->GetShapeCount() : -1) << " ";
    text << "in frames, " << pMovie->GetShapeParentCount() << " definitions";
    return text.str();
}

TEST_F(SwfImportOutOfMemory, ARefusalAnywhereInTheImportLeavesTheProjectAsItWas)
{
    const std::string file = Write("small.swf", SmallMovie());
    // The project the import goes over: two key frames with a shape each,
    // the first with an edit to undo and one undone (a redo waits), not
    // modified; the import goes from the first on.
    const auto buildFormer = [this] {
        OpenWindow();
        CZivMovie* pMovie = Doc()->GetCurrentMovie();
        auto* pFirst = new NSidedShape("S1", TRUE);
        auto* pSecond = new NSidedShape("S2", TRUE);
        Doc()->AddShapeParent(pFirst);
        Doc()->AddShapeParent(pSecond);
        NSidedByFrame* pShape = AddRectangle(pMovie->GetKeyFrame(0), pFirst, 10);
        Doc()->AppendNewKeyFrame();
        AddRectangle(pMovie->GetKeyFrame(1), pSecond, 20);
        Doc()->GetMainMovie()->NumberParentsByFirstUse();
        f->SetCurrentKeyFrame(0, 0, 1, 0, 1, 1, 0);
        pShape->Select();
        f->UpdateSelectionState();
        ASSERT_TRUE(m_w->ChooseMenu(kFlipHorizontally));
        pMovie->GetKeyFrame(0)->GetShape(0)->Select();
        f->UpdateSelectionState();
        ASSERT_TRUE(m_w->ChooseMenu(kFlipHorizontally));
        ASSERT_TRUE(m_w->ChooseMenu(kEditUndo));
        ASSERT_EQ(1, pMovie->GetKeyFrame(0)->GetUndoCount());
        ASSERT_EQ(1, pMovie->GetKeyFrame(0)->GetRedoCount());
        Doc()->SetModifiedFlag(FALSE);
    };
    // What an import with all the memory it asks for makes of it, and how
    // many allocations it takes.
    buildFormer();
    const long long all = Import(file, -1);
    ASSERT_EQ(0u, Messages().Count()) << Messages().Texts();
    const std::string imported = Counted(*Doc());
    ASSERT_GT(Doc()->GetCurrentMovie()->GetShapeParentCount(), 6) << imported;
    ASSERT_GT(all, 200);

    // The memory running out at each allocation in turn: one message and
    // the project as it was, the open file's tags untouched; or, where the import had another way (a
    // smaller buffer, a slower path), all of it imported without a word.
    buildFormer();
    std::string before = Described(*Doc());
    int failed = 0;
    for (long long failAt = 1; failAt <= all; ++failAt) {
        SCOPED_TRACE(failAt);
        Messages().Clear();
        Import(file, failAt);
        if (Messages().Count() == 0) {
            ASSERT_EQ(imported, Counted(*Doc()));
            buildFormer();
            before = Described(*Doc());
            continue;
        }
        ++failed;
        ASSERT_EQ(1u, Messages().Count()) << Messages().Texts();
        // "Out of memory", or the expansion's own word for it.
        const std::string told = Messages().Last().GetString();
        ASSERT_TRUE(told == "Out of memory" || told == "Zlib data error : insufficient memory") << told;
        ASSERT_EQ(before, Described(*Doc()));
    }
    EXPECT_GT(failed, all / 2);

    // The history is whole: the redo and the undo still go.
    CZivMovie* pMovie = Doc()->GetCurrentMovie();
    f->SetCurrentKeyFrame(0, 0, 1, 0, 1, 1, 0);
    ASSERT_TRUE(m_w->ChooseMenu(kEditRedo));
    EXPECT_EQ(2, pMovie->GetKeyFrame(0)->GetUndoCount());
    ASSERT_TRUE(m_w->ChooseMenu(kEditUndo));
    ASSERT_TRUE(m_w->ChooseMenu(kEditUndo));
    EXPECT_EQ(0, pMovie->GetKeyFrame(0)->GetUndoCount());

    // With the memory there, the file imports over it.
    Messages().Clear();
    Import(file, -1);
    EXPECT_EQ(0u, Messages().Count()) << Messages().Texts();
    EXPECT_EQ(imported, Counted(*Doc()));
    EXPECT_EQ(CString("Import SWF"), pMovie->GetKeyFrame(0)->GetCurrentMod()->m_strLabel);
}

} // namespace
} // namespace swf_import_out_of_memory_test
