// The web-browser control: which paths and addresses it shows, and a real
// load of a local page through the browser engine (its title and address,
// and a refresh that reads the changed file again).
#include "platform/WebBrowserCtrl.h"
#include "support/PageLoads.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <filesystem>
#include <fstream>
#include <string>

namespace web_browser_ctrl_test {

std::string ScratchFolder()
{
    const std::string folder = ::testing::TempDir() + "qx_web_ctrl";
    std::filesystem::create_directories(folder);
    return folder;
}

void WritePage(const std::string& path, const std::string& title)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << "<!DOCTYPE html>\n<html><head><title>" << title << "</title></head><body>" << title << "</body></html>\n";
}

CString FileUrl(const std::string& path)
{
    return CString(QUrl::fromLocalFile(QString::fromStdString(path)).toString().toUtf8().constData());
}

struct BrowserHost
{
    CWnd host;
    CWebBrowserCtrl browser;

    BrowserHost()
    {
        host.Create(nullptr, "host", WS_POPUP, CRect(0, 0, 320, 240), nullptr, 0);
        browser.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 320, 240), &host, 1024);
    }
    ~BrowserHost()
    {
        browser.DestroyWindow();
        host.DestroyWindow();
    }
};

// A readable local file, by its path or its file address, is shown; an
// empty text, a missing file, a folder and addresses of other kinds are
// not, and leave the control blank.
TEST(WebBrowserCtrl, ShowsLocalFilesAndWebAddressesOnly)
{
    const std::string folder = ScratchFolder();
    const std::string page = folder + "/page.html";
    WritePage(page, "Page");
    struct Case
    {
        CString address;
        BOOL bShown;
    };
    const Case cases[] = {
        {page.c_str(), TRUE},
        {FileUrl(page), TRUE},
        {"", FALSE},
        {(folder + "/missing.html").c_str(), FALSE},
        {folder.c_str(), FALSE},
        {"javascript:alert(1)", FALSE},
        {"ftp://example.org/page.html", FALSE},
        {"http://", FALSE},
    };
    BrowserHost h;
    ASSERT_NE(nullptr, h.browser.GetWidget());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address.GetString());
        EXPECT_EQ(c.bShown, h.browser.Navigate(c.address));
        EXPECT_EQ(c.address, h.browser.GetLocationPath());
    }
}

// Through the engine: the page loads, the control reports its title and
// file address; after the file changes, Refresh shows the new page.
TEST(WebBrowserCtrl, LoadsALocalPageAndRefreshesIt)
{
    if (!CWebBrowserCtrl::HasEngine())
        GTEST_SKIP() << "built without the browser engine (Qt WebEngine missing, or a build with "
                        "AddressSanitizer, under which the engine cannot run): pages are not loaded";
    const std::string page = ScratchFolder() + "/titled.html";
    WritePage(page, "First title");
    BrowserHost h;
    ASSERT_TRUE(h.browser.Navigate(page.c_str()));
    ASSERT_TRUE(qxtest::WaitForPageLoads(h.browser, 1)) << "the page did not load in time";
    EXPECT_TRUE(h.browser.GetLastLoadOk());
    EXPECT_EQ(CString("First title"), h.browser.GetLocationName());
    EXPECT_EQ(FileUrl(page), h.browser.GetLocationURL());

    WritePage(page, "Second title");
    const int nLoads = h.browser.GetLoadCount();
    h.browser.Refresh();
    ASSERT_TRUE(qxtest::WaitForPageLoads(h.browser, nLoads + 1)) << "the page did not load again in time";
    EXPECT_EQ(CString("Second title"), h.browser.GetLocationName());
    EXPECT_EQ(FileUrl(page), h.browser.GetLocationURL());
}

// The pages a window holds (the engine's page objects among its children).
int PagesOf(const QWidget* pWidget)
{
    int n = 0;
    for (const QObject* pChild : pWidget->findChildren<QObject*>())
        if (pChild->inherits("QWebEnginePage"))
            ++n;
    return n;
}

// A destroyed control lets go of its page at once, not when its window is
// deleted later by the event loop: the engine's profile is released when
// the application ends and must outlive every page, and the loop may not
// run again before then. The window, hidden, does not make a new page.
TEST(WebBrowserCtrl, ADestroyedControlLeavesNoPageBehind)
{
    if (!CWebBrowserCtrl::HasEngine())
        GTEST_SKIP() << "built without the browser engine: the control holds no page";
    const std::string page = ScratchFolder() + "/short_lived.html";
    WritePage(page, "Short-lived");
    BrowserHost h;
    ASSERT_TRUE(h.browser.Navigate(page.c_str()));
    ASSERT_TRUE(qxtest::WaitForPageLoads(h.browser, 1)) << "the page did not load in time";
    const QPointer<QWidget> pView = h.browser.GetWidget();
    ASSERT_FALSE(pView.isNull());
    ASSERT_EQ(1, PagesOf(pView));

    h.browser.DestroyWindow();
    ASSERT_FALSE(pView.isNull()) << "the window itself goes later";
    EXPECT_EQ(0, PagesOf(pView));
    EXPECT_EQ(nullptr, h.browser.GetWidget());
}

} // namespace web_browser_ctrl_test
