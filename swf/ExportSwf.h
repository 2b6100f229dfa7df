// The SWF writer. CExportSwf is the writers' interface (every operation with a
// do-nothing default) and holds the data of both implementations;
// CExportSwf0 writes the bytes of one SWF file through a bounded memory buffer
// that it empties into the file's flushed bytes, kept in memory until Finish
// writes the file to its destination; CExportSwf1stPass writes nothing.
// Action records are built in a CSwfActionBuffer (swf/SwfActionBuffer.h)
// and copied into the open action record by WriteActionBytes.
//
// The buffer: 3,072,000 bytes. A write that would reach offset 3,060,000 is
// refused, reported once per file, and closes the writer with the file's
// bytes dropped; the 12,000 bytes above the limit take the growth of a long
// tag header and the last byte of a bit record, so no write ever passes the
// end of the buffer. Flush(false) between tags moves the buffer into the
// flushed bytes once it is half full.
#pragma once

#include "swf/ExportSession.h"
#include "swf/MovieFile.h"
#include "swf/SwfActionBuffer.h"
#include "swf/SwfShapeData.h"

#include "platform/Collections.h"
#include "platform/Geometry.h"
#include "platform/String.h"
#include "platform/WinTypes.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CAbcConstantPools;
class CAbcModule;
class CFile;
class CWnd;
class CZivProjectFile;
class CZivProject;
class CZlibBlockStream;

class CExportSwf : public CMovieFile
{
    DECLARE_DYNAMIC(CExportSwf)
public:
    CExportSwf() = default;
    ~CExportSwf() override = default;

    // The program's folder, whose "Bin" holds the files the export copies
    // in (the component library, the preloader script); the export sets it
    // from the application. Empty: the folder of the running program.
    void SetProgramFolder(const CString& folder) { m_strProgramFolder = folder; }
    CString GetProgramFolder() const;
    // The project being exported, as the export run was given it (a
    // document's own project or one on its own).
    CZivProject* GetProject() const { return m_pProject; }
    void SetProject(CZivProject* pProject) { m_pProject = pProject; }
    // The export run under way: Begin starts a fresh one, closing the file
    // ends it. A step used outside a file (a check of one writer alone) is
    // given a session of its own.
    CSwfExportSession& Session();
    BOOL HasSession() const { return m_pSession != nullptr; }
    // A file (or a first pass) is being written: from Begin to Close. The
    // version and the ActionScript 3 flag are then the file's.
    BOOL IsExportUnderWay() const { return m_bExportUnderWay; }
    // The library's shared assets are to be defined again (a session's
    // marks only: without an export under way there is nothing to forget).
    void ForgetSharedAssets()
    {
        if (m_pSession)
            m_pSession->ForgetSharedAssets();
    }

    // The operations of the interface, in their order; the defaults do nothing.
    virtual BOOL SeekFile(LONGLONG /*offset*/) { return TRUE; }
    virtual BOOL SeekFileToEnd() { return TRUE; }
    virtual int EndTag(BOOL /*bForceLong*/) { return 0; }
    virtual void CheckCapacity() {}
    virtual void BeginTag(int /*code*/) {}
    virtual void BeginNestedTag(int /*code*/) {}
    virtual void EndNestedTag() {}
    virtual void WriteFileU8(int /*value*/) {}
    virtual void WriteFileU16(int /*value*/) {}
    virtual void WriteFileU32(DWORD /*value*/) {}
    virtual void Close(BOOL /*bDiscard*/) {}
    virtual void Flush(BOOL /*bForce*/) {}
    virtual void HexDump() {}
    virtual void MoveBytes(int /*destination*/, int /*source*/, int /*count*/) {}
    virtual BOOL Finish(LPCTSTR /*destination*/) { return TRUE; }
    virtual BOOL Begin(int /*version*/) { return TRUE; }
    virtual int GetBufferPosition() const { return 0; }
    virtual LONGLONG GetFilePosition() const { return 0; }
    virtual int GetStringLength(LPCTSTR /*text*/) const { return 0; }
    virtual void RewindReserved() {}
    virtual void SaveAndSeek(int /*position*/) {}
    virtual void Seek(int /*position*/) {}
    virtual void RestorePosition() {}
    virtual void WriteBits(int /*value*/, int /*count*/) {}
    virtual void WriteU8(int /*value*/) {}
    virtual void WriteU16(int /*value*/) {}
    virtual void WriteS16(int /*value*/) {}
    virtual void WriteU32(DWORD /*value*/) {}
    virtual void WriteS32(int /*value*/) {}
    virtual void WriteString(LPCTSTR /*text*/, BOOL /*bTerminate*/) {}
    virtual void BeforeSeek() {}

    // Set when the capacity message was shown for the current file, or a
    // tag writer failed; callers test it after each large definition.
    BOOL HasFailed() const { return m_bFailed; }
    void SetFailed() { m_bFailed = TRUE; }
    // The actions of a record could not be made: the fault is told (each
    // one) and the writer fails.
    void ReportActionFault(const CString& text);
    int GetVersion() const { return m_nVersion; }
    // The version word between files, kept equal to the document's when the
    // document's version changes; Begin sets it again for each file.
    void SetVersion(int version) { m_nVersion = version; }
    BOOL IsCompressionAllowed() const { return m_bCompressionAllowed; }
    BOOL IsActionScript3() const { return m_bActionScript3; }
    int GetStringVersion() const { return m_nStringVersion; }
    LONGLONG GetBytesFlushed() const { return m_nBytesFlushed; }
    int GetFlushCount() const { return m_nFlushCount; }

    // The event flags that the clip-event record writers leave while a
    // CLIPACTIONS record is written.
    void AddEventFlags(DWORD flags) { m_dwEventFlags |= flags; }
    DWORD GetEventFlags() const { return m_dwEventFlags; }

    // Running totals of the bytes written for sounds, bitmaps and preloaders
    // since Begin (shown by the statistics dialog).
    LONGLONG m_nSoundBytes = 0;
    LONGLONG m_nBitmapBytes = 0;
    LONGLONG m_nPreloaderBytes = 0;
    // Bytes of the DoAction tags (frame scripts), headers included.
    LONGLONG m_nScriptBytes = 0;
    // What the movie body tells the script actions it writes: the text put
    // in front of a frame script (the clip's own script on the first frame
    // of a clip's timeline, else empty) and the name of the key frame, shown
    // in the compiler's error message.
    CString m_strFrameScriptPrefix;
    CString m_strScriptKeyFrame;
    // The key frames that the frame scripts being compiled go to by label,
    // when they are those of a clip written without a timeline of its own
    // (else the document's current timeline's); not owned.
    const struct CScriptFrameTable* m_pScriptFrames = nullptr;

    // == ActionScript 3: the records of the ABC block (swf/ExportAbc.cpp) ==================
    // Written against the primitives and index operations alone, so that the
    // collecting first pass (which fills the constant pools and lets every
    // method record compile its body and keep its numbers) and the writing
    // pass run the same code. They read the record lists of the export's
    // pools (GetAbcPools): methods, instances, classes and scripts.
    //
    // WriteAbcRecords: method_count and the method signatures, metadata_count
    // 0, class_count with the instance infos, the class infos, script_count
    // and the scripts, method_body_count and the method bodies, in the order
    // of the block.
    void WriteAbcRecords();
    void WriteAbcMethodInfos();
    void WriteAbcMetadata();
    void WriteAbcInstances();
    void WriteAbcClasses();
    void WriteAbcScripts();
    // Every method gets a body, except the constructors and methods of an
    // interface. A body's code comes from the method's EmitBody, written
    // straight behind a five-byte room for its length that is then closed
    // up; a body that makes no code gets a returnvoid. Exception records
    // come from the method's exception container: those whose owner is the
    // method's function node (none for a frame script), in filing order.
    void WriteAbcMethodBodies();
    // trait_count and the traits of the list; a null list has none.
    void WriteAbcTraits(const class CTraitsAS3* pTraits);

private:
    // A name of the class model as a multiname index; a name with type
    // arguments as its parameterised type unless bPlain.
    void WriteAbcName(const class CQNameAS3& name, BOOL bPlain = FALSE);
    void WriteAbcSlotValue(const class CSlotInfoAS3& slot);
    void WriteAbcOptional(const class COptionalAS3& value);
    void WriteAbcBodyCode(class CMethodInfoAS3& method);
    // An initialiser method; a trait list without one is a fault of the build.
    void WriteAbcInitMethod(class CMethodInfoAS3* pMethod);

protected:
    // Puts every per-file value back to its state at the start of a file.
    void ResetFileState(int version);

    BOOL m_bFailed = FALSE;
    int m_nVersion = 0;
    int m_nVersionByte = 0;
    int m_nWritePos = 0;
    int m_nBitPos = 0;
    int m_nSavedPos = 0;
    int m_nSavedBitPos = 0;
    int m_nTagHeaderPos = 0;
    LONGLONG m_nTagHeaderFilePos = 0;
    int m_nNestedTagHeaderPos = 0;
    BOOL m_bTagOpen = FALSE;          // a tag begun by BeginTag awaits EndTag
    BOOL m_bNestedTagOpen = FALSE;
    int m_nFrameCountMark = 0;
    BOOL m_bCompressionAllowed = FALSE;
    BOOL m_bActionScript3 = FALSE;
    int m_nStringVersion = -1;
    LONGLONG m_nBytesFlushed = 0;
    int m_nFlushCount = 0;
    int m_nReserved = 0;
    DWORD m_dwEventFlags = 0;
    LONGLONG m_nScriptTagStart = -1;   // where the open DoAction tag began

    CZivProject* m_pProject = nullptr;
    CString m_strProgramFolder;
    std::unique_ptr<CSwfExportSession> m_pSession;
    BOOL m_bExportUnderWay = FALSE;

    // == ActionScript 3: the ABC module (script/as3/AbcModule.h) ===========
    // The code generators emit into the export's ABC module; the writer
    // wraps it as the DoABC tag. The collecting first pass (CExportSwf1stPass)
    // and the writing pass (CExportSwf0) run the same code over one module:
    // attaching it begins the writer's pass over it. A fault of the module
    // (a value the first pass never added to its pools...) fails the writer.
public:
    // The module the ABC records are written from (not owned; it outlives
    // the writer's use of it); nullptr detaches it.
    void SetAbcModule(CAbcModule* pModule);
    CAbcModule* GetAbcModule() const { return m_pAbcModule; }
    // The module's pools; none without a module.
    CAbcConstantPools* GetAbcPools() const;
    // TRUE on the collecting first pass.
    BOOL IsFirstPass() const { return m_bFirstPass; }

    // The module's index of a value (CAbcModule::GetIntIndex ...) written as a U30.
    void WriteIntIndex(int value);
    void WriteUintIndex(DWORD value);
    void WriteDoubleIndex(double value);
    void WriteStringIndex(const CString& text, BOOL bLiteral);
    void WriteNamespaceIndex(const CString& name, int kind);
    void WriteMultinameIndex(const CString& ns, int nsKind, const CString& name, int kind, int nssetIndex = 0);
    void WriteTypeNameIndex(const CString& ns, int nsKind, const CString& name, int kind,
                            const CStringArray& argPackages, const CStringArray& argNames);
    void WriteMethodIndex(CObject* pMethod);
    void WriteClassIndex(CObject* pClass);
    void WriteInstanceIndex(CObject* pInstance);
    void WriteScriptIndex(CObject* pScript);

    // The ABC encodings (script/abc/AbcEncoding.h) at the write position;
    // the first pass writes nothing.
    virtual void WriteU30(DWORD /*value*/) {}
    virtual void WriteS24(int /*value*/) {}

    // The first fault of the ActionScript 3 code of this writer (a value
    // missing from the pools, no free register...), empty when none.
    const CString& GetAbcError() const { return m_strAbcError; }
    // Records a fault: the first one is shown and kept; the writer fails.
    void ReportAbcFault(const CString& text);

private:
    // Takes over the module's fault, once it has one: the writer fails.
    void TakeAbcFault();

protected:
    BOOL m_bFirstPass = FALSE;
    CAbcModule* m_pAbcModule = nullptr;   // not owned
    CString m_strAbcError;
};

class CExportSwf0 : public CExportSwf
{
    DECLARE_DYNAMIC(CExportSwf0)
public:
    static constexpr int BufferSize = 3072000;
    static constexpr int WriteLimit = 3060000;   // no write reaches this offset
    static constexpr int FlushThreshold = 1536000;

    CExportSwf0();
    ~CExportSwf0() override;

    // -- Core: positions, buffer and the movie's flushed bytes --------------------------
    BOOL SeekFile(LONGLONG offset) override;
    BOOL SeekFileToEnd() override;
    int EndTag(BOOL bForceLong) override;
    void CheckCapacity() override;
    void BeginTag(int code) override;
    void BeginNestedTag(int code) override;
    void EndNestedTag() override;
    void WriteFileU8(int value) override;
    void WriteFileU16(int value) override;
    void WriteFileU32(DWORD value) override;
    // Ends the file; with bDiscard its bytes are dropped.
    void Close(BOOL bDiscard) override;
    void Flush(BOOL bForce) override;
    void HexDump() override;
    void MoveBytes(int destination, int source, int count) override;
    BOOL Finish(LPCTSTR destination) override;
    BOOL Begin(int version) override;
    int GetBufferPosition() const override { return m_nWritePos; }
    LONGLONG GetFilePosition() const override { return m_nBytesFlushed + m_nWritePos; }
    int GetStringLength(LPCTSTR text) const override;
    void RewindReserved() override;
    void SaveAndSeek(int position) override;
    void Seek(int position) override;
    void RestorePosition() override;
    void WriteBits(int value, int count) override;
    void WriteU8(int value) override;
    void WriteU16(int value) override;
    void WriteS16(int value) override;
    void WriteU32(DWORD value) override;
    void WriteS32(int value) override;
    void WriteString(LPCTSTR text, BOOL bTerminate) override;
    void BeforeSeek() override {}

    // The buffer's bytes written so far (offsets 0 to the write position).
    const BYTE* GetBuffer() const { return m_pBuffer.get(); }
    // The bytes flushed from the buffer so far: the start of the file. The
    // whole movie stays in memory until Finish writes it to its destination.
    const std::vector<BYTE>& GetFlushedBytes() const { return m_Flushed; }
    // Whether a file is being written (from Begin to Close).
    BOOL IsOpen() const { return m_bOpen; }
    // The document's "Compress" setting, handed over by the export.
    void SetCompression(BOOL bCompress) { m_bCompress = bCompress; }
    // The threads a long compressed file's body is compressed on; 0 (the
    // default) takes the cores. The file's bytes are the same for any count.
    void SetCompressionThreads(int nThreads) { m_nCompressionThreads = nThreads; }

    // -- ActionScript 3: the DoABC tag (swf/ExportAbc.cpp) --------------------------------
    // The cpool_info of the export's pools, which the first pass has filled.
    void WriteAbcConstantPool();
    // DoABC (82): lazy-initialisation flag, an empty name, minor version 16
    // and major version 46, the constant pool and the records. Written only
    // when the program has methods; TRUE when the tag was written.
    BOOL WriteDoAbcTag();

    // -- Bit-field arithmetic ------------------------------------------------------------
    static int BitsForUnsigned(DWORD value);
    static int BitsForSigned(int value);
    static int MaxOf(const int* values, int count);

    // -- Records shared by the tag writers ----------------------------------------------
    void WriteRect(const RECT& rect);
    void WriteRect24(const RECT& rect);
    void WriteRgb(COLORREF color);
    void WriteRgbaFromTransparency(COLORREF color, int transparency);
    // matrix: scale x, rotate-skew 0, rotate-skew 1, scale y, translate x, translate y.
    void WriteMatrix(const int matrix[6]);
    // transform: the red, green, blue and alpha add terms; mult, when
    // given, the multiply terms in the same order (8.8 fixed point).
    void WriteColorTransform(const short transform[4], const short* mult = nullptr);
    // While set, the placements' colour transforms fade by an alpha
    // multiply term in place of the (negative) alpha add term: what they
    // place is faded over its own transparency, as the canvas fades a clip
    // of see-through content, where an add term would take the same amount
    // off every part whatever its own alpha.
    void SetFadeByMultiplying(bool bMultiply) { m_bFadeByMultiplying = bMultiply; }


    // -- ActionScript 1/2 action records ---------------------------------------------------
    // Copies the action records of the buffer to the write position, inside
    // the DoAction, DoInitAction, button-condition or clip-event record that
    // the caller has open. When the buffer marked a button condition record,
    // its mark becomes the writer's (PatchActionLength then patches that
    // record). FALSE when the bytes do not fit the file (the writer has
    // failed then, as for any write past its limit).
    BOOL WriteActionBytes(const CSwfActionBuffer& actions);
    // One action without payload (play, stop...) written the same way.
    BOOL WriteBareAction(int code);
    // A DoAction tag: its header, and ActionEnd with the end of the tag.
    void BeginDoAction();
    void EndActions();
    // The 16-bit length of a button's condition-action record: the mark is
    // the write position; PatchActionLength goes back to it and writes 0
    // when bLast is set, else the bytes written since the mark.
    void MarkActionLength() { m_nActionMark = m_nWritePos; }
    void PatchActionLength(BOOL bLast);
    // Set while the DoInitAction blocks of clips are written: compiled code
    // goes out once, without a constant pool.
    BOOL m_bInitClip = FALSE;
    int m_nActionMark = 0;

    // -- ActionScript 1/2 preloader frames -------------------------------------------------
    // Appends the download simulation lines when the document asks for it.
    void AppendDownloadSimulation(CString& text, const CZivProject* pProject) const;
    // The load check that jumps to the frame once the fraction has arrived.
    static CString MakeLoadCheck(double fraction, int frame);
    // The action records below are built in the buffer, then written.
    // The check frame's DoAction of a preloader taken from a project file,
    // jumping to frame n + 1; and the loop frame that ends its frames and
    // removes the objects at depths 1 to d (with the bar, d + 1 and d + 2).
    void WriteFilePreloaderCheck(double fraction, BOOL bBar, int n);
    void WriteFilePreloaderLoop(int depthCount, BOOL bBar);
    // The load check of the generated text, compiled when a script compiler
    // is installed, else written as its action records.
    void WriteGeneratedLoadCheck(double fraction, int frame);
    static void WriteLoadCheckActions(CSwfActionBuffer& actions, double fraction, int frame);
    // The progress bar's records: its initialisation, its update and the
    // loop back to the check frame.
    static void WriteProgressBarInit(CSwfActionBuffer& actions);
    static void WriteProgressBarUpdate(CSwfActionBuffer& actions);
    static void WriteLoopTail(CSwfActionBuffer& actions);
    // A buffer of the file's version for action records built here.
    CSwfActionBuffer MakeActionBuffer() const;

    // -- Small tags ----------------------------------------------------------------------
    void WriteEndTag();
    void WriteShowFrame();
    void WriteFrameLabel(LPCTSTR name);
    // StartSound (tag 15) of the sound character with its SOUNDINFO, and the
    // SOUNDINFO alone: no envelope, no in or out point, the loop count when
    // it is above 0.
    void WriteStartSound(int character, int loops);
    void WriteSoundInfo(int loops);
    // Ends a DoAction (or DoInitAction) begun by the caller; when nothing was
    // written into it since its header, the tag is taken back instead, so a
    // script that compiles to nothing leaves no empty action block. TRUE
    // when the tag was written.
    BOOL EndActionsUnlessEmpty(int headerBytes = 2);

    // -- Buttons -------------------------------------------------------------------------
    // DefineButton2 (tag 34) of a button timeline: its first three key frames
    // are the up, over and down states, each shape writing its own
    // BUTTONRECORD; the up records also carry the flag of every state that
    // has nothing of its own (over and down without shapes, hit when hitId is
    // 0); then the hit record when hitId is not 0, and CharacterEndFlag. With
    // bPatch the ActionOffset points past the records, where the caller puts
    // the button's condition actions before it ends the tag. Its body stands
    // in swf/ExportMovieBody.cpp, so that the writer includes nothing of the
    // model.
    void WriteButtonFromTimeline(int character, class CZivMovie* pTimeline, int hitId, int hitDepth, int hitX,
                                 int hitY, BOOL bPatch);
    void WriteEmptyTag51();
    // A rectangle filled with a bitmap (DefineShape): left, right, top and
    // bottom in pixels, the origin in twips; 50 twips of margin in the bounds,
    // one bitmap pixel to 20 twips in the fill.
    // DefineBitsJPEG2 of an image held in memory: the JPEG stream of the
    // pixels at the quality. FALSE when the image cannot be compressed.
    BOOL WriteJpegImage(int character, const DWORD* pBits, int width, int height, int quality);
    void WriteBitmapRectShape(int character, int bitmap, int left, int right, int top, int bottom,
                              int originX, int originY);

    // -- Header, file attributes and finishing -----------------------------------------
    void WriteFrameRect(int width, int height);
    void WriteFixed8(int rate);
    void WriteFrameCountPlaceholder(int count);
    void SeekBufferToFrameCount();
    void SeekFileToFrameCount();
    // Writes the frame count into the header, in the buffer or in the file.
    void PatchFrameCount(int count);
    void WriteFileAttributes(DWORD flags, const CString& title, const CString& description,
                             BOOL bActionScript3);
    // Metadata (77): the title and the description in their RDF record.
    void WriteMetadata(const CString& title, const CString& description);
    void WriteSetBackgroundColor(COLORREF color);
    static void FileExceptionText(int cause, CString& message);

    // -- Placement records ---------------------------------------------------------------
    // Matrix arguments: translate x, translate y, scale x, scale y, rotate-skew 0,
    // rotate-skew 1. Colour arguments: alpha, red, green, blue add terms.
    void WriteRemoveObject2(int depth);
    void WriteReplaceCharacter(int character, int depth, int clipCount);
    void WritePlaceRatio(int character, int depth, int ratio, int clipCount);
    void WritePlaceWithMatrix(int character, int depth, int tx, int ty, int sx, int sy, int r0,
                              int r1, int clipCount);
    void WriteMoveMatrix(int depth, int tx, int ty, int sx, int sy, int r0, int r1);
    // The object at the depth becomes the character, placed with the matrix.
    void WriteReplaceWithMatrix(int character, int depth, int tx, int ty, int sx, int sy, int r0, int r1,
                                int clipCount);
    void WritePlaceTranslated(int character, int depth, int tx, int ty, int alpha, int red,
                              int green, int blue, BOOL bWithColor, int clipCount);
    void WritePlaceTransformed(int character, int depth, int tx, int ty, int sx, int sy, int r0,
                               int r1, int alpha, int red, int green, int blue, BOOL bWithColor,
                               int clipCount);
    void WriteMoveTransformed(int depth, int tx, int ty, int sx, int sy, int r0, int r1, int alpha,
                              int red, int green, int blue, BOOL bWithColor);
    void WriteMoveColorTransform(int depth, int alpha, int red, int green, int blue);
    // A frame shown by an earlier definition under a colour transform of
    // multiply terms (8.8 fixed point) and add terms, red, green, blue and
    // alpha: placed new (bMove false) or the depth's object changed (bMove
    // true). Character 0, a null matrix (in MATRIX order) or null colour
    // terms leave those as they are; with pExtras a PlaceObject3 carrying
    // them.
    void WriteLookPlacement(bool bMove, int character, int depth, const int* matrix, const short* mult,
                            const short* add, int clipCount, const SwfPlacementExtras* pExtras);
    void WritePlaceNamedTransformed(int character, int depth, LPCTSTR name,
                                    const SwfPlacementExtras* pTween, int tx, int ty, int sx,
                                    int sy, int r0, int r1, int alpha, int red, int green,
                                    int blue, BOOL bWithColor, int clipCount);
    void WritePlaceObject2(int character, int depth, LPCTSTR name, const SwfPlacementExtras* pTween,
                           int tx, int ty, int sx, int sy, int r0, int r1, int clipCount);
    void WritePlaceNamedTranslated(int character, int depth, LPCTSTR name,
                                   const SwfPlacementExtras* pTween, int tx, int ty, int alpha,
                                   int red, int green, int blue, BOOL bWithColor, int clipCount);

    void WritePlace3ReplaceCharacter(int character, int depth, int clipCount,
                                     const SwfPlacementExtras* pTween);
    void WritePlace3Ratio(int character, int depth, int ratio, int clipCount,
                          const SwfPlacementExtras* pTween);
    void WritePlace3WithMatrix(int character, int depth, int tx, int ty, int sx, int sy, int r0,
                               int r1, int clipCount, const SwfPlacementExtras* pTween);
    void WritePlace3MoveMatrix(int depth, int tx, int ty, int sx, int sy, int r0, int r1,
                               const SwfPlacementExtras* pTween);
    void WritePlace3Move(int depth, const SwfPlacementExtras* pTween);
    void WritePlace3Translated(int character, int depth, int tx, int ty, int alpha, int red,
                               int green, int blue, BOOL bWithColor, int clipCount,
                               const SwfPlacementExtras* pTween);
    void WritePlace3Transformed(int character, int depth, int tx, int ty, int sx, int sy, int r0,
                                int r1, int alpha, int red, int green, int blue, BOOL bWithColor,
                                int clipCount, const SwfPlacementExtras* pTween);
    void WritePlace3MoveTransformed(int depth, int tx, int ty, int sx, int sy, int r0, int r1,
                                    int alpha, int red, int green, int blue, BOOL bWithColor,
                                    const SwfPlacementExtras* pTween);
    void WritePlace3MoveColorTransform(int depth, int alpha, int red, int green, int blue,
                                       const SwfPlacementExtras* pTween);
    void WritePlace3NamedTransformed(int character, int depth, LPCTSTR name,
                                     const SwfPlacementExtras* pTween, int tx, int ty, int sx,
                                     int sy, int r0, int r1, int alpha, int red, int green,
                                     int blue, BOOL bWithColor, int clipCount);
    void WritePlaceObject3(int character, int depth, LPCTSTR name, const SwfPlacementExtras* pTween,
                           int tx, int ty, int sx, int sy, int r0, int r1, int clipCount);
    void WritePlace3NamedTranslated(int character, int depth, LPCTSTR name,
                                    const SwfPlacementExtras* pTween, int tx, int ty, int alpha,
                                    int red, int green, int blue, BOOL bWithColor, int clipCount);

    void WriteFilterList(const SwfPlacementExtras& tween);
    void WriteBlendMode(const SwfPlacementExtras& tween);
    void WriteBitmapCache();
    void WriteClipActions(const SwfPlacementExtras& tween);
    // Whether a placement of the object carries CLIPACTIONS.
    BOOL HasClipActions(const SwfPlacementExtras* pTween) const;

    // -- Shape definitions ---------------------------------------------------------------
    // DefineShape3 of a tween's frame; DefineShape4 with a border that does
    // not scale for a bordered frame marked fixedBorder in a file of version
    // 8 or later.
    void WriteTweenShape(const SwfTweenFrame& tween, BOOL bClip, int character, int ox, int oy);
    void WriteTweenShadowShape(const SwfTweenFrame& tween, int character, int ox, int oy);
    void WriteFrameShape(const SwfFrameShape& shape, BOOL bClip, int character, double ox,
                         double oy, double e, double f, double g, double h);
    void WriteFrameShapeSolid(const SwfFrameShape& shape, int character, double ox, double oy,
                              double e, double f, double g, double h);
    void BeginDefineShape3(int character, int left, int top, int right, int bottom);
    void WriteNewStylesRecord();
    void EndShapeTag();
    void WriteGlyphShapeRecords(const std::vector<SwfOutlineVertex>& glyph);

    void WriteTweenShapeStyles(const SwfTweenFrame& tween, BOOL bClip, int ox, int oy);
    // Whether the frame is written with a border that keeps its width.
    BOOL HasFixedBorder(const SwfTweenFrame& tween) const;
    void WriteTweenShadowStyles(const SwfTweenFrame& tween, int ox, int oy);
    void WriteFrameShapeStyles(const SwfFrameShape& shape, BOOL bClip, double ox, double oy,
                               double e, double f, double g, double h);
    void WriteFrameShapeSolidStyles(const SwfFrameShape& shape, double ox, double oy, double e,
                                    double f, double g, double h);
    void WriteTweenShapeEdges(const SwfTweenFrame& tween, int ox, int oy);
    void WriteFrameShapeEdges(const SwfFrameShape& shape, double ox, double oy, double e, double f,
                              double g, double h);

    // The winding rule: forward when a vertex restarts a contour or, at the
    // topmost vertex, the previous vertex lies left of the next one.
    static BOOL IsForwardWinding(const std::vector<SwfOutlineVertex>& vertices);
    // A pixel coordinate in twips: trunc(v × 20 + 0.5).
    static int ToTwips(double pixels) { return SwfTrunc(pixels * 20.0 + 0.5); }
    // The (x, y) twips added to a bitmap fill's translation by player version.
    static POINT BitmapOriginAdjustment(int version, BOOL bTween, BOOL bMovieFlag,
                                        BOOL bParentTest, BOOL bClip);
    // A border of an odd number of whole pixels lies on the canvas half a
    // pixel right of and below its outline, the middle pixel of its width
    // on the outline's: the shift of its path in twips, none for an even
    // width.
    static POINT OddBorderShift(int nBorderWidth);
    // The same for a tween frame's definition, given the stage's half pixel
    // in the coordinates of the timeline it is written in (none where its
    // effects grow it off the pixels the canvas draws its border on).
    static POINT TweenBorderShift(const SwfTweenFrame& tween, POINT half = OddBorderShift(1));
    // The stage's half pixel of an odd border in the coordinates of the
    // timeline being written, in twips: (10, 10) on the stage and in a clip
    // that stands upright at its own size, that brought back through the
    // placement of a clip turned or grown alike wherever it is placed;
    // none where the clip's instances stand differently.
    POINT m_OddBorderHalfPixel = OddBorderShift(1);
    // The shift of the odd border of the width in the timeline being
    // written.
    POINT TimelineBorderShift(int nBorderWidth) const
    {
        return nBorderWidth % 2 == 1 ? m_OddBorderHalfPixel : POINT{0, 0};
    }
    // The MATRIX of a tween frame's bitmap fill as DefineShape3 writes it in
    // a file of the version, in a clip or not.
    static void TweenBitmapMatrix(const SwfTweenFrame& tween, int version, BOOL bClip, int ox, int oy,
                                  int matrix[6]);
    // The gradient MATRIX over a box; with a transform its 2 × 2 terms enter.
    static void GradientMatrix(const SwfGradient& gradient, const RECT& box, int ox, int oy,
                               const SwfTweenTransform* pTransform, int matrix[6]);
    // The most bands a gradient of this file may hold: 8 before version 8,
    // 15 from it (the count shares its byte with the spread and
    // interpolation modes there).
    int GetGradientBandLimit() const { return m_nVersion >= 8 ? 15 : 8; }
    // Merges bands until at most limit remain: the interior band whose loss
    // changes the ramp least goes first, the first and last stay. The lists
    // (the start and end of a morph) have the same size and lose the same
    // bands.
    static void LimitGradientBands(std::vector<SwfGradientBand>& bands, std::vector<SwfGradientBand>* pPaired,
                                   int limit);

    // -- Morph shapes --------------------------------------------------------------------
    // FALSE (nothing written) when the start and end outlines differ in size.
    BOOL WriteMorphShape(const SwfMorphShape& tween, int character, int ox, int oy);
    BOOL WriteMorphShadowShape(const SwfMorphShape& tween, int character, int ox, int oy);
    void WriteMorphStartEdges(const SwfMorphShape& tween, int ox, int oy);
    void WriteMorphEndEdges(const SwfMorphShape& tween, int ox, int oy);
    void WriteMorphShadowStartEdges(const SwfMorphShape& tween, int ox, int oy);
    void WriteMorphShadowEndEdges(const SwfMorphShape& tween, int ox, int oy);

    // The style-index widths of the shape being written.
    int m_nNumFillBits = 0;
    int m_nNumLineBits = 0;

private:
    // Refuses a write of n bytes that would reach the limit: the message (once
    // per file), the failed flag, Close(TRUE). TRUE when the write may go on.
    // A write well inside the limit is let through here; the rest are
    // decided by ReserveChecked.
    BOOL Reserve(int n)
    {
        if (m_pBuffer && !m_bFailed && m_nWritePos >= 0 && m_nWritePos + n < WriteLimit) {
            // A bit record reserves four bytes and may reach into a fifth.
            MarkWritten(m_nWritePos + n + 1);
            return TRUE;
        }
        return ReserveChecked(n);
    }
    BOOL ReserveChecked(int n);
    // CheckCapacity then Reserve(n), for a write of n bytes from a byte's
    // start: without their calls while the write stays below the limit.
    BOOL ReserveAligned(int n)
    {
        if (m_pBuffer && !m_bFailed && m_nWritePos >= 0 && n < WriteLimit - 1 - m_nWritePos) {
            if (m_nBitPos != 0) {
                ++m_nWritePos;
                m_nBitPos = 0;
            }
            MarkWritten(m_nWritePos + n + 1);
            return TRUE;
        }
        CheckCapacity();
        return Reserve(n);
    }
    // Shows a message unless the writer has already failed for this file.
    void ReportWriteFailure(const CString& message);
    // Writes count bytes at the file position, over flushed bytes or after
    // them; FALSE, with the failure reported and the file closed, when
    // there is no memory for them or no file is open.
    BOOL WriteFileBytes(const BYTE* bytes, size_t count);
    // A long compressed file's body is compressed on the cores as it is
    // flushed: the flushed bytes not yet given go to the compressor, and
    // bytes written over given ones go too; where the compressor has used
    // them already, it is dropped and the body compressed whole at the end.
    void GiveBodyToCompressor();
    void OverwriteGivenBody(size_t offset, const BYTE* bytes, size_t count);
    void DropBodyCompressor();

    // The PlaceObject2 / PlaceObject3 framing shared by every placement.
    struct Placement;
    void WritePlacement(const Placement& place);
    bool m_bFadeByMultiplying = false;
    BOOL WriteBytePlacement(int flags, int depth, int character, int ratio, int clipCount);
    void WriteCharacterWithMatrix(bool bMove, int character, int depth, int tx, int ty, int sx, int sy, int r0,
                                  int r1, int clipCount);

    // The outline of one shape in twips, and its encodings.
    // An outline in twips: each vertex and its control point, in vertex order.
    struct Outline
    {
        struct Point
        {
            int x = 0;
            int y = 0;
            bool restart = false;
            bool curve = false;
            int cx = 0;
            int cy = 0;
        };
        std::vector<Point> points;
        bool forward = true;
        bool closed = true;

        // The index where the traversal starts, and the one reached at step k (1..n).
        int Start() const { return forward ? 0 : static_cast<int>(points.size()) - 1; }
        int At(int step) const
        {
            const int n = static_cast<int>(points.size());
            return forward ? step % n : (n - 1 - step % n + n) % n;
        }
    };
    // Fills the outline (its memory kept) from the vertices.
    static void MakeOutline(const std::vector<SwfOutlineVertex>& vertices, BOOL bForward, BOOL bClosed, int ox,
                            int oy, Outline& outline);
    // The same with every point and control point first moved by map(x, y).
    template <typename Map>
    static void MakeMappedOutline(const std::vector<SwfOutlineVertex>& vertices, BOOL bForward, BOOL bClosed,
                                  int ox, int oy, const Map& map, Outline& outline);
    // The outline being written, kept from one shape to the next for its memory.
    Outline m_Outline;
    // The border's own path of the outline, kept for its memory too.
    Outline m_BorderOutline;
    // The outline with every point and control point moved by (by.x, by.y) twips.
    static void MoveOutline(const Outline& outline, POINT by, Outline& moved);
    // The first record (move to the start, FillStyle1 and LineStyle 1) and
    // the edges. A border shifted off the outline (borderShift, twips) is
    // written as a path of its own after the fill's.
    void WriteShapeOutline(const Outline& outline, BOOL bLineStyle, POINT borderShift);
    void WriteOutlineEdges(const Outline& outline, BOOL bMoveOnRestart, BOOL bOpenRule);
    void WriteStraightEdge(int dx, int dy);
    void WriteCurvedEdge(int cdx, int cdy, int adx, int ady);
    void WriteStyleCount(int count);
    // The line styles (one of the width and colour when lineCount is 1, none
    // at 0), then the fill and line index sizes the shape records use. With
    // bFixed the line is a LINESTYLE2 that keeps its width however the shape
    // is scaled (DefineShape4 only).
    void WriteLineStylesAndBits(int fillCount, int lineCount, int width, COLORREF color, int transparency,
                                bool bFixed = false);
    void WriteGradientFill(const SwfGradient& gradient, int bandCount, const int matrix[6]);
    void WriteMorphStyles(const SwfMorphShape& tween, BOOL bShadow, int ox, int oy);
    void WriteMorphRecords(const SwfMorphShape& tween, BOOL bEnd, BOOL bShadow, int ox, int oy);
    // DefineMorphShape of the tween or of its drop shadow (its own styles,
    // its edges moved by the shadow's offset at either end's scale).
    BOOL WriteMorphShapeTag(const SwfMorphShape& tween, int character, int ox, int oy, BOOL bShadow);
    void WriteMorphBounds(const SwfMorphShape& tween, BOOL bEnd, BOOL bShadow, int ox, int oy);

    // The buffer comes zeroed from the system once; a new file and a flush
    // clear only the part written since the last clearing, and the pages
    // stay with the program (taken again by the next export) instead of
    // being handed back and made anew for every file.
    struct FreeBuffer
    {
        FreeBuffer() noexcept : nDirty(0) {}
        // How far from the start the buffer may hold bytes that are not zero.
        int nDirty;
        void operator()(BYTE* p) const;
    };
    // Notes that bytes before nEnd may have been written.
    void MarkWritten(int nEnd)
    {
        int& nDirty = m_pBuffer.get_deleter().nDirty;
        if (nEnd > nDirty)
            nDirty = nEnd < BufferSize ? nEnd : BufferSize;
    }
    BOOL NewZeroedBuffer();
    std::unique_ptr<BYTE[], FreeBuffer> m_pBuffer;
    // The file's bytes flushed from the buffer, where the file position is,
    // and whether a file is open.
    std::vector<BYTE> m_Flushed;
    size_t m_nFilePos = 0;
    BOOL m_bOpen = FALSE;
    BOOL m_bCompress = FALSE;
    std::unique_ptr<CZlibBlockStream> m_pBodyCompressor;
    BOOL m_bBodyCompressorDropped = FALSE;
    int m_nCompressionThreads = 0;

public:
    // -- Bitmaps, sounds and embedded files ------------------------------------------------
    // (ExportSwfBitmap.cpp, ExportSwfSound.cpp, ExportSwfBinary.cpp)
    // Each definition begins with the buffer emptied into the flushed bytes,
    // so a large image or sound has the whole buffer; what still does not fit
    // stops the export with the buffer-size message and the closed writer.

    // A character id the file can hold (1 to 65,535). A larger one stops the
    // export: the message, the failed flag and the closed writer.
    BOOL CheckCharacterId(int id);
    // Stops the export of a movie whose drawn objects need more definitions
    // than a file can number: how many it needs (at least), and the first
    // one too many (the object, its key frame and clip, as "where" says).
    void ReportDefinitionsPastLastId(long long needed, const CString& where);
    // Opens the definition tag of a bitmap character, the buffer flushed
    // first: the file position the bitmap's bytes count from; -1 (nothing
    // written) when the id is past the limit.
    LONGLONG BeginBitmapTag(int tag, int id);
    // zlib at level 9 straight to the write position; FALSE (writer closed)
    // when the result cannot fit below the write limit.
    BOOL CompressIntoBuffer(const BYTE* data, size_t length);

    // DefineBitsLossless (20), or DefineBitsLossless2 (36) when the colour
    // table has alpha, of colour-mapped data: the table (RGB or RGBA entries)
    // then rows of indices padded to 4 bytes.
    void WriteBitmapLossless(int id, int width, int height, int colorCount, BOOL bTableAlpha,
                             const BYTE* data, size_t length);
    // DefineBitsLossless2 of 32-bit pixels: colours (red in the low byte) and
    // alpha (0 transparent), premultiplied as they are written.
    void WriteBitmapLossless2(int id, int width, int height, const DWORD* colors, const BYTE* alpha);
    // The JPEG data of an 8-bit colour-mapped or 24-bit BMP file appended to
    // the open tag: a tables-only stream, then the complete image stream.
    void WriteJpegBitmap(LPCTSTR bmpPath, LPCTSTR displayName, int quality);
    void WriteDefineBitsJpeg2(int id, LPCTSTR bmpPath, LPCTSTR displayName, int quality);
    void WriteDefineBitsJpeg3(int id, LPCTSTR bmpPath, LPCTSTR displayName, int quality, int alphaLength,
                              const BYTE* alpha);
    // Defines a bitmap asset as the export chooses for it: a colour-mapped
    // file losslessly, an opaque image as JPEG, an image with alpha as
    // DefineBitsLossless2 or (document setting) DefineBitsJPEG3. FALSE when
    // the export must stop.
    BOOL DefineBitmapAsset(int id, class CShapeBitmap* pBitmap);
    // Defines decoded pixels the same way: a colour-mapped image losslessly;
    // an image with alpha as DefineBitsLossless2, or DefineBitsJPEG3 at the
    // quality when bJpegAlpha; an opaque image as DefineBitsJPEG2 at the
    // quality. display names the image in messages. FALSE when the export
    // must stop.
    BOOL WriteImagePixels(int id, const struct ImageFilePixels& image, const CString& display, BOOL bJpegAlpha,
                          int quality);
    // Defines an image file without loss: a colour-mapped file keeps its
    // table (DefineBitsLossless), any other goes as 32-bit pixels
    // (DefineBitsLossless2). FALSE when the file cannot be read or the
    // writer failed.
    BOOL DefineLosslessImageFile(int id, const CString& path);

    // The SWF sound rate index (5,500, 11,025, 22,050, 44,100 Hz) nearest to
    // a sample rate; a tie goes to the lower index.
    static int SoundRateIndex(int sampleRate);
    // DefineSound of a PCM WAV file, ADPCM-encoded; FALSE when refused.
    BOOL WriteWavSound(LPCTSTR path, int id);
    // ADPCM sound data of interleaved 16-bit samples (sampleCount per channel).
    void EncodeAdpcm(int codeBits, int channels, int sampleCount, const short* samples);
    // DefineSound of an MP3 file (frames copied); FALSE when refused.
    BOOL WriteMp3Sound(LPCTSTR path, int id);
    BOOL WriteMp3Frames(LPCTSTR path);
    // The streamed MP3 sound of the movie and its SoundStreamBlock records.
    BOOL OpenMp3Stream(LPCTSTR path);
    int WriteMp3StreamBlock(int frameCount, int seekSamples);
    void CloseMp3Stream();
    BOOL IsMp3StreamOpen() const;
    void WriteSoundStreamHead(BOOL bStereo, int rate, int samplesPerFrame);
    void WriteStreamSoundBlocks();
    void WriteDefineButtonSound(int buttonId, int sound0, int loop0, int sound1, int loop1, int sound2,
                                int loop2);
    // Defines a sound asset by its kind (WAV or MP3); FALSE when refused.
    BOOL DefineSoundAsset(int id, class CSwfSound* pSound, const CString& file);

    // The action records of the component library for the file's version,
    // appended inside a DoAction the caller has begun.
    BOOL WriteComponentLibrary();
    // DefineBinaryData (87) with a file's bytes; an unreadable file gives an
    // empty record.
    void WriteDefineBinaryData(int id, LPCTSTR path);

private:
    // Copies a file's bytes to the write position, emptying the buffer into
    // the flushed bytes whenever it fills; the bytes copied, -1 on failure.
    LONGLONG SpillFileBytes(class CFile& file, LONGLONG count);
    // Rewrites a long tag header that has gone to the flushed bytes.
    void PatchFlushedLongHeader(LONGLONG headerFilePos, int code, LONGLONG bodyLength);
    std::shared_ptr<struct SwfMp3Stream> m_pMp3Stream;

public:
    // -- ExportAssets, SymbolClass and scene and frame labels (ExportSwfLabels.cpp) --
    // ExportAssets (56) of the export: the exported library clips, sounds and
    // bitmaps by linkage name, the transitions bitmap, the skin images of the
    // media players the movie uses (ids 17000 up) and the video holder;
    // nothing when there is no entry. The component form takes only the
    // exported component timelines, the skins and the video holder.
    void WriteExportAssets(CZivProject* pProject);
    void WriteComponentExportAssets(CZivProject* pProject);
    // SymbolClass (76) of the project's symbol classes not written yet (of
    // the first group, of the others), last made first; each is written once.
    void WriteSymbolClass(CZivProject* pProject);
    void WriteSymbolClassFirstGroup(CZivProject* pProject);
    void WriteSymbolClassOtherGroup(CZivProject* pProject);
    // DefineSceneAndFrameLabelData (86) of the main movie's scenes and named
    // key frames; the single-scene form of a test page.
    void WriteSceneAndFrameLabels(CZivProject* pProject);
    void WriteSingleSceneLabel();
    // A variable-length value: 7 bits a byte, low first, at most five bytes
    // (script/abc/AbcEncoding.h); and a three-byte signed value.
    void WriteU30(DWORD value) override;
    void WriteS24(int value) override;

    // -- Text-message preloader frames, progress-bar characters and 3D effect shapes -------
    // The two frames of the text-message preloader: the font, the check
    // DoAction (jumping to frame 3), the message placed at depth 1 centred
    // on (cx, cy) and, with the bar, the bar's outline (depth 2) and the
    // clip "barmc" that scales with the bytes loaded (depth 3); the second
    // frame loops back until the check lets the movie start. Colours are
    // Windows colour values, the bar transparency 0 (opaque) to 255. FALSE
    // when the export must stop (the writer failed or a text could not be
    // laid out).
    BOOL WriteTextPreloader(int frame, double fraction, int* pCounter, int cx, int cy, const CString& message,
                            int fontSize, COLORREF textColor, const CString& fontName, int weight, BOOL bItalic,
                            int charSet, BOOL bBar, int barWidth, int barHeight, COLORREF barColor,
                            int barTransparency, int barX, int barY);
    // The bar's outline rectangle (one-pixel border in the bar colour, no
    // fill), defined with the next id; the id.
    int WriteProgressBarShape(int* pCounter, int barWidth, int barHeight, COLORREF barColor, int barTransparency);
    // The filled bar rectangle and a two-frame DefineSprite that shows it and
    // loops, each with the next id; the sprite's id. frameTotal is not read.
    int WriteProgressBarClip(int* pCounter, int frameTotal, int barWidth, int barHeight, COLORREF barColor,
                             int barTransparency);
    // A DefineShape3 streamed point by point by a 3D effect: begin with the
    // id, give the first face's styles and start point, then moves, edges
    // and new faces' styles, and end; the bounds are gathered as the points
    // come and patched into the RECT at the end. Points in pixels; (ox, oy)
    // is the twips offset subtracted from each; the pen is the caller's, in
    // twips. Transparencies 0 (opaque) to 255; the line width in pixels (0:
    // no line).
    void Begin3DShape(int id);
    void Write3DFirstStyles(COLORREF fill, int fillTransparency, COLORREF line, int lineTransparency,
                            double lineWidth, double x, double y, int ox, int oy, int& penX, int& penY);
    void Write3DNewStyles(COLORREF fill, int fillTransparency, COLORREF line, int lineTransparency,
                          double lineWidth, double x, double y, int ox, int oy, int& penX, int& penY);
    void Write3DMoveTo(double x, double y, int ox, int oy, int& penX, int& penY);
    void Write3DLineTo(double x, double y, int ox, int oy, int& penX, int& penY);
    void Write3DCurveTo(double ax, double ay, double cx, double cy, int ox, int oy, int& penX, int& penY);
    void End3DShape();
    // The extent of the points of the last 3D shape, twips (empty at 0 when
    // it had none).
    void Get3DExtent(RECT& extent) const;

private:
    // The style arrays of a 3D face and its first move.
    void Write3DStylesAndMove(COLORREF fill, int fillTransparency, COLORREF line, int lineTransparency,
                              double lineWidth, double x, double y, int ox, int oy, int& penX, int& penY);
    // A point in twips (x × 20 rounded, less the offset), added to the bounds.
    POINT To3DTwips(double x, double y, int ox, int oy);
    int m_n3DMinX = 100000, m_n3DMaxX = -100000, m_n3DMinY = 100000, m_n3DMaxY = -100000;
    int m_n3DRectPos = 0;
    BOOL m_b3DStyled = FALSE;   // the shape has its style arrays

public:
    // -- Sprites, text fields, video streams, scroll bars and button tags ------------------
    // (ExportSwfSprite.cpp, ExportSwfButton.cpp)
    // DefineSprite (39) of one empty frame: the id, frame count 1, ShowFrame,
    // End; and of two empty frames.
    void WriteEmptySprite(int id);
    void WriteEmptySprite2Frames(int id);
    // An empty sprite of that many frames.
    void WriteEmptySpriteFrames(int id, int frames);
    // A component's placeholder: records the id on the start shape, then
    // the empty sprite.
    void WriteComponentSprite(int id, class ShapeByFrame* pStart);
    // The sprite of a 3D effect whose steps were defined as shapes with the
    // ids *pCounter, *pCounter + 1, ...: one frame per step showing its
    // shape; without looping the last frame stops (ActionScript 1/2). The
    // sprite's id is *pCounter + steps, and the counter is left on it.
    int Write3dEffectSprite(int* pCounter, int steps, BOOL bLoop, BOOL bActionScript3, const CString& name);
    // DefineEditText (37) of the text field that the tween shows, with the
    // font character fontId; records the id on the tween's start shape.
    void WriteDefineEditText(class CKeyFrameTween& tween, int id, int fontId);
    // DefineVideoStream (60) of the video object that the tween shows (no
    // frames: the player streams the file); records the id on the start shape.
    void WriteDefineVideoStream(class CKeyFrameTween& tween, int id);
    // The scroll bar of a text field: two shapes, a dragging button and two
    // sprites, six ids taken from the counter; returns the outer sprite's id.
    // fieldHeight in pixels; fieldName is the field's instance name.
    int WriteTextFieldScrollBar(int* pCounter, class CShapeParent* pField, int fieldHeight, const CString& fieldName);
    // DefineShape3 (32) of a white rectangle used as a hit area: left,
    // right, top and bottom in pixels, bounds 50 twips wider on each side.
    // The origin arguments are not read.
    void WriteHitRectShape(int id, int left, int right, int top, int bottom, int originX = 0, int originY = 0);
    // DefineButton2 (34) of up to four characters, without its end tag (the
    // caller appends condition actions first). 0 means no over, down or hit
    // character; the up record also carries the flags of the absent states.
    // Over and down: translation in pixels, scale and rotation as factors;
    // hit: translation in whole pixels.
    void WriteButtonFromIds(int id, int upId, int overId, int downId, int hitId, int depth, double overX, double overY,
                            double downX, double downY, double overScaleX, double overScaleY, double overRotate0,
                            double overRotate1, double downScaleX, double downScaleY, double downRotate0,
                            double downRotate1, int hitX, int hitY);
    // One BUTTONRECORD: flags, character, depth, MATRIX (scale and rotation
    // as factors, translation in pixels) and a CXFORMWITHALPHA of add terms
    // (empty when all four are 0).
    void WriteButtonRecord(int flags, int character, int depth, double scaleX, double scaleY, double rotate0,
                           double rotate1, double tx, double ty, int red, int green, int blue, int alpha);
    // DoInitAction (59) header; the caller writes the clip id and actions.
    void BeginDoInitAction();
    // Ends the open tag, the short header allowed.
    void EndTagShort();
    // Set by the movie body while it writes a template (".swt"): each text
    // and text field is followed by its text attributes.
    BOOL m_bTemplate = FALSE;

    // -- Fonts and static text -------------------------------------------------------------
    // (ExportSwfFont.cpp, ExportSwfText.cpp)
    // Every font tag lists a font's glyphs in ascending character-code order,
    // the first glyph of each code only; a glyph's index in the font is its
    // place in that order, and the static text records name glyphs by it.
    // Codes above 0xFFFF have no place in the 16-bit code tables: their
    // glyphs, and the characters that would use them, are left out.
    static std::vector<class CCharGlyph*> GetFontGlyphOrder(const class CShapeFont& font);
    // That order and each code's index in it, made once per font in an
    // export (and again when the font's glyph count has changed).
    const CSwfExportSession::FontGlyphIndex& GetFontGlyphIndex(const class CShapeFont& font);
    // The face name a font is written under: "Arial", "Times New Roman" and
    // "Courier New" (any case) take the suffix of their character set
    // (" CE", " Baltic", " Greek", " TUR", " CYR"); other faces stay as they are.
    static CString GetDeviceFontName(const CString& face, int charSet);
    // The language code of DefineFont2 and DefineFontInfo2 (0 up to version 5).
    static int GetFontLanguageCode(int charSet, int version);

    // DefineFont (10): the glyph outlines. FALSE, with nothing written, when
    // the outlines are too large for its 16-bit offsets or there are none.
    BOOL WriteDefineFont(class CShapeFont* pFont, int id);
    // DefineFontInfo (13) up to version 5, DefineFontInfo2 (62) from version 6.
    void WriteDefineFontInfo(class CShapeFont* pFont, int id);
    void WriteDefineFontInfo2(class CShapeFont* pFont, int id);
    // DefineFont2 (48) with outlines, code table and layout; 32-bit offsets
    // when the outlines pass 64 KB. Lets pending window messages through
    // every 100 glyphs of a font of more than 250.
    void WriteDefineFont2(class CShapeFont* pFont, int id);
    // Defines a font asset: DefineFont2 when its flag 2 ("$f2$") is set or
    // it has an ActionScript 3 class (from version 9), else DefineFont and
    // DefineFontInfo with the same id (DefineFont2 when the outlines do not
    // fit DefineFont, or it has none). FALSE when the writer has failed.
    BOOL DefineFontAsset(int id, class CShapeFont* pFont);
    // The device font of a text field without a font asset: a DefineFont2
    // without glyphs that names the field's face, weight and italic.
    void WriteTextFieldFont(class CExportTween& tween, int id);
    void WriteTextFieldFont(const class CTextField& field, int id);

    // Static text of a text tween (DefineText2, tag 33) with the font id and
    // the offsets (in the text's design units, scaled by size / 51).
    // WriteTweenText takes the tween's colour and start fade, gives the id to
    // the tween's start text, and empties a half-full buffer first.
    void WriteTweenText(class CExportTween& tween, int id, int fontId, double ox, double oy);
    // The same for a text that no tween shows, in the colour and
    // transparency given, unmoved.
    void WriteTextDefinition(class CShapeText* pText, int id, int fontId, COLORREF color, int transparency);
    // The same text in another colour and transparency (the drop shadow):
    // the id is not stored and nothing is flushed.
    void WriteTweenTextAt(class CExportTween& tween, int id, int fontId, double ox, double oy, COLORREF color,
                          int transparency);
    // The body of a DefineText2 whose header the caller has begun; ends the tag.
    void WriteDefineText2(class CShapeText* pText, int id, int fontId, COLORREF color, int transparency,
                          double ox, double oy);
    // The text attributes of a template (tag 42): the tween's colour and start fade.
    void WriteTextAttributes(class CExportTween& tween, int fontId);
    void WriteTextAttributesOf(class CShapeText* pText, int fontId, COLORREF color, int transparency);

    // -- the scripted preloader (swf/ExportPreloaderFrames.cpp)
    // Its two frames: the document's preloader style's settings block, the
    // download simulation and the lines of the program's "Bin/preloader.as",
    // then "if (perc != 1) stop();". FALSE, after saying so, when the file
    // cannot be read (the movie is then written without a preloader).
    BOOL WriteScriptPreloader(const CZivProject* pProject);

private:
    // Takes back everything written from the buffer position on (the buffer
    // there is cleared, as the bit writer needs it).
    void DiscardFrom(int position);
    // A DefineText2 of the text, a half-full buffer emptied first.
    void BeginText(class CShapeText* pText, int id, int fontId, COLORREF color, int transparency, double ox,
                   double oy);

public:
    // -- Records written for the model, the actions and the tag writers --------------------
    // The tag codes are named in swf/SwfTagCodes.h, the flags in swf/SwfRecordFlags.h.
    //
    // The movie header after the signature: Begin, then the frame size in
    // pixels and the frame rate (frames a second); the frame count comes
    // next (WriteFrameCountPlaceholder). FALSE when Begin failed.
    BOOL BeginMovie(int version, int width, int height, int rate);
    // The scale pair that WriteMatrix leaves out of a MATRIX.
    static constexpr int kMatrixNoScale = 4096;
    // WriteMatrix that leaves the scale out when both scale terms equal
    // identityScale.
    void WriteMatrixOmittingScale(const int matrix[6], int identityScale);
    // One BUTTONRECORD: the state flags (kButtonState*), the character, its
    // depth, the MATRIX (as WriteMatrix takes it) and a CXFORMWITHALPHA of
    // the add terms red, green, blue and alpha. addTerms may be nullptr; a
    // transform whose terms are all 0 is written without terms, its bit
    // count emptyTransformBits. The scale is left out when both scale terms
    // equal identityScale. The records of character ids keep the defaults;
    // the shapes of a button's states leave out a scale of 65536 and write
    // the empty transform with 0 bits.
    void WriteButtonRecord(int flags, int character, int depth, const int matrix[6], const short addTerms[4],
                           int identityScale = kMatrixNoScale, int emptyTransformBits = 1);
    // The head of a BUTTONCONDACTION: its 16-bit size, 0 until the caller
    // patches it (PatchActionLength), and the condition word (kButtonCond*);
    // the ActionEndFlag that ends its actions.
    void WriteButtonCondActionHead(int conditions);
    void WriteButtonCondActionEnd();
    // DoInitAction of a clip: the header and the clip's character id (its
    // low 16 bits); the caller writes the actions and ends with EndActions.
    void WriteDoInitActionHead(int clipId);
    // DefineSprite: the nested header, the id (low 16 bits) and the frame
    // count; at its end the End tag and the end of the nested tag.
    void BeginDefineSprite(int id, int frameCount);
    void EndDefineSprite();
    // A style-change shape record: TypeFlag 0, the state flags
    // (kShapeState*) and, with kShapeStateMoveTo, the move to (x, y) in
    // twips as given; the style indices are the caller's.
    void WriteStyleChangeRecord(int stateFlags, int x = 0, int y = 0);
};

class CExportSwf1stPass : public CExportSwf
{
    DECLARE_DYNAMIC(CExportSwf1stPass)
public:
    CExportSwf1stPass() { m_bFirstPass = TRUE; }
    ~CExportSwf1stPass() override = default;

    // Resets the counters and positions of a file; there is no buffer or file.
    BOOL Begin(int version) override;
};

// Lets the export's asset pre-passes and bodies define bitmaps and sounds and
// pace the sound stream through the writers above (ExportSwfSound.cpp). Hooks
// that something else has set are left as they are.
void QxInstallMediaExportHooks();

// Lets the frame loop define loaded SWF files, components, video clips and
// objects, text fields and static texts through their writers
// (ExportSymbolDefs.cpp). A symbol definer that something else has set is
// left as it is.
void QxInstallSymbolExportHooks();

// Lets the export's font pre-passes and library define font assets through
// DefineFontAsset (ExportSwfFont.cpp). A hook that something else has set is
// left as it is.
void QxInstallFontExportHooks();
