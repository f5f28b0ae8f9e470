/*
 * Shows the staff shift grid and turns toolbar buttons and header clicks into work on it. View,
 * rebuild, save and export share one GridModel, m_schedule, while m_filter carries the range and
 * shop: toolbarPlan writes the dates, open the shop. Building the rows, reading the ticks and
 * storing them are left to the free functions of staff/shiftschedule.h. Ticks stay in the grid
 * until a save, so a rebuild before it drops them.
 */
#include "staff/shiftschedulescreen.h"

#include "core/clock.h"
#include "core/numbers.h"
#include "core/gridsetup.h"
#include "core/menunames.h"
#include "core/popupcommands.h"
#include "core/reentryguard.h"
#include "core/rights.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "ui/entrypoints/toolbars.h"
#include "ui/gridheader.h"
#include "platform/twips.h"
#include "ui/gridview.h"
#include "ui/notice.h"
#include "ui/screenhost.h"
#include "staff/shiftschedule.h"
#include "ui/gridexport.h"

#include <QCursor>
#include <QFrame>
#include <QLabel>

namespace {

// Must equal ScheduleGridColumn::FirstEmployee, or the header menu would open on other columns
// than the save reads.
constexpr int FirstEmployeeColumn = 4;

} // namespace

ShiftScheduleScreen::ShiftScheduleScreen(ScreenHost &host)
    : Screen(ScreenId::ShiftSchedule), m_frame(host.NewScreenFrame(QStringLiteral("FrmKQ"))) {
    m_view = new GridView(m_frame);
    m_view->setObjectName(QStringLiteral("GridPB"));
    m_view->setModel(&m_schedule);
    ConnectGridChrome(m_view, host.PB1());
    QObject::connect(m_view, &GridView::click, m_view, [this](int row, int col) {
        if (!InputBlocked())
            ShowScheduleColumnMenu(row, col);
    });
    m_notice = new QFrame(m_frame);
    m_notice->setObjectName(QStringLiteral("PicTitle"));
    m_notice->setFrameShape(QFrame::Box);
    m_notice->setAutoFillBackground(true);
    m_noticeText = new QLabel(m_notice);
    m_noticeText->setObjectName(QStringLiteral("Label4"));
    m_noticeText->setFont(UiFont(QStringLiteral("宋体"), 15));
    m_notice->hide();
}

void ShiftScheduleScreen::ShowShiftSchedule() {
    m_notice->hide();
    // The leading :: picks the free function; the plain name would find this member first.
    const QString notice = ::ShowShiftSchedule(m_schedule, m_filter.from, m_filter.to, m_filter.shop, Today());
    if (notice.isEmpty())
        return;
    m_noticeText->setText(notice);
    // The label is fitted to its text first, since the panel copies that size and the centring
    // halves it: a panel of 300 by 40 starts 150 left of the centre and 20 above it.
    m_noticeText->adjustSize();
    m_noticeText->move(0, 0);
    m_notice->resize(m_noticeText->size());
    // Centred on the main window, whose child the frame is.
    QWidget *window = m_frame->window();
    const QPoint centre = m_frame->mapFrom(window, window->rect().center());
    m_notice->move(centre - QPoint(m_notice->width() / 2, m_notice->height() / 2));
    m_notice->show();
    m_notice->raise();
}

// isHidden rather than !isVisible, so the text is still given when only the frame around the panel
// is not shown.
QString ShiftScheduleScreen::NoticeText() const { return m_notice->isHidden() ? QString() : m_noticeText->text(); }

void ShiftScheduleScreen::ExportShiftSchedule() {
    if (!ListExportAllowed(m_schedule, RightScheduleExport))
        return;
    // Works on a copy because the marks would overwrite the "1" by which ReadScheduleTicks knows a
    // ticked cell.
    GridModel sheet;
    sheet.copyFrom(m_schedule);
    sheet.setColumnWidth(1, 0);
    for (int row = sheet.fixedRows(); row < sheet.rows(); ++row)
        for (int col = ScheduleGridColumn::FirstEmployee; col < sheet.cols(); ++col)
            sheet.setText(row, col, Val(m_schedule.text(row, col)) != 0 ? QStringLiteral("     √") : QString());
    ExportGrid(sheet, {QStringLiteral("员工排班")});
}

// True means the button belongs to this screen, even when a missing right kept it from doing
// anything: a save without its right ends silently, a query shows a notice.
bool ShiftScheduleScreen::run(ToolbarButton button) {
    if (button == ToolbarButton::XLS) {
        ExportShiftSchedule();
        return true;
    }
    if (button == ToolbarButton::OK) {
        if (HasRight(RightScheduleSave) > 0)
            SaveShiftSchedule();
        return true;
    }
    if (button != ToolbarButton::KK)
        return false;
    if (HasRight(RightScheduleView) > 0)
        ShowShiftSchedule();
    else
        ShowNotice(NoticeNoRight, NoViewRightNotice);
    return true;
}

void ShiftScheduleScreen::SaveShiftSchedule() {
    ReentryGuard guard(m_saving);
    if (!guard.entered())
        return;
    // No employee column or no day: nothing to save, nothing shown.
    if (m_schedule.cols() <= ScheduleGridColumn::FirstEmployee || m_schedule.rows() < 2)
        return;
    const std::vector<ScheduleTick> ticks = ReadScheduleTicks(m_schedule, Today());
    // cols() - 1 is the last employee column: with 6 columns the steps are 4 and 5, ending on the
    // figure given here.
    HostProgress progress(m_schedule.cols() - 1, 3);
    ::SaveShiftSchedule(ticks, m_filter.shop, [&progress](int column) { progress.step(column); });
}

void ShiftScheduleScreen::Init_FrmKQ(ScreenHost &host, bool firstBuild) {
    const QRect area = host.ScreenArea();
    m_frame->setGeometry(area);
    m_schedule.setRedraw(false);
    // One pixel over on each side puts the grid's outer edge outside the frame: an area of 800 by
    // 600 gives 802 by 602 at -1, -1.
    m_schedule.setGeometry(QRect(-1, -1, area.width() + 2, area.height() + 2));
    if (firstBuild)
        InitGrid(QStringLiteral("| "), m_schedule, 28, true, false, false);
    m_schedule.setRedraw(true);
    m_schedule.refresh();
}

bool ShiftScheduleScreen::ShowScheduleColumnMenu(int row, int col) {
    if (row != 0 || col < FirstEmployeeColumn)
        return false;
    // Stored before the menu shows, as its commands ask ScheduleColumn() which column to act on.
    m_scheduleColumn = col;
    m_menu.Init(MenuName::ScheduleTicks);
    m_menu.AddItem(0, MenuItem::TickAll);
    m_menu.AddItem(0, MenuItem::TickNone);
    const QPoint at = QCursor::pos();
    m_menu.ShowMenu(at.x(), at.y(), 0);
    return true;
}

QString ShiftScheduleScreen::viewRight() const { return RightScheduleView; }

void ShiftScheduleScreen::open() {
    m_filter.shop = Startup().ThisShopId;
    m_filter.shopName = Startup().ThisShopName;
    ToolbarsEntry().ArrangeToolbar();
    ShowShiftSchedule();
}

ToolbarPlan ShiftScheduleScreen::toolbarPlan() {
    const QDate today = Today();
    m_filter.from = QDate(today.year(), today.month(), 1);
    // The range ends today, so a fresh layout holds no day the save would read; a later end date
    // has to be picked to plan ahead.
    m_filter.to = today;
    ScreenToolbar plan;
    plan.shopFilter = true;
    plan.fixedDates = true;
    plan.rightBlock = {ToolbarItem(ToolbarButton::OK, QStringLiteral("保存"), {RightScheduleSave}),
                       ToolbarItem(ToolbarButton::XLS, QStringLiteral("导出"), {RightScheduleExport})};
    return plan;
}

std::optional<FilterPicker> ShiftScheduleScreen::filterPicker(FilterButton button) const {
    if (button != FilterButton::DateFrom && button != FilterButton::DateTo)
        return std::nullopt;
    FilterPicker picker{PickerDialog::Date};
    picker.anyDay = true;
    return picker;
}
