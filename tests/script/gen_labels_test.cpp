// Labels in ActionScript 1/2 scripts: a labelled statement, and a break or
// continue naming a label, stop the compile with one message that names the
// line; none of them is dropped silently or turned into a jump out of the
// innermost loop.
#include "gen_statements_support.h"
#include "gen_test_support.h"

#include <string>

namespace gen_labels_test {

using namespace qxgen;

namespace {

class GenLabels : public GenFixture
{
};

TEST_F(GenLabels, ALabelStopsTheCompileWithItsLine)
{
    struct Case
    {
        const char* source;
        Mode mode;
        const char* line;   // the line the message names
        bool bLabelMessage; // the generator's own message (else the parser's)
    };
    const Case cases[] = {
        {"outer: while (x) {}", kFrame, "Line 1", false},
        {"a = 1;\r\nouter: for (i = 0; i < 3; i++) { a++; }", kFrame, "Line 2", false},
        {"while (x) { break outer; }", kFrame, "Line 1", true},
        {"while (x) {\r\n  y = 1;\r\n  continue outer;\r\n}", kFrame, "Line 3", true},
        {"function f() {\r\n  do { break again; } while (x);\r\n}", kFrame, "Line 2", true},
        {"on (press) {\r\n  while (x) { break outer; }\r\n}", kButton, "Line 2", true},
        {"onClipEvent (enterFrame) {\r\n  while (x) { continue outer; }\r\n}", kClip, "Line 2", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        qxtest::Messages().Clear();
        int ok = 1;
        Compile(c.source, 8, c.mode, &ok);
        EXPECT_EQ(ok, 0);
        ASSERT_EQ(qxtest::Messages().Count(), 1u);
        const CString message = qxtest::Messages().Last();
        EXPECT_NE(message.Find(c.line), -1) << message;
        EXPECT_EQ(message.Find("cannot name a label") != -1, c.bLabelMessage) << message;
    }
}

} // namespace

}  // namespace gen_labels_test
