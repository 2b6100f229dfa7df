#include "components/ComponentClips.h"

#include "model/ZivMovie.h"
#include "model/ZivProject.h"

#include <algorithm>
#include <memory>

namespace {

struct ClassClip
{
    const char* shortName;
    const char* description;
    int command;   // the Objects > Add Component entry of the kind, 0 for none
};

constexpr ClassClip kClassClips[] = {
    {"CheckBox", "CheckBox", 793},
    {"ColorPicker", "ColorPicker", 0},
    {"ComboBox", "ComboBox", 33224},
    {"ContentPane", "ContentPane/ScrollPane", 795},
    {"DateChooser", "DateChooser", 33256},
    {"Knob", "Knob", 0},
    {"LabelButton", "Button", 792},
    {"List", "ListBox", 794},
    {"MediaPlayer", "MediaPlayer/SlideShow", 6084},
    {"Menu", "Menu", 6191},
    {"RadioGroup", "RadioGroup", 0},
    {"RichTextEditor", "RichTextEditor", 33257},
    {"ScrollBar", "ScrollBar/Slider", 33225},
    // The slide show's own class: the media player plays media, this one
    // pictures with their transitions and captions.
    {"SlideShow", "SlideShow", 33233},
    {"SpectrumAnalyzer", "SpectrumAnalyzer", 33253},
    {"ToolTip", "ToolTip", 0},
    {"Tree", "Tree", 0},
    {"Window", "Window", 0},
};

} // namespace

UINT QxComponentCommandOfClass(const CString& className)
{
    for (const ClassClip& row : kClassClips)
        if (className == CString("qx.components.") + row.shortName)
            return static_cast<UINT>(row.command);
    return 0;
}

void QxCreateAS3ComponentClips(CZivProjectFile& doc)
{
    CZivProject& project = *QxProjectOf(&doc);
    for (const ClassClip& row : kClassClips) {
        const CString className = CString("qx.components.") + row.shortName;
        BOOL bListed = FALSE;
        for (int i = 0; i < project.GetLibMovieClipCount() && !bListed; ++i) {
            const CZivMovie* pClip = project.GetLibMovieClip(i);
            bListed = pClip && pClip->m_bComponentMovie && pClip->m_ClassName == className;
        }
        if (bListed)
            continue;
        // Held until the library has it.
        auto pHeld = std::make_unique<CZivMovie>();
        CZivMovie* pMovie = pHeld.get();
        pMovie->SetDocument(&project);
        pMovie->m_bMainMovie = 0;
        pMovie->m_bComponentMovie = 1;
        pMovie->m_Description = row.description;
        pMovie->SetClassNames(className,
                              CString(row.shortName) == "ContentPane" ? "qx.components.ScrollPane"
                                                                       : "qx.core.UIComponent",
                              0, FALSE);
        pMovie->AppendNewKeyFrame();
        if (project.AddLibMovieClip(pMovie)) {
            pHeld.release();
            pMovie->m_nMovieNumber = project.NextMovieNumber();
        }
    }
}

void QxRemoveAS3ComponentClipsFrom(CZivProjectFile& doc, int nFirst)
{
    CZivProject& project = *QxProjectOf(&doc);
    for (int i = project.GetLibMovieClipCount() - 1; i >= std::max(nFirst, 0); --i) {
        CZivMovie* pClip = project.GetLibMovieClip(i);
        if (!pClip || !pClip->m_bComponentMovie)
            continue;
        for (const ClassClip& row : kClassClips)
            if (pClip->m_ClassName == CString("qx.components.") + row.shortName) {
                project.RemoveLibMovieClip(pClip);
                delete pClip;
                break;
            }
    }
}
