// The dialogs of Import SWF: the import mode with the options of each mode,
// and the folder that receives the files an import as an editable movie
// extracts (import/dialogs/ImportedSwfFolder.h).
#pragma once

#include "import/dialogs/ImportedSwfFolder.h"
#include "platform/Dialog.h"

// "Import SWF Flash Movie": how the SWF is imported, as one object that the
// exported movie loads, or as an editable movie of its shapes. Each mode's
// "Options..." button is enabled while its mode is chosen.
class CImportSwfWarningsDlg : public CDialog
{
public:
    static constexpr UINT IDD = 4495;
    static constexpr UINT IDC_AS_OBJECT = 1721;
    static constexpr UINT IDC_AS_EDITABLE = 1722;
    static constexpr UINT IDC_OBJECT_OPTIONS = 1751;
    static constexpr UINT IDC_EDITABLE_OPTIONS = 1746;
    static constexpr UINT IDC_HELP_BUTTON = 1674;
    // "Context Help\importswfasshapes.htm"
    static constexpr UINT kHelpPage = 919;

    CImportSwfWarningsDlg(int mode, BOOL bUseSwfSize, BOOL bKeyFramePerLabel, BOOL bOverrideLabels,
                          int frameMapping, CWnd* pParent = nullptr);
    // With the object options as a new main window has them.
    CImportSwfWarningsDlg(int mode, BOOL bUseSwfSize, CWnd* pParent = nullptr)
        : CImportSwfWarningsDlg(mode, bUseSwfSize, TRUE, TRUE, 2, pParent)
    {
    }

    int m_nMode;                // 0 as an object, 1 as an editable movie
    BOOL m_bUseSwfSize;         // "Use height and width of SWF"
    BOOL m_bKeyFramePerLabel;   // object: a key frame for each labelled frame
    BOOL m_bOverrideLabels;     // object: the SWF's labels name the key frames
    int m_nFrameMapping;        // object: index of the "Frame mapping" choice

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void UpdateOptionButtons();
};

// "SWF Object Options": how the frame labels of a SWF imported as one
// object become key frames of the movie. OK keeps the new values, Cancel
// the old ones.
class CSwfObjectOptions : public CDialog
{
public:
    static constexpr UINT IDD = 4571;
    static constexpr UINT IDC_KEY_FRAME_PER_LABEL = 1752;
    static constexpr UINT IDC_OVERRIDE_LABELS = 1753;
    static constexpr UINT IDC_FRAME_MAPPING = 1756;

    CSwfObjectOptions(BOOL bKeyFramePerLabel, BOOL bOverrideLabels, int frameMapping, CWnd* pParent = nullptr);

    int m_bKeyFramePerLabel;
    int m_bOverrideLabels;
    // 0 "One Quillaxon key frame for each swf frame", 1 "One Quillaxon key
    // frame for each labelled swf frame", 2 "Multiple Quillaxon key frames
    // for each labelled swf frame".
    int m_nFrameMapping;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};
