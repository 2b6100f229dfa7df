#include "actions/ScriptActions.h"

#include "actions/ScriptRecord.h"
#include "model/ZivProject.h"
#include "file/ZivTagStream.h"
#include "model/KeyFrame.h"
#include "model/Scene.h"
#include "model/ScriptActionMaker.h"
#include "model/ZivMovie.h"
#include "model/ZivMovieScripts.h"
#include "platform/StringTable.h"
#include "script/JSCompiler.h"
#include "script/ScriptContext.h"
#include "swf/ExportDriver.h"
#include "swf/ExportSwf.h"
#include "swf/SwfActionBuffer.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>

IMPLEMENT_DYNCREATE(CActionScripting, CAction)
IMPLEMENT_DYNCREATE(CComponentActionScripting, CActionScripting)
IMPLEMENT_DYNCREATE(CBtnActionScripting, CActionScripting)
IMPLEMENT_DYNCREATE(CSpriteActionScripting, CBtnActionScripting)
IMPLEMENT_DYNCREATE(CClickTagAction, CBtnActionScripting)

namespace {

constexpr UINT IDS_ACTION_SCRIPT_SHORT = 2542;   // "action script"
constexpr int kTypeScript = 15;

// The key frames and scenes of the document's timeline as a goto resolves
// them: a key frame stands for its tween count plus one frames. The key
// frames of a clip that the writer writes without a timeline when it gives
// them.
CScriptFrameTable MakeFrameTable(CZivProject& doc, const CScriptFrameTable* pClipFrames)
{
    CScriptFrameTable table;
    const CZivMovie* pMovie = doc.GetCurrentMovie();
    const int keyFrames = pClipFrames ? 0 : doc.GetKeyFrameCount();
    if (pClipFrames)
        table.keyFrames = pClipFrames->keyFrames;
    else
        table.keyFrames.resize(static_cast<size_t>(keyFrames > 0 ? keyFrames : 0));
    for (int k = 0; k < keyFrames; ++k) {
        CScriptFrameTable::KeyFrame& entry = table.keyFrames[static_cast<size_t>(k)];
        if (const CKeyFrame* pFrame = pMovie ? pMovie->GetKeyFrame(k) : nullptr) {
            entry.nFrames = pFrame->GetTweenCount(QxProjectOf(&doc)) + 1;
            pFrame->GetName(entry.strLabel);
        }
    }
    for (int s = 0; s < doc.GetSceneCount(); ++s) {
        CScriptFrameTable::Scene scene;
        if (const CScene* pScene = doc.GetScene(s))
            pScene->GetName(scene.strName);
        scene.nFirstKeyFrame = doc.GetSceneFirstFrame(s);
        table.scenes.push_back(scene);
    }
    return table;
}

} // namespace

CScriptContext QxMakeScriptContext(const CExportSwf0& writer)
{
    return QxMakeScriptContext(writer, writer.GetProject());
}

CScriptContext QxMakeScriptContext(const CExportSwf0& writer, CZivProject* pProject)
{
    CScriptContext context;
    context.nVersion = writer.GetVersion();
    context.strKeyFrame = writer.m_strScriptKeyFrame;
    context.bConstantPool = pProject && pProject->m_bScriptConstantPools;
    if (!pProject)
        return context;
    // Asking for the version may raise the document's own (its floor), so
    // that comes first.
    context.nSourceVersion = QxScriptSourceVersion(pProject);
    context.nDocumentVersion = pProject->m_nSwfVersion;
    context.frames = MakeFrameTable(*pProject, writer.m_pScriptFrames);
    context.makeAbsolutePath = [pProject](CString& path) { QxMakeIncludePathAbsolute(pProject, path); };
    return context;
}

int QxCompileIntoWriter(CExportSwf0& writer, const std::function<int(CScriptContext&, CSwfActionBuffer&)>& entry)
{
    CScriptContext context = QxMakeScriptContext(writer);
    CSwfActionBuffer out(context.nVersion);
    out.m_bInitClip = writer.m_bInitClip;
    const int result = entry(context, out);
    writer.WriteActionBytes(out);
    if (CZivProject* pProject = writer.GetProject()) {
        if (context.bNeedsVersion6)
            pProject->SetScriptNeedsVersion6(TRUE);
        if (context.bNeedsVersion7)
            pProject->SetScriptNeedsVersion7(TRUE);
    }
    return result;
}

const char* const CClickTagAction::kScript = "on (release)\r\n"
                                             "{\r\n"
                                             "  if (clickTAG.substr(0,5) == \"http:\" || clickTAG.substr(0,6) == \"https:\")\r\n"
                                             "  {\r\n"
                                             "   getURL(clickTAG, \"_blank\");\r\n"
                                             "  }\r\n"
                                             "}\r\n";

CActionScripting::CActionScripting()
{
    SetKind(IDS_ACTION_SCRIPT, kTypeScript);
}

CActionScripting::CActionScripting(const CString& script) : CActionScripting()
{
    m_strScript = script;
}

BOOL CActionScripting::ContainsInitClip() const
{
    CString lower = m_strScript;
    lower.MakeLower();
    return lower.Find("#initclip") >= 0;
}

int CActionScripting::GetInitClipOrder(CZivProjectFile* pDoc)
{
    if (m_bHasErrors)
        return -2;
    // Only a script that has an #initclip block is parsed for it.
    if (!ContainsInitClip())
        return -2;
    int order = -2;
    CActionScriptCompiler compiler(QxProjectOf(pDoc));
    if (!compiler.GetInitClipOrder(m_strScript, order, QxProjectOf(pDoc)))
        return -2;
    return order;
}

CAction* CActionScripting::Clone() const
{
    return CloneScript(*this);
}

BOOL CActionScripting::SaveScript(ZivOutStream& out, LPCTSTR tag) const
{
    out.Line(tag);
    QxSaveScriptFields(out, m_bHasErrors, m_strScript);
    return out.Good() ? 1 : 0;
}

BOOL CActionScripting::Save(ZivOutStream& out, CZivProjectFile* pDoc)
{
    (void)pDoc;
    return SaveScript(out, "$as$");
}

int CActionScripting::Load(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    (void)pDoc;
    SetLoadingClass(in, "CActionScripting");
    in.ReadLine(line, kScriptRecordTagLimit);
    return QxLoadScriptFields(in, line, "CActionScripting", m_bHasErrors, m_strScript);
}

BOOL CActionScripting::LeftOutForErrors(CExportSwf0* pWriter) const
{
    if (!m_bHasErrors)
        return FALSE;
    if (pWriter->HasSession())
        pWriter->Session().m_ScriptsWithErrors.insert(this);
    return TRUE;
}

void CActionScripting::Compile(CExportSwf0* pWriter, BOOL bCountBytes, const std::function<int()>& compile)
{
    const LONGLONG before = pWriter->GetFilePosition();
    if (!compile())
        pWriter->SetFailed();
    if (bCountBytes)
        pWriter->m_nScriptBytes += pWriter->GetFilePosition() - before;
}

namespace {

// Whether the code may name a frame, which the compile resolves against the
// timeline's key frames (any case: names are read without it below 7).
bool MayGoToAFrame(const CString& source)
{
    const std::string_view text(source.GetString(), static_cast<size_t>(source.GetLength()));
    const auto found = std::search(text.begin(), text.end(), std::begin("goto"), std::end("goto") - 1,
                                   [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    return found != text.end();
}

// The key frames and scenes as a goto reads them, each text preceded by its
// length so that no label can pass for another table.
void AppendFrameTableKey(std::string& key, const CScriptFrameTable& table)
{
    const auto appendText = [&key](const CString& text) {
        key += std::to_string(text.GetLength());
        key += ':';
        key.append(text.GetString(), static_cast<size_t>(text.GetLength()));
    };
    key += 'k';
    for (const CScriptFrameTable::KeyFrame& frame : table.keyFrames) {
        key += std::to_string(frame.nFrames);
        key += ',';
        appendText(frame.strLabel);
    }
    key += 's';
    for (const CScriptFrameTable::Scene& scene : table.scenes) {
        key += std::to_string(scene.nFirstKeyFrame);
        key += ',';
        appendText(scene.strName);
    }
    key += '|';
}

// A frame script into the writer. Within one export a script compiled
// before without errors, with the same text and the same settings, gives
// the same code: it is written again without a compile. A script with a
// directive (#include, #initclip) is always compiled, since what it reads
// lies outside its text.
int CompileFrameScript(CExportSwf0& writer, const CString& source)
{
    CZivProject* pProject = writer.GetProject();
    if (!writer.HasSession() || source.Find('#') >= 0) {
        CActionScriptCompiler compiler(pProject);
        return QxCompileIntoWriter(writer, [&](CScriptContext& context, CSwfActionBuffer& out) {
            return compiler.CompileActions(source, context, out);
        });
    }
    // The settings, each followed by '|', then the key frame and the text
    // (the letter clips of text effects ask tens of thousands of times).
    std::string key;
    for (const int setting : {writer.GetVersion(), QxScriptSourceVersion(pProject), pProject ? pProject->m_nSwfVersion : 0,
                              pProject && pProject->m_bScriptConstantPools ? 1 : 0, writer.m_bInitClip ? 1 : 0}) {
        key += std::to_string(setting);
        key += '|';
    }
    key += writer.m_strScriptKeyFrame.GetString();
    key += '|';
    // A goto to a label or a scene is resolved against the timeline being
    // written, so two timelines whose labels stand apart give other code.
    if (pProject && MayGoToAFrame(source))
        AppendFrameTableKey(key, MakeFrameTable(*pProject, writer.m_pScriptFrames));
    key += source.GetString();
    const auto& compiled = writer.Session().m_CompiledScripts;
    if (const auto found = compiled.find(key); found != compiled.end()) {
        writer.WriteActionBytes(found->second.code);
        if (pProject && found->second.bNeedsVersion6)
            pProject->SetScriptNeedsVersion6(TRUE);
        if (pProject && found->second.bNeedsVersion7)
            pProject->SetScriptNeedsVersion7(TRUE);
        return 1;
    }
    CScriptContext context = QxMakeScriptContext(writer);
    CSwfActionBuffer out(context.nVersion);
    out.m_bInitClip = writer.m_bInitClip;
    CActionScriptCompiler compiler(pProject);
    const int result = compiler.CompileActions(source, context, out);
    writer.WriteActionBytes(out);
    if (pProject && context.bNeedsVersion6)
        pProject->SetScriptNeedsVersion6(TRUE);
    if (pProject && context.bNeedsVersion7)
        pProject->SetScriptNeedsVersion7(TRUE);
    // A write that fails ends the file, and with it the session.
    if (result == 1 && !out.HasGenerationError() && !writer.HasFailed() && writer.HasSession())
        writer.Session().m_CompiledScripts.emplace(std::move(key), CSwfExportSession::CompiledScript{out, context.bNeedsVersion6,
                                                                          context.bNeedsVersion7});
    return result;
}

} // namespace

void CActionScripting::WriteSwfActions(CExportSwf0* pWriter)
{
    if (!pWriter || LeftOutForErrors(pWriter))
        return;
    CString source = pWriter->m_strFrameScriptPrefix;
    if (!source.IsEmpty())
        source += "\r\n";
    source += m_strScript;
    // The key frame's DoAction counts its bytes itself.
    Compile(pWriter, FALSE, [&]() { return CompileFrameScript(*pWriter, source); });
}

// ---------------------------------------------------------------------------

void CComponentActionScripting::GetShortName(CString& text) const
{
    AfxLoadString(IDS_ACTION_SCRIPT_SHORT, text);
}

CAction* CComponentActionScripting::Clone() const
{
    return CloneScript(*this);
}

BOOL CComponentActionScripting::Save(ZivOutStream& out, CZivProjectFile* pDoc)
{
    (void)pDoc;
    return SaveScript(out, "$cas$");
}

// ---------------------------------------------------------------------------

void CBtnActionScripting::GetShortName(CString& text) const
{
    AfxLoadString(IDS_ACTION_SCRIPT_SHORT, text);
}

CAction* CBtnActionScripting::Clone() const
{
    return CloneScript(*this);
}

BOOL CBtnActionScripting::Save(ZivOutStream& out, CZivProjectFile* pDoc)
{
    (void)pDoc;
    return SaveScript(out, "$bas$");
}

void CBtnActionScripting::WriteSwfActions(CExportSwf0* pWriter)
{
    if (!pWriter || IsAS3Writer(pWriter) || LeftOutForErrors(pWriter))
        return;
    Compile(pWriter, TRUE, [&]() {
        CBtnActionScriptCompiler compiler(pWriter->GetProject());
        return QxCompileIntoWriter(*pWriter, [&](CScriptContext& context, CSwfActionBuffer& out) {
            return compiler.CompileButtonActions(m_strScript, context, out);
        });
    });
}

// ---------------------------------------------------------------------------

CAction* CSpriteActionScripting::Clone() const
{
    return CloneScript(*this);
}

BOOL CSpriteActionScripting::Save(ZivOutStream& out, CZivProjectFile* pDoc)
{
    (void)pDoc;
    return SaveScript(out, "$sas$");
}

void CSpriteActionScripting::WriteSwfActions(CExportSwf0* pWriter)
{
    if (!pWriter || IsAS3Writer(pWriter) || LeftOutForErrors(pWriter))
        return;
    Compile(pWriter, TRUE, [&]() {
        CSpriteActionScriptCompiler compiler(pWriter->GetProject());
        return QxCompileIntoWriter(*pWriter, [&](CScriptContext& context, CSwfActionBuffer& out) {
            const int result = m_Written.write ? compiler.CompileClipActions(m_strScript, context, out, m_Written)
                                               : compiler.CompileClipActions(m_strScript, context, out);
            pWriter->AddEventFlags(static_cast<DWORD>(out.m_ClipEventFlags));
            return result;
        });
    });
}

// ---------------------------------------------------------------------------

CAction* CClickTagAction::Clone() const
{
    return NewWithEvents(*this);
}

BOOL CClickTagAction::Save(ZivOutStream& out, CZivProjectFile* pDoc)
{
    (void)pDoc;
    return SaveTagOnly(out, "$ctg$");
}

int CClickTagAction::Load(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    (void)pDoc;
    (void)line;
    SetLoadingClass(in, "CClickTagAction");
    return 1;
}

void CClickTagAction::WriteSwfActions(CExportSwf0* pWriter)
{
    if (!pWriter || m_bHasErrors || IsAS3Writer(pWriter))
        return;
    Compile(pWriter, TRUE, [&]() {
        CBtnActionScriptCompiler compiler(pWriter->GetProject());
        return QxCompileIntoWriter(*pWriter, [&](CScriptContext& context, CSwfActionBuffer& out) {
            // The fixed script is no key frame's.
            context.strKeyFrame.Empty();
            return compiler.CompileButtonActions(kScript, context, out);
        });
    });
}

BOOL QxCompileGeneratedActions(CExportSwf0& writer, const CString& text)
{
    CActionScriptCompiler compiler(writer.GetProject());
    if (QxCompileIntoWriter(writer, [&](CScriptContext& context, CSwfActionBuffer& out) {
            return compiler.CompileActions(text, context, out);
        }))
        return 1;
    writer.SetFailed();
    return 0;
}

// ---------------------------------------------------------------------------
// Texts and the ActionScript 3 forms.

namespace {

constexpr UINT IDS_CLICK_TAG = 3844;   // "getURL(clickTAG)"

} // namespace

void CActionScripting::GetDescription(CString& text) const
{
    AfxLoadString(IDS_ACTION_SCRIPT, text);
}

BOOL CActionScripting::ContainsWord(const CString& word) const
{
    return QxScriptContainsWord(m_strScript, word);
}

void CActionScripting::WriteAS3Code(CString& code, const CZivMovie* pMovie, const CAS3Frames& frames) const
{
    (void)pMovie;
    (void)frames;
    code = m_strScript;
}

void CClickTagAction::GetDescription(CString& text) const
{
    AfxLoadString(IDS_CLICK_TAG, text);
}

void CClickTagAction::GetShortName(CString& text) const
{
    AfxLoadString(IDS_CLICK_TAG, text);
}

void CClickTagAction::WriteAS3Code(CString& code, const CZivMovie* pMovie, const CAS3Frames& frames) const
{
    (void)pMovie;
    (void)frames;
    code += "getClickTagURL(); \r\n";
}

namespace {

CAction* MakeScriptActionOfPlace(QxScriptPlace place, const CString& script)
{
    switch (place) {
    case QxScriptPlace::Button:
        return new CBtnActionScripting(script);
    case QxScriptPlace::Clip:
        return new CSpriteActionScripting(script);
    case QxScriptPlace::Frame:
        break;
    }
    return new CActionScripting(script);
}

// The model's importers make their script actions through this.
[[maybe_unused]] const bool g_bScriptActionMakerSet = (QxSetScriptActionMaker(MakeScriptActionOfPlace), true);

} // namespace
