// An opened project's vertices come in one block per shape (in steps for a
// long outline), not one allocation each: every vertex of every key frame's
// shape lies in a block, the first few dozen of a shape in one, and the
// blocks go with the document. So do the vertex parents of each definition.
// The project still saves to the same bytes.
#include "model/KeyFrame.h"
#include "model/ShapeWV.h"
#include "model/VertexBlock.h"
#include "model/VertexByFrame.h"
#include "model/VertexParent.h"
#include "model/ZivMovie.h"
#include "ProjectFixtures.h"
#include "support/GeneratedOutlines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace qxtest;

namespace {

TEST(VertexBlocksRead, VerticesAndVertexParentsAreReadIntoBlocksOfTheirShapeOrDefinitionWhichGoWithTheDocument)
{
    const std::string folder = TestFolder("vertex_blocks_read");
    const std::string first = folder + "/a.ziv", second = folder + "/b.ziv";
    struct Case
    {
        int vertices;
        size_t mostBlocks;   // the steps a shape's room comes in
    };
    for (const Case c : {Case{5, 1}, Case{30, 1}, Case{200, 4}}) {
        SCOPED_TRACE(c.vertices);
        TestDocument built;
        GeneratedOutlines g;
        g.nShapes = 2;
        g.nVertices = c.vertices;
        g.nKeyFrames = 3;
        BuildGeneratedOutlines(*built.doc, g);
        built.doc->GetScene(0)->SetFrameCount(g.nKeyFrames);
        // The definitions' levels follow their use, as the editor keeps them.
        built.doc->GetMainMovie()->NumberParentsByFirstUse();
        QxSetDocument(built.doc.get());
        built.doc->m_bSaveCompressed = 0;
        ASSERT_EQ(built.doc->OnSave(first.c_str(), 0), 1);

        std::vector<const void*> read;
        {
            TestDocument reopened;
            ASSERT_EQ(reopened.doc->OpenProject(first.c_str()), 1);
            CZivMovie* movie = reopened.doc->GetMainMovie();
            ASSERT_EQ(movie->GetKeyFrameCount(), g.nKeyFrames);
            std::set<const void*> allBlocks;
            for (int f = 0; f < movie->GetKeyFrameCount(); ++f) {
                CKeyFrame* pFrame = movie->GetKeyFrame(f);
                ASSERT_EQ(pFrame->GetShapeCount(), g.nShapes);
                for (int s = 0; s < pFrame->GetShapeCount(); ++s) {
                    ShapeByFrame* pShape = pFrame->GetShape(s);
                    ASSERT_EQ(pShape->GetVertexCount(), c.vertices);
                    std::set<const void*> blocks;
                    for (int v = 0; v < pShape->GetVertexCount(); ++v) {
                        const CVertexByFrame* pVertex = pShape->GetVertex(v);
                        const void* pBlock = QxVertexBlock::BlockOf(pVertex);
                        ASSERT_NE(pBlock, nullptr) << "vertex " << v << " of shape " << s << " in key frame " << f;
                        blocks.insert(pBlock);
                        read.push_back(pVertex);
                    }
                    EXPECT_LE(blocks.size(), c.mostBlocks);
                    for (const void* pBlock : blocks)
                        EXPECT_TRUE(allBlocks.insert(pBlock).second) << "a block shared by two shapes";
                }
            }
            for (int d = 0; d < movie->GetShapeParentCount(); ++d) {
                const auto* pDefinition = dynamic_cast<const ShapeWV*>(movie->GetShapeParent(d));
                ASSERT_NE(pDefinition, nullptr);
                ASSERT_EQ(pDefinition->m_VertexParents.GetSize(), c.vertices);
                std::set<const void*> blocks;
                for (int v = 0; v < pDefinition->m_VertexParents.GetSize(); ++v) {
                    const CVertexParent* pParent = pDefinition->m_VertexParents.GetAt(v);
                    const void* pBlock = QxVertexBlock::BlockOf(pParent);
                    ASSERT_NE(pBlock, nullptr) << "vertex parent " << v << " of definition " << d;
                    blocks.insert(pBlock);
                    read.push_back(pParent);
                }
                EXPECT_LE(blocks.size(), c.mostBlocks);
                for (const void* pBlock : blocks)
                    EXPECT_TRUE(allBlocks.insert(pBlock).second) << "a block shared by definition " << d << " and another";
            }
            // Read into blocks, the vertices save as before.
            reopened.doc->m_bSaveCompressed = 0;
            ASSERT_EQ(reopened.doc->OnSave(second.c_str(), 0), 1);
            const std::string a = ReadBytes(first), b = ReadBytes(second);
            const size_t at = static_cast<size_t>(
                std::distance(a.begin(), std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first));
            EXPECT_TRUE(a == b) << "the files first differ at byte " << at << ":\n"
                                << a.substr(at < 80 ? 0 : at - 80, 160) << "\n---\n"
                                << b.substr(at < 80 ? 0 : at - 80, 160);
        }
        for (const void* pObject : read)
            ASSERT_EQ(QxVertexBlock::BlockOf(pObject), nullptr) << "a block outlived its document";
    }
}

} // namespace
