// File > Export/Publish Movie > Diagnose Web Page Problems...: a wizard that
// asks what goes wrong with the movie on the author's web server and shows
// one page of advice for it.
#pragma once

#include "platform/PropertySheet.h"

#include <initializer_list>
#include <vector>

// The templates of the wizard's pages, which the routing names.
enum : UINT
{
    kSymptomsPageId = 8611,
    kMediaNotPlayingPageId = 28636,
    kServerCheckListPageId = 8617,
    kDownloadSlowPageId = 8616,
};

// The symptom: one radio of three, none selected at first.
class CServerSymptomsPage : public CPropertyPage
{
public:
    static constexpr UINT IDC_SYMPTOM_FIRST = 30094;   // 3 radios
    CServerSymptomsPage();
    int m_nSymptom = -1;

    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

// A page of advice: its numbered lines, Back to the symptom page and Finish.
class CServerAdvicePage : public CPropertyPage
{
public:
    CServerAdvicePage(UINT nIDTemplate, LPCTSTR lpszCaption, std::initializer_list<const char*> lines);

    BOOL OnSetActive() override;
    LRESULT OnWizardBack() override;

protected:
    void BuildControls() override;

private:
    std::vector<const char*> m_lines;
};

class CServerSymptomsWizard : public CPropertySheet
{
public:
    CServerSymptomsWizard();

    CServerSymptomsPage m_symptomsPage;
    CServerAdvicePage m_mediaPage;
    CServerAdvicePage m_checkListPage;
    CServerAdvicePage m_downloadPage;
};
