// ActionScript 3 class files compiled end to end: a frame script uses
// classes of a package (inheritance, overrides, super calls, static
// members, protected, private and internal members, accessors, an
// interface, classes private to their file that name each other, a class
// extending a player class, closures and try statements in methods,
// members in a namespace of the package), the movie's one ABC block holds
// them all, the independent verifier accepts it, the SWF player prints
// what ActionScript means, and Haxe compiles a program typed against the
// classes of the movie.
#include "support/As3Harness.h"
#include "support/As3TestRun.h"

#include "swf/swf_test_support.h"


#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace as3_class_files_play_test {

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
    {"game/inner.as", "package game { public namespace inner = \"http://example.org/game/inner\"; }\n"},
    {"game/Box.as",
     "package game {\n"
     "  import flash.display.Sprite;\n"
     "  import game.inner;\n"
     "  public class Box extends Sprite {\n"
     "    use namespace inner;\n"
     "    inner var code:int = 7;\n"
     "    inner function hidden():String { return \"h\" + code; }\n"
     "    public function reveal():String { return hidden(); }\n"
     "    private var items:Array = [];\n"
     "    public function add(v:int):Box { items.push(v); return this; }\n"
     "    public function scaled(k:int):String {\n"
     "      return items.map(function(x:*, i:int, a:Array):int { return x * k; }).join(\",\");\n"
     "    }\n"
     "    private function plus(x:int):int { return x + offset; }\n"
     "    private var offset:int = 100;\n"
     "    public function shifted():String {\n"
     "      return items.map(function(x:*, i:int, a:Array):int { return plus(x) + code; }).join(\",\");\n"
     "    }\n"
     "    public static function make(n:int):Box {\n"
     "      var b:Box = new Box();\n"
     "      for (var i:int = 0; i < n; i++) b.add(i);\n"
     "      return b;\n"
     "    }\n"
     "    public function safe():String {\n"
     "      try { throw new Error(\"bad\"); } catch (e:Error) { return \"caught \" + e.message; }\n"
     "      return \"none\";\n"
     "    }\n"
     "    public function get count():int { return items.length; }\n"
     "  }\n"
     "}\n"},
};

const char kFrameScript[] =
    "import game.Hero;\n"
    "import game.IFighter;\n"
    "import game.Character;\n"
    "import game.Box;\n"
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
    "trace(h.total(1, 2, 3));\n"
    "var b:Box = Box.make(3);\n"
    "trace(b.count);\n"
    "trace(b.scaled(10));\n"
    "trace(b.safe());\n"
    "trace(b.numChildren);\n"
    "trace(b.reveal());\n"
    "trace(b.shifted());\n";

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
                         "6\n"
                         "3\n"
                         "0,10,20\n"
                         "caught bad\n"
                         "0\n"
                         "h7\n"
                         "107,108,109\n";

// The lines the frame script traces, played with the class files in one
// movie that the verifier accepts.
std::string PlayedTrace(const std::vector<as3test::ClassFile>& files, const char* script, const char* name)
{
    const std::string missing = as3test::MissingPlayerParts();
    if (!missing.empty()) {
        ADD_FAILURE() << "the SWF player is not installed (missing:" << missing << "); run ./setup to install it";
        return std::string();
    }
    swftest::ScratchFolder scratch;
    const std::string movie = scratch.File(std::string(name) + ".swf");
    const as3test::Compiled compiled = as3test::CompileProgram(files, script, movie);
    if (!compiled.ok) {
        ADD_FAILURE() << compiled.error;
        return std::string();
    }
    EXPECT_EQ("", as3test::VerifyAbc(movie));
    std::string failure;
    const std::vector<as3test::Played> played = as3test::PlayMovies({movie}, scratch.File("played"), failure);
    EXPECT_EQ("", failure);
    if (played.size() != 1u)
        return std::string();
    EXPECT_EQ("", played[0].errors);
    return Joined(played[0].trace);
}

TEST(AS3ClassFilesPlay, ClassesOfAPackageRunAsActionScriptMeans)
{
    EXPECT_EQ(kExpected, PlayedTrace(kGame, kFrameScript, "game"));
}

// Classes private to a class file name each other as types of variables,
// parameters and results, extend one another, and an Error subclass of
// theirs is thrown and caught by its type.
const std::vector<as3test::ClassFile> kDeck = {
    {"game/Deck.as",
     "package game {\n"
     "  public class Deck {\n"
     "    private var top:Card;\n"
     "    public function Deck() { top = Card.make(3); }\n"
     "    public function draw():String { return top.show() + \"/\" + pick(top).show(); }\n"
     "    private function pick(c:Card):Card { return c.next(); }\n"
     "    public function pair():String { var p:Pair = new Pair(top, pick(top)); return p.show(); }\n"
     "    public function ace():String { var a:Ace = new Ace(); var c:Card = a; return c.show() + \"/\" + a.high(); }\n"
     "    public function risky(n:int):String {\n"
     "      try { if (n > 21) throw new Bust(n); return \"ok \" + n; }\n"
     "      catch (e:Bust) { return \"bust \" + e.total; }\n"
     "      return \"none\";\n"
     "    }\n"
     "  }\n"
     "}\n"
     "class Card {\n"
     "  protected var value:int;\n"
     "  public function Card(v:int) { value = v; }\n"
     "  public static function make(v:int):Card { return new Card(v); }\n"
     "  public function next():Card { return new Card(value + 1); }\n"
     "  public function show():String { return \"card \" + value; }\n"
     "}\n"
     "class Ace extends Card {\n"
     "  public function Ace() { super(11); }\n"
     "  override public function show():String { return \"ace \" + value; }\n"
     "  public function high():int { return value + 10; }\n"
     "}\n"
     "class Pair {\n"
     "  private var a:Card;\n"
     "  private var b:Card;\n"
     "  public function Pair(x:Card, y:Card) { a = x; b = y; }\n"
     "  public function show():String { return a.show() + \"+\" + b.show(); }\n"
     "}\n"
     "class Bust extends Error {\n"
     "  public var total:int;\n"
     "  public function Bust(t:int) { super(\"bust\"); total = t; }\n"
     "}\n"},
};

const char kDeckScript[] = "import game.Deck;\n"
                           "var d:Deck = new Deck();\n"
                           "trace(d.draw());\n"
                           "trace(d.pair());\n"
                           "trace(d.ace());\n"
                           "trace(d.risky(5) + \", \" + d.risky(30));\n";

TEST(AS3ClassFilesPlay, TheFilesPrivateClassesNameEachOther)
{
    EXPECT_EQ("card 3/card 4\ncard 3+card 4\nace 11/21\nok 5, bust 30\n", PlayedTrace(kDeck, kDeckScript, "deck"));
}

// The file's classes in any order: the public class constructs private
// subclasses declared below it into variables of their bases, and the
// private classes extend ones declared further down.
const std::vector<as3test::ClassFile> kTable = {
    {"game/Table.as",
     "package game {\n"
     "  public class Table {\n"
     "    public function deal():String { var c:Card = new Ace(); var f:Card; f = new King(); return c.show() + \"/\" + f.show(); }\n"
     "  }\n"
     "}\n"
     "class King extends Face {\n"
     "  public function King() { super(\"king\"); }\n"
     "}\n"
     "class Ace extends Card {\n"
     "  public function Ace() { super(11); }\n"
     "  override public function show():String { return \"ace \" + value; }\n"
     "}\n"
     "class Face extends Card {\n"
     "  private var title:String;\n"
     "  public function Face(t:String) { super(10); title = t; }\n"
     "  override public function show():String { return title + \" \" + value; }\n"
     "}\n"
     "class Card {\n"
     "  protected var value:int;\n"
     "  public function Card(v:int) { value = v; }\n"
     "  public function show():String { return \"card \" + value; }\n"
     "}\n"},
};

TEST(AS3ClassFileOrderPlay, TheFilesClassesKnowEachOtherInAnyOrder)
{
    EXPECT_EQ("ace 11/king 10\n", PlayedTrace(kTable, "import game.Table;\ntrace(new Table().deal());\n", "table"));
}

// A field named like a class of its package, only the case apart (list
// beside List), read in a subclass of another package that takes the base
// class's package in whole: the field is meant, not the class.
const std::vector<as3test::ClassFile> kKit = {
    {"kit/List.as",
     "package kit {\n"
     "  public class List {\n"
     "    private var items:Array = [];\n"
     "    public function setItemArray(list:Array):void { items = list; }\n"
     "    public function get length():int { return items.length; }\n"
     "  }\n"
     "}\n"},
    {"kit/Combo.as",
     "package kit {\n"
     "  import kit.List;\n"
     "  public class Combo {\n"
     "    public var list:List;\n"
     "    public function Combo() { list = new List(); }\n"
     "  }\n"
     "}\n"},
    {"shop/SizeCombo.as",
     "package shop {\n"
     "  import kit.*;\n"
     "  public class SizeCombo extends Combo {\n"
     "    public function SizeCombo() {\n"
     "      super();\n"
     "      var items:Array = new Array();\n"
     "      items.push(\"S\");\n"
     "      items.push(\"M\");\n"
     "      list.setItemArray(items);\n"
     "    }\n"
     "    public function count():int { return list.length; }\n"
     "  }\n"
     "}\n"},
};

TEST(AS3ClassFileNamesPlay, AFieldNamedLikeAClassIsTheField)
{
    EXPECT_EQ("2 2\n", PlayedTrace(kKit,
                                   "import shop.SizeCombo;\n"
                                   "var c:SizeCombo = new SizeCombo();\n"
                                   "trace(c.count() + \" \" + c.list.length);\n",
                                   "kit"));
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
    EXPECT_EQ("", as3test::HaxeSwfLibCheck(movie, {"game.Hero:name,describe,attack,peek,level,create",
                                                   "game.Character:name,describe"}));
}

} // namespace

}  // namespace as3_class_files_play_test
