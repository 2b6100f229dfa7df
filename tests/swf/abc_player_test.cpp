// A DoABC tag of a hand-built program played in an independent player (the
// npm package @ruffle-rs/ruffle in headless Chromium, tests/player/play.mjs):
// the main timeline's class Main extends MovieClip, its script creates it
// through the player classes' ancestor chain and its constructor traces a
// line. The player accepting the block and running the constructor shows
// that the records, the indexes and the bodies fit together.
#include "swf/ExportSwf.h"
#include "script/as3/AbcModule.h"

#include "support/As3Harness.h"
#include "script/abc/AbcPools.h"
#include "script/as3/MethodKindsAS3.h"
#include "script/as3/SymbolHolder.h"
#include "script/as3/TraitsAS3.h"
#include "swf/Avm2Opcodes.h"
#include "swf/SwfTagCodes.h"
#include "swf/swf_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds the traits and method bodies of a class Main by hand, registers them in one set of
// constant pools, and runs two passes over those pools: CExportSwf1stPass collects, then
// CExportSwf0 writes the movie. Each pass has its own module, so the indexes travel from one to
// the other in the pools alone. The movie is then played, and its trace output is compared with
// this string.
constexpr const char* kTraced = "the ABC block ran";

TEST(AbcPlayer, TheMainClassOfAHandBuiltBlockIsConstructedAndTraces)
{
    const std::string missing = as3test::MissingPlayerParts();
    ASSERT_TRUE(missing.empty()) << "the SWF player is not installed (missing:" << missing
                                 << "); run ./setup to install it";

    CAbcConstantPools pools;
    CSymbolHolder symbols;
    CClassTraits classTraits(&symbols);
    CInstanceTraits instanceTraits(&symbols);
    CScriptTraits scriptTraits(&symbols, 0);

    // The chain the class is created in: Object, the ancestors, MovieClip.
    CStringArray packages;
    // Parallel to packages: entry i of both together names one class, so each addition is made to
    // both.
    CStringArray classes;
    packages.Add("");
    classes.Add("Object");
    CStringArray ancestorPackages;
    CStringArray ancestors;
    CScriptContainer::GetBuiltinAncestors(ancestorPackages, ancestors, "flash.display", "MovieClip");
    packages.Append(ancestorPackages);
    classes.Append(ancestors);
    packages.Add("flash.display");
    classes.Add("MovieClip");
    // The scope depth at which Main's methods start. With the player's five classes between Object
    // and MovieClip, classes holds 7 entries and this is 8.
    const int chainScopes = static_cast<int>(classes.GetSize()) + 1;   // and the global object

    as3test::detail::FixedMethod scriptInit(&symbols, 1, [&](CAbcModule& w) {
        w.EmitOp(kAvm2GetLocal0);
        w.EmitOp(kAvm2PushScope);
        // The global object stays at the bottom of the operand stack until InitProperty takes it
        // as the object to set Main on.
        w.EmitOpInt(kAvm2GetScopeObject, 0);
        // GetLex puts a class on the operand stack and PushScope moves it to the scope stack, so
        // after the loop the operand stack holds just the global object.
        for (int i = 0; i < classes.GetSize(); ++i) {
            w.EmitOpPackageName(kAvm2GetLex, packages[i], classes[i]);
            w.EmitOp(kAvm2PushScope);
        }
        // NewClass takes the base class from the operand stack; the MovieClip of the loop has gone
        // to the scope stack.
        w.EmitOpPackageName(kAvm2GetLex, "flash.display", "MovieClip");
        // Captures the scope stack as it stands for Main's methods and runs classInit, so the
        // chain must still be in place.
        w.EmitOpClass(kAvm2NewClass, &classTraits);
        // One pop for each push above, leaving the global scope; the new class stays on the
        // operand stack.
        for (int i = 0; i < classes.GetSize(); ++i)
            w.EmitOp(kAvm2PopScope);
        w.EmitOpPackageName(kAvm2InitProperty, "", "Main");
        w.EmitOp(kAvm2ReturnVoid);
    });
    as3test::detail::FixedMethod classInit(&symbols, chainScopes, [](CAbcModule& w) {
        w.EmitOp(kAvm2GetLocal0);
        w.EmitOp(kAvm2PushScope);
        w.EmitOp(kAvm2ReturnVoid);
    });
    as3test::detail::FixedMethod constructor(&symbols, chainScopes, [](CAbcModule& w) {
        w.EmitOp(kAvm2GetLocal0);
        w.EmitOp(kAvm2PushScope);
        // The receiver for ConstructSuper, which removes it; PushScope has used up the first one.
        w.EmitOp(kAvm2GetLocal0);
        w.EmitOpInt(kAvm2ConstructSuper, 0);
        // Finds the object that holds trace; it must lie below the argument when CallPropVoid
        // runs.
        w.EmitOpPublicName(kAvm2FindPropStrict, "trace");
        w.EmitOpString(kAvm2PushString, kTraced);
        w.EmitOpPublicNameArgs(kAvm2CallPropVoid, "trace", 1);
        w.EmitOp(kAvm2ReturnVoid);
    });

    instanceTraits.m_Name = CQNameAS3("", kAbcNsPackage, "Main", kAbcQName);
    instanceTraits.m_SuperName = CQNameAS3("flash.display", kAbcNsPackage, "MovieClip", kAbcQName);
    // The protected namespace is stored in an instance record just when its flag is set, so this
    // flag and m_ProtectedNs go together.
    instanceTraits.m_nInstanceFlags = kAbcClassSealed | kAbcClassProtectedNs;
    instanceTraits.m_ProtectedNs = CNamespaceAS3("Main", kAbcNsProtected);
    instanceTraits.m_pInitMethod = &constructor;
    instanceTraits.m_pClassTraits = &classTraits;
    classTraits.m_pInitMethod = &classInit;
    classTraits.m_pPairedTraits = &instanceTraits;
    scriptTraits.m_pInitMethod = &scriptInit;
    scriptTraits.m_pClassInstanceTraits = &instanceTraits;
    // Declares Main as a class trait of the script, the property that scriptInit's InitProperty
    // fills. Both must use the same name.
    auto* pClassSlot = new CSlotInfoAS3;
    pClassSlot->m_Name = instanceTraits.m_Name;
    pClassSlot->m_nTraitKind = kAbcTraitClass;
    pClassSlot->m_nSlotId = 1;
    pClassSlot->m_pClassTraits = &classTraits;
    scriptTraits.AddMember(pClassSlot);

    for (CMethodInfoAS3* pMethod : {static_cast<CMethodInfoAS3*>(&scriptInit), static_cast<CMethodInfoAS3*>(&classInit),
                                    static_cast<CMethodInfoAS3*>(&constructor)})
        pools.AddRecord(CAbcConstantPools::kMethods, pMethod);
    // Instance and class records are matched by position in the ABC format, so a further class
    // would have to be added to both lists in the same order.
    pools.AddRecord(CAbcConstantPools::kInstances, &instanceTraits);
    pools.AddRecord(CAbcConstantPools::kClasses, &classTraits);
    pools.AddRecord(CAbcConstantPools::kScripts, &scriptTraits);

    CExportSwf1stPass first;
    CAbcModule firstModule;
    firstModule.SetAbcPools(&pools);
    first.SetAbcModule(&firstModule);
    ASSERT_TRUE(first.Begin(10));
    // Collects the constants the records and bodies use; without this run the writing pass would
    // fail at its first unknown value.
    first.WriteAbcRecords();
    ASSERT_EQ("", std::string(first.GetAbcError().GetString()));

    swftest::ScratchFolder scratch;
    const std::string movie = scratch.File("abc.swf");
    CExportSwf0 w;
    CAbcModule wModule;
    wModule.SetAbcPools(&pools);
    w.SetAbcModule(&wModule);
    ASSERT_TRUE(w.BeginMovie(10, 200, 100, 12));
    w.WriteFrameCountPlaceholder(1);
    w.WriteFileAttributes(0, "", "", TRUE);
    ASSERT_TRUE(w.WriteDoAbcTag());
    // Binds character 0 to Main by name. It follows the DoABC tag that defines the class and
    // precedes ShowFrame, which ends the frame.
    w.BeginTag(kTagSymbolClass);
    w.WriteU16(1);
    w.WriteU16(0);   // the main timeline
    w.WriteString("Main", TRUE);
    w.EndTag(FALSE);
    w.WriteShowFrame();
    w.WriteEndTag();
    ASSERT_EQ("", std::string(w.GetAbcError().GetString()));
    ASSERT_TRUE(w.Finish(movie.c_str()));

    std::string failure;
    const std::vector<as3test::Played> played = as3test::PlayMovies({movie}, scratch.File("played"), failure);
    ASSERT_EQ(1u, played.size()) << failure;
    EXPECT_EQ("", played[0].errors);
    // Compares the whole list, so a constructor run twice would fail as well as one not run.
    EXPECT_EQ(std::vector<std::string>{kTraced}, played[0].trace);
}

} // namespace
