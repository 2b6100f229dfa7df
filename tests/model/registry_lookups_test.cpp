// A movie's registry look-ups (definitions of the four kinds, fonts, glyph
// holders, sounds, bitmaps) answer inside a save's indexed scope exactly as
// the walk along the list answers: the first index that holds the object,
// none for an object not there or for no object, over duplicates and empty
// entries, and still after the list changes inside the scope (an entry
// emptied and its object added again, another appended, the list
// assigned over).
#include "import/ShapeBitmap.h"
#include "media/SwfSound.h"
#include "model/NSidedShape.h"
#include "model/ZivMovie.h"
#include "text/fonts/GlyphHolder.h"
#include "text/fonts/ShapeFont.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// The walk the look-ups answered with before they had maps.
template <class T>
int FirstIndexIn(const QxSlotList<T>& list, const T* p)
{
    for (int i = 0; p && i < list.GetSize(); ++i) {
        if (list.GetAt(i) == p)
            return i;
    }
    return -1;
}

template <class T>
void ExpectFindsAsTheWalk(const char* name, CZivMovie& movie, QxSlotList<T>& list,
                          int (CZivMovie::*find)(const T*) const, std::function<T*()> make)
{
    SCOPED_TRACE(name);
    std::vector<std::unique_ptr<T>> owned;
    const auto fresh = [&] {
        owned.emplace_back(make());
        return owned.back().get();
    };
    T* a = fresh();
    T* b = fresh();
    T* c = fresh();
    T* d = fresh();
    T* stranger = fresh();
    // a, b, an empty entry, a again, c.
    list.Add(a);
    list.Add(b);
    list.Add(nullptr);
    list.Add(a);
    list.Add(c);
    const auto expectSame = [&](const char* when) {
        SCOPED_TRACE(when);
        for (T* p : {a, b, c, d, stranger, static_cast<T*>(nullptr)})
            EXPECT_EQ((movie.*find)(p), FirstIndexIn(list, p)) << p;
    };
    expectSame("without a scope");
    {
        CZivMovie::CIndexedLookups lookups(movie);
        expectSame("in the scope");
        {
            CZivMovie::CIndexedLookups inner(movie);
            expectSame("in a nested scope");
        }
        // The first a emptied: the later one answers; a added again takes
        // the first empty entry, before it.
        list.SetAt(0, nullptr);
        expectSame("after the first a was emptied");
        list.AddToFirstEmpty(a);
        expectSame("after a was added again");
        list.RemoveAt(0);
        list.Add(d);
        expectSame("after a removal and an appended entry");
        QxSlotList<T> other;
        other.Add(c);
        other.Add(b);
        list = other;
        expectSame("after the list was assigned over");
        list.InsertAt(0, d);
        list.SetSize(1);
        expectSame("after an insertion and a cut");
    }
    expectSame("after the scope");
    list.RemoveAll();
}

TEST(RegistryLookups, AnswerTheFirstIndexAsTheWalkDoesInAndOutOfTheSaveScope)
{
    CZivMovie movie;
    const auto definition = [] { return new NSidedShape("s", 1); };
    ExpectFindsAsTheWalk<CShapeParent>("shape definitions", movie, movie.m_ShapeParents,
                                       &CZivMovie::FindShapeParent, definition);
    ExpectFindsAsTheWalk<CShapeParent>("bones definitions", movie, movie.m_BonesParents,
                                       &CZivMovie::FindBonesParent, definition);
    ExpectFindsAsTheWalk<CShapeParent>("glyph definitions", movie, movie.m_CharGlyphParents,
                                       &CZivMovie::FindCharGlyphParent, definition);
    ExpectFindsAsTheWalk<CShapeParent>("sprite glyph definitions", movie, movie.m_SymbolGlyphParents,
                                       &CZivMovie::FindSymbolGlyphParent, definition);
    ExpectFindsAsTheWalk<CShapeFont>("fonts", movie, movie.m_ShapeFonts, &CZivMovie::FindFontIndex,
                                     [] { return new CShapeFont("DejaVu Sans", 400, 0, 0); });
    ExpectFindsAsTheWalk<CGlyphHolder>("glyph holders", movie, movie.m_GlyphHolders,
                                       &CZivMovie::FindGlyphHolderIndex, [] { return new CGlyphHolder; });
    ExpectFindsAsTheWalk<CSwfSound>("sounds", movie, movie.m_Sounds, &CZivMovie::FindSoundIndex,
                                    [] { return new CSwfSound; });
    ExpectFindsAsTheWalk<CShapeBitmap>("bitmaps", movie, movie.m_ShapeBitmaps, &CZivMovie::FindBitmapIndex,
                                       [] { return new CShapeBitmap; });
}

} // namespace
