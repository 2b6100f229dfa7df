// The files of an animation for the author's own web page editor, at the
// HTML5 levels: the two parts of code to paste into the head and the body
// of the author's page, and every file the page needs beside it, assembled
// in a folder of the author's choice. The wizard that asks for the editor
// and the names is in publish/dialogs/Html5EditorWizard.h; what these steps
// have to tell goes to the run's report.
#pragma once

#include "platform/String.h"

class CZivProject;

// The base name of the animation's files: the letters of the name (of any
// script), and its digits, hyphens and underscores once a letter was kept.
CString QxHtml5AnimationBaseName(const CString& name);

// The author's answers: the editor (the wizard's order, -1 unanswered),
// the optional folder of the script and style files below the page's, and
// those files' names.
struct CHtml5EditorNames
{
    int nEditor = -1;
    CString scriptFolder;
    CString jsFile;
    CString cssFile;
};

// The editor that starts the animation from a load listener.
constexpr int kHtml5LoadListenerEditor = 3;

// Writes the chosen parts of the animation to the path, with the
// load-listener start for the editor that needs it; FALSE when the file
// could not be written.
BOOL QxWriteHtml5EditorParts(CZivProject& project, const CHtml5EditorNames& names, const CString& path, BOOL bHead,
                             BOOL bBody, BOOL bScript);

// The files the page needs beside it, as the upload folder holds them (the
// media files' published names are given first, so that the list, the
// copies and the page's code agree on where each lies).
CString QxHtml5EditorUploadList(CZivProject& project, const CHtml5EditorNames& names);

// Puts those files into the folder (no trailing separator): the runtime and
// effect files, the style sheet of the CSS3 animations, the media files
// and the animation's script. FALSE when some could not be put there; they
// are told, one a line.
BOOL QxAssembleHtml5EditorFiles(CZivProject& project, const CHtml5EditorNames& names, const CString& folder);
