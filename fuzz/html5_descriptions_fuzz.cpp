// Fuzz target of the XML descriptions beside the program that the HTML5
// export reads: every input is laid out as a jQuery Mobile widget template
// and as the description of an HTML5 motion script, text motion script,
// slide transition and slide-show skin in a program folder of the run's
// own; then each is read as the program reads it: the widget's parameters
// walked, its list label and markup written, a parameter set; each effect's
// parameters read and its code written for an object.
#include "ProjectFuzzInput.h"

#include "app/ZivApp.h"
#include "effects/described/CodeTemplates.h"
#include "model/widgets/JQueryWidgets.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path& Program()
{
    static const fs::path folder = qxfuzz::HomeFolder() / "program";
    return folder;
}

void Write(const fs::path& path, const uint8_t* data, size_t size)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void ReadEffect(CMotionScriptHtml5Parameters& effect)
{
    effect.LoadParameterDescription();
    std::ostringstream code;
    effect.WriteHtml5Code(code, "e0");
    CString name, value;
    for (int i = 0; i < effect.GetValueCount(); ++i)
        effect.GetValuePair(i, name, value);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qxfuzz::InitializeProjectRun(argc, argv);
    // Lives as long as the process: the descriptions are found beside it.
    auto* pApp = new CZivApp;
    pApp->m_strProgramFolder = Program().c_str();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fs::path& program = Program();
    Write(program / "Bin/Html5/JQuery Mobile Widgets/button.xml", data, size);
    Write(program / "Bin/Html5/JQuery Mobile Widgets/toolbar.xml", data, size);
    for (const char* folder : {"Motion Scripts Html5", "Motion Scripts Html5 Text", "Transitions Html5",
                               "Bin/Html5/Skins/SlideShow"})
        Write(program / folder / "fuzz.xml", data, size);

    // A widget and a widget group read their templates afresh.
    {
        CShapeJQueryButton button("jbtn1", "Buy", nullptr, 18);
        if (button.HasTemplate()) {
            button.WalkParameters([](const QxWidgetParameter&) {});
            button.SetParameterValue("data-icon", 1);
            button.SetParameterValue("data-mini", 0);
        }
        button.GetListLabel();
        CString markup;
        button.WriteWidgetMarkup(markup, nullptr);
        CShapeJQueryToolbar bar("tbar1");
        if (bar.HasTemplate())
            bar.GetParameterDisplayValue("data-role");
        bar.WriteWidgetMarkup(markup, nullptr);
    }
    {
        CMotionScriptHtml5Parameters script("fuzz");
        ReadEffect(script);
        CMotionScriptHtml5TextParameters text("fuzz");
        ReadEffect(text);
        text.UsesClipToPicture();
        CTransitionHtml5Parameters transition("fuzz");
        ReadEffect(transition);
        CComponentSkinHtml5Parameters skin("fuzz", "SlideShow");
        ReadEffect(skin);
    }
    return 0;
}
