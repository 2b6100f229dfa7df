// The ActionScript 1/2 code of statements and of the writing operators,
// compiled through the frame script's compile entry and compared byte for
// byte with records built from the SWF action format.
#include "gen_statements_support.h"
#include "gen_test_support.h"

namespace gen_statements_test {

using namespace qxgen;

namespace {

class GenStatements : public GenFixture
{
protected:
    void Check(const GenCase& c, int version = 8)
    {
        SCOPED_TRACE(c.source);
        const Bytes actual = Compile(c.source, version);
        EXPECT_EQ(actual, c.expected) << "actual   " << Hex(actual) << "\nexpected " << Hex(c.expected);
    }
};

TEST_F(GenStatements, VarIfAndSimpleStatements)
{
    const Bytes thenB = Seq({Str("b"), Int(1), Op(kActionSetVariable)});
    const Bytes elseC = Seq({Str("c"), Int(2), Op(kActionSetVariable)});
    const GenCase cases[] = {
        {"var x;", Seq({Str("x"), Op(kActionDefineLocal2)})},
        {"var x = 1, y;", Seq({Str("x"), Int(1), Op(kActionDefineLocal), Str("y"), Op(kActionDefineLocal2)})},
        {"if (a) b = 1;", Seq({Get(Str("a")), Op(kActionNot), If(Len(thenB)), thenB})},
        {"if (a) b = 1; else c = 2;",
         Seq({Get(Str("a")), Op(kActionNot), If(Len(thenB) + 5), thenB, Jump(Len(elseC)), elseC})},
        {"if (a) {} else {}", Seq({Get(Str("a")), Op(kActionNot), If(5), Jump(0)})},
        {"return;", Seq({Undefined(), Op(kActionReturn)})},
        {"return 1;", Seq({Int(1), Op(kActionReturn)})},
        // A value nobody takes is dropped.
        {"x;", Seq({Get(Str("x")), Op(kActionPop)})},
        {"1 + 2;", Seq({Int(1), Int(2), Op(kActionAdd2), Op(kActionPop)})},
        // Statements without code.
        {";", {}},
        {"{ ; {} }", {}},
        {"// only a comment", {}},
    };
    for (const GenCase& c : cases)
        Check(c);
}

TEST_F(GenStatements, WhileLoopsBreakAndContinue)
{
    // while (i < 3) i++; the name i repeats, so it is pooled.
    const Bytes cond = Seq({Get(Const(0)), Int(3), Op(kActionLess2)});
    const Bytes inc = Seq({Const(0), Get(Const(0)), Op(kActionIncrement), Op(kActionSetVariable)});
    const int loopLength = Len(cond) + 1 + 5 + Len(inc) + 5;

    // while (a) { if (b) break; c = 1; }: the break lands after the loop.
    const Bytes setC = Seq({Str("c"), Int(1), Op(kActionSetVariable)});
    const Bytes ifBreak = Seq({Get(Str("b")), Op(kActionNot), If(5), Jump(Len(setC) + 5)});
    const Bytes breakBody = Seq({ifBreak, setC});
    // The test of a, ActionNot and ActionIf.
    const int headA = Len(Get(Str("a"))) + 1 + 5;
    const int headB = Len(Get(Str("b"))) + 1 + 5;
    const int breakLoop = headA + Len(breakBody) + 5;

    // A break in an inner loop leaves the inner loop only.
    const Bytes inner = Seq({Get(Str("b")), Op(kActionNot), If(10), Jump(5), Jump(-(headB + 5 + 5))});
    const Bytes outerBody = Seq({inner, setC});

    // while (a) { if (b) continue; c = 1; }: the continue goes back to the test.
    const int beforeContinueEnd = headA + headB + 5;
    const Bytes ifContinue = Seq({Get(Str("b")), Op(kActionNot), If(5), Jump(-beforeContinueEnd)});
    const Bytes continueBody = Seq({ifContinue, setC});

    const Bytes withBreak = Seq({Get(Str("o")), Op(kActionWith), U16(2), U16(5), Jump(5)});

    const GenCase cases[] = {
        {"while (i < 3) i++;",
         Seq({Pool({"i"}), cond, Op(kActionNot), If(Len(inc) + 5), inc, Jump(-loopLength)})},
        {"while (a) { if (b) break; c = 1; }",
         Seq({Get(Str("a")), Op(kActionNot), If(Len(breakBody) + 5), breakBody, Jump(-breakLoop)})},
        {"while (a) { while (b) break; c = 1; }",
         Seq({Get(Str("a")), Op(kActionNot), If(Len(outerBody) + 5), outerBody,
              Jump(-(headA + Len(outerBody) + 5))})},
        {"while (a) { if (b) continue; c = 1; }",
         Seq({Get(Str("a")), Op(kActionNot), If(Len(continueBody) + 5), continueBody,
              Jump(-(headA + Len(continueBody) + 5))})},
        // A break inside a with block leaves the loop around it too.
        {"while (a) { with (o) { break; } }",
         Seq({Get(Str("a")), Op(kActionNot), If(Len(withBreak) + 5), withBreak, Jump(-(headA + Len(withBreak) + 5))})},
        // Outside any loop a break or continue goes on with the next action.
        {"break;", Jump(0)},
        {"continue;", Jump(0)},
    };
    for (const GenCase& c : cases)
        Check(c);
}

TEST_F(GenStatements, ForAndDoLoops)
{
    // for (i = 0; i < 2; i++) x = 1; the pool holds i and x in the order met.
    const Bytes init = Seq({Const(0), Int(0), Op(kActionSetVariable)});
    const Bytes test = Seq({Get(Const(0)), Int(2), Op(kActionLess2)});
    const Bytes body = Seq({Const(1), Int(1), Op(kActionSetVariable)});
    const Bytes update = Seq({Const(0), Get(Const(0)), Op(kActionIncrement), Op(kActionSetVariable)});
    const int forLoop = Len(test) + 1 + 5 + Len(body) + Len(update) + 5;

    // for (;a;b++) { if (c) continue; d = 1; }: the continue lands on the update.
    const Bytes setD = Seq({Const(2), Int(1), Op(kActionSetVariable)});
    const Bytes updateB = Seq({Const(3), Get(Const(3)), Op(kActionIncrement), Op(kActionSetVariable)});
    const Bytes ifContinue = Seq({Get(Const(1)), Op(kActionNot), If(5), Jump(Len(setD))});
    const Bytes continueBody = Seq({ifContinue, setD});

    // do { x = 1; } while (a);
    const Bytes setX = Seq({Str("x"), Int(1), Op(kActionSetVariable)});
    const Bytes condA = Get(Str("a"));
    // do { if (a) break; if (b) continue; x = 1; } while (c);
    const int headB = Len(Get(Str("b"))) + 1 + 5;
    const Bytes doBody = Seq({Get(Str("a")), Op(kActionNot), If(5), Jump(headB + 5 + Len(setX) + Len(Get(Str("c"))) + 5),
                              Get(Str("b")), Op(kActionNot), If(5), Jump(Len(setX)), setX});

    const GenCase cases[] = {
        {"for (i = 0; i < 2; i++) x = 1;",
         Seq({Pool({"i", "x"}), init, test, Op(kActionNot), If(Len(body) + Len(update) + 5), body, update,
              Jump(-forLoop)})},
        // Without a condition only a break leaves the loop.
        {"for (;;) { break; }", Seq({Jump(5), Jump(-10)})},
        // The pool holds the names in the order the loop meets them: a, c, d, b.
        {"for (;a;b++) { if (c) continue; d = 1; }",
         Seq({Pool({"a", "c", "d", "b"}), Get(Const(0)), Op(kActionNot),
              If(Len(continueBody) + Len(updateB) + 5), continueBody, updateB,
              Jump(-(Len(Get(Const(0))) + 1 + 5 + Len(continueBody) + Len(updateB) + 5))})},
        {"do { x = 1; } while (a);", Seq({setX, condA, If(-(Len(setX) + Len(condA) + 5))})},
        {"do { if (a) break; if (b) continue; x = 1; } while (c);",
         Seq({doBody, Get(Str("c")), If(-(Len(doBody) + Len(Get(Str("c"))) + 5))})},
    };
    for (const GenCase& c : cases)
        Check(c);
}

TEST_F(GenStatements, EveryBranchLandsOnAnAction)
{
    const char* sources[] = {
        "for (i = 0; i < 3; i++) { if (i == 1) continue; for (k in o) { if (k) break; continue; } }",
        "do { switch (n) { case 1: x = 1; default: y = 2; break; case 2: z = 3; continue; } } while (n-- > 0);",
        "while (a) { try { with (o) { if (b) break; else continue; } } catch (e) { break; } finally { c = 1; } }",
        "f = function (p) { while (p) { return p ? (q ? 1 : 2) : 3; } };",
        "for (;;) { x = a && b || c; if (!x) break; }",
    };
    for (const char* source : sources) {
        SCOPED_TRACE(source);
        const Bytes code = Compile(source);
        const std::set<size_t> starts = gentest::ActionBoundaries(code);
        ASSERT_FALSE(starts.empty()) << Hex(code);
        const std::vector<long> targets = gentest::BranchTargets(code);
        EXPECT_FALSE(targets.empty());
        for (long target : targets)
            EXPECT_TRUE(target >= 0 && starts.count(static_cast<size_t>(target))) << target << "\n" << Hex(code);
    }
}

TEST_F(GenStatements, ForWithoutInitialAndUpdateIsWhile)
{
    const Bytes whileBytes = Compile("while (c) { x = 1; if (y) break; }");
    EXPECT_EQ(Compile("for (; c;) { x = 1; if (y) break; }"), whileBytes);
    // The initial and update expressions are generated as statements: a
    // user function's result is dropped there too.
    const Bytes statements = Compile("f(); while (c) { x = 1; g(); a.push(1); }");
    const Bytes forBytes = Compile("for (f(); c; g(), a.push(1)) x = 1;");
    EXPECT_EQ(forBytes, statements) << Hex(forBytes) << "\n" << Hex(statements);
}

TEST_F(GenStatements, ForInEnumeratesIntoTheLoopVariable)
{
    const Bytes setX = Seq({Str("x"), Int(1), Op(kActionSetVariable)});
    const Bytes head = Seq({StoreReg(0), Null(), Op(kActionEquals2)});
    const auto loop = [&](const Bytes& store, const Bytes& body, const Bytes& drain) {
        const Bytes turn = Seq({store, body});
        const int back = -(Len(head) + 5 + Len(turn) + 5);
        return Seq({Str("o"), Op(kActionEnumerate), head, If(Len(turn) + 5 + Len(drain)), turn, Jump(back), drain});
    };
    const Bytes drain = Seq({Null(), Op(kActionEquals2), Op(kActionNot), If(-(Len(Null()) + 2 + 5))});
    const GenCase cases[] = {
        {"for (p in o) x = 1;", loop(Seq({Str("p"), Reg(0), Op(kActionSetVariable)}), setX, {})},
        {"for (var p in o) x = 1;", loop(Seq({Str("p"), Reg(0), Op(kActionDefineLocal)}), setX, {})},
        // A break lands on the loop that drops the names left, up to the null.
        {"for (p in o) break;", loop(Seq({Str("p"), Reg(0), Op(kActionSetVariable)}), Jump(5), drain)},
    };
    for (const GenCase& c : cases)
        Check(c);
}

TEST_F(GenStatements, SwitchComparesInOrderAndFallsThrough)
{
    // switch (a) { case 1: x = 1; break; default: x = 2; }
    const Bytes body1 = Seq({Const(1), Int(1), Op(kActionSetVariable)});
    const Bytes body2 = Seq({Const(1), Int(2), Op(kActionSetVariable)});
    const auto withDefault = [&](int equals) {
        return Seq({Pool({"a", "x"}), Get(Const(0)), Op(kActionPushDuplicate), Int(1), Op(equals), If(6),
                    Op(kActionPop), Jump(6 + Len(body1) + 5),   // no match: the default body
                    Op(kActionPop), Jump(0),                     // the pad of case 1
                    body1, Jump(Len(body2)), body2});
    };
    // switch (a) { case 1: case 2: y = 1; } without default: no match ends it.
    const Bytes setY = Seq({Str("y"), Int(1), Op(kActionSetVariable)});
    const Bytes twoCases = Seq({Get(Str("a")), Op(kActionPushDuplicate), Int(1), Op(kActionStrictEquals), If(1 + 8 + 1 + 5 + 6),
                                Op(kActionPushDuplicate), Int(2), Op(kActionStrictEquals), If(1 + 5 + 6),
                                Op(kActionPop), Jump(12 + Len(setY)),
                                Op(kActionPop), Jump(6), Op(kActionPop), Jump(0), setY});
    Check({"switch (a) { case 1: x = 1; break; default: x = 2; }", withDefault(kActionStrictEquals)}, 6);
    // Before player 6 the comparison is ActionEquals2.
    Check({"switch (a) { case 1: x = 1; break; default: x = 2; }", withDefault(kActionEquals2)}, 5);
    Check({"switch (a) { case 1: case 2: y = 1; }", twoCases}, 8);
    // A continue in a switch belongs to the loop around it.
    const Bytes inLoop = Compile("while (c) { switch (a) { case 1: continue; } }");
    const int head = Len(Get(Str("c"))) + 1 + 5;
    const Bytes compare = Seq({Get(Str("a")), Op(kActionPushDuplicate), Int(1), Op(kActionStrictEquals), If(6),
                               Op(kActionPop), Jump(6 + 5), Op(kActionPop), Jump(0)});
    const Bytes switchPart = Seq({compare, Jump(-(head + Len(compare) + 5))});
    EXPECT_EQ(inLoop, Seq({Get(Str("c")), Op(kActionNot), If(Len(switchPart) + 5), switchPart,
                           Jump(-(head + Len(switchPart) + 5))}))
        << Hex(inLoop);
}

TEST_F(GenStatements, WithBlockSizeAndNamedStores)
{
    const Bytes body = Seq({Str("_alpha"), Int(50), Op(kActionSetVariable)});
    Check({"with (o) { _alpha = 50; }", Seq({Get(Str("o")), Op(kActionWith), U16(2), U16(Len(body)), body})});
    // A nested with keeps the outer block's stores by name.
    const Bytes innerBody = Seq({Str("b"), Int(1), Op(kActionSetVariable)});
    const Bytes inner = Seq({Get(Str("p")), Op(kActionWith), U16(2), U16(Len(innerBody)), innerBody});
    const Bytes after = Seq({Str("_x"), Int(2), Op(kActionSetVariable)});
    Check({"with (o) { with (p) { b = 1; } _x = 2; }",
           Seq({Get(Str("o")), Op(kActionWith), U16(2), U16(Len(inner) + Len(after)), inner, after})});
}

TEST_F(GenStatements, ThrowNeedsPlayer7)
{
    Check({"throw e;", Seq({Get(Str("e")), Op(kActionThrow)})});
    EXPECT_TRUE(doc->ScriptNeedsVersion7());
}

TEST_F(GenStatements, TryCatchFinally)
{
    const auto tryRecord = [](int flags, const char* name, const Bytes& tryBody, const Bytes& catchBody,
                              const Bytes& finallyBody) {
        return Seq({Op(kActionTry), U16(7 + Len(Text(name))), {static_cast<BYTE>(flags)}, U16(Len(tryBody)),
                    U16(Len(catchBody)), U16(Len(finallyBody)), Text(name), tryBody, catchBody, finallyBody});
    };
    const Bytes setX = Seq({Str("x"), Int(1), Op(kActionSetVariable)});
    const Bytes setY = Seq({Str("y"), Int(2), Op(kActionSetVariable)});
    Check({"try { x = 1; } catch (e) { y = 2; }", tryRecord(0x01, "e", setX, setY, {})});
    EXPECT_TRUE(doc->ScriptNeedsVersion7());
    Check({"try { x = 1; } finally { y = 2; }", tryRecord(0x02, "", setX, {}, setY)});
    const Bytes setZ = Seq({Str("z"), Int(3), Op(kActionSetVariable)});
    Check({"try { x = 1; } catch (e) { y = 2; } finally { z = 3; }", tryRecord(0x03, "e", setX, setY, setZ)});
}

TEST_F(GenStatements, AssignmentsAndUpdates)
{
    const GenCase cases[] = {
        {"x = 5;", Seq({Str("x"), Int(5), Op(kActionSetVariable)})},
        {"x += 2;", Seq({Pool({"x"}), Const(0), Const(0), Op(kActionGetVariable), Int(2), Op(kActionAdd2),
                         Op(kActionSetVariable)})},
        {"x %= 3;", Seq({Pool({"x"}), Const(0), Get(Const(0)), Int(3), Op(kActionModulo), Op(kActionSetVariable)})},
        {"x <<= 1;", Seq({Pool({"x"}), Const(0), Get(Const(0)), Int(1), Op(kActionBitLShift), Op(kActionSetVariable)})},
        {"x >>>= 1;", Seq({Pool({"x"}), Const(0), Get(Const(0)), Int(1), Op(kActionBitURShift), Op(kActionSetVariable)})},
        {"_alpha = 50;", Seq({Str(""), Int(6), Int(50), Op(kActionSetProperty)})},
        {"_x = 10;", Seq({Str(""), DoubleZero(), Int(10), Op(kActionSetProperty)})},
        // scroll has no property index: it is written as a variable.
        {"scroll = 2;", Seq({Str("scroll"), Int(2), Op(kActionSetVariable)})},
        {"a.b = 1;", Seq({Get(Str("a")), Str("b"), Int(1), Op(kActionSetMember)})},
        {"a[i] = 1;", Seq({Get(Str("a")), Get(Str("i")), Int(1), Op(kActionSetMember)})},
        {"a = b = 3;", Seq({Str("a"), Str("b"), Int(3), StoreReg(0), Op(kActionSetVariable), Reg(0),
                            Op(kActionSetVariable)})},
        // An update as the value keeps what it stored: the old value for x++.
        {"y = x++;", Seq({Pool({"y", "x"}), Const(0), Const(1), Get(Const(1)), StoreReg(0), Op(kActionIncrement),
                          Op(kActionSetVariable), Reg(0), Op(kActionSetVariable)})},
        {"y = ++x;", Seq({Pool({"y", "x"}), Const(0), Const(1), Get(Const(1)), Op(kActionIncrement), StoreReg(0),
                          Op(kActionSetVariable), Reg(0), Op(kActionSetVariable)})},
        // In operand position (here array elements) ++i leaves the new value,
        // i++ the old one; a nested operand keeps its value one register up.
        {"a = [++i];", Seq({Pool({"a", "i"}), Const(0), Const(1), Get(Const(1)), Op(kActionIncrement), StoreReg(0),
                            Op(kActionSetVariable), Reg(0), Int(1), Op(kActionInitArray), Op(kActionSetVariable)})},
        {"a = [i++];", Seq({Pool({"a", "i"}), Const(0), Const(1), Get(Const(1)), StoreReg(0), Op(kActionIncrement),
                            Op(kActionSetVariable), Reg(0), Int(1), Op(kActionInitArray), Op(kActionSetVariable)})},
        {"a = [[x = 1]];", Seq({Str("a"), Str("x"), Int(1), StoreReg(1), Op(kActionSetVariable), Reg(1), Int(1),
                                Op(kActionInitArray), Int(1), Op(kActionInitArray), Op(kActionSetVariable)})},
        {"i++;", Seq({Pool({"i"}), Const(0), Get(Const(0)), Op(kActionIncrement), Op(kActionSetVariable)})},
        {"++i;", Seq({Pool({"i"}), Const(0), Get(Const(0)), Op(kActionIncrement), Op(kActionSetVariable)})},
        {"i--;", Seq({Pool({"i"}), Const(0), Get(Const(0)), Op(kActionDecrement), Op(kActionSetVariable)})},
        {"_alpha++;", Seq({Pool({""}), Const(0), Int(6), Const(0), Int(6), Op(kActionGetProperty),
                           Op(kActionIncrement), Op(kActionSetProperty)})},
        {"delete o.p;", Seq({Get(Str("o")), Str("p"), Op(kActionDelete), Op(kActionPop)})},
        {"delete v;", Seq({Str("v"), Op(kActionDelete2), Op(kActionPop)})},
        {"y = -x;", Seq({Str("y"), Int(0), Get(Str("x")), Op(kActionSubtract), Op(kActionSetVariable)})},
        {"y = +x;", Seq({Str("y"), Get(Str("x")), Op(kActionSetVariable)})},
        {"y = !x;", Seq({Str("y"), Get(Str("x")), Op(kActionNot), Op(kActionSetVariable)})},
        {"y = typeof x;", Seq({Str("y"), Get(Str("x")), Op(kActionTypeOf), Op(kActionSetVariable)})},
        {"y = ~x;", Seq({Str("y"), Get(Str("x")), Int(-1), Op(kActionBitXor), Op(kActionSetVariable)})},
        {"y = void x;", Seq({Str("y"), Get(Str("x")), Op(kActionPop), Undefined(), Op(kActionSetVariable)})},
        {"y = c ? 1 : 2;", Seq({Str("y"), Get(Str("c")), Op(kActionNot), If(Len(Int(1)) + 5), Int(1),
                                Jump(Len(Int(2))), Int(2), Op(kActionSetVariable)})},
        {"x = 1, y = 2;", Seq({Str("x"), Int(1), Op(kActionSetVariable), Str("y"), Int(2), Op(kActionSetVariable)})},
        // An assignment in an operand leaves its value for the operator.
        {"x = (a = 3) + 1;", Seq({Str("x"), Str("a"), Int(3), StoreReg(0), Op(kActionSetVariable), Reg(0), Int(1),
                                  Op(kActionAdd2), Op(kActionSetVariable)})},
        // An index with effects runs once: the object is duplicated, the
        // index kept under it for the read; the index's own update keeps its
        // value one register above the assignment's.
        {"j = (a[i++] += 2);", Seq({Pool({"j", "a", "i"}), Const(0), Get(Const(1)), Op(kActionPushDuplicate), Const(2),
                                    Get(Const(2)), StoreReg(1), Op(kActionIncrement), Op(kActionSetVariable), Reg(1),
                                    StoreReg(0), Op(kActionStackSwap), Reg(0), Op(kActionGetMember), Int(2),
                                    Op(kActionAdd2), StoreReg(0), Op(kActionSetMember), Reg(0),
                                    Op(kActionSetVariable)})},
        {"with (o) { x += 1; }", Seq({Pool({"o", "x"}), Get(Const(0)), Op(kActionWith), U16(2), U16(5 + 5 + 1 + 8 + 2),
                                      Const(1), Const(1), Op(kActionGetVariable), Int(1), Op(kActionAdd2),
                                      Op(kActionSetVariable)})},
    };
    for (const GenCase& c : cases)
        Check(c);
}

// An update used as a value, wherever it stands, leaves that value: the old
// one for i++, the new one for ++i, kept in a register around the store. As
// a statement, a for step or the left of a comma it leaves nothing.
TEST_F(GenStatements, UpdatesAsValuesLeaveTheirValue)
{
    const auto set = [](int action) { return Op(action); };
    // The value of i (pooled at index p) updated; postfix keeps the old value.
    const auto incI = [&](int p, bool postfix, int action = kActionIncrement) {
        return postfix ? Seq({Const(p), Get(Const(p)), StoreReg(0), Op(action), set(kActionSetVariable), Reg(0)})
                       : Seq({Const(p), Get(Const(p)), Op(action), StoreReg(0), set(kActionSetVariable), Reg(0)});
    };
    const Bytes oX = Seq({Get(Const(1)), Const(2)});
    const Bytes aI = Seq({Get(Const(1)), Get(Const(2))});
    const Bytes setX = Seq({Const(1), Int(1), Op(kActionSetVariable)});
    const Bytes incEffect = Seq({Const(1), Get(Const(1)), Op(kActionIncrement), Op(kActionSetVariable)});
    const auto userCall = [](const char* name) {
        return Seq({DoubleZero(), Str(name), Op(kActionCallFunction)});
    };
    const Bytes callF = userCall("f");
    const Bytes callG = userCall("g");
    const GenCase cases[] = {
        {"j = i++ + ++i;", Seq({Pool({"j", "i"}), Const(0), incI(1, true), incI(1, false), Op(kActionAdd2),
                                Op(kActionSetVariable)})},
        {"j = o.x++ * 2;", Seq({Pool({"j", "o", "x"}), Const(0), oX, oX, Op(kActionGetMember), StoreReg(0),
                                Op(kActionIncrement), Op(kActionSetMember), Reg(0), Int(2), Op(kActionMultiply),
                                Op(kActionSetVariable)})},
        {"j = -a[i]--;", Seq({Pool({"j", "a", "i"}), Const(0), Int(0), aI, aI, Op(kActionGetMember), StoreReg(0),
                              Op(kActionDecrement), Op(kActionSetMember), Reg(0), Op(kActionSubtract),
                              Op(kActionSetVariable)})},
        {"j = --o.x;", Seq({Pool({"j", "o", "x"}), Const(0), oX, oX, Op(kActionGetMember), Op(kActionDecrement),
                            StoreReg(0), Op(kActionSetMember), Reg(0), Op(kActionSetVariable)})},
        {"if (i--) x = 1;", Seq({Pool({"i", "x"}), incI(0, true, kActionDecrement), Op(kActionNot), If(Len(setX)), setX})},
        // Standing alone, a conditional runs one branch for its effects:
        // nothing is left on the stack, whether a branch is an update, a
        // call that answers a value or a player action that answers none.
        {"c ? i++ : ++i;", Seq({Pool({"c", "i"}), Get(Const(0)), Op(kActionNot), If(Len(incEffect) + 5),
                                incEffect, Jump(Len(incEffect)), incEffect})},
        {"c ? f() : g();", Seq({Get(Str("c")), Op(kActionNot), If(Len(callF) + 1 + 5), callF, Op(kActionPop),
                                Jump(Len(callG) + 1), callG, Op(kActionPop)})},
        {"c ? stop() : play();", Seq({Get(Str("c")), Op(kActionNot), If(1 + 5), Op(kActionStop), Jump(1),
                                      Op(kActionPlay)})},
        {"i++, --i;", Seq({Pool({"i"}), Const(0), Get(Const(0)), Op(kActionIncrement), Op(kActionSetVariable),
                           Const(0), Get(Const(0)), Op(kActionDecrement), Op(kActionSetVariable)})},
        // In a function literal passed as an argument (where the argument's
        // keep-value mode is on) a statement update still leaves nothing.
        {"f(function () { i++; });",
         Seq({Pool({"i", "f"}), DefineFunction("", {}, Seq({Const(0), Get(Const(0)), Op(kActionIncrement),
                                                              Op(kActionSetVariable)})),
              Int(1), Const(1), Op(kActionCallFunction), Op(kActionPop)})},
    };
    for (const GenCase& c : cases)
        Check(c);
}

TEST_F(GenStatements, Player6FeaturesMarkTheDocument)
{
    const struct
    {
        const char* source;
        bool mark;
    } cases[] = {
        {"Stage.scaleMode = 1;", true},
        {"SHAREDOBJECT.x = 1;", true},
        {"_global.x = 1;", true},
        {"stageX.y = 1;", false},
        {"x = Stage;", false},
        {"for (p in a.b) {}", true},
        {"for (p in o) {}", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        Compile(c.source);
        EXPECT_EQ(bool(doc->ScriptNeedsVersion6()), c.mark);
    }
}

TEST_F(GenStatements, StopThenAssignmentFromAProperty)
{
    // stop(); x = _alpha + 1; every string once, so no constant pool.
    Check({"stop(); x = _alpha + 1;", Seq({Op(kActionStop), Str("x"), Str(""), Int(6), Op(kActionGetProperty), Int(1),
                                            Op(kActionAdd2), Op(kActionSetVariable)})});
}

TEST_F(GenStatements, OversizedWithBlockFailsTheCompile)
{
    // 5,000 stores of 14 bytes each do not fit the block's 16-bit size.
    std::string source = "with (o) {\n";
    for (int i = 0; i < 5000; ++i)
        source += "x = 1;\n";
    source += "}\n";
    int ok = 1;
    Compile(source.c_str(), 8, kFrame, &ok);
    EXPECT_EQ(ok, 0);
    ASSERT_EQ(qxtest::Messages().Count(), 1u);
    EXPECT_NE(qxtest::Messages().Last().Find("more than 65535 bytes"), -1) << qxtest::Messages().Last();
}

} // namespace

}  // namespace gen_statements_test
