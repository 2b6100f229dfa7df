// The program's window at the Basic level, whose File menu holds Import
// Vector Graphic, for tests that import a file as the user does: the file
// dialog gets the path, the folder and options dialogs of DXF and EMF files
// are answered with OK (the options with the reduction a test chose), the
// import warnings list is read and closed.
#pragma once

#include "app/MainFrame.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "import/dialogs/ImportErrorsDlg.h"
#include "import/dialogs/ImportedSwfFolder.h"
#include "import/dialogs/WmfOptionsDlg.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ZivMovie.h"
#include "platform/FileDialog.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace qxtest {

inline std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class VectorImportWindow : public ::testing::Test
{
protected:
    static constexpr UINT kImportVectorGraphic = 32978;

    void SetUp() override
    {
        m_w = std::make_unique<ProgramWindow>(QX_SKILL_BASIC);
        ASSERT_NE(m_w->Frame(), nullptr);
        Messages().Clear();
    }
    void TearDown() override { m_w.reset(); }

    CKeyFrame* Frame() const { return m_w->Doc()->GetCurrentMovie()->GetCurrentKeyFrame(); }
    std::string Path(const std::string& name) const { return dir.path().toStdString() + "/" + name; }
    std::string Write(const std::string& name, const std::string& text) const
    {
        const std::string path = Path(name);
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // File > Import Vector Graphic with the file. Answers the seconds it took.
    double Import(const std::string& file)
    {
        warnings.clear();
        CFileDialog::SetResponder([file](CFileDialog& d) {
            d.SetPathName(file.c_str());
            return IDOK;
        });
        CDialog::SetModalDriver([this](CDialog& d) {
            if (dynamic_cast<CWmfOptions*>(&d) && reduction >= 0) {
                const UINT buttons[] = {CWmfOptions::IDC_NONE, CWmfOptions::IDC_2_TO_1, CWmfOptions::IDC_4_TO_1,
                                        CWmfOptions::IDC_9_TO_1};
                d.GetDlgItem(buttons[reduction % 4])->SendMessage(BM_CLICK);
                d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
            } else if (dynamic_cast<CImportedSwfFolder*>(&d) || dynamic_cast<CWmfOptions*>(&d)) {
                d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
            } else if (dynamic_cast<CImportErrorsDlg*>(&d)) {
                CString text;
                d.GetDlgItem(CImportErrorsDlg::IDC_WARNINGS)->GetWindowText(text);
                warnings += text.str();
                d.SendMessage(WM_COMMAND, IDCANCEL, 0);
            }
        });
        const auto start = std::chrono::steady_clock::now();
        EXPECT_TRUE(m_w->ChooseMenu(kImportVectorGraphic));
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        CDialog::SetModalDriver(nullptr);
        CFileDialog::SetResponder(nullptr);
        return seconds;
    }
    // The project as its file holds it.
    std::string Saved(const std::string& name)
    {
        const std::string file = Path(name);
        EXPECT_TRUE(m_w->Doc()->OnSaveDocument(file.c_str()));
        return ReadWholeFile(file);
    }
    // A shape's bounds: left, top, right, bottom.
    static std::vector<float> Bounds(ShapeByFrame* pShape)
    {
        float l = 0, t = 0, r = 0, b = 0;
        pShape->GetBoundsF(l, t, r, b, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
        return {l, t, r, b};
    }

    std::unique_ptr<ProgramWindow> m_w;
    QTemporaryDir dir;
    std::string warnings;
    // The point reduction chosen in the options dialog of DXF, EMF and WMF
    // files (0 none to 3 "9 to 1"); -1 keeps the dialog's own.
    int reduction = -1;
};

} // namespace qxtest
