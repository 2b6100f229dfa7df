// SWF files that travel inside an ActionScript 3 movie as bytes.
//
// An ActionScript 3 movie cannot run ActionScript 1/2 code itself. An
// imported SWF object whose "embedded" setting is on therefore goes into the
// published file unchanged, as the bytes of a class of the program, and a
// second class loads those bytes at run time and shows what they play:
//
//   qx.swfbytes.<name>      extends flash.utils.ByteArray, the file's bytes
//                           (a DefineBinaryData character linked to it)
//   qx.swfinstances.<name>  extends flash.display.MovieClip, linked to an
//                           empty sprite that the frames place where the
//                           object stands; its first frame loads the bytes
//
// One CSwfFileMovieID names the file and both classes. The export makes the
// records before the file is begun (CAs3BuildState::RegisterEmbeddedSwfsOfTree),
// the program build declares their classes and reserves the sprite of each
// (QxDeclareEmbeddedSwfClasses), and the records go when the export ends.
#pragma once

#include "platform/Object.h"
#include "platform/String.h"

class CExportSwf0;
class CShapeParent;
class CAs3BuildState;

class CSwfFileMovieID : public CObject
{
public:
    // The four names are empty until the maker of the record fills them.
    CSwfFileMovieID(CShapeParent* pObject, const CString& file) : m_pObject(pObject), m_strFile(file) {}

    CShapeParent* m_pObject;        // the object the file stands for; not owned
    CString m_strFile;              // full path of the SWF file
    CString m_strBytesPackage;      // "qx.swfbytes"
    CString m_strInstancePackage;   // "qx.swfinstances"
    CString m_strBytesClass;        // the class that holds the file's bytes
    CString m_strInstanceClass;     // the class that loads and shows them
};

// The classes of every record of the document, declared in the program
// under way: the bytes class (its character is written with the embedded
// assets) and the instance class, linked to a character reserved from the
// running id for the object, whose empty sprite the assets pass writes and
// the frames place. FALSE, with a message naming the file, when a file is
// not there: nothing would show in its place.
BOOL QxDeclareEmbeddedSwfClasses(CAs3BuildState& state, CExportSwf0& writer, int* pCounter);
