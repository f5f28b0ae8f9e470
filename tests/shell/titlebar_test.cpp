/*
 * Checks texts built from stored data and the program folder: the shop label, the operator's name
 * and the hint shown when the label program is missing. Each is compared as a finished string.
 */
#include "shell/titlebar.h"

#include "core/database.h"
#include "core/startupvalues.h"
#include "platform/twips.h"
#include "tests/support/testfolder.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

namespace {

TEST(ShopLabelTest, NameTelephoneAndAddressFromTheShopRow) {
    struct Case {
        QString t1;
        QString caption;
        QString toolTip;
    };
    // The row's text is split at ‖ and the parts are trimmed: the first follows the shop name
    // after two spaces, the second is left out, the third becomes the tool tip. Missing parts
    // leave those places empty.
    const Case cases[] = {
        {QStringLiteral(" 0571-8888 ‖张三‖ 西湖路1号 "), QStringLiteral("总店  0571-8888"), QStringLiteral("西湖路1号")},
        {QStringLiteral("0571-8888‖张三"), QStringLiteral("总店  0571-8888"), QString()},
        {QString(), QStringLiteral("总店  "), QString()},
    };
    for (const Case &c : cases) {
        const ShopLabelText label = ShopLabelFromRow(QStringLiteral("总店"), c.t1);
        EXPECT_EQ(label.caption, c.caption) << c.t1.toStdString();
        EXPECT_EQ(label.toolTip, c.toolTip) << c.t1.toStdString();
    }
}

TEST(OperatorTitleNameTest, PrivilegedOperatorsAreTheAdministrator) {
    TestProgramFolder folder;
    ExecuteSQL(QStringLiteral("INSERT INTO ZLYG (K1, CODE, NAME) VALUES (10000001, '001', '王芳')"), true);
    // No employee row is inserted for these ids, so the title cannot come from the table.
    for (const std::int64_t id : {std::int64_t{1}, std::int64_t{2}, AdministratorId})
        EXPECT_EQ(OperatorTitleName(id), QStringLiteral("管理员")) << id;
    EXPECT_EQ(OperatorTitleName(10000001), QStringLiteral("王芳"));
}

TEST(LabelProgramTest, HintNamesTheWorkbookInTheProgramFolder) {
    TestProgramFolder folder;
    EXPECT_EQ(LabelWorkbookPath(), folder.path() + QStringLiteral("Excel/条码打印表.xlsx"));
    const QString hint = LabelProgramMissingHint();
    // The two leading bars give two empty parts when split, hence the - 2 in the line count below.
    EXPECT_TRUE(hint.startsWith(QStringLiteral("||")));
    // Five lines at most, or the message box shows none.
    EXPECT_LE(hint.split(QLatin1Char('|')).size() - 2, 5);
    EXPECT_TRUE(hint.contains(QStringLiteral("|您没有安装(或没有安装到默认地址)，请重新安装。")));
    EXPECT_TRUE(hint.contains(QStringLiteral("||若您使用其它条码打印软件，可在下面地址取得数据源")));
    EXPECT_TRUE(LabelProgramCommand().isEmpty());
}

TEST(LabelProgramTest, HintLinesFitTheMessageBox) {
    EnsureApplication();
    TestProgramFolder folder;
    // The box is 390 pixels wide and starts its lines 24 pixels in; a wider
    // line is cut off at the box's edge. The workbook path is the folder's own.
    const QFontMetrics metrics(UiFont(QStringLiteral("Tahoma"), 10.5));
    const QStringList lines = LabelProgramMissingHint().split(QLatin1Char('|')).mid(2);
    for (const QString &line : lines) {
        if (line == LabelWorkbookPath())
            continue;
        // With the margin kept on both sides, a line may take 390 - 48 = 342 pixels.
        EXPECT_LE(metrics.horizontalAdvance(line), 390 - 2 * 24) << line.toStdString();
    }
}

} // namespace
