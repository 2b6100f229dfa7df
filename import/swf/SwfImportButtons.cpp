/*
 * Reads button definitions into tag objects and turns a placed one into a button symbol with a
 * script. OnDefineButton reads the state records through ReadButtonRecords, has the actions
 * translated to text and registers the object. Place later finds the up-state character with
 * FindUnusedTagObject, lets it place itself and attaches the script to the symbol that results.
 * The reading position and m_Actions are shared with the rest of the import, so the frame's
 * pending script is set aside while a button's is built.
 */
#include "import/swf/SwfImportButtons.h"

#include "import/swf/ExtractSwf.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"

#include <algorithm>
#include <iterator>
#include <memory>

namespace {

// The bytes of one SWF 8 filter after its id byte, read through the run;
// false when the filter is of a kind the format does not define.
bool SkipFilter(CExtractSwf& run, int kind)
{
    switch (kind) {
    case 0: run.SkipBytes(23); return true;   // drop shadow
    case 1: run.SkipBytes(9); return true;    // blur
    case 2: run.SkipBytes(15); return true;   // glow
    case 3: run.SkipBytes(27); return true;   // bevel
    case 4:                                   // gradient glow
    case 7: {                                 // gradient bevel
        // Each colour takes four bytes and one more for its ratio, before 19 fixed bytes: 3
        // colours skip 34 bytes after the count.
        const int colors = run.GetByte();
        run.SkipBytes(static_cast<size_t>(colors) * 5 + 19);
        return true;
    }
    case 5: {   // convolution
        const int columns = run.GetByte(), rows = run.GetByte();
        run.SkipBytes(8 + static_cast<size_t>(columns) * rows * 4 + 5);
        return true;
    }
    case 6: run.SkipBytes(80); return true;   // colour matrix
    default: return false;
    }
}

// The event names of a button condition word, in the order the program
// writes them, separated by ", ".
CString ButtonEventNames(int conditions)
{
    // Dragout and dragover each cover two transitions, since push buttons and menu buttons report
    // a drag through different bits.
    static const SwfEventName kEvents[] = {
        {0x10 | 0x100, "dragout"}, {0x20 | 0x80, "dragover"}, {0x40, "releaseoutside"}, {0x08, "release"},
        {0x04, "press"},           {0x02, "rollout"},         {0x01, "rollover"},
    };
    return SwfEventNames(static_cast<DWORD>(conditions), kEvents, std::size(kEvents));
}

} // namespace

ShapeByFrame* CButtonTagObject::Place(CExtractSwf& run, CPlaceObject& placement, const SwfPlacement& args)
{
    // While the up state is being placed, a nested call for this same button stops here, which
    // ends a cycle of buttons that contain each other. It returns before touching m_bPlacing, so
    // the outer call's flag stays set.
    CTagObject* pUp = m_bPlacing ? nullptr : run.FindUnusedTagObject(m_nUpId);
    if (!pUp || !run.KeepGoing())
        return nullptr;
    m_bPlacing = TRUE;
    // The up state lies under its record's matrix inside the button, and
    // so under every later matrix of the placement.
    placement.inner = m_UpMatrix;
    SwfPlacement at = args;
    at.matrix = Composed(args.matrix, m_UpMatrix);
    ShapeByFrame* pInstance = pUp->Place(run, placement, at);
    m_bPlacing = FALSE;
    if (!pInstance) {
        if (run.KeepGoing())
            run.AddWarning("Missing button up state");
        return nullptr;
    }
    pInstance->SetIsButton(1);
    run.AttachScript(pInstance->GetParentShape(), QxScriptPlace::Button, m_strScript);
    // Marked only on success: a button whose up state gave no instance is not marked here.
    MarkUsed();
    pUp->MarkUsed();
    return pInstance;
}

void CExtractSwf::ReadButtonRecords(CButtonTagObject& button, BOOL bButton2)
{
    // A zero flags byte ends the list. One record may serve several states, so flags 0x05 set both
    // the up and the down id; a later record for a state replaces the earlier one. Every field is
    // read even for a state that is not kept, or the next record would start at the wrong byte.
    for (int flags = GetByte(); flags != 0 && !IsOverrun(); flags = GetByte()) {
        const int id = GetWord();
        GetWord();   // depth
        if (flags & 0x02)
            button.m_nOverId = id;
        if (flags & 0x04)
            button.m_nDownId = id;
        const SwfMatrix m = GetMatrix();
        if (flags & 0x01) {
            button.m_nUpId = id;
            button.m_UpMatrix = m;
        }
        if (!bButton2)
            continue;
        GetCxform(TRUE);
        // The filters and blend mode of later versions.
        if (flags & 0x10) {
            const int filters = GetByte();
            for (int i = 0; i < filters && !IsOverrun(); ++i)
                if (!SkipFilter(*this, GetByte())) {
                    // Without the filter's length the next record cannot be found. The handlers of
                    // a DefineButton2 are still read, since their position comes from the offset.
                    AddWarning("Unknown button filter: the rest of the button's records left out");
                    return;
                }
        }
        if (flags & 0x20)
            GetByte();
    }
}

void CExtractSwf::OnDefineButton(BOOL bButton2)
{
    auto pButton = std::make_unique<CButtonTagObject>(GetWord());
    CButtonTagObject& button = *pButton;
    // The frame's script waits while the button's is translated.
    const CString frameScript = m_Actions.ScriptText(), frameLastLine = m_Actions.LastLine();
    const int frameIndent = m_Actions.ScriptIndent();
    m_Actions.ScriptText().Empty();
    m_Actions.LastLine().Empty();
    if (!bButton2) {
        ReadButtonRecords(button, FALSE);
        // DefineButton has a single action list right after its records and no conditions, so its
        // script gets no "on (...)" lines.
        SkipBytes(m_Actions.TranslateActions(TagBytes(), TagBytesLeft()));
    } else {
        GetByte();   // track as menu
        // The offset counts from its own field, so the base is taken before reading it: a field at
        // 100 holding 30 puts the actions at 130. Zero means there are none.
        const size_t base = GetPosition();
        const int offset = GetWord();
        ReadButtonRecords(button, TRUE);
        if (offset != 0) {
            SetPosition(base + static_cast<size_t>(offset));
            while (!IsOverrun() && TagBytesLeft() >= 4) {
                const size_t start = GetPosition();
                const int size = GetWord();
                const int conditions = GetWord();
                // The size includes the 4 bytes of size and conditions: 20 leaves 16 bytes of
                // actions, and the next block starts 20 after this one. The inner min makes a size
                // below 4 give length 0 instead of wrapping round. Size 0 marks the last block,
                // which takes the rest of the tag.
                const size_t length = size == 0 ? TagBytesLeft() : std::min<size_t>(size - std::min(size, 4),
                                                                                     TagBytesLeft());
                m_Actions.AppendLine("on (" + ButtonEventNames(conditions) + ") {", false);
                m_Actions.ScriptIndent() += 3;
                m_Actions.TranslateActions(TagBytes(), length);
                m_Actions.ScriptIndent() -= 3;
                m_Actions.AppendLine("}", false);
                if (size == 0)
                    break;
                SetPosition(start + static_cast<size_t>(size));
            }
        }
    }
    // The text must be taken before the frame's script is put back into the same buffer.
    button.m_strScript = m_Actions.ScriptText();
    m_Actions.ScriptText() = frameScript;
    m_Actions.LastLine() = frameLastLine;
    m_Actions.ScriptIndent() = frameIndent;
    AddTagObject(std::move(pButton));
}

CTagObject* CExtractSwf::FindUnusedTagObject(int id) const
{
    const auto found = m_TagObjectsById.find(id);
    if (found == m_TagObjectsById.end() || found->second.empty())
        return nullptr;
    // Only the first object of the id is looked at; once it is used, the id counts as used.
    CTagObject* pTag = found->second.front();
    return pTag->m_Used ? nullptr : pTag;
}
