// The gradient bar preloader of an ActionScript 1/2 movie: its settings
// block as the script reads it, its project record with the stops of both
// fills, and its two frames in front of the movie, compiled from the block
// and the program's "Bin/preloader.as" (exported through the menu and read
// back with the independent reader).
#include "effects/Preloader.h"
#include "model/Gradient.h"
#include "preloader_test_support.h"
#include "swf/ExportDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using preloadertest::MenuExport;

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// A pushed double as the reader gives it: the reader takes the eight bytes
// as one little-endian number, where the file holds the high half first,
// and prints it to eight digits, so the value comes back to about 1e-4.
double PushedDouble(const std::string& text)
{
    const double read = std::strtod(text.c_str(), nullptr);
    std::uint64_t bits = 0;
    std::memcpy(&bits, &read, sizeof bits);
    bits = (bits << 32) | (bits >> 32);
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// A stop of a fill: a Windows colour value, its place 0 to 1 and its
// transparency 0 (opaque) to 255.
CFilterGradientBand* Stop(COLORREF color, double position, int transparency)
{
    auto* pBand = new CFilterGradientBand;
    pBand->m_crColor = color;
    pBand->m_fPosition = position;
    pBand->m_nTransparency = transparency;
    return pBand;
}

// A gradient bar with settings of its own and two stops in each fill.
CCorvelPreloader* MakeGradientBar()
{
    auto* p = new CCorvelPreloader;
    p->m_nOffsetX = -12;
    p->m_nDirection = 2;
    p->m_nTextSize = 14;
    p->m_crTextColor = 0x102030;
    p->m_nTextDisplay = 1;
    p->m_nBottomWidth = 240;
    p->m_nBottomLineAlpha = 70;
    p->m_nPadding = 3;
    p->m_crTopLineColor = 0x0000FF;
    p->m_nTopRoundness = 40;
    p->m_nDelay = 250;
    p->AddTopBand(Stop(RGB(0x35, 0x35, 0x35), 0.0, 0));
    p->AddTopBand(Stop(RGB(0xFF, 0x80, 0x00), 0.5, 55));
    // 0xE0D0D0 as a Windows colour value: blue E0, green and red D0.
    p->AddBottomBand(Stop(0xE0D0D0, 0.0, 0));
    p->AddBottomBand(Stop(0xE0D0D0, 1.0, 255));
    return p;
}

class ScriptPreloader : public MenuExport
{
protected:
    void SetUp() override
    {
        MenuExport::SetUp();
        QxInstallPreloaderExportHooks();
    }
    void ShipPreloaderScript()
    {
        fs::copy_file(fs::path(QX_SOURCE_DIR) / "resources/program/Bin/preloader.as",
                      programFolder / "Bin" / "preloader.as", fs::copy_options::overwrite_existing);
    }
    void UsePreloader(CPreloaderEffect* pStyle)
    {
        doc->SetPreloader(pStyle);
        doc->m_bHasPreloader = 1;
    }
    bool Shown(const std::string& text) const
    {
        for (const auto& m : qxtest::Messages().Messages())
            if (std::string(m.text.str()).find(text) != std::string::npos)
                return true;
        return false;
    }
};

// Names and order of the block, the colours turned from Windows colour
// values into 0xRRGGBB, alphas from transparencies, ratios from places; a
// style without stops writes empty arrays.
TEST_F(ScriptPreloader, SettingsBlockNamesEverySettingForTheScript)
{
    struct Case
    {
        const char* name;
        CCorvelPreloader* pStyle;
        const char* block;
    };
    const Case cases[] = {
        {"new, without stops", new CCorvelPreloader,
         "dx = 0;\r\ndy = 0;\r\nprogress_type = 0;\r\nline_thickness = 2;\r\n"
         "text_format = new TextFormat('Verdana',11,5592405,1);\r\ntext_align = 2;\r\ndisplay = 2;\r\n"
         "os_width = 100;\r\nos_height = 10;\r\nos_line_color = 10066329;\r\nos_line_alpha = 30;\r\n"
         "os_fill_type = 1;\r\nos_fill_colors = [];\r\nos_fill_alphas = [];\r\nos_fill_ratios = [];\r\n"
         "os_roundness = 100;\r\nis_padding = 0;\r\nis_line_color = 10066329;\r\nis_line_alpha = 30;\r\n"
         "is_fill_type = 1;\r\nis_fill_colors = [];\r\nis_fill_alphas = [];\r\nis_fill_ratios = [];\r\n"
         "is_roundness = 100;\r\ndelay_showing = 0;\r\n"},
        {"edited, with stops", MakeGradientBar(),
         "dx = -12;\r\ndy = 0;\r\nprogress_type = 2;\r\nline_thickness = 2;\r\n"
         "text_format = new TextFormat('Verdana',14,1056816,1);\r\ntext_align = 2;\r\ndisplay = 1;\r\n"
         "os_width = 240;\r\nos_height = 10;\r\nos_line_color = 10066329;\r\nos_line_alpha = 70;\r\n"
         "os_fill_type = 1;\r\nos_fill_colors = [13684960,13684960];\r\nos_fill_alphas = [255,0];\r\n"
         "os_fill_ratios = [0,255];\r\nos_roundness = 100;\r\nis_padding = 3;\r\nis_line_color = 255;\r\n"
         "is_line_alpha = 30;\r\nis_fill_type = 1;\r\nis_fill_colors = [3487029,16744448];\r\n"
         "is_fill_alphas = [255,200];\r\nis_fill_ratios = [0,127];\r\nis_roundness = 40;\r\n"
         "delay_showing = 250;\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CCorvelPreloader> pStyle(c.pStyle);
        CString text = "// before\r\n";
        pStyle->WriteScriptVariables(text);
        EXPECT_EQ(std::string(text.str()), std::string("// before\r\n") + c.block);
        // A clone has the same settings and stops of its own.
        std::unique_ptr<CEffect> pClone(pStyle->Clone());
        auto* pCopy = dynamic_cast<CCorvelPreloader*>(pClone.get());
        ASSERT_NE(pCopy, nullptr);
        CString copied;
        pCopy->WriteScriptVariables(copied);
        EXPECT_EQ(std::string(copied.str()), c.block);
        if (pStyle->GetTopBandCount() > 0) {
            EXPECT_NE(pCopy->GetTopBand(0), pStyle->GetTopBand(0));
        }
    }
}

// The record and the stops after it come back from the project file; a file
// before version 74 has no delay; a field out of order fails the open.
TEST_F(ScriptPreloader, RecordAndStopsRoundTripThroughTheProjectFile)
{
    UsePreloader(MakeGradientBar());
    doc->m_bSaveCompressed = FALSE;
    const std::string path = scratch.File("bar.ziv");
    ASSERT_EQ(doc->OnSave(path.c_str(), FALSE), 1);
    const std::string bytes = ReadFile(path);
    ASSERT_NE(bytes.find("$cvr$\r\n$dx$\r\n-12\r\n$dy$\r\n0\r\n$pt$\r\n2\r\n"), std::string::npos);
    ASSERT_NE(bytes.find("$or$\r\n100\r\n$ds$\r\n250\r\n$fbi$"), std::string::npos);
    CString expected;
    dynamic_cast<CCorvelPreloader*>(doc->GetPreloader())->WriteScriptVariables(expected);

    ASSERT_EQ(doc->OpenProject(path.c_str()), 1);
    auto* pRead = dynamic_cast<CCorvelPreloader*>(doc->GetPreloader());
    ASSERT_NE(pRead, nullptr);
    EXPECT_TRUE(pRead->IsCorvelPreloader());
    EXPECT_EQ(pRead->GetMinPlayerVersion(), 6);
    EXPECT_EQ(doc->m_bHasPreloader, 1);
    EXPECT_EQ(pRead->GetTopBandCount(), 2);
    EXPECT_EQ(pRead->GetBottomBandCount(), 2);
    CString block;
    pRead->WriteScriptVariables(block);
    EXPECT_EQ(block, expected);

    // Version 73: the same record without "$ds$" reads with a delay of 0.
    std::string old = bytes;
    const size_t version = old.find("$v$\r\n");
    ASSERT_EQ(version, 0U);
    old.replace(0, old.find("\r\n", 5) + 2, "$v$\r\n73\r\n");
    const size_t delay = old.find("$ds$\r\n250\r\n");
    ASSERT_NE(delay, std::string::npos);
    old.erase(delay, std::strlen("$ds$\r\n250\r\n"));
    WriteFile(scratch.File("old.ziv"), old);
    qxtest::Messages().Clear();
    ASSERT_EQ(doc->OpenProject(scratch.File("old.ziv").c_str()), 1) << qxtest::Messages().Last();
    pRead = dynamic_cast<CCorvelPreloader*>(doc->GetPreloader());
    ASSERT_NE(pRead, nullptr);
    EXPECT_EQ(pRead->m_nDelay, 0);
    EXPECT_EQ(pRead->m_nOffsetX, -12);
    EXPECT_EQ(pRead->GetBottomBandCount(), 2);

    std::string bad = bytes;
    const size_t at = bad.find("$ilc$");
    ASSERT_NE(at, std::string::npos);
    bad.replace(at, 5, "$ilx$");
    WriteFile(scratch.File("bad.ziv"), bad);
    qxtest::Messages().Clear();
    EXPECT_EQ(doc->OpenProject(scratch.File("bad.ziv").c_str()), 0);
    EXPECT_TRUE(Shown("expected $ilc$ in CCorvelPreloader"));
}

// Two frames ahead of the movie: the block and the script in the first
// (with the slow download that the preview simulates, when asked for), the
// wait for the whole file in the second; the script compiles without a
// message.
TEST_F(ScriptPreloader, GradientBarWritesTwoScriptedFramesAheadOfTheMovie)
{
    ShipPreloaderScript();
    MakeKeyFrames({1, 0});
    UsePreloader(MakeGradientBar());
    for (const BOOL bSimulate : {FALSE, TRUE}) {
        SCOPED_TRACE(bSimulate);
        doc->m_bSimulateDownload = bSimulate;
        doc->m_nSimulatedConnection = 1;   // dial-up: 5.66 bytes a millisecond
        qxtest::Messages().Clear();
        const std::string path = ExportThroughMenu();
        ASSERT_FALSE(path.empty());
        EXPECT_EQ(qxtest::Messages().Count(), 0U) << qxtest::Messages().Last();
        const swftest::ReaderResult read = swftest::ReadWithIndependentReader(path);
        ASSERT_EQ(read.status, 0);
        EXPECT_EQ(read.Get("header.FrameCount"), "5");
        const auto tags = Tags(read);
        const auto shows = Indexes(tags, "ShowFrame");
        const auto actions = Indexes(tags, "DoAction");
        ASSERT_GE(shows.size(), 2U);
        ASSERT_GE(actions.size(), 2U);
        EXPECT_LT(actions[0], shows[0]);
        EXPECT_GT(actions[1], shows[0]);
        EXPECT_LT(actions[1], shows[1]);
        const auto wait = ActionNames(read, actions[1]);
        EXPECT_NE(std::find(wait.begin(), wait.end(), "ActionStop"), wait.end());
        // The simulated speed is a number pushed in the first frame only.
        const std::string first = "tag[" + std::to_string(actions[0]) + "].Actions[";
        bool simulated = false;
        for (const auto& [key, value] : read.values)
            if (key.rfind(first, 0) == 0 && key.size() > 7 && key.compare(key.size() - 7, 7, ".Double") == 0)
                simulated |= std::fabs(PushedDouble(value) - 5.66) < 1e-3;
        EXPECT_EQ(simulated, bSimulate != 0);
        // The block's names and the script's own reach the file.
        const std::string bytes = ReadFile(path);
        for (const char* name :
             {"os_fill_colors", "delay_showing", "is_roundness", "_pl_update", "beginGradientFill"})
            EXPECT_NE(bytes.find(name), std::string::npos) << name;
    }
    doc->m_bSimulateDownload = FALSE;
}

// Without "preloader.as" the author is told, and the movie is written
// without the preloader's frames.
TEST_F(ScriptPreloader, MissingScriptFileLeavesThePreloaderOut)
{
    fs::remove(programFolder / "Bin" / "preloader.as");
    MakeKeyFrames({1, 0});
    UsePreloader(new CCorvelPreloader);
    const std::string path = ExportThroughMenu();
    ASSERT_FALSE(path.empty());
    ASSERT_EQ(qxtest::Messages().Count(), 1U);
    EXPECT_STREQ(qxtest::Messages().Last(), "Can't find preload.as file in bin folder");
    const swftest::ReaderResult read = swftest::ReadWithIndependentReader(path);
    ASSERT_EQ(read.status, 0);
    EXPECT_EQ(read.Get("header.FrameCount"), "3");
    EXPECT_EQ(ReadFile(path).find("_pl_"), std::string::npos);
}

// A preloader project that has a gradient bar of its own: its record and
// stops are read past while the export loads the project's movie.
TEST_F(ScriptPreloader, AProjectPreloaderWithAGradientBarOfItsOwnIsReadPast)
{
    const std::string loader = scratch.File("loader.ziv");
    {
        auto other = std::make_unique<CZivDoc>();
        QxSetDocument(other.get());
        ASSERT_TRUE(other->OnNewDocument());
        other->GetMainMovie()->AppendNewKeyFrame();
        other->SetPreloader(MakeGradientBar());
        ASSERT_EQ(other->OnSave(loader.c_str(), FALSE), 1);
        other.reset();
        QxSetDocument(doc);
    }
    MakeKeyFrames({0});
    auto* pStyle = new CZivFilePreloader;
    pStyle->m_strFile = loader.c_str();
    UsePreloader(pStyle);
    const std::string path = ExportThroughMenu();
    EXPECT_FALSE(path.empty());
    EXPECT_FALSE(Shown("A problem was encountered")) << qxtest::Messages().Last();
    EXPECT_EQ(doc->GetPreloader(), pStyle);
}

} // namespace
