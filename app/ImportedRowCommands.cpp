// The properties rows of imported SWF objects and 3D models (see
// app/HelpCommands.h).
#include "app/HelpCommands.h"

#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "effects/dialogs/ParameterNameDlg.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "panels/PropertiesDlg.h"
#include "platform/MessageBox.h"

#include <cstdlib>
#include <functional>
#include <optional>

namespace {

constexpr UINT kLoadSwf = 6189, kEmbedSwf = 6190, kSwfParameters = 6048;
constexpr UINT kScaling = 6178, kSequence = 6187, kLoops = 6188;

// A selected, editable object of the kind gives the value to its
// definition; a group hands it on to each of its members, which take it by
// the same rule (an object picked inside a group is selected alone).
void ApplyToObject(ShapeByFrame& shape, const std::function<void(ShapeByFrame&)>& apply)
{
    if (const int nMembers = shape.GetMemberCount(); nMembers > 0) {
        for (int i = 0; i < nMembers; ++i)
            if (ShapeByFrame* pMember = shape.GetMember(i))
                ApplyToObject(*pMember, apply);
        return;
    }
    if (shape.IsSelectedAndEditable())
        apply(shape);
}

// Every object of the current key frame.
void ApplyToObjects(CMainFrame& frame, const std::function<void(ShapeByFrame&)>& apply)
{
    frame.ForEachObjectOfKeyFrame([&apply](ShapeByFrame* p) { ApplyToObject(*p, apply); }, TRUE);
}

// The topmost selected, editable object of the current key frame, looked
// for inside a group in the group's place.
ShapeByFrame* TopSelectedObject(CMainFrame& frame)
{
    ShapeByFrame* pTop = frame.TopSelectedShape();
    while (pTop && pTop->GetMemberCount() > 0) {
        ShapeByFrame* pInside = nullptr;
        for (int i = pTop->GetMemberCount() - 1; i >= 0 && !pInside; --i)
            if (ShapeByFrame* pMember = pTop->GetMember(i); pMember && pMember->IsSelectedAndEditable())
                pInside = pMember;
        pTop = pInside;
    }
    return pTop;
}

std::optional<CString> CommittedText(CMainFrame& frame)
{
    return CPropertiesDlg::CommittedTextOf(frame.m_pPropertiesDlg);
}

void Embed(CMainFrame& frame, int nEmbed)
{
    if (frame.m_bPlaying || !frame.GetDocument())
        return;
    if (nEmbed && !frame.EnsureAS3Movie())
        return;
    ApplyToObjects(frame, [nEmbed](ShapeByFrame& p) { p.SetSwfEm(nEmbed); });
}

void EditParameters(CMainFrame& frame)
{
    if (frame.m_bPlaying || !frame.GetDocument())
        return;
    frame.EndCurrentMode(1, 1);
    ShapeByFrame* pTop = TopSelectedObject(frame);
    if (!pTop || !pTop->IsSwf() || !pTop->GetParentShape())
        return;
    CString parameters;
    pTop->GetParentShape()->GetSwfParameters(parameters);
    CPassParametersDlg dlg(parameters);
    if (dlg.DoModal() != IDOK)
        return;
    const CString edited = dlg.m_strParameters;
    ApplyToObjects(frame, [&edited](ShapeByFrame& p) { p.SetSwfParameters(edited); });
}

// A whole number typed into a model's row: an empty text changes nothing
// (but the loops, where it counts as 0).
void SetModelNumber(CMainFrame& frame, void (ShapeByFrame::*pSet)(int), BOOL bEmptyIsZero)
{
    if (frame.m_bPlaying)
        return;
    const std::optional<CString> text = CommittedText(frame);
    if (!text || (text->IsEmpty() && !bEmptyIsZero))
        return;
    const int value = static_cast<int>(std::strtol(text->GetString(), nullptr, 10));
    ApplyToObjects(frame, [pSet, value](ShapeByFrame& p) { (p.*pSet)(value); });
}

// The scaling, a decimal number with a point or a comma; 0 or below is
// refused.
void SetScaling(CMainFrame& frame)
{
    if (frame.m_bPlaying)
        return;
    std::optional<CString> text = CommittedText(frame);
    if (!text || text->IsEmpty())
        return;
    text->Replace(",", ".");
    const float scale = std::strtof(text->GetString(), nullptr);
    if (!(scale > 0.0f)) {
        AfxMessageBox("The scaling must be greater than 0.");
        return;
    }
    ApplyToObjects(frame, [scale](ShapeByFrame& p) { p.Set3dScale(scale); });
}

void SetSequence(CMainFrame& frame)
{
    if (frame.m_bPlaying)
        return;
    const std::optional<CString> text = CommittedText(frame);
    if (!text)
        return;
    ApplyToObjects(frame, [&text](ShapeByFrame& p) { p.Set3dSq(text->GetString()); });
}

} // namespace

std::vector<QxCommandEntry> QxImportedRowCommands(CMainFrame* pFrame)
{
    CMainFrame& frame = *pFrame;
    std::vector<QxCommandEntry> entries = {
        {kLoadSwf, [&frame] { Embed(frame, 0); }, nullptr},
        {kEmbedSwf, [&frame] { Embed(frame, 1); }, nullptr},
        {kSwfParameters, [&frame] { EditParameters(frame); }, nullptr},
        {kScaling, [&frame] { SetScaling(frame); }, nullptr},
        {kSequence, [&frame] { SetSequence(frame); }, nullptr},
        {kLoops, [&frame] { SetModelNumber(frame, &ShapeByFrame::Set3dLp, TRUE); }, nullptr},
    };
    // Rotation x, y and the camera's x, y, z.
    void (ShapeByFrame::*const setters[])(int) = {&ShapeByFrame::Set3dRx, &ShapeByFrame::Set3dRy,
                                                  &ShapeByFrame::Set3dCx, &ShapeByFrame::Set3dCy,
                                                  &ShapeByFrame::Set3dCz};
    for (UINT i = 0; i < 5; ++i)
        entries.push_back({6179 + i, [&frame, pSet = setters[i]] { SetModelNumber(frame, pSet, FALSE); }, nullptr});
    return entries;
}
