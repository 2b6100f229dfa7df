// The trace image commands of the File menu: Display Trace Image loads a
// bitmap only, Clear Trace Image takes it away, and both are closed while
// the movie plays and in bones mode.
#include "app/MainFrame.h"
#include "app/TopToolBar.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ZivMovie.h"
#include "platform/CmdTarget.h"
#include "platform/Dib.h"
#include "platform/DocTemplate.h"
#include "platform/FileDialog.h"
#include "app/DocumentCommandFixture.h"
#include "support/CanvasWindowFixture.h"
#include "support/MessageLog.h"
#include "view/DibSurface.h"
#include "view/ZivView.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr UINT kDisplayTraceImage = 32866;
constexpr UINT kClearTraceImage = 32870;

// Each test drives the menu through the base fixture: Route runs a command, Update asks for its
// enabled and checked state, and the results are then read from m_pDoc.
class TraceImageCommandsTest : public qxtest::DocumentCommandTest
{
protected:
    const char* FolderName() const override { return "qx_trace_image"; }

    CString WriteImage(const char* name, const char* format, int w, int h)
    {
        // The tests look only at an image's size and format, so one colour does for all pixels.
        std::vector<DWORD> pixels(static_cast<size_t>(w * h), 0x000000FFu);
        const std::string path = (m_folder / name).string();
        // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
        EXPECT_TRUE(SavePixelsAsImage(pixels.data(), w, h, path.c_str(), format));
        return path.c_str();
    }
};

TEST_F(TraceImageCommandsTest, LoadOnlyBitmapsAndClear)
{
    const CString bmp = WriteImage("trace.bmp", "bmp", 209, 106);
    const CString png = WriteImage("trace.png", "png", 20, 10);
    CString chosen;
    int answer = IDOK;
    // The lambda holds chosen and answer by reference, so setting them before Route steers the
    // next dialog without a new responder.
    CFileDialog::SetResponder([&](CFileDialog& dialog) {
        EXPECT_TRUE(dialog.IsOpenDialog());
        EXPECT_EQ(CString("bmp"), dialog.GetDefaultExt());
        EXPECT_EQ(CString("*.bmp|*.bmp||"), dialog.GetFilter());
        // The path is set even when the answer is IDCANCEL, so in that case the answer alone must
        // keep the PNG from being loaded.
        dialog.SetPathName(chosen);
        return answer;
    });

    EXPECT_FALSE(Update(kClearTraceImage).m_bEnabled);
    EXPECT_EQ(0, Update(kDisplayTraceImage).m_nCheck);

    struct Case
    {
        const char* what;
        CString file;
        int answer;
        BOOL bShown;
    };
    // The order matters, as all cases share one document: cancel needs the image from the first
    // case, the PNG then removes it, the missing file starts with none, and the last case leaves
    // an image for the checks after the loop.
    const Case cases[] = {
        {"a bitmap", bmp, IDOK, 1},
        {"cancel keeps the image", png, IDCANCEL, 1},
        {"not a bitmap", png, IDOK, 0},
        {"a missing file", CString((m_folder / "none.bmp").string().c_str()), IDOK, 0},
        {"a bitmap again", bmp, IDOK, 1},
    };
    for (const Case& c : cases) {
        chosen = c.file;
        answer = c.answer;
        // Route is true after a cancel or a failed load too, so the outcome is read from the
        // document.
        ASSERT_TRUE(Route(kDisplayTraceImage)) << c.what;
        EXPECT_EQ(c.bShown, m_pDoc->m_bShowTraceImage) << c.what;
        // The comparison with a bool works only while bShown is exactly 0 or 1.
        EXPECT_EQ(c.bShown, m_pDoc->m_pTraceImage != nullptr) << c.what;
        EXPECT_EQ(c.bShown, Update(kDisplayTraceImage).m_nCheck) << c.what;
        EXPECT_EQ(c.bShown, Update(kClearTraceImage).m_bEnabled) << c.what;
        if (c.bShown) { // centred in 609 x 406
            // Left is (609 - 209) / 2 = 200 and top (406 - 106) / 2 = 150; adding the size gives
            // 409 and 256. After the cancel this also shows that the 20 x 10 PNG did not replace
            // the bitmap.
            EXPECT_EQ(CRect(200, 150, 409, 256), m_pDoc->m_TraceImageRect) << c.what;
        }
    }
    // The two failed loads must not have reported anything either.
    EXPECT_EQ(0u, qxtest::Messages().Count());

    // The commands are closed while the movie plays and in bones mode.
    m_pFrame->m_bPlaying = 1;
    EXPECT_FALSE(Update(kDisplayTraceImage).m_bEnabled);
    // An image is loaded here, so only playing can be what disables Clear.
    EXPECT_FALSE(Update(kClearTraceImage).m_bEnabled);
    Route(kClearTraceImage);
    EXPECT_EQ(1, m_pDoc->m_bShowTraceImage);
    m_pFrame->m_bPlaying = 0;
    QxMainWindow().bBonesMode = 1;
    EXPECT_FALSE(Update(kDisplayTraceImage).m_bEnabled);
    QxMainWindow().bBonesMode = 0;
    EXPECT_TRUE(Update(kDisplayTraceImage).m_bEnabled);

    // Both flags must be back at 0 by now, or the command would still be closed.
    ASSERT_TRUE(Route(kClearTraceImage));
    EXPECT_EQ(0, m_pDoc->m_bShowTraceImage);
    EXPECT_EQ(nullptr, m_pDoc->m_pTraceImage);
    EXPECT_FALSE(Update(kClearTraceImage).m_bEnabled);
}

} // namespace
