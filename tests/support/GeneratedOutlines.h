// A generated movie of drawn outlines for the large-project test and the
// project benchmark: shapes of n vertices (straight and curved, the key
// frames after the first sharing the definition's vertices, as drawn ones
// do), each with a three-band gradient, moved and reshaped in every key
// frame. The key frames are appended without relabelling the list each time
// and labelled once at the end.
#pragma once

#include "app/ZivDoc.h"
#include "model/Gradient.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/VertexByFrame.h"
#include "model/ZivMovie.h"

#include <cmath>
#include <vector>

namespace qxtest {

struct GeneratedOutlines
{
    int nShapes = 20;
    int nVertices = 30;
    int nKeyFrames = 100;
    int (*tweensOf)(int keyFrame) = nullptr;   // none: 4 in every key frame
    float fStepX = 0.5f;                        // how far a shape moves right a key frame
    bool bBandTransparency = false;             // the bands' transparency changes too
};

inline void BuildGeneratedOutlines(CZivDoc& doc, const GeneratedOutlines& g)
{
    std::vector<NSidedShape*> defs;
    for (int s = 0; s < g.nShapes; ++s) {
        CString name;
        name.Format("S%d", s + 1);
        defs.push_back(new NSidedShape(name, 1));
        doc.AddShapeParent(defs.back());
    }
    CZivMovie* movie = doc.GetMainMovie();
    std::vector<ShapeByFrame*> first(static_cast<size_t>(g.nShapes), nullptr);
    for (int f = 0; f < g.nKeyFrames; ++f) {
        if (f > 0) {
            auto* pFrame = new CKeyFrame;
            pFrame->InitHistory();
            movie->AddKeyFrame(pFrame);
        }
        CKeyFrame* pFrame = movie->GetKeyFrame(movie->GetKeyFrameCount() - 1);
        pFrame->SetTweenCountRaw(g.tweensOf ? g.tweensOf(f) : 4);
        for (int s = 0; s < g.nShapes; ++s) {
            const float wave = static_cast<float>(std::sin(0.1 * f + s));
            ShapeByFrame* pShape;
            if (!first[static_cast<size_t>(s)]) {
                pShape = new NSidedByFrame(defs[static_cast<size_t>(s)], RGB(s * 10, 40, 30), 1, 0, 1);
                for (int v = 0; v < g.nVertices; ++v) {
                    const float a = static_cast<float>(2 * 3.14159265 * v / g.nVertices);
                    const float x = 40 + 30 * std::cos(a), y = 40 + 30 * std::sin(a);
                    if (v % 3 == 1)
                        pShape->AddCurveVertex(x, y, x + 5, y - 5, 0);
                    else
                        pShape->AddLineVertex(x, y, 0);
                }
                first[static_cast<size_t>(s)] = pShape;
            } else {
                pShape = first[static_cast<size_t>(s)]->CloneFrame();
                for (int v = 0; v < g.nVertices; ++v) {
                    CVertexByFrame* pVertex = pShape->GetVertex(v);
                    pVertex->SetX(pVertex->GetX() + wave * (v % 4));
                    pVertex->SetY(pVertex->GetY() - wave * (v % 3));
                }
                pShape->SetBodyColor(RGB(s * 10, f % 255, 30));
            }
            pShape->SetXTranslate(f * g.fStepX + s * 30);
            pShape->SetYTranslate(s * 3.25f + wave * 10);
            auto* pGradient = new CGradient;
            for (int b = 0; b < 3; ++b) {
                auto* pBand = new CGradientBand;
                pBand->m_fPosition = b / 2.0;
                pBand->m_crColor = RGB(b * 100, (f + s) % 255, 10);
                if (g.bBandTransparency)
                    pBand->m_nTransparency = (f * 7 + b) % 256;
                pGradient->AddBand(pBand);
            }
            pShape->SetGradient(pGradient);
            pFrame->AddShape(pShape);
        }
    }
    movie->RelabelKeyFrames();
}

} // namespace qxtest
