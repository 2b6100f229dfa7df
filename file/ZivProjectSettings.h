// The per-project state that the project file keeps besides the movies: the
// export and web-page settings, the values of the file last read and the
// state of reading and saving. The document holds one as a base, so the
// members are the document's own.
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"

#include <vector>

class CZivMovie;

struct CZivProjectSettings
{
    // --- export and web-page settings ("$rmode$" ... "$h5p$")
    CString m_RMode;
    int m_Loop = 0;
    int m_TransparentBackground = 0;
    int m_AllowFullScreen = 0;
    int m_ViewportMeta = 1;
    int m_EmbedScript = 0;
    int m_AlphaImagesAsJpeg = 0;
    int m_SkinJpegQuality = 95;
    CString m_FlashVars;
    CString m_MetaTitle;
    CString m_MetaDescription;
    CString m_SwfSubfolder;
    int m_MediaAtStart = 1;
    int m_ExportTransitionsGif = 0;
    int m_DefaultImports[7] = {1, 1, 1, 1, 1, 1, 0};
    int m_HtmlTextNeedsV8 = 1;
    int m_CompressSwf = 1;
    int m_TextVarIsName = 0;
    int m_LocalPlayback = 0;
    int m_Html5Library = 0;
    int m_OwnHtml5Runtime = 0;
    int m_Html5P = 0;

    // --- header values not kept elsewhere
    int m_TraceImageX = 0;
    int m_TraceImageY = 0;
    int m_Quality = 1;
    int m_JpegQuality = 80;
    int m_WavCompressionBits = 4;
    int m_FileMovieWidth = 0;
    int m_FileMovieHeight = 0;
    COLORREF m_FileBackgroundColor = 0;
    int m_OpenedFileVersion = 0;

    // --- files of the project
    CString m_ProjectFolderNoSlash;
    CString m_ScriptName;
    CString m_BackupPath;
    CString m_SavedPath;
    int m_TargetWasNew = 0;
    int m_ShapeLost = 0;
    int m_Opening = 0;
    int m_bLoading = 0;
    int m_bReading = 0;
    int m_bOldBonesFlag = 0;
    int m_bComponentsLoaded = 0;
    int m_OmitGroupReference = 0;
    CString m_MovedFilesFolder;
    int m_LookInMovedFolder = 1;

    // --- movie numbering of a stream being written or read
    int m_nMovieSaveCounter = 0;
    std::vector<CZivMovie*> m_NumberedMovies;   // not owned
};
