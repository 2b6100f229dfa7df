// The outside files a movie uses, row by row, as the dependencies list shows
// them: pictures, sounds, binary files, imported SWF, video, animated GIF and
// 3D files, and the SWF and text files that actions and components load
// while the movie plays. The walk covers the main movie, the library and,
// through them, every clip; a file used in several places gives a row for
// each use.
#pragma once

#include "platform/String.h"

#include <vector>

class CZivMovie;
class CZivProject;

// What a row's file is, in the order of the type texts.
enum QxDependencyType
{
    kDependImage,
    kDependImportSwf,
    kDependImportVideo,
    kDependSound,
    kDependBinary,
    kDependLoadSwf,
    kDependLoadText,
    kDependImportGif,
    kDependImport3D,
};

struct QxDependencyRow
{
    QxDependencyType type = kDependImage;
    CString location;   // the file as the project stores it
    CString object;     // the object that uses it, or the library
    CString movie;      // the clip and/or key frame where it is used
};

// The type's text in the list (from the string table).
CString QxDependencyTypeText(QxDependencyType type);

// The rows of a project. traceImageFile is the trace image shown behind the
// stage, empty when none is.
class CMovieDependencies
{
public:
    CMovieDependencies(CZivProject& project, const CString& traceImageFile);

    // The rows of the whole project: its main movie with an empty clip path.
    std::vector<QxDependencyRow> ListProject();
    // Appends the rows of one movie whose clips are reached by clipPath.
    void ListMovie(CZivMovie& movie, const CString& clipPath, std::vector<QxDependencyRow>& rows);

private:
    void ListLibrary(std::vector<QxDependencyRow>& rows);
    void ListDefinitionFiles(CZivMovie& movie, const CString& objectMovie, std::vector<QxDependencyRow>& rows);
    void ListActionFiles(CZivMovie& movie, const CString& clipPath, std::vector<QxDependencyRow>& rows);
    void ListClips(CZivMovie& movie, std::vector<QxDependencyRow>& rows);

    CZivProject& m_project;
    CString m_strTraceImage;
    BOOL m_bAS3 = 0;
    // The movies being walked, outermost first: a clip that holds itself,
    // directly or through others, is not entered again.
    std::vector<const CZivMovie*> m_walk;
};
