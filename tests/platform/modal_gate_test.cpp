// The modal gate: every kind of modal asks the gates of its thread first,
// is not shown at all when one refuses, and answers as a cancelled one; a
// modal a gate shows itself passes, and gates are asked innermost first.
#include "platform/ColorDialog.h"
#include "platform/Dialog.h"
#include "platform/FileDialog.h"
#include "platform/FontDialog.h"
#include "platform/MessageBox.h"
#include "platform/ModalGate.h"
#include "platform/Print.h"
#include "platform/UnbuiltModalAnswer.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace modal_gate_test {
namespace {

struct Kind
{
    const char* name;
    // Shows the modal; the answer it gave. shown counts the modals that
    // reached their responder (or their unbuilt answer).
    std::function<INT_PTR(int& shown)> show;
    INT_PTR shownAnswer;
};

// Shows a chooser of the kind through a responder that counts it and
// answers OK; the chooser's answer.
template <class Chooser, class Answer, class... Args>
INT_PTR ShownThroughResponder(int& shown, Args... args)
{
    auto former = Chooser::SetResponder([&shown](Chooser&) {
        ++shown;
        return static_cast<Answer>(IDOK);
    });
    Chooser chooser(args...);
    const INT_PTR answer = chooser.DoModal();
    Chooser::SetResponder(former);
    return answer;
}

std::vector<Kind> Kinds()
{
    return {
        {"message box",
         [](int& shown) {
             const size_t before = qxtest::Messages().Count();
             const int answer = AfxMessageBox("question", MB_OKCANCEL);
             shown += static_cast<int>(qxtest::Messages().Count() - before);
             return static_cast<INT_PTR>(answer);
         },
         IDOK},
        {"dialog answered unbuilt",
         [](int& shown) {
             const int former = QxSetUnbuiltModalAnswer(IDOK);
             CDialog dialog;
             const INT_PTR answer = dialog.DoModal();
             QxSetUnbuiltModalAnswer(former);
             shown += answer == IDOK;
             return answer;
         },
         IDOK},
        {"file chooser", [](int& shown) { return ShownThroughResponder<CFileDialog, int>(shown, TRUE); }, IDOK},
        {"colour chooser", [](int& shown) { return ShownThroughResponder<CColorDialog, int>(shown); }, IDOK},
        {"font chooser", [](int& shown) { return ShownThroughResponder<CFontDialog, INT_PTR>(shown); }, IDOK},
        {"print dialog", [](int& shown) { return ShownThroughResponder<CPrintDialog, INT_PTR>(shown, FALSE); }, IDOK},
    };
}

TEST(ModalGateTest, EveryKindOfModalAsksTheGateAndIsCancelledWhenItRefuses)
{
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        struct Case
        {
            const char* name;
            bool bGate;
            bool bPass;
        };
        for (const Case c : {Case{"no gate", false, false}, Case{"passing", true, true}, Case{"refusing", true, false}}) {
            SCOPED_TRACE(c.name);
            qxtest::Messages().Clear();
            int asked = 0;
            int shown = 0;
            INT_PTR answer = 0;
            if (c.bGate) {
                CModalGate gate([&] {
                    ++asked;
                    return c.bPass;
                });
                answer = kind.show(shown);
            } else {
                answer = kind.show(shown);
            }
            EXPECT_EQ(asked, c.bGate ? 1 : 0);
            const bool bShown = !c.bGate || c.bPass;
            EXPECT_EQ(shown, bShown ? 1 : 0);
            EXPECT_EQ(answer, bShown ? kind.shownAnswer : IDCANCEL);
        }
    }
}

TEST(ModalGateTest, GatesAreAskedInnermostFirstAndWhatAGateShowsPasses)
{
    qxtest::Messages().Clear();
    std::vector<std::string> asked;
    bool bOuterPasses = true;
    CModalGate outer([&] {
        asked.push_back("outer");
        return bOuterPasses;
    });
    {
        CModalGate inner([&] {
            asked.push_back("inner");
            // Shown while the gates are asked: it passes, and no gate is
            // asked again for it.
            AfxMessageBox("from the gate");
            return true;
        });
        AfxMessageBox("first");
        EXPECT_EQ(asked, (std::vector<std::string>{"inner", "outer"}));
        bOuterPasses = false;
        AfxMessageBox("second");
    }
    // The inner gate has gone; the outer one still refuses.
    AfxMessageBox("third");
    std::vector<std::string> shown;
    for (const auto& m : qxtest::Messages().Messages())
        shown.push_back(m.text.str());
    EXPECT_EQ(shown, (std::vector<std::string>{"from the gate", "first", "from the gate"}));
    EXPECT_EQ(asked, (std::vector<std::string>{"inner", "outer", "inner", "outer", "outer"}));

    // A gate belongs to its thread: another thread's modals do not ask it.
    asked.clear();
    std::thread other([] { EXPECT_TRUE(QxModalGatePass()); });
    other.join();
    EXPECT_TRUE(asked.empty());
}

} // namespace
} // namespace modal_gate_test
