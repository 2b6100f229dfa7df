// The application's outside editors and loaded tables go when the main
// window closes, and stay when the close is cancelled at the save question.
#include "app/AppLists.h"
#include "app/MainFrame.h"
#include "app/OutsideEditor.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QThread>

#include <vector>

namespace {

using qxtest::Messages;

// The program's window; the close timer takes it from its template.
class ClosableWindow : public qxtest::ProgramWindow
{
public:
    void WaitForWindowToGo() const
    {
        QElapsedTimer clock;
        clock.start();
        while (m_pTemplate && m_pTemplate->GetFrame() && clock.elapsed() < 3000) {
            QCoreApplication::processEvents();
            QThread::msleep(5);
        }
    }
};

TEST(ClosingLists, TheEditorsAndTablesGoWithTheMainWindow)
{
    ClosableWindow w;
    CZivApp* pApp = QxGetZivApp();
    ASSERT_NE(pApp, nullptr);
    pApp->DeleteAudioEditors();
    pApp->DeleteImageEditors();
    pApp->AddAudioEditor(new CAudioEditor("Sound editor", "/opt/sound/edit"));
    pApp->AddImageEditor(new CImageEditor("Paint", "/opt/paint/paint"));
    pApp->PutTransitionId(0, new CTransitionID("fade", "Fade"));
    const float cells[9] = {0, 0, 0, 0, 1, 0, 0, 0, 0};
    pApp->PutConvolutionMatrix(0, new CConvolutionMatrix(1, 0, cells, "Identity"));
    const auto counts = [pApp] {
        return std::vector<int>{pApp->GetAudioEditorCount(), pApp->GetImageEditorCount(),
                                pApp->GetTransitionIdCount(), pApp->GetConvolutionMatrixCount()};
    };

    // Cancelled at the save question: everything stays.
    w.Doc()->SetModifiedFlag(TRUE);
    Messages().QueueAnswer(IDCANCEL);
    w.Window()->close();
    qxtest::PumpEvents();
    EXPECT_EQ(counts(), (std::vector<int>{1, 1, 1, 1}));

    Messages().QueueAnswer(IDNO);
    w.Window()->close();
    qxtest::PumpEvents();
    EXPECT_EQ(counts(), (std::vector<int>{0, 0, 0, 0}));
    w.WaitForWindowToGo();
}

} // namespace
