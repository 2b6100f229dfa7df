// A fixture with a new document as the current one and its main movie, and
// clip movies made for a test (each held by a holder the fixture owns).
#pragma once

#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/MovieHolder.h"
#include "model/ZivMovie.h"
#include "script/as3/As3BuildState.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace qxtest {

class DocumentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QxMainWindow() = QxMainWindowState();
        doc = std::make_unique<CZivDoc>();
        docState = std::make_unique<CAs3BuildState>(*doc);
        QxSetDocument(doc.get());
        ASSERT_TRUE(doc->OnNewDocument());
        movie = doc->GetMainMovie();
    }
    void TearDown() override
    {
        // Clip movies are emptied before any of them goes, so that no shape
        // outlives the definition it counts.
        for (auto* p : holders)
            p->GetMovie()->DeleteContents();
        for (auto* p : holders) {
            p->Release();
            delete p;
        }
        QxSetDocument(nullptr);
    }

    // A new clip movie of the document with one key frame, in a holder.
    CZivMovieHolder* NewClipHolder(CZivMovieHolder* pParentHolder = nullptr)
    {
        auto* pMovie = new CZivMovie;
        pMovie->SetDocument(doc.get());
        pMovie->m_bMainMovie = 0;
        pMovie->AppendNewKeyFrame();
        auto* pHolder = new CZivMovieHolder(pMovie);
        pHolder->AddRef();
        if (pParentHolder)
            pHolder->SetParentHolder(pParentHolder);
        holders.push_back(pHolder);
        return pHolder;
    }

    std::unique_ptr<CZivDoc> doc;
    // The ActionScript 3 build state of the compiles outside an export.
    std::unique_ptr<CAs3BuildState> docState;
    CZivMovie* movie = nullptr;   // the main movie
    std::vector<CZivMovieHolder*> holders;
};

} // namespace qxtest
