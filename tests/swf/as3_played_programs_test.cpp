// ActionScript 3 as authors write it, compiled by the program's own export
// (File > Export SWF at versions 9 and 10, the timeline's class in the project's
// package) and played in the independent player: each table's programs
// trace the lines the language gives them.
#include "app/RemovedCodeDlg.h"
#include "library/SwfBinary.h"
#include "media/SwfSound.h"
#include "text/fonts/GlyphCreation.h"
#include "text/fonts/ShapeFont.h"
#include "support/As3ExportPlay.h"
#include "support/Halves.h"
#include "support/DialogControls.h"
#include "support/As3TestRun.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct PlayedCase
{
    const char* label;
    std::vector<std::string> frameScripts;
    std::vector<std::string> expected;
    std::vector<as3test::ClassFile> classFiles = {};
    std::function<void(CZivDoc&, const std::filesystem::path&)> library = {};
};

class As3PlayedProgramsTest : public ::testing::Test
{
protected:
    // Exports every case, plays them in one run and compares each one's
    // trace lines.
    void ExpectTraces(const std::vector<PlayedCase>& cases, int frames = 2,
                      const std::vector<int>& versions = {std::begin(kVersions), std::end(kVersions)})
    {
        std::vector<as3test::ExportedProgram> programs;
        for (const int version : versions)
            for (const PlayedCase& c : cases)
                programs.push_back({c.label + std::string(version == 9 ? "" : "-v10"), c.frameScripts, c.classFiles,
                                    version, c.library});
        const std::vector<as3test::Played> played = as3test::ExportVerifyAndPlay(window, programs, frames);
        if (qxtest::InSanitizerHalf())
            return;   // exported and verified; the normal half plays them
        ASSERT_EQ(played.size(), programs.size());
        for (size_t i = 0; i < programs.size(); ++i) {
            SCOPED_TRACE(programs[i].label);
            EXPECT_EQ(played[i].errors, "");
            EXPECT_EQ(as3test::Joined(played[i].trace), as3test::Joined(cases[i % cases.size()].expected));
        }
    }

    // A version-9 project with the script on its first key frame, saved in
    // the folder after prepare (files beside it, library symbols), exported
    // through the File menu: the export stops saying said, nothing written.
    void ExpectRefused(const std::filesystem::path& folder, const std::string& script, const std::string& said,
                       const std::function<void(CZivDoc&, const std::filesystem::path&)>& prepare = {})
    {
        CZivDoc* doc = nullptr;
        ASSERT_NO_FATAL_FAILURE(qxtest::NewWindowDocument(window, doc));
        doc->m_bCompressSwf = 0;
        doc->m_nSwfVersion = 9;
        doc->GetMainMovie()->GetKeyFrame(0)->AddAction(new CActionScripting(script.c_str()));
        std::filesystem::create_directories(folder);
        if (prepare)
            prepare(*doc, folder);
        ASSERT_TRUE(doc->OnSaveDocument((folder / "p.ziv").string().c_str()));
        qxtest::Messages().Clear();
        const std::string movie = (folder / "p.swf").string();
        qxtest::ExportThroughMenu(window, 4000, movie);
        const std::string texts = qxtest::Messages().Texts();
        EXPECT_NE(texts.find(said), std::string::npos) << texts;
        EXPECT_FALSE(std::filesystem::exists(movie));
    }

    // Each program is exported at both versions of ActionScript 3.
    static constexpr int kVersions[] = {9, 10};
    qxtest::ProgramWindow window;
};

// The programs run as four suites, each in a process of its own, so that
// none of them holds up the others or comes near the run's time limit on a
// busy machine: the language, its statements and closures, the members of
// classes and XML, the files and the library.
class As3PlayedStatementsTest : public As3PlayedProgramsTest
{
};
class As3PlayedMembersTest : public As3PlayedProgramsTest
{
};
class As3PlayedFilesTest : public As3PlayedProgramsTest
{
};

// A frame script's typed variables hold values of their type: int division
// truncates, int and uint wrap, an unset variable holds its type's
// default, a later frame's script and a function of the script see the
// same typed variable.
TEST_F(As3PlayedProgramsTest, FrameScriptVariablesKeepTheirTypes)
{
    ExpectTraces({
        {"intdivision", {"var q:int = 7 / 2;\ntrace(q);\n"}, {"3"}},
        {"uintwraps", {"var u:uint = 0;\nu--;\ntrace(u);\n"}, {"4294967295"}},
        {"intwraps", {"var big:int = 2147483647;\nbig++;\ntrace(big);\n"}, {"-2147483648"}},
        {"unsetdefaults",
         {"var unset:int;\nvar n:Number;\nvar s:String;\nvar b:Boolean;\nvar w:uint;\n"
          "trace(unset);\ntrace(n);\ntrace(s);\ntrace(b);\ntrace(w);\n"},
         {"0", "NaN", "null", "false", "0"}},
        {"compoundconverts", {"var f:int = 3.9;\nf += 0.5;\ntrace(f);\nvar g:uint = 1;\ng -= 2;\ntrace(g);\n"},
         {"3", "4294967295"}},
        {"laterframe", {"var k:int = 5;\n", "k = 9.7;\ntrace(k);\nstop();\n"}, {"9"}},
        {"functionseesslot",
         {"var total:int = 0;\nfunction add(v:Number):void { total += v; }\nadd(2.5);\nadd(2.5);\ntrace(total);\n"},
         {"4"}},
        {"insidefunction", {"function half(v:int):int { var h:int = v / 2; return h; }\ntrace(half(7));\n"}, {"3"}},
    });
}

// Every loop form's comma update runs each of its parts; a labelled break
// and continue leave the loop they name.
TEST_F(As3PlayedProgramsTest, LoopUpdatesAndLabels)
{
    ExpectTraces({
        {"commaupdate",
         {"var a:int = 0;\nvar b:int = 10;\nvar steps:int = 0;\n"
          "for (; a < b; a += 3, b -= 3)\n  steps++;\ntrace(steps + \" \" + a + \" \" + b);\n"},
         {"2 6 4"}},
        {"commadeclared",
         {"function meet():String {\n  var i:int, j:int;\n"
          "  for (i = 0, j = 5; i < j; i++, j--) {}\n  return i + \" \" + j;\n}\ntrace(meet());\n"},
         {"3 2"}},
        {"commavalue", {"var c:int = 0;\nvar d:int = (c = 4, c * 2);\ntrace(c + \" \" + d);\n"}, {"4 8"}},
        {"labels",
         {"var found:String = \"\";\nouter: for (var x:int = 0; x < 4; x++) {\n"
          "  for (var y:int = 0; y < 4; y++) {\n    if (y == 1) continue outer;\n    if (x == 2) break outer;\n"
          "    found += x + \"\" + y + \" \";\n  }\n}\ntrace(\"[\" + found + \"]\");\n"},
         {"[00 10 ]"}},
    });
}

// Parameter defaults of every kind: undefined, literals, a constant of
// the script, the player's constants; missing arguments take them.
TEST_F(As3PlayedProgramsTest, ParameterDefaults)
{
    ExpectTraces({
        {"undefineddefault",
         {"function f(v:* = undefined):Boolean { return v === undefined; }\ntrace(f());\ntrace(f(1));\n"},
         {"true", "false"}},
        {"constantdefault",
         {"const SPEED:int = 4;\nfunction g(s:int = SPEED):int { return s * 2; }\ntrace(g());\ntrace(g(1));\n"},
         {"8", "2"}},
        {"playerconstants",
         {"function h(m:Number = Number.MAX_VALUE):Boolean { return m == Number.MAX_VALUE; }\n"
          "function k(n:int = int.MAX_VALUE, u:uint = uint.MAX_VALUE):String { return n + \" \" + u; }\n"
          "function p(x:Number = Math.PI):Number { return x; }\n"
          "trace(h());\ntrace(k());\ntrace(p());\n"},
         {"true", "2147483647 4294967295", "3.141592653589793"}},
        {"literaldefaults",
         {"function lit(a:int = -3, b:String = \"x\", c:Boolean = true, d:Object = null, e:Number = 1.5):String {\n"
          "  return a + \" \" + b + \" \" + c + \" \" + d + \" \" + e;\n}\ntrace(lit());\n"},
         {"-3 x true null 1.5"}},
        {"restafterdefault",
         {"function r(first:int = 1, ...more):String { return first + \":\" + more.length; }\n"
          "trace(r());\ntrace(r(5, 6, 7));\n"},
         {"1:0", "5:2"}},
    });
}

// A compound assignment to an element evaluates the element's object and
// index once: in a frame script, a function and a class's method.
TEST_F(As3PlayedProgramsTest, CompoundElementTargetsRunOnce)
{
    ExpectTraces({
        {"framescript", {"var arr:Array = [1, 2, 3];\nvar i:int = 0;\narr[i++] += 10;\ntrace(arr + \" \" + i);\n"},
         {"11,2,3 1"}},
        {"infunction",
         {"function bump():String {\n  var arr:Array = [1, 2, 3];\n  var i:int = 1;\n  arr[i++] *= 5;\n"
          "  return arr + \" \" + i;\n}\ntrace(bump());\n"},
         {"1,10,3 2"}},
        {"calledobject",
         {"var calls:int = 0;\nvar store:Array = [0];\nfunction which():Array { calls++; return store; }\n"
          "which()[0] += 2;\ntrace(store[0] + \" \" + calls);\n"},
         {"2 1"}},
        {"inmethod", {"trace(new Tally().bump());\n"}, {"1,10,3 2 1"},
         {{"Tally.as", "package {\n  public class Tally {\n    private var arr:Array = [1, 2, 3];\n"
                       "    private var i:int = 1;\n    private var asked:int = 0;\n"
                       "    private function list():Array { asked++; return arr; }\n"
                       "    public function bump():String {\n      list()[i++] *= 5;\n"
                       "      return arr + \" \" + i + \" \" + asked;\n    }\n  }\n}\n"}}},
    });
}

// A class file beside the project: a cast to the class inside its own
// instance and static code, a protected member of another instance of the
// class.
TEST_F(As3PlayedProgramsTest, ClassMembers)
{
    const as3test::ClassFile ball{"Ball.as",
                                  "package {\n"
                                  "  public class Ball {\n"
                                  "    public var id:int;\n"
                                  "    protected var secret:int;\n"
                                  "    public function Ball(n:int) { id = n; secret = n * 10; }\n"
                                  "    public function idOf(o:Object):int { return Ball(o).id; }\n"
                                  "    public function peek(other:Ball):int { return other.secret; }\n"
                                  "    public static function make(n:int):Ball { return Ball(new Ball(n)); }\n"
                                  "  }\n"
                                  "}\n"};
    ExpectTraces({
        {"owncast", {"var a:Ball = new Ball(1);\nvar b:Ball = new Ball(2);\ntrace(a.idOf(b));\n"
                     "trace(Ball.make(3).id);\n"},
         {"2", "3"}, {ball}},
        {"otherprotected", {"var a:Ball = new Ball(1);\ntrace(a.peek(new Ball(4)));\n"}, {"40"}, {ball}},
    });
}

// A protected member of an instance other than this: read, written,
// compounded, incremented and called, declared in the class or in its
// base (and overridden), reached through a reference typed as the class,
// its base or its subclass, and a member of such a member; and a
// protected and a private member compounded and incremented through this.
TEST_F(As3PlayedProgramsTest, ProtectedMembersOfOtherInstances)
{
    const as3test::ClassFile cell{"Cell.as",
                                  "package {\n"
                                  "  public class Cell {\n"
                                  "    protected var level:int;\n"
                                  "    private var seen:int = 1;\n"
                                  "    protected var items:Array = [1, 2];\n"
                                  "    protected function twice():int { return level * 2; }\n"
                                  "    public function Cell(n:int) { level = n; }\n"
                                  "    public function fill(other:Cell):String {\n"
                                  "      other.level = 5;\n      other.level += 2;\n      other.level++;\n"
                                  "      --other.level;\n      other.level *= 2;\n"
                                  "      return other.level + \" \" + other.twice();\n    }\n"
                                  "    public function ofBig(b:BigCell):String {\n"
                                  "      b.level -= 1;\n      return b.level + \" \" + b.twice();\n    }\n"
                                  "    public function count(other:Cell):String {\n"
                                  "      other.items.push(3);\n"
                                  "      return other.items.length + \" \" + this.items.length + \" \" + other.level.toString(16);\n"
                                  "    }\n"
                                  "    public function own():String {\n"
                                  "      this.level += 1;\n      this.level++;\n      this.seen *= 4;\n      this.seen--;\n"
                                  "      return this.level + \" \" + this.twice() + \" \" + this.seen;\n    }\n"
                                  "  }\n"
                                  "}\n"};
    const as3test::ClassFile bigCell{"BigCell.as",
                                     "package {\n"
                                     "  public class BigCell extends Cell {\n"
                                     "    public function BigCell(n:int) { super(n); }\n"
                                     "    override protected function twice():int { return level * 3; }\n"
                                     "    public function drain(other:BigCell):String {\n"
                                     "      other.level -= 1;\n      other.level = other.level * 10;\n"
                                     "      other.level++;\n"
                                     "      return other.level + \" \" + other.twice();\n    }\n"
                                     "    public function viaBase(other:Cell):String {\n"
                                     "      other.level += 4;\n      return other.level + \" \" + other.twice();\n"
                                     "    }\n"
                                     "  }\n"
                                     "}\n"};
    ExpectTraces({
        {"otherinstance", {"trace(new Cell(0).fill(new Cell(1)));\n"}, {"14 28"}, {cell, bigCell}},
        {"ofsubclass", {"trace(new Cell(0).ofBig(new BigCell(5)));\n"}, {"4 12"}, {cell, bigCell}},
        {"inherited", {"trace(new BigCell(0).drain(new BigCell(2)));\n"}, {"11 33"}, {cell, bigCell}},
        {"throughbase",
         {"var b:BigCell = new BigCell(0);\ntrace(b.viaBase(new Cell(1)) + \" \" + b.viaBase(new BigCell(1)));\n"},
         {"5 10 5 15"}, {cell, bigCell}},
        {"throughthis", {"trace(new Cell(3).own());\n"}, {"5 10 3"}, {cell, bigCell}},
        {"memberofmember", {"trace(new Cell(0).count(new Cell(255)));\n"}, {"3 2 ff"}, {cell, bigCell}},
    });
}

// Interfaces of the class files: the player defines an interface before
// any class that implements it and before any interface that extends it,
// whatever order the classes were read in.
TEST_F(As3PlayedProgramsTest, InterfacesComeBeforeTheirClasses)
{
    // An interface of the top-level package, in its own file.
    const auto interfaceFile = [](const std::string& name, const std::string& extends, const std::string& method) {
        return as3test::ClassFile{name + ".as", "package {\n  public interface " + name + extends + " {\n    function " +
                                                    method + "():String;\n  }\n}\n"};
    };
    const as3test::ClassFile speaker = interfaceFile("ISpeaker", "", "speak");
    const as3test::ClassFile thing = interfaceFile("IThing", "", "label");
    const as3test::ClassFile shape = interfaceFile("IShape", " extends IThing", "area");
    const as3test::ClassFile flyer = interfaceFile("IFlyer", "", "fly");
    const as3test::ClassFile swimmer = interfaceFile("ISwimmer", "", "swim");
    // An interface that extends two, the second defined after the first.
    const as3test::ClassFile amphibian = interfaceFile("IAmphibian", " extends IFlyer, ISwimmer", "croak");
    const as3test::ClassFile frog{"Frog.as", "package {\n  public class Frog implements IAmphibian {\n"
                                             "    public function fly():String { return \"hops\"; }\n"
                                             "    public function swim():String { return \"paddles\"; }\n"
                                             "    public function croak():String { return \"ribbit\"; }\n  }\n}\n"};
    const as3test::ClassFile pet{"Pet.as", "package {\n  public class Pet implements ISpeaker {\n"
                                           "    public function speak():String { return \"woof\"; }\n  }\n}\n"};
    const as3test::ClassFile main{"Main.as", "package {\n  import flash.display.MovieClip;\n"
                                             "  public class Main extends MovieClip {\n"
                                             "    public function Main() {\n      var p:Pet = new Pet();\n"
                                             "      var s:ISpeaker = p;\n      trace(\"main \" + s.speak());\n"
                                             "    }\n  }\n}\n"};
    const as3test::ClassFile square{"Sq.as", "package {\n  public class Sq implements IShape {\n"
                                             "    public function area():String { return \"4\"; }\n"
                                             "    public function label():String { return \"sq\"; }\n  }\n}\n"};
    const as3test::ClassFile duck{"Duck.as", "package {\n  public class Duck implements IFlyer, ISwimmer {\n"
                                             "    public function fly():String { return \"flies\"; }\n"
                                             "    public function swim():String { return \"swims\"; }\n  }\n}\n"};
    // A class of the file's own, behind the package block, implements an
    // interface whose file is read after this one.
    const as3test::ClassFile kennel{"Kennel.as", "package {\n  public class Kennel {\n"
                                                 "    public function make():ISpeaker { return new Cat(); }\n  }\n}\n"
                                                 "class Cat implements ISpeaker {\n"
                                                 "  public function speak():String { return \"meow\"; }\n}\n"};
    const auto documentClass = [](CZivDoc& doc, const std::filesystem::path&) { doc.m_strAS3DocClass = "Main"; };
    ExpectTraces({
        {"documentclass", {"trace(\"frame\");\n"}, {"main woof", "frame"}, {main, pet, speaker}, documentClass},
        {"implements", {"var p:Pet = new Pet();\nvar s:ISpeaker = p;\ntrace(s.speak());\ntrace(p is ISpeaker);\n"},
         {"woof", "true"}, {pet, speaker}},
        {"extendsinterface",
         {"var q:Sq = new Sq();\nvar sh:IShape = q;\nvar t:IThing = sh;\n"
          "trace(t.label() + \" \" + sh.area());\ntrace(q is IThing);\n"},
         {"sq 4", "true"}, {square, shape, thing}},
        {"twointerfaces",
         {"var d:Duck = new Duck();\nvar f:IFlyer = d;\nvar w:ISwimmer = d;\ntrace(f.fly() + \" \" + w.swim());\n"},
         {"flies swims"}, {duck, flyer, swimmer}},
        {"laterfile", {"var k:Kennel = new Kennel();\ntrace(k.make().speak());\n"}, {"meow"}, {kennel, speaker}},
        {"extendstwo",
         {"var fr:Frog = new Frog();\nvar a:IAmphibian = fr;\nvar w:ISwimmer = a;\n"
          "trace(a.croak() + \" \" + a.fly() + \" \" + w.swim());\ntrace((fr is IFlyer) + \" \" + (a is ISwimmer));\n"},
         {"ribbit hops paddles", "true true"}, {frog, amphibian, swimmer, flyer}},
    });
}

// E4X: an attribute written through an element of a list, and through a
// name.
TEST_F(As3PlayedProgramsTest, XmlAttributeWrites)
{
    ExpectTraces({
        {"attributewrite",
         {"var shop:XML = <shop><item price=\"1\"/><item price=\"2\"/></shop>;\n"
          "shop.item[1].@price = 7;\ntrace(shop.item[1].@price);\ntrace(shop.item.length());\n"},
         {"7", "2"}},
        {"attributecompound",
         {"var shop:XML = <shop><item price=\"1\"/></shop>;\nvar first:XML = shop.item[0];\n"
          "first.@price = 3;\nshop.item[0].@price += 4;\ntrace(shop.toXMLString());\n"},
         {"<shop>", "  <item price=\"34\"/>", "</shop>"}},
    });
}

// Defaults that name a constant take its value wherever the constant is
// declared: later in the frame script or the class, in a base class,
// another class's static constant, the player's constants, each maybe
// negated; a string default stays the string it spells even where a
// constant has that name.
TEST_F(As3PlayedProgramsTest, NamedDefaultsTakeTheirConstants)
{
    const as3test::ClassFile base{"Base.as", "package {\n  public class Base {\n"
                                             "    public static const LIMIT:int = 9;\n  }\n}\n"};
    const as3test::ClassFile config{"Config.as", "package {\n  public class Config {\n"
                                                 "    public static const SPEED:int = 4;\n  }\n}\n"};
    const as3test::ClassFile racer{
        "Racer.as",
        "package {\n  public class Racer extends Base {\n"
        "    public static const SPEED:int = 7;\n"
        "    public function go(s:int = LIMIT, m:String = \"SPEED\", c:int = Config.SPEED,\n"
        "                       n:Number = -Config.SPEED, l:int = AFTER):String {\n"
        "      return s + \" \" + m + \" \" + c + \" \" + n + \" \" + l;\n    }\n"
        "    public static const AFTER:int = 5;\n  }\n}\n"};
    ExpectTraces({
        {"declaredlater",
         {"function g(s:int = LATER, t:String = \"LATER\"):String { return s + \" \" + t; }\n"
          "const LATER:int = 6;\ntrace(g());\n"},
         {"6 LATER"}},
        {"negated",
         {"const STEP:int = 3;\nfunction n(v:int = -STEP, w:Number = -Infinity):String {\n"
          "  return v + \" \" + (w == Number.NEGATIVE_INFINITY);\n}\ntrace(n());\n"},
         {"-3 true"}},
        {"playerclasses",
         {"function al(a:String = StageAlign.TOP_LEFT, k:uint = Keyboard.SPACE, e:String = Event.ENTER_FRAME):String {\n"
          "  return a + \" \" + k + \" \" + e;\n}\ntrace(al());\n"},
         {"TL 32 enterFrame"}},
        {"classconstants", {"trace(new Racer().go());\n"}, {"9 SPEED 4 -4 5"}, {base, config, racer}},
    });
}

// A default the player cannot keep (no constant) stops the export with a
// message naming the parameter, rather than leaving the parameter without
// its default or taking a name for a string.
TEST_F(As3PlayedProgramsTest, DefaultThatIsNoConstantIsReported)
{
    const struct
    {
        const char* label;
        const char* script;
        const char* said;
        as3test::ClassFile beside = {};
    } cases[] = {
        {"expression", "function count(items:Array = [1, 2]):int { return items.length; }\ntrace(count());\n",
         "'items' of function 'count' is not a constant"},
        {"variable", "var LIMIT:int = 3;\nfunction f(n:int = LIMIT):int { return n; }\ntrace(f());\n",
         "'n' of function 'f' is not a constant"},
        {"unknown", "function f(n:int = NOSUCH):int { return n; }\ntrace(f());\n",
         "'n' of function 'f' is not a constant"},
        {"unknownmember", "function f(n:int = Config.NOSUCH):int { return n; }\ntrace(f());\n",
         "'n' of function 'f' is not a constant"},
        {"classmethod", "trace(new Walker().walk());\n", "'pace' of function 'walk' is not a constant",
         {"Walker.as", "package {\n  public class Walker {\n    public static var PACE:int = 2;\n"
                       "    public function walk(pace:int = PACE):int { return pace; }\n  }\n}\n"}},
    };
    swftest::ScratchFolder scratch;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ExpectRefused(scratch.File(c.label), c.script, c.said, [&c](CZivDoc&, const std::filesystem::path& folder) {
            if (!c.beside.path.empty())
                std::ofstream(folder / c.beside.path) << c.beside.source;
        });
    }
}

// Closures: two function literals in one function sharing its locals, a
// counter that keeps its own, a captured loop variable (one for the whole
// function), and a function literal with a rest parameter.
TEST_F(As3PlayedStatementsTest, Closures)
{
    ExpectTraces({
        {"twoliterals",
         {"function pair():String {\n  var a:int = 1;\n  var inc:Function = function():void { a += 10; };\n"
          "  var get:Function = function():int { return a; };\n  inc();\n  inc();\n  return String(get());\n}\n"
          "trace(pair());\n"},
         {"21"}},
        {"counters",
         {"function makeCounter(start:int):Function {\n  var n:int = start;\n  return function():int { return ++n; };\n}\n"
          "var c1:Function = makeCounter(0);\nvar c2:Function = makeCounter(10);\nc1();\n"
          "trace(c1() + \" \" + c2());\n"},
         {"2 11"}},
        {"capturedloop",
         {"function capture():String {\n  var fns:Array = [];\n  for (var i:int = 0; i < 3; i++)\n"
          "    fns.push(function():int { return i * 2; });\n  return fns[0]() + \",\" + fns[2]();\n}\n"
          "trace(capture());\n"},
         {"6,6"}},
        {"literalrest",
         {"var sum:Function = function(first:int, ...more):int {\n  var t:int = first;\n"
          "  for each (var v:int in more) t += v;\n  return t;\n};\ntrace(sum(1, 2, 3));\ntrace(sum(5));\n"},
         {"6", "5"}},
    });
}

// The player's static methods that the compiler knows, called without an
// import (a timeline script needs none for the player's classes); those
// that came with the version-10 player at version 10.
TEST_F(As3PlayedStatementsTest, PlayerStaticCalls)
{
    ExpectTraces({{"staticcalls",
                   {"System.gc();\nMouse.show();\ntrace(Keyboard.isAccessible() is Boolean);\n"
                    "trace(Math.max(1, 4) + \" \" + (Camera.getCamera() == null || true));\n"},
                   {"true", "4 true"}}});
    ExpectTraces({{"disposexml",
                   {"var doc:XML = <a><b/></a>;\nSystem.disposeXML(doc);\ntrace(\"disposed\");\n"},
                   {"disposed"}}},
                 2, {10});
}

// Valid code the compiler used to refuse: members of a parenthesised
// expression and of a number literal, the logical assignments, new
// without an argument list before anything.
TEST_F(As3PlayedStatementsTest, LanguageFormsCompile)
{
    ExpectTraces({
        {"parenmember", {"var a:Number = 1.25;\nvar b:Number = 2;\ntrace((a + b).toFixed(2));\ntrace((255).toString(16));\n"},
         {"3.25", "ff"}},
        {"logicalassign",
         {"var s:String = null;\ns ||= \"set\";\nvar t:String = \"kept\";\nt ||= \"lost\";\n"
          "var u:Object = {};\nu &&= 5;\nvar w:Object = null;\nw &&= 6;\nvar n:int = 0;\nn ||= 7;\n"
          "var list:Array = [0, 2];\nlist[0] ||= 9;\nlist[1] &&= 3;\n"
          "trace(s + \" \" + t + \" \" + u + \" \" + w + \" \" + n + \" \" + list);\n"},
         {"set kept 5 null 7 9,3"}},
        {"systemgc", {"import flash.system.System;\nSystem.gc();\ntrace(\"after gc\");\n"}, {"after gc"}},
        {"newbare",
         {"var o:Object = new Object, d:Date = new Date;\ntrace((new Date) is Date);\n"
          "trace([new Object, new Array].length + \" \" + (d is Date) + \" \" + (o != null));\n"},
         {"true", "2 true true"}},
    });
}

// Strings, arrays (sorts with flags and a compare function, map, filter,
// forEach, splice), Object and Dictionary, conversions in functions.
TEST_F(As3PlayedStatementsTest, StringsArraysAndObjects)
{
    ExpectTraces({
        {"strings",
         {"var s:String = \"Hello, World\";\ntrace(s.toUpperCase());\n"
          "trace(s.indexOf(\"o\") + \" \" + s.lastIndexOf(\"o\"));\n"
          "trace(s.substr(7, 3) + s.substring(0, 5) + s.slice(-5));\ntrace(s.split(\", \").join(\"|\"));\n"
          "trace(s.charAt(4) + s.charCodeAt(0));\ntrace(s.replace(\"World\", \"There\"));\n"
          "trace(\"a,b,,c\".split(\",\").length);\ntrace(String.fromCharCode(72, 105));\n"},
         {"HELLO, WORLD", "4 8", "WorHelloWorld", "Hello|World", "o72", "Hello, There", "4", "Hi"}},
        {"arraysorts",
         {"var a:Array = [10, 9, 2, 33, 1];\na.sort();\ntrace(a);\na.sort(Array.NUMERIC);\ntrace(a);\n"
          "a.sort(Array.NUMERIC | Array.DESCENDING);\ntrace(a);\n"
          "var words:Array = [\"pear\", \"Apple\", \"fig\"];\nwords.sort(Array.CASEINSENSITIVE);\ntrace(words);\n"
          "var byLength:Array = words.concat();\n"
          "byLength.sort(function(x:String, y:String):Number { return x.length - y.length; });\n"
          "trace(byLength + \" \" + words);\n"},
         {"1,10,2,33,9", "1,2,9,10,33", "33,10,9,2,1", "Apple,fig,pear", "fig,pear,Apple Apple,fig,pear"}},
        {"arraycallbacks",
         {"var n:Array = [1, 2, 3, 4];\n"
          "trace(n.map(function(v:*, i:int, arr:Array):* { return v * 10; }));\n"
          "trace(n.filter(function(v:*, i:int, arr:Array):Boolean { return v % 2 == 0; }));\n"
          "var sum:int = 0;\nn.forEach(function(v:*, i:int, arr:Array):void { sum += v * i; });\ntrace(sum);\n"
          "trace(n.every(function(v:*, i:int, arr:Array):Boolean { return v > 0; }) + \" \" + n.indexOf(3));\n"
          "n.splice(1, 2, \"x\");\ntrace(n);\n"},
         {"10,20,30,40", "2,4", "20", "true 2", "1,x,4"}},
        {"objectdictionary",
         {"import flash.utils.Dictionary;\nvar o:Object = {a: 1, b: \"two\"};\no.c = true;\n"
          "trace(o.a + \" \" + o[\"b\"] + \" \" + o.c);\ntrace((\"b\" in o) + \" \" + o.hasOwnProperty(\"z\"));\n"
          "delete o.a;\nvar keys:Array = [];\nfor (var k:String in o) keys.push(k);\nkeys.sort();\ntrace(keys);\n"
          "var d:Dictionary = new Dictionary();\nvar key1:Object = {};\nvar key2:Array = [];\n"
          "d[key1] = \"obj\";\nd[key2] = \"arr\";\nd[\"s\"] = 3;\n"
          "trace(d[key1] + \" \" + d[key2] + \" \" + d[\"s\"]);\nvar count:int = 0;\nfor (var dk:* in d) count++;\n"
          "trace(count);\ndelete d[key1];\ntrace(d[key1]);\n"},
         {"1 two true", "true false", "b,c", "obj arr 3", "3", "undefined"}},
        {"functionconversions",
         {"function dec(u:uint):uint { u--; return u; }\nfunction grow(n:int):int { return n * 2; }\n"
          "function ratio(a:int, b:int):Number { return a / b; }\n"
          "trace(dec(0) + \" \" + grow(int.MAX_VALUE) + \" \" + ratio(7, 2));\n"
          "var big:Number = int.MAX_VALUE;\nbig++;\ntrace(big);\n"},
         {"4294967295 -2 3.5", "2147483648"}},
    });
}

// The loops besides for: while, do-while, for-in, for each, each labelled
// with break and continue; switch with strict matching and fall-through.
TEST_F(As3PlayedStatementsTest, LoopFormsAndSwitch)
{
    ExpectTraces({
        {"whileloops",
         {"var i:int = 0;\nvar out:String = \"\";\n"
          "while (i < 5) { i++; if (i == 2) continue; if (i == 4) break; out += i; }\ntrace(out);\n"
          "var j:int = 10;\ndo { j -= 3; } while (j > 0);\ntrace(j);\n"
          "var once:int = 0;\ndo { once++; } while (false);\ntrace(once);\n"},
         {"13", "-2", "1"}},
        {"labelledwhile",
         {"var m:int = 0;\nvar total:int = 0;\nouterWhile: while (m < 5) {\n  m++;\n  var q:int = 0;\n"
          "  do {\n    q++;\n    if (q == 2) continue outerWhile;\n    if (m == 4) break outerWhile;\n"
          "    total += 10;\n  } while (q < 5);\n}\ntrace(m + \" \" + total);\n"},
         {"4 30"}},
        {"foreachlabels",
         {"var grid:Array = [[1, 2], [3, 4], [5, 6]];\nvar seen:String = \"\";\n"
          "rows: for each (var row:Array in grid) {\n  for each (var cell:int in row) {\n"
          "    if (cell == 4) continue rows;\n    if (cell == 6) break rows;\n    seen += cell;\n  }\n}\n"
          "trace(seen);\nvar letters:Array = [\"a\", \"b\", \"c\"];\nvar idx:String = \"\";\n"
          "for (var p:String in letters) idx += p + letters[p];\ntrace(idx);\n"},
         {"1235", "0a1b2c"}},
        {"labelledforinanddo",
         {"var arr:Array = [10, 20, 30, 40];\nvar got:String = \"\";\n"
          "keys: for (var k:String in arr) {\n  for (var z:int = 0; z < 3; z++) {\n"
          "    if (arr[k] == 20) continue keys;\n    if (arr[k] == 40) break keys;\n    if (z == 1) break;\n"
          "    got += k;\n  }\n}\ntrace(got);\n"
          "var c:int = 0;\nvar hits:String = \"\";\nagain: do {\n  c++;\n"
          "  for (var w:int = 0; w < 5; w++) {\n    if (w == c) continue again;\n    if (c == 4) break again;\n"
          "    hits += w;\n  }\n} while (c < 10);\ntrace(c + \" \" + hits);\n"},
         {"02", "4 001012"}},
        {"switches",
         {"function kind(v:*):String {\n  switch (v) {\n    case 1: return \"one\";\n"
          "    case \"1\": return \"string one\";\n    case 2:\n    case 3: return \"two or three\";\n"
          "    default: return \"other\";\n  }\n}\n"
          "trace(kind(1) + \", \" + kind(\"1\") + \", \" + kind(3) + \", \" + kind(7));\nvar log:String = \"\";\n"
          "for (var n:int = 0; n < 4; n++) {\n  switch (n) {\n    case 0: log += \"a\";\n"
          "    case 1: log += \"b\"; break;\n    case 2: log += \"c\"; break;\n    default: log += \"d\";\n  }\n}\n"
          "trace(log);\n"},
         {"one, string one, two or three, other", "abbcd"}},
    });
}

// Typed catch clauses with an Error class of the movie's own, finally,
// errors the player throws; regular expressions; casts and conversions.
TEST_F(As3PlayedStatementsTest, ErrorsRegexpsAndCasts)
{
    const as3test::ClassFile valueError{"ValueError.as",
                                        "package {\n  public class ValueError extends Error {\n"
                                        "    public var value:int;\n"
                                        "    public function ValueError(message:String, v:int) {\n"
                                        "      super(message);\n      value = v;\n      name = \"ValueError\";\n"
                                        "    }\n  }\n}\n"};
    ExpectTraces({
        {"typedcatch",
         {"function check(v:int):int {\n  if (v < 0) throw new ValueError(\"negative\", v);\n"
          "  if (v > 100) throw new RangeError(\"too big\");\n  return v;\n}\n"
          "for each (var t:int in [5, -2, 200]) {\n  try {\n    trace(check(t));\n"
          "  } catch (e:ValueError) {\n    trace(e.name + \" \" + e.message + \" \" + e.value + \" \" + (e is Error));\n"
          "  } catch (e:RangeError) {\n    trace(\"range \" + e.message);\n  } finally {\n    trace(\"done \" + t);\n"
          "  }\n}\ntry { throw \"plain\"; } catch (s:String) { trace(\"string \" + s); }\n"
          "try { var nothing:Object = null; trace(nothing.x); } catch (e:TypeError) { trace(\"type \" + e.errorID); }\n"},
         {"5", "done 5", "ValueError negative -2 true", "done -2", "range too big", "done 200", "string plain",
          "type 1009"},
         {valueError}},
        {"regexps",
         {"var re:RegExp = /(\\d+)-(\\d+)/g;\ntrace(\"1-2 and 30-40\".replace(re, \"$2:$1\"));\n"
          "var m:Array = /(\\w+)@(\\w+)\\.com/.exec(\"mail bob@site.com now\");\n"
          "trace(m[1] + \" \" + m[2] + \" \" + m.index);\ntrace(\"a1b22c333\".match(/\\d+/g));\n"
          "trace(/^abc$/i.test(\"ABC\"));\ntrace(\"x, y ,z\".split(/\\s*,\\s*/));\n"
          "var r2:RegExp = new RegExp(\"o\", \"g\");\nvar found:int = 0;\n"
          "while (r2.exec(\"foo boo\") != null) found++;\nvar r3:RegExp = /b/g;\nr3.exec(\"abcb\");\n"
          "trace(found + \" \" + r3.lastIndex);\n"},
         {"2:1 and 40:30", "bob site 5", "1,22,333", "true", "x,y,z", "4 2"}},
        {"casts",
         {"var n:Number = 3.7;\n"
          "trace(int(n) + \" \" + uint(-1) + \" \" + Number(\"2.5\") + \" \" + String(12) + \" \" + Boolean(\"\"));\n"
          "var o:Object = new Sprite();\nvar sp:Sprite = o as Sprite;\nvar mc:MovieClip = o as MovieClip;\n"
          "trace((sp != null) + \" \" + (mc == null) + \" \" + (o is Sprite) + \" \" + (o is MovieClip));\n"
          "try { MovieClip(o); } catch (e:TypeError) { trace(\"cast threw \" + e.errorID); }\n"
          "trace(int(\"12abc\") + \" \" + parseInt(\"12abc\") + \" \" + Number(\"x\"));\n"},
         {"3 4294967295 2.5 12 false", "true true true false", "cast threw 1034", "0 12 NaN"}},
    });
}

// Getters and setters (instance and static), inheritance with super calls,
// overrides, a base's protected member and its statics reached from the
// subclass.
TEST_F(As3PlayedStatementsTest, AccessorsAndInheritance)
{
    const as3test::ClassFile temperature{"Temperature.as",
                                         "package {\n  public class Temperature {\n"
                                         "    private var _c:Number = 0;\n    private static var _made:int = 0;\n"
                                         "    public function Temperature() { _made++; }\n"
                                         "    public function get celsius():Number { return _c; }\n"
                                         "    public function set celsius(v:Number):void { _c = v; }\n"
                                         "    public function get fahrenheit():Number { return _c * 9 / 5 + 32; }\n"
                                         "    public function set fahrenheit(f:Number):void { _c = (f - 32) * 5 / 9; }\n"
                                         "    public static function get made():int { return _made; }\n"
                                         "  }\n}\n"};
    const as3test::ClassFile animal{"Animal.as",
                                    "package {\n  public class Animal {\n    protected var sound:String = \"...\";\n"
                                    "    public static var count:int = 0;\n"
                                    "    public function Animal() { count++; }\n"
                                    "    public function speak():String { return \"I say \" + sound; }\n"
                                    "    public function describe():String { return \"animal\"; }\n  }\n}\n"};
    const as3test::ClassFile dog{"Dog.as",
                                 "package {\n  public class Dog extends Animal {\n"
                                 "    public function Dog() { super(); sound = \"woof\"; }\n"
                                 "    override public function speak():String { return super.speak() + \"!\"; }\n"
                                 "    override public function describe():String { return \"dog, \" + super.describe(); }\n"
                                 "    public function serial():int { return count; }\n"
                                 "    public static function make():Dog { return new Dog(); }\n  }\n}\n"};
    ExpectTraces({
        {"accessors",
         {"var t:Temperature = new Temperature();\nt.celsius = 100;\ntrace(t.fahrenheit);\nt.fahrenheit = 32;\n"
          "trace(t.celsius);\nt.celsius += 10;\ntrace(t.celsius);\nnew Temperature();\ntrace(Temperature.made);\n"},
         {"212", "0", "10", "2"}, {temperature}},
        {"inheritance",
         {"var a:Animal = new Dog();\ntrace(a.speak());\ntrace(a.describe());\nvar b:Animal = new Animal();\n"
          "trace(b.speak());\nDog.make();\ntrace(Animal.count);\ntrace(Dog(a).serial());\n"
          "trace((a is Dog) + \" \" + (b is Dog));\n"},
         {"I say woof!", "dog, animal", "I say ...", "3", "3", "true false"}, {animal, dog}},
    });
}

// E4X writes: a child element of a list's element assigned, a list
// appended to with += and appendChild, an element of a list and an
// attribute deleted; in a frame script and in a function.
TEST_F(As3PlayedMembersTest, XmlWritesAndDeletes)
{
    ExpectTraces({
        {"xmlwrites",
         {"var x:XML = <list><item><name>a</name></item><item><name>c</name></item></list>;\n"
          "x.item[0].name = \"b\";\nx.item[1].price = 3;\ntrace(x.item[0].name + \" \" + x.item[1].price);\n"
          "x.item += <item><name>d</name></item>;\ntrace(x.item.length() + \" \" + x.item[2].name);\n"
          "x.appendChild(<item><name>e</name></item>);\ntrace(x.item.length() + \" \" + x.item[3].name);\n"
          "delete x.item[1];\ntrace(x.item.length() + \" \" + x.item[1].name);\n"
          "x.@kind = \"k\";\ntrace(x.@kind);\ndelete x.@kind;\ntrace(x.@kind.length() + \" \" + x.toXMLString().indexOf(\"kind\"));\n"
          "trace(x.item.name.toXMLString().split(\"\\n\").join(\"\"));\n"},
         {"b 3", "3 d", "4 e", "3 d", "k", "0 -1", "<name>b</name><name>d</name><name>e</name>"}},
        {"xmlinfunction",
         {"function edit(doc:XML):String {\n  doc.row[0].cell = \"x\";\n  doc.row += <row id=\"2\"/>;\n"
          "  doc.appendChild(<row id=\"3\"/>);\n  delete doc.row[0];\n  delete doc.@gone;\n"
          "  return doc.row.length() + \" \" + doc.row[0].@id + doc.row[1].@id + \" \" + doc.@gone.length();\n}\n"
          "trace(edit(<t gone=\"1\"><row id=\"1\"/></t>));\n"},
         {"2 23 0"}},
        {"xmlinmethod",
         {"var shop:Shop = new Shop();\nshop.add(\"pen\");\nshop.add(\"ink\");\nshop.add(\"nib\");\nshop.drop();\n"
          "trace(shop.report());\n"},
         // An element's += joins text: "2" and 1 make "21".
         {"ink:21 nib:21 - 2"},
         {{"Shop.as", "package {\n  public class Shop {\n    private var doc:XML = <shop open=\"yes\"/>;\n"
                      "    public function add(n:String):void {\n      doc.appendChild(<item name={n}/>);\n"
                      "      doc.item[doc.item.length() - 1].price = 2;\n      doc.item[doc.item.length() - 1].price += 1;\n"
                      "    }\n    public function drop():void { delete doc.item[0]; delete doc.@open; }\n"
                      "    public function report():String {\n      var out:String = \"\";\n"
                      "      for each (var it:XML in doc.item) out += it.@name + \":\" + it.price + \" \";\n"
                      "      return out + \"-\" + doc.@open + \" \" + doc.children().length();\n    }\n  }\n}\n"}}},
    });
}

// A library clip with a class of its own whose frame scripts declare typed
// variables: int division truncates, int and uint wrap, an unset int holds
// 0, a later frame of the clip sees the typed variable.
TEST_F(As3PlayedMembersTest, ClassedClipFrameScriptsKeepTheirTypes)
{
    const auto addGauge = [](CZivDoc& doc, const std::filesystem::path&) {
        auto* pClip = new CZivMovie;
        pClip->SetDocument(&doc);
        pClip->m_bMainMovie = 0;
        pClip->SetClassNames("Gauge", "", 0, TRUE);
        pClip->AppendNewKeyFrame();
        pClip->AppendNewKeyFrame();
        ASSERT_EQ(2, pClip->GetKeyFrameCount());
        for (int k = 0; k < 2; ++k)
            pClip->GetKeyFrame(k)->SetTweenCount(0);
        pClip->GetKeyFrame(0)->AddAction(
            new CActionScripting("var q:int = 7 / 2;\nvar big:int = 2147483647;\nbig++;\nvar u:uint = 0;\nu--;\n"
                                 "var unset:int;\nvar n:Number;\nfunction half(v:Number):void { q = v / 2; }\n"
                                 "trace(\"clip \" + q + \" \" + big + \" \" + u + \" \" + unset + \" \" + n);\n"));
        pClip->GetKeyFrame(1)->AddAction(new CActionScripting(
            "q = 9.7;\nunset--;\ntrace(\"again \" + q + \" \" + unset);\nhalf(7);\ntrace(q);\nstop();\n"));
        ASSERT_TRUE(doc.AddLibMovieClip(pClip));
    };
    ExpectTraces({{"classedclip", {"addChild(new Gauge());\nstop();\n"},
                   {"clip 3 -2147483648 4294967295 0 NaN", "again 9 -1", "3"}, {}, addGauge}},
                 5);
}

// A getter and a setter overridden in a subclass, reached through the
// base's type and the subclass's, with super's accessors.
TEST_F(As3PlayedMembersTest, OverriddenAccessors)
{
    const as3test::ClassFile meter{"Meter.as",
                                   "package {\n  public class Meter {\n    protected var _v:Number = 1;\n"
                                   "    public function get v():Number { return _v; }\n"
                                   "    public function set v(n:Number):void { _v = n; }\n"
                                   "    public function get label():String { return \"meter\"; }\n  }\n}\n"};
    const as3test::ClassFile scaled{"Scaled.as",
                                    "package {\n  public class Scaled extends Meter {\n"
                                    "    override public function get v():Number { return super.v * 10; }\n"
                                    "    override public function set v(n:Number):void { super.v = n + 1; }\n"
                                    "    override public function get label():String { return \"scaled \" + super.label; }\n"
                                    "  }\n}\n"};
    const as3test::ClassFile clamped{"Clamped.as",
                                     "package {\n  public class Clamped extends Meter {\n"
                                     "    override public function get v():Number { return Math.min(super.v, 5); }\n"
                                     "  }\n}\n"};
    ExpectTraces({
        {"getteronly", {"var c:Clamped = new Clamped();\nc.v = 9;\ntrace(c.v);\nc.v -= 8;\ntrace(c.v + \" \" + c.label);\n"},
         {"5", "-3 meter"}, {meter, clamped}},
        {"accessoroverride",
         {"var m:Meter = new Scaled();\nm.v = 2;\ntrace(m.v);\nvar s:Scaled = Scaled(m);\ns.v += 1;\n"
          "trace(s.v + \" \" + m.label);\nvar plain:Meter = new Meter();\nplain.v = 2;\n"
          "trace(plain.v + \" \" + plain.label);\n"},
         {"30", "320 scaled meter", "2 meter"}, {meter, scaled}},
    });
}

// A conditional expression as a statement runs one branch and leaves
// nothing behind: in a frame script, a loop's body and a function.
TEST_F(As3PlayedMembersTest, ConditionalAsStatement)
{
    ExpectTraces({
        {"conditionalstatement",
         {"var log:String = \"\";\nfunction f():void { log += \"f\"; }\nfunction g():void { log += \"g\"; }\n"
          "var c:Boolean = true;\nc ? f() : g();\n!c ? f() : g();\n"
          "for (var i:int = 0; i < 3; i++) i % 2 == 0 ? f() : g();\n"
          "function run(k:int):String {\n  var s:String = \"\";\n  k > 1 ? s += \"big\" : s += \"small\";\n"
          "  k > 1 ? f() : g();\n  return s;\n}\n"
          "trace(log + \" \" + run(2) + run(0) + \" \" + log);\n"},
         {"fgfgf bigsmall fgfgffg"}},
        {"conditionalforms",
         {"var a:int = 0;\nvar b:int = 0;\nvar on:Boolean = false;\non ? a++ : b--;\n"
          "on ? (a > 0 ? a++ : b++) : (b < 0 ? b-- : a--);\nvar arr:Array = [];\n"
          "for (var k:int = 0; k < 4; k++) k % 2 ? arr.push(k) : arr.unshift(k);\n"
          "trace(a + \" \" + b + \" \" + arr);\ntrace(new Switcher().flip(true) + new Switcher().flip(false));\n"},
         {"0 -2 2,0,1,3", "yesno"},
         {{"Switcher.as", "package {\n  public class Switcher {\n    private var said:String = \"\";\n"
                          "    private function yes():void { said += \"yes\"; }\n"
                          "    private function no():void { said += \"no\"; }\n"
                          "    public function flip(v:Boolean):String { v ? yes() : no(); return said; }\n  }\n}\n"}}},
    });
}

// E4X reads: children by name, descendants, attributes, a filter, for each
// over a list, names.
TEST_F(As3PlayedMembersTest, XmlReads)
{
    ExpectTraces({
        {"xmlreads",
         {"var x:XML = <list><item id=\"1\">a</item><item id=\"2\">b</item>"
          "<group><item id=\"3\">c</item></group></list>;\n"
          "trace(x.item.length() + \" \" + x..item.length());\ntrace(x.item[1].@id + x.item.(@id == \"1\").text());\n"
          "trace(x.group.item);\nfor each (var it:XML in x..item) trace(it.@id + \"=\" + it);\n"
          "trace(x.item[0].name() + \" \" + x.children().length());\n"},
         {"2 3", "2a", "c", "1=a", "2=b", "3=c", "item 3"}},
    });
}

// An ENTER_FRAME listener that removes itself after three frames.
TEST_F(As3PlayedMembersTest, EnterFrameListenerRemovedAfterThreeFrames)
{
    ExpectTraces({{"enterframe",
                   {"var frames:int = 0;\nfunction onFrame(e:Event):void {\n  frames++;\n  trace(\"frame \" + frames);\n"
                    "  if (frames == 3) {\n    removeEventListener(Event.ENTER_FRAME, onFrame);\n"
                    "    trace(\"removed \" + hasEventListener(Event.ENTER_FRAME));\n  }\n}\n"
                    "addEventListener(Event.ENTER_FRAME, onFrame);\nstop();\n"},
                   {"frame 1", "frame 2", "frame 3", "removed false"}}},
                 8);
}

// Frame labels (the key frames' names) and navigation by label and
// number; the timeline lists its labels.
TEST_F(As3PlayedMembersTest, FrameLabelsAndNavigation)
{
    // One frame a key frame, each named.
    const auto labels = [](CZivDoc& doc, const std::filesystem::path&) {
        CZivMovie* movie = doc.GetMainMovie();
        const char* names[] = {"intro", "middle", "finale"};
        for (int k = 0; k < movie->GetKeyFrameCount() && k < 3; ++k) {
            movie->GetKeyFrame(k)->SetName(names[k]);
            movie->GetKeyFrame(k)->SetTweenCount(0);
        }
    };
    ExpectTraces({{"labels",
                   {"trace(\"intro \" + currentFrame + \" \" + currentLabel + \" \" + totalFrames);\n"
                    "gotoAndPlay(\"finale\");\n",
                    "trace(\"middle \" + currentFrame);\nstop();\n",
                    "trace(\"finale \" + currentFrame + \" \" + currentLabel);\nvar names:Array = [];\n"
                    "for each (var fl:FrameLabel in currentLabels) names.push(fl.name + \"@\" + fl.frame);\n"
                    "trace(names.join(\" \"));\ngotoAndStop(\"middle\");\n"},
                   {"intro 1 intro 3", "finale 3 finale", "intro@1 middle@2 finale@3", "middle 2"},
                   {},
                   labels}},
                 6);
}

} // namespace

// Every class has a private namespace of its own: a subclass's private
// members of its base's private names are other members (no override), a
// closure of a method reaches its class's private members, and a class
// private to a file keeps its own private names apart from the file's class.
TEST_F(As3PlayedMembersTest, PrivateNamesOfEachClass)
{
    const as3test::ClassFile base{"Base.as",
                                  "package {\n"
                                  "  public class Base {\n"
                                  "    private var n:int = 1;\n"
                                  "    private static var count:int = 10;\n"
                                  "    private function f():String { return \"base\"; }\n"
                                  "    private static function s():String { return \"bs\"; }\n"
                                  "    public function baseSays():String { return f() + n + s() + count; }\n"
                                  "  }\n"
                                  "}\n"};
    const as3test::ClassFile sub{"Sub.as",
                                 "package {\n"
                                 "  public class Sub extends Base {\n"
                                 "    private var n:int = 2;\n"
                                 "    private static var count:int = 20;\n"
                                 "    private function f():String { return \"sub\"; }\n"
                                 "    private static function s():String { return \"ss\"; }\n"
                                 "    public function subSays():String { return f() + n + s() + count; }\n"
                                 "    public function later():Function { return function():int { return n * 100; }; }\n"
                                 "  }\n"
                                 "}\n"};
    const as3test::ClassFile helped{"Helped.as",
                                    "package {\n"
                                    "  public class Helped {\n"
                                    "    private var n:int = 3;\n"
                                    "    public function both():String { return n + \"/\" + new Helper().says(); }\n"
                                    "  }\n"
                                    "}\n"
                                    "class Helper {\n"
                                    "  private var n:int = 4;\n"
                                    "  public function says():String { return \"h\" + n; }\n"
                                    "}\n"};
    ExpectTraces({
        {"subprivate", {"var s:Sub = new Sub();\ntrace(s.baseSays());\ntrace(s.subSays());\n"
                        "trace(s.later()());\ntrace(new Base().baseSays());\n"},
         {"base1bs10", "sub2ss20", "200", "base1bs10"}, {base, sub}},
        {"fileprivate", {"trace(new Helped().both());\n"}, {"3/h4"}, {helped}},
    });
}

// E4X: {expressions} in an XML literal are evaluated, an attribute's value
// and element content each escaped as XML; braces inside a quoted value or
// a comment stay text.
TEST_F(As3PlayedMembersTest, XmlLiteralInterpolation)
{
    ExpectTraces({
        {"xmlinterpolate",
         {"var n:int = 3;\nvar who:String = \"a<b\";\n"
          "var x:XML = <item id={n + 1} name={who}>{who} has {n * 2}</item>;\n"
          "trace(x.@id);\ntrace(x.@name);\ntrace(x.toString());\ntrace(x.toXMLString());\n"
          "var inner:XML = <b>in</b>;\nvar o:XML = <a><!-- {n} -->{inner}<c d=\"{n}\"/></a>;\n"
          "trace(o.b.toString());\ntrace(o.c.@d);\n"
          "function sq(k:int):XML { return <v>{k * k}</v>; }\ntrace(sq(5));\n"},
         {"4", "a<b", "a<b has 6", "<item id=\"4\" name=\"a&lt;b\">a&lt;b has 6</item>", "in", "{n}", "25"}},
    });
}

// instanceof looks for the function's prototype on the object's chain.
TEST_F(As3PlayedMembersTest, Instanceof)
{
    ExpectTraces({
        {"instanceofs",
         {"var a:Array = [1];\ntrace(a instanceof Array);\ntrace(a instanceof Object);\n"
          "trace(a instanceof String);\ntrace(!(a instanceof Array));\nif (a instanceof Array) trace(\"if\");\n"
          "var e:Error = new RangeError(\"r\");\ntrace(e instanceof Error, e instanceof TypeError);\n"},
         {"true", "true", "false", "false", "if", "true false"}},
    });
}

// The player classes whose members the compiler lists since it warns of
// unknown ones compile without a warning where the members are real: the
// legacy XML classes and the context menus at both versions; Matrix3D,
// the drawing data and the text engine, which came with the version-10
// player, at version 10. A new player object goes into a variable of a
// player interface it implements or of its base; the classes of constants
// and the interfaces' members.
TEST_F(As3PlayedMembersTest, ListedPlayerClassesOfTheirMembers)
{
    ExpectTraces({
        {"legacyxml",
         {"var d:XMLDocument = new XMLDocument(\"<a x='1'><b/>t</a>\");\nvar n:XMLNode = d.firstChild;\n"
          "trace(n.nodeName + \" \" + n.attributes.x + \" \" + n.childNodes.length);\n"
          "trace(n.lastChild.nodeValue + \" \" + n.firstChild.nextSibling.nodeType);\n"},
         {"a 1 2", "t 3"}},
        {"contextmenu",
         {"var m:ContextMenu = new ContextMenu();\nm.hideBuiltInItems();\n"
          "var i:ContextMenuItem = new ContextMenuItem(\"About\", true);\nm.customItems.push(i);\n"
          "trace(m.customItems.length + \" \" + i.caption + \" \" + i.separatorBefore + \" \" + i.enabled);\n"
          "trace(m.builtInItems.print);\nvar d:IEventDispatcher = new Sprite();\n"
          "trace(d.hasEventListener(Event.ADDED));\n"},
         {"1 About true true", "false", "false"}},
        {"constantsandinterfaces",
         {"import flash.display.BlendMode;\nimport flash.display.StageAlign;\nimport flash.text.TextFieldAutoSize;\n"
          "import flash.utils.Endian;\nimport flash.net.URLRequestMethod;\n"
          "var b:ByteArray = new ByteArray();\nb.endian = Endian.LITTLE_ENDIAN;\n"
          "function put(o:IDataOutput):void { o.writeShort(258); }\n"
          "function take(i:IDataInput):String { return i.readUnsignedByte() + \" \" + i.bytesAvailable; }\n"
          "put(b);\nb.position = 0;\ntrace(take(b));\n"
          "trace(BlendMode.ADD + \" \" + StageAlign.TOP_LEFT + \" \" + TextFieldAutoSize.LEFT + \" \" + "
          "URLRequestMethod.POST);\n"},
         {"2 1", "add TL left POST"}},
    });
    ExpectTraces({
                     {"matrix3d",
                      {"var m:Matrix3D = new Matrix3D();\nm.appendTranslation(1, 2, 3);\n"
                       "var v:Vector3D = m.transformVector(new Vector3D(1, 1, 1));\n"
                       "trace(v.x + \",\" + v.y + \",\" + v.z + \" \" + m.determinant);\n"},
                      {"2,3,4 1"}},
                     {"drawingdata",
                      {"var p:GraphicsPath = new GraphicsPath();\np.moveTo(0, 0);\np.lineTo(10, 0);\n"
                       "p.lineTo(10, 10);\nvar data:Vector.<IGraphicsData> = new Vector.<IGraphicsData>();\n"
                       "var fill:IGraphicsData = new GraphicsSolidFill(0xff0000, 0.5);\n"
                       "data.push(fill, p, new GraphicsEndFill());\n"
                       "var s:Shape = new Shape();\ns.graphics.drawGraphicsData(data);\n"
                       "trace(p.commands.length + \" \" + p.data.length + \" \" + s.width);\n"},
                      {"3 6 10"}},
                     {"textengine",
                      {"var f:ElementFormat = new ElementFormat(new FontDescription(\"_sans\"), 14);\n"
                       "trace(f.fontSize + \" \" + f.fontDescription.fontName);\n"
                       "var e:ContentElement = new TextElement(\"hi\", f);\nvar b:TextBlock = new TextBlock(e);\n"
                       "trace(e.text + \" \" + (b.content == e));\n"},
                      {"14 _sans", "hi true"}},
                 },
                 2, {10});
}

// Vector (from version 10): literals of each element type convert their
// elements; a Vector as a parameter and a return type of a frame script's
// function and of a class's methods; push; a fixed length refuses to grow.
TEST_F(As3PlayedFilesTest, Vectors)
{
    const as3test::ClassFile bag{"Bag.as",
                                 "package {\n"
                                 "  public class Bag {\n"
                                 "    private var items:Vector.<String> = new Vector.<String>();\n"
                                 "    public function add(more:Vector.<String>):Bag {\n"
                                 "      for each (var s:String in more) items.push(s);\n"
                                 "      return this;\n"
                                 "    }\n"
                                 "    public function sorted():Vector.<String> { return items.concat().sort(byText); }\n"
                                 "    private function byText(a:String, b:String):Number { return a < b ? -1 : (a > b ? 1 : 0); }\n"
                                 "    public static function lengths(v:Vector.<String>):Vector.<int> {\n"
                                 "      var out:Vector.<int> = new <int>[];\n"
                                 "      for (var i:int = 0; i < v.length; i++) out.push(v[i].length);\n"
                                 "      return out;\n"
                                 "    }\n"
                                 "  }\n"
                                 "}\n"};
    ExpectTraces(
        {
            {"vectorliteral",
             {"var v:Vector.<int> = new <int>[1, 2.7, \"3\"];\ntrace(v.length + \" \" + v);\n"
              "var e:Vector.<String> = new <String>[];\ntrace(e.length);\n"
              "var n:Vector.<Vector.<int>> = new <Vector.<int>>[new <int>[1], new <int>[2, 3]];\n"
              "trace(n.length + \" \" + n[1].length + \" \" + n[1][1]);\n"
              "v.push(4);\ntrace(v.fixed + \" \" + v);\n"
              "trace(new <Number>[0.5, 1].join(\"|\"));\n"},
             {"3 1,2,3", "0", "2 2 3", "false 1,2,3,4", "0.5|1"}},
            {"vectorparameter",
             {"function total(v:Vector.<int>):int {\n  var t:int = 0;\n  for each (var k:int in v) t += k;\n  return t;\n}\n"
              "function names(count:int):Vector.<String> {\n  var r:Vector.<String> = new Vector.<String>();\n"
              "  for (var i:int = 0; i < count; i++) r.push(\"s\" + i);\n  return r;\n}\n"
              "trace(total(new <int>[4, 5, 6]));\ntrace(names(3).join(\"-\"));\n"
              "var back:Function = function(w:Vector.<Number>):Vector.<Number> { return w.reverse(); };\n"
              "trace(back(new <Number>[1.5, 2]));\n"
              "try { total(Object([1, 2])); } catch (e:TypeError) { trace(\"not a Vector\"); }\n"},
             {"15", "s0-s1-s2", "2,1.5", "not a Vector"}},
            {"vectormethods",
             {"var b:Bag = new Bag().add(new <String>[\"pear\", \"fig\"]).add(new <String>[\"apple\"]);\n"
              "trace(b.sorted());\ntrace(Bag.lengths(b.sorted()));\n"},
             {"apple,fig,pear", "5,3,4"}, {bag}},
            {"vectorfixed",
             {"var f:Vector.<int> = new Vector.<int>(2, true);\nf[0] = 7;\n"
              "try { f.push(1); } catch (e:RangeError) { trace(\"fixed \" + e.errorID); }\n"
              "trace(f.length + \" \" + f);\nf.fixed = false;\nf.push(9);\ntrace(f);\n"},
             {"fixed 1126", "2 7,0", "7,0,9"}},
        },
        2, {10});
}

// include "file.as" puts the file's text in its place: in a timeline script
// the file beside the project, in a class file the file beside the class
// file (a folder of the class path); the included text declares functions,
// variables and members as if written there, and may include in its turn.
TEST_F(As3PlayedFilesTest, Includes)
{
    const as3test::ClassFile helpers{"helpers.as", "function twice(n:int):int { return n * 2; }\nvar base:int = 5;\n"};
    const as3test::ClassFile nested{"inc/outer.as", "include \"inner.as\"\nfunction outer():String { return \"o\" + inner(); }\n"};
    const as3test::ClassFile inner{"inc/inner.as", "function inner():String { return \"i\"; }\n"};
    const as3test::ClassFile counter{"tools/Counter.as",
                                     "package tools {\n"
                                     "  public class Counter {\n"
                                     "    include \"CounterMembers.as\";\n"
                                     "    public function Counter() { count = START; }\n"
                                     "  }\n"
                                     "}\n"};
    const as3test::ClassFile members{"tools/CounterMembers.as",
                                     "public static const START:int = 3;\npublic var count:int;\n"
                                     "public function next():int { return ++count; }\n"};
    ExpectTraces({
        {"includetimeline", {"include \"helpers.as\"\ntrace(twice(base));\n"}, {"10"}, {helpers}},
        {"includenested", {"include 'inc/outer.as';\ntrace(outer());\n"}, {"oi"}, {nested, inner}},
        {"includeclass", {"import tools.Counter;\nvar c:Counter = new Counter();\nc.next();\ntrace(c.next());\n"},
         {"5"}, {counter, members}},
    });
}

// An include that names no file, or a file outside the class path, stops
// the export with a message naming it; nothing is written.
TEST_F(As3PlayedFilesTest, IncludeOfNoFileIsReported)
{
    swftest::ScratchFolder scratch;
    const std::filesystem::path outside = scratch.File("elsewhere");
    std::filesystem::create_directories(outside);
    std::ofstream(outside / "secret.as") << "trace(\"read from outside\");\n";
    const struct
    {
        const char* label;
        std::string script;
        const char* said;
        std::string beside = {};   // bad.as beside the project
    } cases[] = {
        {"missing", "include \"nosuch.as\"\ntrace(1);\n", "nosuch.as"},
        {"outside", "include \"../elsewhere/secret.as\"\ntrace(1);\n", "secret.as"},
        {"itself", "include \"bad.as\"\n", "bad.as includes itself", "include \"bad.as\"\n"},
        // An error in the included text names the file and its line there.
        {"errorinside", "trace(0);\ninclude \"bad.as\"\ntrace(1);\n", "bad.as\r\nLine 2: var =", "trace(2);\nvar = 3;\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ExpectRefused(scratch.File(c.label), c.script, c.said, [&c](CZivDoc&, const std::filesystem::path& folder) {
            if (!c.beside.empty())
                std::ofstream(folder / "bad.as") << c.beside;
        });
    }
}

// A method or property that a class file's class (sealed, its bases class
// files or sealed player classes up to Object) or a sealed player class
// does not have, read, written or called, instance or static, is compiled
// with a warning in the export's report, beside the parser's own warnings:
// the movie is written and the player throws when the code runs. A
// dynamic class and a member the class or its base declares give no
// warning.
TEST_F(As3PlayedFilesTest, UnknownMembersAreWarned)
{
    const as3test::ClassFile shape{"Shape2.as",
                                   "package {\n  public class Shape2 {\n    public var id:int = 1;\n"
                                   "    public function area():Number { return 0; }\n  }\n}\n"};
    const as3test::ClassFile square{"Square.as",
                                    "package {\n  public class Square extends Shape2 {\n"
                                    "    public static const SIDES:int = 4;\n"
                                    "    public function side():int { return 2; }\n  }\n}\n"};
    const as3test::ClassFile loose{"Loose.as", "package {\n  public dynamic class Loose {\n  }\n}\n"};
    const as3test::ClassFile clip{"Clip.as",
                                  "package {\n  import flash.display.Sprite;\n"
                                  "  public class Clip extends Sprite {\n  }\n}\n"};
    std::vector<std::string> reports;
    CDialog::SetModalDriver([&](CDialog& d) {
        if (!dynamic_cast<CRemovedAS1Code*>(&d))
            return;
        // The report fills its box from a timer a moment after it opens.
        CString report;
        QElapsedTimer clock;
        clock.start();
        while (report.IsEmpty() && clock.elapsed() < 2000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            d.GetDlgItemText(static_cast<int>(CRemovedAS1Code::kCodeBox), report);
        }
        reports.push_back(report.GetString());
    });
    ExpectTraces({
        {"unknownmembers",
         {"var q:Square = new Square();\ntrace(q.side() + q.area() + q.id);\n"
          "try { q.nosuch(1); } catch (e:Error) { trace(\"call threw\"); }\n"
          "try { trace(q.nothere); } catch (e:ReferenceError) { trace(\"read threw \" + e.errorID); }\n"
          "var l:Loose = new Loose();\nl.any = 3;\ntrace(l.any);\n"
          "var c:Clip = new Clip();\nc.alpha = 0.5;\ntrace(c.alpha);\n"
          "var r:RegExp = /x\ny/;\n"
          // Writes, statics, and the player's sealed classes.
          "try { q.nowrite = 2; } catch (e:ReferenceError) { trace(\"write threw \" + e.errorID); }\n"
          "trace(Square.SIDES);\n"
          // A class object takes any name (Class is dynamic): an unknown static reads undefined.
          "trace(Square.NOSTATIC);\n"
          "try { Square.nocall(); } catch (e:Error) { trace(\"static call threw\"); }\n"
          "var sp:Sprite = new Sprite();\nsp.x = 3;\n"
          "try { sp.bogus = 1; } catch (e:ReferenceError) { trace(\"sprite write threw \" + e.errorID); }\n"
          "try { trace(c.nofield); } catch (e:ReferenceError) { trace(\"clip read threw \" + e.errorID); }\n"
          "var pt:Point = new Point(1, 2);\ntrace(pt.length > 2 ? \"long\" : \"short\");\n"
          "try { pt.nothing(); } catch (e:Error) { trace(\"point call threw\"); }\n"
          "trace(Math.floor(Math.PI));\n"
          "trace(Math.TAU);\n"
          "try { q.counter++; } catch (e:ReferenceError) { trace(\"increment threw \" + e.errorID); }\n"
          "var tf:TextField = new TextField();\ntf.text = \"ab\";\ntf.appendText(\"c\");\ntrace(tf.length);\n"
          "try { tf.font = \"x\"; } catch (e:ReferenceError) { trace(\"text write threw \" + e.errorID); }\n"
          // The top-level value classes, a literal's too.
          "var n:int = 5;\ntrace(n.toFixed(2) + \" \" + (2.5).toPrecision(2));\n"
          "try { n.toFixd(2); } catch (e:Error) { trace(\"int call threw\"); }\n"
          "trace(int.MAXVALUE);\ntrace(uint.MAX_VALUE);\n"},
         {"3", "call threw", "read threw 1069", "3", "0.5", "write threw 1056", "4", "undefined", "static call threw",
          "sprite write threw 1056", "clip read threw 1069", "long", "point call threw", "3", "undefined",
          "increment threw 1069", "3", "text write threw 1056", "5.00 2.5", "int call threw", "undefined",
          "4294967295"},
         {shape, square, loose, clip}},
    });
    CDialog::SetModalDriver(nullptr);
    // One report an export, at each version.
    ASSERT_EQ(reports.size(), 2u);
    for (const std::string& report : reports) {
        EXPECT_NE(report.find("line 3: Square has no method 'nosuch'"), std::string::npos) << report;
        EXPECT_NE(report.find("line 4: Square has no property 'nothere'"), std::string::npos) << report;
        // The parser's warnings go to the same report.
        EXPECT_NE(report.find("line 11: line terminators in regular expression constants"), std::string::npos)
            << report;
        for (const char* warned :
             {"line 13: Square has no property 'nowrite'", "line 15: Square has no static property 'NOSTATIC'",
              "line 16: Square has no static method 'nocall'", "line 19: flash.display.Sprite has no property 'bogus'",
              "line 20: Clip has no property 'nofield'", "line 23: flash.geom.Point has no method 'nothing'",
              "line 25: Math has no static property 'TAU'", "line 26: Square has no property 'counter'",
              "line 31: flash.text.TextField has no property 'font'", "line 34: int has no method 'toFixd'",
              "line 35: int has no static property 'MAXVALUE'"})
            EXPECT_NE(report.find(warned), std::string::npos) << warned << " in\n" << report;
        for (const char* unwarned : {"'SIDES'", "'x'", "'length'", "'PI'", "'floor'", "'text'", "'appendText'",
                                     "'toFixed'", "'toPrecision'", "'MAX_VALUE'"})
            EXPECT_EQ(report.find(unwarned), std::string::npos) << unwarned << " in\n" << report;
        EXPECT_EQ(report.find("'any'"), std::string::npos) << report;
        EXPECT_EQ(report.find("'alpha'"), std::string::npos) << report;
        EXPECT_EQ(report.find("'side'"), std::string::npos) << report;
        EXPECT_EQ(report.find("'area'"), std::string::npos) << report;
        EXPECT_EQ(report.find("'id'"), std::string::npos) << report;
    }
}

// Classes private to their files are apart, file by file: two class files
// may each have a helper class of the same name, each file's code reaching
// its own (in one namespace for all files, the second file's Helper met
// the first's and the player stopped with TypeError #1034).
TEST_F(As3PlayedFilesTest, FilePrivateClassesOfEachFile)
{
    const as3test::ClassFile first{"First.as",
                                   "package {\n  public class First {\n"
                                   "    public function says():String { return new Helper().name(); }\n  }\n}\n"
                                   "class Helper {\n  public function name():String { return \"first\"; }\n}\n"};
    const as3test::ClassFile second{"Second.as",
                                    "package {\n  public class Second {\n"
                                    "    public function says():String { return new Helper().name() + new Other().n; }\n"
                                    "  }\n}\n"
                                    "class Helper {\n  public function name():String { return \"second\"; }\n}\n"
                                    "class Other {\n  public var n:int = 2;\n}\n"};
    ExpectTraces({
        {"twohelpers", {"trace(new First().says());\ntrace(new Second().says());\n"}, {"first", "second2"},
         {first, second}},
    });
}

// The library's sounds, binary data and fonts with a class name are classes
// of the movie: a sound a flash.media.Sound of its file, binary data a
// ByteArray of the file's bytes, a font a flash.text.Font that can be
// registered and is then listed by its face; a class name with dots names
// its package.
TEST_F(As3PlayedFilesTest, LibraryAssetsHaveTheirClasses)
{
    // Half a second of 16-bit mono silence at 22050 Hz.
    const auto addSound = [](CZivDoc& doc, const std::filesystem::path& folder) {
        constexpr uint32_t kRate = 22050, kSamples = 11025, kBytes = kSamples * 2;
        std::string wav = "RIFF";
        auto put = [&wav](uint32_t value, int size) {
            for (int i = 0; i < size; ++i)
                wav += static_cast<char>((value >> (8 * i)) & 0xFF);
        };
        put(36 + kBytes, 4);
        wav += "WAVEfmt ";
        put(16, 4);
        put(1, 2);
        put(1, 2);
        put(kRate, 4);
        put(kRate * 2, 4);
        put(2, 2);
        put(16, 2);
        wav += "data";
        put(kBytes, 4);
        wav.append(kBytes, '\0');
        std::ofstream(folder / "beep.wav", std::ios::binary) << wav;
        auto* pSound = new CSwfSound("beep.wav");
        pSound->m_ClassName = "BeepSound";
        doc.m_LibSounds.Add(pSound);
    };
    const auto addData = [](CZivDoc& doc, const std::filesystem::path& folder) {
        std::ofstream(folder / "blob.bin", std::ios::binary) << std::string("QX\x07\xFF\x00!", 6);
        auto* pData = new CSwfBinary("blob.bin");
        pData->m_ClassName = "assets.DataBlob";
        doc.m_LibBinaries.Add(pData);
    };
    const auto addFont = [](CZivDoc& doc, const std::filesystem::path&) {
        auto* pFont = new CShapeFont("Quill Sans", 700, TRUE, 0);
        LOGFONT logFont = QxDesignLogFont(*pFont);
        QxCreateGlyphs(&doc, logFont, pFont, "Qx", TRUE);
        pFont->SetClassDetails("LibFont", "", 0, TRUE);
        doc.m_LibFonts.Add(pFont);
    };
    ExpectTraces({
        {"librarysound",
         {"var s:Sound = new BeepSound();\ntrace(s is Sound);\ntrace(Math.round(s.length));\n"},
         {"true", "500"}, {}, addSound},
        {"librarydata",
         {"import assets.DataBlob;\nvar b:ByteArray = new DataBlob();\n"
          "trace(b.length);\ntrace(b[0] + \" \" + b[1] + \" \" + b[3] + \" \" + b.readUTFBytes(2));\n"},
         {"6", "81 88 255 QX"}, {}, addData},
        {"libraryfont",
         {"import flash.text.Font;\nFont.registerFont(LibFont);\nvar f:Font = new LibFont();\ntrace(f.fontName);\n"
          "var listed:Boolean = false;\nfor each (var e:Font in Font.enumerateFonts(false))\n"
          "  listed = listed || (e.fontName == \"Quill Sans\" && e.fontStyle == \"boldItalic\");\ntrace(listed);\n"},
         {"Quill Sans", "true"}, {}, addFont},
    });
}

// A library symbol's class name that is no dotted name of identifiers
// stops the export with a message naming the symbol; nothing is written.
TEST_F(As3PlayedFilesTest, LibraryClassNamesThatAreNoIdentifiersAreReported)
{
    const struct
    {
        const char* label;
        std::function<void(CZivDoc&)> add;
        const char* said;
    } cases[] = {
        {"sound",
         [](CZivDoc& doc) {
             auto* pSound = new CSwfSound("beep.wav");
             pSound->m_ClassName = "my-sound";
             doc.m_LibSounds.Add(pSound);
         },
         "'my-sound' of the library sound 'beep.wav'"},
        {"binary",
         [](CZivDoc& doc) {
             auto* pData = new CSwfBinary("blob.bin");
             pData->m_ClassName = "a..B";
             doc.m_LibBinaries.Add(pData);
         },
         "'a..B' of the library binary data 'blob.bin'"},
        {"font",
         [](CZivDoc& doc) {
             auto* pFont = new CShapeFont("Quill Sans", 400, FALSE, 0);
             pFont->SetClassDetails("Lib Font", "", 0, TRUE);
             doc.m_LibFonts.Add(pFont);
         },
         "'Lib Font' of the library font 'Quill Sans'"},
        {"clip",
         [](CZivDoc& doc) {
             auto* pClip = new CZivMovie;
             pClip->SetDocument(&doc);
             pClip->m_bMainMovie = 0;
             pClip->SetClassNames("clips.2nd", "", 0, TRUE);
             doc.AddLibMovieClip(pClip);
         },
         "'clips.2nd' of the library clip"},
    };
    swftest::ScratchFolder scratch;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ExpectRefused(scratch.File(c.label), "trace(1);\n", c.said,
                      [&c](CZivDoc& doc, const std::filesystem::path&) { c.add(doc); });
    }
}

// An export that opens a report nobody answers (here the parser's warning
// of a name and a string on one line, the shape of an include not taken as
// one) ends: the program fails, naming the dialog, where the test process
// waited in the dialog's loop for ever before.
TEST_F(As3PlayedFilesTest, AnUnansweredExportReportFailsTheProgram)
{
    ::testing::TestPartResultArray failures;
    std::vector<as3test::Played> played;
    {
        const ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        played = as3test::ExportVerifyAndPlay(window, {{"unanswered", {"var r:RegExp = /x\ny/;\ntrace(1);\n"}}});
    }
    if (!as3test::PlayerInstalled())
        GTEST_SKIP() << "no player";
    ASSERT_GE(failures.size(), 1);
    EXPECT_NE(std::string(failures.GetTestPartResult(0).message()).find("opened and nothing answered it"),
              std::string::npos)
        << failures.GetTestPartResult(0).message();
}
