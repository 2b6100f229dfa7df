// The document most export tests start from: the current document, its main
// movie without key frames, the SWF written uncompressed.
#pragma once

#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"

#include <memory>

namespace swftest {

// Null when the new document could not be made. The main window's state is
// left as it is.
inline std::unique_ptr<CZivDoc> NewEmptyExportDocument()
{
    auto doc = std::make_unique<CZivDoc>();
    QxSetDocument(doc.get());
    if (!doc->OnNewDocument())
        return nullptr;
    doc->m_bCompressSwf = 0;
    CZivMovie* movie = doc->GetMainMovie();
    while (movie->GetKeyFrameCount() > 0) {
        CKeyFrame* pFrame = movie->GetKeyFrame(0);
        movie->RemoveKeyFrame(pFrame);
        delete pFrame;   // the movie no longer owns it
    }
    return doc;
}

} // namespace swftest
