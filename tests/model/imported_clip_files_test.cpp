// The files of the imported clips (animated GIF, 3D model, video): the
// upload list names them, and a save into another folder carries their
// paths along as it does for pictures and sounds.
#include "app/ZivDoc.h"
#include "model/ImportedClip.h"
#include "model/KeyFrame.h"
#include "model/ShapeFlv.h"
#include "model/ZivMovie.h"
#include "support/DocumentFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ImportedClipFilesTest : public qxtest::DocumentTest
{
protected:
    // The three kinds, each showing its file, in the main movie.
    std::vector<CShapeParent*> AddImports(const char* gif, const char* model, const char* video)
    {
        auto* pGif = new CShapeGifSprite("gif1", gif, CRect(0, 0, 40, 30));
        auto* p3D = new CShapeImported3DSprite("model1", model, CRect(0, 0, 40, 30));
        auto* pVideo = new CShapeFlvSprite("video1");
        for (CShapeSprite* pClip : {static_cast<CShapeSprite*>(pGif), static_cast<CShapeSprite*>(p3D),
                                    static_cast<CShapeSprite*>(pVideo)}) {
            pClip->InitMovie(doc.get());
            pClip->AssignNextLevelIn(movie);
            movie->AddShapeParent(pClip);
        }
        CZivMovie* pInner = pVideo->GetClipMovie();
        if (pInner->GetKeyFrameCount() == 0)
            pInner->AppendNewKeyFrame();
        CShapeFlv* pFlv = CShapeFlv::CShapeFlvFor("flv1", video, 320, 240);
        pInner->AddShapeParent(pFlv);
        EXPECT_TRUE(pInner->GetKeyFrame(0)->AddShape(new CFlvByFrame(pFlv)));
        return {pGif, p3D, pVideo};
    }
    static CString SourceOf(const CShapeParent* pParent)
    {
        CString path;
        pParent->GetSourcePath(path);
        return path;
    }
};

TEST_F(ImportedClipFilesTest, TheUploadListNamesTheImportedFiles)
{
    AddImports("anim\\spin.gif", "models/ship.3ds", "clips/intro.flv");
    CStringArray files;
    movie->CollectUploadFiles(files);
    std::vector<CString> listed;
    for (int i = 0; i < files.GetSize(); ++i)
        listed.push_back(files[i]);
    EXPECT_EQ((std::vector<CString>{"anim/spin.gif", "models/ship.3ds", "clips/intro.flv"}), listed);
}

TEST_F(ImportedClipFilesTest, ASaveElsewhereCarriesTheImportedPaths)
{
    doc->m_strProjectFolder = "/p/";
    const std::vector<CShapeParent*> imports = AddImports("anim/spin.gif", "models/ship.3ds", "clips/intro.flv");
    // A copy of the video clip shares the clip's video: converted once.
    CShapeParent* pCopy = imports[2]->Clone();
    ASSERT_NE(nullptr, pCopy);
    pCopy->SetName("video2");
    movie->AddShapeParent(pCopy);
    movie->AdjustPaths("/p/q/");
    EXPECT_EQ(CString("../anim/spin.gif"), SourceOf(imports[0]));
    EXPECT_EQ(CString("../models/ship.3ds"), SourceOf(imports[1]));
    EXPECT_EQ(CString("../clips/intro.flv"), SourceOf(imports[2]));
    EXPECT_EQ(CString("../clips/intro.flv"), SourceOf(pCopy));
}

} // namespace
