/*
 * Works out the till's look as plain values: the column text of the retail grid and a box in twips
 * for each control. The plan starts at the bottom right with the scan frame and climbs through the
 * totals, the remark row, the member row and the number row; the grid gets the height left above.
 * Each row is measured from boxes already placed, so the steps can't be reordered freely. The gift
 * option is applied near the end and changes the remark and gift boxes after other rows were
 * measured from them.
 */
#include "sales/tilllayout.h"

#include "platform/twips.h"

#include <QStringList>

QString RetailGridLayout(bool showStyleNo, bool useSpec, bool useModel) {
    // The name column takes what the hidden columns leave; the four figure
    // columns share the rest.
    const char *name = nullptr;
    const char *figures = nullptr;
    // The shares of the shown columns stay between 0.87 and 0.90 in every case. With style number,
    // size and model all shown they are 0.06, 0.11, 0.19, twice 0.09 and four times 0.09, which
    // makes 0.90.
    if (useSpec && useModel) {
        name = showStyleNo ? "L0.19" : "L0.30";
        figures = "0.09";
    } else if (useSpec || useModel) {
        name = showStyleNo ? "L0.22" : "L0.33";
        figures = "0.10";
    } else {
        name = showStyleNo ? "L0.27" : "L0.33";
        figures = showStyleNo ? "0.11" : "0.12";
    }
    const char *variant = useSpec && useModel ? "C0.09" : "C0.10";
    const QString figure = QString::fromLatin1(figures);
    // A hidden column keeps its cell with width 0000, so the column positions are the same
    // whatever the options.
    const QStringList cells = {
        QStringLiteral("00.06 序号"),
        QStringLiteral("C0000 ID"),
        QStringLiteral("C0000 Rcp"),
        QStringLiteral("C0000 K1"),
        QString::fromLatin1(showStyleNo ? "L0.11" : "L0000") + QStringLiteral(" 款号"),
        QString::fromLatin1(name) + QStringLiteral(" 款名"),
        QString::fromLatin1(useSpec ? variant : "C0000") + QStringLiteral(" 规格"),
        QString::fromLatin1(useModel ? variant : "C0000") + QStringLiteral(" 型号"),
        QStringLiteral("R0000"),
        QStringLiteral("C") + figure + QStringLiteral(" 数量"),
        QStringLiteral("R") + figure + QStringLiteral(" 吊牌价"),
        QStringLiteral("R") + figure + QStringLiteral(" 折扣"),
        QStringLiteral("R") + figure + QStringLiteral(" 折扣价"),
        QStringLiteral("R0000 会员价"),
        QStringLiteral("R0000 特价"),
        QStringLiteral("R0000 金额"),
    };
    return QStringLiteral("| ") + cells.join(QStringLiteral(" | "));
}

QString TillDateCaption(const QDate &date) {
    static const QString weekdays = QStringLiteral("日一二三四五六");
    // Qt counts Monday as 1 and Sunday as 7; the remainder turns Sunday into 0, the first
    // character, and leaves Wednesday at 3, which is 三.
    return date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("  星期") + weekdays.at(date.dayOfWeek() % 7);
}

QRect PixelsOf(const TwipsBox &box) { return TwipsRect(box.left, box.top, box.width, box.height); }

TillLayout PlanTillLayout(const TillLayoutInput &in) {
    TillLayout out;
    const auto put = [&out](TillPart part, int left, int top, int width, int height) -> TwipsBox & {
        // The reference lets the option step below alter a box in place. Callers that store the
        // result as a plain TwipsBox hold a copy, which doesn't follow later changes.
        TwipsBox &b = out.box[static_cast<int>(part)];
        b = {left, top, width, height};
        // A part that is never put stays not shown, which is how the option below leaves controls
        // out.
        out.shown[static_cast<int>(part)] = true;
        return b;
    };
    const auto size = [&in](TillPart part) { return in.captionSize[static_cast<int>(part)]; };
    // A caption label at its own size.
    const auto caption = [&](TillPart part, int left, int top) -> TwipsBox & {
        return put(part, left, top, size(part).width(), size(part).height());
    };
    const int W = in.width;
    const int H = in.height;
    constexpr int B = TillButtonHeight;
    using P = TillPart;

    // The scan box in its frame at the bottom right, the totals above it.
    const TwipsBox scanFrame = put(P::ScanFrame, W - 4200 - 60, H - 780 - 60, 4200, 780);
    // The box keeps a margin of the frame below it too.
    const TwipsBox scan =
        put(P::ScanBox, scanFrame.left + 90, scanFrame.top + 120, scanFrame.width - 180, scanFrame.height - 180);
    const TwipsBox receivableCaption =
        caption(P::ReceivableCaption, scan.left, scanFrame.top - size(P::ReceivableCaption).height() - 120);
    // Anchored to the right edge of the scan box: at a width of 12000 the frame ends at 11940, the
    // box at 11850, and this caption starts at 9870.
    const TwipsBox receivedCaption = caption(P::ReceivedCaption, scan.right() - 1980, receivableCaption.top);
    const int amountTop = receivableCaption.top - 150;
    const int receivableLeft = receivableCaption.right() + 60;
    // The amount fills the gap between the two captions, with 60 twips free on either side.
    put(P::Receivable, receivableLeft, amountTop, receivedCaption.left - 60 - receivableLeft, in.amountHeight);
    const int receivedLeft = receivedCaption.right() + 60;
    put(P::Received, receivedLeft, amountTop, scanFrame.right() - receivedLeft, in.amountHeight);

    // The remark row at the bottom.
    const TwipsBox remarkCaption = caption(P::RemarkCaption, 60, H - 60 - size(P::RemarkCaption).height() - 60);
    const int remarkLeft = remarkCaption.right() + 60;
    TwipsBox &remark = put(P::Remark, remarkLeft, H - B - 60, scanFrame.left - 60 - remarkLeft, B);

    // The member row.
    const TwipsBox memberCaption =
        caption(P::MemberCaption, 60, remark.top - 120 - size(P::MemberCaption).height());
    // The row from the remark caption to the remark's right edge is cut into three groups of
    // caption and box. With a remark 6960 wide and captions of 600, a third is 2540, which leaves
    // 1850 for the box. This needs the remark's first width, before the option changes it.
    const int memberWidth = (remark.width + remarkCaption.width + 60) / 3 - 30 - memberCaption.width - 60;
    const TwipsBox member = put(P::Member, memberCaption.right() + 60, remark.top - 60 - B, memberWidth, B);
    const TwipsBox pointsCaption = caption(P::PointsCaption, member.right() + 60, memberCaption.top);
    const TwipsBox points = put(P::Points, pointsCaption.right() + 60, member.top, member.width, B);
    const TwipsBox depositCaption = caption(P::DepositCaption, points.right() + 60, memberCaption.top);
    const int giftLeft = depositCaption.right() + 60;
    TwipsBox &gift = put(P::Gift, giftLeft, member.top, remark.right() - giftLeft, B);

    // The number, date and employee row at the top.
    const TwipsBox numberCaption =
        caption(P::NumberCaption, 60, member.top - 120 - size(P::NumberCaption).height());
    const TwipsBox numberBox =
        put(P::NumberBox, numberCaption.right() + 60, numberCaption.top - 60, member.width, B);
    // Shares left edge and width with the number box. With a caption 240 high both also get the
    // same top, 420 above the member row.
    put(P::Number, numberBox.left, member.top - 60 - B, member.width, B);
    const TwipsBox dateCaption = caption(P::DateCaption, pointsCaption.left, numberCaption.top);
    const TwipsBox date = put(P::Date, dateCaption.right() + 60, points.top - 60 - B, points.width, B);
    const TwipsBox employeeCaption = caption(P::EmployeeCaption, depositCaption.left, numberCaption.top);
    const int employeeLeft = employeeCaption.right() + 60;
    const TwipsBox employee = put(P::Employee, employeeLeft, date.top, remark.right() - employeeLeft, B);

    // The deposit and gift money by GiftIntoDeposit.
    if (in.giftIntoDeposit) {
        // The gift button stays on the member row, and the remark is stretched to end level with
        // it. The left edge must be set first, because right() is computed from it. Gift caption
        // and deposit button are not placed.
        gift.left = employee.left;
        gift.top = points.top;
        remark.width = gift.right() - remark.left;
    } else {
        // The gift button drops to the remark row, so the remark is cut back to the points' right
        // edge to make room. The deposit button takes the gift's old place on the member row.
        remark.width = points.right() - remark.left;
        gift.top = remark.top;
        caption(P::GiftCaption, depositCaption.left, remarkCaption.top);
        put(P::Deposit, gift.left, points.top, gift.width, B);
    }

    // The grid above it all; its border lies outside the frame.
    put(P::Grid, -15, -15, W + 30, employee.top - 75);
    return out;
}
