#include "components/ComponentsProjectFile.h"

#include "actions/ScriptActions.h"
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"

#include <fstream>
#include <sstream>

namespace {

int ReadScriptFile(const CString& path, CString& text)
{
    std::ifstream in(static_cast<const char*>(path), std::ios::binary);
    if (!in)
        return 0;
    std::stringstream all;
    all << in.rdbuf();
    // Scripts keep the program's CR LF line ends.
    CString lines(all.str().c_str());
    lines.Replace("\r\n", "\n");
    lines.Replace("\n", "\r\n");
    text = lines;
    return 1;
}

} // namespace

const std::vector<CString>& QxComponentsProjectClipNames()
{
    static const std::vector<CString> names = {"ZC8_Button",    "ZC8_Slider",      "ZC8_ComboBox", "ZC8_ContentPane",
                                               "ZC8_SlideShow", "ZC8_MediaPlayer", "ZC8_Object",   "ZC8_Switch"};
    return names;
}

int QxAddComponentsProjectClips(CZivProjectFile& doc, const CString& scriptFolder, CString& error)
{
    CZivProject& project = *QxProjectOf(&doc);
    CString common;
    if (!ReadScriptFile(scriptFolder + "/common.as", common)) {
        error = "cannot read " + scriptFolder + "/common.as";
        return 0;
    }
    for (const CString& name : QxComponentsProjectClipNames()) {
        const CString path = scriptFolder + "/" + name + ".as";
        CString own;
        if (!ReadScriptFile(path, own)) {
            error = "cannot read " + path;
            return 0;
        }
        auto* pScript = new CActionScripting("#initclip\r\n" + common + own + "#endinitclip\r\n");
        if (pScript->GetInitClipOrder(&doc) < -1) {
            delete pScript;
            error = path + " does not compile";
            return 0;
        }
        auto* pClip = new CZivMovie;
        pClip->SetDocument(&project);
        pClip->m_bMainMovie = 0;
        pClip->m_nMovieNumber = project.NextMovieNumber();
        pClip->m_LinkageName = name;
        pClip->AppendNewKeyFrame();
        pClip->GetKeyFrame(0)->AddAction(pScript);
        project.AddLibMovieClip(pClip);
    }
    return 1;
}
