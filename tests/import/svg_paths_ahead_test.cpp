// The path data of a large SVG file read ahead on other threads: whatever
// order the walk asks for the paths in (again, backwards, a use that
// refers forward, a jump over elements that are not drawn), what it is
// handed is exactly what reading the path where it is asked gives, and a
// path it is not handed it can still read itself.
#include "import/vector/ImportSvg.h"
#include "import/vector/SvgPathsAhead.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace svg_paths_ahead {

constexpr int kPaths = 60;

// Paths of about 12 KB each (several runs of the reader), every one of
// other numbers; one has malformed data that stops its reading with a
// message.
std::vector<std::string> PathTexts()
{
    std::vector<std::string> texts;
    char buffer[160];
    for (int p = 0; p < kPaths; ++p) {
        std::string d;
        std::snprintf(buffer, sizeof buffer, "M%d,%d ", p, 2 * p);
        d += buffer;
        for (int k = 0; d.size() < 12000; ++k) {
            std::snprintf(buffer, sizeof buffer, "C%d.5,%d %d,%d.25 %d,%d L%d,%d A30 20 0 0 1 %d %d ", p + k, k,
                          3 * k, p, k + 7, 2 * k + p, k, p + 3, k * 2 + 1, p + k % 5);
            d += buffer;
            // Outlines of up to about a hundred vertices (a longer one is
            // thinned), some of several contours.
            if (k % 6 == 5)
                d += k % 12 == 5 ? "M1,1 " : "z L4,4 M1,1 ";
        }
        if (p == 17)
            d += "L 20 x";
        texts.push_back(d);
    }
    return texts;
}

struct Read
{
    std::vector<SvgOutline> outlines;
    std::string error;
    bool bRead = false;
};

Read ReadHere(const std::string& data)
{
    Read r;
    r.bRead = QxParseSvgPathData(data, r.outlines, r.error);
    for (SvgOutline& o : r.outlines)
        QxReduceSvgOutline(o);
    return r;
}

bool SameOutlines(const std::vector<SvgOutline>& a, const std::vector<SvgOutline>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].bClosed != b[i].bClosed || a[i].bTruncated != b[i].bTruncated
            || a[i].vertices.size() != b[i].vertices.size())
            return false;
        for (size_t k = 0; k < a[i].vertices.size(); ++k) {
            const SvgVertex &u = a[i].vertices[k], &v = b[i].vertices[k];
            if (u.x != v.x || u.y != v.y || u.cx != v.cx || u.cy != v.cy || u.bCurve != v.bCurve
                || u.bRestart != v.bRestart)
                return false;
        }
    }
    return true;
}

struct Order
{
    const char* name;
    std::vector<int> requests;
};

std::vector<Order> Orders()
{
    std::vector<int> inOrder, twice, backwards, forwardUse, jump;
    for (int i = 0; i < kPaths; ++i) {
        inOrder.push_back(i);
        twice.push_back(i);
        twice.push_back(i);
        backwards.push_back(kPaths - 1 - i);
        forwardUse.push_back(i);
        if (i == 3)
            forwardUse.push_back(kPaths - 2);
    }
    // Elements that are not drawn (paths 2 to 44) passed over.
    jump = {0, 1};
    for (int i = 45; i < kPaths; ++i)
        jump.push_back(i);
    jump.push_back(10);
    return {{"in order", inOrder},
            {"each asked twice", twice},
            {"backwards", backwards},
            {"a use that refers forward", forwardUse},
            {"a jump over paths not drawn", jump}};
}

TEST(SvgPathsAhead, HandsOverExactlyWhatReadingThePathGives)
{
    const std::vector<std::string> texts = PathTexts();
    std::vector<Read> direct;
    for (const std::string& t : texts)
        direct.push_back(ReadHere(t));
    ASSERT_FALSE(direct[17].bRead);
    ASSERT_FALSE(direct[17].error.empty());
    for (const int threads : {0, 2}) {
        for (const Order& order : Orders()) {
            SCOPED_TRACE(std::string(order.name) + ", threads " + std::to_string(threads));
            std::vector<CSvgPathsAhead::Path> paths;
            for (const std::string& t : texts)
                paths.push_back({&t, t});
            CSvgPathsAhead ahead(paths, threads);
            std::vector<int> timesHanded(kPaths, 0);
            int handed = 0;
            for (const int i : order.requests) {
                std::vector<SvgOutline> outlines;
                std::string error;
                bool bRead = true;
                if (!ahead.Take(&texts[i], outlines, error, bRead)) {
                    EXPECT_TRUE(outlines.empty()) << "path " << i;
                    continue;
                }
                ++handed;
                ++timesHanded[i];
                EXPECT_TRUE(SameOutlines(outlines, direct[i].outlines)) << "path " << i;
                EXPECT_EQ(bRead, direct[i].bRead) << "path " << i;
                EXPECT_EQ(error, direct[i].error) << "path " << i;
                // Taken outlines go back to be freed by the reader.
                ahead.GiveBack(std::move(outlines));
            }
            for (int i = 0; i < kPaths; ++i)
                EXPECT_LE(timesHanded[i], 1) << "path " << i << " handed over twice";
            // Without threads of its own the walk reads the runs as it
            // comes to them: a walk in order is handed every path.
            if (threads == 0 && std::string(order.name) == "in order")
                EXPECT_EQ(handed, kPaths);
        }
    }
}

// Path data read into the memory of outlines read before (what the threads
// reading ahead keep of the outlines given back) gives the outlines a read
// into new memory gives, whatever that memory held.
TEST(SvgPathsAhead, ReadsTheSameIntoMemoryOfOutlinesBefore)
{
    // Vertex lists as they come back: curve vertices with their control
    // points and restarts, of fewer and more vertices than the paths take.
    const auto used = [](size_t count) {
        std::vector<SvgVertex> v(count);
        for (size_t k = 0; k < count; ++k)
            v[k] = SvgVertex{1.5 * k, -2.0, 7.0, 9.0, true, k % 3 == 0};
        return v;
    };
    const struct
    {
        const char* name;
        std::vector<size_t> spare;   // the sizes of the lists at hand
    } cases[] = {
        {"none at hand", {}},
        {"one short list", {3}},
        {"one long list", {500}},
        {"fewer lists than outlines", {40, 2}},
        {"more lists than outlines", {1, 64, 8, 300, 5, 90}},
    };
    std::vector<std::string> texts = PathTexts();
    texts.resize(20);
    // Lines after curves, several outlines, a cut one and an empty one.
    texts.push_back("M0,0 C1,2 3,4 5,6 L7,8 M9,9 L10,10 M11,11 A5 5 0 1 0 20,20 L 3");
    texts.push_back("");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (size_t p = 0; p < texts.size(); ++p) {
            std::vector<std::vector<SvgVertex>> spare;
            for (const size_t n : c.spare)
                spare.push_back(used(n));
            Read r;
            r.bRead = QxParseSvgPathData(texts[p], r.outlines, r.error, nullptr, &spare);
            for (SvgOutline& o : r.outlines)
                QxReduceSvgOutline(o);
            const Read direct = ReadHere(texts[p]);
            EXPECT_TRUE(SameOutlines(r.outlines, direct.outlines)) << "path " << p;
            EXPECT_EQ(r.bRead, direct.bRead) << "path " << p;
            EXPECT_EQ(r.error, direct.error) << "path " << p;
        }
    }
}

// An element of no path, and outlines already begun, are not handed over.
TEST(SvgPathsAhead, HandsNothingOverForOtherElementsOrOutlinesBegun)
{
    const std::string a = PathTexts()[0];
    CSvgPathsAhead ahead({{&a, a}}, 0);
    std::vector<SvgOutline> outlines(1);
    std::string error;
    bool bRead = true;
    EXPECT_FALSE(ahead.Take(&a, outlines, error, bRead));
    EXPECT_EQ(outlines.size(), 1u);
    const int other = 0;
    outlines.clear();
    EXPECT_FALSE(ahead.Take(&other, outlines, error, bRead));
    EXPECT_TRUE(ahead.Take(&a, outlines, error, bRead));
    EXPECT_FALSE(outlines.empty());
}

} // namespace svg_paths_ahead
