// ActionScript 3 frame scripts compiled into movies for the code generator's
// tests.
//
// CompileFrameScript parses a frame script of the main timeline and writes
// a SWF movie with one DoABC tag and a SymbolClass that names the timeline's
// class: class Main extends flash.display.MovieClip, whose constructor
// calls the frame script (the method frame1). The script's functions become
// methods of Main (function literals closures made where they stand), its
// variables slots of Main. The result holds the first error (a parse error
// or a fault of the ABC code) and the code of each body as the writer made
// it.
//
// CompileProgram does the same with ActionScript 3 class files beside the
// frame script: the files are written to a temporary class path, the frame
// script takes them in through its imports (each file parsed and built into
// its class records), and the one DoABC holds the classes of the files,
// each in the script that creates it, before the timeline's script.
//
// VerifyAbc runs the independent reader and verifier of ABC blocks
// (tests/tools/abc_verify.py) over a movie; PlayMovies plays movies one
// after another in the SWF player harness (tests/player/play.mjs) and gives
// what each one traced (with clicks "X,Y@F", the same clicks on each).
#pragma once

#include "swf/As3ClassRecords.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "script/as3/As3BuildState.h"
#include "script/JSCompiler.h"
#include "script/abc/AbcPools.h"
#include "script/as3/ClassHierarchy.h"
#include "script/as3/PackageFileAS3.h"
#include "script/as3/MethodKindsAS3.h"
#include "script/as3/SymbolHolder.h"
#include "script/as3/TraitsAS3.h"
#include "script/tree/SyntaxTree.h"
#include "support/As3FixedMethod.h"
#include "support/MessageLog.h"
#include "support/Python.h"
#include "swf/Avm2Opcodes.h"
#include "swf/ExportSwf.h"
#include "script/as3/AbcModule.h"
#include "swf/SwfTagCodes.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace as3test {

// A class file of the program: its path under the class path
// ("game/Hero.as") and its text.
struct ClassFile
{
    std::string path;
    std::string source;
};

struct Compiled
{
    bool ok = false;
    std::string error;                     // the parse error or the ABC fault
    std::vector<std::vector<BYTE>> code;   // the frame script's body, then each function's
    std::vector<std::vector<BYTE>> written;   // the same bodies as the writing pass makes them
    std::vector<int> localCounts;          // the same order
    std::vector<int> exceptionCounts;      // exception records of each body
    std::vector<std::string> warnings;     // what the writing pass warned of (unknown members)
};

namespace detail {

using as3test::FixedMethod;

// A temporary folder holding the class files, made the only folder the
// application searches for classes while the scope lasts.
class ClassPathScope
{
public:
    explicit ClassPathScope(const std::vector<ClassFile>& files)
    {
        if (files.empty())
            return;
        if (!QxGetZivApp())
            m_pOwnApp = std::make_unique<CZivApp>();
        m_pApp = QxGetZivApp();
        m_savedPaths.Append(m_pApp->m_SharedClassPaths);
        m_savedCoreOrder = m_pApp->m_nCoreClassesOrder;
        m_savedProjectOrder = m_pApp->m_nProjectFolderOrder;
        static int serial = 0;
        m_root = std::filesystem::temp_directory_path() /
                 ("qx_as3_classpath_" + std::to_string(::getpid()) + "_" + std::to_string(++serial));
        for (const ClassFile& file : files) {
            const std::filesystem::path path = m_root / file.path;
            std::filesystem::create_directories(path.parent_path());
            std::ofstream(path, std::ios::binary) << file.source;
        }
        m_pApp->m_SharedClassPaths.RemoveAll();
        m_pApp->AddSharedClassPath(CString(m_root.string().c_str()));
        m_pApp->m_nCoreClassesOrder = CZivApp::kDontSearch;
        m_pApp->m_nProjectFolderOrder = CZivApp::kDontSearch;
    }
    ~ClassPathScope()
    {
        if (!m_pApp)
            return;
        m_pApp->m_SharedClassPaths.RemoveAll();
        m_pApp->m_SharedClassPaths.Append(m_savedPaths);
        m_pApp->m_nCoreClassesOrder = m_savedCoreOrder;
        m_pApp->m_nProjectFolderOrder = m_savedProjectOrder;
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }
    ClassPathScope(const ClassPathScope&) = delete;
    ClassPathScope& operator=(const ClassPathScope&) = delete;

    CZivApp* App() const { return m_pApp; }

private:
    std::unique_ptr<CZivApp> m_pOwnApp;
    CZivApp* m_pApp = nullptr;
    CStringArray m_savedPaths;
    int m_savedCoreOrder = 0;
    int m_savedProjectOrder = 0;
    std::filesystem::path m_root;
};

inline int CountRecords(CMethodInfoAS3& method)
{
    const CScriptContainer* pContainer = method.GetExceptionContainer();
    if (!pContainer)
        return 0;
    int count = 0;
    for (int i = 0; i < pContainer->GetExceptionRecordCount(); ++i)
        if (pContainer->GetExceptionRecord(i)->m_pOwner == method.GetFunctionNode())
            ++count;
    return count;
}

} // namespace detail

// Compiles the source as the main timeline's frame script, with the class
// files on the class path, into a movie at swfPath.
inline Compiled CompileProgram(const std::vector<ClassFile>& classFiles, const std::string& source,
                               const std::string& swfPath, int version = 10)
{
    Compiled result;
    detail::ClassPathScope classPath(classFiles);
    CZivDoc doc;
    CAs3BuildState docState{doc};
    doc.m_nSwfVersion = version;
    if (classPath.App())
        doc.m_pApp = classPath.App();
    CAbcConstantPools pools;
    CSymbolHolder symbols;
    CClassTraits classTraits(&symbols);
    CInstanceTraits instanceTraits(&symbols);
    CScriptTraits scriptTraits(&symbols, 0);

    // The chain the class is created in: Object, the ancestors, MovieClip.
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
    const int chainScopes = static_cast<int>(classes.GetSize()) + 1;   // and the global object

    CFrameScriptMethod frameScript(&symbols);
    frameScript.m_Name = CQNameAS3("", kAbcNsPackage, "frame1", kAbcQName);
    frameScript.m_nTraitKind = kAbcTraitMethod;
    frameScript.m_strMethodName = "frame1";
    frameScript.m_nInitScopeDepth = chainScopes;

    qxtest::Messages().Clear();
    {
        CAS3Compiler compiler(&doc, -1, &frameScript, &symbols);
        compiler.Parse(CString(source.c_str()));
        if (compiler.m_bError) {
            result.error = std::string("parse: ") + qxtest::Messages().Last().GetString();
            return result;
        }
    }
    if (QxFindFailedPackageFile(&doc)) {
        result.error = std::string("class file: ") + qxtest::Messages().Last().GetString();
        return result;
    }

    // The functions: named ones are methods of the class, literals closures.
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

    detail::FixedMethod scriptInit(&symbols, 1, [&](CAbcModule& w) {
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
    detail::FixedMethod classInit(&symbols, chainScopes, [](CAbcModule& w) {
        w.EmitOp(kAvm2GetLocal0);
        w.EmitOp(kAvm2PushScope);
        w.EmitOp(kAvm2ReturnVoid);
    });
    detail::FixedMethod constructor(&symbols, chainScopes, [](CAbcModule& w) {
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
    instanceTraits.m_nInstanceFlags = kAbcClassProtectedNs;   // dynamic: a script may add properties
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

    // The records of the class files, base classes first, each class's
    // methods inside the scope chain it is created in.
    std::vector<CSymbolHolder*> classTables;
    if (!classFiles.empty()) {
        std::set<CSymbolHolder*> gathered;
        QxAddClassFileRecords(doc, pools, gathered, classTables);
    }

    std::vector<CMethodInfoAS3*> bodies{&frameScript};
    for (auto& pFunction : functions)
        bodies.push_back(pFunction.get());
    for (CMethodInfoAS3* pMethod : {static_cast<CMethodInfoAS3*>(&scriptInit),
                                    static_cast<CMethodInfoAS3*>(&classInit),
                                    static_cast<CMethodInfoAS3*>(&constructor)})
        pools.AddRecord(CAbcConstantPools::kMethods, pMethod);
    for (CMethodInfoAS3* pMethod : bodies)
        pools.AddRecord(CAbcConstantPools::kMethods, pMethod);
    pools.AddRecord(CAbcConstantPools::kInstances, &instanceTraits);
    pools.AddRecord(CAbcConstantPools::kClasses, &classTraits);
    pools.AddRecord(CAbcConstantPools::kScripts, &scriptTraits);

    // The collecting pass declares the script's variables; as slots of the
    // class they come before the bodies in the block, so the pass runs
    // again with them in place.
    for (int pass = 0; pass < 2; ++pass) {
        CExportSwf1stPass first;
        first.SetProject(&doc);
        CAbcModule firstModule;
        firstModule.SetAbcPools(&pools);
        firstModule.SetAbcDocument(&docState);
        first.SetAbcModule(&firstModule);
        if (!first.Begin(version)) {
            result.error = "the collecting pass did not start";
            return result;
        }
        first.WriteAbcRecords();
        if (!first.GetAbcError().IsEmpty()) {
            result.error = std::string("abc: ") + first.GetAbcError().GetString();
            return result;
        }
        // The scripts of the class files reach as deep as their bodies went.
        for (CSymbolHolder* pTable : classTables)
            for (int i = 0; i < pTable->GetMethodInfoCount(); ++i)
                if (CMethodInfoAS3* pMethod = pTable->GetMethodInfo(i); pMethod->IsScriptInit())
                    pMethod->m_nMaxScopeDepth = pMethod->m_nInitScopeDepth + pMethod->m_nBodyScopeDepth;
        if (pass == 0)
            for (int i = 0; i < symbols.GetSlotCount(); ++i) {
                CSlotInfoAS3* pSlot = symbols.GetSlot(i);
                pSlot->m_nTraitKind = kAbcTraitSlot;
                instanceTraits.AddTrait(pSlot);
            }
    }

    // The code of each body, as the collecting pass makes it.
    for (CMethodInfoAS3* pMethod : bodies) {
        CExportSwf1stPass body;
        body.SetProject(&doc);
        CAbcModule bodyModule;
        bodyModule.SetAbcPools(&pools);
        bodyModule.SetAbcDocument(&docState);
        body.SetAbcModule(&bodyModule);
        body.Begin(version);
        bodyModule.ResetMethodState();
        pMethod->EmitBody(&bodyModule);
        result.code.push_back(bodyModule.GetAbcCode());
        result.localCounts.push_back(pMethod->m_nLocalCount);
        result.exceptionCounts.push_back(detail::CountRecords(*pMethod));
    }

    // The namespace sets the code asked for go into the pool before the
    // block is written.
    docState.BuildNssetMappings(pools);

    CExportSwf0 w;
    w.SetProject(&doc);
    CAbcModule wModule;
    wModule.SetAbcPools(&pools);
    wModule.SetAbcDocument(&docState);
    w.SetAbcModule(&wModule);
    if (!w.BeginMovie(version, 200, 100, 12)) {
        result.error = "the movie did not start";
        return result;
    }
    w.WriteFrameCountPlaceholder(1);
    w.WriteFileAttributes(0, "", "", TRUE);
    const BOOL written = w.WriteDoAbcTag();
    for (const CString& warning : wModule.GetAbcWarnings())
        result.warnings.push_back(warning.GetString());
    w.BeginTag(kTagSymbolClass);
    w.WriteU16(1);
    w.WriteU16(0);   // the main timeline
    w.WriteString("Main", TRUE);
    w.EndTag(FALSE);
    w.WriteShowFrame();
    w.WriteEndTag();
    if (!w.GetAbcError().IsEmpty() || !written) {
        result.error = std::string("abc: ") + w.GetAbcError().GetString();
        return result;
    }
    if (!w.Finish(swfPath.c_str())) {
        result.error = "the movie was not written";
        return result;
    }
    for (CMethodInfoAS3* pMethod : bodies) {
        CExportSwf0 body;
        body.SetProject(&doc);
        CAbcModule bodyModule;
        bodyModule.SetAbcPools(&pools);
        bodyModule.SetAbcDocument(&docState);
        body.SetAbcModule(&bodyModule);
        body.BeginMovie(version, 200, 100, 12);
        bodyModule.ResetMethodState();
        pMethod->EmitBody(&bodyModule);
        result.written.push_back(bodyModule.GetAbcCode());
    }
    result.ok = true;
    return result;
}

// Compiles the source as the main timeline's frame script into a movie at
// swfPath (SWF version 10 unless told).
inline Compiled CompileFrameScript(const std::string& source, const std::string& swfPath, int version = 10)
{
    return CompileProgram({}, source, swfPath, version);
}

// "" when the verifier accepts the movie's ABC block, else what it reports.
inline std::string VerifyAbc(const std::string& swfPath)
{
    QProcess verifier;
    verifier.setProcessChannelMode(QProcess::MergedChannels);
    verifier.start(QString::fromStdString(qxtest::PythonProgram()), {QString::fromStdString(std::string(QX_SOURCE_DIR) + "/tests/tools/abc_verify.py"),
                               QString::fromStdString(swfPath)});
    if (!verifier.waitForStarted(10000) || !verifier.waitForFinished(60000))
        return "abc_verify.py did not run";
    const std::string output = verifier.readAll().toStdString();
    return verifier.exitCode() == 0 ? std::string() : output;
}

constexpr const char* kChromium = "/usr/bin/chromium";

// What is missing for playing movies (empty when the player is installed).
inline std::string MissingPlayerParts()
{
    std::string missing;
    if (QStandardPaths::findExecutable("node").isEmpty())
        missing += " node";
    if (!std::filesystem::exists(kChromium))
        missing += std::string(" ") + kChromium;
    const std::string modules = std::string(QX_SOURCE_DIR) + "/tests/player/node_modules/";
    for (const char* part : {"@ruffle-rs/ruffle/ruffle.js", "playwright-core/package.json"})
        if (!std::filesystem::exists(modules + part))
            missing += " tests/player/node_modules/" + std::string(part);
    return missing;
}

// False (the test has failed, saying what is missing) when the player is
// not installed.
inline bool PlayerInstalled()
{
    const std::string missing = MissingPlayerParts();
    if (missing.empty())
        return true;
    ADD_FAILURE() << "the SWF player is not installed (missing:" << missing << "); run ./setup to install it";
    return false;
}

struct Played
{
    std::vector<std::string> trace;
    std::string errors;   // what the page reported while the movie played
    std::map<int, std::string> pictures;   // the PNG of each frame pictured
};

// Plays each movie up to the last of the frames given ("1,12"), picturing
// each of them, all in one player run; failure tells why the run itself
// failed (then the result is empty). Each pointer step is "X,Y@F" (a click
// at stage pixel (X, Y) after frame F), "point X,Y@F" (the pointer moved
// there) or "press X,Y@F" (moved there with the button held down until the
// next step); tests/player/play.mjs says more.
inline std::vector<Played> PlayMoviesPicturing(const std::vector<std::string>& swfPaths, const std::string& outFolder,
                                               std::string& failure, const std::string& frames,
                                               const std::vector<std::string>& clicks = {})
{
    std::vector<Played> played;
    QStringList arguments{QString::fromStdString(std::string(QX_SOURCE_DIR) + "/tests/player/play.mjs"), "--out",
                          QString::fromStdString(outFolder), "--browser", kChromium};
    for (const std::string& path : swfPaths) {
        arguments << "--movie" << QString::fromStdString(path) << "--frames" << QString::fromStdString(frames);
        for (const std::string& click : clicks) {
            const size_t blank = click.find(' ');
            if (blank == std::string::npos)
                arguments << "--click" << QString::fromStdString(click);
            else
                arguments << QString::fromStdString("--" + click.substr(0, blank))
                          << QString::fromStdString(click.substr(blank + 1));
        }
    }
    QProcess player;
    player.setProcessChannelMode(QProcess::MergedChannels);
    player.start(QStandardPaths::findExecutable("node"), arguments);
    if (!player.waitForStarted(10000)) {
        failure = "node did not start";
        return played;
    }
    const bool finished = player.waitForFinished(300000);
    const std::string output = player.readAll().toStdString();
    if (!finished) {
        player.kill();
        failure = "the player did not finish\n" + output;
        return played;
    }
    if (player.exitCode() != 0) {
        failure = output;
        return played;
    }
    // A browser that went away is played again once; the test's output
    // says so.
    if (output.find("in a new browser") != std::string::npos || output.find("starting a new one") != std::string::npos)
        std::fprintf(stderr, "[player] %s", output.c_str());
    for (const std::string& path : swfPaths) {
        const std::string name = std::filesystem::path(path).stem().string();
        QFile file(QString::fromStdString(outFolder + "/" + name + ".json"));
        Played one;
        if (!file.open(QIODevice::ReadOnly)) {
            one.errors = "the player wrote no result for " + path;
            played.push_back(one);
            continue;
        }
        const QJsonObject json = QJsonDocument::fromJson(file.readAll()).object();
        for (const QJsonValue& line : json["trace"].toArray())
            one.trace.push_back(line.toString().toStdString());
        const QJsonArray errors = json["errors"].toArray();
        if (!errors.isEmpty())
            one.errors = QJsonDocument(errors).toJson().toStdString();
        const QJsonObject pictures = json["frames"].toObject();
        for (const QString& frame : pictures.keys())
            one.pictures[frame.toInt()] = pictures[frame].toString().toStdString();
        played.push_back(one);
    }
    return played;
}

// Plays each movie for two frames (or the number given), all in one player
// run; failure tells why the run itself failed (then the result is empty).
inline std::vector<Played> PlayMovies(const std::vector<std::string>& swfPaths, const std::string& outFolder,
                                      std::string& failure, int frames = 2,
                                      const std::vector<std::string>& clicks = {})
{
    return PlayMoviesPicturing(swfPaths, outFolder, failure, std::to_string(frames), clicks);
}

} // namespace as3test
