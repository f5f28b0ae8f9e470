#include "staff/shiftschedulescreen.h"

#include "core/clock.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "ui/entrypoints.h"
#include "ui/screenhost.h"

#include <QFrame>

ShiftScheduleScreen::ShiftScheduleScreen(ScreenHost &host)
    : Screen(ScreenId::ShiftSchedule), m_frame(host.NewScreenFrame(QStringLiteral("FrmKQ"))) {}

void ShiftScheduleScreen::build(ScreenHost &host, bool) { m_frame->setGeometry(host.ScreenArea()); }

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
