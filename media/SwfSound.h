// CSwfSound: a sound asset of a movie (a sound file with its name). Key frames
// and buttons that play it count their uses; the movie's clean-up deletes a
// sound that nothing uses any more. The kinds (WAV, MP3, OGG) derive from it
// and answer its virtual operations; the base answers for a sound of no
// particular kind.
#pragma once

#include "platform/Object.h"
#include "platform/String.h"

class CZivProjectFile;
class CZivMovie;
class CZivProject;
class ZivInStream;
class ZivOutStream;

class CSwfSound : public CObject
{
    DECLARE_DYNAMIC(CSwfSound)
public:
    CSwfSound() = default;
    explicit CSwfSound(const CString& fileName) : m_strFileName(fileName) {}
    ~CSwfSound() override = default;

    // --- kind answers
    virtual BOOL CanPlay() const { return 0; }
    virtual BOOL IsOgg() const { return 0; }
    virtual BOOL CanStream() const { return 0; }
    virtual BOOL IsStreamOnly(const CZivProject* pProject) const { (void)pProject; return 0; }

    // --- files and records
    // How Load reads a sound's file: to play it as a preview, for its
    // information (length and rate) as a command that adds the sound does,
    // asking the sound output whether it could play the file, or for its
    // information alone, as opening a project does: the sound is exported
    // whether or not this machine can play it.
    enum : int
    {
        kLoadAndPlay = 0,
        kLoadInfo = 1,
        kLoadInfoWithoutOutput = 2
    };
    // Reads what the kind needs to know of its file; the base reads nothing.
    virtual BOOL Load(const CZivProject* pProject, int infoOnly) { (void)pProject; (void)infoOnly; return 1; }
    // The record of the sound in a movie's list, and in the symbol library.
    // The base writes nothing and answers success.
    virtual BOOL Save(ZivOutStream& out, CZivProjectFile* pDoc) { (void)out; (void)pDoc; return 1; }
    virtual BOOL SaveLibrary(ZivOutStream& out, CZivProjectFile* pDoc) { (void)out; (void)pDoc; return 1; }
    // Finds the sound's file before an export or a listing needs it: the
    // stored path, then the moved-files folder, then the user is asked.
    // FALSE marks the sound as missing.
    virtual BOOL LocateFile(CZivProjectFile* pDoc);
    // A new sound of the same kind on the same file, with the name, the
    // marks and what was learnt of the file; none for the base.
    virtual CSwfSound* Clone() const { return nullptr; }
    // Clone, added to the movie's sounds.
    CSwfSound* CloneInto(CZivMovie* pMovie) const;

    // Stops the sound preview that plays (a WAV sound's Load with its
    // information mode off) at once and closes the output.
    static void StopPlayback();

    // Reads the fields of a sound record (the tag line was read by the
    // caller); FALSE after the message naming the expected tag.
    BOOL Read(ZivInStream& in, CZivProjectFile* pDoc, char* line);

    // Uses of the sound; releasing never deletes it.
    void AddRef() { ++m_nUseCount; }
    void Release() { --m_nUseCount; }
    int GetRefCount() const { return m_nUseCount; }
    int GetUseCount() const { return m_nUseCount; }

    CString GetFileName() const { return m_strFileName; }
    void SetFileName(const CString& path) { m_strFileName = path; }
    const CString& GetName() const { return m_strName; }
    void SetName(const CString& name) { m_strName = name; }
    // The last component of the path (after the last "\" or "/").
    CString GetDisplayName() const;

    // In an ActionScript 3 movie a sound is exported under its class name
    // when it has one and its export flag is set; otherwise under its
    // linkage name when it has one.
    BOOL IsExported(BOOL bAS3) const;
    CString GetLinkageOrClass(BOOL bAS3) const { return bAS3 ? m_ClassName : m_LinkageName; }
    void SetLinkageOrClass(BOOL bAS3, const CString& name) { (bAS3 ? m_ClassName : m_LinkageName) = name; }
    BOOL GetExport() const { return m_bExport; }
    void SetExport(BOOL b) { m_bExport = b; }

    // The file could not be found or read: a frame-sound record that names
    // the sound adds nothing, and the export writes no definition of it.
    BOOL IsMissing() const { return m_bExcluded || m_bFileMissing; }
    void SetMissing(BOOL b) { m_bExcluded = b; m_bFileMissing = b; }

    // The HTML5 page lines of the sound: on a CreateJS-based timeline at a
    // position ("_m1.sound({at:4, id:\"aud2\"});"), and on a button for the
    // state "over" or "down". Sounds are played through the page's audio
    // element whose id is the sound variable. Both append a line end.
    static void WriteHtml5FrameSound(const CString& timeline, const CString& variable, int position, CString& out);
    static void WriteHtml5ButtonSound(const CString& button, const CString& variable, const CString& state,
                                      BOOL bOwnRuntime, CString& out);

    BOOL m_bExport = 1;          // "Include in export" ($ex$)
    // The number of the sound's audio element in the HTML5 export under way
    // and whether the element is written; set by the export, not saved.
    int m_Html5Number = 0;
    int m_Html5Written = 0;
    int m_nExportOrder = 0;
    CString m_LinkageName;       // ActionScript 1/2 linkage name ($lk$)
    CString m_ClassName;         // ActionScript 3 class name ($cl$)
    CString m_BaseClass;         // ActionScript 3 base class ($bc$)
    int m_nCheck = 1;            // validity mark: records are written only when 1
    int m_nSampleRate = 0;
    float m_fDuration = 0.0f;

    BOOL m_bExcluded = 0;   // a frame-sound record that names it adds nothing
    BOOL m_bUsed = 1;       // mark of the used-object pass
    // Export state: the character id of the running export (-1 before it
    // defines the sound), the equal sound it was merged into, the shared
    // copy that stands for it, and whether its file could not be located.
    int m_nExportId = -1;
    CSwfSound* m_pAlias = nullptr;
    CSwfSound* m_pSharedCopy = nullptr;
    BOOL m_bFileMissing = 0;

protected:
    // The record shared by every kind: the tag, then name, file, linkage
    // name, class, base class and export flag. A broken object writes
    // nothing and reports "bad <className> pointer".
    BOOL WriteRecord(ZivOutStream& out, LPCTSTR tag, LPCTSTR className) const;
    // The kind-independent part of Clone: copies into a new sound.
    void CopyInto(CSwfSound& copy) const;

    int m_nUseCount = 0;
    CString m_strFileName;
    CString m_strName;
};
