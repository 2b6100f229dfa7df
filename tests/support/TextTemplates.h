// Text-effect templates built in a document: each text object of the
// template (a letter, a word, or the same text several times) has a state
// per key frame (place relative to where the text is laid out, scale,
// transparency, colour); the project's "$rmode$" names how the template
// repeats itself. The tests make small ones, and the program's shipped
// templates are made from the same description (make_text_templates).
#pragma once

#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/Scene.h"
#include "model/ZivMovie.h"
#include "text/fonts/GlyphCreation.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/ShapeText.h"
#include "text/shapes/TextByFrame.h"

#include <string>
#include <vector>

namespace qxtest {

struct TemplateState
{
    float dx = 0.0f, dy = 0.0f;
    float scale = 1.0f;
    int transparency = 0;
    COLORREF color = RGB(0, 0, 160);
    bool shown = true;   // the object has a shape in the key frame
};

struct TextTemplate
{
    std::string name;
    std::string mode;                                  // "$rmode$", may be empty
    std::vector<std::string> texts;                    // one text object each
    int size = 40;
    int tweens = 6;                                    // in-between frames of every key frame
    std::vector<std::vector<TemplateState>> frames;    // per key frame, per text object
    size_t layerStart = 0;                             // the layout starts again at this object (0: no layers)
};

// Builds the template into the document's main movie (which should be new):
// one DejaVu Sans font, the texts laid out side by side from x = 100 on the
// baseline y = 200 with a gap of a fifth of the size (a second layer laid
// out over the first), and one key frame per entry of frames.
inline void BuildTextTemplate(CZivDoc& doc, const TextTemplate& t)
{
    auto* pFont = new CShapeFont("DejaVu Sans", 400, 0, 0);
    doc.AddFont(pFont);
    std::string all;
    for (const std::string& text : t.texts)
        all += text;
    LOGFONT logFont = QxDesignLogFont(*pFont);
    QxCreateGlyphs(&doc, logFont, pFont, all.c_str(), FALSE);
    std::vector<CShapeText*> defs;
    std::vector<float> xs;
    float x = 100.0f;
    for (const std::string& text : t.texts) {
        if (t.layerStart > 0 && defs.size() == t.layerStart)
            x = 100.0f;
        auto* pText = new CShapeText(text.c_str(), text.c_str(), pFont, t.size, 0);
        doc.AddShapeParent(pText);
        defs.push_back(pText);
        xs.push_back(x);
        x += static_cast<float>(pText->GetTextWidth() + t.size / 5);
    }
    for (size_t f = 0; f < t.frames.size(); ++f) {
        if (f > 0)
            doc.AppendNewKeyFrame();
        CKeyFrame* pFrame = doc.GetKeyFrame(static_cast<int>(f));
        pFrame->SetTweenCount(t.tweens);
        for (size_t i = 0; i < defs.size() && i < t.frames[f].size(); ++i) {
            const TemplateState& s = t.frames[f][i];
            if (!s.shown)
                continue;
            auto* pShape = new CTextByFrame(defs[i], s.color, 0, 0, 1);
            pShape->SetXTranslate(xs[i] + s.dx);
            pShape->SetYTranslate(200.0f + s.dy);
            pShape->SetScaleX(s.scale);
            pShape->SetScaleY(s.scale);
            pShape->SetBodyTransparency(s.transparency);
            pFrame->AddShape(pShape);
        }
    }
    if (doc.GetSceneCount() > 0)
        doc.GetScene(0)->SetFrameCount(static_cast<int>(t.frames.size()));
    doc.m_RMode = t.mode.c_str();
}

} // namespace qxtest
