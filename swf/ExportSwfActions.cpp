// ActionScript 1/2 records written by the writer: the pushes of every value
// kind, the constant pool of a block of actions, a few fixed actions and the
// branches whose offsets are patched once their target is written.
#include "swf/ExportSwf.h"

#include "app/ZivDoc.h"
#include "model/ZivMovieScripts.h"
#include "platform/MultiByte.h"
#include "platform/StringTable.h"
#include "swf/SwfActionCodes.h"

#include <cstring>

namespace {

// The longest record an action carries: its length is 16 bits.
constexpr int kMaxRecordLength = 0xFFFF;

} // namespace

// ---------------------------------------------------------------------------
// What both passes share: the generators' state and their errors

int CExportSwf::EncodedStringLength(LPCTSTR text, int stringVersion)
{
    if (!text)
        return 0;
    size_t left = std::strlen(text);
    if (stringVersion <= 5)
        return static_cast<int>(left);
    std::string out;
    while (left > 0) {
        int length = 0;
        AppendUtf8(out, DecodeChar(text, left, &length));
        if (length <= 0)
            length = 1;
        text += length;
        left -= static_cast<size_t>(length) < left ? static_cast<size_t>(length) : left;
    }
    return static_cast<int>(out.size());
}

void CExportSwf::ReportGenerationError(const CString& message, int line)
{
    if (m_bGenerationError)
        return;
    m_bGenerationError = TRUE;
    m_nGenerationErrorLine = line > 0 ? line : m_nGenerationLine;
    m_strGenerationError = message;
}

void CExportSwf::ClearGenerationError()
{
    m_bGenerationError = FALSE;
    m_nGenerationErrorLine = 0;
    m_strGenerationError.Empty();
}

int CExportSwf::FindPooledString(const CString& text)
{
    if (!m_pDoc)
        return -1;
    const CStringArray& pool = m_pDoc->m_PoolStrings;
    const int size = pool.GetSize();
    const auto rebuild = [&] {
        m_PoolIndex.clear();
        m_nPoolIndexed = 0;
        m_LastPoolIndexed.Empty();
    };
    if (m_nPoolIndexed > size || (m_nPoolIndexed > 0 && pool[m_nPoolIndexed - 1] != m_LastPoolIndexed))
        rebuild();
    for (; m_nPoolIndexed < size; ++m_nPoolIndexed) {
        const CString& entry = pool[m_nPoolIndexed];
        m_PoolIndex.emplace(std::string(entry.GetString(), static_cast<size_t>(entry.GetLength())), m_nPoolIndexed);
        m_LastPoolIndexed = entry;
    }
    const auto it = m_PoolIndex.find(std::string(text.GetString(), static_cast<size_t>(text.GetLength())));
    if (it == m_PoolIndex.end())
        return -1;
    if (it->second < size && pool[it->second] == text)
        return it->second;
    // The pool changed under the map: look the slow way once and start over.
    rebuild();
    return m_pDoc->FindPoolString(text);
}

void CExportSwf::ResetActionState(int version)
{
    m_KeepValue = 0;
    m_ValueRegister = -1;
    m_LowerCaseStrings = 0;
    m_InWith = 0;
    m_Swf6OrLater = version >= 6;
    m_nGenerationLine = 0;
    ClearGenerationError();
}

namespace {

// Messages of the faults that code generation finds.
constexpr UINT kIdStringTooLong = 43500;   // "string constant too long ..."
constexpr UINT kIdBranchTooFar = 43501;    // "code too long for a jump ..."

CString GenerationMessage(UINT id, const char* fallback)
{
    return AfxLoadStringOr(id, fallback);
}

} // namespace

// ---------------------------------------------------------------------------
// CExportSwf0: pushes

// A string longer than a push can hold is a generation error: nothing is
// written (a wrapped length would corrupt every action after it).
void CExportSwf0::PushStringLiteral(LPCTSTR text)
{
    const int length = GetStringLength(text);
    if (length > kMaxPushedString) {
        ReportGenerationError(GenerationMessage(kIdStringTooLong,
                                                "string constant too long (more than 65533 bytes)"));
        return;
    }
    WriteU8(kActionPush);
    WriteU16(length + 2);
    WriteU8(kPushString);
    WriteString(text, TRUE);
}

void CExportSwf0::PushString(const CString& text) { PushStringLiteral(text); }

// A string of the pool is pushed by its index while the pool is in use and
// the index fits one byte; any other string is pushed inline.
void CExportSwf0::PushPoolStringLiteral(LPCTSTR text)
{
    const int index = m_pDoc && m_pDoc->m_bPoolInUse ? FindPooledString(text ? text : "") : -1;
    if (index < 0 || index > 255) {
        PushStringLiteral(text);
        return;
    }
    WriteU8(kActionPush);
    WriteU16(2);
    WriteU8(kPushConstant8);
    WriteU8(index);
}

void CExportSwf0::PushPoolString(const CString& text) { PushPoolStringLiteral(text); }

void CExportSwf0::PushInteger(int value)
{
    WriteU8(kActionPush);
    WriteU16(5);
    WriteU8(kPushInteger);
    WriteU32(static_cast<DWORD>(value));
}

void CExportSwf0::PushFloatHighWord(int value)
{
    WriteU8(kActionPush);
    WriteU16(5);
    WriteU8(kPushFloat);
    WriteU16(0);
    WriteU16(value & 0xFFFF);
}

void CExportSwf0::PushBoolean(BOOL bValue)
{
    WriteU8(kActionPush);
    WriteU16(2);
    WriteU8(kPushBoolean);
    WriteU8(bValue ? 1 : 0);
}

// The SWF double: the high 32 bits of the little-endian form first.
void CExportSwf0::PushDouble(double value)
{
    BYTE bytes[8];
    std::memcpy(bytes, &value, sizeof bytes);
    WriteU8(kActionPush);
    WriteU16(9);
    WriteU8(kPushDouble);
    for (int i : {4, 5, 6, 7, 0, 1, 2, 3})
        WriteU8(bytes[i]);
}

void CExportSwf0::PushNull()
{
    WriteU8(kActionPush);
    WriteU16(1);
    WriteU8(kPushNull);
}

void CExportSwf0::PushUndefined()
{
    WriteU8(kActionPush);
    WriteU16(1);
    WriteU8(kPushUndefined);
}

void CExportSwf0::PushZero()
{
    WriteU8(kActionPush);
    WriteU16(9);
    WriteU8(kPushDouble);
    for (int i = 0; i < 8; ++i)
        WriteU8(0);
}

void CExportSwf0::PushRegister(int reg)
{
    WriteU8(kActionPush);
    WriteU16(2);
    WriteU8(kPushRegister);
    WriteU8(reg & 0xFF);
}

void CExportSwf0::WriteStoreRegister(int reg)
{
    WriteU8(kActionStoreRegister);
    WriteU16(1);
    WriteU8(reg & 0xFF);
}

// ---------------------------------------------------------------------------
// CExportSwf0: fixed actions, the constant pool and branches

void CExportSwf0::WriteGetUrl2LoadTarget()
{
    WriteU8(kActionGetUrl2);
    WriteU16(1);
    WriteU8(0x40);
}

void CExportSwf0::WriteSetVariable() { WriteU8(kActionSetVariable); }

void CExportSwf0::WriteActionSetTarget(LPCTSTR target)
{
    const int length = GetStringLength(target) + 1;
    if (length > kMaxRecordLength) {
        ReportGenerationError(GenerationMessage(kIdStringTooLong,
                                                "string constant too long (more than 65533 bytes)"));
        return;
    }
    WriteU8(kActionSetTarget);
    WriteU16(length);
    WriteString(target, TRUE);
}

void CExportSwf0::WriteActionConstantPool()
{
    if (!m_pDoc || !m_pDoc->m_bPoolInUse)
        return;
    CStringArray& pool = m_pDoc->m_PoolStrings;
    // Keep the strings that fit the record; the rest go out inline.
    int length = 2;
    int count = 0;
    for (; count < pool.GetSize(); ++count) {
        const int size = GetStringLength(pool[count]) + 1;
        if (length + size > kMaxRecordLength)
            break;
        length += size;
    }
    if (count < pool.GetSize())
        pool.SetSize(count);
    WriteU8(kActionConstantPool);
    WriteU16(length);
    WriteU16(pool.GetSize());
    for (int i = 0; i < pool.GetSize(); ++i)
        WriteString(pool[i], TRUE);
}

void CExportSwf0::ClearConstantPool()
{
    if (!m_pDoc)
        return;
    m_pDoc->m_PoolStrings.RemoveAll();
    m_pDoc->m_bPoolInUse = 0;
}

void CExportSwf0::BeginDoAction()
{
    Flush(FALSE);
    m_nScriptTagStart = GetFilePosition();
    BeginTag(12);
}

void CExportSwf0::EndActions()
{
    WriteU8(0);
    EndTag(FALSE);
    if (m_nScriptTagStart >= 0)
        m_nScriptBytes += GetFilePosition() - m_nScriptTagStart;
    m_nScriptTagStart = -1;
}

void CExportSwf0::WriteAction(int code) { WriteU8(code & 0x7F); }

void CExportSwf0::WriteActionU16(int code, std::initializer_list<int> values)
{
    WriteU8(code | 0x80);
    WriteU16(static_cast<int>(values.size()) * 2);
    for (int value : values)
        WriteU16(value & 0xFFFF);
}

int CExportSwf0::WriteBranch(int code)
{
    WriteU8(code | 0x80);
    WriteU16(2);
    const int position = m_nWritePos;
    WriteU16(0);
    return position;
}

namespace {

BOOL BranchFits(int offset) { return offset >= -32768 && offset <= 32767; }

} // namespace

BOOL CExportSwf0::PatchBranch(int position)
{
    if (position < 0 || position + 2 > m_nWritePos)
        return TRUE;
    // Counted from the end of the branch action, which is its offset field's end.
    const int offset = m_nWritePos - (position + 2);
    if (!BranchFits(offset)) {
        ReportGenerationError(GenerationMessage(kIdBranchTooFar,
                                                "code too long for a jump (more than 32767 bytes)"));
        return FALSE;
    }
    SaveAndSeek(position);
    WriteS16(offset);
    RestorePosition();
    return TRUE;
}

BOOL CExportSwf0::WriteBranchTo(int code, int target)
{
    const int offset = target - (m_nWritePos + 5);
    if (!BranchFits(offset)) {
        ReportGenerationError(GenerationMessage(kIdBranchTooFar,
                                                "code too long for a jump (more than 32767 bytes)"));
        return FALSE;
    }
    WriteU8(code | 0x80);
    WriteU16(2);
    WriteS16(offset);
    return TRUE;
}

void CExportSwf0::PatchActionLength(BOOL bLast)
{
    if (m_nActionMark < 0 || m_nActionMark + 2 > m_nWritePos)
        return;
    const int length = bLast ? 0 : m_nWritePos - m_nActionMark;
    SaveAndSeek(m_nActionMark);
    WriteU16(length);
    RestorePosition();
}

// --- the collecting pass --------------------------------------------------------------

void CExportSwf1stPass::PushPoolStringLiteral(LPCTSTR text)
{
    // A script that holds an #include keeps no pool (script/as12/GenEvents.cpp).
    if (!m_pDoc || QxInlinePoolStrings())
        return;
    const CString value = text ? text : "";
    if (FindPooledString(value) >= 0)
        m_pDoc->m_bPoolInUse = 1;
    else
        m_pDoc->m_PoolStrings.Add(value);
}

void CExportSwf1stPass::PushPoolString(const CString& text) { PushPoolStringLiteral(text); }

int CExportSwf1stPass::GetStringLength(LPCTSTR text) const { return EncodedStringLength(text, m_nStringVersion); }
