// The last window of the AVI export: the AVI carries no sound, and this
// points the author to a video editor that adds audio or converts the file
// to MP4, with a link to its download page.
#pragma once

#include "common/HyperlinkStatic.h"
#include "platform/Dialog.h"

class CAddAudioToAVI : public CDialog
{
    DECLARE_DYNAMIC(CAddAudioToAVI)
public:
    static constexpr UINT IDD = 4817;
    static constexpr UINT IDC_TEXT = 30173, IDC_EDITOR_LINK = 1865, IDC_CONVERTER_LINK = 30172;

    explicit CAddAudioToAVI(CWnd* pParent = nullptr);

    // The pages behind the two links (the converter's link is never shown).
    static const char* const kEditorPage;
    static const char* const kConverterPage;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;

private:
    CHyperlinkStatic m_EditorLink, m_ConverterLink;
};
