// Writes the text-effect templates the program ships ("Text Effects" beside
// the program) into the folder given:
//
//     build/tests/make_text_templates "resources/program/Text Effects"
//
// Each is a small project of a few letters, words or one whole text with
// its key frames; see BuildTextTemplate.
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "support/TextTemplates.h"

#include <QApplication>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using qxtest::TemplateState;
using qxtest::TextTemplate;

constexpr COLORREF kBlue = RGB(0, 70, 170), kRed = RGB(200, 30, 30), kGold = RGB(230, 170, 0),
                   kGrey = RGB(120, 120, 120), kGreen = RGB(20, 150, 60);

TemplateState State(float dx, float dy, float scale, int transparency, COLORREF color)
{
    TemplateState s;
    s.dx = dx;
    s.dy = dy;
    s.scale = scale;
    s.transparency = transparency;
    s.color = color;
    return s;
}

// The letters of a ripple come in one after another: in key frame f letter
// i shows its state for step f - i of its entrance (before it, the first
// state; after it, the last).
TextTemplate Ripple(const char* name, const char* mode, const std::vector<TemplateState>& entrance, int tweens)
{
    TextTemplate t{name, mode, {"Q", "X", "Z"}, 40, tweens, {}};
    const int letters = 3;
    const int steps = static_cast<int>(entrance.size());
    for (int f = 0; f < steps + letters - 1; ++f) {
        std::vector<TemplateState> frame;
        for (int i = 0; i < letters; ++i)
            frame.push_back(entrance[static_cast<size_t>(std::clamp(f - i, 0, steps - 1))]);
        t.frames.push_back(frame);
    }
    return t;
}

// Every object takes the same state in each key frame.
TextTemplate Together(const char* name, const char* mode, std::vector<std::string> texts,
                      const std::vector<TemplateState>& states, int tweens)
{
    TextTemplate t{name, mode, std::move(texts), 40, tweens, {}};
    for (const TemplateState& s : states)
        t.frames.push_back(std::vector<TemplateState>(t.texts.size(), s));
    return t;
}

std::vector<TextTemplate> Templates()
{
    std::vector<TextTemplate> all;
    all.push_back(Ripple("Drop In", "rippleL",
                         {State(0, -120, 1, 255, kBlue), State(0, 10, 1, 0, kBlue), State(0, 0, 1, 0, kBlue)}, 5));
    all.push_back(Ripple("Fade In Letters", "rippleL", {State(0, 0, 1, 255, kRed), State(0, 0, 1, 0, kRed)}, 6));
    all.push_back(Ripple("Zoom Letters", "rippleL",
                         {State(0, 0, 4, 255, kGold), State(0, 0, 0.8f, 60, kGold), State(0, 0, 1, 0, kGold)}, 5));
    all.push_back(Ripple("Rise Up", "rippleF",
                         {State(0, 150, 1, 200, kGreen), State(0, -8, 1, 0, kGreen), State(0, 0, 1, 0, kGreen)}, 5));
    all.push_back(Ripple("Spin Out", "rippleL",
                         {State(0, 0, 1, 0, kBlue), State(30, -40, 1.5f, 120, kBlue), State(60, -80, 2, 255, kBlue)},
                         6));

    // A wave runs through the letters: each rises one step after the one
    // before it.
    TextTemplate wave{"Wave", "ripple", {"Q", "X", "Z", "W"}, 40, 3, {}};
    for (int f = 0; f < 6; ++f) {
        std::vector<TemplateState> frame;
        for (int i = 0; i < 4; ++i)
            frame.push_back(State(0, f == i + 1 ? -24.0f : (f == i ? -10.0f : 0.0f), 1, 0, kBlue));
        wave.frames.push_back(frame);
    }
    all.push_back(wave);

    // Letters jump in turn, up and down.
    TextTemplate bounce{"Bounce", "", {"Q", "X", "Z"}, 40, 4, {}};
    for (int f = 0; f < 4; ++f) {
        std::vector<TemplateState> frame;
        for (int i = 0; i < 3; ++i)
            frame.push_back(State(0, ((f + i) % 2 == 0) ? -20.0f : 0.0f, 1, 0, kRed));
        bounce.frames.push_back(frame);
    }
    all.push_back(bounce);

    // A grey shadow layer follows the coloured letters in.
    TextTemplate shadow{"Shadow Slide", "2layers", {"Q", "X", "Z", "Q", "X", "Z"}, 40, 6, {}};
    for (int f = 0; f < 3; ++f) {
        const float dx = f == 0 ? -200.0f : 0.0f;
        const int fade = f == 0 ? 255 : 0;
        std::vector<TemplateState> frame;
        for (int i = 0; i < 3; ++i)
            frame.push_back(State(dx + 4, 4, 1, f == 2 ? 100 : fade, kGrey));
        for (int i = 0; i < 3; ++i)
            frame.push_back(State(dx * (f == 0 ? 1.5f : 1.0f), 0, 1, fade, kBlue));
        shadow.frames.push_back(frame);
    }
    shadow.layerStart = 3;
    all.push_back(shadow);

    all.push_back(Together("Words Slide In", "rippleL", {"Slide", "words"},
                           {State(-250, 0, 1, 255, kBlue), State(10, 0, 1, 0, kBlue), State(0, 0, 1, 0, kBlue)}, 6));
    all.push_back(Together("Words Pop", "", {"Pop", "the", "words"},
                           {State(0, 0, 0.2f, 255, kGold), State(0, 0, 1.3f, 0, kGold), State(0, 0, 1, 0, kGold)}, 5));
    all.push_back(Together("Fade In and Out", "", {"Fading"},
                           {State(0, 0, 1, 255, kBlue), State(0, 0, 1, 0, kBlue), State(0, 0, 1, 0, kBlue),
                            State(0, 0, 1, 255, kBlue)},
                           8));
    all.push_back(Together("Colour Cycle", "", {"Colours"},
                           {State(0, 0, 1, 0, kRed), State(0, 0, 1, 0, kGreen), State(0, 0, 1, 0, kBlue),
                            State(0, 0, 1, 0, kRed)},
                           8));
    all.push_back(Together("Grow", "", {"Growing"},
                           {State(0, 0, 0.1f, 200, kGreen), State(0, 0, 1.2f, 0, kGreen), State(0, 0, 1, 0, kGreen)},
                           8));
    return all;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_text_templates FOLDER\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int failed = 0;
    for (const TextTemplate& t : Templates()) {
        CZivDoc doc;
        QxSetDocument(&doc);
        doc.OnNewDocument();
        qxtest::BuildTextTemplate(doc, t);
        const std::string path = std::string(argv[1]) + "/" + t.name + ".ziv";
        if (doc.OnSave(path.c_str(), 0) != 1) {
            std::fprintf(stderr, "could not write %s\n", path.c_str());
            ++failed;
        }
        QxSetDocument(nullptr);
    }
    return failed ? 1 : 0;
}
