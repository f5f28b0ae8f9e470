/*
 * Checks window helpers and the settings file. Most tests compare exact pixels or positions: where
 * a dialog is centred, how a panel follows the mouse, and which pixels a line covers. The last one
 * writes a setting in a test folder and reads it back.
 */
#include "core/settingsfile.h"
#include "ui/windowplacement.h"
#include "tests/support/shownwindow.h"
#include "tests/support/testfolder.h"

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(CentreDialog, PlacesByOffsetAndMainWindowState) {
    const QSize dialog(200, 100);
    const QRect owner(100, 100, 600, 400);
    const QRect main(0, 0, 1000, 700);
    const QRect screen(0, 0, 1280, 800);
    // An offset other than 0 centres on the owner and moves down by it: 100 + (400 - 100) / 2 + 1
    // = 251. Offset 0 looks at the main window instead: normal keeps 90 pixels free at its top,
    // minimised uses the screen, and maximised gives no position.
    const struct {
        int offset;
        MainWindowState state;
        std::optional<QPoint> place;
    } cases[] = {
        {1, MainWindowState::Normal, QPoint(300, 251)},
        {2, MainWindowState::Maximised, QPoint(300, 252)},
        {0, MainWindowState::Normal, QPoint(400, 90 + (700 - 90 - 100) / 2)},
        {0, MainWindowState::Minimised, QPoint(540, 350)},
        {0, MainWindowState::Maximised, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CentredDialogPosition(dialog, owner, c.offset, main, c.state, screen), c.place) << c.offset;
}

TEST(CentreDialog, GivesThePanelColourWhereverItPlaces) {
    EnsureApplication();
    QWidget dialog;
    dialog.resize(200, 100);
    // No owner and no offset: the colour has to be set all the same.
    CentreDialog(&dialog, nullptr, 0);
    EXPECT_EQ(dialog.palette().color(QPalette::Window), QColor(226, 241, 255));
}

TEST(DragForm, APanelMovesInsideItsWindowUntilTheButtonIsLetGo) {
    EnsureApplication();
    QWidget window;
    window.setGeometry(50, 60, 400, 300);
    auto *panel = new QWidget(&window);
    panel->setGeometry(10, 20, 5, 200);
    ASSERT_TRUE(ShowLaidOut(window));

    // The drag is measured from where the real cursor stands when DragForm is called, so the
    // events are built from that point and not from the panel.
    const QPoint start = QCursor::pos();
    const QPoint windowPlace = window.pos();
    const auto send = [&](QEvent::Type type, QPoint global, Qt::MouseButtons held) {
        QMouseEvent event(type, panel->mapFromGlobal(global), global, Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(panel, &event);
    };
    DragForm(panel);
    send(QEvent::MouseMove, start + QPoint(30, 0), Qt::LeftButton);
    // The panel started at 10 and the pointer moved 30.
    EXPECT_EQ(panel->pos(), QPoint(40, 20));
    EXPECT_EQ(window.pos(), windowPlace) << "the window stays";
    send(QEvent::MouseButtonRelease, start + QPoint(30, 0), Qt::NoButton);
    // A move of 90 would show at once if the release had not ended the drag.
    send(QEvent::MouseMove, start + QPoint(90, 0), Qt::NoButton);
    EXPECT_EQ(panel->pos(), QPoint(40, 20)) << "released: the panel stays put";
}

TEST(DrawLine, LeavesTheEndPointUnpainted) {
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter has to be finished before the pixels are read, hence the block.
        QPainter p(&image);
        DrawLine(p, 1, 5, 8, 5, QColor(0, 0, 192));
    }
    EXPECT_EQ(image.pixelColor(1, 5), QColor(0, 0, 192));
    // From 1 to 8 the last painted pixel is 7.
    EXPECT_EQ(image.pixelColor(7, 5), QColor(0, 0, 192));
    EXPECT_EQ(image.pixelColor(8, 5), QColor(Qt::white));
}

TEST(SettingsFile, LoginKeyIsWrittenAsOpAndReadAsOp) {
    TestProgramFolder folder;
    EXPECT_EQ(ReadSetting(QStringLiteral("FRM5"), QStringLiteral("missing")), QString());
    WriteSetting(QStringLiteral("LOGIN"), QStringLiteral("OP"), QStringLiteral("001/王小丽"));
    // Written as OP and read as op: the case of the key makes no difference.
    EXPECT_EQ(ReadSetting(QStringLiteral("LOGIN"), QStringLiteral("op")), QStringLiteral("001/王小丽"));
    // The build's own sections are still there.
    EXPECT_EQ(ReadSetting(QStringLiteral("FRM5"), QStringLiteral("width")), QStringLiteral("0"));
}

} // namespace
