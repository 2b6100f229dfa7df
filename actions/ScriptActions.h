// The script actions: ActionScript typed by the author (or made by the
// export from generated text) that hangs on a key frame (CActionScripting),
// a component (CComponentActionScripting), a button (CBtnActionScripting,
// its on() handlers), a placed movie clip (CSpriteActionScripting, its
// onClipEvent() handlers), and the fixed clickTAG button script
// (CClickTagAction). Each compiles its script with the compiler of its place
// when the SWF export writes it.
//
// Project record: the class's tag, "$bad$" and the errors flag, "$cdm$",
// the script's lines as they stand, "$cde$". clickTAG is its tag alone.
#pragma once

#include "actions/Action.h"
#include "actions/ScriptRecord.h"
#include "script/WrittenStatements.h"

#include <functional>
#include <utility>

class CSwfActionBuffer;
class CZivProject;
struct CScriptContext;

class CActionScripting : public CAction
{
    DECLARE_DYNCREATE(CActionScripting)
public:
    CActionScripting();
    // A script action holding the text (CR LF between lines).
    explicit CActionScripting(const CString& script);

    BOOL HasEditor() const override { return TRUE; }
    BOOL IsScript() const override { return TRUE; }
    // Opens the script editor on the script (actions/ScriptActionEdit.cpp).
    BOOL Edit(BOOL bNew) override;
    void GetURL(CString& url) const override { url = m_strScript; }
    void SetURL(LPCTSTR url) override { m_strScript = url; }
    void GetScriptText(CString& text) const override { text = m_strScript; }
    BOOL ContainsInitClip() const override;
    // The order of the script's #initclip block, read by parsing the script
    // as a frame script.
    int GetInitClipOrder(CZivProjectFile* pDoc) override;
    int HasErrors() const override { return m_bHasErrors; }
    void SetHasErrors(int bErrors) override { m_bHasErrors = bErrors; }
    CAction* Clone() const override;
    BOOL Save(ZivOutStream& out, CZivProjectFile* pDoc) override;
    int Load(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
    // A frame script: the writer's first-frame prefix (and CR LF when there
    // is one) followed by the script, compiled into the key frame's DoAction.
    void WriteSwfActions(CExportSwf0* pWriter) override;

    int m_bHasErrors = 0;   // "$bad$": not written into SWF files when set
    CString m_strScript;    // between "$cdm$" and "$cde$"

protected:
    // The record of the script kinds under their tag.
    BOOL SaveScript(ZivOutStream& out, LPCTSTR tag) const;
    // Compiles with the compiler the kind asks for; on a compile error (the
    // compiler has shown it, naming the key frame and the line) the writer
    // is marked failed so the export stops. With bCountBytes the bytes
    // written are added to the writer's script bytes (a DoAction counts its
    // own).
    void Compile(CExportSwf0* pWriter, BOOL bCountBytes, const std::function<int()>& compile);
    // A script the editor found errors in writes nothing: the writer's
    // session notes it for the export's report. TRUE for such a script.
    BOOL LeftOutForErrors(CExportSwf0* pWriter) const;
    // A new action of class T with the script, the errors flag and the events.
    template <typename T>
    static T* CloneScript(const T& source)
    {
        return QxCopyScriptInto(NewWithEvents(source), source);
    }

public:
    // "Action Script".
    void GetDescription(CString& text) const override;
    // Whether the word occurs in the script as a whole word, ignoring case.
    BOOL ContainsWord(const CString& word) const override;
    // The code becomes the script: a script action's text is the key
    // frame's whole frame script.
    void WriteAS3Code(CString& code, const CZivMovie* pMovie = nullptr,
                      const CAS3Frames& frames = CAS3Frames()) const override;
    // One entry per line of the script.
    void GetObjectsTreeLines(CStringArray& lines, CZivMovie* pMovie) const override
    {
        (void)pMovie;
        AddScriptLines(lines, m_strScript);
    }
};

class CComponentActionScripting : public CActionScripting
{
    DECLARE_DYNCREATE(CComponentActionScripting)
public:
    CComponentActionScripting() = default;
    explicit CComponentActionScripting(const CString& script) : CActionScripting(script) {}

    BOOL IsComponentScript() const override { return TRUE; }
    void GetShortName(CString& text) const override;
    CAction* Clone() const override;
    BOOL Save(ZivOutStream& out, CZivProjectFile* pDoc) override;
};

class CBtnActionScripting : public CActionScripting
{
    DECLARE_DYNCREATE(CBtnActionScripting)
public:
    CBtnActionScripting() = default;
    explicit CBtnActionScripting(const CString& script) : CActionScripting(script) {}

    void GetShortName(CString& text) const override;
    CAction* Clone() const override;
    BOOL Save(ZivOutStream& out, CZivProjectFile* pDoc) override;
    // The script editor's button kind.
    BOOL Edit(BOOL bNew) override;
    // One BUTTONCONDACTION record per on() handler of the script; the caller
    // patches the length of the last one.
    void WriteSwfActions(CExportSwf0* pWriter) override;
};

class CSpriteActionScripting : public CBtnActionScripting
{
    DECLARE_DYNCREATE(CSpriteActionScripting)
public:
    CSpriteActionScripting() = default;
    explicit CSpriteActionScripting(const CString& script) : CBtnActionScripting(script) {}
    // A script the export generated, with statements whose actions are
    // written rather than compiled from its text.
    CSpriteActionScripting(const CString& script, QxWrittenStatements written)
        : CBtnActionScripting(script), m_Written(std::move(written))
    {
    }

    CAction* Clone() const override;
    BOOL Save(ZivOutStream& out, CZivProjectFile* pDoc) override;
    // The script editor's movie-clip kind.
    BOOL Edit(BOOL bNew) override;
    // One CLIPACTIONRECORD per onClipEvent() handler; the events of all the
    // handlers are added to the writer's event flags.
    void WriteSwfActions(CExportSwf0* pWriter) override;

private:
    QxWrittenStatements m_Written;   // none for a script of the author's
};

class CClickTagAction : public CBtnActionScripting
{
    DECLARE_DYNCREATE(CClickTagAction)
public:
    CClickTagAction() = default;

    BOOL HasEditor() const override { return FALSE; }
    // The fixed script has nothing to edit.
    BOOL Edit(BOOL bNew) override
    {
        (void)bNew;
        return TRUE;
    }
    BOOL HasAS3Code() const override { return TRUE; }
    BOOL IsUsableInAS3() const override { return TRUE; }
    CAction* Clone() const override;
    BOOL Save(ZivOutStream& out, CZivProjectFile* pDoc) override;
    int Load(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
    // The fixed handler: on release, a clickTAG beginning with "http:" is
    // opened in a new window.
    void WriteSwfActions(CExportSwf0* pWriter) override;

    static const char* const kScript;

    // "getURL(clickTAG)", as text and as short name.
    void GetDescription(CString& text) const override;
    void GetShortName(CString& text) const override;
    // "getClickTagURL(); \r\n", appended; its import.
    void WriteAS3Code(CString& code, const CZivMovie* pMovie = nullptr,
                      const CAS3Frames& frames = CAS3Frames()) const override;
    void WriteAS3Imports(CString& imports) const override { imports += "import flash.net.*; \r\n"; }
};

// The context of a script compiled for the writer's file (script/ScriptContext.h):
// the writer's version and key frame and, from the writer's document when
// it has one, the version its scripts are read in, its own version setting,
// the key frames and scenes of its timeline and the folder of its #includes.
// Frame scripts get a constant pool when the document was set up for export
// (CZivProject::m_bScriptConstantPools).
CScriptContext QxMakeScriptContext(const CExportSwf0& writer);
// The same for a script compiled into the writer's file for the project
// (null: none) rather than the writer's document.
CScriptContext QxMakeScriptContext(const CExportSwf0& writer, CZivProject* pProject);

// Compiles a script for the writer: the entry (a compile entry of
// CActionScriptCompiler) fills an action buffer of the writer's version, an
// init clip's while the writer writes those; its records are copied to the
// writer's position (WriteActionBytes) and the player features the code
// uses are marked on the writer's document. The entry's answer.
int QxCompileIntoWriter(CExportSwf0& writer, const std::function<int(CScriptContext&, CSwfActionBuffer&)>& entry);
