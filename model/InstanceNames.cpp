// Instance names and default names of new objects: the generators of
// CZivMovie. An instance name is a prefix that tells the kind and the first
// number, counting up from one more than the used objects of that kind in the
// whole project, that no used object of the receiving movie has.
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "platform/StringTable.h"

namespace {

struct KindName
{
    CZivMovie::InstanceKind kind;
    const char* prefix;       // the prefix, when it is not a string-table entry
    UINT prefixId;            // the string-table entry of the prefix
    const char* fallback;     // the name when no number is free; null: prefix + "1a"
};

// The generators in table order; the div shares the window's count.
const KindName* FindKindName(CZivMovie::InstanceKind kind)
{
    static const KindName names[] = {
        {CZivMovie::kindSwf, "swf", 0, "swf1a"},
        {CZivMovie::kindVideo, "vid", 0, "flv1a"},
        {CZivMovie::kindGif, "animatedgif", 0, "animatedgif1a"},
        {CZivMovie::kind3dImport, "3Dimport", 0, "3Dimport1a"},
        {CZivMovie::kindTextField, "txt", 0, "txt1a"},
        {CZivMovie::kindClip, "mc", 0, "mc1a"},
        {CZivMovie::kindButton, "btn", 0, "btn1a"},
        {CZivMovie::kindScrollBar, nullptr, 3168, nullptr},
        {CZivMovie::kindPushButton, nullptr, 3167, nullptr},
        {CZivMovie::kindCheckBox, nullptr, 3166, nullptr},
        {CZivMovie::kindSlider, nullptr, 3397, nullptr},
        {CZivMovie::kindListBox, nullptr, 3165, nullptr},
        {CZivMovie::kindComboBox, nullptr, 3382, nullptr},
        {CZivMovie::kindScrollPane, nullptr, 3169, nullptr},
        {CZivMovie::kindSlideShow, nullptr, 3552, nullptr},
        {CZivMovie::kindMediaPlayer, nullptr, 3780, nullptr},
        {CZivMovie::kindSpectrum, nullptr, 3900, nullptr},
        {CZivMovie::kindTextEditor, nullptr, 3929, nullptr},
        {CZivMovie::kindDateChooser, nullptr, 3930, nullptr},
        {CZivMovie::kindColorPicker, nullptr, 3934, nullptr},
        {CZivMovie::kindKnob, nullptr, 3935, nullptr},
        {CZivMovie::kindMenu, nullptr, 21076, nullptr},
        {CZivMovie::kindTree, nullptr, 21086, nullptr},
        {CZivMovie::kindWindow, nullptr, 21096, nullptr},
        {CZivMovie::kindJqText, "jtxt", 0, nullptr},
        {CZivMovie::kindJqButton, "jbtn", 0, nullptr},
        {CZivMovie::kindJqToolbar, "tbar", 0, nullptr},
        {CZivMovie::kindJqListView, "listv", 0, nullptr},
        {CZivMovie::kindJqNavbar, "nbar", 0, nullptr},
        {CZivMovie::kindJqTextInput, "textin", 0, nullptr},
        {CZivMovie::kindJqCheckBox, "check", 0, nullptr},
        {CZivMovie::kindJqRadio, "radio", 0, nullptr},
        {CZivMovie::kindJqContainer, "contain", 0, nullptr},
    };
    for (const KindName& entry : names) {
        if (entry.kind == kind)
            return &entry;
    }
    return nullptr;
}

// The used definitions of a kind over the movie tree of the movie's project,
// from its main movie (from the movie itself without one); only the movie's
// own without a project.
void CountUsedInProject(const CZivMovie& movie, CZivMovie::InstanceKind kind, int& used)
{
    const CZivProject* pProject = QxProjectOf(movie.GetDocument());
    if (!pProject) {
        movie.CountUsedParents(kind, used);
        return;
    }
    const CZivMovie* pRoot = pProject->GetMainMovie() ? pProject->GetMainMovie() : &movie;
    pProject->CountUsedParentsInTree(pRoot, kind, used);
}

// Forms the name from a prefix and a project-wide count for the movie.
CString FirstFreeName(const CZivMovie* pMovie, const CString& prefix, const CString& fallback, int used)
{
    for (long long c = static_cast<long long>(used) + 1; c < 1000; ++c) {
        CString candidate;
        candidate.Format("%s%lld", static_cast<LPCTSTR>(prefix), c);
        BOOL bTaken = FALSE;
        for (int i = 0; i < pMovie->GetShapeParentCount() && !bTaken; ++i) {
            CShapeParent* pParent = pMovie->GetShapeParent(i);
            if (!pParent)
                continue;
            CString name;
            pParent->GetName(name);
            if (name == candidate && pMovie->IsShapeParentUsed(pParent))
                bTaken = TRUE;
        }
        if (!bTaken)
            return candidate;
    }
    return fallback;
}

} // namespace

BOOL CZivMovie::IsOfInstanceKind(const CShapeParent* p, InstanceKind kind)
{
    if (!p)
        return FALSE;
    switch (kind) {
    case kindSwf: return p->IsSwfDefinition();
    case kindVideo: return p->IsVideoClipParent();
    case kindGif: return p->IsGifClipParent();
    case kind3dImport: return p->Is3DClipParent();
    case kindTextField: return p->IsTextField();
    case kindClip:
        return p->GetClipMovie() && !p->IsButton() && !p->IsComponentDefinition() && !p->IsSwfDefinition()
            && !p->IsSymbolGlyphParent();
    case kindButton: return p->IsButton();
    case kindScrollBar: return p->IsScrollBar();
    case kindPushButton: return p->IsPushButton();
    case kindCheckBox: return p->IsCheckBox();
    case kindSlider: return p->IsSlider();
    case kindListBox: return p->IsListBox() && !p->IsComboBox();
    case kindComboBox: return p->IsComboBox();
    case kindScrollPane: return p->IsScrollPaneDefinition();
    case kindSlideShow: return p->IsSlideShowDefinition();
    case kindMediaPlayer: return p->IsMediaPlayerDefinition();
    case kindSpectrum: return p->IsSpectrumAnalyzer();
    case kindTextEditor: return p->IsRichTextEditor();
    case kindDateChooser: return p->IsDateChooser();
    case kindColorPicker: return p->IsColorPicker();
    case kindKnob: return p->IsKnob();
    case kindMenu: return p->IsMenuDefinition();
    case kindTree: return p->IsTreeDefinition();
    case kindWindow: return p->IsWindow();
    case kindJqText: return p->IsJQueryText();
    case kindJqButton: return p->IsJQueryButton();
    case kindJqToolbar: return p->IsJQueryToolbar();
    case kindJqListView: return p->IsJQueryListView();
    case kindJqNavbar: return p->IsJQueryNavbar();
    case kindJqTextInput: return p->IsJQueryTextInput();
    case kindJqCheckBox: return p->IsJQueryCheckBox();
    case kindJqRadio: return p->IsJQueryRadioBox();
    case kindJqContainer: return p->IsJQueryContainer();
    case kindCount: break;
    }
    return FALSE;
}

void CZivMovie::CountUsedParents(InstanceKind kind, int& count) const
{
    for (int i = 0; i < m_ShapeParents.GetSize(); ++i) {
        CShapeParent* pParent = m_ShapeParents[i];
        if (pParent && IsOfInstanceKind(pParent, kind) && IsShapeParentUsed(pParent))
            ++count;
    }
}

void CZivMovie::MakeInstanceName(InstanceKind kind, CString& name) const
{
    const KindName* pEntry = FindKindName(kind);
    if (!pEntry)
        return;
    CString prefix = pEntry->prefix ? CString(pEntry->prefix) : CString();
    if (!pEntry->prefix)
        AfxLoadString(pEntry->prefixId, prefix);
    const CString fallback = pEntry->fallback ? CString(pEntry->fallback) : prefix + "1a";
    int used = 0;
    CountUsedInProject(*this, kind, used);
    name = FirstFreeName(this, prefix, fallback, used);
}

void CZivMovie::MakeSwfInstanceName(CString& n) const { MakeInstanceName(kindSwf, n); }
void CZivMovie::MakeVideoInstanceName(CString& n) const { MakeInstanceName(kindVideo, n); }
void CZivMovie::MakeAnimatedGifInstanceName(CString& n) const { MakeInstanceName(kindGif, n); }
void CZivMovie::Make3dImportInstanceName(CString& n) const { MakeInstanceName(kind3dImport, n); }
void CZivMovie::MakeTextInstanceName(CString& n) const { MakeInstanceName(kindTextField, n); }
void CZivMovie::MakeClipInstanceName(CString& n) const { MakeInstanceName(kindClip, n); }
void CZivMovie::MakeButtonInstanceName(CString& n) const { MakeInstanceName(kindButton, n); }
void CZivMovie::MakeScrollBarInstanceName(CString& n) const { MakeInstanceName(kindScrollBar, n); }
void CZivMovie::MakePushButtonInstanceName(CString& n) const { MakeInstanceName(kindPushButton, n); }
void CZivMovie::MakeCheckBoxInstanceName(CString& n) const { MakeInstanceName(kindCheckBox, n); }
void CZivMovie::MakeSliderInstanceName(CString& n) const { MakeInstanceName(kindSlider, n); }
void CZivMovie::MakeListBoxInstanceName(CString& n) const { MakeInstanceName(kindListBox, n); }
void CZivMovie::MakeComboBoxInstanceName(CString& n) const { MakeInstanceName(kindComboBox, n); }
void CZivMovie::MakeScrollPaneInstanceName(CString& n) const { MakeInstanceName(kindScrollPane, n); }
void CZivMovie::MakeSlideShowInstanceName(CString& n) const { MakeInstanceName(kindSlideShow, n); }
void CZivMovie::MakeMediaPlayerInstanceName(CString& n) const { MakeInstanceName(kindMediaPlayer, n); }
void CZivMovie::MakeSpectrumInstanceName(CString& n) const { MakeInstanceName(kindSpectrum, n); }
void CZivMovie::MakeTextEditorInstanceName(CString& n) const { MakeInstanceName(kindTextEditor, n); }
void CZivMovie::MakeDateChooserInstanceName(CString& n) const { MakeInstanceName(kindDateChooser, n); }
void CZivMovie::MakeColorPickerInstanceName(CString& n) const { MakeInstanceName(kindColorPicker, n); }
void CZivMovie::MakeKnobInstanceName(CString& n) const { MakeInstanceName(kindKnob, n); }
void CZivMovie::MakeMenuInstanceName(CString& n) const { MakeInstanceName(kindMenu, n); }
void CZivMovie::MakeTreeInstanceName(CString& n) const { MakeInstanceName(kindTree, n); }
void CZivMovie::MakeWindowInstanceName(CString& n) const { MakeInstanceName(kindWindow, n); }
void CZivMovie::MakeJqTextInstanceName(CString& n) const { MakeInstanceName(kindJqText, n); }
void CZivMovie::MakeJqButtonInstanceName(CString& n) const { MakeInstanceName(kindJqButton, n); }
void CZivMovie::MakeJqToolbarInstanceName(CString& n) const { MakeInstanceName(kindJqToolbar, n); }
void CZivMovie::MakeJqListViewInstanceName(CString& n) const { MakeInstanceName(kindJqListView, n); }
void CZivMovie::MakeJqNavbarInstanceName(CString& n) const { MakeInstanceName(kindJqNavbar, n); }
void CZivMovie::MakeJqTextInputInstanceName(CString& n) const { MakeInstanceName(kindJqTextInput, n); }
void CZivMovie::MakeJqCheckBoxInstanceName(CString& n) const { MakeInstanceName(kindJqCheckBox, n); }
void CZivMovie::MakeJqRadioInstanceName(CString& n) const { MakeInstanceName(kindJqRadio, n); }
void CZivMovie::MakeJqContainerInstanceName(CString& n) const { MakeInstanceName(kindJqContainer, n); }

void CZivMovie::MakeDivInstanceName(CString& name) const
{
    // A div is numbered after the window components of the project.
    int used = 0;
    CountUsedInProject(*this, kindWindow, used);
    name = FirstFreeName(this, "div", "div1a", used);
}
