// The translator of action byte code into script text (see the header).
#include "import/swf/ActionTranslator.h"

#include "platform/MultiByte.h"
#include "swf/SwfActionCodes.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Function and with bodies inside one another deeper than this are skipped:
// each level is a recursion of the translator.
constexpr int kMaxNesting = 32;

// The names of the properties by their index.
const char* const kPropertyNames[] = {
    "_x",          "_y",      "_xscale",  "_yscale",      "_currentframe", "_totalframes",
    "_alpha",      "_visible", "_width",  "_height",      "_rotation",     "_target",
    "_framesloaded", "_name", "_droptarget", "_url",      "_highquality",  "_focusrect",
    "_soundbuftime", "_quality", "_xmouse", "_ymouse",
};

// The names of the actions that have no text of their own, for the comment
// and the report line that stand for them.
const char* UntranslatedName(int code)
{
    switch (code) {
    case kActionStringLess: return "StringLess";
    case kActionThrow: return "Throw";
    case kActionCastOp: return "CastOp";
    case kActionImplementsOp: return "ImplementsOp";
    case kActionRandomNumber: return "RandomNumber";
    case kActionMBStringLength: return "MBStringLength";
    case kActionCharToAscii: return "CharToAscii";
    case kActionAsciiToChar: return "AsciiToChar";
    case kActionMBStringExtract: return "MBStringExtract";
    case kActionMBCharToAscii: return "MBCharToAscii";
    case kActionMBAsciiToChar: return "MBAsciiToChar";
    case kActionToNumber: return "ToNumber";
    case kActionToString: return "ToString";
    case kActionPushDuplicate: return "PushDuplicate";
    case kActionStackSwap: return "StackSwap";
    case kActionInstanceOf: return "InstanceOf";
    case kActionStrictEquals: return "StrictEquals";
    case kActionStringGreater: return "StringGreater";
    case kActionExtends: return "Extends";
    case kActionGoToLabel: return "GoToLabel";
    case kActionWaitForFrame2: return "WaitForFrame2";
    case kActionDefineFunction2: return "DefineFunction2";
    case kActionTry: return "Try";
    case kActionCall: return "Call";
    default: return nullptr;
    }
}

bool StartsAndEndsWith(const CString& text, char first, char last)
{
    return text.GetLength() >= 2 && text[0] == first && text[text.GetLength() - 1] == last;
}

// A text that is not empty and begins and ends with a double quote loses
// both (a lone quote character stays).
CString StripQuotes(const CString& text)
{
    return StartsAndEndsWith(text, '"', '"') ? text.Mid(1, text.GetLength() - 2) : text;
}

// Only the first and last characters are looked at: "(a) + (b)" becomes
// "a) + (b".
CString StripParentheses(const CString& text)
{
    return StartsAndEndsWith(text, '(', ')') ? text.Mid(1, text.GetLength() - 2) : text;
}

// A string value as a literal of the script: quoted, with the characters
// that would end or break the literal escaped.
CString QuoteString(const CString& text)
{
    CString out("\"");
    for (int i = 0; i < text.GetLength(); ++i) {
        const auto ch = static_cast<unsigned char>(text[i]);
        switch (ch) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (ch < 0x20)
                out.AppendFormat("\\x%02X", ch);
            else
                out += static_cast<char>(ch);
        }
    }
    out += '"';
    return out;
}

// The value of a number text written by the pushes ("3", "2.50000000",
// "-1e-09"), when the whole text is one.
bool NumberOfText(const CString& text, double& value)
{
    if (text.IsEmpty())
        return false;
    const char* start = text.GetString();
    char* end = nullptr;
    value = std::strtod(start, &end);
    return end != start && *end == 0 && std::isfinite(value);
}

// The integer a text stands for when it is a number with no fraction
// ("3", "3.00000000").
bool IntegralText(const CString& text, long& value)
{
    double number = 0;
    if (!NumberOfText(text, number) || number != std::floor(number) || std::fabs(number) > 2147483647.0)
        return false;
    value = static_cast<long>(number);
    return true;
}

// The count of a call's arguments: the integer of a number text, else the
// leading decimal integer of the text (0 when it has none).
long ArgumentCount(const CString& text)
{
    long count = 0;
    if (IntegralText(text, count))
        return count;
    return std::strtol(text.GetString(), nullptr, 10);
}

// The property name of an index text; empty for an index outside 0 to 21.
CString PropertyName(const CString& index)
{
    long value = -1;
    if (!IntegralText(index, value) || value < 0 || value > 21)
        return CString();
    return kPropertyNames[value];
}

// The shortest text that reads back as the same number.
CString ShortestNumberText(double value, int maximumDigits, bool single)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Infinity" : "Infinity";
    char buffer[64];
    for (int digits = 1; digits <= maximumDigits; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
        const double back = single ? static_cast<double>(std::strtof(buffer, nullptr)) : std::strtod(buffer, nullptr);
        if (back == value)
            break;
    }
    return buffer;
}

CString FloatText(float value) { return ShortestNumberText(value, 9, true); }

// A double with 8 decimals ("2.50000000", "-1.00000000"), or, when that text
// would not read back as the same value, its shortest exact form.
CString DoubleText(double value)
{
    if (std::isfinite(value)) {
        char buffer[400];
        std::snprintf(buffer, sizeof buffer, "%#.8f", value);
        if (std::strlen(buffer) <= 31 && std::strtod(buffer, nullptr) == value)
            return buffer;
    }
    return ShortestNumberText(value, 17, false);
}

// The text of a member name after an object: o[m] for a number, o.m for a
// name given as a string, o[m] for an expression.
CString MemberText(const CString& object, CString member)
{
    const bool quoted = StartsAndEndsWith(member, '"', '"');
    member = StripQuotes(member);
    member.TrimLeft(' ');
    bool numeric = true;
    for (int i = 0; i < member.GetLength(); ++i)
        if (!(member[i] >= '0' && member[i] <= '9') && member[i] != '.')
            numeric = false;
    if (numeric && member.Find('.') >= 0) {
        // A whole number pushed as a double ("1.00000000") indexes as 1.
        long index = 0;
        if (IntegralText(member, index))
            member.Format("%ld", index);
    }
    const CString target = StripQuotes(object);
    if (numeric)
        return target + "[" + member + "]";
    if (quoted)
        return target.IsEmpty() ? member : target + "." + member;
    return target + "[" + member + "]";
}

} // namespace

void CSwfActionTranslator::ResetTimeline()
{
    m_lastActionCode = 0;
    m_scriptText.Empty();
    m_lastLine.Empty();
    m_scriptIndent = 0;
}

size_t CSwfActionTranslator::TranslateActions(const BYTE* data, size_t size)
{
    m_data = data;
    m_size = data ? size : 0;
    m_position = 0;
    m_recordEnd = m_size;
    m_nesting = 0;
    const size_t floor = m_braceFloor;
    m_braceFloor = m_endBraces.size();
    while (TranslateNextAction()) {
    }
    CloseBlocksDownTo(m_braceFloor);
    m_braceFloor = floor;
    const size_t used = m_position;
    m_data = nullptr;
    m_size = m_position = m_recordEnd = 0;
    return used;
}

bool CSwfActionTranslator::TranslateNextAction()
{
    CloseEndedBlocks();
    if (m_position >= m_size)
        return false;
    const int code = m_data[m_position++];
    if (code == kActionEnd)
        return false;
    size_t length = 0;
    if (code >= 0x80) {
        if (m_position + 2 > m_size) {
            Report("The actions end inside an action record; the rest of the list is not translated");
            m_position = m_size;
            return false;
        }
        length = m_data[m_position] | (m_data[m_position + 1] << 8);
        m_position += 2;
    }
    const size_t payloadEnd = m_position + length;
    if (payloadEnd > m_size) {
        Report("The actions end inside an action record; the rest of the list is not translated");
        m_position = m_size;
        return false;
    }
    m_recordEnd = payloadEnd;
    TranslateAction(code, length);
    // The next record starts after the payload, whatever the action read of
    // it; with and function bodies that follow the payload are read already.
    if (m_position < payloadEnd)
        m_position = payloadEnd;
    m_recordEnd = m_size;
    return true;
}

void CSwfActionTranslator::TranslateBlock(size_t size)
{
    const size_t end = m_position + size < m_size ? m_position + size : m_size;
    if (m_nesting >= kMaxNesting) {
        AppendLine("// untranslated: functions or with blocks nested too deeply", false);
        Report("Actions nested too deeply were not translated");
        m_position = end;
        return;
    }
    ++m_nesting;
    const size_t floor = m_braceFloor;
    m_braceFloor = m_endBraces.size();
    const size_t recordEnd = m_recordEnd;
    m_recordEnd = m_size;
    while (m_position < end && TranslateNextAction()) {
    }
    CloseEndedBlocks();
    CloseBlocksDownTo(m_braceFloor);
    m_recordEnd = recordEnd;
    m_braceFloor = floor;
    --m_nesting;
}

void CSwfActionTranslator::TranslateAction(int code, size_t length)
{
    m_frameChanged = true;
    const size_t payloadEnd = m_position + length;

    const char* binary = nullptr;
    switch (code) {
    case kActionAdd: case kActionAdd2: binary = " + "; break;
    case kActionSubtract: binary = " - "; break;
    case kActionMultiply: binary = " * "; break;
    case kActionDivide: binary = " / "; break;
    case kActionModulo: binary = " % "; break;
    case kActionEquals: case kActionStringEquals: case kActionEquals2: binary = " == "; break;
    case kActionLess: case kActionLess2: binary = " < "; break;
    case kActionGreater: binary = " > "; break;
    case kActionAnd: binary = " && "; break;
    case kActionOr: binary = " || "; break;
    case kActionBitAnd: binary = " & "; break;
    case kActionBitOr: binary = " | "; break;
    case kActionBitXor: binary = " ^ "; break;
    case kActionBitLShift: binary = " << "; break;
    case kActionBitRShift: binary = " >> "; break;
    case kActionBitURShift: binary = " >>> "; break;
    default: break;
    }
    if (binary) {
        const CString b = PopString();
        const CString a = PopString();
        PushString("(" + a + binary + b + ")");
        m_lastActionCode = code;
        return;
    }

    switch (code) {
    // --- statements without operands
    case kActionNextFrame: AppendLine("nextFrame()", true); break;
    case kActionPreviousFrame: AppendLine("prevFrame()", true); break;
    case kActionStop: AppendLine("stop()", true); break;
    case kActionToggleQuality: AppendLine("toggleQuality()", true); break;
    case kActionStopSounds: AppendLine("stopSounds()", true); break;
    case kActionEndDrag: AppendLine("StopDragMovie()", true); break;
    case kActionPlay:
        // A goto followed by play is one call that goes and plays.
        if (m_lastLine.Left(12) == "gotoAndStop(") {
            // The last line holds it: the search from the end is short.
            const size_t at = m_scriptText.str().rfind("gotoAndStop(");
            if (at != std::string::npos)
                for (int i = 0; i < 4; ++i)
                    m_scriptText.SetAt(static_cast<int>(at) + 7 + i, "Play"[i]);
        } else {
            AppendLine("play()", true);
        }
        break;

    // --- other expressions
    case kActionNot: {
        const CString a = PopString();
        PushString(a.IsEmpty() ? CString("!") : "!(" + StripParentheses(a) + ")");
        break;
    }
    case kActionStringAdd: {
        const CString b = PopString();
        const CString a = PopString();
        PushString(a + b);
        break;
    }
    case kActionStringLength: PushString("Length(" + PopString() + ")"); break;
    case kActionStringExtract: {
        const CString count = PopString();
        const CString index = PopString();
        const CString text = PopString();
        PushString("Substring(" + text + ", " + index + ", " + count + ")");
        break;
    }
    case kActionToInteger: PushString("Int(" + PopString() + ")"); break;
    case kActionGetVariable: {
        const CString a = PopString();
        if (a.IsEmpty())
            PushString(a);
        else if (StartsAndEndsWith(a, '"', '"'))
            PushString(StripQuotes(a));
        else
            PushString("eval(" + StripParentheses(a) + ")");
        break;
    }
    case kActionGetTime: PushString("getTimer()"); break;
    case kActionTypeOf: PushString("typeof " + PopString()); break;
    case kActionIncrement: PushString(PopString() + "++"); break;
    case kActionDecrement: PushString(PopString() + "--"); break;
    case kActionDelete:
    case kActionDelete2: PushString("delete " + StripQuotes(PopString())); break;
    case kActionGetProperty: {
        const CString name = PropertyName(StripQuotes(PopString()));
        const CString target = StripQuotes(PopString());
        PushString(target.IsEmpty() ? name : target + "." + name);
        break;
    }
    case kActionGetMember: {
        const CString member = PopString();
        const CString object = PopString();
        PushString(MemberText(object, member));
        break;
    }

    // --- statements built from operands
    case kActionPop: AppendLine(PopString(), true); break;
    case kActionSetVariable: {
        CString value = PopString();
        const CString name = StripQuotes(PopString());
        if (m_lastActionCode == kActionStoreRegister) {
            PushString(value);
            break;
        }
        if (value == name + "++" || value == "++" + name || value == name + "--" || value == "--" + name)
            AppendLine(value, true);
        else
            AppendLine(name + " = " + StripParentheses(value), true);
        break;
    }
    case kActionSetTarget2: AppendLine("SetTargetExpression(" + StripParentheses(PopString()) + ")", true); break;
    case kActionSetProperty: {
        const CString value = StripParentheses(PopString());
        const CString name = PropertyName(StripQuotes(PopString()));
        const CString target = StripQuotes(PopString());
        AppendLine((target.IsEmpty() ? name : target + "." + name) + " = " + value, true);
        break;
    }
    case kActionSetMember: {
        const CString value = StripParentheses(PopString());
        const CString member = PopString();
        const CString object = PopString();
        AppendLine(MemberText(object, member) + " = " + value, true);
        break;
    }
    case kActionCloneSprite: {
        const CString depth = PopString();
        const CString target = PopString();
        const CString source = PopString();
        AppendLine("Duplicate(" + source + ", " + target + ", " + depth + ")", true);
        break;
    }
    case kActionRemoveSprite: AppendLine("RemoveClip(" + PopString() + ")", true); break;
    case kActionTrace: AppendLine("Trace(" + PopString() + ")", true); break;
    case kActionStartDrag: {
        const CString target = PopString();
        const CString lock = PopString();
        const CString constrain = PopString();
        CString text = "startDragMovie(" + target + ", " + lock + ", " + constrain;
        // The rectangle follows a constrain flag pushed as a number or as
        // true.
        if (constrain == "true" || ArgumentCount(constrain) > 0)
            for (int i = 0; i < 4; ++i)
                text += ", " + PopString();
        AppendLine(text + ")", true);
        break;
    }
    case kActionDefineLocal: {
        const CString value = PopString();
        const CString name = StripQuotes(PopString());
        AppendLine("var " + name + " = " + value, true);
        break;
    }
    case kActionDefineLocal2: AppendLine("var " + StripQuotes(PopString()), true); break;
    case kActionReturn:
        if (IsStackEmpty())
            AppendLine("return", true);
        else
            AppendLine("return " + PopString(), true);
        break;

    // --- calls and constructors
    case kActionCallFunction: {
        const CString name = StripQuotes(PopString());
        PushString(name + "(" + PopArguments() + ")");
        break;
    }
    case kActionCallMethod: {
        const CString method = StripQuotes(PopString());
        const CString object = StripQuotes(PopString());
        const CString arguments = PopArguments();
        PushString(method.IsEmpty() ? object + "(" + arguments + ")" : object + "." + method + "(" + arguments + ")");
        break;
    }
    case kActionNewMethod: {
        const CString method = StripQuotes(PopString());
        PushString(method + "(" + PopArguments() + ")");
        break;
    }
    case kActionNewObject: {
        const CString name = StripQuotes(PopString());
        PushString("new " + name + "(" + PopArguments() + ")");
        break;
    }
    // Literals: new Array(3) would be an array of three empty places, and
    // an object's values come with their names.
    case kActionInitArray: PushString("[" + PopArguments() + "]"); break;
    case kActionInitObject: {
        long count = ArgumentCount(PopString());
        if (count > static_cast<long>(m_stringStack.size() / 2))
            count = static_cast<long>(m_stringStack.size() / 2);
        CString text;
        for (long i = 0; i < count; ++i) {
            const CString value = StripParentheses(PopString());
            const CString name = StripQuotes(PopString());
            // The pairs are pushed in the order they are written.
            text = name + ": " + value + (i ? ", " : "") + text;
        }
        PushString("{" + text + "}");
        break;
    }

    // --- operands that are dropped
    case kActionTargetPath:
    case kActionEnumerate:
    case kActionEnumerate2: PopString(); break;
    case kActionStoreRegister:
        // The stored value stays on the stack, where a later push of the
        // register expects it.
        break;

    // --- records with a payload
    case kActionGotoFrame: {
        CString line;
        line.Format("gotoAndStop(%d)", ReadWord() + 1);
        AppendLine(line, true);
        break;
    }
    case kActionGetUrl: {
        CString url, target;
        ReadString(url);
        ReadString(target);
        AppendLine("getUrl(" + QuoteString(url) + "," + QuoteString(target) + ")", true);
        break;
    }
    case kActionWaitForFrame: {
        const int frame = ReadWord();
        const int skip = ReadByte();
        CString line;
        line.Format("waitForFrame(%d, %d)", frame, skip);
        AppendLine(line, true);
        break;
    }
    case kActionSetTarget: {
        CString name;
        ReadString(name);
        // Quoted, so that any target path ("/", "../clip") is a literal.
        AppendLine("setTarget(" + QuoteString(name) + ")", true);
        break;
    }
    case kActionGetUrl2: {
        const int flags = ReadByte();
        const CString target = PopString();
        const CString url = PopString();
        CString text = "getUrl(" + url + "," + target;
        if (flags & 2)
            text += ",\"POST\"";
        else if (flags & 1)
            text += ",\"GET\"";
        AppendLine(text + ")", true);
        break;
    }
    case kActionGotoFrame2: {
        const int flags = ReadByte();
        if (flags > 1)
            ReadWord();   // the scene bias
        const CString frame = StripParentheses(PopString());
        AppendLine(((flags == 1 || flags == 3) ? "gotoAndPlay(" : "gotoAndStop(") + frame + ")", true);
        break;
    }
    case kActionConstantPool: {
        // The whole 16-bit count, as many strings as the record holds.
        const int count = ReadWord();
        m_constantPool.clear();
        CString text;
        for (int i = 0; i < count && ReadString(text); ++i)
            m_constantPool.push_back(text);
        break;
    }
    case kActionPush: PushValues(); break;

    // --- blocks and control flow
    case kActionIf: {
        const auto offset = static_cast<int16_t>(ReadWord());
        CString condition = PopString();
        if (!condition.IsEmpty() && condition[0] == '!')
            condition = condition.Mid(1);
        condition = StripParentheses(condition);
        const long textPosition = m_scriptText.GetLength() + (m_scriptIndent > 0 ? m_scriptIndent : 0) +
                                  (m_scriptText.IsEmpty() ? 0 : 2);
        AppendLine("if (" + condition + ") {", false);
        if (offset != 0) {
            Indent();
            PushEndBrace(static_cast<long>(payloadEnd) + offset, textPosition,
                         static_cast<long>(payloadEnd - length) - 3);
        } else {
            // A branch to the next record either way: an empty block.
            AppendLine("}", false);
        }
        break;
    }
    case kActionJump: {
        const auto offset = static_cast<int16_t>(ReadWord());
        const long here = static_cast<long>(payloadEnd);
        if (m_endBraces.size() <= m_braceFloor || here != GetEndBracePos() || offset == 0)
            break;
        const long target = here + offset;
        if (offset > 0) {
            // A jump to the end of a loop that holds this block is a break;
            // any other forward jump at a block's end skips an else part.
            if (m_endBraces.size() >= m_braceFloor + 2 && target == GetOuterEndBracePos() &&
                IsLoopEnd(target, m_endBraces[m_endBraces.size() - 2].openPosition)) {
                AppendLine("break", true);
            } else {
                CloseBlock();
                AppendLine("else {", false);
                Indent();
                PushEndBrace(target, 0, -1);
            }
        } else {
            // A jump back to before the block's if: the if is a loop. The
            // block's own if becomes the while.
            const CEndBrace& brace = m_endBraces.back();
            const int t = static_cast<int>(brace.textPosition);
            if (brace.openPosition >= 0 && target <= brace.openPosition && t >= 0 &&
                t + 1 < m_scriptText.GetLength() && (m_scriptText[t] == 'i' || m_scriptText[t] == 'I') &&
                (m_scriptText[t + 1] == 'f' || m_scriptText[t + 1] == 'F')) {
                m_scriptText.Delete(t, 2);
                m_scriptText.Insert(t, "while");
            }
        }
        break;
    }
    case kActionWith: {
        const int size = ReadWord();
        const CString object = StripParentheses(PopString());
        AppendLine("with (" + object + ") {", false);
        Indent();
        PushEndBrace(static_cast<long>(payloadEnd) + size, 0, -1);
        m_position = payloadEnd;
        TranslateBlock(static_cast<size_t>(size));
        break;
    }
    case kActionDefineFunction: {
        CString name;
        ReadString(name);
        const int count = ReadWord();
        CString header = "function " + name + "(";
        CString parameter;
        for (int i = 0; i < count && ReadString(parameter); ++i)
            header += (i ? ", " : "") + StripParentheses(parameter);
        header += ") {";
        const int bodySize = ReadWord();
        m_position = payloadEnd;

        // The outer text waits aside, moved, not copied.
        CString outer = std::move(m_scriptText);
        m_scriptText.Empty();
        m_lastLine.Empty();
        Indent();
        TranslateBlock(static_cast<size_t>(bodySize));
        if (!m_scriptText.IsEmpty())
            header += "\r\n" + m_scriptText;
        m_scriptIndent -= 3;
        header += "\r\n" + CString(' ', m_scriptIndent > 0 ? m_scriptIndent : 0) + "}";
        m_scriptText = std::move(outer);
        if (IsStackEmpty())
            AppendLine(header, false);
        else
            PushString(header);
        break;
    }

    default:
        Untranslated(code, payloadEnd);
        break;
    }
    m_lastActionCode = code;
}

void CSwfActionTranslator::PushValues()
{
    while (m_position < m_recordEnd) {
        const int type = ReadByte();
        switch (type) {
        case kPushString: {
            CString text;
            if (!ReadString(text))
                return;
            PushLiteral(QuoteString(text));
            break;
        }
        case kPushFloat: {
            if (!CanRead(4))
                return;
            const DWORD bits = ReadDWord();
            float value = 0;
            std::memcpy(&value, &bits, sizeof value);
            PushString(FloatText(value));
            break;
        }
        case kPushNull: PushString("null"); break;
        case kPushUndefined: PushString("undefined"); break;
        case kPushRegister:
            // The value is on the stack already (see StoreRegister).
            ReadByte();
            break;
        case kPushBoolean: PushString(ReadByte() ? "true" : "false"); break;
        case kPushDouble: {
            if (!CanRead(8))
                return;
            const uint64_t high = ReadDWord();
            const uint64_t low = ReadDWord();
            const uint64_t bits = high << 32 | low;
            double value = 0;
            std::memcpy(&value, &bits, sizeof value);
            PushString(DoubleText(value));
            break;
        }
        case kPushInteger: {
            if (!CanRead(4))
                return;
            CString text;
            text.Format("%d", static_cast<int32_t>(ReadDWord()));
            PushString(text);
            break;
        }
        case kPushConstant8:
            if (!CanRead(1))
                return;
            PushString(GetConstant(static_cast<size_t>(ReadByte())));
            break;
        case kPushConstant16:
            if (!CanRead(2))
                return;
            PushString(GetConstant(static_cast<size_t>(ReadWord())));
            break;
        default: {
            // The values after a type of no known size cannot be found.
            CString line;
            line.Format("A push of an unknown value type (%d) was not translated", type);
            Report(line);
            m_position = m_recordEnd;
            return;
        }
        }
    }
}

void CSwfActionTranslator::Untranslated(int code, size_t payloadEnd)
{
    CString name = UntranslatedName(code);
    if (name.IsEmpty())
        name.Format("0x%02X", code);
    AppendLine("// untranslated action: " + name, false);
    Report("Action not translated: " + name);

    // The bodies that follow a function of registers and the blocks of a try
    // belong to it: they are skipped with it.
    size_t skip = 0;
    if (code == kActionDefineFunction2) {
        CString text;
        ReadString(text);
        const int parameters = ReadWord();
        ReadByte();   // register count
        ReadWord();   // flags
        for (int i = 0; i < parameters; ++i) {
            ReadByte();
            ReadString(text);
        }
        if (CanRead(2))
            skip = static_cast<size_t>(ReadWord());
    } else if (code == kActionTry) {
        ReadByte();
        if (CanRead(6)) {
            skip = static_cast<size_t>(ReadWord());
            skip += static_cast<size_t>(ReadWord());
            skip += static_cast<size_t>(ReadWord());
        }
    }
    m_position = payloadEnd + skip < m_size ? payloadEnd + skip : m_size;
}

// ---------------------------------------------------------------------------
// Reads inside the record being translated: past its end they give 0 and
// read nothing.

int CSwfActionTranslator::ReadByte()
{
    if (!CanRead(1)) {
        m_position = m_recordEnd;
        return 0;
    }
    return m_data[m_position++];
}

int CSwfActionTranslator::ReadWord()
{
    if (!CanRead(2)) {
        m_position = m_recordEnd;
        return 0;
    }
    const int value = m_data[m_position] | (m_data[m_position + 1] << 8);
    m_position += 2;
    return value;
}

DWORD CSwfActionTranslator::ReadDWord()
{
    if (!CanRead(4)) {
        m_position = m_recordEnd;
        return 0;
    }
    const DWORD value = static_cast<DWORD>(m_data[m_position]) | static_cast<DWORD>(m_data[m_position + 1]) << 8 |
                        static_cast<DWORD>(m_data[m_position + 2]) << 16 |
                        static_cast<DWORD>(m_data[m_position + 3]) << 24;
    m_position += 4;
    return value;
}

bool CSwfActionTranslator::ReadString(CString& text)
{
    text.Empty();
    if (m_position >= m_recordEnd)
        return false;
    const BYTE* start = m_data + m_position;
    const auto* zero = static_cast<const BYTE*>(std::memchr(start, 0, m_recordEnd - m_position));
    if (!zero) {
        m_position = m_recordEnd;
        return false;
    }
    const std::string_view bytes(reinterpret_cast<const char*>(start), static_cast<size_t>(zero - start));
    m_position += bytes.size() + 1;
    std::string converted;
    // Before version 6 the strings are in the Windows ANSI code page.
    if (m_version < 6 && CodePageToUtf8(1252, bytes, converted))
        text = CString(std::move(converted));
    else
        text = CString(bytes);
    return true;
}

// ---------------------------------------------------------------------------
// The script text and the open blocks.

void CSwfActionTranslator::AppendLine(const CString& text, bool semicolon)
{
    if (m_scriptIndent < 0)
        m_scriptIndent = 0;
    if (!m_scriptText.IsEmpty())
        m_scriptText += "\r\n";
    m_scriptText += CString(' ', m_scriptIndent);
    m_scriptText += text;
    if (semicolon)
        m_scriptText += ';';
    m_lastLine = text;
}

void CSwfActionTranslator::CloseBlock()
{
    m_scriptIndent -= 3;
    AppendLine("}", false);
    if (!m_endBraces.empty())
        m_endBraces.pop_back();
}

void CSwfActionTranslator::PushEndBrace(long endPosition, long textPosition, long openPosition)
{
    m_endBraces.push_back(CEndBrace{endPosition, textPosition, openPosition});
}

long CSwfActionTranslator::GetEndBracePos() const
{
    return m_endBraces.empty() ? 0 : m_endBraces.back().endPosition;
}

long CSwfActionTranslator::GetOuterEndBracePos() const
{
    return m_endBraces.size() < 2 ? 0 : m_endBraces[m_endBraces.size() - 2].endPosition;
}

bool CSwfActionTranslator::IsLoopEnd(long position, long openPosition) const
{
    // The last record of a loop jumps back to the condition before its if.
    if (position < 5 || static_cast<size_t>(position) > m_size || openPosition < 0)
        return false;
    const BYTE* jump = m_data + position - 5;
    if (jump[0] != kActionJump || jump[1] != 2 || jump[2] != 0)
        return false;
    const auto offset = static_cast<int16_t>(jump[3] | (jump[4] << 8));
    return offset < 0 && position + offset <= openPosition;
}

void CSwfActionTranslator::CloseEndedBlocks()
{
    while (m_endBraces.size() > m_braceFloor && m_endBraces.back().endPosition <= static_cast<long>(m_position))
        CloseBlock();
}

void CSwfActionTranslator::CloseBlocksDownTo(size_t count)
{
    if (m_endBraces.size() <= count)
        return;
    Report("A branch of the actions leads outside its action list; its block is closed where the list ends");
    while (m_endBraces.size() > count)
        CloseBlock();
}

void CSwfActionTranslator::Report(const CString& line)
{
    if (m_report)
        m_report(line);
}

// ---------------------------------------------------------------------------
// The operand stack.

void CSwfActionTranslator::PushString(const CString& text)
{
    if (text.GetLength() <= kMostExpression) {
        m_stringStack.push_back(text);
        return;
    }
    CString line;
    line.Format("An expression of %d characters is longer than %d; it was left out (undefined)", text.GetLength(),
                kMostExpression);
    Report(line);
    m_stringStack.push_back(CString("undefined"));
}

CString CSwfActionTranslator::PopString()
{
    if (m_stringStack.empty())
        return CString();
    CString top = std::move(m_stringStack.back());
    m_stringStack.pop_back();
    return top;
}

CString CSwfActionTranslator::GetConstant(size_t index) const
{
    // An index the pool does not hold reads as the player reads it.
    return index < m_constantPool.size() ? QuoteString(m_constantPool[index]) : CString("undefined");
}

CString CSwfActionTranslator::PopArguments()
{
    long count = ArgumentCount(PopString());
    if (count > static_cast<long>(m_stringStack.size()))
        count = static_cast<long>(m_stringStack.size());
    CString text;
    for (long i = 0; i < count; ++i)
        text += (i ? ", " : "") + StripParentheses(PopString());
    return text;
}
