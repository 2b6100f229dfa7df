// A main movie of four key frames in two scenes, for the tests of scene and
// frame labels.
#pragma once

#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/Scene.h"
#include "model/ZivMovie.h"

namespace swftest {

// Key frames with the given tween counts, named "intro", "", "middle" and
// "end"; the first scene ("Scene 1") holds two of them, a second scene
// ("Finale") the other two.
inline void MakeTwoLabelledScenes(CZivDoc& doc, const int (&tweens)[4])
{
    CZivMovie* pMain = doc.GetMainMovie();
    while (pMain->GetKeyFrameCount() < 4)
        pMain->AppendNewKeyFrame();
    const char* names[] = {"intro", "", "middle", "end"};
    for (int k = 0; k < 4; ++k) {
        pMain->GetKeyFrame(k)->SetTweenCountRaw(tweens[k]);
        pMain->GetKeyFrame(k)->SetName(names[k]);
    }
    if (doc.GetSceneCount() < 1)
        return;
    doc.GetScene(0)->SetFrameCount(2);
    doc.GetScene(0)->SetName("Scene 1");
    auto* pSecond = new CScene("Finale");
    pSecond->SetFrameCount(2);
    doc.AddScene(pSecond);
}

} // namespace swftest
