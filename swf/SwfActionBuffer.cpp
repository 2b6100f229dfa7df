// The action records of ActionScript 1/2: the pushes of every value kind,
// the constant pool of a block, a few fixed actions, and the branches whose
// offsets are patched once their target is written.
#include "swf/SwfActionBuffer.h"

#include "platform/MultiByte.h"
#include "platform/StringTable.h"
#include "swf/SwfActionCodes.h"
#include "swf/SwfRecordFlags.h"

#include <algorithm>
#include <cstring>

namespace {

// The longest record an action carries: its length is 16 bits.
constexpr int kMaxRecordLength = 0xFFFF;

// Messages of the faults that code generation finds.
constexpr UINT kIdStringTooLong = 43500;   // "string constant too long ..."
constexpr UINT kIdBranchTooFar = 43501;    // "code too long for a jump ..."
constexpr UINT kIdBlockTooLong = 43701;    // "code too long for a function, a with or a try block ..."
constexpr UINT kIdRecordTooLong = 43702;   // "function name and parameters too long ..."

CString StringTooLong()
{
    return AfxLoadStringOr(kIdStringTooLong, "string constant too long (more than 65533 bytes)");
}

CString BranchTooFar()
{
    return AfxLoadStringOr(kIdBranchTooFar, "code too long for a jump (more than 32767 bytes)");
}

CString BlockTooLong()
{
    return AfxLoadStringOr(kIdBlockTooLong,
                           "code too long for a function, a with or a try block (more than 65535 bytes)");
}

// The 65531 is 65535 less the four bytes of a function's parameter count and block size; the names
// and their NULs share the rest.
CString RecordTooLong()
{
    return AfxLoadStringOr(kIdRecordTooLong, "function name and parameters too long (more than 65531 bytes)");
}

// The offset field is a signed 16-bit number, so a branch reaches one byte further back than
// forward.
BOOL BranchFits(int offset) { return offset >= -32768 && offset <= 32767; }

// Hands the bytes of a text in the string encoding of the version to out
// (see EncodedStringLength); without the NUL.
template <typename Out>
void EncodeText(LPCTSTR text, int stringVersion, Out out)
{
    // A null text hands out nothing, so it measures 0 and is written like an empty string.
    if (!text)
        return;
    size_t left = std::strlen(text);
    // Takes in version 5 as well as the -1 of older files: both write the bytes untouched.
    if (stringVersion <= 5) {
        for (; left > 0; --left)
            out(static_cast<BYTE>(*text++));
        return;
    }
    std::string piece;
    while (left > 0) {
        // ASCII is the same in UTF-8 and skips the decoder. Other characters are decoded and
        // encoded again, which can change the length: a stray byte E9, standing for its own value,
        // goes out as the two bytes C3 A9.
        const auto byte = static_cast<unsigned char>(*text);
        if (byte < 0x80) {
            out(byte);
            ++text;
            --left;
            continue;
        }
        int length = 0;
        piece.clear();
        AppendUtf8(piece, DecodeChar(text, left, &length));
        // At least one byte must be used up in each round, or the loop would never end.
        if (length <= 0)
            length = 1;
        for (char c : piece)
            out(static_cast<BYTE>(c));
        text += length;
        // left is unsigned, so it is held at 0 rather than wrapping round when the decoder reports
        // more bytes than remain.
        left -= static_cast<size_t>(length) < left ? static_cast<size_t>(length) : left;
    }
}

std::string Key(const CString& text) { return std::string(text.GetString(), static_cast<size_t>(text.GetLength())); }

} // namespace

CSwfActionBuffer::CSwfActionBuffer(int version, Mode mode) : m_Mode(mode)
{
    SetVersion(version);
}

// The mode is not touched: a buffer made to collect goes on collecting after Begin.
void CSwfActionBuffer::Begin(int version)
{
    SetVersion(version);
    m_Bytes.clear();
    m_nPos = 0;
    m_nSavedPos = 0;
    m_nActionMark = -1;
    ClearConstantPool();
    m_bInlinePoolStrings = FALSE;
    m_KeepValue = 0;
    m_ValueRegister = -1;
    m_LowerCaseStrings = 0;
    m_InWith = 0;
    m_ClipEventFlags = 0;
    m_bInitClip = FALSE;
    m_nGenerationLine = 0;
    ClearGenerationError();
}

void CSwfActionBuffer::SetVersion(int version)
{
    m_nVersion = version;
    m_nStringVersion = version > 4 ? version : -1;
    m_Swf6OrLater = version >= 6;
}

// ---------------------------------------------------------------------------
// Bytes

// Appending grows the vector by its own doubling; a byte past the end
// (the position moved beyond it) leaves zeros in between.
void CSwfActionBuffer::Put(BYTE value)
{
    // The position moves on for an overwrite too, so the second byte of a patched field lands
    // after the first.
    const auto pos = static_cast<size_t>(m_nPos++);
    if (pos < m_Bytes.size()) {
        m_Bytes[pos] = value;
        return;
    }
    if (pos > m_Bytes.size())
        m_Bytes.resize(pos);
    m_Bytes.push_back(value);
}

void CSwfActionBuffer::WriteU8(int value)
{
    if (IsCollecting())
        return;
    Put(static_cast<BYTE>(value));
}

// Low byte first, as SWF stores its numbers. Higher bits are dropped, and a negative offset goes
// out in two's complement: -6 becomes FA FF.
void CSwfActionBuffer::WriteU16(int value)
{
    if (IsCollecting())
        return;
    Put(static_cast<BYTE>(value));
    Put(static_cast<BYTE>(value >> 8));
}

void CSwfActionBuffer::WriteU32(DWORD value)
{
    if (IsCollecting())
        return;
    for (int i = 0; i < 4; ++i)
        Put(static_cast<BYTE>(value >> (8 * i)));
}

void CSwfActionBuffer::WriteString(LPCTSTR text, BOOL bTerminate)
{
    if (IsCollecting())
        return;
    EncodeText(text, m_nStringVersion, [this](BYTE b) { Put(b); });
    if (bTerminate)
        Put(0);
}

void CSwfActionBuffer::WriteBytes(const BYTE* data, int count)
{
    if (IsCollecting() || !data)
        return;
    for (int i = 0; i < count; ++i)
        Put(data[i]);
}

// Runs the same encoder as WriteString with a counter in place of the buffer, so a record length
// computed beforehand agrees with the bytes that follow it.
int CSwfActionBuffer::EncodedStringLength(LPCTSTR text, int stringVersion)
{
    int length = 0;
    EncodeText(text, stringVersion, [&length](BYTE) { ++length; });
    return length;
}

// There is one saved position, so a second SeekTo before RestorePosition loses the first return
// point. The patching methods here pair the two around a single write.
void CSwfActionBuffer::SeekTo(int position)
{
    if (IsCollecting())
        return;
    m_nSavedPos = m_nPos;
    m_nPos = std::clamp(position, 0, GetSize());
}

void CSwfActionBuffer::RestorePosition()
{
    if (IsCollecting())
        return;
    m_nPos = m_nSavedPos;
}

// ---------------------------------------------------------------------------
// Actions

void CSwfActionBuffer::WriteAction(int code) { WriteU8(code & 0x7F); }

// The length counts the payload bytes, not the values: one value of 3 is written as the code, 02
// 00, 03 00.
void CSwfActionBuffer::WriteActionU16(int code, std::initializer_list<int> values)
{
    WriteU8(code | 0x80);
    WriteU16(static_cast<int>(values.size()) * 2);
    for (int value : values)
        WriteU16(value & 0xFFFF);
}

int CSwfActionBuffer::WriteBranch(int code)
{
    if (IsCollecting())
        return -1;
    WriteU8(code | 0x80);
    WriteU16(2);
    // Taken after the code and length, so it names the offset field, three bytes past the start of
    // the action.
    const int position = m_nPos;
    WriteU16(0);
    return position;
}

BOOL CSwfActionBuffer::PatchBranch(int position)
{
    // A mark of -1 from a collecting pass, or a field that does not lie wholly before the write
    // position, is passed over as success.
    if (IsCollecting() || position < 0 || position + 2 > m_nPos)
        return TRUE;
    // Counted from the end of the branch action, which is its offset field's end.
    const int offset = m_nPos - (position + 2);
    // For a branch begun at 10 the field is at 13 and ends at 15; with the write position now at
    // 40 the offset is 25. An offset too far leaves the placeholder 0 in place.
    if (!BranchFits(offset)) {
        ReportGenerationError(BranchTooFar());
        return FALSE;
    }
    SeekTo(position);
    WriteU16(offset);
    RestorePosition();
    return TRUE;
}

BOOL CSwfActionBuffer::WriteBranchTo(int code, int target)
{
    if (IsCollecting())
        return TRUE;
    // The 5 is the size of the branch itself: code 1, length 2, offset 2. A jump at 60 back to a
    // loop head at 20 gets 20 - 65 = -45. The check comes before the first write, so a failed
    // branch leaves no partial record.
    const int offset = target - (m_nPos + 5);
    if (!BranchFits(offset)) {
        ReportGenerationError(BranchTooFar());
        return FALSE;
    }
    WriteU8(code | 0x80);
    WriteU16(2);
    WriteU16(offset);
    return TRUE;
}

void CSwfActionBuffer::WriteStoreRegister(int reg)
{
    WriteU8(kActionStoreRegister);
    WriteU16(1);
    WriteU8(reg & 0xFF);
}

void CSwfActionBuffer::PushRegister(int reg)
{
    WriteU8(kActionPush);
    WriteU16(2);
    WriteU8(kPushRegister);
    WriteU8(reg & 0xFF);
}

void CSwfActionBuffer::PushInteger(int value)
{
    WriteU8(kActionPush);
    // Type byte plus the four bytes of the integer.
    WriteU16(5);
    WriteU8(kPushInteger);
    WriteU32(static_cast<DWORD>(value));
}

// A string of the pool is pushed by its index while the pool is in use and
// the index fits one byte; any other string is pushed inline.
void CSwfActionBuffer::PushPooledStringLiteral(LPCTSTR text)
{
    const CString value = text ? text : "";
    // The first pass decides whether a pool pays: pushing "a", "b", "a" gives "a" index 0 and "b"
    // index 1, and the third push puts the pool in use. If no string repeats, the flag stays down
    // and the writing pass pushes them all inline.
    if (IsCollecting()) {
        // A script that holds an #include keeps no pool (script/as12/GenEvents.cpp).
        if (m_bInlinePoolStrings)
            return;
        if (FindPooledString(value) >= 0) {
            m_bPoolInUse = TRUE;
        } else {
            // The index must be taken before push_back, while the pool size is still the new
            // string's position.
            m_PoolIndex.emplace(Key(value), GetPoolSize());
            m_Pool.push_back(value);
        }
        return;
    }
    const int index = m_bPoolInUse ? FindPooledString(value) : -1;
    // Index 255 is the last that fits the one-byte operand. Strings after it, and those that
    // WriteActionConstantPool dropped from the pool, go inline, so the generators need not know
    // which form was used.
    if (index < 0 || index > 255) {
        PushStringLiteral(text);
        return;
    }
    WriteU8(kActionPush);
    WriteU16(2);
    WriteU8(kPushConstant8);
    WriteU8(index);
}

// A string longer than a push can hold is a generation error: nothing is
// written (a wrapped length would corrupt every action after it).
void CSwfActionBuffer::PushStringLiteral(LPCTSTR text)
{
    if (IsCollecting())
        return;
    const int length = GetStringLength(text);
    // The type byte and the NUL are the other two bytes: 65533 + 2 = 65535, the most the length
    // field holds.
    if (length > kMaxPushedString) {
        ReportGenerationError(StringTooLong());
        return;
    }
    WriteU8(kActionPush);
    WriteU16(length + 2);
    WriteU8(kPushString);
    WriteString(text, TRUE);
}

void CSwfActionBuffer::PushDouble(double value)
{
    BYTE bytes[8];
    std::memcpy(bytes, &value, sizeof bytes);
    WriteU8(kActionPush);
    WriteU16(9);
    WriteU8(kPushDouble);
    // The two 32-bit halves change places while each stays little-endian. 1.0 lies in memory as 00
    // 00 00 00 00 00 F0 3F and is written as 00 00 F0 3F 00 00 00 00.
    for (int i : {4, 5, 6, 7, 0, 1, 2, 3})
        WriteU8(bytes[i]);
}

void CSwfActionBuffer::PushDoubleZero()
{
    WriteU8(kActionPush);
    WriteU16(9);
    WriteU8(kPushDouble);
    for (int i = 0; i < 8; ++i)
        WriteU8(0);
}

// Enough for floats whose low 16 bits are zero: 1.0 is 3F800000, so high is 0x3F80 and the bytes
// are 00 00 80 3F.
void CSwfActionBuffer::PushFloatHigh(int high)
{
    WriteU8(kActionPush);
    WriteU16(5);
    WriteU8(kPushFloat);
    WriteU16(0);
    WriteU16(high & 0xFFFF);
}

void CSwfActionBuffer::PushBoolean(BOOL bValue)
{
    WriteU8(kActionPush);
    WriteU16(2);
    WriteU8(kPushBoolean);
    // Any nonzero BOOL is brought down to 1.
    WriteU8(bValue ? 1 : 0);
}

void CSwfActionBuffer::PushNull()
{
    WriteU8(kActionPush);
    WriteU16(1);
    WriteU8(kPushNull);
}

void CSwfActionBuffer::PushUndefined()
{
    WriteU8(kActionPush);
    WriteU16(1);
    WriteU8(kPushUndefined);
}

void CSwfActionBuffer::WriteActionSetTarget(LPCTSTR target)
{
    if (IsCollecting())
        return;
    // The NUL counts in the payload, so an empty or null target still writes a record of length 1.
    const int length = GetStringLength(target) + 1;
    if (length > kMaxRecordLength) {
        ReportGenerationError(StringTooLong());
        return;
    }
    WriteU8(kActionSetTarget);
    WriteU16(length);
    WriteString(target, TRUE);
}

void CSwfActionBuffer::WriteSetVariable() { WriteAction(kActionSetVariable); }

// ---------------------------------------------------------------------------
// Actions with a payload

void CSwfActionBuffer::WriteGotoFrame2(BOOL bPlay)
{
    WriteU8(kActionGotoFrame2);
    WriteU16(1);
    WriteU8(bPlay ? kGotoFrame2Play : 0);
}

void CSwfActionBuffer::WriteGetUrl(LPCTSTR url, LPCTSTR target)
{
    // The 2 is for both NULs: "a.swf" with "_blank" gives 5 + 6 + 2 = 13. Being ahead of any mode
    // test, the check also reports during the collecting pass.
    const int length = GetStringLength(url) + GetStringLength(target) + 2;
    if (length > kMaxRecordLength) {
        ReportGenerationError(StringTooLong());
        return;
    }
    WriteU8(kActionGetUrl);
    WriteU16(length);
    WriteString(url, TRUE);
    WriteString(target, TRUE);
}

void CSwfActionBuffer::WriteGetUrl2(int flags)
{
    WriteU8(kActionGetUrl2);
    WriteU16(1);
    WriteU8(flags);
}

void CSwfActionBuffer::WriteGetUrl2LoadTarget() { WriteGetUrl2(kGetUrl2TargetIsClip); }

void CSwfActionBuffer::WriteRecordLength(int nLength)
{
    // Writing 0 keeps a wrapped length out of the record. The caller goes on with its other
    // fields, so it is the reported error that marks the output as unusable.
    if (nLength > kMaxRecordLength) {
        ReportGenerationError(RecordTooLong());
        nLength = 0;
    }
    WriteU16(nLength);
}

// field is where the size is stored and start where the block begins; they are apart because the
// name in a try record lies between its size fields and its first block.
BOOL CSwfActionBuffer::PatchBlockSize(int field, int start, int line)
{
    if (IsCollecting() || field < 0)
        return TRUE;
    const int size = m_nPos - start;
    // Block sizes are unsigned here, so the limit is 65535 and not a branch's 32767.
    if (size > kMaxRecordLength) {
        ReportGenerationError(BlockTooLong(), line);
        return FALSE;
    }
    SeekTo(field);
    WriteU16(size);
    RestorePosition();
    return TRUE;
}

int CSwfActionBuffer::BeginWith()
{
    WriteU8(kActionWith);
    WriteU16(2);
    // The mark must be taken before the placeholder is written, as it is the placeholder's own
    // position.
    const int mark = IsCollecting() ? -1 : m_nPos;
    WriteU16(0);
    return mark;
}

// The size field closes the record, so the block starts two bytes after the mark. A mark of -1 is
// turned away in PatchBlockSize before the start is used.
BOOL CSwfActionBuffer::EndWith(int mark, int line) { return PatchBlockSize(mark, mark + 2, line); }

int CSwfActionBuffer::BeginDefineFunction(LPCTSTR name, const std::vector<CString>& parameters)
{
    // The 4 covers the parameter count and the block size, two bytes each; the body is not part of
    // the record length. A function f(a, b) gives 4 + 2 + 2 + 2 = 10.
    int length = 4 + GetStringLength(name) + 1;
    for (const CString& parameter : parameters)
        length += GetStringLength(parameter) + 1;
    WriteU8(kActionDefineFunction);
    WriteRecordLength(length);
    WriteString(name, TRUE);
    WriteU16(static_cast<int>(parameters.size()));
    for (const CString& parameter : parameters)
        WriteString(parameter, TRUE);
    const int mark = IsCollecting() ? -1 : m_nPos;
    WriteU16(0);
    return mark;
}

BOOL CSwfActionBuffer::EndDefineFunction(int mark, int line) { return PatchBlockSize(mark, mark + 2, line); }

CSwfActionBuffer::TryMark CSwfActionBuffer::BeginTry(BOOL bCatch, BOOL bFinally, LPCTSTR catchName)
{
    TryMark mark;
    WriteU8(kActionTry);
    // Flags byte, three 16-bit sizes, then the name with its NUL: a catch variable "e" gives 1 + 6
    // + 1 + 1 = 9. The name is written even when empty, so the NUL is counted in any case.
    WriteRecordLength(1 + 6 + GetStringLength(catchName) + 1);
    WriteU8((bCatch ? kTryHasCatch : 0) | (bFinally ? kTryHasFinally : 0));
    if (!IsCollecting())
        mark.sizes = m_nPos;
    WriteU16(0);
    WriteU16(0);
    WriteU16(0);
    WriteString(catchName, TRUE);
    // The try block begins after the name, not after the size fields, so its start is kept
    // separately from mark.sizes.
    mark.blockStart = m_nPos;
    return mark;
}

BOOL CSwfActionBuffer::EndTryBlock(TryMark& mark, int line)
{
    // The record has three size fields; a further call must not patch into the name that follows
    // them.
    if (mark.block > 2)
        return TRUE;
    // With the sizes at 20, the try, catch and finally blocks patch 20, 22 and 24 in turn. Calls
    // therefore have to come in that order, one for each block up to the last that is present.
    const BOOL bFits = PatchBlockSize(mark.sizes < 0 ? -1 : mark.sizes + 2 * mark.block, mark.blockStart, line);
    // The mark advances even when the block was too long, so later blocks still match their own
    // fields.
    ++mark.block;
    mark.blockStart = m_nPos;
    return bFits;
}

// ---------------------------------------------------------------------------
// The constant pool

void CSwfActionBuffer::WriteActionConstantPool()
{
    // Has to run before the block's pooled pushes: it may shorten the pool, and their indexes must
    // refer to the strings written here.
    if (IsCollecting() || !m_bPoolInUse)
        return;
    // Keep the strings that fit the record; the rest go out inline.
    int length = 2;
    // Starts from the two bytes of the string count. The loop ends at the first string that does
    // not fit, even if a shorter one follows, so the kept strings hold their indexes.
    int count = 0;
    for (; count < GetPoolSize(); ++count) {
        const int size = GetStringLength(m_Pool[static_cast<size_t>(count)]) + 1;
        if (length + size > kMaxRecordLength)
            break;
        length += size;
    }
    if (count < GetPoolSize()) {
        m_Pool.resize(static_cast<size_t>(count));
        // Without this the index would still find the dropped strings, and a push could name an
        // entry that the record does not hold.
        RebuildPoolIndex();
    }
    WriteU8(kActionConstantPool);
    WriteU16(length);
    WriteU16(GetPoolSize());
    for (const CString& entry : m_Pool)
        WriteString(entry, TRUE);
}

void CSwfActionBuffer::ClearConstantPool()
{
    m_Pool.clear();
    m_PoolIndex.clear();
    m_bPoolInUse = FALSE;
}

void CSwfActionBuffer::TakeConstantPool(CSwfActionBuffer& from)
{
    // Taking from itself would end in clearing the very pool that is to be kept.
    if (&from == this)
        return;
    m_Pool = std::move(from.m_Pool);
    m_PoolIndex = std::move(from.m_PoolIndex);
    m_bPoolInUse = from.m_bPoolInUse;
    // Moved-from containers hold no promised contents, so the source is emptied explicitly and its
    // in-use flag lowered. Bytes and generation errors are not handed over.
    from.ClearConstantPool();
}

// Strings match byte for byte, so two that differ in case get separate entries.
int CSwfActionBuffer::FindPooledString(const CString& text) const
{
    const auto it = m_PoolIndex.find(Key(text));
    return it == m_PoolIndex.end() ? -1 : it->second;
}

void CSwfActionBuffer::RebuildPoolIndex()
{
    m_PoolIndex.clear();
    for (int i = 0; i < GetPoolSize(); ++i)
        m_PoolIndex.emplace(Key(m_Pool[static_cast<size_t>(i)]), i);
}

// ---------------------------------------------------------------------------
// Button condition records

void CSwfActionBuffer::WriteButtonConditionHead(int conditions)
{
    WriteU16(0);
    WriteU16(conditions);
}

// Call this before WriteButtonConditionHead, as the mark must point at the length field that the
// head writes first.
void CSwfActionBuffer::MarkActionLength()
{
    if (!IsCollecting())
        m_nActionMark = m_nPos;
}

void CSwfActionBuffer::PatchActionLength(BOOL bLast)
{
    // With no mark made, the record is taken to start at position 0.
    const int mark = m_nActionMark < 0 ? 0 : m_nActionMark;
    if (IsCollecting() || mark + 2 > m_nPos)
        return;
    // The distance to the next record counts the length field's own two bytes: a head at 50 with
    // the write position at 80 gives 30.
    const int length = bLast ? 0 : m_nPos - mark;
    SeekTo(mark);
    WriteU16(length);
    RestorePosition();
}

// ---------------------------------------------------------------------------
// Clip event records

int CSwfActionBuffer::BeginClipEvent(int flags)
{
    // The width of the flags depends on the version, so SetVersion or Begin must have set it
    // before the first event is written.
    if (m_Swf6OrLater)
        WriteU32(static_cast<DWORD>(flags));
    else
        WriteU16(flags);
    const int mark = IsCollecting() ? -1 : m_nPos;
    WriteU32(0);
    // The key code comes after the size field and so is counted in the size that EndClipEvent
    // sets.
    if (flags & kClipEventKeyPress)
        WriteU8(0);
    return mark;
}

void CSwfActionBuffer::EndClipEvent(int mark)
{
    // ActionEnd is written before measuring because it belongs to the record's size.
    WriteAction(kActionEnd);
    if (IsCollecting() || mark < 0)
        return;
    // The size field's own four bytes are left out, unlike a button record's length: a mark at 4
    // and a write position of 20 give 12.
    const int size = m_nPos - mark - 4;
    SeekTo(mark);
    WriteU32(static_cast<DWORD>(size));
    RestorePosition();
}

// ---------------------------------------------------------------------------
// Generation errors

void CSwfActionBuffer::ReportGenerationError(const CString& message, int line)
{
    // The first fault wins, since later ones may merely follow from it. Generation carries on
    // after a report, so callers have to ask HasGenerationError at the end.
    if (m_bGenerationError)
        return;
    m_bGenerationError = TRUE;
    m_nGenerationErrorLine = line > 0 ? line : m_nGenerationLine;
    m_strGenerationError = message;
}

// The generation line stays as it is; Begin is what sets it back to 0.
void CSwfActionBuffer::ClearGenerationError()
{
    m_bGenerationError = FALSE;
    m_nGenerationErrorLine = 0;
    m_strGenerationError.Empty();
}
