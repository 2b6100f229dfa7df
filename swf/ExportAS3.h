// The SWF export of a movie of version 9 and above (the ActionScript 3
// road): the driver that orders the whole file, the program of the movie
// (the timelines' classes with their frame scripts, written as one DoABC
// tag) and the pass that defines the buttons of a timeline before its
// frames are written.
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"

#include <cstddef>
#include <memory>
#include <set>

class CAbcDocument;
class CAbcModule;
class CExportSwf0;
class CShapeParent;
class CAs3BuildState;
class CZivMovie;
class CStringArray;
class CZivProject;

// Writes the document as an ActionScript 3 movie: to path when
// bToDestination, else to "~temp2.swf" in the temporary folder. FALSE when
// no file was made (the reason has been shown).
BOOL QxExportSwfAS3(CZivProject& project, LPCTSTR path, BOOL bPublish, BOOL bToDestination, BOOL bPreview);

// What an ActionScript 3 file that stops half-way leaves: the run's file
// dropped (bAborted: the main movie's export is aborted, which drops it), the
// main movie's temporaries and marks (and those of pAlsoUnmarked, a clip
// written on its own) gone, the export's links, ids and resources cleared,
// and the records of the SWF files kept as bytes deleted. FALSE, for the
// caller to answer.
BOOL QxStopAS3File(CZivProject& project, CZivMovie& main, BOOL bAborted, CZivMovie* pAlsoUnmarked = nullptr);

// The package of the movie's own timeline classes: the project's script
// name (its file title with "_ziv"), "doc_ziv" for a project not saved yet.
CString QxAS3TimelinePackage(const CZivProject& project);

// The frames a preloader adds before the movie's own: 2 when the movie is
// published behind one, else 0.
int QxAS3PreloaderFrames(const CZivProject& project);
// The script of preloader frame 1 or 2; empty when the style has none, or
// when its class name names no preloader folder (only a listed preloader
// class or a dotted name of identifiers does).
CString QxAS3PreloaderScript(const CZivProject& project, int frame);
// A line for the author for each frame script of the preloader that the
// export leaves out: the class name refused, or a script file not there.
void QxAS3PreloaderNotes(const CZivProject& project, CStringArray& lines);

// The program of one export: the class "MainTimeline" of the timeline
// package, a subclass of flash.display.MovieClip whose constructor hands
// each key frame's script (a method "frame" + the frame number) to
// addFrameScript, and such a class for each clip timeline that has scripts
// or named objects (named after the object that shows it) or a class name
// of its own. The frame scripts are the ActionScript 3 statements of the
// key frames' actions, compiled by the script compiler; their functions
// become methods of the class and their variables its properties. Each
// class is linked to its timeline's character in the document's symbol
// classes.
//
// A timeline whose class is the author's (the document class, or a clip's
// class name whose file is on the class path) gets no generated class: the
// class file is compiled with every class it names, and the timeline's
// frame scripts join that class. The class files' classes come first in
// the block, each behind its base class.
class CAS3MovieProgram
{
public:
    explicit CAS3MovieProgram(CZivProject& project);
    // Drops the program's ABC module and empties the document's class
    // records and symbol classes: the program lives for one export.
    ~CAS3MovieProgram();
    CAS3MovieProgram(const CAS3MovieProgram&) = delete;
    CAS3MovieProgram& operator=(const CAS3MovieProgram&) = delete;

    // Builds the class model, compiles the frame scripts and writes the
    // DoABC tag into the writer; registers the classes in the document's
    // symbol classes. FALSE when a script does not compile (the compiler has
    // shown its first error), when two timelines would take one class name
    // (shown with the names) or the code cannot be written.
    BOOL Write(CExportSwf0& writer);
    // The ABC module of the program (pools, method bodies, build state),
    // made with the program and dropped with it; Write fills it anew.
    CAbcModule& GetAbcModule() { return *m_pModule; }
    // A build for a preview: the relative paths of imported GIFs and models
    // are made absolute, for a page that is not beside the project.
    void SetPreview(BOOL bPreview) { m_bPreview = bPreview; }
    // A preview of a movie that does not loop: the main timeline's last
    // frame script opens with stop(), as the author's page has the player
    // stop the movie there (the previews' player starts it again).
    void SetStopOnLastFrame(BOOL bStop) { m_bStopOnLastFrame = bStop; }
    // The export's running character id: the characters the program
    // reserves (for SWF files kept as bytes) take its next values. Without
    // it the program reserves none.
    void SetCharacterCounter(int* pCounter) { m_pCharacterCounter = pCounter; }
    // The objects whose ActionScript 3 motion scripts the program made
    // classes for: their clips are to be written by the motion-script clip
    // pass.
    int GetMotionScriptCount() const;
    // A build for one clip shown alone: the program holds the classes of
    // that clip (named after the object that shows it) and of the clips
    // below it, with those of their motion scripts, and no class of the
    // main timeline.
    void SetRootClip(CZivMovie* pClip, const CString& objectName, CShapeParent* pObject)
    {
        m_pRootClip = pClip;
        m_strRootName = objectName;
        m_pRootObject = pObject;
    }

private:
    // The records of one timeline's class (its timeline, names and symbol
    // table set), with its frame scripts and the properties of its named
    // objects; its SymbolClass entry carries symbolName.
    BOOL BuildTimelineClass(struct CTimelineClass& c, const CString& symbolName, BOOL bMain);
    // Plans the class of a clip timeline shown by the named object (none for
    // a library clip): its own class name, or the object's name when the
    // timeline has scripts or named objects. A name that another timeline's
    // class has is listed as a duplicate instead.
    // The clip of an imported GIF or 3D model always has a class, whose
    // one frame script is made from the object's template.
    BOOL BuildClipClass(CZivMovie& clip, const CString& objectName, CShapeParent* pObject = nullptr);
    // Plans the two classes of each object that carries an ActionScript 3
    // motion script, numbered in the order of a walk from the timeline
    // (the objects inside a clip before the clip). FALSE, with a message,
    // when the runtime's base class is not there or a script's code cannot
    // be made.
    BOOL PlanMotionScriptClasses(CExportSwf0& writer, CZivMovie& top);
    // Plans the classes of the clips the timeline shows, depth first, each
    // clip timeline once.
    BOOL BuildClipClasses(CZivMovie& timeline, std::set<CZivMovie*>& done);
    // "Bin/transitions.gif" of the program folder as the class
    // qx.transitions.transitions_gif when a version-9 slide show or media
    // player is in the movie; FALSE (told) when the file is missing.
    BOOL DeclareTransitionsImage(CExportSwf0& writer, CZivMovie& movie);
    // Binds a planned timeline to the class of its class file (the document
    // class, or a clip's class found on the class path), already compiled:
    // the frame scripts become methods of that class, which hands them to
    // addFrameScript, and the named objects properties it does not declare
    // itself; the class is linked to the timeline's character.
    BOOL BindUserClass(size_t index);

    struct Parts;
    CZivProject& m_Project;
    CAs3BuildState* m_pAbc;   // the build state of the run under way
    std::unique_ptr<Parts> m_pParts;
    std::unique_ptr<CAbcModule> m_pModule;
    BOOL m_bPreview = FALSE;
    BOOL m_bStopOnLastFrame = FALSE;
    int* m_pCharacterCounter = nullptr;
    CZivMovie* m_pRootClip = nullptr;
    CString m_strRootName;
    CShapeParent* m_pRootObject = nullptr;
};

// The files that Embed metadata on the program's classes carries, each a
// character of its own under the next id, its class linked to it in the
// document's symbol classes: byte arrays (and classes of no asset kind,
// after a message) as binary data, bitmaps losslessly, sounds (a WAV file
// ADPCM-coded, any other an MP3) as DefineSound, fonts as DefineFont2. A
// bitmap or font file that cannot be read is reported and leaves the assets
// after it out; a sound the writer cannot read fails the writer (the caller
// stops the export). A class is linked only to a character written.
void QxWriteEmbeddedAssets(CZivProject& project, CExportSwf0& writer, int* pCounter);

// An Embed font record as DefineFont2 under the id: a TrueType file (".ttf")
// read directly, never installed, under the record's font name; any other
// source names a library font by its description (face#weight#italic#
// character set.extension). The id of the font tag the record's class is
// linked to: id when written, or the id of a library font this export has
// written already (it is not written twice); 0 when a description matches no
// library font (nothing written); -1, after a message, when a TrueType file
// cannot be read (the caller leaves the remaining assets out).
int QxWriteEmbeddedFont(CZivProject& project, CExportSwf0& writer, const class CEmbedBytes& embed, int id);

// Defines every button of the timeline before its frames are written: the
// button's sounds, what its state frames use, its hit-area rectangle,
// DefineButton2 (no actions: a button's code is in the program) and
// DefineButtonSound. The id is kept on the button's definition, where the
// body's placements find it. 0 when the export stops.
int QxExportAS3Buttons(CZivMovie& movie, int* pCounter, BOOL bCleanUp, BOOL bSecondary);

// The class of a button without a class of its own, in the package given:
// it extends qx.components.GUI_Button and runs the button's actions on their
// mouse events. pOwner: the timeline that holds the button.
void QxDeclareButtonInstanceClass(CAs3BuildState& state, const CString& className, const CString& package,
                                  CShapeParent* pButton, CZivMovie* pOwner);

// The class of the scroll bar of a text field with its scroll-bar setting
// on, in the package given: it extends qx.components.GUI_TextFieldScrollBar
// and ties itself to the field. FALSE for any other object.
BOOL QxDeclareTextFieldScrollBarClass(CAs3BuildState& state, const CString& className, const CString& package,
                                      CShapeParent* pObject);

// The class of a video clip, in the package given: it extends
// qx.components.GUI_VideoObject, sizes the player to the clip, adds the
// clip's version-10 filters and plays the clip's file. FALSE for any other
// object.
BOOL QxDeclareVideoInstanceClass(CAs3BuildState& state, const CString& className, const CString& package,
                                 CShapeParent* pObject);

// The class of the clip of a 3D effect that plays once, in the top-level
// package: a movie clip of the given frame count that stops on its last.
void QxDeclare3dClipClass(CAs3BuildState& state, const CString& className, int frames);
