// The preloader styles' settings: the rows the preloader dialog shows and
// reads back, the gradient bar's gradient rows and script arrays, the
// settings blocks that go in place of the frame scripts' marker line, and
// the frame scripts read from the program's folder.
#include "app/ZivApp.h"
#include "effects/MotionScriptParmList.h"
#include "effects/Parameter.h"
#include "effects/ParameterRows.h"
#include "effects/Preloader.h"
#include "model/Gradient.h"
#include "support/MessageLog.h"
#include "effects/ShownRows.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

using qxtest::ShownRows;

std::string Block(const CPreloaderEffect& style, const char* script = "// customize here")
{
    CString text = script;
    style.CustomizeScript(text);
    return text.GetString();
}

// A program folder of the test's own for the frame scripts and classes.
class ProgramFolder
{
public:
    ProgramFolder()
    {
        if (!QxGetZivApp())
            m_pOwnApp = std::make_unique<CZivApp>();
        m_saved = QxGetZivApp()->m_strProgramFolder;
        m_root = std::filesystem::temp_directory_path() / ("qx_preloader_" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root);
        QxGetZivApp()->m_strProgramFolder = m_root.string().c_str();
    }
    ~ProgramFolder()
    {
        QxGetZivApp()->m_strProgramFolder = m_saved;
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }
    void Write(const std::string& relative, const std::string& text) const
    {
        const std::filesystem::path path = m_root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

private:
    std::unique_ptr<CZivApp> m_pOwnApp;
    CString m_saved;
    std::filesystem::path m_root;
};

// A new gradient bar shown in the dialog gets two default stops a bar; the
// rows write them as "#ARGB|position", and the script arrays turn the
// Windows colour values into 0xRRGGBB and position 1 into ratio 255.
TEST(PreloaderStyles, GradientBarRowsGetDefaultStopsAndFeedTheScriptArrays)
{
    CCorvelPreloader bar;
    CString before;
    bar.WriteScriptVariables(before);
    EXPECT_NE(before.Find("os_fill_colors = [];\r\nos_fill_alphas = [];\r\nos_fill_ratios = [];\r\n"), -1);

    ShownRows rows(bar);
    ASSERT_EQ(rows.list.GetRowCount(), 23);
    EXPECT_EQ(std::string(rows.Titled("Gradient fill top")->m_Value), "#4281677109|0#4294967295|10000");
    EXPECT_EQ(std::string(rows.Titled("Gradient fill bottom")->m_Value), "#4291875040|0#4291875040|10000");
    // The line alpha of 30 shows as its transparency.
    EXPECT_EQ(std::string(rows.Titled("Line transparency top (0 - 255)")->m_Value), "70");

    CString script;
    bar.WriteScriptVariables(script);
    for (const char* line : {"os_fill_colors = [13684960,13684960];\r\n", "os_fill_ratios = [0,255];\r\n",
                             "is_fill_colors = [3487029,16777215];\r\n", "is_fill_alphas = [255,255];\r\n"})
        EXPECT_NE(script.Find(line), -1) << line;

    // Edited rows come back: transparency 100 stores alpha 0, a gradient
    // text with one half-transparent red stop replaces the top stops.
    rows.Titled("Line transparency top (0 - 255)")->m_Value = "100";
    rows.Titled("Width bottom")->m_Value = "250";
    rows.Titled("Progress direction")->m_nChoice = 2;
    rows.Titled("Gradient fill top")->m_Value = "#2180972544|5000";
    bar.FillPropertyList(&rows.list);
    EXPECT_EQ(bar.m_nTopLineAlpha, 0);
    EXPECT_EQ(bar.m_nBottomWidth, 250);
    EXPECT_EQ(bar.m_nDirection, 2);
    ASSERT_EQ(bar.GetTopBandCount(), 1);
    EXPECT_EQ(bar.GetTopBand(0)->m_crColor, RGB(255, 0, 0));
    EXPECT_EQ(bar.GetTopBand(0)->m_nTransparency, 255 - 0x81);
    EXPECT_FLOAT_EQ(bar.GetTopBand(0)->m_fPosition, 0.5f);
    EXPECT_EQ(bar.GetBottomBandCount(), 2);

    // A list with one stop gets the two defaults after it.
    bar.DeleteParameters();
    bar.BuildParameters();
    EXPECT_EQ(bar.GetTopBandCount(), 3);
}

// Each style's block goes in place of every marker line, its numbers and
// texts whole however long, its texts escaped inside their quotes.
TEST(PreloaderStyles, SettingsBlocksReplaceEveryMarker)
{
    CTextPreloader text;
    text.m_strFontFace = "DejaVu Sans";
    text.m_crTextColor = 0xFF0000FF;   // from an old header: printed negative
    text.m_nOffsetX = INT_MIN;
    CTextPreloader quoted;
    quoted.m_strFontFace = "Face's";
    quoted.m_strMessage = CString("It's \\ \"here\"\r\n") + CString(std::string(3000, 'x').c_str());
    quoted.m_nWeight = 700;
    quoted.m_bHasProgressBar = 0;

    CGlowBarPreloader glow;
    glow.m_bShadow = 2;
    CMovingLinesPreloader lines;
    lines.m_nBarWidth = 1234567890;
    CCorvelPreloader bar;
    bar.m_nDelay = 500;

    struct Case
    {
        const char* name;
        const CPreloaderEffect* style;
        std::string block;
    };
    const Case cases[] = {
        {"text", &text,
         "_pl_.text_message = 'Loading'; \r\n_pl_.text_format = new TextFormat('DejaVu Sans',10,-16776961,0,0);"
         "_pl_.has_progress_bar = true;_pl_.progress_bar_width = 80; \r\n_pl_.progress_bar_height = 6; \r\n"
         "_pl_.dx = -2147483648; \r\n_pl_.dy = 0; \r\n_pl_.progress_bar_color = 0; \r\n"
         "_pl_.progress_bar_transparency = 0; \r\n"},
        {"quoted", &quoted,
         "_pl_.text_message = 'It\\'s \\\\ \\\"here\\\"\\r\\n" + std::string(3000, 'x')
             + "'; \r\n_pl_.text_format = new TextFormat('Face\\'s',10,0,1,0);_pl_.has_progress_bar = false;"
               "_pl_.progress_bar_width = 80; \r\n_pl_.progress_bar_height = 6; \r\n_pl_.dx = 0; \r\n_pl_.dy = 0; \r\n"
               "_pl_.progress_bar_color = 0; \r\n_pl_.progress_bar_transparency = 0; \r\n"},
        {"glow", &glow,
         "_pl_.bar_width = 100;\r\n_pl_.bar_height = 10;\r\n_pl_.line_color = 32768;\r\n_pl_.fill_color = 49280;\r\n"
         "_pl_.glow_color = 65408;\r\n_pl_.shadow = false;\r\n"},
        {"lines", &lines, "_pl_.bar_width = 1234567890;\r\n_pl_.bar_height = 10;\r\n_pl_.line_color = 4210752;\r\n"},
        {"gradient", &bar,
         "_pl_.dx = 0;\r\n_pl_.dy = 0;\r\n_pl_.progress_type = 0;\r\n_pl_.line_thickness = 2;\r\n"
         "_pl_.text_format = new TextFormat('Verdana',11,5592405,1);\r\n_pl_.text_align = 2;\r\n_pl_.display = 2;\r\n"
         "_pl_.os_width = 100;\r\n_pl_.os_height = 10;\r\n_pl_.os_line_color = 10066329;\r\n_pl_.os_line_alpha = 30;\r\n"
         "_pl_.os_fill_type = 1;\r\n_pl_.os_fill_colors = [];\r\n_pl_.os_fill_alphas = [];\r\n"
         "_pl_.os_fill_ratios = [];\r\n_pl_.os_roundness = 100;\r\n_pl_.is_padding = 0;\r\n"
         "_pl_.is_line_color = 10066329;\r\n_pl_.is_line_alpha = 30;\r\n_pl_.is_fill_type = 1;\r\n"
         "_pl_.is_fill_colors = [];\r\n_pl_.is_fill_alphas = [];\r\n_pl_.is_fill_ratios = [];\r\n"
         "_pl_.is_roundness = 100;\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Block(*c.style), c.block);
        EXPECT_EQ(Block(*c.style, "a\r\n// customize here\r\nb\r\n// customize here\r\n"),
                  "a\r\n" + c.block + "\r\nb\r\n" + c.block + "\r\n");
    }
    // The styles without settings leave the marker.
    EXPECT_EQ(Block(CUserDefinedPreloader("MyLoader")), "// customize here");
    EXPECT_EQ(Block(CZivFilePreloader()), "// customize here");
}

// Rows of the bar styles come back into the settings; the shadow row shows
// any value other than 1 as "no".
TEST(PreloaderStyles, BarStyleRowsReadBack)
{
    CGlowBarPreloader glow;
    glow.m_bShadow = 2;
    ShownRows glowRows(glow);
    ASSERT_EQ(glowRows.list.GetRowCount(), 6);
    EXPECT_EQ(glowRows.Titled("Has shadow")->m_nChoice, 0);
    EXPECT_EQ(std::string(glowRows.Titled("Glow color")->m_Value), "#4278255488");
    glowRows.Titled("Progress bar width")->m_Value = "321";
    glowRows.Titled("Fill color")->m_Value = "#4294901760";   // opaque red
    glowRows.Titled("Has shadow")->m_nChoice = 1;
    glow.FillPropertyList(&glowRows.list);
    EXPECT_EQ(glow.m_nBarWidth, 321);
    EXPECT_EQ(glow.m_crFillColor, 0xFF0000u);
    EXPECT_EQ(glow.m_bShadow, 1);

    CZivFilePreloader file;
    ShownRows fileRows(file);
    ASSERT_EQ(fileRows.list.GetRowCount(), 9);
    fileRows.Titled("Mervolanth .ziv file")->m_Value = "intro.ziv";
    fileRows.Titled("Preload this percentage")->m_Value = "40";
    file.FillPropertyList(&fileRows.list);
    EXPECT_EQ(std::string(file.GetFileName()), "intro.ziv");
    EXPECT_EQ(file.m_nPercent, 40);

    // A list without rows changes nothing.
    CMotionScriptParmList empty;
    CMovingLinesPreloader lines;
    lines.m_nBarWidth = 7;
    lines.FillPropertyList(&empty);
    EXPECT_EQ(lines.m_nBarWidth, 7);
}

// The frame scripts come from the style's folder (as text files read: lines
// joined by CR LF); the first frame's get the settings, the second frame's
// stays as read. A missing script is reported
// as not read, and a user-defined class name is used only when it is one of
// the listed classes.
TEST(PreloaderStyles, FrameScriptsComeFromTheStyleFolder)
{
    ProgramFolder program;
    const std::string frames = "Bin/AS3/Preloader frames/";
    program.Write(frames + "MovingLinesPreloader/frame1.as", "x();\n// customize here\ny();\n");
    program.Write(frames + "MovingLinesPreloader/frame2.as", "// customize here\n");
    program.Write(frames + "MovingLinesPreloader/frame1_dsl.as", "dsl();\n");
    program.Write(frames + "MyLoader/frame1.as", "mine();\n// customize here\n");
    program.Write(frames + "Other/frame1.as", "other();\n");
    program.Write("Bin/AS3/Classes/qx/preloaders/MyLoader.as", "package qx.preloaders { }\n");
    program.Write(frames + "frame1.as", "plain();\n");

    CMovingLinesPreloader lines;
    CUserDefinedPreloader mine("MyLoader");
    CUserDefinedPreloader unlisted("Other");
    CUserDefinedPreloader climbing("../MovingLinesPreloader");
    CZivFilePreloader file;
    struct Case
    {
        const char* name;
        CPreloaderEffect* style;
        BOOL (CPreloaderEffect::*read)(CString&);
        BOOL ok;
        const char* text;
    };
    const Case cases[] = {
        {"frame 1", &lines, &CPreloaderEffect::GetFrame1Script, 1,
         "x();\r\n_pl_.bar_width = 100;\r\n_pl_.bar_height = 10;\r\n_pl_.line_color = 4210752;\r\n\r\ny();"},
        {"frame 2 as read", &lines, &CPreloaderEffect::GetFrame2Script, 1, "// customize here"},
        {"dsl", &lines, &CPreloaderEffect::GetFrame1DslScript, 1, "dsl();"},
        {"dial-up missing", &lines, &CPreloaderEffect::GetFrame1DialUpScript, 0, ""},
        {"user-defined", &mine, &CPreloaderEffect::GetFrame1Script, 1, "mine();\r\n// customize here"},
        {"class not listed", &unlisted, &CPreloaderEffect::GetFrame1Script, 0, ""},
        {"not a class name", &climbing, &CPreloaderEffect::GetFrame1Script, 0, ""},
        {"project file: the folder itself", &file, &CPreloaderEffect::GetFrame1Script, 1, "plain();"},
    };
    qxtest::Messages().Clear();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CString text = "left over";
        EXPECT_EQ((c.style->*c.read)(text), c.ok);
        EXPECT_EQ(std::string(text), c.text);
    }
    EXPECT_TRUE(qxtest::Messages().Messages().empty()) << "a style without a script is not an error to show";
    CStringArray classes;
    CPreloaderEffect::ListClasses(classes);
    ASSERT_EQ(classes.GetSize(), 1);
    EXPECT_EQ(std::string(classes[0]), "MyLoader");
}

} // namespace
