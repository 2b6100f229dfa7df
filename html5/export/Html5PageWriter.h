// The writer of one output file of an HTML5 export: a whole page, its
// separate script file, or the pieces a user pastes into a page of their
// own. It writes the skeleton of the project's runtime (the CreateJS-based
// one or the program's own) or of jQuery Mobile pages, and calls the
// timeline, element and effect writers at their fixed places.
#pragma once

#include "html5/export/Html5Stream.h"
#include "platform/Collections.h"
#include "platform/String.h"
#include "platform/WinTypes.h"

class CScene;
class CZivMovie;
class CZivProject;
struct CCreateJsCounters;
struct CHtml5TreeFacts;

// What one call writes.
struct CHtml5PageParts
{
    CString subfolder;       // the script, style and runtime files' folder beside the page (one component)
    CString scriptFile;      // the separate script file the page loads; empty: the script goes into this file
    CString styleFile;       // the style file of CSS3 animations, beside the script files
    BOOL bFullPage = 0;      // doctype, html, head, title, viewport and closing tags
    BOOL bPasteComments = 0; // the notes that tell where each piece is pasted
    BOOL bScriptBody = 0;    // the script even when a script file name is given
    BOOL bCanvasPart = 0;    // the body part: media elements, canvas and holder
    BOOL bLinks = 0;         // the script and style links of the head (and the style file)
    // The preview's page: the browser compatibility line of the head, the
    // own runtime's grey body, the long canvas warning, numbered stages,
    // the onload body and a centred holder whatever the options say.
    BOOL bPreview = 0;
};

class CHtml5PageWriter
{
public:
    explicit CHtml5PageWriter(CZivProject& project) : m_project(project) {}

    // Writes the file at path (a ".js" path is a script file: no runtime
    // files are copied for it). FALSE when the file or the style file
    // could not be created (reported to the user).
    BOOL WriteHtml5Page(const CString& path, const CHtml5PageParts& parts);
    // The places, below the page's folder, of the runtime and style files
    // whose copies failed over this writer's pages (not reported here).
    const CStringArray& FailedCopies() const { return m_failedCopies; }

    // Deletes the motion scripts and slide transitions pages cannot play
    // over the movie tree and shows their report.
    void RemoveUnfitEffectsInTree();
    // A timeline of the program's own runtime, and of the CreateJS-based
    // one, each after the removal above.
    void WriteHtml5RuntimeTimeline(CZivMovie& movie, CHtml5Stream& out);
    void WriteHtml5CreateJsTimeline(CZivMovie& movie, const CString& name, int halfW, int halfH, CHtml5Stream& out);

    // The frame labels of the main timeline as a script object ("null"
    // without labels), at the CreateJS-based runtime's positions.
    CString FrameLabels() const;
    // root.totalFrames of the program's own runtime.
    int TotalFrames() const;

private:
    void WriteOwnRuntime(CHtml5Stream& out, const CHtml5PageParts& parts);
    void WriteCreateJs(CHtml5Stream& out, const CHtml5PageParts& parts, const CHtml5TreeFacts& facts,
                       const CStringArray& cssList, const CString& styleName);
    // The pieces both runtimes write around the script and the canvas part.
    void WriteScriptEnd(CHtml5Stream& out, const CHtml5PageParts& parts);
    void WriteCanvasPartStart(CHtml5Stream& out, const CHtml5PageParts& parts);
    void WriteCanvasPartEnd(CHtml5Stream& out, const CHtml5PageParts& parts);
    void WriteSingleStageScript(CHtml5Stream& out, const CHtml5TreeFacts& facts, BOOL bPreview);
    void WritePagesScript(CHtml5Stream& out, const CHtml5TreeFacts& facts, BOOL bPreview);
    void WriteCanvasHolder(CHtml5Stream& out);
    void WritePageDivisions(CHtml5Stream& out);
    void WriteBackgroundImage(CHtml5Stream& out, const CString& timeline, const CString& variable = "bg");
    void WriteLink(CHtml5Stream& out, const CString& name, BOOL bScript, const char* close = "\"/>");
    void WalkElements(CHtml5Stream& out, CScene* pScene, int offset, BOOL bWidgets);

    CString Colour() const;
    CString SizeAttribute() const;
    // The canvas's holder centred on the page, at the movie's size.
    CString CentredHolder() const;

    CZivProject& m_project;
    CString m_subfolder;
    CStringArray m_failedCopies;
};

// A scene's page id: its name without blanks, reduced to the characters an
// id and a selector take as they stand (letters, digits, "_" and "-").
CString QxHtml5PageId(const CString& sceneName);
