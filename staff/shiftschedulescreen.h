#pragma once

#include "ui/screen.h"

#include <QPointer>

#include <QFrame>
class ScreenHost;

// The screen 员工排班 (FrmKQ): the shift schedule of this shop, from the
// first of this month to today until another range is picked.
class ShiftScheduleScreen : public Screen {
public:
    explicit ShiftScheduleScreen(ScreenHost &host);

    void build(ScreenHost &host, bool firstBuild) override;
    QString viewRight() const override;
    void open() override;
    QList<QFrame *> frames() const override { return {m_frame.data()}; }
    // Every layout puts the range back on this month.
    ToolbarPlan toolbarPlan() override;
    ReportFilter *filter() override { return &m_filter; }
    // The schedule may be planned on any day.
    std::optional<FilterPicker> filterPicker(FilterButton button) const override;

private:
    QPointer<QFrame> m_frame;
    ReportFilter m_filter;
};
