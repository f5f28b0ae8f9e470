#include "staff/shiftschedulescreen.h"

#include "core/clock.h"
#include "core/gridsetup.h"
#include "core/menunames.h"
#include "core/popupcommands.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "ui/entrypoints.h"
#include "ui/gridheader.h"
#include "ui/gridview.h"
#include "ui/screenhost.h"

#include <QCursor>
#include <QFrame>

namespace {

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
}

void ShiftScheduleScreen::Init_FrmKQ(ScreenHost &host, bool firstBuild) {
    const QRect area = host.ScreenArea();
    m_frame->setGeometry(area);
    m_schedule.setRedraw(false);
    m_schedule.setGeometry(QRect(-1, -1, area.width() + 2, area.height() + 2));
    if (firstBuild)
        InitGrid(QStringLiteral("| "), m_schedule, 28, true, false, false);
    m_schedule.setRedraw(true);
    m_schedule.refresh();
}

bool ShiftScheduleScreen::ShowScheduleColumnMenu(int row, int col) {
    if (row != 0 || col < FirstEmployeeColumn)
        return false;
    ScheduleColumn = col;
    m_menu.Init(MenuName::ScheduleTicks);
    m_menu.AddItem(0, MenuItem::TickAll);
    m_menu.AddItem(0, MenuItem::TickNone);
    const QPoint at = QCursor::pos();
    m_menu.ShowMenu(at.x(), at.y(), 0);
    return true;
}

QString ShiftScheduleScreen::viewRight() const { return RightScheduleView; }

void ShiftScheduleScreen::open() {
    m_filter.shop = ThisShopId;
    m_filter.shopName = ThisShopName;
    Subsystems().toolbars.ArrangeToolbar();
}

ToolbarPlan ShiftScheduleScreen::toolbarPlan() {
    const QDate today = Today();
    m_filter.from = QDate(today.year(), today.month(), 1);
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
