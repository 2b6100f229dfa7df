// CAction: the base of every frame and button action. Each kind of action
// copies itself and writes its own project record; the frame-related
// notifications do nothing unless a kind of action refers to frames.
#pragma once

#include "platform/Collections.h"
#include "platform/Object.h"
#include "platform/String.h"

#include <functional>

class CExportSwf0;
class CSwfActionBuffer;
class CZivMovie;
class CZivProjectFile;
class ZivInStream;
class ZivOutStream;

// What the ActionScript 3 build of a movie tells the statements of its
// actions: the frames it places before the main movie's first frame, and
// whether it writes the main timeline (whose go-to statements name scenes).
struct CAS3Frames
{
    int nPreloaderFrames = 0;
    BOOL bExportingMainTimeline = FALSE;
};

// The line end of the HTML5 page scripts the actions write.
constexpr const char* kHtml5LineEnd = "\r\n";

class CAction : public CObject
{
    DECLARE_DYNAMIC(CAction)
public:
    CAction() = default;
    ~CAction() override = default;

    // A new action of the same kind with the same settings; the caller owns it.
    virtual CAction* Clone() const = 0;
    // Writes the action's own record.
    virtual BOOL Save(ZivOutStream& out, CZivProjectFile* pDoc) = 0;
    // Key frame d goes away: a go-to-frame action with a numbered target at or
    // after d lowers it by one.
    virtual void FrameDeleted(int d) { (void)d; }
    // The key frames of the movie moved: a go-to-frame action finds its target again.
    virtual void RetargetFrame(CZivMovie* pMovie) { (void)pMovie; }
    // True for the script actions.
    virtual BOOL IsScript() const { return FALSE; }
    // True for the document's custom page script.
    virtual BOOL IsJQueryScript() const { return FALSE; }
    // The action's short lower-case name in lists ("play", "stop" ...);
    // leaves the text as it is for a kind without one.
    virtual void GetShortName(CString& text) const { (void)text; }

    // Opens the action's edit dialog; bNew is true for an action just made
    // (the caller deletes it when this answers FALSE). TRUE when the action
    // changed or is new; a cancelled dialog changes nothing and answers FALSE.
    // A kind without a dialog answers TRUE at once.
    virtual BOOL Edit(BOOL bNew) { (void)bNew; return TRUE; }
    // The action's text in lists: its kind's words, then for a button action
    // " (on " and its events ")". Leaves the text as it is for a kind
    // without text.
    virtual void GetDescription(CString& text) const { (void)text; }
    // The text of the objects tree and the timeline: the description, except
    // that the go-to-frame actions name their target frame of the movie.
    virtual void GetDisplayText(CString& text, CZivMovie* pMovie) const
    {
        (void)pMovie;
        GetDescription(text);
    }
    // Appends the texts of the set mouse events, separated by ", ":
    // "double-click", "press", "release" ("click" in an ActionScript 3 movie
    // and at the HTML5 levels), "release outside", "roll over", "roll out",
    // "drag over", "drag out".
    void GetEventsText(CString& text, BOOL bClickForRelease) const;
    // The same, with "click" decided by the current document and skill level.
    void GetEventsText(CString& text) const;
    // A button action's description: the family's text, then " (on " and the
    // events text ")" when an event is set.
    void AppendEventsToDescription(CString& text) const;

    // Reads the rest of the action's record after its tag line; 1 on success.
    virtual int Load(ZivInStream& in, CZivProjectFile* pDoc, char* line) { (void)in; (void)pDoc; (void)line; return 0; }
    // Whether the action has an edit dialog.
    virtual BOOL HasEditor() const { return FALSE; }
    // Kind queries.
    virtual BOOL AddressesTarget() const { return FALSE; }
    virtual BOOL IsStopMovie() const { return FALSE; }
    virtual BOOL IsButtonGetURL() const { return FALSE; }
    virtual BOOL IsGetURL() const { return FALSE; }
    virtual BOOL IsLoadMovie() const { return FALSE; }
    // The frame action that names a QuickTime movie, and its layer (0 top,
    // 1 bottom); it writes nothing into SWF files.
    virtual BOOL IsDefineMovie() const { return FALSE; }
    virtual int GetDefineMovieOption() const { return 0; }
    // The player level of the load and unload movie actions.
    virtual int GetLevel() const { return 0; }
    virtual void SetLevel(int level) { (void)level; }
    // Go-to-frame actions: the frame form and the button form, the index of
    // the key frame they go to, and the reset of that target to the first
    // key frame.
    virtual BOOL IsGoTo() const { return FALSE; }
    virtual BOOL IsButtonGoToFrame() const { return FALSE; }
    virtual int GetGoToFrame() const { return 0; }
    virtual void ResetGoToFrame() {}
    // A go-to-frame action that goes to the previous or to the next frame
    // instead of a key frame of its own.
    virtual BOOL GoesToPreviousFrame() const { return FALSE; }
    virtual BOOL GoesToNextFrame() const { return FALSE; }
    // The action has an ActionScript 3 statement.
    virtual BOOL HasAS3Code() const { return FALSE; }
    // The action keeps working when the movie is written as ActionScript 3
    // (play, stop, the get-URL family, click-tag); a library item inserted
    // into such a movie drops the others.
    virtual BOOL IsUsableInAS3() const { return FALSE; }
    // True for the container of a button's mouse events, which has no code
    // of its own.
    virtual BOOL IsMouseEventOnly() const { return FALSE; }
    // Copies the eight mouse-event flags into the other action.
    virtual void CopyTo(CAction* pOther) const;
    virtual void GetURL(CString& url) const { (void)url; }
    virtual void GetWindow(CString& window) const { (void)window; }
    virtual void GetTarget(CString& target) const { target = m_strTarget; }
    virtual void SetURL(LPCTSTR url) { (void)url; }
    virtual void SetWindow(LPCTSTR window) { (void)window; }
    virtual void SetTarget(LPCTSTR target) { m_strTarget = target; }
    // The instance name of the dynamic text field a Set Dynamic Text action
    // fills; FALSE (and no name) for the other kinds.
    virtual BOOL GetTextFieldName(CString& name) const { name.Empty(); return FALSE; }
    virtual void SetTextFieldName(LPCTSTR name) { (void)name; }

    // -- SWF action records -------------------------------------------------
    // Writes the action's ActionScript 1/2 records into the writer. A frame
    // action writes only its records (its key frame's DoAction is the
    // caller's); a button action writes one whole BUTTONCONDACTION record
    // (see WriteButtonRecord). Nothing in an ActionScript 3 document, and
    // nothing for a kind without records.
    virtual void WriteSwfActions(CExportSwf0* pWriter) { (void)pWriter; }
    // The script actions: their text, whether it holds an #initclip block,
    // the order its #initclip block sets (-1 without a number; -2 when it
    // sets none, when its parse fails or when the script has errors), and
    // the errors flag that keeps a script out of SWF files.
    BOOL IsScriptAction() const { return IsScript(); }
    virtual void GetScriptText(CString& text) const { text.Empty(); }
    virtual BOOL ContainsInitClip() const { return FALSE; }
    virtual int GetInitClipOrder(CZivProjectFile* pDoc) { (void)pDoc; return -2; }
    virtual int HasErrors() const { return 0; }
    virtual void SetHasErrors(int bErrors) { (void)bErrors; }
    virtual BOOL IsComponentScript() const { return FALSE; }
    // The 16-bit condition word of the button events: press 0x0004, release
    // 0x0008, release outside 0x0040, roll over 0x0001, roll out 0x0002,
    // drag over 0x00A0, drag out 0x0110; double click has no bit.
    int GetButtonConditions() const;

    // The events record: "$pr$", "$rl$", "$ro$", "$rv$", "$ru$", "$dv$",
    // "$du$" and "$dk$", each with its flag. Files of version 96 or older
    // have no "$dk$".
    BOOL SaveEvents(ZivOutStream& out) const;
    BOOL LoadEvents(ZivInStream& in, char* line);

    CString m_strName;            // the name of the action's kind
    int m_nType = 0;              // the action type code
    // The mouse events on which a button action runs.
    int m_bDoubleClick = 0;
    int m_bPress = 0;
    int m_bRelease = 1;
    int m_bReleaseOutside = 0;
    int m_bRollOver = 0;
    int m_bRollOut = 0;
    int m_bDragOver = 0;
    int m_bDragOut = 0;
    // Search marks of the objects tree; not saved.
    int m_bFindCurrent = 0;
    int m_bFindMatch = 0;
    CString m_strTarget;          // the clip a tell-target variant addresses
    // The dialogs of the mouse events alone, and of the events and the target clip.
    virtual BOOL EditMouseEvents(BOOL bNew);
    virtual BOOL EditTellTarget(BOOL bNew);

protected:
    // Sets the kind's name (a string-table entry) and type code.
    void SetKind(UINT nNameId, int nType);

    // A new action of the class T with the source's event flags.
    template <typename T>
    static T* NewWithEvents(const T& source)
    {
        auto* pCopy = new T;
        source.CopyTo(pCopy);
        return pCopy;
    }
    // The record of a kind that is its tag line alone.
    static BOOL SaveTagOnly(ZivOutStream& out, LPCTSTR tag);
    // The record of a button form: its tag line, then the events record.
    BOOL SaveTagAndEvents(ZivOutStream& out, LPCTSTR tag) const;
    // Whether the writer's document is an ActionScript 3 document (then no
    // action writes records).
    static BOOL IsAS3Writer(CExportSwf0* pWriter);
    // One BUTTONCONDACTION record: a 16-bit 0 that the caller patches with
    // the record's length, the condition word (release when no event is
    // set), the body's action records and the end flag.
    template <typename Body>
    void WriteButtonRecord(CExportSwf0* pWriter, Body body) const
    {
        WriteButtonRecordHead(pWriter);
        body();
        WriteButtonRecordEnd(pWriter);
    }
    void WriteButtonRecordHead(CExportSwf0* pWriter) const;
    static void WriteButtonRecordEnd(CExportSwf0* pWriter);
    // Builds the action's records in a buffer of the writer's version and
    // copies them to the writer. A record that cannot be generated (a
    // string beyond a record's 64 KB) is reported, and the writer fails.
    static void WriteRecords(CExportSwf0* pWriter, const std::function<void(CSwfActionBuffer&)>& fill);
    // A button form's whole condition record around the records.
    void WriteButtonRecords(CExportSwf0* pWriter, const std::function<void(CSwfActionBuffer&)>& fill) const;
    // The tell-target forms: the tag line, the events record, "$tt$" and
    // the target; read back after the tag line, the messages naming className.
    BOOL SaveTellTarget(ZivOutStream& out, LPCTSTR tag) const;
    int LoadTellTarget(ZivInStream& in, char* line, LPCTSTR className);
    // Reads the next line into line; TRUE when it is the tag, else the
    // reader's "expected" error for the class and FALSE.
    static BOOL ReadTag(ZivInStream& in, char* line, LPCTSTR tag, LPCTSTR messageClass);
    // Names the class being read, for the open command's failure message.
    static void SetLoadingClass(ZivInStream& in, LPCTSTR className);
    // The records of old files that are the tag alone: an action on release.
    int LoadOnRelease(ZivInStream& in, LPCTSTR className);

public:
    // -- Word search and the ActionScript 3 and HTML5 forms -------------------
    // Whether the word occurs in the action's statement (or script) as a
    // whole word, ignoring case.
    virtual BOOL ContainsWord(const CString& word) const { (void)word; return FALSE; }
    // Appends the action's ActionScript 3 statement, ending in " \r\n" (a
    // script action replaces the code with its script). The movie is the one
    // whose frames a go-to-frame action counts; none means the document's
    // main movie.
    virtual void WriteAS3Code(CString& code, const CZivMovie* pMovie = nullptr,
                              const CAS3Frames& frames = CAS3Frames()) const
    {
        (void)code; (void)pMovie; (void)frames;
    }
    // Appends the import line that the statement needs.
    virtual void WriteAS3Imports(CString& imports) const { (void)imports; }
    // Appends the HTML5 line of a frame action on the timeline object named
    // timeline at the 0-based frame; none for the movie means the main movie.
    virtual void WriteHtml5FrameScript(LPCTSTR timeline, int frame, CString& out, const CZivMovie* pMovie = nullptr) const
    {
        (void)timeline; (void)frame; (void)out; (void)pMovie;
    }
    // Appends the HTML5 line of a button action of the button named button.
    virtual void WriteHtml5ButtonScript(LPCTSTR button, CString& out) const { (void)button; (void)out; }
    // Appends the document's page script (the jQuery Mobile custom script).
    virtual void WriteJQueryScript(CString& out) const { (void)out; }
    // True for the JavaScript actions of HTML5 pages.
    virtual BOOL IsHtml5Script() const { return FALSE; }
    // The name of the function the HTML5 export made for the action's script.
    virtual void SetSecondaryText(LPCTSTR text) { (void)text; }

    // The action's entries in the objects tree: its display text for the
    // movie; a script kind gives one entry per line of its script, tabs
    // shown as three blanks, empty lines included.
    virtual void GetObjectsTreeLines(CStringArray& lines, CZivMovie* pMovie) const;
    // Adds the lines of a script, split at each CR LF, to the entries.
    static void AddScriptLines(CStringArray& lines, const CString& script);

    // Whether the document writes its pages for the program's own runtime
    // rather than the CreateJS-based one.
    static BOOL UsesOwnHtml5Runtime(const CZivProjectFile* pDoc);
    // The mouse word of a button line in the CreateJS form: "down" on press,
    // "over" on roll over without press; an action with neither runs on
    // press.
    CString GetHtml5MouseWord() const;
    // Appends one line of an HTML5 page script.
    static void AppendHtml5Line(CString& out, const CString& line);
    // Whether word occurs in the statement as a whole word, ignoring case:
    // no letter, digit or underscore right before or after it.
    static BOOL StatementContainsWord(const CString& statement, const CString& word);
    // The string-table entry of the id.
    static CString LoadText(UINT id);
    // The document of the movie, or the current document for none.
    static CZivProjectFile* DocumentOf(const CZivMovie* pMovie);
    // The movie, or the main movie of the current document for none.
    static const CZivMovie* MovieOrMain(const CZivMovie* pMovie);
    // An events record whose first tag line the caller has already read.
    BOOL LoadEventsAfterFirstTag(ZivInStream& in, char* line);

private:
    BOOL LoadEventsFrom(ZivInStream& in, char* line, BOOL bFirstTagRead);
};
