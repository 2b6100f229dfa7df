// The expression grammar: precedence and associativity of every operator
// level, unary and postfix operators, calls and member access, literals and
// the dialect differences, checked on the printed tree (every operand that
// is an operation is printed in parentheses).
#include "parser_support.h"

#include <gtest/gtest.h>

namespace parser_expressions_test {

using namespace parsetest;

namespace {

struct Case
{
    const char* source;
    int version;
    const char* printed;   // the printed program, or "error: " and the message
};

void Check(const Case* cases, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        EXPECT_EQ(Printed(cases[i].source, cases[i].version), cases[i].printed)
            << "source: " << cases[i].source << " (version " << cases[i].version << ")";
}

TEST(ParserExpressions, PrecedenceAndAssociativity)
{
    const Case cases[] = {
        {"x = a || b && c | d ^ e & f == g < h << i + j * k;", kAS2,
         "x = a || (b && (c | (d ^ (e & (f == (g < (h << (i + (j * k)))))))));"},
        {"x = a * b + c << d < e == f & g ^ h | i && j || k;", kAS2,
         "x = (((((((((a * b) + c) << d) < e) == f) & g) ^ h) | i) && j) || k;"},
        // Every binary level groups to the left.
        {"x = a - b - c;", kAS2, "x = (a - b) - c;"},
        {"x = a / b % c * d;", kAS2, "x = ((a / b) % c) * d;"},
        {"x = a << b >> c >>> d;", kAS2, "x = ((a << b) >> c) >>> d;"},
        {"x = a < b > c <= d >= e;", kAS2, "x = (((a < b) > c) <= d) >= e;"},
        {"x = a == b != c === d !== e;", kAS2, "x = (((a == b) != c) === d) !== e;"},
        {"x = a & b & c; y = a | b | c; z = a ^ b ^ c;", kAS2,
         "x = (a & b) & c;\ny = (a | b) | c;\nz = (a ^ b) ^ c;"},
        {"x = a && b && c || d || e;", kAS2, "x = (((a && b) && c) || d) || e;"},
        // Assignment and the conditional group to the right.
        {"a = b = c;", kAS2, "a = b = c;"},
        {"a += b -= c;", kAS2, "a += b -= c;"},
        {"x = a ? b : c ? d : e;", kAS2, "x = a ? b : (c ? d : e);"},
        {"x = a ? b ? c : d : e;", kAS2, "x = a ? (b ? c : d) : e;"},
        {"x = a || b ? c : d;", kAS2, "x = (a || b) ? c : d;"},
        {"x = a ? b = 1 : c = 2;", kAS2, "x = a ? (b = 1) : (c = 2);"},
        // The comma level is the loosest.
        {"a = 1, b = 2, c;", kAS2, "((a = 1), (b = 2)), c;"},
        // Parentheses leave no node of their own.
        {"x = (a + b) * (c - d);", kAS2, "x = (a + b) * (c - d);"},
        {"x = ((((a))));", kAS2, "x = a;"},
    };
    Check(cases, std::size(cases));
}

TEST(ParserExpressions, UnaryAndPostfix)
{
    const Case cases[] = {
        {"x = - - a;", kAS2, "x = -(-a);"},
        {"x = !~+-a;", kAS2, "x = !(~(+(-a)));"},
        {"x = typeof typeof a;", kAS2, "x = typeof (typeof a);"},
        {"x = -a * b;", kAS2, "x = (-a) * b;"},
        {"x = -a.b;", kAS2, "x = -a.b;"},
        {"delete a.b; void 0;", kAS2, "delete a.b;\nvoid 0;"},
        {"++a; --a; a++; a--;", kAS2, "++a;\n--a;\na++;\na--;"},
        {"x = a++ + ++b;", kAS2, "x = (a++) + (++b);"},
        {"x = -a++;", kAS2, "x = -(a++);"},
    };
    Check(cases, std::size(cases));
}

// The type operators bind like the relational operators and group to the
// left with them; in ActionScript 1/2 instanceof is refused with a message
// instead of being read as a name.
TEST(ParserExpressions, TypeOperatorsAtTheRelationalLevel)
{
    const Case cases[] = {
        {"x = a is B == c;", kAS3, "x = (a is B) == c;"},
        {"x = a == b is C;", kAS3, "x = a == (b is C);"},
        {"x = a as B == c;", kAS3, "x = (a as B) == c;"},
        {"x = k in o && b;", kAS3, "x = (k in o) && b;"},
        {"x = a == k in o;", kAS3, "x = a == (k in o);"},
        {"x = a < b in o;", kAS3, "x = (a < b) in o;"},
        {"x = a + b as C;", kAS3, "x = (a + b) as C;"},
        {"x = k in o as C;", kAS3, "x = (k in o) as C;"},
        {"x = k in o;", kAS2, "x = k in o;"},
        // In ActionScript 1/2 "as" is a name: three statements on one line.
        {"x = a as B;", kAS2, "x = a;\nas;\nB;"},
        {"x = a instanceof B;", kAS2, "error: instanceof is not supported; compare the object's constructor instead"},
        {"x = a instanceof B == c;", kAS3, "x = (a instanceof B) == c;"},
        {"x = a instanceof B.C;", kAS3, "x = a instanceof B.C;"},
        {"x = a as 5;", kAS3, "error: expecting a variable name"},
        {"x = a in 5;", kAS3, "error: expecting a variable name"},
    };
    Check(cases, std::size(cases));
}

TEST(ParserExpressions, CallsAndMembers)
{
    const Case cases[] = {
        {"f(1)(2);", kAS2, "f(1)(2);"},
        {"f(a, b, );", kAS2, "f(a, b);"},
        {"a.b.c(d)[e].f = g;", kAS2, "a.b.c(d)[e].f = g;"},
        {"x = a[b][c];", kAS2, "x = a[b][c];"},
        {"x = f().g;", kAS2, "x = f().g;"},
        {"x = \"s\".length + (a + b).c;", kAS2, "x = \"s\".length + (a + b).c;"},
        {"_root:score = 1;", kAS2, "_root:score = 1;"},
        {"x = c ? t : v;", kAS2, "x = c ? t : v;"},
        {"x = (t:v);", kAS2, "x = t:v;"},
        {"x = _X + _level0._ALPHA;", kAS2, "x = _x + _level0._alpha;"},
        {"x = _x;", kAS3, "x = _x;"},
    };
    Check(cases, std::size(cases));
}

TEST(ParserExpressions, Literals)
{
    const Case cases[] = {
        {"x = [1, , 2];", kAS2, "x = [1, , 2];"},
        {"x = [1, , 2, ];", kAS2, "x = [1, , 2];"},
        {"x = [, ];", kAS2, "x = [,];"},
        {"x = [];", kAS2, "x = [];"},
        {"x = {a: 1, \"b\": 2, 3: 4, _x: 5};", kAS2, "x = {a: 1, b: 2, 3: 4, _x: 5};"},
        {"x = {};", kAS2, "x = {};"},
        {"x = {debugger: 1};", kAS2, "x = {debugger: 1};"},
        {"x = 0x101 + 0x100 + 017 + 1.5 + .5e1;", kAS2, "x = (((0x101 + 256) + 15) + 1.5) + .5e1;"},
        {"x = undefined; y = Infinity;", kAS2, "x = undefined;\ny = Infinity;"},
        {"x = newline;", kAS2, "x = \"\\n\";"},
        {"x = /ab+c/gi;", kAS3, "x = /ab+c/gi;"},
        {"x = null; y = NaN; z = true || false;", kAS3, "x = null;\ny = NaN;\nz = true || false;"},
        {"x = function (a) { return a; };", kAS2, "x = function(a) { return a; };"},
        {"x = @id;", kAS3, "x = @id;"},
    };
    Check(cases, std::size(cases));
}

// What new builds: a player class of ActionScript 3 carries its package,
// the version-10 classes only from version 10; ActionScript 1/2 knows its
// built-in constructors by name in any case.
TEST(ParserExpressions, NewExpressions)
{
    struct NewCase
    {
        const char* source;
        int version;
        const char* dumpPart;   // a piece the structural dump holds
    };
    const NewCase cases[] = {
        {"x = new Sprite();", kAS3, "Cexpr_newIntrinsicClass"},
        {"x = new Matrix3D();", kAS3v10, "Cexpr_newIntrinsicClass"},
        {"x = new Matrix3D();", kAS3, "Cexpr_newFunction"},
        {"x = new sprite();", kAS3, "Cexpr_newFunction"},
        {"x = new Sprite;", kAS3, "Cexpr_newIntrinsicClass"},
        {"x = new DATE();", kAS2, "Cexpr_newDate"},
        {"x = new a.b.C(1);", kAS2, "Cexpr_newObjectProperty"},
        {"x = new a[i]();", kAS3, "Cexpr_newObjectArray"},
        {"x = new Widget();", kAS2, "Cexpr_newFunction"},
    };
    for (const NewCase& c : cases) {
        Parsed parsed = Parse(c.source, c.version);
        ASSERT_TRUE(parsed.ok) << c.source << ": " << parsed.message;
        EXPECT_NE(parsed.dump.find(c.dumpPart), std::string::npos)
            << c.source << " (version " << c.version << ") dump: " << parsed.dump;
    }
    EXPECT_EQ(Printed("x = new Matrix3D();", kAS3), "x = new Matrix3D();");

    // The package of the class goes on its name.
    const struct
    {
        const char* source;
        int version;
        const char* package;
    } packages[] = {
        {"x = new Sprite();", kAS3, "flash.display"},
        {"x = new Matrix3D();", kAS3v10, "flash.geom"},
        {"x = new Matrix3D();", kAS3, ""},
        {"x = new Error();", kAS3, ""},
        {"import a.b.Widget; x = new Widget();", kAS3, "a.b"},
    };
    for (const auto& c : packages) {
        Parsed parsed = Parse(c.source, c.version);
        ASSERT_TRUE(parsed.ok) << c.source << ": " << parsed.message;
        Cstmt* pLast = parsed.compiler->GetStatement(parsed.compiler->GetStatementCount() - 1);
        auto* pNew = dynamic_cast<Cexpr_new*>(pLast->GetExpression()->GetRight());
        ASSERT_NE(pNew, nullptr) << c.source;
        CString strPackage;
        pNew->GetClassExpression()->GetQualifier(strPackage);
        EXPECT_EQ(strPackage.str(), c.package) << c.source << " (version " << c.version << ")";
    }
    EXPECT_EQ(Printed("x = new new F()();", kAS2), "x = new (new F())();");
    EXPECT_EQ(Printed("x = new Sprite;", kAS2), "error: Expecting ( or a semicolon");
}

// Vector type arguments and the XML forms of ActionScript 3.
TEST(ParserExpressions, VectorAndXml)
{
    const Case cases[] = {
        {"var v:Vector.<int> = new Vector.<int>();", kAS3v10, "var v:Vector.<int> = new Vector.<int>();"},
        {"x = new Vector.<Vector.<Number>>();", kAS3v10, "x = new Vector.<Vector.<Number>>();"},
        {"x = v.<int>;", kAS3, "error: expecting a variable name"},
        {"x = Vector.<int>;", kAS3v10, "x = Vector.<int>;"},
        {"x = o..p;", kAS3, "x = o..p;"},
        {"x = o.@id;", kAS3, "x = o.@id;"},
        {"x = o.(age > 3);", kAS3, "x = o.(age > 3);"},
        {"x = o.@[n];", kAS3, "x = o.@[n];"},
        {"x = ns::name;", kAS3, "x = ns::name;"},
        {"x = o.*;", kAS3, "x = o.*;"},
        {"x = o.@(a);", kAS3, "error: expecting a variable name"},
        {"x = <a><b/></a>;", kAS3, "x = <a><b/></a>;"},
        {"_root:score = 1;", kAS3, "error: property indicated with a colon is not supported by AS3"},
    };
    Check(cases, std::size(cases));

    // A variable declared XML makes its member accesses XML accesses.
    Parsed xml = Parse("var d:XML = <a/>; x = d..item; y = d.@id;", kAS3);
    ASSERT_TRUE(xml.ok) << xml.message;
    EXPECT_NE(xml.dump.find("Cexpr_object_property_XML"), std::string::npos) << xml.dump;
    Parsed plain = Parse("var d:Object; x = d.item;", kAS3);
    ASSERT_TRUE(plain.ok) << plain.message;
    EXPECT_EQ(plain.dump.find("Cexpr_object_property_XML"), std::string::npos) << plain.dump;
}

} // namespace

}  // namespace parser_expressions_test
