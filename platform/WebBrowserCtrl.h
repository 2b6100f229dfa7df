// CWebBrowserCtrl: a child window that shows a web page, the preview pages
// of the effect and ease dialogs among them. Where the program is built with
// Qt WebEngine, the page is shown by a real browser engine (pages, scripts,
// style sheets, embedded players the engine has); otherwise the control names
// the page and offers a link that opens it in the desktop's browser. A local
// page may read local files (a preview page's SWF player fetches its code
// and the movie by their file addresses), and plays sound without a click.
//
// Navigate takes a local path or an address (http, https, file, about);
// loading runs in the background: GetBusy says whether a load is under way,
// GetLoadCount counts the loads that ended (well or not), and
// GetLocationURL / GetLocationName give the address and title of the page
// shown. A link to the web or a mail address clicked in a page opens in the
// desktop's programs, never in the control.
//
// QxPrepareWebEngine must run before the application object is made: the
// engine shares its drawing contexts, puts pages together in software while
// their WebGL runs on the display's OpenGL (the SWF player's filters need
// it), and runs unsandboxed only where its sandbox cannot work (as root, or
// without user namespaces); settings the user made in the engine's own
// environment variables are kept. A build with AddressSanitizer has no
// engine: the engine's own code cannot run under the checker.
#pragma once

#include "platform/Dib.h"
#include "platform/Wnd.h"

#include <functional>
#include <memory>
#include <vector>

class CWebBrowserCtrl : public CWnd
{
    DECLARE_DYNAMIC(CWebBrowserCtrl)
public:
    CWebBrowserCtrl();
    ~CWebBrowserCtrl() override;

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Starts showing the page at the path or address. FALSE (and a blank
    // control) when the address is not one the control shows or the local
    // file cannot be read.
    BOOL Navigate(LPCTSTR lpszUrlOrPath);
    // Loads the page shown again, from its file, past any cache.
    void Refresh();

    // The path or address last given to Navigate.
    CString GetLocationPath() const { return m_strLocation; }
    // The address of the page shown (a local file as a file address).
    CString GetLocationURL() const;
    // The title of the page shown (empty until it has loaded).
    CString GetLocationName() const;
    // Whether a load is under way.
    BOOL GetBusy() const { return m_bBusy; }
    // The loads that ended since the control was made, and whether the last
    // one succeeded.
    int GetLoadCount() const { return m_nLoads; }
    BOOL GetLastLoadOk() const { return m_bLastLoadOk; }
    // How often the engine's page process ended abnormally (crashed or was
    // killed) since the control was made; the page is blank afterwards
    // until it is loaded again.
    int GetCrashCount() const { return m_nCrashes; }

    // Saves what the control shows in rc (its client coordinates, clipped
    // to the control) as a BMP, JPEG or PNG file by the path's extension;
    // the result tells what failed when the file was not written.
    CaptureFileResult SaveImageArea(const CString& path, CRect rc) const;

    // Runs the script in the page shown and later gives whether its value
    // was true. FALSE (and no answer) when pages are not run by the engine.
    BOOL AskPage(const CString& script, std::function<void(BOOL)> answer);
    // The same for a number (0 for a value that is none).
    BOOL AskPageNumber(const CString& script, std::function<void(double)> answer);

    // Whether pages are shown by the browser engine (else by the link).
    static BOOL HasEngine();

    // Gives whether the control's pages can draw through WebGL (the SWF
    // player draws filters only so; a display without OpenGL gives none).
    // The engine is asked once a run, in the first page a control shows
    // that can answer, and its answer is kept: answer is called at once
    // when it is known, else when the page answers, unless the control has
    // gone by then. FALSE (and no answer) when pages are not run by the
    // engine.
    BOOL WhenWebGlKnown(std::function<void(BOOL)> answer);

protected:
    // The page stops, and its loads report to this control no more: the
    // window goes away later than the control.
    void OnDestroy() override;

private:
    void LoadEnded(BOOL bOk);
    void ShowLink(const CString& url);
    // Asks the page shown whether it can make a WebGL context, unless the
    // question is out already.
    void AskWebGl();

    // Calls waiting for the WebGL answer; the question the page has not
    // answered yet; false once the control has gone (the page's answers
    // may come later).
    std::vector<std::function<void(BOOL)>> m_WebGlWaiting;
    BOOL m_bAskingWebGl = FALSE;
    std::shared_ptr<bool> m_pAlive = std::make_shared<bool>(true);

    CString m_strLocation;
    BOOL m_bBusy = FALSE;
    BOOL m_bLastLoadOk = FALSE;
    int m_nLoads = 0;
    int m_nCrashes = 0;
};

// Sets up the browser engine's environment; call before the application
// object is made. Does nothing without the engine.
void QxPrepareWebEngine();
