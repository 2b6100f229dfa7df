#include "app/ServerSymptomsWizard.h"

#include <cstring>

namespace {

constexpr int kSymptomsPageWidth = 346, kSymptomsPageHeight = 200;

const char* const kSymptoms[] = {
    "Slides or media files are not playing in the slide show or media player",
    "Animation fails to download or to display on web page",
    "Animation download takes too long",
};

} // namespace

// ---------------------------------------------------------------------------
// CServerSymptomsPage

CServerSymptomsPage::CServerSymptomsPage() : CPropertyPage(kSymptomsPageId, "Symptoms of Problem") {}

void CServerSymptomsPage::BuildControls()
{
    SetTemplate(GetCaption(), kSymptomsPageWidth, kSymptomsPageHeight, WS_CHILD);
    AddButton("Symptom of Problem", IDC_STATIC, 7, 7, 330, 60, BS_GROUPBOX);
    for (int i = 0; i < 3; ++i)
        AddButton(kSymptoms[i], IDC_SYMPTOM_FIRST + static_cast<UINT>(i), 14, 21 + i * 14, 316, 10,
                  BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0));
}

void CServerSymptomsPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Radio(pDX, static_cast<int>(IDC_SYMPTOM_FIRST), m_nSymptom);
}

BOOL CServerSymptomsPage::OnSetActive()
{
    if (CPropertySheet* pSheet = GetSheet())
        pSheet->SetWizardButtons(PSWIZB_NEXT);
    return TRUE;
}

LRESULT CServerSymptomsPage::OnWizardNext()
{
    if (!UpdateData(TRUE))
        return -1;
    switch (m_nSymptom) {
    case 0:
        return kMediaNotPlayingPageId;
    case 2:
        return kDownloadSlowPageId;
    default:
        return kServerCheckListPageId;
    }
}

// ---------------------------------------------------------------------------
// CServerAdvicePage

CServerAdvicePage::CServerAdvicePage(UINT nIDTemplate, LPCTSTR lpszCaption, std::initializer_list<const char*> lines)
    : CPropertyPage(nIDTemplate, lpszCaption), m_lines(lines)
{
}

void CServerAdvicePage::BuildControls()
{
    SetTemplate(GetCaption(), kSymptomsPageWidth, kSymptomsPageHeight, WS_CHILD);
    int y = 7;
    for (const char* line : m_lines) {
        // About 75 characters fit on a line of the page.
        const int cy = 9 * (1 + static_cast<int>(std::strlen(line)) / 75);
        AddStatic(line, IDC_STATIC, 7, y, 330, cy);
        y += cy + 5;
    }
}

BOOL CServerAdvicePage::OnSetActive()
{
    if (CPropertySheet* pSheet = GetSheet())
        pSheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    return TRUE;
}

LRESULT CServerAdvicePage::OnWizardBack()
{
    return kSymptomsPageId;
}

// ---------------------------------------------------------------------------
// CServerSymptomsWizard

CServerSymptomsWizard::CServerSymptomsWizard()
    : m_mediaPage(kMediaNotPlayingPageId, "Media File Not Playing",
                  {"1. The media files must be in the same position on your server relative to the swf file as they "
                   "are relative to the .ziv file on your local disk, e.g., in the same folder, one folder up or one "
                   "folder down.",
                   "2. swfobject.js (or AC_RunActiveContent.js) from Javascripts for Html folder has to be uploaded "
                   "to the server.",
                   "3. It is best not to have spaces in the names of your media file names. It can cause problems "
                   "with some browsers and servers."}),
      m_checkListPage(
          kServerCheckListPageId, "FTP Check-List",
          {"1. Do you have the same html and swf files on your PC that you have on your internet server?",
           "2. swfobject.js (or AC_RunActiveContent.js) from Javascripts for Html folder has to be uploaded to the "
           "server.",
           "3. If you double-click on the html file on your local disk, do you see the animation? If so, there may "
           "be a path or spelling problem or one or more files may be missing on the server.",
           "4. Make sure that the directory path for the swf file on the server is equivalent to the relative path "
           "in the html file.",
           "5. The name of the swf file must be spelled exactly the same on the server and in the html file.",
           "6. It is best not to have spaces in the names of your swf and html files. It can cause problems with "
           "some browsers and servers.",
           "7. The swf file must be uploaded as a binary file."}),
      m_downloadPage(kDownloadSlowPageId, "Animation Download is Slow",
                     {"The swf file is too large in size which is usually a result of the sound elements in the "
                      "movie. Consider streaming the sound if it is attached to a frame (check stream option under "
                      "file path) or resample it to a lower sampling rate."})
{
    AddPage(&m_symptomsPage);
    AddPage(&m_mediaPage);
    AddPage(&m_checkListPage);
    AddPage(&m_downloadPage);
    SetWizardMode(kSymptomsPageWidth, kSymptomsPageHeight);
}
