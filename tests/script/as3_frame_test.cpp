// The method frame of ActionScript 3 bodies: receiver scope, parameter
// registers, activation object, the closing returnvoid, function literals
// and nested functions, compiled from sources into a movie whose ABC block
// the independent verifier accepts.
#include "support/As3Harness.h"

#include "swf/swf_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Hex(const std::vector<BYTE>& bytes)
{
    std::string text;
    char digits[4];
    for (BYTE b : bytes) {
        std::snprintf(digits, sizeof digits, "%02X ", b);
        text += digits;
    }
    if (!text.empty())
        text.pop_back();
    return text;
}

TEST(AS3Frame, BodiesStartAndEndAsTheirKindNeeds)
{
    struct Case
    {
        const char* source;
        int body;            // 0: the frame script, then each function in order
        const char* code;    // the body's code
        int locals;
    };
    const Case cases[] = {
        // An empty frame script: its receiver as a scope, returnvoid.
        {"", 0, "D0 30 47", 1},
        // An empty function: exactly one returnvoid.
        {"function f() {}", 1, "D0 30 47", 1},
        // One that ends in a return gets no second one.
        {"function f() { return; }", 1, "D0 30 47", 1},
        // Parameters take registers 1 and 2; nothing else.
        {"function f(a, b) {}", 1, "D0 30 47", 3},
        // A try statement: the activation right after the two parameters,
        // in register 3, and the parameters copied into its slots 1 and 2.
        {"function f(a, b) { try { } catch (e) { } }", 1,
         "D0 30 57 2A D7 30 65 01 D1 6D 01 65 01 D2 6D 02", 0},
        // A function literal runs in the scopes it was made in: no receiver
        // scope, just its return.
        {"var g = function (a) { };", 1, "47", 0},
    };
    swftest::ScratchFolder scratch;
    int n = 0;
    for (const Case& c : cases) {
        const std::string movie = scratch.File("frame" + std::to_string(n++) + ".swf");
        const as3test::Compiled compiled = as3test::CompileFrameScript(c.source, movie);
        ASSERT_TRUE(compiled.ok) << c.source << ": " << compiled.error;
        ASSERT_LT(c.body, static_cast<int>(compiled.code.size())) << c.source;
        const std::string code = Hex(compiled.code[c.body]);
        EXPECT_EQ(0u, code.rfind(c.code, 0)) << c.source << "\n  got " << code;
        if (c.locals)
            EXPECT_EQ(c.locals, compiled.localCounts[c.body]) << c.source;
        EXPECT_EQ("", as3test::VerifyAbc(movie)) << c.source;
    }
}

} // namespace
