// Components in tests: the ready-made clip of the components project that
// version-8 kinds attach to, made in the test's document.
#pragma once

#include "app/ZivDoc.h"
#include "model/ZivMovie.h"

namespace qxtest {

// A one-frame library clip marked as a component clip, under the linkage
// name ("ZC8_Button", "ZC8_Slider", "ZC8_ComboBox"...). The library owns it.
inline CZivMovie* AddReadyMadeComponentClip(CZivDoc& doc, const char* name)
{
    auto* pClip = new CZivMovie;
    pClip->SetDocument(&doc);
    pClip->m_bMainMovie = 0;
    pClip->m_bComponentMovie = 1;
    pClip->m_LinkageName = name;
    pClip->AppendNewKeyFrame();
    doc.AddLibMovieClip(pClip);
    return pClip;
}

} // namespace qxtest
