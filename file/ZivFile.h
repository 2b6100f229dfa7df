// CZivFile: a reading context of a project-format stream. It holds the
// document and the path, recognises a plain or gzip-compressed file, reads
// the fixed-order header and runs the reader loop that dispatches every
// record to its handler. The subclasses answer the questions on which the
// reader acts differently depending on why it reads: opening a project,
// loading another project's movie, pasting copied shapes or frames.
#pragma once

#include "platform/Object.h"
#include "platform/String.h"
#include "platform/WinTypes.h"

#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CZivProjectFile;
class CZivProject;
class CZivMovie;
class CZivMovieHolder;
class CKeyFrame;
class ShapeByFrame;
class CSkeleton;
class ZivInStream;
class ZivOutStream;
class ZivRecordContext;
// The expansion of a compressed project that runs while it is read.
class CZivExpansionPipe;
struct ZivReadState;
namespace SafeFile {
class CInputFile;
}

class CZivFile
{
public:
    // The size of the readers' line buffer (m_Line).
    static constexpr int kZivLineBufferSize = 20480;
    CZivFile(CZivProjectFile* pDoc, const CString& path);
    virtual ~CZivFile();
    CZivFile(const CZivFile&) = delete;
    CZivFile& operator=(const CZivFile&) = delete;

    virtual int IsOpenFile() const { return 0; }
    virtual int IsEditFile() const { return 0; }
    // Recognises and, when compressed, expands the file, reads the header
    // and the body. 1 when both were read; 0 after the failure's message,
    // with the context's movie current again.
    virtual int Open();
    // The project text of a file read again and again (a template repeated
    // for a long text), expanded when it is compressed and held in memory
    // while the holder lives: every read of that path on this thread reads
    // the held text instead of expanding and reading the file again.
    class CHeldContent
    {
    public:
        explicit CHeldContent(const CString& path);
        ~CHeldContent();
        CHeldContent(const CHeldContent&) = delete;
        CHeldContent& operator=(const CHeldContent&) = delete;
        // Whether the file could be read (its failure's message was shown).
        BOOL IsHeld() const { return m_bHeld; }
        // Whether some holder on this thread holds the path's text.
        static BOOL IsHeldFor(const CString& path);

    private:
        CString m_strPath;
        std::string m_Content;
        BOOL m_bHeld = FALSE;
        CHeldContent* m_pOuter;
        friend class CZivFile;
    };
    // The file's project text, expanded when it is compressed. 1 when read;
    // 0 after the failure's message.
    static int ReadWhole(const CString& path, std::string& content);
    // The reader loop: every record after the header, up to an end tag.
    int ReadBody(ZivInStream& in);
    // The reader loop over the per-frame shape records of one key frame of
    // the current movie, up to an end tag: the shapes read join the key
    // frame's current version, naming the movie's definitions and vertex
    // parents by their places in its lists as they stand. Nothing else of
    // the movie is tidied. streamSize bounds the counts, as a file's size
    // does. 1 when read; 0 after the failure's message.
    int ReadFrameShapes(ZivInStream& in, CKeyFrame* pFrame, long long streamSize);
    // Reads past the fields of a key-frame record.
    virtual int ParseKeyFrameDetails(ZivInStream& in);
    // Puts a per-frame shape into the group of its key frame that owns it.
    virtual int AddShapeToGroup(ShapeByFrame* pShape, CKeyFrame* pFrame);
    virtual void RestoreCurrentMovie();
    // Adds a per-frame shape to the key frame; FALSE when it was refused.
    virtual int AddShape(ShapeByFrame* pShape, CKeyFrame* pFrame);
    virtual void AddBoneToSkeleton(ShapeByFrame* pShape, CSkeleton* pSkeleton);
    virtual void ReserveKeyFrames(int n);
    // Makes, places and loads the key frame of a "$kf$" record. None with
    // ok still 1 is a failure; none with ok 0 means no key frame here.
    virtual CKeyFrame* ReadKeyFrame(ZivInStream& in, int& ok);

    CZivProjectFile* GetDocument() const { return m_pDoc; }

    // The preloader and the custom page script read for the document being
    // opened; they become the document's when the whole file has been read.
    void KeepReadPreloader(CObject* pPreloader) { m_pReadPreloader.reset(pPreloader); }
    void KeepReadJQueryScript(CObject* pScript) { m_pReadJQueryScript.reset(pScript); }

    // Whether a project being opened sized the colour or the gradient
    // samples from its counts. A list it did not size keeps the document's
    // former samples, and the records read join them.
    BOOL m_bSolidSamplesSized = 0;
    BOOL m_bGradientSamplesSized = 0;
    const CString& GetPath() const { return m_strPath; }

    // The largest count a record may reserve: every entry a count reserves
    // is filled by a record of its own, and no record is shorter than
    // kZivMinRecordBytes (a tag line and a value line).
    static constexpr long long kZivMinRecordBytes = 6;
    long long MaxCount() const { return m_nStreamSize / kZivMinRecordBytes; }
    // Whether a count of n entries is within MaxCount(). While the stream is
    // still being expanded, MaxCount() is that of the bytes known so far: a
    // count beyond it waits for the whole stream and is looked at again.
    bool FitsStream(long long n);
    // Takes n entries from what the counts of this read may reserve in all:
    // the records of all of them together must fit the stream. False, and
    // nothing taken, when they do not.
    bool TakeSlots(long long n);
    // Whether the failure of Open happened while the records were read
    // (the line number and the class being read say where), rather than
    // before (the file could not be opened, expanded or recognised).
    BOOL FailedWhileParsing() const { return m_bParsing; }

    // The bytes a compressed file may expand to.
    static long long s_nMaxExpandedSize;

protected:
    // A key frame made, given its history and put into the current movie.
    CKeyFrame* LoadKeyFrame(ZivInStream& in, int& ok, BOOL bAlternate);

    // The document read into, as the records name it; its project and its
    // record context, which this reading reads and changes.
    CZivProjectFile* m_pDoc;
    CZivProject* m_pProject;
    ZivRecordContext* m_pContext;
    CString m_strPath;
    CZivMovie* m_pMovie;
    CZivMovieHolder* m_pMovieHolder;
    long long m_nStreamSize = 0;
    BOOL m_bParsing = 0;
    // The line buffer of the readers: every read of a line ends what it
    // read with a terminator, so only its first byte is set beforehand (20 KB
    // cleared for every file read costs more than a small file's reading).
    std::unique_ptr<char[]> m_Line;
    std::unique_ptr<CObject> m_pReadPreloader;
    std::unique_ptr<CObject> m_pReadJQueryScript;
    // Per movie read, the entry after the last key frame this read stored.
    std::map<const CZivMovie*, int> m_KeyFrameFill;
    // What the shapes of the key frame read last stand on, while this read
    // adds its shapes (made at the first shape added).
    struct ReadShapes;
    std::unique_ptr<ReadShapes> m_pReadShapes;

private:
    int OpenAndRead();
    int ReadHeader(ZivInStream& in);
    int ReadLegacyPreloader(ZivInStream& in);
    // The expansion the stream being read comes from, while it runs.
    CZivExpansionPipe* m_pExpansion = nullptr;
    // Starts expanding the compressed file into the expanded copy, read as
    // it comes through expansion; 0 after the message of a failure known
    // before the expansion begins (the copy or the file cannot be opened).
    int StartExpansion(CZivExpansionPipe& expansion);
    // 1 for a plain project text, 2 for a gzip stream, 0 after the message
    // that the file could not be opened or is no project. The file is left
    // open in file, to be read from its start.
    static int Recognise(const CString& path, SafeFile::CInputFile& file);
    // Writes the expanded gzip stream of the file to out; 0 after the
    // message (writeFailed names what a failed write was to make).
    static int ExpandInto(const CString& path, std::ostream& out, const CString& writeFailed);

    friend struct ZivReader;
};

// The project-format writers shared by the project save and the temporary
// copies: the fixed-order header (with the tracing image's file or an empty
// line) and the document settings, and the movie content block.
int ZivWriteHeader(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bTraceImage);
void ZivWriteSettings(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bRMode);
// The document's preloader and custom page script, when it has them, each
// by its own record writer; they follow the header in a project file.
void ZivWriteDocumentObjects(ZivOutStream& out, CZivProjectFile* pDoc);
// Whether the key frame's record only reads the model: a plain key frame
// with no group, sounds or actions, whose shapes are outlines (with or
// without a gradient) outside groups and without skeletons. Their records
// name their definitions and vertex parents by their places in the movie's
// lists.
bool ZivKeyFrameRecordOnlyReads(const CKeyFrame* pFrame);
// The same for one shape of such a key frame.
bool ZivShapeRecordOnlyReads(const ShapeByFrame* pShape);
// Whether the text after the path's last "." is exactly three characters
// equal to the extension, letter case ignored.
BOOL ZivHasExtension(const CString& path, LPCTSTR extension);

// The threads a compressed save compresses its gzip stream on, in blocks
// (see CGzFile::SetWriteThreads): 0, the default, takes the machine's cores;
// 1 writes one deflate stream.
int ZivSaveThreads();
void ZivSetSaveThreads(int nThreads);
// The samples section of a project: "$sam$", the counts, every colour
// sample's and every gradient sample's record, "$esa$". A sample that fails
// to write does not stop the save. The progress note, when given, hears
// "before saving colorsample  " and "before saving gradientsample  " as the
// section reaches them.
void ZivWriteSamples(ZivOutStream& out, CZivProjectFile* pDoc,
                     const std::function<void(const char*)>& progress = nullptr);
// The symbol library's lists in their order: the movie clips and buttons,
// each with its content between its markers, then the sounds and the
// bitmaps. 1 when written; 0 at the first record that fails.
int ZivWriteLibrary(ZivOutStream& out, CZivProjectFile* pDoc);
// Two of those lists on their own: the clips ("$mcl$" or, for buttons,
// "$btl$" blocks closed by "$mcel$", written as the main movie's library; a
// component clip is not written but takes its component kind from its
// linkage name), and every listed binary's "$bflb$" record. 1 when written,
// 0 at the first record that fails.
BOOL ZivWriteLibMovieClips(ZivOutStream& out, CZivProjectFile* pDoc);
BOOL ZivWriteLibBinaries(ZivOutStream& out, CZivProjectFile* pDoc);
// Sets the save numbers of the main movie, of the library clips' movies and
// of every clip movie reached from them to 0 (component movies keep
// theirs), so that a stream about to be written holds each clip movie's
// content once, at its first use, and refers to it by number afterwards.
void ZivClearMovieSaveNumbers(CZivProjectFile* pDoc);

// Every tag the reader loop knows at the start of a record: the records'
// own tags and the document settings' tags, in no particular order.
std::vector<std::string> ZivRecordTags();
