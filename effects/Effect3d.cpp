#include "effects/Effect3d.h"

#include "effects/Parameter.h"
#include "file/ZivTagStream.h"
#include "model/ZivProject.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

IMPLEMENT_DYNAMIC(C3dParm, CObject)
IMPLEMENT_DYNAMIC(C3dEffect, CMotionScriptEffect)

namespace {

constexpr const char* kBaseClass = "C3dEffect";

// The choices of the direction row, in index order.
constexpr UINT kDirectionTexts[C3dEffect::kDirectionCount] = {2959, 2960, 3594, 3595, 2601};

// Reads the tag line and the integer on the next line; 0, with "expected
// <tag> in C3dEffect", when the tag line is another.
int ReadCommonInt(ZivInStream& in, char* line, const char* tag, int& value)
{
    in.ReadLine(line);
    if (std::strcmp(line, tag) != 0) {
        ZivTagStreamError::ExpectedTag(tag, kBaseClass);
        return 0;
    }
    value = in.ReadInt(line);
    return 1;
}

} // namespace

void C3dEffect::SetIdentity(UINT nameId, UINT folderId)
{
    m_nIdentifier = static_cast<int>(nameId);
    m_name = nameId ? QxLoadText(nameId) : CString();
    m_strScriptFolder = folderId ? QxLoadText(folderId) : CString();
}

void C3dEffect::GetDescription(CString& text) const
{
    text = m_nIdentifier ? QxLoadText(static_cast<UINT>(m_nIdentifier)) : CString();
}

void C3dEffect::GetShortName(CString& text) const
{
    GetDescription(text);
    text.MakeLower();
}

// ---------------------------------------------------------------------------
// The common record

int C3dEffect::Save(ZivOutStream& out, CZivProjectFile* pDoc)
{
    (void)pDoc;
    out.Item("$nf$", m_Common.nFrames);
    out.Item("$lo$", m_Common.nLoop);
    out.Item("$fl$", m_Common.nFocalLength);
    out.Item("$t$", m_Common.nThickness);
    out.Item("$lt$", m_Common.nLineThickness);
    out.Item("$pa$", m_Common.nPercentAmbient);
    out.Item("$lx$", m_Common.nLightX);
    out.Item("$ly$", m_Common.nLightY);
    out.Item("$lz$", m_Common.nLightZ);
    out.Item("$ms$", m_Common.nPointRemoval);
    out.Item("$hf$", static_cast<double>(m_Common.fHueCycles));
    return 1;
}

int C3dEffect::Load(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    (void)pDoc;
    in.Context().m_LoadingClass = kBaseClass;
    Qx3dCommonSettings& c = m_Common;
    // Each setting is stored as soon as it is read; one read before a wrong
    // tag keeps its new value.
    const auto item = [&](const char* tag, int& value, int least, int most) {
        int read = 0;
        if (!ReadCommonInt(in, line, tag, read))
            return 0;
        value = std::clamp(read, least, most);
        return 1;
    };
    int loop = 0;
    if (!item("$nf$", c.nFrames, kMinFrames, kMaxFrames) || !ReadCommonInt(in, line, "$lo$", loop))
        return 0;
    // Any value but 1 plays the clip once.
    c.nLoop = loop == 1 ? 1 : 0;
    if (!item("$fl$", c.nFocalLength, kMinFocalLength, kMaxFocalLength)
        || !item("$t$", c.nThickness, kMinThickness, kMaxThickness)
        || !item("$lt$", c.nLineThickness, 0, kMaxLineThickness)
        || !item("$pa$", c.nPercentAmbient, 0, kMaxPercentAmbient))
        return 0;
    // Files before version 82 measured the light from another axis.
    const bool bOldLight = in.Version() < 82;
    int x = 0, y = 0;
    if (!ReadCommonInt(in, line, "$lx$", x))
        return 0;
    c.nLightX = bOldLight ? 0 : std::clamp(x, 0, kMaxLightAngle);
    if (!ReadCommonInt(in, line, "$ly$", y))
        return 0;
    if (bOldLight) {
        y = std::clamp(y, 0, kMaxLightAngle) + 270;
        if (y > 360)
            y -= 360;
    }
    c.nLightY = std::clamp(y, 0, kMaxLightAngle);
    if (!item("$lz$", c.nLightZ, 0, kMaxLightAngle))
        return 0;
    // Files before version 78 have neither point removal nor hue cycles.
    if (in.Version() < 78)
        return 1;
    if (!item("$ms$", c.nPointRemoval, 0, kMaxPointRemoval))
        return 0;
    in.ReadLine(line);
    if (std::strcmp(line, "$hf$") != 0) {
        ZivTagStreamError::ExpectedTag("$hf$", kBaseClass);
        return 0;
    }
    const double hue = in.ReadReal(line);
    c.fHueCycles = std::isfinite(hue) ? static_cast<float>(std::clamp(hue, -5.0, 5.0)) : 0.0f;
    return 1;
}

void C3dEffect::CopyTo(CEffect* pOther) const
{
    auto* pTarget = dynamic_cast<C3dEffect*>(pOther);
    if (!pTarget)
        return;
    pTarget->SetLoop(m_Common.nLoop);
    pTarget->SetFrameCount(m_Common.nFrames);
    pTarget->SetFocalLength(m_Common.nFocalLength);
    pTarget->SetThickness(m_Common.nThickness);
    pTarget->SetLineThickness(m_Common.nLineThickness);
    pTarget->SetPercentAmbient(m_Common.nPercentAmbient);
    pTarget->SetLightAngleX(m_Common.nLightX);
    pTarget->SetLightAngleY(m_Common.nLightY);
    pTarget->SetLightAngleZ(m_Common.nLightZ);
    pTarget->SetPointRemovalDistance(m_Common.nPointRemoval);
    pTarget->SetHueCycles(m_Common.fHueCycles);
}

void C3dEffect::AddFlowDirectionParameter(int value)
{
    const UINT* t = kDirectionTexts;
    AddTableChoiceParameter(value >= 0 && value < kDirectionCount ? value : 0, 2993, {t[0], t[1], t[2], t[3], t[4]});
}

// ---------------------------------------------------------------------------
// The script variables

namespace {

char LowerParmChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string_view ParmName(const CString& name)
{
    return std::string_view(static_cast<const char*>(name), static_cast<size_t>(name.GetLength()));
}

} // namespace

size_t C3dEffect::ParmNameHash::operator()(std::string_view name) const noexcept
{
    // FNV-1a over the bytes with the lower-case bit set: a letter hashes as
    // itself in either case (other bytes may share a hash, which the
    // comparison tells apart).
    size_t hash = 14695981039346656037ull;
    for (const char c : name)
        hash = (hash ^ (static_cast<unsigned char>(c) | 0x20u)) * 1099511628211ull;
    return hash;
}

bool C3dEffect::ParmNameEqual::operator()(std::string_view a, std::string_view b) const noexcept
{
    // Scripts mostly spell a name as it was first set.
    if (a.size() != b.size())
        return false;
    if (a == b)
        return true;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerParmChar(a[i]) != LowerParmChar(b[i]))
            return false;
    return true;
}

int C3dEffect::Find(std::string_view name) const
{
    // The address's bits mixed, so that texts a fixed stride apart spread.
    const uint64_t mixed = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(name.data())) * 0x9E3779B97F4A7C15ull;
    ParmCacheEntry& entry = m_ParmCache[static_cast<size_t>(mixed >> 56)];
    if (entry.text == name.data() && entry.index >= 0 && entry.index < GetParmCount()
        && ParmNameEqual()(ParmName(m_Parms[static_cast<size_t>(entry.index)]->m_strName), name))
        return entry.index;
    const auto it = m_ParmIndex.find(name);
    if (it == m_ParmIndex.end())
        return -1;
    entry = {name.data(), it->second};
    return it->second;
}

float C3dEffect::GetParm(std::string_view name) const
{
    const int i = Find(name);
    return i >= 0 ? m_Parms[static_cast<size_t>(i)]->m_fValue : 0.0f;
}

float C3dEffect::GetParm(const CString& name) const { return GetParm(ParmName(name)); }

float C3dEffect::GetParm(const char* name) const { return GetParm(std::string_view(name ? name : "")); }

void C3dEffect::SetParm(std::string_view name, float value)
{
    const int i = Find(name);
    if (i >= 0) {
        m_Parms[static_cast<size_t>(i)]->m_fValue = value;
        return;
    }
    const std::string key(name);
    m_ParmIndex.emplace(key, static_cast<int>(m_Parms.size()));
    m_Parms.push_back(std::make_unique<C3dParm>(CString(key.c_str()), value));
}

void C3dEffect::SetParm(const CString& name, float value) { SetParm(ParmName(name), value); }

void C3dEffect::SetParm(const char* name, float value) { SetParm(std::string_view(name ? name : ""), value); }

void C3dEffect::ClearParms()
{
    while (!m_Parms.empty())
        m_Parms.pop_back();
    m_ParmIndex.clear();
}

const C3dParm* C3dEffect::GetParmAt(int index) const
{
    return index >= 0 && index < GetParmCount() ? m_Parms[static_cast<size_t>(index)].get() : nullptr;
}
