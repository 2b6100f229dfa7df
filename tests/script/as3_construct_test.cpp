// Objects of a class constructed from the class's own code: its static
// methods and static variables construct through the class object they run
// on, its instance methods and closures and the code outside the class by
// the class's name. Compiled from class files, verified and played.
#include "support/As3TestRun.h"

#include "swf/swf_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace as3_construct_test {

namespace {

TEST(AS3Construct, TheClassConstructsItselfFromStaticAndInstanceCode)
{
    const std::vector<as3test::ClassFile> files = {
        {"shapes/Dot.as",
         "package shapes {\n"
         "  public class Dot {\n"
         "    public static var ORIGIN:Dot = new Dot(0);\n"
         "    public var at:int;\n"
         "    public function Dot(a:int) { at = a; }\n"
         "    public static function make(a:int):Dot { return new Dot(a); }\n"
         "    public static function later(a:int):Function { return function ():Dot { return new Dot(a); }; }\n"
         "    public function next():Dot { return new Dot(at + 1); }\n"
         "  }\n"
         "}\n"}};
    swftest::ScratchFolder scratch;
    const std::string movie = scratch.File("dots.swf");
    const as3test::Compiled compiled = as3test::CompileProgram(
        files,
        "import shapes.Dot;\n"
        "var d:Dot = Dot.make(4);\n"
        "var mk:Function = Dot.later(9);\n"
        "trace(d.at + ' ' + d.next().at + ' ' + Dot.ORIGIN.at + ' ' + mk().at + ' ' + new Dot(2).at);\n"
        "trace(Dot.make(1) is Dot);\n",
        movie);
    ASSERT_TRUE(compiled.ok) << compiled.error;
    EXPECT_EQ("", as3test::VerifyAbc(movie));
    std::string failure;
    const std::vector<as3test::Played> played = as3test::PlayMovies({movie}, scratch.File("played"), failure);
    ASSERT_EQ(1u, played.size()) << failure;
    EXPECT_EQ("", played[0].errors);
    EXPECT_EQ((std::vector<std::string>{"4 5 0 9 2", "true"}), played[0].trace);
}

} // namespace

}  // namespace as3_construct_test
