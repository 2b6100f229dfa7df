// The ActionScript 3 code generation over a generated program of 20,000
// lines (as3_program_gen.py --frame: functions with loops, conditions,
// switch, try/catch, string concatenation and function literals, called at
// the end of the script), compiled as the main timeline's frame script into
// an ABC block: the parse, the collecting passes that fill the constant
// pools and count each body, and the writing pass of the DoABC tag, as a
// movie of class Main (extending MovieClip) holds it. In the same run haxe
// compiles the same program in Haxe into a SWF movie; both times and their
// ratio are printed after the runs.
//
// Needs python3 (the generator, the verifier) and haxe (Debian haxe).
#include "app/ZivDoc.h"
#include "script/as3/As3BuildState.h"
#include "platform/MessageBox.h"
#include "script/JSCompiler.h"
#include "script/abc/AbcPools.h"
#include "script/as3/MethodKindsAS3.h"
#include "script/as3/ScriptContainer.h"
#include "script/as3/SymbolHolder.h"
#include "script/as3/TraitsAS3.h"
#include "script/tree/SyntaxTree.h"
#include "swf/Avm2Opcodes.h"
#include "swf/ExportSwf.h"
#include "script/as3/AbcModule.h"
#include "swf/SwfTagCodes.h"
#include "tests/support/As3FixedMethod.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kLines = 20000;

std::map<std::string, double> g_times;

// The folder with Bench.as and Bench.hx, made once.
const std::string& ProgramFolder()
{
    static const std::string folder = [] {
        const std::string dir = (std::filesystem::temp_directory_path() / "qx-as3-codegen-bench").string();
        const std::string command = "python3 '" + std::string(QX_SOURCE_DIR) + "/benchmarks/as3_program_gen.py' --frame --lines " +
                                    std::to_string(kLines) + " '" + dir + "' > /dev/null";
        if (std::system(command.c_str()) != 0)
            return std::string();
        return dir;
    }();
    return folder;
}

const std::string& Source()
{
    static const std::string source = [] {
        std::ifstream in(ProgramFolder() + "/Bench.as");
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }();
    return source;
}

using as3test::FixedMethod;

// Compiles the source as the frame script of class Main into a movie at
// the path; "" when it was written, else what failed.
std::string CompileMovie(const std::string& source, const std::string& path)
{
    CZivDoc doc;
    CAs3BuildState docState{doc};
    doc.m_nSwfVersion = 10;
    CAbcConstantPools pools;
    CSymbolHolder symbols;
    CClassTraits classTraits(&symbols);
    CInstanceTraits instanceTraits(&symbols);
    CScriptTraits scriptTraits(&symbols, 0);

    CStringArray packages;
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
    const int chainScopes = static_cast<int>(classes.GetSize()) + 1;

    CFrameScriptMethod frameScript(&symbols);
    frameScript.m_Name = CQNameAS3("", kAbcNsPackage, "frame1", kAbcQName);
    frameScript.m_nTraitKind = kAbcTraitMethod;
    frameScript.m_strMethodName = "frame1";
    frameScript.m_nInitScopeDepth = chainScopes;
    {
        CAS3Compiler compiler(&doc, -1, &frameScript, &symbols);
        compiler.Parse(CString(source.c_str()));
        if (compiler.m_bError)
            return "the program did not parse";
    }
    std::vector<std::unique_ptr<CFunctionMethod>> functions;
    for (int i = 0; i < frameScript.GetFunctionCount(); ++i) {
        auto pMethod = std::make_unique<CFunctionMethod>(&symbols, &frameScript, i);
        pMethod->ResolveFunctionNode();
        pMethod->BuildParameters();
        pMethod->SetReturnTypeFromNode();
        pMethod->m_strMethodName = "*";
        Cfunction_general* pNode = pMethod->GetFunctionNode();
        if (pNode && !pNode->IsFunctionLiteral()) {
            CString name;
            pNode->GetName(name);
            pMethod->m_Name = CQNameAS3("", kAbcNsPackage, name, kAbcQName);
            pMethod->m_nTraitKind = kAbcTraitMethod;
            pMethod->m_nInitScopeDepth = chainScopes;
            instanceTraits.AddTrait(pMethod.get());
        }
        functions.push_back(std::move(pMethod));
    }
    instanceTraits.AddTrait(&frameScript);

    FixedMethod scriptInit(&symbols, 1, [&](CAbcModule& w) {
        w.EmitOp(kAvm2GetLocal0);
        w.EmitOp(kAvm2PushScope);
        w.EmitOpInt(kAvm2GetScopeObject, 0);
        for (int i = 0; i < classes.GetSize(); ++i) {
            w.EmitOpPackageName(kAvm2GetLex, packages[i], classes[i]);
            w.EmitOp(kAvm2PushScope);
        }
        w.EmitOpPackageName(kAvm2GetLex, "flash.display", "MovieClip");
        w.EmitOpClass(kAvm2NewClass, &classTraits);
        for (int i = 0; i < classes.GetSize(); ++i)
            w.EmitOp(kAvm2PopScope);
        w.EmitOpPackageName(kAvm2InitProperty, "", "Main");
        w.EmitOp(kAvm2ReturnVoid);
    });
    FixedMethod classInit(&symbols, chainScopes, [](CAbcModule& w) {
        w.EmitOp(kAvm2GetLocal0);
        w.EmitOp(kAvm2PushScope);
        w.EmitOp(kAvm2ReturnVoid);
    });
    FixedMethod constructor(&symbols, chainScopes, [](CAbcModule& w) {
        w.EmitOp(kAvm2GetLocal0);
        w.EmitOp(kAvm2PushScope);
        w.EmitOp(kAvm2GetLocal0);
        w.EmitOpInt(kAvm2ConstructSuper, 0);
        w.EmitOp(kAvm2GetLocal0);
        w.EmitOpPublicNameArgs(kAvm2CallPropVoid, "frame1", 0);
        w.EmitOp(kAvm2ReturnVoid);
    });
    instanceTraits.m_Name = CQNameAS3("", kAbcNsPackage, "Main", kAbcQName);
    instanceTraits.m_SuperName = CQNameAS3("flash.display", kAbcNsPackage, "MovieClip", kAbcQName);
    instanceTraits.m_nInstanceFlags = kAbcClassProtectedNs;
    instanceTraits.m_ProtectedNs = CNamespaceAS3("Main", kAbcNsProtected);
    instanceTraits.m_pInitMethod = &constructor;
    instanceTraits.m_pClassTraits = &classTraits;
    classTraits.m_pInitMethod = &classInit;
    classTraits.m_pPairedTraits = &instanceTraits;
    scriptTraits.m_pInitMethod = &scriptInit;
    scriptTraits.m_pClassInstanceTraits = &instanceTraits;
    auto* pClassSlot = new CSlotInfoAS3;
    pClassSlot->m_Name = instanceTraits.m_Name;
    pClassSlot->m_nTraitKind = kAbcTraitClass;
    pClassSlot->m_nSlotId = 1;
    pClassSlot->m_pClassTraits = &classTraits;
    scriptTraits.AddMember(pClassSlot);

    for (CMethodInfoAS3* pMethod : {static_cast<CMethodInfoAS3*>(&scriptInit),
                                    static_cast<CMethodInfoAS3*>(&classInit),
                                    static_cast<CMethodInfoAS3*>(&constructor),
                                    static_cast<CMethodInfoAS3*>(&frameScript)})
        pools.AddRecord(CAbcConstantPools::kMethods, pMethod);
    for (auto& pFunction : functions)
        pools.AddRecord(CAbcConstantPools::kMethods, pFunction.get());
    pools.AddRecord(CAbcConstantPools::kInstances, &instanceTraits);
    pools.AddRecord(CAbcConstantPools::kClasses, &classTraits);
    pools.AddRecord(CAbcConstantPools::kScripts, &scriptTraits);

    // The first collecting pass declares the script's variables, slots of
    // the class that come before the bodies in the block: the pass runs
    // again with them in place.
    for (int pass = 0; pass < 2; ++pass) {
        CExportSwf1stPass first;
        first.SetProject(&doc);
        CAbcModule firstModule;
        firstModule.SetAbcPools(&pools);
        firstModule.SetAbcDocument(&docState);
        first.SetAbcModule(&firstModule);
        if (!first.Begin(10))
            return "the collecting pass did not start";
        first.WriteAbcRecords();
        if (!first.GetAbcError().IsEmpty())
            return std::string("collecting pass: ") + first.GetAbcError().GetString();
        if (pass == 0)
            for (int i = 0; i < symbols.GetSlotCount(); ++i) {
                CSlotInfoAS3* pSlot = symbols.GetSlot(i);
                pSlot->m_nTraitKind = kAbcTraitSlot;
                instanceTraits.AddTrait(pSlot);
            }
    }
    docState.BuildNssetMappings(pools);

    CExportSwf0 w;
    w.SetProject(&doc);
    CAbcModule wModule;
    wModule.SetAbcPools(&pools);
    wModule.SetAbcDocument(&docState);
    w.SetAbcModule(&wModule);
    if (!w.BeginMovie(10, 200, 100, 12))
        return "the movie did not start";
    w.WriteFrameCountPlaceholder(1);
    w.WriteFileAttributes(0, "", "", TRUE);
    const BOOL written = w.WriteDoAbcTag();
    w.BeginTag(kTagSymbolClass);
    w.WriteU16(1);
    w.WriteU16(0);
    w.WriteString("Main", TRUE);
    w.EndTag(FALSE);
    w.WriteShowFrame();
    w.WriteEndTag();
    if (!written || !w.GetAbcError().IsEmpty())
        return std::string("writing pass: ") + w.GetAbcError().GetString();
    if (!w.Finish(path.c_str()))
        return "the movie was not written";
    return std::string();
}

void CompileActionScript(benchmark::State& state)
{
    if (Source().empty()) {
        state.SkipWithError("the program was not generated (python3)");
        return;
    }
    const std::string movie = ProgramFolder() + "/ours.swf";
    for (auto _ : state) {
        const std::string failure = CompileMovie(Source(), movie);
        if (!failure.empty()) {
            state.SkipWithError(failure.c_str());
            return;
        }
    }
    state.counters["lines/s"] = benchmark::Counter(kLines, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(movie));
}

void CompileHaxe(benchmark::State& state)
{
    if (ProgramFolder().empty()) {
        state.SkipWithError("the program was not generated (python3)");
        return;
    }
    const std::string movie = ProgramFolder() + "/haxe.swf";
    const std::string command = "cd '" + ProgramFolder() + "' && nice -n 19 haxe -cp . -main Bench -swf '" + movie +
                                "' -swf-version 10 > /dev/null 2>&1";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("haxe did not compile the program (Debian package haxe)");
            return;
        }
    state.counters["lines/s"] = benchmark::Counter(kLines, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(movie));
}

// Keeps each run's mean real time for the comparison printed after the runs.
class Reporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                g_times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
};

} // namespace

BENCHMARK(CompileActionScript)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CompileHaxe)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    std::string firstMessage;
    SetMessageBoxResponder([&firstMessage](const CString& text, const CString&, UINT type) {
        if (firstMessage.empty())
            firstMessage = text.str();
        return DefaultMessageBoxAnswer(type);
    });
    benchmark::Initialize(&argc, argv);
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (!firstMessage.empty())
        std::printf("first message: %s\n", firstMessage.c_str());
    // The movie we wrote is checked by the independent verifier.
    const std::string verify = "python3 '" + std::string(QX_SOURCE_DIR) + "/tests/tools/abc_verify.py' '" +
                               ProgramFolder() + "/ours.swf' > /dev/null";
    if (std::filesystem::exists(ProgramFolder() + "/ours.swf"))
        std::printf("our movie %s the ABC verifier\n", std::system(verify.c_str()) == 0 ? "passes" : "FAILS");
    double ours = 0;
    double haxe = 0;
    for (const auto& [name, time] : g_times)
        (name.rfind("CompileHaxe", 0) == 0 ? haxe : ours) = time;
    if (ours > 0 && haxe > 0)
        std::printf("%d-line program: ours (parse, both passes, ABC block) %.1f ms, haxe %.1f ms: "
                    "ours takes %.2f of haxe's time\n",
                    kLines, ours, haxe, ours / haxe);
    return 0;
}
