// 保存 on the stock screens of the shown window: the main window's progress
// over the lines while its commands wait, and after a save stopped by a
// short line, that line current, focused and in view.
#include "core/database.h"
#include "documents/documentpanel.h"
#include "documents/documentsave.h"
#include "tests/documents/stockscreenfixture.h"
#include "ui/gridview.h"

#include <QApplication>
#include <QProgressBar>
#include <gtest/gtest.h>

namespace {

using DK = DocumentKind;

const QString Question = QStringLiteral("||请 确 认 是 否 保 存 ？");

class StockScreenSaveTest : public StockScreenFixture {
protected:
    // Lines of one coat each (four in stock); at shortRow, when above 0, a
    // shirt in L, of which none is in stock.
    static void fill(StockDocumentScreen &screen, DK kind, int count, int shortRow = 0) {
        GridModel &lines = screen.LineModel();
        for (int r = 1; r <= count; ++r) {
            const bool shirt = r == shortRow;
            addLine(lines, kind, shirt ? Shirt : NewCoat, shirt ? ShirtL : NewCoatV);
            LineRow(lines, kind, r).setQuantityText(QStringLiteral("1"));
        }
    }
    static int saved(DK kind) {
        return static_cast<int>(
            ValWhole(QueryValue(QStringLiteral("SELECT count(*) FROM CGLS WHERE CS=?"), true, {static_cast<int>(kind)})));
    }
};

TEST_F(StockScreenSaveTest, TheProgressShowsOverTheLinesWhileTheWindowsCommandsWait) {
    for (const DK kind : {DK::StockTake, DK::StockIn, DK::StockOut, DK::Wholesale, DK::Purchase}) {
        SCOPED_TRACE(static_cast<int>(kind));
        StockDocumentScreen &screen = start(kind);
        fill(screen, kind, 5);
        QList<int> steps;
        bool held = true;
        const QMetaObject::Connection watch =
            QObject::connect(host->PB1(), &QProgressBar::valueChanged, [&](int value) {
                steps << value;
                held = held && InputBlocked() && host->FrmPB()->isVisible();
            });
        screen.run(ToolbarButton::OK);
        QObject::disconnect(watch);
        EXPECT_EQ(saved(kind), 1);
        EXPECT_EQ(host->PB1()->maximum(), 5) << "one step a line";
        EXPECT_EQ(steps, (QList<int>{0, 1, 2, 3, 4, 5}));
        EXPECT_TRUE(held) << "shown, the window's commands held, at every step";
        EXPECT_FALSE(host->FrmPB()->isVisible());
        EXPECT_FALSE(InputBlocked());
    }
}

TEST_F(StockScreenSaveTest, AShortLineStopsTheSaveAndHasTheFocusInView) {
    for (const DK kind : {DK::StockOut, DK::Wholesale}) {
        SCOPED_TRACE(static_cast<int>(kind));
        StockDocumentScreen &screen = start(kind);
        host->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
        constexpr int ShortRow = 3;
        fill(screen, kind, 40, ShortRow);
        GridModel &lines = screen.LineModel();
        // As the last scan leaves it: the last line at the top.
        lines.setTopRow(lines.rows() - 1);
        lines.setActiveCell(lines.rows() - 1, 1);
        ASSERT_TRUE(WaitUntilLaidOut(*host));
        GridView &view = *screen.panel().linesView();
        ASSERT_FALSE(view.viewport()->rect().contains(view.cellRect(ShortRow, 1)));

        folder.clearMessages();
        recorder.calls.clear();
        screen.run(ToolbarButton::OK);
        EXPECT_EQ(folder.messageTexts(), (QStringList{Question, ShortageFailureText}));
        ASSERT_TRUE(WaitUntilLaidOut(*host));
        EXPECT_EQ(lines.activeRow(), ShortRow);
        EXPECT_EQ(QApplication::focusWidget(), &view);
        EXPECT_TRUE(view.viewport()->rect().contains(view.cellRect(ShortRow, 1))) << "scrolled into view";
        EXPECT_FALSE(recorder.calls.contains(QStringLiteral("ResetSearchBox ") + CurrentScreen))
            << "the search box leaves the focus on the line";
        EXPECT_EQ(lines.rows(), 41) << "the lines stay";
        EXPECT_EQ(saved(kind), 0);
    }
}

} // namespace
