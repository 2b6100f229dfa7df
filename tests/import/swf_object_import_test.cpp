// Import SWF as one object, from the tool palette's import drawer: the mode
// dialog's object choice and its options, the file, then one loaded-SWF
// object of the file's stage size centred on the stage, which the exported
// movie loads and the independent player shows; with the slide options the
// file's frame labels become named key frames at their distances in frames.
#include "app/SubMenuBar.h"
#include "app/SwfImportDlgs.h"
#include "app/ToolPalette.h"
#include "model/KeyFrame.h"
#include "model/ShapeSwf.h"
#include "model/ZivMovie.h"
#include "platform/Controls.h"
#include "platform/FileDialog.h"
#include "platform/IdleUpdate.h"
#include "support/DialogControls.h"
#include "support/MessageLog.h"
#include "support/NewDocument.h"
#include "support/PaletteWindow.h"
#include "support/PlayerRun.h"
#include "support/ProgramWindow.h"
#include "support/SwfFixture.h"
#include "support/ToolButtons.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QColor>
#include <QImage>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using qxtest::SwfFixture;

namespace swf_object_import {

constexpr UINT kImportSwf = 635;
constexpr UINT kImportsButton = 1461;
constexpr UINT kExportSwf = 4000;

class SwfObjectImport : public qxtest::PaletteWindowTest
{
protected:
    std::string Write(const std::string& name, const std::vector<BYTE>& bytes)
    {
        const std::string path = m_dir.path().toStdString() + "/" + name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    // The drawer's Import SWF button; the mode dialog goes through the
    // object choice (and, when given, its options dialog), then the file.
    void ImportAsObject(const std::string& file, std::function<void(CDialog&)> options = nullptr)
    {
        qxtest::Choosers().QueuePath(file.c_str());
        CFileDialog::SetResponder([this](CFileDialog& d) {
            m_strFileTitle = std::string(d.GetTitle());
            return qxtest::Choosers().Answer(d);
        });
        CDialog::SetModalDriver([this, options](CDialog& d) {
            if (dynamic_cast<CImportSwfWarningsDlg*>(&d)) {
                ++m_nModeDialogs;
                qxtest::Click(d, CImportSwfWarningsDlg::IDC_AS_OBJECT);
                EXPECT_TRUE(d.GetDlgItem(CImportSwfWarningsDlg::IDC_OBJECT_OPTIONS)->IsWindowEnabled());
                EXPECT_FALSE(d.GetDlgItem(CImportSwfWarningsDlg::IDC_EDITABLE_OPTIONS)->IsWindowEnabled());
                if (options)
                    qxtest::Click(d, CImportSwfWarningsDlg::IDC_OBJECT_OPTIONS);
                qxtest::Click(d, IDOK);
            } else if (dynamic_cast<CSwfObjectOptions*>(&d)) {
                ++m_nOptionDialogs;
                options(d);
            }
        });
        ASSERT_NO_FATAL_FAILURE(ChooseImportSwf());
        CDialog::SetModalDriver(nullptr);
        CFileDialog::SetResponder([](CFileDialog& d) { return qxtest::Choosers().Answer(d); });
    }

    // The drawer's Import SWF button, as the author reaches it.
    void ChooseImportSwf()
    {
        CToolbarBtn* pImports = m_pPalette->GetButton(kImportsButton);
        ASSERT_NE(pImports, nullptr);
        qxtest::OpenDrawerByMark(pImports);
        ASSERT_NE(f->m_pSubToolBar, nullptr);
        QAction* pSwf = qxtest::FindBarButton(f->m_pSubToolBar, kImportSwf);
        ASSERT_NE(pSwf, nullptr);
        ASSERT_TRUE(pSwf->isEnabled());
        pSwf->trigger();
        qxtest::PumpEvents();
    }

    // One line a key frame: name and tween count.
    std::vector<std::string> KeyFrames() const
    {
        std::vector<std::string> lines;
        CZivMovie* pMovie = Doc()->GetCurrentMovie();
        for (int i = 0; i < pMovie->GetKeyFrameCount(); ++i) {
            CString name;
            pMovie->GetKeyFrame(i)->GetName(name);
            lines.push_back(std::string(name) + " " + std::to_string(pMovie->GetKeyFrame(i)->GetTweenCount(Doc())));
        }
        return lines;
    }

    // The loaded-SWF objects of key frame k.
    std::vector<CSwfByFrame*> SwfObjects(int k) const
    {
        std::vector<CSwfByFrame*> found;
        CKeyFrame* pFrame = Doc()->GetCurrentMovie()->GetKeyFrame(k);
        for (int i = 0; pFrame && i < pFrame->GetShapeCount(); ++i)
            if (auto* p = dynamic_cast<CSwfByFrame*>(pFrame->GetShape(i)))
                found.push_back(p);
        return found;
    }

    QTemporaryDir m_dir;
    int m_nModeDialogs = 0;
    int m_nOptionDialogs = 0;
    std::string m_strFileTitle;
};

// A 200 x 100 pixel movie whose stage is covered by a red rectangle.
std::vector<BYTE> RedClip()
{
    SwfFixture swf;
    swf.Background(255, 255, 255);
    swf.RectangleShape(1, 0, 0, 4000, 2000, 0xFF0000FF);
    swf.Place(1, 1, 0, 0);
    swf.ShowFrame();
    swf.End();
    return swf.File(false, 4000, 2000, 0x0C00, 1, 8);
}

TEST_F(SwfObjectImport, ASwfImportedAsOneObjectExportsAndPlays)
{
    Doc()->m_nMovieWidth = 400;
    Doc()->m_nMovieHeight = 300;
    Doc()->m_crBackground = RGB(255, 255, 255);
    f->UpdateMovieFrameRect(f->m_ptMovieOrigin, 1.0f);
    const std::string clip = Write("redclip.swf", RedClip());
    ASSERT_NO_FATAL_FAILURE(ImportAsObject(clip));
    EXPECT_EQ(m_nModeDialogs, 1);
    EXPECT_EQ(m_strFileTitle, "Import SWF as an Object");
    EXPECT_EQ(qxtest::Messages().Count(), 0u) << qxtest::Messages().Texts();

    // One object of the file's stage, selected, in the current key frame.
    ASSERT_EQ(Doc()->GetCurrentMovie()->GetKeyFrameCount(), 1);
    const std::vector<CSwfByFrame*> objects = SwfObjects(0);
    ASSERT_EQ(objects.size(), 1u);
    auto* pSwf = dynamic_cast<CShapeSwf*>(objects[0]->GetParentShape());
    ASSERT_NE(pSwf, nullptr);
    CString source;
    pSwf->GetSourcePath(source);
    EXPECT_NE(std::string(source).find("redclip.swf"), std::string::npos) << source.GetString();
    EXPECT_EQ(pSwf->m_ImportRect, CRect(0, 0, 200, 100));

    // The exported movie loads the file beside it; the player shows the
    // file's red stage in the middle of the white one.
    CDialog::SetModalDriver([](CDialog& d) {
        CString caption;
        d.GetWindowText(caption);
        ADD_FAILURE() << "dialog during the export: " << caption.GetString();
        d.EndDialog(IDCANCEL);
    });
    const std::string movie = qxtest::ExportThroughMenu(*m_w, kExportSwf, m_dir.path().toStdString() + "/main.swf");
    CDialog::SetModalDriver(nullptr);
    ASSERT_TRUE(std::filesystem::exists(movie));
    const std::string out = m_dir.path().toStdString() + "/played";
    // Waits for the player to show frame 5, by when the loaded file is in.
    const std::string failure = qxtest::PlayInPlayer({movie}, "5", out);
    ASSERT_EQ(failure, "");
    const QImage picture(QString::fromStdString(out + "/main-f5.png"));
    ASSERT_FALSE(picture.isNull());
    ASSERT_EQ(picture.width(), 400);
    const auto isRed = [&](int x, int y) {
        const QColor c = picture.pixelColor(x, y);
        return c.red() > 200 && c.green() < 60 && c.blue() < 60;
    };
    int red = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            red += isRed(x, y);
    // 200 x 100 pixels, give or take the edges.
    EXPECT_NEAR(red, 20000, 800);
    EXPECT_TRUE(isRed(200, 150));
    EXPECT_TRUE(isRed(110, 110));
    EXPECT_FALSE(isRed(90, 150));
    EXPECT_FALSE(isRed(200, 90));
}

// A 40-frame file labelled "intro" at frame 0, "main" at 10 and "end" at
// 25, imported into a movie of one key frame with the slide options: each
// frame mapping lays out the key frames its way, named after the labels,
// with the object in every one of them; without the slide option the
// timeline stays as it was.
TEST_F(SwfObjectImport, WithTheSlideLayoutTheLabelsBecomeNamedKeyFrames)
{
    SwfFixture swf;
    for (int frame = 0; frame < 40; ++frame) {
        if (frame == 0)
            swf.FrameLabel("intro");
        if (frame == 10)
            swf.FrameLabel("main");
        if (frame == 25)
            swf.FrameLabel("end");
        swf.ShowFrame();
    }
    swf.End();
    const std::string file = Write("slides.swf", swf.File(false, 4000, 2000, 0x0C00, 40, 8));

    struct Case
    {
        const char* name;
        bool bSlides;
        const char* mapping;
        std::vector<std::string> keyFrames;
    };
    std::vector<std::string> everyFrame;
    for (int i = 0; i < 40; ++i)
        everyFrame.push_back((i == 0 ? "intro" : i == 10 ? "main" : i == 25 ? "end" : i == 39 ? "endslides" : "") +
                             std::string(" 0"));
    const Case cases[] = {
        {"a key frame for each label", true, "One Quillaxon key frame for each labelled swf frame",
         {"intro 9", "main 14", "end 13", "endslides 0"}},
        {"a key frame for each frame", true, "One Quillaxon key frame for each swf frame", everyFrame},
        {"key frames of the default length", true, "Multiple Quillaxon key frames for each labelled swf frame",
         {"intro 9", "main 10", " 3", "end 10", " 2", "endslides 0"}},
        {"no slides", false, "Multiple Quillaxon key frames for each labelled swf frame", {" 10"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(OpenWindow());
        Doc()->m_nDefaultTweens = 10;
        Doc()->GetCurrentMovie()->GetKeyFrame(0)->SetTweenCount(10);
        ASSERT_NO_FATAL_FAILURE(ImportAsObject(file, [&c](CDialog& d) {
            CButton* pPerLabel = static_cast<CButton*>(d.GetDlgItem(CSwfObjectOptions::IDC_KEY_FRAME_PER_LABEL));
            if ((pPerLabel->GetCheck() == BST_CHECKED) != c.bSlides)
                qxtest::Click(d, CSwfObjectOptions::IDC_KEY_FRAME_PER_LABEL);
            EXPECT_EQ(static_cast<CButton*>(d.GetDlgItem(CSwfObjectOptions::IDC_OVERRIDE_LABELS))->GetCheck(),
                      BST_CHECKED);
            EXPECT_EQ(qxtest::Entries(d, CSwfObjectOptions::IDC_FRAME_MAPPING).size(), 3u);
            qxtest::Choose(d, CSwfObjectOptions::IDC_FRAME_MAPPING, c.mapping);
            qxtest::Click(d, IDOK);
        }));
        EXPECT_EQ(m_nOptionDialogs, 1);
        m_nOptionDialogs = 0;
        EXPECT_EQ(KeyFrames(), c.keyFrames);
        for (int k = 0; k < static_cast<int>(c.keyFrames.size()); ++k)
            EXPECT_EQ(SwfObjects(k).size(), 1u) << "key frame " << k;
    }
}

// The mode and the options chosen are offered by the next Import SWF; a
// file that is no SWF is refused with its message and places nothing.
TEST_F(SwfObjectImport, TheChoicesAreOfferedAgainAndAFileNotASwfIsRefused)
{
    const std::string notSwf = Write("picture.png", {1, 2, 3});
    ASSERT_NO_FATAL_FAILURE(ImportAsObject(notSwf, [](CDialog& d) {
        qxtest::Choose(d, CSwfObjectOptions::IDC_FRAME_MAPPING, "One Quillaxon key frame for each swf frame");
        qxtest::Click(d, CSwfObjectOptions::IDC_OVERRIDE_LABELS);
        qxtest::Click(d, IDOK);
    }));
    EXPECT_EQ(std::string(qxtest::Messages().Last()), "Not a swf file.");
    EXPECT_TRUE(SwfObjects(0).empty());
    int mode = -1;
    CString mapping;
    int override = -1;
    CDialog::SetModalDriver([&](CDialog& d) {
        if (dynamic_cast<CImportSwfWarningsDlg*>(&d)) {
            mode = static_cast<CButton*>(d.GetDlgItem(CImportSwfWarningsDlg::IDC_AS_OBJECT))->GetCheck();
            qxtest::Click(d, CImportSwfWarningsDlg::IDC_OBJECT_OPTIONS);
            qxtest::Click(d, IDCANCEL);
        } else if (dynamic_cast<CSwfObjectOptions*>(&d)) {
            mapping = qxtest::Selected(d, CSwfObjectOptions::IDC_FRAME_MAPPING);
            override = static_cast<CButton*>(d.GetDlgItem(CSwfObjectOptions::IDC_OVERRIDE_LABELS))->GetCheck();
            qxtest::Click(d, IDCANCEL);
        }
    });
    ASSERT_NO_FATAL_FAILURE(ChooseImportSwf());
    CDialog::SetModalDriver(nullptr);
    EXPECT_EQ(mode, BST_CHECKED);
    EXPECT_EQ(std::string(mapping), "One Quillaxon key frame for each swf frame");
    EXPECT_EQ(override, BST_UNCHECKED);
}

} // namespace swf_object_import
