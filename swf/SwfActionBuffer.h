// CSwfActionBuffer: ActionScript 1/2 action records built in memory. It
// holds the one encoder of every action record the export writes: the
// script compiler generates into it, the writer's own action blocks
// (preloader checks, the progress bar, the scroll bar's drag) are built in
// it, and the writer copies its bytes into the open DoAction, DoInitAction,
// button-condition or clip-event record (CExportSwf0::WriteActionBytes).
//
// A buffer also keeps the constant pool of its block and the state that the
// code generators share while they write (keep-value mode, lowercased
// member names, the with statement, the first generation error).
//
// The collecting pass: a buffer made to collect writes nothing (its
// position stays 0, its branches are -1 and patch nothing, so the offset
// checks are the writing buffer's); its pooled pushes gather their strings
// into its pool, which goes in use when a string comes twice. The compile
// runs the same code over a collecting buffer, hands its pool to the
// writing buffer (TakeConstantPool), and runs it again there.
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"

#include <initializer_list>
#include <string>
#include <unordered_map>
#include <vector>

class CSwfActionBuffer
{
public:
    enum class Mode
    {
        Write,     // the records are written
        Collect,   // nothing is written; pooled strings are collected
    };

    // A buffer for a file of the version (0: before any file).
    explicit CSwfActionBuffer(int version = 0, Mode mode = Mode::Write);

    // Starts again for a file of the version: no bytes, an empty pool, the
    // generators' state at rest (keep-value mode off, register -1, no
    // lowercased strings, not in a with, the version-6 flag from the
    // version, no clip events, not an init clip, no mark, no error).
    void Begin(int version);
    // The file's version, and with it the string encoding and m_Swf6OrLater;
    // nothing else changes.
    void SetVersion(int version);
    int GetVersion() const { return m_nVersion; }
    // Texts are UTF-8 from version 6 on, their bytes as they stand before
    // (and before any file); -1 stands for the latter.
    int GetStringVersion() const { return m_nStringVersion; }
    BOOL IsCollecting() const { return m_Mode == Mode::Collect; }

    // -- Bytes -----------------------------------------------------------------------------
    // What has been written (a collecting buffer has nothing).
    const std::vector<BYTE>& GetBytes() const { return m_Bytes; }
    const BYTE* GetData() const { return m_Bytes.data(); }
    int GetSize() const { return static_cast<int>(m_Bytes.size()); }
    // The write position, the address of the next action (0 when collecting).
    int GetLength() const { return m_nPos; }

    // The raw writes the encoders below are made of; code outside swf/ (the
    // script generators) writes whole records only.
    void WriteU8(int value);
    void WriteU16(int value);
    void WriteU32(DWORD value);
    // The text in the file's encoding, and its NUL when bTerminate is set.
    void WriteString(LPCTSTR text, BOOL bTerminate);
    // Records encoded elsewhere (the component library's), as they stand.
    void WriteBytes(const BYTE* data, int count);
    // The bytes of a text as WriteString writes them, without the NUL.
    int GetStringLength(LPCTSTR text) const { return EncodedStringLength(text, m_nStringVersion); }
    // The bytes of a text in a file of the version: UTF-8 from version 6 on
    // (a byte that starts no valid sequence stands for its own value), the
    // bytes themselves before; without the NUL.
    static int EncodedStringLength(LPCTSTR text, int stringVersion);
    // Goes to an earlier position (remembering the current one) to overwrite
    // a placeholder; RestorePosition returns there.
    void SeekTo(int position);
    void RestorePosition();

    // -- Actions -----------------------------------------------------------------------------
    // The codes are named in swf/SwfActionCodes.h.
    // An action without payload (a code below 0x80), and one with a 16-bit
    // payload length followed by its 16-bit values.
    void WriteAction(int code);
    void WriteActionU16(int code, std::initializer_list<int> values);
    // ActionIf or ActionJump with its offset left for PatchBranch: the
    // returned position is that of the offset field (-1 when collecting).
    int WriteBranch(int code);
    // Sets the offset at the position so that the branch lands on the current
    // write position. An offset outside -32768..32767 is not written: it is a
    // generation error (the code between branch and target is too long), and
    // the answer is FALSE.
    BOOL PatchBranch(int position);
    // ActionIf or ActionJump to an address already known, such as the head
    // of a loop; the same range check.
    BOOL WriteBranchTo(int code, int target);
    // ActionStoreRegister of the register, and ActionPush of it (type 4).
    void WriteStoreRegister(int reg);
    void PushRegister(int reg);
    void PushInteger(int value);
    // ActionPush of one string: through the constant pool (an 8-bit index
    // while the pool is in use and holds the string at 0..255), else inline.
    // Collecting, the string goes into the pool.
    void PushPooledString(const CString& text) { PushPooledStringLiteral(text); }
    void PushPooledStringLiteral(LPCTSTR text);
    void PushPoolString(const CString& text) { PushPooledStringLiteral(text); }
    // ActionPush of an inline string. A string longer than a push holds is a
    // generation error, and nothing is written.
    void PushString(const CString& text) { PushStringLiteral(text); }
    void PushStringLiteral(LPCTSTR text);
    // The SWF double: the high 32 bits of the little-endian form first.
    void PushDouble(double value);
    // The double 0.0; a float whose high 16 bits are given (the low are 0).
    void PushDoubleZero();
    void PushFloatHigh(int high);
    void PushBoolean(BOOL bValue);
    void PushNull();
    void PushUndefined();
    // ActionSetTarget of the target (a generation error when it does not fit
    // the record); ActionSetVariable.
    void WriteActionSetTarget(LPCTSTR target);
    void WriteSetVariable();

    // -- Actions with a payload ------------------------------------------------------------
    // Every record below is the code, the 16-bit length of the payload, then
    // the payload; strings are in the file's encoding with their NUL.
    //
    // ActionGotoFrame2: one flags byte (kGotoFrame2Play when bPlay is set;
    // no scene bias).
    void WriteGotoFrame2(BOOL bPlay);
    // ActionGetURL: the URL and the target. A payload beyond 16 bits is a
    // generation error (in either mode), and nothing is written.
    void WriteGetUrl(LPCTSTR url, LPCTSTR target);
    // ActionGetURL2: one flags byte (QxSwfGetUrl2Flag in swf/SwfRecordFlags.h).
    void WriteGetUrl2(int flags);
    // ActionGetURL2 loading into a target (kGetUrl2TargetIsClip).
    void WriteGetUrl2LoadTarget();

    // The records that carry a block of actions after them, each with the
    // block's size in a 16-bit field of the record, written as 0 by Begin...
    // and set by End... once the block is written; Begin... answers the
    // mark that End... takes (-1 when collecting: End... then does nothing).
    // A block beyond 16 bits is a generation error at the line given (0:
    // the generation line), and its size stays 0.
    //
    // ActionWith: the payload is the block size alone; the block follows.
    int BeginWith();
    BOOL EndWith(int mark, int line = 0);
    // ActionDefineFunction: the function's name (empty for a literal), the
    // 16-bit parameter count, the parameter names, the block size; the body
    // follows. A name and parameters beyond 16 bits are a generation error
    // (in either mode), and the record's length is written as 0.
    int BeginDefineFunction(LPCTSTR name, const std::vector<CString>& parameters);
    BOOL EndDefineFunction(int mark, int line = 0);
    // ActionTry: the flags byte (QxSwfTryFlag), the sizes of the try, catch
    // and finally blocks, the name of the variable that receives what was
    // thrown (empty without a catch); the three blocks follow one another.
    // EndTryBlock ends the next of them where the buffer stands (an absent
    // one ends empty, at once). The length check is DefineFunction's.
    struct TryMark
    {
        int sizes = -1;        // the try block's size field
        int blockStart = 0;    // where the block being written began
        int block = 0;         // 0 try, 1 catch, 2 finally
    };
    TryMark BeginTry(BOOL bCatch, BOOL bFinally, LPCTSTR catchName);
    BOOL EndTryBlock(TryMark& mark, int line = 0);

    // The longest string an ActionPush holds: its record length is the
    // string, its NUL and the type byte in 16 bits.
    static constexpr int kMaxPushedString = 65533;

    // -- The constant pool -----------------------------------------------------------------
    // ActionConstantPool of the pool when it is in use. Strings past the
    // point where the record would outgrow its 16-bit length are left out
    // of it (the pushes then write them inline).
    void WriteActionConstantPool();
    // Empties the pool and lowers its in-use flag.
    void ClearConstantPool();
    // Takes over the pool (strings and in-use flag) that a collecting buffer
    // gathered; the other buffer's pool is left empty.
    void TakeConstantPool(CSwfActionBuffer& from);
    // The index of a string in the pool, or -1 (constant time).
    int FindPooledString(const CString& text) const;
    int GetPoolSize() const { return static_cast<int>(m_Pool.size()); }
    const CString& GetPoolString(int index) const { return m_Pool[static_cast<size_t>(index)]; }
    BOOL IsPoolInUse() const { return m_bPoolInUse; }
    // Set while a script that holds an #include is compiled: a collecting
    // buffer gathers no string, so every string is pushed inline.
    BOOL m_bInlinePoolStrings = FALSE;

    // -- Button condition records ------------------------------------------------------------
    // BUTTONCONDACTION: the 16-bit record length (the offset of the next
    // record, 0 in the last), the 16-bit condition word (QxSwfButtonCondition
    // in swf/SwfRecordFlags.h), the actions, ActionEnd. The head writes the
    // length as 0; the one who knows which record comes last sets it:
    // the mark is the write position at the head; PatchActionLength goes
    // back to it and writes 0 when bLast is set, else the bytes written
    // since the mark. Until a mark is made the record is the one the buffer
    // starts with, and the mark reads -1.
    void WriteButtonConditionHead(int conditions);
    void MarkActionLength();
    void PatchActionLength(BOOL bLast);
    int GetActionMark() const { return m_nActionMark; }

    // -- Clip event records ----------------------------------------------------------------
    // CLIPACTIONRECORD: the event flags (QxSwfClipEvent; 32 bits from
    // version 6 on, 16 before, after m_Swf6OrLater), the 32-bit size of the
    // rest, the key code byte when the flags hold kClipEventKeyPress (0: no
    // key), the actions, ActionEnd. BeginClipEvent writes the head with the
    // size as 0 and answers its mark (-1 when collecting); EndClipEvent
    // writes ActionEnd and sets the size.
    int BeginClipEvent(int flags);
    void EndClipEvent(int mark);

    // -- Generation errors -----------------------------------------------------------------
    // A fault that only code generation finds (a string too long for its
    // push, a branch out of reach). The first one is kept with its line; the
    // compile entry shows it and fails. Generators set the line of the node
    // they are generating; a report without a line takes that one.
    void SetGenerationLine(int line)
    {
        if (line > 0)
            m_nGenerationLine = line;
    }
    int GetGenerationLine() const { return m_nGenerationLine; }
    void ReportGenerationError(const CString& message, int line = 0);
    BOOL HasGenerationError() const { return m_bGenerationError; }
    int GetGenerationErrorLine() const { return m_nGenerationErrorLine; }
    const CString& GetGenerationError() const { return m_strGenerationError; }
    void ClearGenerationError();

    // -- The generators' state -------------------------------------------------------------
    // Keep-value mode: while m_KeepValue is set, the operand being generated
    // must leave its value on the stack; an assignment or increment there
    // stores its result in register m_ValueRegister (ActionStoreRegister
    // before its set action) and pushes that register after it. A node that
    // generates an operand in this mode raises m_ValueRegister by one and
    // sets m_KeepValue to 1 around it (CKeepValueOperand in
    // script/as12/GenSupport.h), then clears the flag and lowers the
    // register: nested operands use registers 0, 1, 2... by depth.
    int m_KeepValue = 0;
    int m_ValueRegister = -1;
    // Set while string literals are member names (the index of an indexed
    // assignment): they are pushed lowercased unless the document's or the
    // export's version is 7 or more.
    int m_LowerCaseStrings = 0;
    // Set by the with statement around its body.
    int m_InWith = 0;
    // Set when the file's version is 6 or more.
    int m_Swf6OrLater = 0;
    // The union of the event flags of a clip's handlers, gathered by the
    // clip-script compile for the clip-action header.
    int m_ClipEventFlags = 0;
    // Set while the code is a clip's DoInitAction block: compiled code goes
    // out once, without a constant pool.
    BOOL m_bInitClip = FALSE;

private:
    // One byte at the write position (over what is there, or appended).
    void Put(BYTE value);
    void RebuildPoolIndex();
    // The 16-bit length of a record whose payload is nLength bytes: a length
    // beyond 16 bits is a generation error, and 0 is written.
    void WriteRecordLength(int nLength);
    // Sets the 16-bit block size at the field to the bytes written since
    // start (see the block records above).
    BOOL PatchBlockSize(int field, int start, int line);

    Mode m_Mode;
    int m_nVersion = 0;
    int m_nStringVersion = -1;
    std::vector<BYTE> m_Bytes;
    int m_nPos = 0;
    int m_nSavedPos = 0;
    int m_nActionMark = -1;
    // The pool, its in-use flag and its index (string to its first position).
    std::vector<CString> m_Pool;
    BOOL m_bPoolInUse = FALSE;
    std::unordered_map<std::string, int> m_PoolIndex;
    BOOL m_bGenerationError = FALSE;
    int m_nGenerationErrorLine = 0;
    CString m_strGenerationError;
    int m_nGenerationLine = 0;
};
