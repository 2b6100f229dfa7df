// The card-driven operations of the by-character text effects: settings,
// parameter rows, the project record, the variable block, copies, and the
// engine lookup.
#include "effects/text/ByCharEffect.h"
#include "swf/SwfExportRun.h"

#include "common/Globals.h"
#include "common/RunReport.h"
#include "effects/MotionScriptEffect.h"
#include "model/Gradient.h"
#include "model/ModelHost.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "platform/UserFolders.h"
#include "swf/ExportSession.h"
#include "swf/ExportSwf.h"
#include "effects/MotionScriptParmList.h"
#include "effects/Parameter.h"
#include "file/ZivTagStream.h"
#include "platform/StringTable.h"
#include "platform/SystemPath.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

IMPLEMENT_DYNAMIC(CByCharAS, CMotionScriptEffect)

namespace {

constexpr const char* kInitialWait = "initial_wait";

bool IsNumberType(QxTextSettingType t) { return t != QxTextSettingType::Text; }

// A value line read as a number: optional blanks and sign, digits with a
// decimal point (a decimal comma reads as a point when there is no point),
// an optional exponent, trailing blanks. False when the line holds anything
// else.
bool ParseNumberLine(const char* line, double& value)
{
    std::string text(line);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.pop_back();
    size_t start = 0;
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start])))
        ++start;
    text = text.substr(start);
    if (text.empty())
        return false;
    if (text.find('.') == std::string::npos) {
        const size_t comma = text.rfind(',');
        if (comma != std::string::npos)
            text[comma] = '.';
    }
    size_t i = 0;
    if (text[i] == '+' || text[i] == '-')
        ++i;
    size_t digits = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        size_t expDigits = 0;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) {
            ++j;
            ++expDigits;
        }
        if (expDigits == 0)
            return false;
        i = j;
    }
    if (i != text.size())
        return false;
    value = std::strtod(text.c_str(), nullptr);
    return std::isfinite(value);
}

int ToInt(double v)
{
    if (!(v == v))
        return 0;
    if (v >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);   // toward zero
}

// A text as the body of an ActionScript string literal.
CString EscapeLiteral(const CString& text)
{
    CString out;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text[i];
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20)
                break;
            out += c;
        }
    }
    return out;
}

// A linkage or instance name kept to identifier characters.
CString KeepIdentifier(const CString& text)
{
    CString out;
    for (int i = 0; i < text.GetLength(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (std::isalnum(c) || c == '_' || c == '$')
            out += static_cast<char>(c);
    }
    return out;
}

// The range a row keeps its setting in; false for rows without one.
bool RowRange(const QxTextRow& row, double& least, double& most)
{
    switch (row.kind) {
    case QxRowKind::Integer:
    case QxRowKind::Real:
    case QxRowKind::TrimmedReal:
        least = row.minimum;
        most = row.maximum;
        return row.minimum < row.maximum;
    case QxRowKind::Inverted:
        least = 0;
        most = 100;
        return true;
    case QxRowKind::YesNo:
    case QxRowKind::Sequencing:
    case QxRowKind::Loop:
    case QxRowKind::Direction3:
        least = 0;
        most = 1;
        return true;
    case QxRowKind::Flow:
    case QxRowKind::SnakeFlow:
        least = 0;
        most = 14;
        return true;
    case QxRowKind::RotatePair:
        least = -360;
        most = 360;
        return true;
    case QxRowKind::RotationSpeed:
        least = -2;
        most = 2;
        return true;
    case QxRowKind::BlinkPair:
        least = 0;
        most = 21;
        return true;
    case QxRowKind::LoopPair:
        least = -1;
        most = 1000;
        return true;
    case QxRowKind::Choice:
    case QxRowKind::LowerChoice:
        least = 0;
        most = row.maximum;
        return true;
    case QxRowKind::FlipPair:
        least = -row.maximum;
        most = row.maximum;
        return true;
    case QxRowKind::InvertedYesNo:
        least = 0;
        most = 1;
        return true;
    default:
        return false;
    }
}

// The speed a value shows on a row of five steps: the step of the least
// value not below it, else the step of the greatest value.
int StepIndex(const QxTextRow& row, double value)
{
    int best = -1, greatest = 0;
    for (int i = 0; i < static_cast<int>(row.entries.size()); ++i) {
        const double v = row.entries[static_cast<size_t>(i)];
        if (v >= value && (best < 0 || v < row.entries[static_cast<size_t>(best)]))
            best = i;
        if (v > row.entries[static_cast<size_t>(greatest)])
            greatest = i;
    }
    return best >= 0 ? best : greatest;
}

// The exported clips of the library of the main window's project that are
// not a component's, in library order; none without the window.
std::vector<CZivMovie*> ExportedLibraryClips()
{
    std::vector<CZivMovie*> clips;
    CZivProject* pDoc = QxModelHost().HasMainWindow() ? QxGetProject() : nullptr;
    if (!pDoc)
        return clips;
    for (int i = 0; i < pDoc->GetLibMovieClipCount(); ++i) {
        CZivMovie* pMovie = pDoc->GetLibMovieClip(i);
        if (pMovie && pMovie->IsExported() && !pMovie->m_bComponentMovie)
            clips.push_back(pMovie);
    }
    return clips;
}

// The predefined shapes of a shape choice, numbered from 0.
constexpr UINT kPredefinedShapes[] = {3532, 3533, 3534};

// The running export's session of the current project; none outside an
// export.
CSwfExportSession* ExportSessionOfDocument()
{
    CZivProject* pProject = QxGetProject();
    CExportSwf0* pWriter = pProject ? CSwfExportRun::WriterOf(pProject) : nullptr;
    return pWriter && pWriter->HasSession() ? &pWriter->Session() : nullptr;
}

} // namespace

std::vector<CString> QxMotionScriptLocations()
{
    std::vector<CString> folders;
    if (const CAppValues* pApp = QxAppValues()) {
        // The application publishes its work folder in its settings.
        const CString program = pApp->ProgramFolder();
        const CString& work = QxApp().strWorkFolder;
        if (!program.IsEmpty())
            folders.push_back(program);
        if (!work.IsEmpty() && work != program)
            folders.push_back(work);
    }
    if (folders.empty())
        folders.push_back(SystemPath::ProgramFolder());
    return folders;
}

std::vector<CString> QxUserScriptLocations()
{
    std::vector<CString> locations;
    if (const CString data = UserFolders::DataFolder(); !data.IsEmpty())
        locations.push_back(data);
    for (const CString& location : QxMotionScriptLocations())
        locations.push_back(location);
    return locations;
}

const QxTextEffectCard* QxFindTextEffectCard(int effectId)
{
    for (const QxTextEffectCard& card : QxTextEffectCards())
        if (card.effectId == effectId)
            return &card;
    return nullptr;
}

const QxTextEffectCard* QxFindTextEffectCardByTag(const char* recordTag)
{
    if (!recordTag || !recordTag[0])
        return nullptr;
    for (const QxTextEffectCard& card : QxTextEffectCards())
        if (std::strcmp(card.recordTag, recordTag) == 0)
            return &card;
    return nullptr;
}

// ---------------------------------------------------------------------------

CByCharAS::CByCharAS(const QxTextEffectCard& card) : m_pCard(&card)
{
    m_nIdentifier = card.effectId;
    m_Values.resize(card.settings.size());
    for (size_t i = 0; i < card.settings.size(); ++i) {
        const QxTextSetting& s = card.settings[i];
        if (std::strcmp(s.var, kInitialWait) == 0)
            m_nInitialWait = static_cast<int>(s.def);
        else if (IsNumberType(s.type))
            m_Values[i].number = s.def;
        else
            m_Values[i].text = s.defText ? s.defText : "";
    }
    // Effects without a name string of their own go by their description.
    m_name = QxLoadText(card.nameId ? card.nameId : card.descriptionId);
}

CByCharAS::~CByCharAS() = default;

CByCharAS* CByCharAS::Create(int effectId)
{
    const QxTextEffectCard* pCard = QxFindTextEffectCard(effectId);
    return pCard ? new CByCharAS(*pCard) : nullptr;
}

CByCharAS* CByCharAS::CreateForTag(const char* recordTag)
{
    const QxTextEffectCard* pCard = QxFindTextEffectCardByTag(recordTag);
    return pCard ? new CByCharAS(*pCard) : nullptr;
}

bool CByCharAS::HasRow(QxRowKind kind) const
{
    for (const QxTextRow& row : m_pCard->rows)
        if (row.kind == kind)
            return true;
    return false;
}

BOOL CByCharAS::AddGradientBand(CGradientBand* pBand)
{
    if (!pBand || !HasRow(QxRowKind::Gradient))
        return 0;
    m_Bands.emplace_back(pBand);
    return 1;
}

CGradientBand* CByCharAS::GetGradientBand(int index) const
{
    return index >= 0 && index < static_cast<int>(m_Bands.size()) ? m_Bands[static_cast<size_t>(index)].get()
                                                                    : nullptr;
}

CString CByCharAS::GradientText() const
{
    CString text;
    for (const auto& pBand : m_Bands) {
        const int t = std::clamp(pBand->m_nTransparency, 0, 255);
        const unsigned int c = static_cast<unsigned int>(pBand->m_crColor);
        const unsigned int value = (static_cast<unsigned int>(255 - t) << 24) | ((c & 0xFF) << 16) | (c & 0xFF00)
                                   | ((c >> 16) & 0xFF);
        CString piece;
        piece.Format("#%u|%d", value, ToInt(pBand->m_fPosition * 10000.0));
        text += piece;
    }
    return text;
}

void CByCharAS::SetGradientText(const CString& text)
{
    m_Bands.clear();
    const std::string s(text.GetString());
    size_t at = s.find('#');
    while (at != std::string::npos) {
        const size_t bar = s.find('|', at);
        if (bar == std::string::npos)
            break;
        const unsigned long long number = std::strtoull(s.substr(at + 1, bar - at - 1).c_str(), nullptr, 10);
        const unsigned int value = static_cast<unsigned int>(number & 0xFFFFFFFFull);
        const size_t next = s.find('#', bar + 1);
        const std::string position = s.substr(bar + 1, next == std::string::npos ? std::string::npos : next - bar - 1);
        auto pBand = std::make_unique<CFilterGradientBand>();
        pBand->m_nTransparency = 255 - static_cast<int>(value >> 24);
        pBand->m_crColor = static_cast<COLORREF>(((value >> 16) & 0xFF) | (value & 0xFF00) | ((value & 0xFF) << 16));
        pBand->m_fPosition = std::atoi(position.c_str()) / 10000.0;
        m_Bands.push_back(std::move(pBand));
        at = next;
    }
}

int CByCharAS::IndexOf(const char* var) const
{
    for (size_t i = 0; i < m_pCard->settings.size(); ++i)
        if (std::strcmp(m_pCard->settings[i].var, var) == 0)
            return static_cast<int>(i);
    return -1;
}

int CByCharAS::GetInt(const char* var) const
{
    if (std::strcmp(var, kInitialWait) == 0)
        return m_nInitialWait;
    const int i = IndexOf(var);
    return i < 0 ? 0 : ToInt(m_Values[static_cast<size_t>(i)].number);
}

float CByCharAS::GetReal(const char* var) const
{
    const int i = IndexOf(var);
    return i < 0 ? 0.0f : static_cast<float>(m_Values[static_cast<size_t>(i)].number);
}

CString CByCharAS::GetText(const char* var) const
{
    const int i = IndexOf(var);
    return i < 0 ? CString() : m_Values[static_cast<size_t>(i)].text;
}

void CByCharAS::SetInt(const char* var, int value)
{
    if (std::strcmp(var, kInitialWait) == 0) {
        m_nInitialWait = value;
        return;
    }
    const int i = IndexOf(var);
    if (i >= 0)
        m_Values[static_cast<size_t>(i)].number = value;
}

void CByCharAS::SetReal(const char* var, float value)
{
    const int i = IndexOf(var);
    if (i >= 0)
        m_Values[static_cast<size_t>(i)].number = value;
}

void CByCharAS::SetText(const char* var, const CString& value)
{
    const int i = IndexOf(var);
    if (i >= 0)
        m_Values[static_cast<size_t>(i)].text = value;
}

int CByCharAS::GetMinPlayerVersion() const
{
    if (m_pCard->minPlayer > 0)
        return m_pCard->minPlayer;
    if (m_pCard->minPlayer < 0)
        return GetInt("blend") < 2 ? 6 : 8;
    return GetEngineVersion() == 2 ? 6 : 5;
}

BOOL CByCharAS::GetLibraryClipName(CString& name) const
{
    for (const QxTextRow& row : m_pCard->rows) {
        if (row.kind == QxRowKind::Linkage) {
            name = GetText(row.var);
            return 1;
        }
    }
    return 0;
}

BOOL CByCharAS::UsesRandomSubOrder() const
{
    return IndexOf("sub_order") >= 0 && GetInt("sub_order") == 14;
}

// ---------------------------------------------------------------------------
// Copies and names

CEffect* CByCharAS::Clone() const
{
    auto* pCopy = new CByCharAS(*m_pCard);
    CopyTo(pCopy);
    return pCopy;
}

void CByCharAS::CopyTo(CEffect* pOther) const
{
    auto* pTarget = dynamic_cast<CByCharAS*>(pOther);
    if (!pTarget)
        return;
    pTarget->m_nInitialWait = m_nInitialWait;
    if (pTarget->m_pCard->settings.size() != m_pCard->settings.size())
        return;
    for (size_t i = 0; i < m_Values.size(); ++i)
        if (std::strcmp(pTarget->m_pCard->settings[i].var, m_pCard->settings[i].var) == 0)
            pTarget->m_Values[i] = m_Values[i];
    pTarget->m_Bands.clear();
    for (const auto& pBand : m_Bands)
        pTarget->m_Bands.emplace_back(pBand->Clone());
}

void CByCharAS::GetDescription(CString& text) const
{
    text = m_pCard->descriptionId ? QxLoadText(m_pCard->descriptionId) : CString();
}

void CByCharAS::GetShortName(CString& text) const
{
    if (m_pCard->shortId) {
        text = QxLoadText(m_pCard->shortId);
        return;
    }
    if (m_pCard->kind == QxCardKind::NoEffect) {
        text.Empty();
        return;
    }
    text = QxLoadText(m_pCard->nameId ? m_pCard->nameId : m_pCard->descriptionId);
    text.MakeLower();
}

// ---------------------------------------------------------------------------
// The project record

int CByCharAS::Save(ZivOutStream& out, CZivProjectFile* pDoc)
{
    // The placeholder for no motion script is never stored.
    if (m_pCard->kind == QxCardKind::NoEffect)
        return 1;
    out.Line(m_pCard->recordTag);
    for (size_t i = 0; i < m_pCard->settings.size(); ++i) {
        const QxTextSetting& s = m_pCard->settings[i];
        if (!s.tag)
            continue;
        out.Line(s.tag);
        if (std::strcmp(s.var, kInitialWait) == 0)
            out.Value(m_nInitialWait);
        else if (s.type == QxTextSettingType::Real)
            out.Value(static_cast<double>(static_cast<float>(m_Values[i].number)));
        else if (s.type == QxTextSettingType::Text)
            out.Value(m_Values[i].text);
        else
            out.Value(ToInt(m_Values[i].number));
    }
    // The glow colours follow as band records, which the reader hands back.
    for (const auto& pBand : m_Bands) {
        if (!pBand->Save(out, pDoc)) {
            if (pDoc)
                QxModelHost().WriteBugReport(QxProjectOf(pDoc), "shapesAS -- pBand->Save(out)");
            return 0;
        }
    }
    return out.Good() ? 1 : 0;
}

int CByCharAS::Load(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    (void)pDoc;
    if (m_pCard->loadClass)
        in.Context().m_LoadingClass = m_pCard->loadClass;
    CString className = m_pCard->loadClass ? m_pCard->loadClass : m_pCard->className;
    for (size_t i = 0; i < m_pCard->settings.size(); ++i) {
        const QxTextSetting& s = m_pCard->settings[i];
        // The part of the record that another class's reader reads starts
        // here, whether or not this file holds its first pair.
        if (s.readerClass) {
            in.Context().m_LoadingClass = s.readerClass;
            className = s.readerClass;
        }
        if (!s.tag || (s.gate > 0 && in.Version() < s.gate))
            continue;
        in.ReadLine(line);
        if (std::strcmp(line, s.tag) != 0) {
            if (s.bNoClassInMessage)
                QxRunReport().Tell(CString("expected ") + s.tag, MB_OK, ReportSeverity::kError);
            else
                ZivTagStreamError::ExpectedTag(s.tag, className);
            return 0;
        }
        if (s.type == QxTextSettingType::Text) {
            m_Values[i].text = in.ReadText(line);
            continue;
        }
        in.ReadLine(line);
        double value = 0.0;
        if (!ParseNumberLine(line, value)) {
            ZivTagStreamError::BadValue(s.tag, className);
            return 0;
        }
        if (s.type == QxTextSettingType::Real)
            value = static_cast<float>(value);
        else
            value = ToInt(value);
        if (std::strcmp(s.var, kInitialWait) == 0)
            m_nInitialWait = std::max(0, ToInt(value));
        else
            m_Values[i].number = value;
        ClampToRow(static_cast<int>(i));
    }
    return 1;
}

void CByCharAS::ClampToRow(int index)
{
    const QxTextSetting& s = m_pCard->settings[static_cast<size_t>(index)];
    Value& v = m_Values[static_cast<size_t>(index)];
    if (s.type == QxTextSettingType::Color) {
        v.number = static_cast<int>(static_cast<unsigned int>(ToInt(v.number)) & 0xFFFFFFu);
        return;
    }
    if (s.type == QxTextSettingType::Flag)
        v.number = v.number != 0.0 ? 1.0 : 0.0;
    for (const QxTextRow& row : m_pCard->rows) {
        const bool shows = std::strcmp(row.var, s.var) == 0 || (row.var2 && std::strcmp(row.var2, s.var) == 0);
        double least = 0, most = 0;
        if (shows && (row.kind == QxRowKind::Flow || row.kind == QxRowKind::SnakeFlow)) {
            // An index outside the orders stands for the first.
            if (v.number < 0 || v.number > 14)
                v.number = 0;
        } else if (shows && RowRange(row, least, most)) {
            if (row.kind == QxRowKind::Inverted) {
                // The row shows 100 minus the setting.
                least = 100 - row.maximum;
                most = 100 - row.minimum;
                if (row.minimum >= row.maximum) {
                    least = 0;
                    most = 100;
                }
            }
            v.number = std::clamp(v.number, least, most);
        }
    }
}

// ---------------------------------------------------------------------------
// The variable block

void CByCharAS::AppendVariable(CString& out, const QxTextSetting& s, const Value& v) const
{
    CString value;
    switch (s.form) {
    case QxScriptForm::None:
        return;
    case QxScriptForm::Integer:
        value.Format("%d", ToInt(v.number));
        break;
    case QxScriptForm::Truncated:
        value.Format("%d", ToInt(static_cast<float>(v.number)));
        break;
    case QxScriptForm::Real:
        value.Format(s.format ? s.format : "%g", static_cast<double>(static_cast<float>(v.number)));
        break;
    case QxScriptForm::Quoted:
        value = "\"" + EscapeLiteral(v.text) + "\"";
        break;
    case QxScriptForm::Identifier:
        value = "\"" + KeepIdentifier(v.text) + "\"";
        break;
    case QxScriptForm::PlusOne:
        value.Format("%d", ToInt(v.number) + 1);
        break;
    case QxScriptForm::ShapeId: {
        value = "\"" + EscapeLiteral(v.text) + "\"";
        for (int k = 0; k < 3; ++k)
            if (v.text == QxLoadText(kPredefinedShapes[k]))
                value.Format("%d", k);
        break;
    }
    case QxScriptForm::Bands: {
        value = "[";
        for (size_t k = 0; k < m_Bands.size(); ++k) {
            const unsigned int c = static_cast<unsigned int>(m_Bands[k]->m_crColor);
            CString number;
            number.Format("%d", static_cast<int>(((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF)));
            if (k > 0)
                value += ",";
            value += number;
        }
        value += "]";
        break;
    }
    case QxScriptForm::MotionPath: {
        static const char* const kPaths[] = {"[360,180,180,0]", "[720,0,180,0]", "[360,180,360,0]", "[360,0,360,0]"};
        const int n = ToInt(v.number);
        value = n >= 0 && n < 4 ? kPaths[n] : "[180,0,180,0]";
        break;
    }
    }
    out += s.var;
    out += " = ";
    out += value;
    out += ";\r\n";
}

void CByCharAS::WriteScriptVariables(CString& out, int padding) const
{
    if (m_pCard->kind == QxCardKind::NoEffect)
        return;
    out += "\r\n";
    if (m_pCard->bLater) {
        CString line;
        line.Format("$padding = %d;\r\n", padding);
        out += line;
    }
    if (m_pCard->scriptOrder.empty()) {
        for (size_t i = 0; i < m_pCard->settings.size(); ++i)
            AppendVariable(out, m_pCard->settings[i], m_Values[i]);
    } else {
        for (const char* var : m_pCard->scriptOrder) {
            const int i = IndexOf(var);
            if (i >= 0)
                AppendVariable(out, m_pCard->settings[static_cast<size_t>(i)], m_Values[static_cast<size_t>(i)]);
        }
    }
    // The layout of a text of several lines, for the engines that lay out
    // lines themselves.
    if (m_pCard->layoutLines >= 2 && !m_strLineBreaks.IsEmpty())
        out += "$linebreak = \"" + EscapeLiteral(m_strLineBreaks) + "\";\r\n";
    if (m_pCard->layoutLines >= 1 && !m_strLineSpacing.IsEmpty())
        out += "$vspacing = " + m_strLineSpacing + ";\r\n";
    if (m_pCard->bTextColour && !m_strTextColour.IsEmpty())
        out += "$text_color = " + m_strTextColour + ";\r\n";
}

// ---------------------------------------------------------------------------
// Parameter rows

void CByCharAS::KeepBelow(const QxTextRow& row)
{
    if (row.below && GetInt(row.var) >= GetInt(row.below))
        SetInt(row.var, GetInt(row.below) - 1);
}

void CByCharAS::BuildParameters()
{
    // Settings kept below another are corrected before any row shows them.
    for (const QxTextRow& row : m_pCard->rows)
        KeepBelow(row);
    for (const QxTextRow& row : m_pCard->rows) {
        const int n = GetInt(row.var);
        const float f = GetReal(row.var);
        switch (row.kind) {
        case QxRowKind::Integer:
            AddIntegerParameter(n, row.titleId, static_cast<int>(row.minimum), static_cast<int>(row.maximum));
            break;
        case QxRowKind::Unranged: AddUnrangedIntegerParameter(n, row.titleId); break;
        case QxRowKind::Inverted: AddInvertedPercentParameter(n, row.titleId); break;
        case QxRowKind::YesNo: AddYesNoParameter(n, row.titleId); break;
        case QxRowKind::Color: AddColorParameter(n, row.titleId); break;
        case QxRowKind::Real:
            AddFormattedNumberParameter(f, row.titleId, static_cast<float>(row.minimum),
                                        static_cast<float>(row.maximum), row.format);
            break;
        case QxRowKind::TrimmedReal:
            AddNumberParameter(f, row.titleId, static_cast<float>(row.minimum), static_cast<float>(row.maximum),
                               row.format);
            break;
        case QxRowKind::SpeedFactor: AddSpeedFactorParameter(f); break;
        case QxRowKind::Speed50: AddSpeed50Parameter(f); break;
        case QxRowKind::Speed70: AddSpeed70Parameter(f); break;
        case QxRowKind::Speed1000: AddSpeed1000Parameter(f); break;
        case QxRowKind::Gravity: AddGravityParameter(f); break;
        case QxRowKind::Drag: AddDragCoefficientParameter(f); break;
        case QxRowKind::Bounce: AddBounceCoefficientParameter(f); break;
        case QxRowKind::FrameSpeed: AddIntegerSpeedFramesParameter(n); break;
        case QxRowKind::Direction3: AddDirectionOfEffectParameter(n, GetInt(row.var2)); break;
        case QxRowKind::Axis: AddSpinAxisParameter(GetText(row.var)); break;
        case QxRowKind::Sequencing: AddCharacterSequencingParameter(n); break;
        case QxRowKind::Loop: AddLoopParameter(n); break;
        case QxRowKind::Flow: AddFlowDirectionParameter(n); break;
        case QxRowKind::LoopPair: AddLoopWithPauseParameters(n); break;
        case QxRowKind::Increments: AddSpeedFramesParameter(f); break;
        case QxRowKind::Choice:
        case QxRowKind::LowerChoice: {
            auto* pChoice = new CCboParm(static_cast<UINT>(row.titleId));
            AddParameter(pChoice);
            for (UINT entry : row.entries) {
                CString text = QxLoadText(entry);
                if (row.kind == QxRowKind::LowerChoice)
                    text.MakeLower();
                pChoice->AddItem(text);
            }
            pChoice->SetValue(n);
            break;
        }
        case QxRowKind::FlipPair:
            AddIntegerParameter(n < 0 ? -n : n, row.titleId, static_cast<int>(row.minimum),
                                static_cast<int>(row.maximum));
            AddYesNoParameter(n < 0 ? 1 : 0, static_cast<int>(row.entries.front()));
            break;
        case QxRowKind::Steps:
            AddTableChoiceParameter(StepIndex(row, n), row.titleId, {2501, 2502, 2503, 2504, 2505});
            break;
        case QxRowKind::Rotations: AddNumberOfRotationsParameter(f); break;
        case QxRowKind::InvertedYesNo: AddYesNoParameter(1 - n, row.titleId); break;
        case QxRowKind::SnakeFlow: AddSnakeDirectionParameter(n); break;
        case QxRowKind::RotatePair: AddRotateMaskParameters(n); break;
        case QxRowKind::RotationSpeed: AddRotationSpeedParameter(n); break;
        case QxRowKind::BlinkPair: AddCursorBlinkParameters(n); break;
        case QxRowKind::ShapeChoice: {
            auto* pChoice = new CCboParm(static_cast<UINT>(row.titleId));
            AddParameter(pChoice);
            const CString wanted = GetText(row.var);
            int selected = 0, index = 0;
            for (UINT shape : kPredefinedShapes) {
                pChoice->AddItem(QxLoadText(shape));
                if (QxLoadText(shape) == wanted)
                    selected = index;
                ++index;
            }
            for (CZivMovie* pClip : ExportedLibraryClips()) {
                const CString name = pClip->GetLinkageName();
                pChoice->AddItem(name);
                if (name == wanted)
                    selected = index;
                ++index;
            }
            pChoice->SetValue(selected);
            break;
        }
        case QxRowKind::Gradient: {
            // An empty list starts with red, green, blue and magenta.
            if (m_Bands.empty())
                SetGradientText("#4294901760|0#4278255360|3000#4278190335|6000#4294902015|10000");
            auto* pGradient = new CGradientParm(static_cast<UINT>(row.titleId));
            AddParameter(pGradient);
            pGradient->SetText(GradientText());
            break;
        }
        case QxRowKind::Linkage: AddSymbolLibraryLinkageIdParameter(GetText(row.var)); break;
        }
    }
}

void CByCharAS::FillPropertyList(CMotionScriptParmList* pList)
{
    if (!pList || pList->GetPropertyCount() == 0)
        return;
    for (const QxTextRow& row : m_pCard->rows) {
        int n = GetInt(row.var);
        float f = GetReal(row.var);
        bool real = false;
        switch (row.kind) {
        case QxRowKind::Integer:
        case QxRowKind::Unranged: ReadIntegerParameter(pList, &n, row.titleId); break;
        case QxRowKind::Inverted: ReadInvertedPercentParameter(pList, &n, row.titleId); break;
        case QxRowKind::YesNo: ReadChoiceParameter(pList, &n, row.titleId); break;
        case QxRowKind::Color: ReadColorParameter(pList, &n, row.titleId); break;
        case QxRowKind::Real:
        case QxRowKind::TrimmedReal: ReadNumberParameter(pList, &f, row.titleId); real = true; break;
        case QxRowKind::SpeedFactor: ReadSpeedFactorParameter(pList, &f); real = true; break;
        case QxRowKind::Speed50: ReadSpeed50Parameter(pList, &f); real = true; break;
        case QxRowKind::Speed70: ReadSpeed70Parameter(pList, &f); real = true; break;
        case QxRowKind::Speed1000: ReadSpeed1000Parameter(pList, &f); real = true; break;
        case QxRowKind::Gravity: ReadGravityParameter(pList, &f); real = true; break;
        case QxRowKind::Drag: ReadDragCoefficientParameter(pList, &f); real = true; break;
        case QxRowKind::Bounce: ReadBounceCoefficientParameter(pList, &f); real = true; break;
        case QxRowKind::FrameSpeed: ReadIntegerSpeedFramesParameter(pList, &n); break;
        case QxRowKind::Direction3: {
            int random = GetInt(row.var2);
            ReadDirectionOfEffectParameter(pList, &n, &random);
            SetInt(row.var2, random);
            break;
        }
        case QxRowKind::Axis: {
            CString axis = GetText(row.var);
            ReadSpinAxisParameter(pList, &axis);
            SetText(row.var, axis);
            continue;
        }
        case QxRowKind::Sequencing: ReadCharacterSequencingParameter(pList, &n); break;
        case QxRowKind::Loop: ReadLoopParameter(pList, &n); break;
        case QxRowKind::Flow: ReadFlowDirectionParameter(pList, &n); break;
        case QxRowKind::LoopPair: ReadLoopWithPauseParameters(pList, &n); break;
        case QxRowKind::Increments: ReadSpeedFramesParameter(pList, &f); real = true; break;
        case QxRowKind::Choice:
        case QxRowKind::LowerChoice: ReadChoiceParameter(pList, &n, row.titleId); break;
        case QxRowKind::FlipPair: {
            int magnitude = n < 0 ? -n : n;
            int flip = n < 0 ? 1 : 0;
            ReadIntegerParameter(pList, &magnitude, row.titleId);
            ReadChoiceParameter(pList, &flip, static_cast<int>(row.entries.front()));
            n = flip != 0 ? -magnitude : magnitude;
            break;
        }
        case QxRowKind::Steps: {
            int index = -1;
            ReadChoiceParameter(pList, &index, row.titleId);
            if (index >= 0 && index < static_cast<int>(row.entries.size()))
                n = static_cast<int>(row.entries[static_cast<size_t>(index)]);
            break;
        }
        case QxRowKind::Rotations: ReadNumberOfRotationsParameter(pList, &f); real = true; break;
        case QxRowKind::InvertedYesNo: {
            int shown = 1 - n;
            ReadChoiceParameter(pList, &shown, row.titleId);
            n = 1 - shown;
            break;
        }
        case QxRowKind::SnakeFlow: ReadDirectionParameter(pList, &n); break;
        case QxRowKind::RotatePair: ReadRotateMaskParameters(pList, &n); break;
        case QxRowKind::RotationSpeed: ReadRotationSpeedParameter(pList, &n); break;
        case QxRowKind::BlinkPair: ReadCursorBlinkParameters(pList, &n); break;
        case QxRowKind::ShapeChoice: {
            int index = -1;
            ReadChoiceParameter(pList, &index, row.titleId);
            if (index < 0)
                continue;
            CString shape = QxLoadText(kPredefinedShapes[0]);
            if (index < 3) {
                shape = QxLoadText(kPredefinedShapes[index]);
            } else {
                const std::vector<CZivMovie*> clips = ExportedLibraryClips();
                if (index - 3 < static_cast<int>(clips.size()))
                    shape = clips[static_cast<size_t>(index - 3)]->GetLinkageName();
            }
            SetText(row.var, shape);
            continue;
        }
        case QxRowKind::Gradient: {
            if (!pList->FindRowByParameterId(row.titleId))
                continue;
            CString text;
            pList->GetTextById(row.titleId, &text);
            SetGradientText(text);
            continue;
        }
        case QxRowKind::Linkage: {
            CString name = GetText(row.var);
            ReadSymbolLibraryLinkageIdParameter(pList, &name);
            SetText(row.var, name);
            continue;
        }
        }
        if (real)
            SetReal(row.var, f);
        else
            SetInt(row.var, n);
        const int i = IndexOf(row.var);
        if (i >= 0)
            ClampToRow(i);
        KeepBelow(row);
    }
}

// ---------------------------------------------------------------------------
// The engine files

std::vector<CString> CByCharAS::Locations() const
{
    // The user's own engines live in the user's data folder.
    return m_pCard->kind == QxCardKind::UserSlot ? QxUserScriptLocations() : QxMotionScriptLocations();
}

CString CByCharAS::EnginePath(int engine) const
{
    // Within one export each engine file is looked for once.
    CSwfExportSession* pSession = ExportSessionOfDocument();
    if (pSession) {
        const auto known = pSession->m_TextEffectEnginePaths.find({m_pCard->folderId, engine});
        if (known != pSession->m_TextEffectEnginePaths.end())
            return known->second;
    }
    const CString path = FindEnginePath(engine);
    if (pSession)
        pSession->m_TextEffectEnginePaths[{m_pCard->folderId, engine}] = path;
    return path;
}

CString CByCharAS::FindEnginePath(int engine) const
{
    CString folder = QxLoadText(m_pCard->folderId);
    folder.Replace('\\', '/');
    const char* file = engine == 2 ? "effect2.txt" : "effect.txt";
    for (const CString& location : Locations()) {
        CString path = location;
        if (!path.IsEmpty() && !SystemPath::IsSeparator(path[path.GetLength() - 1]))
            path += "/";
        path += folder + "/" + file;
        if (SystemPath::Exists(path))
            return path;
    }
    return CString();
}

int CByCharAS::GetEngineVersion() const
{
    // An export asks for every object of every timeline it walks, several
    // times: within one export each effect folder is looked up once.
    CSwfExportSession* pSession = ExportSessionOfDocument();
    if (pSession) {
        const auto known = pSession->m_TextEffectEngines.find(m_pCard->folderId);
        if (known != pSession->m_TextEffectEngines.end())
            return known->second;
    }
    CString folder = QxLoadText(m_pCard->folderId);
    folder.Replace('\\', '/');
    // The first location whose folder holds an engine decides; "effect.txt"
    // wins over "effect2.txt" there.
    int version = 0;
    for (const CString& location : Locations()) {
        CString base = location;
        if (!base.IsEmpty() && !SystemPath::IsSeparator(base[base.GetLength() - 1]))
            base += "/";
        base += folder + "/";
        if (SystemPath::Exists(base + "effect.txt"))
            version = 1;
        else if (SystemPath::Exists(base + "effect2.txt"))
            version = 2;
        if (version)
            break;
    }
    if (pSession)
        pSession->m_TextEffectEngines[m_pCard->folderId] = version;
    return version;
}
