// The vertex lists of outlines after the edits an author makes in the
// program's window: drawing with the tools, moving, adding and deleting
// points, the clipboard, deleting, undo and redo, copies of key frames, and
// the project saved and read back. After each, every lookup of a vertex
// parent (that of each frame's vertices, as a save makes them, and of each
// entry) answers the first entry a walk of the definition's list finds, and
// the next parent or vertex added takes the first empty entry of its list,
// or the end.
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/NonTextSymbol.h"
#include "model/Scene.h"
#include "model/ShapeWV.h"
#include "model/ShapeWVByFrame.h"
#include "model/VertexByFrame.h"
#include "model/VertexParent.h"
#include "model/ZivMovie.h"
#include "platform/Dialog.h"
#include "tools/ToolWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr UINT kRectangleTool = 32775, kPolygonTool = 32781, kAddPointAllTool = 32904, kDeletePointTool = 32786;
constexpr UINT kAddCopyOfFrame = 32825, kAddCopyOfFrameToEnd = 142, kPrevFrameCommand = 33212;
constexpr UINT kSelectTool = 32882, kSelectAllObjects = 32823, kEditCopy = 57634, kEditCut = 57635, kEditPaste = 57637;
constexpr UINT kEditUndo = 57643, kEditRedo = 57644;

int FirstEntryOf(const ShapeWV& definition, const CVertexParent* p)
{
    for (int i = 0; i < definition.m_VertexParents.GetSize(); ++i)
        if (definition.m_VertexParents.GetAt(i) == p)
            return i;
    return -1;
}

int FirstEmptyVertex(const ShapeWVByFrame& shape)
{
    for (int i = 0; i < shape.m_Vertices.GetSize(); ++i)
        if (shape.m_Vertices.GetAt(i) == nullptr)
            return i;
    return shape.m_Vertices.GetSize();
}

class VertexListsThroughTheWindow : public qxtest::ToolWindowTest
{
protected:
    // The outlines of every key frame's current version, in frame order.
    std::vector<ShapeWVByFrame*> Outlines() const
    {
        std::vector<ShapeWVByFrame*> shapes;
        for (int k = 0; k < m_pDoc->GetKeyFrameCount(); ++k) {
            CKeyFrame* pKey = m_pDoc->GetKeyFrame(k);
            for (int s = 0; s < pKey->GetShapeCount(); ++s) {
                ShapeByFrame* pShape = pKey->GetShape(s);
                // A drawn object is a symbol whose drawing its holder keeps.
                if (auto* pSymbol = dynamic_cast<CNonTextByFrame*>(pShape))
                    pShape = pSymbol->GetMaster();
                if (auto* pOutline = dynamic_cast<ShapeWVByFrame*>(pShape))
                    shapes.push_back(pOutline);
            }
        }
        return shapes;
    }

    void ExpectListsAgreeWithAWalk()
    {
        const std::vector<ShapeWVByFrame*> shapes = Outlines();
        std::set<ShapeWV*> definitions;
        CZivMovie* pMovie = m_pDoc->GetCurrentMovie();
        for (int i = 0; i < pMovie->GetShapeParentCount(); ++i)
            if (auto* pDefinition = dynamic_cast<ShapeWV*>(pMovie->GetShapeParent(i)))
                definitions.insert(pDefinition);
        // The lookups a save makes, frame after frame.
        for (ShapeWVByFrame* pShape : shapes) {
            auto* pDefinition = dynamic_cast<ShapeWV*>(pShape->GetParentShape());
            ASSERT_NE(nullptr, pDefinition);
            definitions.insert(pDefinition);
            for (int v = 0; v < pShape->GetVertexCount(); ++v) {
                const CVertexByFrame* pVertex = pShape->GetVertex(v);
                ASSERT_NE(nullptr, pVertex) << v;
                CVertexParent* pParent = pVertex->GetVertexParent();
                ASSERT_EQ(FirstEntryOf(*pDefinition, pParent), pDefinition->FindVertexParent(pParent)) << v;
            }
        }
        for (ShapeWV* pDefinition : definitions) {
            CTypedPtrArray<CObArray, CVertexParent*>& list = pDefinition->m_VertexParents;
            for (int i = 0; i < list.GetSize(); ++i) {
                if (CVertexParent* pEntry = list.GetAt(i)) {
                    ASSERT_EQ(FirstEntryOf(*pDefinition, pEntry), pDefinition->FindVertexParent(pEntry)) << i;
                }
            }
            // A parent added goes to the first empty entry; taken out again,
            // the list is as it was.
            const int count = list.GetSize();
            const int expected = FirstEntryOf(*pDefinition, nullptr) >= 0 ? FirstEntryOf(*pDefinition, nullptr) : count;
            auto* pProbe = new CLineVertexParent;
            pDefinition->AddVertexParent(pProbe);
            ASSERT_EQ(expected, FirstEntryOf(*pDefinition, pProbe));
            ASSERT_EQ(expected, pDefinition->FindVertexParent(pProbe));
            if (expected < count)
                pDefinition->ReplaceVertexParent(pProbe, nullptr);
            else
                pDefinition->RemoveVertexParent(expected);
            ASSERT_EQ(count, list.GetSize());
            ASSERT_EQ(-1, pDefinition->FindVertexParent(pProbe));
        }
        // A vertex added to a frame's outline goes to its first empty entry.
        CLineVertexParent probeParent;
        for (ShapeWVByFrame* pShape : shapes) {
            const int count = pShape->m_Vertices.GetSize();
            const int expected = FirstEmptyVertex(*pShape);
            auto* pProbe = new CLineVertexByFrame(&probeParent);
            pShape->AddVertex(pProbe);
            const int landed = static_cast<int>(std::find(pShape->m_Vertices.GetData(),
                                                          pShape->m_Vertices.GetData() + pShape->m_Vertices.GetSize(),
                                                          pProbe) - pShape->m_Vertices.GetData());
            EXPECT_EQ(expected, landed);
            if (landed < count)
                pShape->SetVertexAt(landed, nullptr);
            else
                pShape->SetVertexCount(count);
            delete pProbe;
            ASSERT_EQ(count, pShape->m_Vertices.GetSize());
        }
    }

    // The key frames' records and their outlines' vertices (place and
    // entry of each), which those records leave out.
    std::string State() const
    {
        std::string text = m_w->FrameRecords();
        for (const ShapeWVByFrame* pShape : Outlines()) {
            text += "|" + std::to_string(pShape->GetParentShape()->GetVertexParentCount()) + ":";
            for (int v = 0; v < pShape->GetVertexCount(); ++v) {
                const CVertexByFrame* pVertex = pShape->GetVertex(v);
                text += " " + std::to_string(pVertex->GetX()) + "," + std::to_string(pVertex->GetY()) + "@" +
                        std::to_string(pShape->GetParentShape()->FindVertexParent(pVertex->GetVertexParent()));
            }
        }
        return text;
    }

    bool Choose(UINT nID) { return m_w->ChooseMenu(nID); }

    // Two key frames holding the same five-sided outline at (100, 50), the
    // second a copy of the first as a new key frame's copy is.
    void BuildOutlineMovie()
    {
        auto* pDefinition = new NSidedShape("R", 1);
        m_pDoc->AddShapeParent(pDefinition);
        auto* pFirst = new NSidedByFrame(pDefinition, RGB(0, 0, 255), 1, 0, 1);
        for (const auto& [x, y] : {std::pair{0, 0}, {120, 0}, {120, 80}, {60, 110}, {0, 80}})
            pFirst->AddLineVertex(static_cast<float>(x), static_cast<float>(y), 0);
        m_pDoc->AppendNewKeyFrame();
        for (int k = 0; k < 2; ++k) {
            ShapeByFrame* pShape = k == 0 ? pFirst : pFirst->CloneFrame();
            pShape->SetXTranslate(100.0f);
            pShape->SetYTranslate(50.0f);
            ASSERT_TRUE(m_pDoc->GetKeyFrame(k)->AddShape(pShape));
        }
        m_pDoc->GetScene(0)->SetFrameCount(2);
        m_pFrame->SetCurrentKeyFrame(0, 0, 1, 0, 1, 1, 0);
        qxtest::Pump();
    }
};

TEST_F(VertexListsThroughTheWindow, ShortcutsAgreeWithAWalkAfterEachEdit)
{
    BuildOutlineMovie();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vertex_lists_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string project = (folder / "edits.ziv").string();
    // The dialogs the edits open (which key frames take a new object) are
    // answered with their OK button.
    CDialog::SetModalDriver([](CDialog& dlg) { dlg.GetDlgItem(IDOK)->SendMessage(BM_CLICK); });
    struct Edit
    {
        const char* name;
        std::function<void()> run;
        bool bChanges;   // the key frames' records change
    };
    const Edit edits[] = {
        {"add a point in every key frame", [&] {
             ASSERT_TRUE(Choose(kAddPointAllTool));
             m_w->Drag(At(160, 50), At(160, 40));
         }, true},
        {"add another point in every key frame", [&] {
             ASSERT_TRUE(Choose(kAddPointAllTool));
             m_w->Drag(At(220, 90), At(230, 90));
         }, true},
        {"move a point", [&] {
             m_w->PressKey(Qt::Key_F7);
             m_w->Drag(At(220, 130), At(228, 136));
         }, true},
        {"delete a point", [&] {
             ASSERT_TRUE(Choose(kDeletePointTool));
             m_w->Click(At(100, 130));
         }, true},
        {"add a copy of the key frame", [&] { ASSERT_TRUE(Choose(kAddCopyOfFrame)); }, true},
        {"show the frame before", [&] { ASSERT_TRUE(Choose(kPrevFrameCommand)); }, false},
        {"draw a rectangle", [&] {
             ASSERT_TRUE(Choose(kRectangleTool));
             m_w->Drag(At(20, 200), At(80, 260));
         }, true},
        {"draw a polygon point by point", [&] {
             ASSERT_TRUE(Choose(kPolygonTool));
             m_w->Click(At(260, 180));
             m_w->Click(At(340, 180));
             m_w->Click(At(340, 260));
             m_w->Click(At(280, 280));
             m_w->Click(At(260, 180));
         }, true},
        {"select all and copy", [&] {
             ASSERT_TRUE(Choose(kSelectTool));
             ASSERT_TRUE(Choose(kSelectAllObjects));
             ASSERT_TRUE(Choose(kEditCopy));
         }, false},
        {"paste", [&] { ASSERT_TRUE(Choose(kEditPaste)); }, true},
        {"undo", [&] { ASSERT_TRUE(Choose(kEditUndo)); }, true},
        {"redo", [&] { ASSERT_TRUE(Choose(kEditRedo)); }, true},
        {"add a copy of the key frame at the end", [&] { ASSERT_TRUE(Choose(kAddCopyOfFrameToEnd)); }, true},
        {"select all and cut", [&] {
             ASSERT_TRUE(Choose(kSelectTool));
             ASSERT_TRUE(Choose(kSelectAllObjects));
             ASSERT_TRUE(Choose(kEditCut));
         }, true},
        {"paste again", [&] { ASSERT_TRUE(Choose(kEditPaste)); }, true},
        {"select all and delete", [&] {
             ASSERT_TRUE(Choose(kSelectAllObjects));
             m_w->PressKey(Qt::Key_Delete);
         }, true},
        {"undo the delete", [&] { ASSERT_TRUE(Choose(kEditUndo)); }, true},
        {"undo the paste", [&] { ASSERT_TRUE(Choose(kEditUndo)); }, true},
        {"redo the paste", [&] { ASSERT_TRUE(Choose(kEditRedo)); }, true},
        {"save and open the project again", [&] {
             // The reader reserves each list's entries and fills them.
             ASSERT_TRUE(m_pDoc->OnSaveDocument(project.c_str()));
             ASSERT_TRUE(m_pDoc->OnOpenDocument(project.c_str()));
             qxtest::Pump();
             m_pFrame->SetCurrentKeyFrame(0, 0, 1, 0, 1, 1, 0);
             qxtest::Pump();
         }, false},
        {"add a point in every key frame of the project read", [&] {
             ASSERT_TRUE(Choose(kAddPointAllTool));
             m_w->Drag(At(130, 45), At(130, 35));
         }, true},
        {"undo it", [&] { ASSERT_TRUE(Choose(kEditUndo)); }, true},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        const std::string before = State();
        edit.run();
        if (HasFatalFailure())
            return;
        if (edit.bChanges) {
            EXPECT_NE(before, State());
        }
        ExpectListsAgreeWithAWalk();
        if (HasFatalFailure())
            return;
    }
    EXPECT_FALSE(Outlines().empty());
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

} // namespace
