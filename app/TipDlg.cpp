/*
 * Shows one tip at a time from a text file and remembers between runs how far it has read. The
 * constructor opens the file, seeks to the saved position and reads the first tip, so DoModal
 * already knows whether there is anything to show. The destructor saves the position reached. An
 * empty m_TipsFile means that the file could not be opened, and the methods that may run in that
 * state test for it. The picture is painted by DrawTip, which the frame control calls back.
 */
#include "app/TipDlg.h"

#include "app/ZivApp.h"
#include "platform/DC.h"
#include "platform/Gdi.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/SystemPath.h"
#include "platform/Time.h"

#include <cstring>
#include <vector>

IMPLEMENT_DYNAMIC(CTipDlg, CDialog)

namespace {

const char* const kSection = "Tip";
// Stored the other way round: 1 means that tips are not shown. A missing entry reads as 0 and
// therefore shows them.
const char* const kStartUp = "StartUp";
const char* const kFilePos = "FilePos";
const char* const kTimeStamp = "TimeStamp";

constexpr UINT kStrDidYouKnow = 782, kStrNoTipsFile = 783, kStrTroubleReading = 784;

// Whether a line read from the tips file is a tip.
bool IsTipLine(const CString& line)
{
    // Tested first, since an empty line has no first character to look at.
    if (line.IsEmpty())
        return false;
    const char c = line[0];
    return c != ' ' && c != '\t' && c != '\n' && c != ';';
}

// The rectangle of a control in the dialog's client coordinates.
CRect ControlRect(const CWnd* pDialog, UINT nID)
{
    CRect rc;
    if (const CWnd* pControl = pDialog->GetDlgItem(static_cast<int>(nID))) {
        pControl->GetWindowRect(&rc);
        pDialog->ScreenToClient(&rc);
    }
    return rc;
}

// Replaces the white area that touches the top-left corner by the colour.
void FloodCorner(CBitmap& bitmap, COLORREF crNew)
{
    const int cx = bitmap.GetWidth(), cy = bitmap.GetHeight();
    const COLORREF crWhite = RGB(255, 255, 255);
    // Without the last test a white fill would never end, as filled pixels would still count as
    // white.
    if (cx == 0 || cy == 0 || bitmap.GetPixel(0, 0) != crWhite || crNew == crWhite)
        return;
    // A pixel may be pushed by several neighbours; the test after popping drops those outside the
    // bitmap or already filled. Only the four direct neighbours are followed, so white enclosed by
    // the drawing stays white.
    std::vector<CPoint> stack{CPoint(0, 0)};
    while (!stack.empty()) {
        const CPoint pt = stack.back();
        stack.pop_back();
        if (pt.x < 0 || pt.y < 0 || pt.x >= cx || pt.y >= cy || bitmap.GetPixel(pt.x, pt.y) != crWhite)
            continue;
        bitmap.SetPixel(pt.x, pt.y, crNew);
        stack.emplace_back(pt.x + 1, pt.y);
        stack.emplace_back(pt.x - 1, pt.y);
        stack.emplace_back(pt.x, pt.y + 1);
        stack.emplace_back(pt.x, pt.y - 1);
    }
}

} // namespace

CString CTipDlg::TipsFilePath(const CString& programFolder)
{
    return programFolder + "/Bin/Tips.tip";
}

CString CTipDlg::FileTimeStamp(const CString& path)
{
    CFileStatus status;
    if (!CFile::GetStatus(path, status))
        return CString();
    // The stamp is only compared as text with the stored one, so another format would make the
    // file look changed once.
    CString text = status.m_mtime.Format("%a %b %e %H:%M:%S %Y");
    text.TrimRight();
    return text;
}

CTipDlg::CTipDlg(CZivApp* pApp, CWnd* pParent) : CDialog(IDD, pParent), m_pApp(pApp)
{
    MapCommand(IDC_NEXTTIP, &CTipDlg::ShowNextTip);

    m_ShowAtStartUp = m_pApp ? !m_pApp->GetProfileInt(kSection, kStartUp, 0) : 1;
    const int nPosition = m_pApp ? static_cast<int>(m_pApp->GetProfileInt(kSection, kFilePos, 0)) : 0;

    CString folder = m_pApp ? m_pApp->m_strProgramFolder : CString();
    if (folder.IsEmpty())
        folder = SystemPath::ProgramFolder();
    const CString path = TipsFilePath(folder);
    auto pFile = std::make_unique<CStdioFile>();
    if (!pFile->Open(path, CFile::modeRead | CFile::typeText)) {
        m_TipText = AfxLoadStringOr(kStrNoTipsFile, "Tips file does not exist in the prescribed directory.");
        AfxMessageBox(m_TipText, MB_OK);
        return;
    }
    // The member is set only after a successful open; until then it stays empty, which makes
    // DoModal return without a window.
    m_TipsFile = std::move(pFile);

    // A changed file is read from its beginning.
    LONGLONG nStart = nPosition;
    const CString stamp = FileTimeStamp(path);
    // On a first run the stored stamp is empty, differs from the file's stamp and so starts the
    // reading at 0.
    if (m_pApp && stamp != m_pApp->GetProfileString(kSection, kTimeStamp, "")) {
        nStart = 0;
        m_pApp->WriteProfileString(kSection, kTimeStamp, stamp);
    }
    // A negative saved position is treated like a failed seek. The file stays open in both cases,
    // so the dialog still appears, with an empty text.
    bool bSought = nStart >= 0;
    if (bSought) {
        try {
            m_TipsFile->Seek(nStart, CFile::begin);
        } catch (CFileException* pError) {
            // MFC exceptions are caught by pointer and have to be released with Delete.
            pError->Delete();
            bSought = false;
        }
    }
    if (!bSought) {
        AfxMessageBox(AfxLoadStringOr(kStrTroubleReading, "Trouble reading the tips file."), MB_OK);
        m_TipText.Empty();
        return;
    }
    ReadNextTip();
}

CTipDlg::~CTipDlg()
{
    if (!m_TipsFile)
        return;
    // The position lies behind the last tip read, so the next run goes on with the following one.
    // Saving it here covers every way of closing the dialog.
    if (m_pApp)
        m_pApp->WriteProfileInt(kSection, kFilePos, static_cast<int>(m_TipsFile->GetPosition()));
    m_TipsFile->Abort();
}

INT_PTR CTipDlg::DoModal()
{
    // The constructor has already told the user that the file is missing.
    if (!m_TipsFile)
        return IDOK;
    return CDialog::DoModal();
}

BOOL CTipDlg::ReadLine(CString& line)
{
    std::vector<char> buffer(kLineBuffer);
    if (!m_TipsFile->ReadString(buffer.data(), kLineBuffer))
        return FALSE;
    line = buffer.data();
    // A line too long for the buffer is cut to it; its rest is no tip of
    // its own.
    if (!line.IsEmpty() && line[line.GetLength() - 1] != '\n') {
        // ReadString keeps the newline, so its absence means a cut line or a last line without
        // one. With a buffer of 100, a line of 250 characters gives 99 that are kept, then 99 and
        // 52 that are dropped. At the end of the file the first read here fails and the line is
        // still returned.
        while (m_TipsFile->ReadString(buffer.data(), kLineBuffer)) {
            const CString rest = buffer.data();
            if (!rest.IsEmpty() && rest[rest.GetLength() - 1] == '\n')
                break;
        }
    }
    return TRUE;
}

BOOL CTipDlg::RewindTipsFile()
{
    try {
        m_TipsFile->SeekToBegin();
        return TRUE;
    } catch (CFileException* pError) {
        pError->Delete();
    }
    AfxMessageBox(AfxLoadStringOr(kStrTroubleReading, "Trouble reading the tips file."), MB_OK);
    return FALSE;
}

void CTipDlg::ReadNextTip()
{
    if (!m_TipsFile)
        return;
    // At most one pass over the file after the end was met: a file without
    // a single tip line leaves the text empty instead of searching for ever.
    bool bWrapped = false;
    CString line;
    for (;;) {
        // A position at the end of the file, as after the last tip, leads here: the file is
        // rewound and the search goes on with the first tip. A second end, or a failed rewind,
        // gives up.
        if (!ReadLine(line)) {
            if (bWrapped || !RewindTipsFile()) {
                m_TipText.Empty();
                return;
            }
            bWrapped = true;
            continue;
        }
        if (IsTipLine(line)) {
            m_TipText = line;
            return;
        }
    }
}

void CTipDlg::ShowNextTip()
{
    ReadNextTip();
    CheckDlgButton(IDC_STARTUP, m_ShowAtStartUp ? BST_CHECKED : BST_UNCHECKED);
    // No erasing is needed, because DrawTip fills the whole frame first.
    if (m_Frame.GetSafeHwnd())
        m_Frame.Invalidate(FALSE);
}

void CTipDlg::BuildControls()
{
    SetTemplate("Tip of the Day", 270, 198);
    // The frame and the two placeholders give places only; the dialog
    // paints the picture over them.
    CRect rcFrame(12, 11, 12 + 246, 11 + 152);
    // The frame is created in pixels, while the template item below takes the same numbers in
    // dialog units; both must be changed together.
    MapDialogRect(&rcFrame);
    m_Frame.Create(rcFrame, this, IDC_FRAME, [this](CDC& dc, const CRect& rc) { DrawTip(dc, rc); });
    AddTemplateItem(IDC_FRAME, 12, 11, 246, 152);
    AddStatic("", IDC_BULB, 20, 17, 20, 20)->ShowWindow(SW_HIDE);
    AddStatic("", IDC_TIPSTRING, 62, 42, 188, 112)->ShowWindow(SW_HIDE);
    AddButton("&Show tips on startup", IDC_STARTUP, 12, 176, 130, 10, BS_AUTOCHECKBOX);
    AddButton("&Next tip", IDC_NEXTTIP, 150, 173, 50, 14);
    AddButton("OK", IDOK, 208, 173, 50, 14, BS_DEFPUSHBUTTON);
}

BOOL CTipDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    return TRUE;
}

void CTipDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_STARTUP, m_ShowAtStartUp);
}

void CTipDlg::OnOK()
{
    // The base call brings the check box into m_ShowAtStartUp, so it must precede the write.
    // Cancel saves nothing of the choice.
    CDialog::OnOK();
    if (m_pApp)
        m_pApp->WriteProfileInt(kSection, kStartUp, m_ShowAtStartUp ? 0 : 1);
}

void CTipDlg::DrawTip(CDC& dc, const CRect& rcFrame)
{
    // The places of the bulb and the tip, in the frame's coordinates.
    CRect rcPanel = ControlRect(this, IDC_FRAME);
    CRect rcTip = ControlRect(this, IDC_TIPSTRING);
    CRect rcBulb = ControlRect(this, IDC_BULB);
    // Both rectangles come in dialog coordinates; taking off the frame's corner makes them fit the
    // frame's own drawing surface. A tip at 100 in a frame at 20 is drawn at 80.
    rcTip.OffsetRect(-rcPanel.left, -rcPanel.top);
    rcBulb.OffsetRect(-rcPanel.left, -rcPanel.top);
    const COLORREF crFace = GetSysColor(COLOR_BTNFACE);
    // The shadow colour: two thirds of the button face.
    const COLORREF crShadow = RGB(GetRValue(crFace) * 2 / 3, GetGValue(crFace) * 2 / 3, GetBValue(crFace) * 2 / 3);
    const COLORREF crWindow = GetSysColor(COLOR_WINDOW);

    dc.FillSolidRect(rcFrame, crWindow);
    // The dark strip ends 10 pixels before the tip column.
    dc.FillSolidRect(rcFrame.left, rcFrame.top, rcTip.left - 10 - rcFrame.left, rcFrame.Height(), crShadow);
    CBitmap bulb;
    int nBulbBottom = rcBulb.bottom;
    // The same number serves as control id and as bitmap resource id. If the bitmap does not load,
    // the line below is placed by the placeholder's bottom instead.
    if (bulb.LoadBitmap(IDC_BULB)) {
        FloodCorner(bulb, crShadow);
        CDC memory;
        memory.CreateCompatibleDC(&dc);
        memory.SelectObject(bulb.GetSection());
        dc.BitBlt(rcBulb.left, rcBulb.top, bulb.GetWidth(), bulb.GetHeight(), &memory, 0, 0, SRCCOPY);
        // Takes the bitmap out of the memory DC before both are destroyed.
        memory.SelectObject(static_cast<CDibSection*>(nullptr));
        nBulbBottom = rcBulb.top + bulb.GetHeight();
    }
    CPen line(PS_SOLID, 1, crShadow);
    CPen* pOldPen = dc.SelectObject(&line);
    dc.MoveTo(rcFrame.left, nBulbBottom + 6);
    dc.LineTo(rcFrame.right, nBulbBottom + 6);
    // The pen is local, so the old one goes back before it is destroyed.
    dc.SelectObject(pOldPen);
    // The frame's grey edge.
    dc.FillSolidRect(rcFrame.left, rcFrame.top, rcFrame.Width(), 1, crShadow);
    dc.FillSolidRect(rcFrame.left, rcFrame.bottom - 1, rcFrame.Width(), 1, crShadow);
    dc.FillSolidRect(rcFrame.left, rcFrame.top, 1, rcFrame.Height(), crShadow);
    dc.FillSolidRect(rcFrame.right - 1, rcFrame.top, 1, rcFrame.Height(), crShadow);

    // The heading in bold, the tip in the normal weight, both in the
    // interface font at twice the font size (the tip 4 pixels taller).
    const int nFontSize = m_pApp ? m_pApp->nFontSize : 8;
    LOGFONT lf{};
    lf.lfCharSet = m_pApp ? m_pApp->m_nFontCharSet : ANSI_CHARSET;
    const CString face = m_pApp ? m_pApp->m_strUiFontName : CString("Arial");
    // At most LF_FACESIZE - 1 characters are copied, so the last element keeps the zero that ends
    // the name.
    for (int i = 0; i < LF_FACESIZE - 1 && i < face.GetLength(); ++i)
        lf.lfFaceName[i] = face[i];
    lf.lfHeight = 2 * nFontSize;
    lf.lfWeight = 700;
    CFont bold;
    bold.CreateFontIndirect(&lf);
    // The same structure is reused, so face and character set carry over. A font size of 8 gives a
    // heading of 16 and a tip of 20.
    lf.lfHeight = 2 * nFontSize + 4;
    lf.lfWeight = 400;
    CFont normal;
    normal.CreateFontIndirect(&lf);

    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    CFont* pOldFont = dc.SelectObject(&bold);
    CRect rcHeading(rcTip.left, rcBulb.top, rcTip.right, rcTip.bottom);
    dc.DrawText(AfxLoadStringOr(kStrDidYouKnow, "Did you know..."), &rcHeading, DT_SINGLELINE);
    // The heading's rectangle reaches down to the tip's bottom, so this clears whatever part of
    // the heading ran into the tip's place.
    dc.FillSolidRect(rcTip, crWindow);
    dc.SelectObject(&normal);
    CRect rcText = rcTip;
    dc.DrawText(m_TipText, &rcText, DT_WORDBREAK);
    // Both fonts are local and must not be selected when they are destroyed.
    dc.SelectObject(pOldFont);
}
