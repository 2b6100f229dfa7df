// ActionScript 1/2 records written by the writer: the pushes of every value
// kind, the constant pool of a block of actions, a few fixed actions and the
// branches whose offsets are patched once their target is written.
#include "swf/ExportSwf.h"

#include "app/ZivDoc.h"

#include <cstring>

namespace {

constexpr int kActionPush = 0x96;
constexpr int kActionConstantPool = 0x88;
constexpr int kActionSetTarget = 0x8B;
constexpr int kActionGetUrl2 = 0x9A;
constexpr int kActionSetVariable = 0x1D;

constexpr int kPushString = 0;
constexpr int kPushFloat = 1;
constexpr int kPushNull = 2;
constexpr int kPushUndefined = 3;
constexpr int kPushBoolean = 5;
constexpr int kPushDouble = 6;
constexpr int kPushInteger = 7;
constexpr int kPushConstant8 = 8;

} // namespace

void CExportSwf0::PushStringLiteral(LPCTSTR text)
{
    const int length = GetStringLength(text);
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
    const int index = m_pDoc && m_pDoc->m_bPoolInUse ? m_pDoc->FindPoolString(text ? text : "") : -1;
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
void CExportSwf0::PushDouble(float value)
{
    const double wide = value;
    BYTE bytes[8];
    std::memcpy(bytes, &wide, sizeof bytes);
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

void CExportSwf0::WriteGetUrl2LoadTarget()
{
    WriteU8(kActionGetUrl2);
    WriteU16(1);
    WriteU8(0x40);
}

void CExportSwf0::WriteSetVariable() { WriteU8(kActionSetVariable); }

void CExportSwf0::WriteActionSetTarget(LPCTSTR target)
{
    WriteU8(kActionSetTarget);
    WriteU16(GetStringLength(target) + 1);
    WriteString(target, TRUE);
}

void CExportSwf0::WriteActionConstantPool()
{
    if (!m_pDoc || !m_pDoc->m_bPoolInUse)
        return;
    const CStringArray& pool = m_pDoc->m_PoolStrings;
    int length = 2;
    for (int i = 0; i < pool.GetSize(); ++i)
        length += GetStringLength(pool[i]) + 1;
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

void CExportSwf0::PatchBranch(int position)
{
    if (position < 0 || position + 2 > m_nWritePos)
        return;
    const int offset = m_nWritePos - (position + 2);
    SaveAndSeek(position);
    WriteS16(offset);
    RestorePosition();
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
    if (!m_pDoc)
        return;
    const CString value = text ? text : "";
    if (m_pDoc->FindPoolString(value) >= 0)
        m_pDoc->m_bPoolInUse = 1;
    else
        m_pDoc->m_PoolStrings.Add(value);
}

void CExportSwf1stPass::PushPoolString(const CString& text) { PushPoolStringLiteral(text); }
