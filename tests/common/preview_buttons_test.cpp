// The movie preview buttons: the surface is made at the first drawing in
// the button's size and re-made when the button's size changes (a size of
// 0 leaves it); the owner draws into it at every drawing; a click on a
// gallery cell selects that cell when the document plays that many frames;
// a click on a fill sample selects it and a double click asks the owner's
// window to take it (command 1770).
#include "app/ZivDoc.h"
#include "common/PreviewMovieBtn.h"
#include "model/KeyFrame.h"
#include "platform/Dialog.h"
#include "support/DocumentFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>

#include <memory>

namespace {

void SendMouse(QWidget* pWidget, QEvent::Type type, QPoint point)
{
    QMouseEvent event(type, QPointF(point), QPointF(pWidget->mapToGlobal(point)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pWidget, &event);
}

void Click(CWnd& button, QPoint point)
{
    SendMouse(button.GetWidget(), QEvent::MouseButtonPress, point);
    SendMouse(button.GetWidget(), QEvent::MouseButtonRelease, point);
}

// A window that owns preview buttons and counts the select commands.
class OwnerWindow : public CDialog, public CPreviewOwner
{
public:
    OwnerWindow() : CDialog(900, nullptr) { MapCommand(CSamplesBtn::kSelectCommand, &OwnerWindow::OnSelect); }
    void PaintPreview(CPreviewMovieBtn* pButton) override
    {
        ++m_nPaints;
        // A red square in the corner.
        pButton->GetSurface().FillRect(0, 0, 4, 4, 255, 0, 0);
    }
    CWnd* GetPreviewWindow() override { return this; }
    void OnSelect() { ++m_nSelects; }

    int m_nPaints = 0;
    int m_nSelects = 0;
};

class PreviewButtonsTest : public qxtest::DocumentTest
{
protected:
    void SetUp() override
    {
        qxtest::DocumentTest::SetUp();
        ASSERT_TRUE(m_owner.Create(900, nullptr));
        m_owner.ShowWindow(SW_SHOW);
    }
    template <class Button> void Make(Button& button, int cx, int cy)
    {
        ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, cy), &m_owner, 1666));
        button.SetOwner(&m_owner);
    }
    static QImage Shot(CWnd& button) { return button.GetWidget()->grab().toImage(); }

    OwnerWindow m_owner;
};

TEST_F(PreviewButtonsTest, TheSurfaceIsMadeAtTheFirstDrawingAndFollowsTheSize)
{
    CFrameThumbnailBtn button;
    Make(button, 120, 90);
    EXPECT_FALSE(button.IsSurfaceCreated());
    doc->m_crBackground = RGB(0, 0, 255);
    const QImage shot = Shot(button);
    ASSERT_TRUE(button.IsSurfaceCreated());
    EXPECT_EQ(120, button.GetSurface().GetWidth());
    EXPECT_EQ(90, button.GetSurface().GetHeight());
    EXPECT_EQ(1, m_owner.m_nPaints);
    EXPECT_EQ(qRgb(255, 0, 0) & 0xFFFFFF, shot.pixel(1, 1) & 0xFFFFFF) << "the owner's drawing";
    EXPECT_EQ(qRgb(0, 0, 255) & 0xFFFFFF, shot.pixel(60, 60) & 0xFFFFFF) << "the movie's background";

    button.MoveWindow(0, 0, 200, 150);
    EXPECT_EQ(200, button.GetSurface().GetWidth());
    EXPECT_EQ(150, button.GetSurface().GetHeight());
    button.MoveWindow(0, 0, 0, 0);
    EXPECT_EQ(200, button.GetSurface().GetWidth());
    EXPECT_EQ(150, button.GetSurface().GetHeight());
}

TEST_F(PreviewButtonsTest, AGalleryClickSelectsThePlayedFrameUnderTheMouse)
{
    CGalleryBtn gallery;
    Make(gallery, 200, 150);
    m_owner.m_nColumns = 4;
    m_owner.m_nRows = 3;
    m_owner.m_pGalleryDoc = doc.get();
    struct Case
    {
        int nFrames;
        QPoint point;
        int expected;
    };
    // Cells of 200 / 4 = 50 pixels: (120, 60) is row 1, column 2, cell 6.
    for (const Case& c : {Case{7, {120, 60}, 6}, Case{6, {120, 60}, -1}, Case{12, {199, 149}, 11},
                          Case{12, {10, 155}, -1}}) {
        movie->DeleteAltKeyFrames();
        for (int i = 0; i < c.nFrames; ++i)
            movie->AddAltKeyFrame(new CKeyFrame);
        m_owner.m_nSelected = -1;
        Click(gallery, c.point);
        EXPECT_EQ(c.expected, m_owner.m_nSelected) << c.nFrames << " frames";
    }
    movie->DeleteAltKeyFrames();
}

TEST_F(PreviewButtonsTest, ASampleClickSelectsItAndADoubleClickAsksTheOwnerToTakeIt)
{
    CSamplesBtn samples;
    Make(samples, 130, 60);
    m_owner.m_nColumns = 3;
    m_owner.m_nRows = 2;
    m_owner.m_nSampleCount = 5;
    m_owner.m_nSampleWidth = 30;
    m_owner.m_nSampleHeight = 20;
    // Gaps: (130 - 100) / 3 = 10 across, (60 - 50) / 2 = 5 down; sample 4 is
    // row 1, column 1 at x = 30 + 5 + 15 = 50, y = 20 + 5 + 7 = 32.
    EXPECT_EQ(4, samples.SampleAt(CPoint(50, 32)));
    EXPECT_EQ(4, samples.SampleAt(CPoint(49, 31))) << "one pixel around the swatch";
    EXPECT_EQ(-1, samples.SampleAt(CPoint(95, 40))) << "the sixth cell holds no sample";
    Click(samples, QPoint(60, 40));
    EXPECT_EQ(4, m_owner.m_nSelected);
    SendMouse(samples.GetWidget(), QEvent::MouseButtonDblClick, QPoint(60, 40));
    QApplication::processEvents();
    EXPECT_EQ(1, m_owner.m_nSelects);
}

} // namespace
