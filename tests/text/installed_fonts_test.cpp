/*
 * Checks how installed font families are reported, first by EnumFontFamiliesEx directly and then
 * by the font lists of the program's main window. The direct tests pass a vector or a counter
 * through the callback's LPARAM, so a callback and its caller must agree on the type behind that
 * number. Expectations name concrete Liberation and DejaVu families, so those must be installed.
 * The last test opens a real program window and reads the lists it has built.
 */
#include "support/ProgramWindow.h"
#include "text/fonts/FontName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Report
{
    std::string face;
    int charSet;
    bool bFixed;
};

// Keeps TrueType reports alone and returns 1 for skipped fonts as well, since a return of 0 would
// end the enumeration. lParam must be the address of a std::vector<Report>, as Enumerate passes
// it.
int Collect(const LOGFONT* pLogFont, const void*, DWORD nFontType, LPARAM lParam)
{
    if (nFontType & TRUETYPE_FONTTYPE)
        reinterpret_cast<std::vector<Report>*>(lParam)->push_back(
            {pLogFont->lfFaceName, pLogFont->lfCharSet, (pLogFont->lfPitchAndFamily & FIXED_PITCH) != 0});
    return 1;
}

std::vector<Report> Enumerate(BYTE charSet, BYTE pitch = 0)
{
    LOGFONT lf{};
    lf.lfCharSet = charSet;
    lf.lfPitchAndFamily = pitch;
    std::vector<Report> reports;
    EnumFontFamiliesEx(&lf, Collect, reinterpret_cast<LPARAM>(&reports));
    return reports;
}

bool Lists(const std::vector<Report>& reports, const char* face)
{
    for (const Report& r : reports)
        if (r.face == face)
            return true;
    return false;
}

TEST(InstalledFonts, FamiliesAreOfferedInTheSetsTheirFacesCover)
{
    struct Case
    {
        BYTE charSet;
        const char* face;
        bool bOffered;
    } cases[] = {
        {0, "Liberation Sans", true},   {204, "Liberation Sans", true}, {161, "Liberation Serif", true},
        {238, "DejaVu Sans", true},     {177, "DejaVu Sans", true},     {128, "Liberation Sans", false},
        {134, "DejaVu Sans", false},    {255, "DejaVu Sans", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.bOffered, Lists(Enumerate(c.charSet), c.face)) << c.face << " in " << int(c.charSet);

    const std::vector<Report> fixed = Enumerate(ANSI_CHARSET, FIXED_PITCH);
    EXPECT_TRUE(Lists(fixed, "Liberation Mono"));
    EXPECT_TRUE(Lists(fixed, "DejaVu Sans Mono"));
    EXPECT_FALSE(Lists(fixed, "Liberation Sans"));
    for (const Report& r : fixed)
        EXPECT_TRUE(r.bFixed) << r.face;

    // All sets: a family once per set, never twice the same.
    std::vector<int> sets;
    for (const Report& r : Enumerate(DEFAULT_CHARSET))
        if (r.face == "Liberation Sans")
            sets.push_back(r.charSet);
    // The order of the sets counts here, but sets after the sixth are not compared. The min keeps
    // the end iterator inside a shorter list, which then fails the comparison.
    EXPECT_EQ((std::vector<int>{0, 186, 238, 161, 162, 204}), std::vector<int>(sets.begin(), sets.begin() + std::min<size_t>(6, sets.size())));
}

int StopAtFirst(const LOGFONT*, const void*, DWORD, LPARAM lParam)
{
    ++*reinterpret_cast<int*>(lParam);
    return 0;
}

TEST(InstalledFonts, EnumerationStopsWhenTheCallbackSaysSo)
{
    LOGFONT lf{};
    lf.lfCharSet = ANSI_CHARSET;
    int calls = 0;
    // EnumFontFamiliesEx returns the callback's last value, so the 0 that stops it is also its
    // result.
    EXPECT_EQ(0, EnumFontFamiliesEx(&lf, StopAtFirst, reinterpret_cast<LPARAM>(&calls)));
    EXPECT_EQ(1, calls);
}

TEST(InstalledFonts, MainWindowListsFacesWithTheirScripts)
{
    CZivDoc* pDoc = nullptr;
    CMainFrame* pFrame = nullptr;
    auto pTemplate = qxtest::OpenProgramWindow(pDoc, pFrame);
    ASSERT_TRUE(pFrame);
    auto find = [&](const char* face, bool bFixedList) -> CFontName* {
        const int n = bFixedList ? pFrame->GetFixedFontCount() : pFrame->GetFontCount();
        for (int i = 0; i < n; ++i) {
            CFontName* p = bFixedList ? pFrame->GetFixedFontName(i) : pFrame->GetFontName(i);
            if (p->FaceName() == face)
                return p;
        }
        return nullptr;
    };
    CFontName* pSans = find("Liberation Sans", false);
    ASSERT_TRUE(pSans);
    // FindCharSet gives a position in the family's own list of sets: set 0 stands at index 0, and
    // a set that is not covered gives -1.
    EXPECT_EQ(0, pSans->FindCharSet(0));
    EXPECT_EQ(-1, pSans->FindCharSet(128));
    EXPECT_EQ(-1, pSans->FindCharSet(1));  // covered sets only: no "Other"
    CString script;
    pFrame->GetScriptNameForCharset("Liberation Sans", 204, script);
    EXPECT_EQ(CString("Cyrillic"), script);
    EXPECT_TRUE(find("Liberation Mono", true));
    EXPECT_FALSE(find("Liberation Sans", true));
    // The sorted copy holds the same faces.
    EXPECT_EQ(pFrame->GetFontCount(), pFrame->GetSortedFontCount());
    pFrame->DestroyWindow();
}

} // namespace
