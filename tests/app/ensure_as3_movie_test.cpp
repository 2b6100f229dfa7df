// The check that turns a movie into an ActionScript 3 movie before a
// feature that needs one: the question, the version change and the object
// actions it takes out.
#include "tools/EditWindow.h"

#include "model/ShapeButton.h"
#include "model/ZivMovie.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "support/ActionDoubles.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <vector>

namespace {

using qxtest::Messages;

using EnsureAS3MovieTest = qxtest::EditWindowTest;

// A movie for SWF 9 or later passes without a question; an older one is
// offered the change: No leaves it as it was, Yes makes it a version 9 movie.
TEST_F(EnsureAS3MovieTest, OffersTheChangeAndRefusesCleanlyOnNo)
{
    OpenMovie("ensure_as3", 1);
    const struct
    {
        int nVersionBefore;
        int nAnswer;   // 0: no question expected
        BOOL bResult;
        int nVersionAfter;
        BOOL bModified;
    } cases[] = {{10, 0, TRUE, 10, TRUE}, {8, IDNO, FALSE, 8, FALSE}, {6, IDYES, TRUE, 9, TRUE}};
    for (const auto& c : cases) {
        m_pDoc->m_nSwfVersion = c.nVersionBefore;
        m_pDoc->SetModifiedFlag(FALSE);
        Messages().Clear();
        if (c.nAnswer)
            Messages().QueueAnswer(c.nAnswer);
        EXPECT_EQ(c.bResult, m_pFrame->EnsureAS3Movie()) << c.nVersionBefore;
        EXPECT_EQ(c.nAnswer ? 1u : 0u, Messages().Count()) << c.nVersionBefore;
        EXPECT_EQ(c.nVersionAfter, m_pDoc->m_nSwfVersion) << c.nVersionBefore;
        EXPECT_EQ(c.bModified, m_pDoc->IsModified()) << c.nVersionBefore;
    }
}

// Yes takes every action attached to an object out of the movie tree (a
// button's, a clip's and one in a clip inside that clip), shows their code
// once in the removed-code report and leaves the movie at version 9, the
// writer too; frame scripts stay for the author to convert. No changes
// nothing; a later change with nothing to remove shows no report.
TEST_F(EnsureAS3MovieTest, TakesOutObjectActionsAndReportsThemOnce)
{
    OpenMovie("ensure_as3_actions", 1);
    const auto addSymbol = [this](CZivMovie* pIn, LPCTSTR name, bool bButton) {
        CShapeSprite* pSymbol = bButton ? new CShapeButton(name) : new CShapeSprite(name);
        pSymbol->SetName(name);
        pIn->AddShapeParent(pSymbol);
        pSymbol->InitMovie(m_pDoc);
        return pSymbol;
    };
    CZivMovie* pMain = m_pDoc->GetMainMovie();
    CShapeSprite* pButton = addSymbol(pMain, "btn1", true);
    CShapeSprite* pClip = addSymbol(pMain, "clip1", false);
    CShapeSprite* pInner = addSymbol(pClip->GetClipMovie(), "inner1", false);
    pButton->AddAction(new qxtest::ScriptDouble("on (release) { play(); }"));
    pButton->AddAction(new qxtest::MouseEventDouble);
    pClip->AddAction(new qxtest::NamedDouble("Load Movie"));
    pInner->AddAction(new qxtest::ScriptDouble("x = 2;"));
    Frame(0)->AddAction(new qxtest::ScriptDouble("stop();"));

    std::vector<CString> reports;
    CDialog::SetModalDriver([&](CDialog& d) {
        if (d.GetTemplateID() != 4742)
            return;
        QElapsedTimer clock;
        clock.start();
        CString text;
        while (text.IsEmpty() && clock.elapsed() < 2000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            d.GetDlgItemText(1613, text);
        }
        text.Replace("\r\n", "\n");
        reports.push_back(text);
    });
    const struct
    {
        int nAnswer;
        BOOL bResult;
        int nVersionAfter;
        int nActionsLeft;   // on the button, the clip and the inner clip
        size_t nReports;
    } cases[] = {{IDNO, FALSE, 8, 4, 0}, {IDYES, TRUE, 9, 0, 1}, {IDYES, TRUE, 9, 0, 1}};
    for (const auto& c : cases) {
        m_pDoc->m_nSwfVersion = 8;
        m_pDoc->m_nSwfVersionWord = 8;
        Messages().Clear();
        Messages().QueueAnswer(c.nAnswer);
        EXPECT_EQ(c.bResult, m_pFrame->EnsureAS3Movie()) << c.nAnswer;
        EXPECT_EQ(1u, Messages().Count());
        EXPECT_EQ(c.nVersionAfter, m_pDoc->m_nSwfVersion);
        EXPECT_EQ(c.nVersionAfter, m_pDoc->m_nSwfVersionWord);
        EXPECT_EQ(c.nActionsLeft,
                  pButton->GetActionCount() + pClip->GetActionCount() + pInner->GetActionCount());
        EXPECT_EQ(1, Frame(0)->GetActionCount());
        ASSERT_EQ(c.nReports, reports.size());
    }
    EXPECT_EQ(0, reports[0].Find("The following AS1 code was removed from the movie"));
    for (const char* entry : {"Object btn1:\non (release) { play(); }", "Object clip1:\nLoad Movie",
                              "Object inner1:\nx = 2;"})
        EXPECT_NE(-1, reports[0].Find(entry)) << entry;
    CDialog::SetModalDriver(nullptr);
}

} // namespace
