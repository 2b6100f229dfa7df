// A fixture with the program's window: the document template's document,
// main window and canvas view, the window placed at a known size, and a
// scratch folder of the test run. Tests that paint, play or print derive
// from it and add their own settings in SetUp.
#pragma once

#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "platform/CmdTarget.h"
#include "platform/DocTemplate.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"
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

namespace qxtest {

// Records what an update handler decides for a command.
class StateCmdUI : public CCmdUI
{
public:
    void Enable(BOOL bOn) override { m_bEnabled = bOn; }
    void SetCheck(int nCheck) override { m_nCheck = nCheck; }
    BOOL m_bEnabled = -1;
    int m_nCheck = -1;
};

class CanvasWindowTest : public ::testing::Test
{
protected:
    // Opens a new document in the program's window, 900 x 700 at (200, 150),
    // with the given stage colour; the scratch folder is named after the test.
    void OpenWindow(const std::string& folderName, COLORREF crStage)
    {
        m_folder = std::filesystem::temp_directory_path() / (folderName + "_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_folder);
        m_pTemplate = std::make_unique<CSingleDocTemplate>(128, RUNTIME_CLASS(CZivDoc), RUNTIME_CLASS(CMainFrame),
                                                           RUNTIME_CLASS(CZivView));
        m_pDoc = dynamic_cast<CZivDoc*>(m_pTemplate->OpenDocumentFile(nullptr, TRUE));
        ASSERT_NE(nullptr, m_pDoc);
        m_pFrame = dynamic_cast<CMainFrame*>(m_pTemplate->GetFrame());
        ASSERT_NE(nullptr, m_pFrame);
        m_pDoc->m_pMainFrame = m_pFrame;
        QxSetDocument(m_pDoc);
        m_pView = m_pFrame->GetView();
        ASSERT_NE(nullptr, m_pView);
        m_pFrame->GetWidget()->setWindowState(Qt::WindowNoState);
        m_pFrame->GetWidget()->setGeometry(200, 150, 900, 700);
        PumpEvents();
        m_pDoc->m_crBackground = crStage;
        Messages().Clear();
    }
    // The window, then the document; the scratch folder goes too.
    void CloseWindow()
    {
        QxSetDocument(nullptr);
        m_pTemplate.reset();
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    // Key frames with the tween counts given, each holding the same
    // rectangle (60 x 40 unless given) of the body colour at the x given,
    // fTop (30 unless given) units below the origin. Later key frames hold copies of the first one's shape,
    // which share its vertices, as a new key frame's copy of the shapes does.
    void BuildRectangleMovie(const std::vector<std::pair<int, float>>& frames, COLORREF crBody, int nWidth = 60,
                             int nHeight = 40, float fTop = 30.0f)
    {
        auto* pDef = new NSidedShape("R", 1);
        m_pDoc->AddShapeParent(pDef);
        NSidedByFrame* pFirst = nullptr;
        for (size_t f = 0; f < frames.size(); ++f) {
            if (f > 0)
                m_pDoc->AppendNewKeyFrame();
            CKeyFrame* pKey = m_pDoc->GetKeyFrame(m_pDoc->GetKeyFrameCount() - 1);
            pKey->SetTweenCount(frames[f].first);
            NSidedByFrame* pShape = nullptr;
            if (!pFirst) {
                pShape = pFirst = new NSidedByFrame(pDef, crBody, 0, crBody, 1);
                for (auto [x, y] : {std::pair{0, 0}, {nWidth, 0}, {nWidth, nHeight}, {0, nHeight}})
                    pShape->AddLineVertex(static_cast<float>(x), static_cast<float>(y), 0);
            } else {
                pShape = static_cast<NSidedByFrame*>(pFirst->CloneFrame());
            }
            pShape->SetXTranslate(frames[f].second);
            pShape->SetYTranslate(fTop);
            ASSERT_TRUE(pKey->AddShape(pShape));
        }
    }

    std::filesystem::path m_folder;
    std::unique_ptr<CSingleDocTemplate> m_pTemplate;
    CZivDoc* m_pDoc = nullptr;
    CMainFrame* m_pFrame = nullptr;
    CZivView* m_pView = nullptr;
};

} // namespace qxtest
