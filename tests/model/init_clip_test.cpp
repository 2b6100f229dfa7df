// The init-clip block of a clip: its order read once from the first script
// action of the clip's first key frame (a clip without a block stays out of
// the document's list, one without a number comes first), and the
// DoInitAction tag that carries the script for the clip's character id.
#include "actions/ButtonGetURL.h"
#include "actions/ScriptActions.h"
#include "model/KeyFrame.h"
#include "model/ZivMovieLibraryInsert.h"
#include "support/DocumentFixture.h"
#include "support/MessageLog.h"
#include "swf/ExportSwf.h"
#include "swf/SwfTagCodes.h"
#include "swf/SwfExportRun.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class InitClipTest : public qxtest::DocumentTest
{
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        doc->m_nSwfVersion = 8;
        doc->m_bCompressSwf = 0;
        qxtest::Messages().Clear();
        clip = NewClipHolder()->GetMovie();
    }
    void TearDown() override
    {
        doc->m_InitClipMovies.RemoveAll();
        DocumentTest::TearDown();
    }

    CZivMovie* clip = nullptr;
};

TEST_F(InitClipTest, TheFirstScriptOfTheFirstKeyFrameGivesTheOrderOnce)
{
    struct Case
    {
        const char* script;   // none: the key frame holds only a URL action
        int order;
        bool listed;
    };
    const Case cases[] = {
        {"#initclip 3\r\nx = 1;\r\n#endinitclip", 3, true},
        {"#initclip\r\n#endinitclip", -1, true},
        {"x = 1;", -2, false},
        {nullptr, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script ? c.script : "no script");
        doc->m_InitClipMovies.RemoveAll();
        clip->m_bInitClipDetermined = 0;
        clip->m_nInitClipOrder = -1;
        CKeyFrame* pFirst = clip->GetKeyFrame(0);
        while (pFirst->GetActionCount() > 0)
            pFirst->RemoveActionAt(0);
        pFirst->AddAction(new CGetURL);
        if (c.script)
            pFirst->AddAction(new CActionScripting(c.script));
        clip->CheckInitClip();
        EXPECT_EQ(clip->m_bInitClipDetermined, 1);
        EXPECT_EQ(clip->m_nInitClipOrder, c.order);
        EXPECT_EQ(doc->m_InitClipMovies.GetSize(), c.listed ? 1 : 0);
        // Determined once: a second call adds nothing.
        clip->CheckInitClip();
        EXPECT_EQ(doc->m_InitClipMovies.GetSize(), c.listed ? 1 : 0);
    }
    // An ActionScript 3 movie has no init-clip blocks.
    doc->m_nSwfVersion = 9;
    doc->m_InitClipMovies.RemoveAll();
    clip->m_bInitClipDetermined = 0;
    clip->GetKeyFrame(0)->AddAction(new CActionScripting("#initclip 1\r\n#endinitclip"));
    clip->CheckInitClip();
    EXPECT_EQ(clip->m_bInitClipDetermined, 0);
    EXPECT_EQ(doc->m_InitClipMovies.GetSize(), 0);
}

// The tag is DoInitAction (59) for the clip's character id, holding the
// script's actions; a clip without an id writes nothing. The writer's
// init-clip flag is set only while the script is written.
TEST_F(InitClipTest, TheScriptGoesIntoADoInitActionForTheClipsId)
{
    clip->GetKeyFrame(0)->AddAction(new CActionScripting("#initclip 2\r\nx = 1;\r\n#endinitclip"));
    const CSwfExportRun exportRun(*doc);
    CExportSwf0* pWriter = &exportRun.Writer();
    pWriter->SetProject(doc.get());
    ASSERT_TRUE(pWriter->Begin(8));
    for (unsigned id : {0u, 258u}) {
        SCOPED_TRACE(id);
        clip->SetExportId(id);
        const int start = pWriter->GetBufferPosition();
        clip->WriteInitClipActions();
        EXPECT_FALSE(pWriter->m_bInitClip);
        const int end = pWriter->GetBufferPosition();
        if (id == 0) {
            EXPECT_EQ(end, start);
            continue;
        }
        ASSERT_GT(end - start, 4);
        const BYTE* p = pWriter->GetBuffer() + start;
        const int header = p[0] | p[1] << 8;
        int length = header & 63;
        int at = 2;
        if (length == 63) {
            length = p[2] | p[3] << 8 | p[4] << 16 | p[5] << 24;
            at = 6;
        }
        EXPECT_EQ(header >> 6, kTagDoInitAction);
        EXPECT_EQ(at + length, end - start);
        EXPECT_EQ(p[at] | p[at + 1] << 8, 258);
        // The actions end with the end-of-actions byte.
        EXPECT_EQ(p[end - start - 1], 0);
        EXPECT_GT(length, 3);
    }
    pWriter->Close(TRUE);
    EXPECT_EQ(qxtest::Messages().Count(), 0u) << qxtest::Messages().Last();
}

} // namespace
