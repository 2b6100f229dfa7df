#include "effects/described/JQueryWidgetParameters.h"

#include "file/ZivTagStream.h"
#include "model/ZivProject.h"

IMPLEMENT_DYNAMIC(CJQueryWidgetParameters, CMotionScriptParameters)

void CJQueryWidgetParameters::GetDescriptionPath(CString& path) const
{
    // The file is the widget kind's; a name with a folder part is refused.
    const CString folder = ProgramFolder() + "/Bin/Html5/JQuery Mobile Widgets/";
    path = IsPlainFileTitle(m_strFile) ? folder + m_strFile : folder;
}

CEffect* CJQueryWidgetParameters::Clone() const
{
    auto* pCopy = new CJQueryWidgetParameters(m_strName);
    CopyTo(pCopy);
    return pCopy;
}

int CJQueryWidgetParameters::Save(ZivOutStream& out, CZivProjectFile* pDoc)
{
    (void)pDoc;
    SavePairs(out);
    return out.Good() ? 1 : 0;
}

int CJQueryWidgetParameters::Load(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    (void)pDoc;
    LoadParameterDescription(nullptr);
    ClearValues();
    return LoadPairs(in, line, "CJQueryWidgetParameters");
}

void CJQueryWidgetParameters::LoadParameterDescription(const CMotionScriptParameters* pSource)
{
    (void)pSource;
    if (m_bDescriptionLoaded)
        return;
    CMotionScriptParameters::LoadParameterDescription(nullptr);
}

int CJQueryWidgetParameters::GetWidgetName(CString& name)
{
    if (!ReadDescriptionDefaults(FALSE, FALSE))
        return 0;
    name = m_strName;
    return 1;
}
