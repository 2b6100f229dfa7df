// ActionScript 3 class files compiled end to end: a frame script uses
// classes of a package (inheritance, overrides, super calls, static
// members, protected, private and internal members, accessors, an
// interface, a class private to its file), the movie's one ABC block holds
// them all, the independent verifier accepts it, the SWF player prints
// what ActionScript means, and Haxe compiles a program typed against the
// classes of the movie.
#include "support/As3Harness.h"

#include "swf/swf_test_support.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

const std::vector<as3test::ClassFile> kGame = {
    {"game/Character.as",
     "package game {\n"
     "  public class Character {\n"
     "    protected var hp:int = 10;\n"
     "    private var tag:String;\n"
     "    public static var made:int;\n"
     "    public function Character(t:String) {\n"
     "      tag = t;\n"
     "      made++;\n"
     "    }\n"
     "    public function name():String { return \"char:\" + tag; }\n"
     "    public function describe():String { return name() + \"/\" + hp; }\n"
     "    protected function bonus():int { return 1; }\n"
     "    internal function secret():String { return \"s\" + tag; }\n"
     "  }\n"
     "}\n"},
    {"game/IFighter.as",
     "package game {\n"
     "  public interface IFighter {\n"
     "    function attack(times:int = 2):int;\n"
     "  }\n"
     "}\n"},
    {"game/Hero.as",
     "package game {\n"
     "  public class Hero extends Character implements IFighter {\n"
     "    public static var count:int = 0;\n"
     "    public static const KIND:String = \"hero\";\n"
     "    private var _level:int = 1;\n"
     "    private var pet:Pet;\n"
     "    public function Hero(n:String) {\n"
     "      super(n.toUpperCase());\n"
     "      hp += bonus();\n"
     "      count++;\n"
     "      pet = new Pet(n);\n"
     "    }\n"
     "    override public function name():String { return \"hero \" + super.name(); }\n"
     "    public function get level():int { return _level; }\n"
     "    public function set level(v:int):void { _level = v * 2; }\n"
     "    public function attack(times:int = 2):int { return times * hp; }\n"
     "    override protected function bonus():int { return 5; }\n"
     "    public static function create(n:String):Hero { return new Hero(n); }\n"
     "    public function peek():String { return secret(); }\n"
     "    public function petName():String { return pet.call(); }\n"
     "    public function total(...rest):int { var sum:int = 0; for each (var v:int in rest) sum += v; return sum; }\n"
     "  }\n"
     "}\n"
     "class Pet {\n"
     "  private var owner:String;\n"
     "  public function Pet(o:String) { owner = o; }\n"
     "  public function call():String { return \"pet of \" + owner; }\n"
     "}\n"},
};

const char kFrameScript[] =
    "import game.Hero;\n"
    "import game.IFighter;\n"
    "import game.Character;\n"
    "var h = new Hero(\"x\");\n"
    "trace(h.name());\n"
    "trace(Hero.count);\n"
    "trace(h.describe());\n"
    "h.level = 3;\n"
    "trace(h.level);\n"
    "trace(h.attack());\n"
    "var f:IFighter = h;\n"
    "trace(f.attack(1));\n"
    "trace(Hero.create(\"y\").name());\n"
    "trace(Hero.count);\n"
    "trace(Character.made);\n"
    "trace(Hero.KIND);\n"
    "trace(h is IFighter);\n"
    "trace(h.peek());\n"
    "trace(h.petName());\n"
    "trace(h.total(1, 2, 3));\n";

const char kExpected[] = "hero char:X\n"
                         "1\n"
                         "hero char:X/15\n"
                         "6\n"
                         "30\n"
                         "15\n"
                         "hero char:Y\n"
                         "2\n"
                         "2\n"
                         "hero\n"
                         "true\n"
                         "sX\n"
                         "pet of x\n"
                         "6\n";

TEST(AS3ClassFilesPlay, ClassesOfAPackageRunAsActionScriptMeans)
{
    const std::string missing = as3test::MissingPlayerParts();
    ASSERT_TRUE(missing.empty()) << "the SWF player is not installed (missing:" << missing
                                 << "); run ./setup to install it";
    swftest::ScratchFolder scratch;
    const std::string movie = scratch.File("game.swf");
    const as3test::Compiled compiled = as3test::CompileProgram(kGame, kFrameScript, movie);
    ASSERT_TRUE(compiled.ok) << compiled.error;
    EXPECT_EQ("", as3test::VerifyAbc(movie));
    std::string failure;
    const std::vector<as3test::Played> played = as3test::PlayMovies({movie}, scratch.File("played"), failure);
    ASSERT_EQ("", failure);
    ASSERT_EQ(1u, played.size());
    EXPECT_EQ("", played[0].errors);
    EXPECT_EQ(kExpected, Joined(played[0].trace));
}

// Haxe loads the movie's classes and accepts a program that constructs
// game.Hero and calls its methods.
TEST(AS3ClassFilesPlay, HaxeCompilesAgainstTheClasses)
{
    ASSERT_FALSE(QStandardPaths::findExecutable("haxe").isEmpty()) << "haxe is not installed";
    swftest::ScratchFolder scratch;
    const std::string movie = scratch.File("game.swf");
    const as3test::Compiled compiled = as3test::CompileProgram(kGame, kFrameScript, movie);
    ASSERT_TRUE(compiled.ok) << compiled.error;
    QProcess check;
    check.setProcessChannelMode(QProcess::MergedChannels);
    check.start("python3", {QString::fromStdString(std::string(QX_SOURCE_DIR) + "/tests/tools/haxe_swflib_check.py"),
                            QString::fromStdString(movie), "game.Hero:name,describe,attack,peek,level,create",
                            "game.Character:name,describe"});
    ASSERT_TRUE(check.waitForStarted(10000));
    ASSERT_TRUE(check.waitForFinished(120000));
    const std::string output = check.readAll().toStdString();
    EXPECT_EQ(0, check.exitCode()) << output;
}

} // namespace
