#include "model/ShapeParent.h"

#include "common/Globals.h"
#include "common/RunReport.h"
#include "effects/Effect.h"
#include "effects/MotionScriptEffect.h"
#include "effects/Parameter.h"
#include "file/ZivTagStream.h"
#include "model/KeyFrame.h"
#include "model/MotionPath.h"
#include "model/ShapeByFrame.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <cstring>
#include <vector>

IMPLEMENT_DYNAMIC(CShapeParent, CObject)

namespace {

const char* const kBlendModeNames[kBlendModeCount + 1] = {
    "", "Normal", "Layer", "Multiply", "Screen", "Lighten", "Darken", "Difference",
    "Add", "Subtract", "Invert", "Alpha", "Erase", "Overlay", "Hardlight"};

constexpr UINT IDS_YES = 2356;
constexpr UINT IDS_NONE = 2275;
constexpr UINT IDS_POSITION_SET_BY_MOTION_PATH = 3849;

} // namespace

CShapeParent::CShapeParent()
{
    Initialize();
    m_Strings[5].Empty();
}

CShapeParent::CShapeParent(LPCTSTR name)
    : CShapeParent()
{
    m_strName = name;
}

CShapeParent::~CShapeParent()
{
    // Most definitions have no effects: an empty list is passed over.
    for (auto* pList : {&m_Transitions, &m_SpinRotates, &m_MotionScripts, &m_Effects3D, &m_Filters, &m_FiltersV10,
                        &m_CssEffects, &m_TextillateEffects}) {
        if (pList->GetSize() != 0)
            DeleteEffects(*pList);
    }
    delete m_pMotionPath;
    m_pMotionPath = nullptr;
}

void CShapeParent::Initialize()
{
    m_bClosed = 1;
    m_bBt = 0;
    m_bSmoothMotion = 0;
    m_bIsMask = 0;
    m_bShadow = false;
    m_nShadowTransparency = 192;
    m_nClipExportId = 0;
    m_nSavedClipExportId = 0;
    m_nMaskDepth = -1;
    m_nBlendMode = kBlendModeNormal;
    m_nRefCount = 0;
    m_nShadowX = 5;
    m_nShadowY = 5;
    m_crShadow = 0;
    m_strName.Empty();
    m_pMotionPath = nullptr;
    m_nValid = 1;
    m_bSelectedAll = 0;
    m_bVisible = 1;
    m_bExportFlag = 1;
    m_bShowMasking = 0;
    m_bLocked = 0;
    m_nWorkValue2 = 0;
    m_bEditMark = 0;
    m_bSelectionChanged = 0;
    m_bSwfFlag1 = 0;
    m_bMarked = 0;
    m_bSwfFlag2 = 0;
    m_bHtmlDone = 1;
    m_bSavedShadow = false;
    m_nListKind = 0;
    m_pTagObject = nullptr;
    m_nGroupDepth = 0;
    m_nLevel = -1;
    m_nSwfDepth = -1;
    m_nSavedShadowX = 5;
    m_nSavedShadowY = 5;
    m_nSavedShadowTransparency = 292;
    m_nTweenCounter = 0;
    m_nTweenCount = 0;
    m_nRatioCount = 1;
    m_nRatioIndex = 0;
    m_fRx = -1.0f;
    m_fRy = -1.0f;
    m_fExportValue1 = 0.0f;
    m_fExportValue2 = 0.0f;
    // The sixth string keeps its value.
    for (int i = 0; i < 8; ++i) {
        if (i != 5)
            m_Strings[i].Empty();
    }
    m_nShadowCharId = 0;
    m_nCharId2 = 0;
    m_crSavedShadow = 0;
    m_pGroupParent = nullptr;
    m_pSavedShapeBitmap = nullptr;
}

// ---------------------------------------------------------------------------
// Plain operations

void CShapeParent::SetMotionPath(CMotionPath* pPath)
{
    if (pPath == m_pMotionPath)
        return;
    delete m_pMotionPath;
    m_pMotionPath = pPath;
}

void CShapeParent::GetBlendModeName(CString& name, int mode) const
{
    if (mode == -1)
        mode = m_nBlendMode;
    if (mode < 1 || mode > kBlendModeCount)
        name.Empty();
    else
        name = kBlendModeNames[mode];
}

void CShapeParent::SetShadow(BOOL bShadow)
{
    m_bShadow = bShadow != 0;
    if (!bShadow) {
        m_nShadowX = 5;
        m_nShadowY = 5;
        m_crShadow = 0;
        m_nShadowTransparency = 75;
    }
}

void CShapeParent::SetShowMasking(int bShow)
{
    if (m_bIsMask)
        m_bShowMasking = bShow;
}

BOOL CShapeParent::IsUnusedInMovie(CZivMovie* pMovie)
{
    if (pMovie == nullptr)
        return 1;
    for (int i = 0; i < pMovie->GetKeyFrameCount(); ++i) {
        CKeyFrame* pFrame = pMovie->GetKeyFrame(i);
        if (pFrame && pFrame->FindShapeByParent(this))
            return 0;
    }
    for (int i = 0; i < pMovie->GetAltKeyFrameCount(); ++i) {
        CKeyFrame* pFrame = pMovie->GetAltKeyFrame(i);
        if (pFrame && pFrame->FindShapeByParent(this))
            return 0;
    }
    return 1;
}

// ---------------------------------------------------------------------------
// Effect lists

void CShapeParent::DeleteEffects(CTypedPtrArray<CObArray, CEffect*>& list)
{
    for (int i = list.GetSize() - 1; i >= 0; --i)
        delete list.GetAt(i);
    list.RemoveAll();
}

BOOL CShapeParent::RemoveEffect(CTypedPtrArray<CObArray, CEffect*>& list, CEffect* pEffect)
{
    for (int i = 0; i < list.GetSize(); ++i) {
        if (list.GetAt(i) == pEffect) {
            list.RemoveAt(i);
            delete pEffect;
            return 1;
        }
    }
    return 0;
}

CMotionScriptEffect* CShapeParent::GetMotionScript(int i) const
{
    return static_cast<CMotionScriptEffect*>(m_MotionScripts.GetAt(i));
}

int CShapeParent::AddMotionScript(CMotionScriptEffect* pEffect)
{
    return m_MotionScripts.Add(pEffect);
}

BOOL CShapeParent::RemoveMotionScript(CMotionScriptEffect* pEffect)
{
    return RemoveEffect(m_MotionScripts, pEffect);
}

BOOL CShapeParent::RemoveAllMotionScripts()
{
    BOOL bHad = m_MotionScripts.GetSize() > 0;
    DeleteEffects(m_MotionScripts);
    return bHad;
}

BOOL CShapeParent::RemoveAll3dEffects()
{
    BOOL bHad = m_Effects3D.GetSize() > 0;
    DeleteEffects(m_Effects3D);
    return bHad;
}

namespace {

template <typename Pred>
BOOL AnyEffect(const CTypedPtrArray<CObArray, CEffect*>& list, Pred pred)
{
    for (int i = 0; i < list.GetSize(); ++i) {
        const CEffect* pEffect = list.GetAt(i);
        if (pEffect && pred(pEffect))
            return 1;
    }
    return 0;
}

} // namespace

BOOL CShapeParent::HasTransition() const
{
    return AnyEffect(m_Transitions, [](const CEffect* e) { return e->IsTransition(); });
}

BOOL CShapeParent::HasSpinRotate() const
{
    return AnyEffect(m_SpinRotates, [](const CEffect* e) { return e->IsSpinRotate(); });
}

BOOL CShapeParent::HasRotateEffect() const
{
    return AnyEffect(m_SpinRotates, [](const CEffect* e) { return e->IsRotate(); });
}

BOOL CShapeParent::HasMotionScriptFlag() const
{
    return AnyEffect(m_MotionScripts, [](const CEffect* e) { return e->IsMotionScript(); });
}

BOOL CShapeParent::HasTextMotionScript() const
{
    return AnyEffect(m_MotionScripts, [](const CEffect* e) { return e->IsMotionScript() && e->IsTextEffect(); });
}

BOOL CShapeParent::HasMotionScriptFlags() const
{
    return AnyEffect(m_MotionScripts,
                     [](const CEffect* e) { return e->IsMotionScript() && e->IsAS3MotionScript(); });
}

BOOL CShapeParent::HasAS3MotionScriptForPlayer9() const
{
    return AnyEffect(m_MotionScripts, [](const CEffect* e) {
        return e->IsMotionScript() && e->IsAS3MotionScript() && e->GetMinPlayerVersion() == 9;
    });
}

BOOL CShapeParent::HasAS3MotionScriptForPlayer10() const
{
    return AnyEffect(m_MotionScripts, [](const CEffect* e) {
        return e->IsMotionScript() && e->IsAS3MotionScript() && e->GetMinPlayerVersion() == 10;
    });
}

BOOL CShapeParent::HasMotionScriptForVersion(int version) const
{
    return AnyEffect(m_MotionScripts, [version](const CEffect* e) {
        return e->IsMotionScript() && (version == -1 || version == e->GetMinPlayerVersion());
    });
}

BOOL CShapeParent::Has3dEffectFlag() const
{
    return AnyEffect(m_Effects3D, [](const CEffect* e) { return e->Is3dEffect(); });
}

BOOL CShapeParent::HasFilterFlag() const
{
    return AnyEffect(m_Filters, [](const CEffect* e) { return e->IsFilter(); });
}

BOOL CShapeParent::HasFilterV10Flag() const
{
    return AnyEffect(m_FiltersV10, [](const CEffect* e) { return e->IsFilterV10(); });
}

BOOL CShapeParent::HasCssEffectFlag() const
{
    return AnyEffect(m_CssEffects, [](const CEffect* e) { return e->IsCssEffect(); });
}

BOOL CShapeParent::HasTextillateFlag() const
{
    return AnyEffect(m_TextillateEffects, [](const CEffect* e) { return e->IsTextillateEffect(); });
}

int CShapeParent::GetEffectsEndFrame() const
{
    int a = 0;
    int b = 0;
    for (int i = 0; i < m_Transitions.GetSize(); ++i) {
        const CEffect* e = m_Transitions.GetAt(i);
        if (!e)
            continue;
        if (e->RunsAtStart())
            a = std::max(a, e->GetTransitionFrames());
        if (e->RunsAtEnd())
            b = std::max(b, e->GetTransitionFrames());
    }
    for (int i = 0; i < m_SpinRotates.GetSize(); ++i) {
        const CEffect* e = m_SpinRotates.GetAt(i);
        if (!e)
            continue;
        if (e->RunsAtStart())
            a = std::max(a, e->GetStartFrames());
        if (e->RunsAtEnd())
            b = std::max(b, e->GetEndFrames());
    }
    return a + b;
}

int CShapeParent::GetTransitionSpans() const
{
    int in = 0;
    int out = 0;
    for (int i = 0; i < m_Transitions.GetSize(); ++i) {
        const CEffect* e = m_Transitions.GetAt(i);
        if (!e)
            continue;
        if (e->IsFadeIn())
            in = std::max(in, e->GetTransitionFrames());
        if (e->IsFadeOut())
            out = std::max(out, e->GetTransitionFrames());
    }
    return in + out;
}

int CShapeParent::GetGrowShrinkSpans() const
{
    int grow = 0;
    int shrink = 0;
    for (int i = 0; i < m_Transitions.GetSize(); ++i) {
        const CEffect* e = m_Transitions.GetAt(i);
        if (!e)
            continue;
        if (e->IsExpand())
            grow = std::max(grow, e->GetTransitionFrames());
        if (e->IsShrink())
            shrink = std::max(shrink, e->GetTransitionFrames());
    }
    return grow + shrink;
}

// ---------------------------------------------------------------------------
// Virtual operations with base bodies

void CShapeParent::DescribeMorphHints(CString& text) const
{
    UINT id = (GetMorphHintPu() || GetMorphHintNu()) ? IDS_YES : IDS_NONE;
    if (!text.LoadString(id))
        text = (id == IDS_YES) ? "yes" : "none";
}

CVertexParent* CShapeParent::VisitVertexParents()
{
    CVertexParent* pLast = nullptr;
    for (int i = 0; i < GetVertexParentCount(); ++i)
        pLast = GetVertexParent(i);
    return pLast;
}

void CShapeParent::AssignNextLevelIn(CZivMovie* pMovie)
{
    int maxLevel = -1;
    if (pMovie) {
        for (int i = 0; i < pMovie->GetShapeParentCount(); ++i) {
            CShapeParent* p = pMovie->GetShapeParent(i);
            if (p && p->m_nLevel > maxLevel)
                maxLevel = p->m_nLevel;
        }
    }
    m_nLevel = maxLevel + 1;
}

void CShapeParent::AssignNextLevel()
{
    AssignNextLevelIn(QxCurrentMovie());
}

void CShapeParent::AddToMovie(CZivMovie* pMovie)
{
    AssignNextLevelIn(pMovie);
    if (pMovie)
        pMovie->AddShapeParent(this);
}

void CShapeParent::CopyTo(CShapeParent* pTarget) const
{
    if (pTarget == nullptr)
        return;
    pTarget->m_bClosed = m_bClosed;
    pTarget->m_bBt = m_bBt;
    pTarget->m_bSelectedAll = m_bSelectedAll;
    if (pTarget->m_strName.IsEmpty())
        pTarget->m_strName = m_strName;
    pTarget->m_nWorkValue2 = m_nWorkValue2;
    pTarget->m_bReadFromEditCopy = m_bReadFromEditCopy;
    pTarget->m_bIsMask = m_bIsMask;
    pTarget->m_nMaskDepth = m_nMaskDepth;
    pTarget->m_bSmoothMotion = m_bSmoothMotion;
    pTarget->m_bShadow = m_bShadow;
    pTarget->m_nShadowX = m_nShadowX;
    pTarget->m_nShadowY = m_nShadowY;
    pTarget->m_crShadow = m_crShadow;
    pTarget->m_nShadowTransparency = m_nShadowTransparency;
    pTarget->m_nBlendMode = m_nBlendMode;
    if (m_pMotionPath)
        pTarget->SetMotionPath(m_pMotionPath->Clone());
    auto cloneList = [](const CTypedPtrArray<CObArray, CEffect*>& from, CTypedPtrArray<CObArray, CEffect*>& to) {
        for (int i = 0; i < from.GetSize(); ++i) {
            const CEffect* e = from.GetAt(i);
            CEffect* pClone = e ? e->Clone() : nullptr;
            if (pClone)
                to.Add(pClone);
        }
    };
    cloneList(m_Transitions, pTarget->m_Transitions);
    cloneList(m_SpinRotates, pTarget->m_SpinRotates);
    cloneList(m_MotionScripts, pTarget->m_MotionScripts);
    cloneList(m_Effects3D, pTarget->m_Effects3D);
    cloneList(m_Filters, pTarget->m_Filters);
    cloneList(m_FiltersV10, pTarget->m_FiltersV10);
    cloneList(m_CssEffects, pTarget->m_CssEffects);
    cloneList(m_TextillateEffects, pTarget->m_TextillateEffects);
}

// ---------------------------------------------------------------------------
// The base record

int CShapeParent::SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
{
    (void)pDoc;
    (void)bAllParent;
    if (m_nValid != 1) {
        out.Context().WriteBugReport("bad CShapeParent pointer");
        return 0;
    }
    // The name is one line: line breaks are left out of what is written.
    CString name = m_strName;
    name.Replace("\r\r\n", "");
    name.Replace("\r\n", "");
    out.Item("$n$", static_cast<LPCTSTR>(name));
    out.Item("$c$", m_bClosed);
    out.Item("$l$", m_nLevel);
    out.Item("$bt$", m_bBt);
    out.Item("$nm$", m_bSmoothMotion);
    out.Item("$md$", m_nMaskDepth);
    out.Item("$sw$", m_bShadow ? 1 : 0);
    out.Item("$wx$", m_nShadowX);
    out.Item("$wy$", m_nShadowY);
    out.Item("$wc$", m_crShadow);
    out.Item("$wt$", m_nShadowTransparency);
    out.Item("$bm$", m_nBlendMode);
    out.Item("$rx$", static_cast<double>(m_fRx));
    out.Item("$ry$", static_cast<double>(m_fRy));
    return 1;
}

int CShapeParent::SaveEffectRecords(ZivOutStream& out, CZivProjectFile* pDoc) const
{
    const CTypedPtrArray<CObArray, CEffect*>* lists[] = {&m_Transitions, &m_SpinRotates, &m_MotionScripts,
                                                        &m_Effects3D,   &m_Filters,     &m_FiltersV10,
                                                        &m_CssEffects,  &m_TextillateEffects};
    for (const auto* pList : lists) {
        for (int i = 0; i < pList->GetSize(); ++i) {
            CEffect* pEffect = pList->GetAt(i);
            if (!pEffect || !pEffect->Save(out, pDoc))
                return 0;
        }
    }
    if (m_pMotionPath && !m_pMotionPath->Save(out, pDoc))
        return 0;
    return 1;
}

int CShapeParent::LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    (void)pDoc;
    ZivRecordContext& ctx = in.Context();
    ctx.m_LoadingClass = "CShapeParent";
    const int version = ctx.m_FileVersion;

    // The name tag; the dispatcher may have read it already.
    if (ctx.m_bTagLineRead) {
        ctx.m_bTagLineRead = 0;
    } else {
        in.ReadLine(line);
        if (std::strcmp(line, "$n$") != 0 && std::strcmp(line, "$name$") != 0) {
            ZivTagStreamError::ExpectedTag("$name$", ctx.m_LoadingClass);
            return 0;
        }
    }
    m_strName = in.ReadText(line);

    // Up to 13 stray lines may stand before "$c$".
    in.ReadLine(line);
    for (int i = 0; i < 13 && std::strcmp(line, "$c$") != 0 && std::strcmp(line, "$closed$") != 0; ++i)
        in.ReadLine(line);
    if (std::strcmp(line, "$c$") != 0 && std::strcmp(line, "$closed$") != 0) {
        ZivTagStreamError::ExpectedTag("$c$", ctx.m_LoadingClass);
        return 0;
    }
    int v = in.ReadInt(line);
    if (v != 0 && v != 1) {
        ZivTagStreamError::BadValue("$c$", ctx.m_LoadingClass);
        return 0;
    }
    m_bClosed = v;

    if (version >= 2) {
        if (!in.ExpectTag(line, "$l$", "$level$"))
            return 0;
        m_nLevel = in.ReadInt(line) + ctx.m_nLevelOffset;
    }
    if (version >= 11) {
        if (!in.ReadIntItem(line, "$bt$", nullptr, nullptr, m_bBt, 1))
            return 0;
    }
    if (version >= 19) {
        if (!in.ReadIntItem(line, "$nm$", nullptr, nullptr, m_bSmoothMotion, 1))
            return 0;
        int depth = 0;
        if (!in.ReadIntItem(line, "$md$", nullptr, nullptr, depth))
            return 0;
        if (depth < 1) {
            m_nMaskDepth = -1;
            m_bIsMask = 0;
        } else {
            m_nMaskDepth = depth;
            m_bIsMask = 1;
        }
    }
    if (version >= 20) {
        int shadow = 0;
        if (!in.ReadIntItem(line, "$sw$", nullptr, nullptr, shadow, 1))
            return 0;
        m_bShadow = shadow != 0;
        // The shadow's offset lies within the reach of a coordinate and its
        // transparency is 0 to 255: the paint and the export compute with
        // both in int arithmetic.
        const int reach = static_cast<int>(kZivMaxCoordinate);
        int color = 0;
        if (!in.ReadIntItem(line, "$wx$", nullptr, nullptr, m_nShadowX, -reach, reach)
            || !in.ReadIntItem(line, "$wy$", nullptr, nullptr, m_nShadowY, -reach, reach)
            || !in.ReadIntItem(line, "$wc$", nullptr, nullptr, color))
            return 0;
        m_crShadow = static_cast<COLORREF>(color);
        if (!in.ReadIntItem(line, "$wt$", nullptr, nullptr, m_nShadowTransparency, 0, 255))
            return 0;
    }
    if (version >= 71) {
        if (!in.ReadIntItem(line, "$bm$", nullptr, nullptr, m_nBlendMode))
            return 0;
    }
    if (version >= 79) {
        if (!in.ReadRealItem(line, "$rx$", nullptr, nullptr, m_fRx)
            || !in.ReadRealItem(line, "$ry$", nullptr, nullptr, m_fRy))
            return 0;
    }
    return 1;
}

// ---------------------------------------------------------------------------
// Motion path

BOOL CShapeParent::FindKeyFrameSpan(CZivMovie* pMovie, int& first, int& last)
{
    first = -1;
    last = -1;
    if (pMovie == nullptr)
        return 0;
    int count = pMovie->GetKeyFrameCount();
    for (int i = 0; i < count; ++i) {
        CKeyFrame* pFrame = pMovie->GetKeyFrame(i);
        if (pFrame && pFrame->FindShapeByParent(this)) {
            first = i;
            break;
        }
    }
    for (int i = count - 1; i >= 0; --i) {
        CKeyFrame* pFrame = pMovie->GetKeyFrame(i);
        if (pFrame && pFrame->FindShapeByParent(this)) {
            last = i;
            break;
        }
    }
    return first >= 0 && last >= 0;
}

BOOL CShapeParent::IsPositionSetByMotionPath(CKeyFrame* pFrame)
{
    if (m_pMotionPath == nullptr || pFrame == nullptr || pFrame->FindShapeByParent(this) == nullptr)
        return 0;
    CZivMovie* pMovie = QxCurrentMovie();
    int first = -1;
    int last = -1;
    if (!FindKeyFrameSpan(pMovie, first, last))
        return 0;
    if (pMovie->GetKeyFrame(first) == pFrame || pMovie->GetKeyFrame(last) == pFrame)
        return 0;
    // The message is given once until the window clears the project's mark.
    ZivRecordContext* pMarks = dynamic_cast<ZivRecordContext*>(QxGetProject());
    if (pMarks && !pMarks->m_bMotionPathMessageShown) {
        CString text;
        if (!text.LoadString(IDS_POSITION_SET_BY_MOTION_PATH))
            text = "Position of the object is set by the motion path.";
        QxRunReport().Tell(text, MB_OK);
        pMarks->m_bMotionPathMessageShown = 1;
    }
    return 1;
}

void CShapeParent::ApplyMotionPath(CZivProjectFile* pDoc, CKeyFrame* pFrame)
{
    if (m_pMotionPath == nullptr || pDoc == nullptr)
        return;
    ApplyMotionPath(QxCurrentMovieOf(QxProjectOf(pDoc)), pFrame);
}

void CShapeParent::ApplyMotionPath(CZivMovie* pMovie, CKeyFrame* pFrame)
{
    if (m_pMotionPath == nullptr || pMovie == nullptr)
        return;
    int first = -1;
    int last = -1;
    if (!FindKeyFrameSpan(pMovie, first, last))
        return;
    if (pFrame) {
        int p = pMovie->GetKeyFrameIndex(pFrame);
        if (!(first < p && p < last))
            return;
    }
    const int n = last - first + 1;
    std::vector<MotionPathPoint> points(static_cast<size_t>(n));

    CZivProjectFile* pDoc = QxProjectFileOf(pMovie->GetDocument());
    float total = 0.0f;
    for (int j = first; j < last; ++j) {
        CKeyFrame* pKey = pMovie->GetKeyFrame(j);
        total += static_cast<float>((pKey ? (pDoc ? pKey->GetTweenCount(QxProjectOf(pDoc)) : pKey->GetTweenCount()) : 0) + 1);
    }
    float sum = 0.0f;
    for (int j = first; j < last; ++j) {
        points[static_cast<size_t>(j - first)].t = total > 0.0f ? sum / total : 0.0f;
        CKeyFrame* pKey = pMovie->GetKeyFrame(j);
        sum += static_cast<float>((pKey ? (pDoc ? pKey->GetTweenCount(QxProjectOf(pDoc)) : pKey->GetTweenCount()) : 0) + 1);
    }
    points[static_cast<size_t>(n - 1)].t = 1.0f;

    auto centreOf = [](ShapeByFrame* pShape, float& x, float& y) {
        CRect r;
        pShape->GetBounds(r, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
        x = static_cast<float>(r.left + r.right) * 0.5f;
        y = static_cast<float>(r.top + r.bottom) * 0.5f;
    };
    ShapeByFrame* pFirst = pMovie->GetKeyFrame(first)->FindShapeByParent(this);
    ShapeByFrame* pLast = pMovie->GetKeyFrame(last)->FindShapeByParent(this);
    centreOf(pFirst, points[0].x, points[0].y);
    centreOf(pLast, points[static_cast<size_t>(n - 1)].x, points[static_cast<size_t>(n - 1)].y);
    // A path kind that places nothing leaves the inner points where the
    // shapes are, so that they stay in place.
    for (int m = first + 1; m < last; ++m) {
        ShapeByFrame* pShape = pMovie->GetKeyFrame(m)->FindShapeByParent(this);
        if (pShape)
            centreOf(pShape, points[static_cast<size_t>(m - first)].x, points[static_cast<size_t>(m - first)].y);
    }
    m_pMotionPath->PlacePoints(points.data(), n);

    for (int m = first + 1; m < last; ++m) {
        ShapeByFrame* pShape = pMovie->GetKeyFrame(m)->FindShapeByParent(this);
        if (!pShape)
            continue;
        float cx = 0.0f;
        float cy = 0.0f;
        centreOf(pShape, cx, cy);
        const MotionPathPoint& pt = points[static_cast<size_t>(m - first)];
        pShape->MoveBy(pt.x - cx, pt.y - cy);
    }
}

// ---------------------------------------------------------------------------
// The item list.

void CShapeParent::AddItem(CParameter* pItem)
{
    if (!pItem)
        return;
    const int nBefore = GetParameterCount();
    AddParameter(pItem);
    if (GetParameterCount() == nBefore)
        delete pItem; // no list to keep it
}

BOOL CShapeParent::RemoveItem(int index)
{
    if (index < 0 || index >= GetItemCount())
        return FALSE;
    RemoveParameterAt(index);
    return TRUE;
}

void CShapeParent::SwapItems(int a, int b)
{
    const int count = GetItemCount();
    if (a >= 0 && b >= 0 && a < count && b < count && a != b)
        SwapParameters(a, b);
}
