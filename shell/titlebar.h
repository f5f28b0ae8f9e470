#pragma once

#include "ui/notice.h"

#include <QString>
#include <QStringList>
#include <cstdint>

// What the title bar shows and what its links do, without a window.

// The link colour of every title-bar label.
constexpr int TitleLinkRed = 56, TitleLinkGreen = 101, TitleLinkBlue = 156;

// The captions of the fixed links.
inline const QString DailyDepositLinkText = QStringLiteral("每日存款");
inline const QString ReceiptReprintLinkText = QStringLiteral("小票重打");
inline const QString LabelProgramLinkText = QStringLiteral("打开条码软件");
inline const QString FeedbackLinkText = QStringLiteral("反馈 / 留言");
inline const QString AdministratorTitleName = QStringLiteral("管理员");

// The notices of a link clicked without its right.
inline const QString ShopLabelNoRightText = QStringLiteral("||您 没 有 权 限");
inline const QString ExitQuestion = QStringLiteral("||您 是 否 确 认 退 出 系 统 ?");
inline const QString LabelProgramQuestion = QStringLiteral("||根据您的电脑状况，需要几秒到几十秒。是否打开？");

// The operator's name on LabelTitleOP: "管理员" for the operators below
// 10000001 (1, 2 and the administrator), else the employee's NAME.
QString OperatorTitleName(std::int64_t operatorId);

// This shop's label: its name, two blanks and its telephone, the address as
// the tool tip. T1 of the shop row holds telephone, manager and address
// separated by "‖"; a missing field counts as empty.
struct ShopLabelText {
    QString caption;
    QString toolTip;
};
ShopLabelText ShopLabelFromRow(const QString &name, const QString &t1);
// From the code-table cache: the first shop entry (type 100) whose N2 is 1;
// without one, ThisShopName and no tool tip.
ShopLabelText ThisShopLabel();

// The label program: the command line of Settings.ini [LABEL] program=,
// "" when none is configured.
QString LabelProgramCommand();
// The workbook the label program reads its data from.
QString LabelWorkbookPath();
// The hint shown when no label program is configured.
QString LabelProgramMissingHint();
// Starts the command without waiting for it; false when it cannot start.
bool StartLabelProgram(const QString &command);
