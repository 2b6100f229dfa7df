// The memory of deleted glyph shapes and glyph parents is kept for the next
// ones made of the same class: an object of another size never takes it, a
// new object on it starts as a new one, and no more than the kept number
// stay per thread.
#include "model/NSidedByFrame.h"
#include "model/ShapeWV.h"
#include "model/ShapeWVByFrame.h"
#include "model/SpareRoom.h"
#include "platform/PoisonMemory.h"
#include "support/Timing.h"
#include "text/fonts/CharGlyph.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {

struct Kind
{
    const char* name;
    std::function<CObject*()> make;
    size_t size;
    int pool;   // the classes that keep their memory together
};

const std::vector<Kind>& Kinds()
{
    static const std::vector<Kind> kinds = {
        {"outline shape", [] { return new ShapeWVByFrame; }, sizeof(ShapeWVByFrame), 0},
        // Larger, made through the outline shapes' own new and delete.
        {"n-sided shape", [] { return new NSidedByFrame; }, sizeof(NSidedByFrame), 0},
        {"character glyph", [] { return new CCharGlyph; }, sizeof(CCharGlyph), 1},
        {"library glyph", [] { return new CLibFontCharGlyph; }, sizeof(CLibFontCharGlyph), 1},
        {"glyph parent", [] { return new CGlyphParent; }, sizeof(CGlyphParent), 2},
        {"library glyph parent", [] { return new CLibFontGlyphParent; }, sizeof(CLibFontGlyphParent), 2},
    };
    return kinds;
}

TEST(GlyphMemory, DeletedObjectsMemoryGoesOnlyToObjectsOfItsSize)
{
    // The test code is built once for both programs: the library linked
    // with the address sanitizer keeps nothing, which its start-up function
    // tells.
    if (__asan_init != nullptr)
        GTEST_SKIP() << "nothing is kept under the address sanitizer";
    for (const Kind& deleted : Kinds()) {
        for (const Kind& made : Kinds()) {
            SCOPED_TRACE(std::string(deleted.name) + " deleted, " + made.name + " made");
            // Each pool's last place is its next: two of one kind made, the
            // second deleted, the next made of a kind that shares its
            // memory lands on it.
            std::unique_ptr<CObject> keep(deleted.make());
            CObject* pDeleted = deleted.make();
            const void* place = pDeleted;
            delete pDeleted;
            std::unique_ptr<CObject> next(made.make());
            const bool bShared = deleted.pool == made.pool && deleted.size == made.size;
            EXPECT_EQ(bShared, static_cast<const void*>(next.get()) == place);
        }
    }
}

TEST(GlyphMemory, ObjectOnKeptMemoryStartsNew)
{
    // A glyph with vertices, code and extent deleted; the next one made on
    // its memory has none of them.
    auto* pParent = new CGlyphParent("A");
    auto* pGlyph = new CCharGlyph(pParent, 'A', 0xFFFFFF, 1, 0, 1);
    pGlyph->AddLineVertex(0, 0, TRUE);
    pGlyph->AddCurveVertex(10, 0, 5, -5, FALSE);
    pGlyph->SetAdvance(12.0f);
    pGlyph->SetVerticalExtent(-3.0f, 30.0f);
    delete pGlyph;
    delete pParent;

    std::unique_ptr<CGlyphParent> parent(new CGlyphParent);
    std::unique_ptr<CCharGlyph> glyph(new CCharGlyph);
    glyph->SetParent(parent.get());
    EXPECT_EQ(0, glyph->GetVertexCount());
    EXPECT_EQ(0u, glyph->GetCharacterCode());
    EXPECT_EQ(-1, glyph->GetCodePoint());
    EXPECT_EQ(0.0f, glyph->GetAdvance());
    EXPECT_EQ(0.0f, glyph->GetY1());
    EXPECT_EQ(0, parent->m_VertexParents.GetSize());
    CString name = "x";
    parent->GetName(name);
    EXPECT_TRUE(name.IsEmpty());
}

TEST(GlyphMemory, KeepsAtMostItsNumberPerThread)
{
#ifdef QX_POISON_MEMORY
    GTEST_SKIP() << "nothing is kept under the address sanitizer";
#endif
    // A pool of its own, so that other objects do not count.
    struct Sized
    {
        char bytes[24];
    };
    using Room = QxSpareRoom<sizeof(Sized), 4>;
    std::vector<void*> places;
    for (int i = 0; i < 6; ++i)
        places.push_back(Room::Take(sizeof(Sized)));
    void* other = Room::Take(sizeof(Sized) + 8);
    Room::Give(other, sizeof(Sized) + 8);
    EXPECT_EQ(0, Room::KeptCount());
    for (void* p : places)
        Room::Give(p, sizeof(Sized));
    EXPECT_EQ(4, Room::KeptCount());

    // Another thread keeps its own, from none.
    int keptThere = -1, keptAfterGiving = -1;
    std::thread([&] {
        keptThere = Room::KeptCount();
        Room::Give(Room::Take(sizeof(Sized)), sizeof(Sized));
        keptAfterGiving = Room::KeptCount();
    }).join();
    EXPECT_EQ(0, keptThere);
    EXPECT_EQ(1, keptAfterGiving);
    EXPECT_EQ(4, Room::KeptCount());

    // The kept places are taken last given first.
    void* again = Room::Take(sizeof(Sized));
    EXPECT_EQ(places[3], again);
    EXPECT_EQ(3, Room::KeptCount());
    ::operator delete(again);
}

} // namespace
