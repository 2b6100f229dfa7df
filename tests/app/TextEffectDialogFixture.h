// The main window with a movie whose first key frame holds the text "Hi"
// selected, as the tests of the dialogs that give a text an effect and
// preview it drive them: the program folder is one of the test's own with
// copies of the program's script folders the dialog reads, and the dialog
// opens through its menu entry.
#pragma once

#include "app/PreviewPages.h"
#include "app/ZivApp.h"
#include "effects/3d/Builtin3dEffect.h"
#include "effects/text/ByCharEffect.h"
#include "text/fonts/GlyphCreation.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/ShapeText.h"
#include "text/shapes/TextByFrame.h"
#include "tools/EditWindow.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace qxtest {

// The text "Hi" in DejaVu Sans, dark blue, at (100, 100) of the key frame,
// with its glyphs read from the installed face.
inline CTextByFrame* PlaceHiText(CZivDoc* pDoc, CKeyFrame* pFrame)
{
    auto* pFont = new CShapeFont("DejaVu Sans", 400, 0, 0);
    pDoc->AddFont(pFont);
    LOGFONT logFont = QxDesignLogFont(*pFont);
    EXPECT_TRUE(QxCreateGlyphs(pDoc, logFont, pFont, "Hi", 0));
    auto* pText = new CShapeText("Hi", "Hi", pFont, 20, 0);
    pText->AssignNextLevelIn(pDoc->GetCurrentMovie());
    pDoc->AddShapeParent(pText);
    auto* pShape = new CTextByFrame(pText, RGB(0, 0, 160), 0, 0, 1);
    pShape->SetXTranslate(100);
    pShape->SetYTranslate(100);
    EXPECT_TRUE(pFrame->AddShape(pShape));
    return pShape;
}

// D: the dialog class; nMenu: the command of its menu entry.
template <typename D, UINT nMenu>
class TextEffectDialogTest : public EditWindowTest
{
protected:
    static constexpr UINT kEditUndo = 57643, kEditRedo = 57644;

    // The movie, its text with the 3D effects and motion scripts given, and
    // the folders of the program's resources copied into the program
    // folder "<prefix><name>" of the run's preview folder.
    CShapeText* OpenTextWith(const std::string& prefix, const std::string& name,
                             std::initializer_list<const char*> folders, const std::vector<UINT>& kinds,
                             const std::vector<int>& scripts)
    {
        OpenMovie(name, 1);
        m_program = std::filesystem::path(QxPreviewFolder().GetString()) / (prefix + name);
        std::filesystem::remove_all(m_program);
        std::filesystem::create_directories(m_program);
        for (const char* folder : folders) {
            std::filesystem::create_directories((m_program / folder).parent_path());
            std::filesystem::copy(std::filesystem::path(QX_SOURCE_DIR) / "resources/program" / folder,
                                  m_program / folder, std::filesystem::copy_options::recursive);
        }
        CZivApp* pApp = QxGetZivApp();
        m_savedProgram = pApp->m_strProgramFolder;
        m_savedPreviewAll = pApp->bPreviewEntireMovie;
        pApp->m_strProgramFolder = m_program.string().c_str();
        pApp->bPreviewEntireMovie = FALSE;

        CTextByFrame* pShape = PlaceHiText(m_pDoc, Frame(0));
        CShapeText* pText = pShape->GetText();
        for (UINT kind : kinds)
            pText->Add3dEffect(CBuiltIn3dEffect::Create(kind));
        for (int id : scripts)
            pText->AddMotionScript(CByCharAS::Create(id));
        CGlobalUnselectShapes(m_pFrame).Execute();
        CGlobalSelectShape(m_pFrame, pShape).Execute();
        m_pFrame->UpdateSelectionState();
        PumpEvents();
        m_pDoc->SetModifiedFlag(FALSE);
        Messages().Clear();
        return pText;
    }
    void TearDown() override
    {
        CDialog::SetModalDriver(nullptr);
        if (CZivApp* pApp = QxGetZivApp()) {
            pApp->m_strProgramFolder = m_savedProgram;
            pApp->bPreviewEntireMovie = m_savedPreviewAll;
        }
        EditWindowTest::TearDown();
    }
    // Opens the dialog through the menu and lets the driver work in it.
    void RunDialog(const std::function<void(D&)>& drive)
    {
        CDialog::SetModalDriver([&](CDialog& d) {
            ASSERT_EQ(D::IDD, d.GetTemplateID());
            drive(static_cast<D&>(d));
        });
        ASSERT_TRUE(ChooseMenu(nMenu));
        CDialog::SetModalDriver(nullptr);
    }
    // Lets the event loop run for the time given (the dialog's delays).
    static void RunFor(int ms)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    std::filesystem::path m_program;
    CString m_savedProgram;
    BOOL m_savedPreviewAll = FALSE;
};

} // namespace qxtest
