#pragma once

#include "platform/gridmodel.h"
#include "ui/popupmenu.h"
#include "ui/screen.h"

#include <QPointer>

#include <QFrame>
class GridView;
class QLabel;
class ScreenHost;

// The screen 员工排班 (FrmKQ): the shift schedule of this shop, from the
// first of this month to today until another range is picked. GridPB fills
// the frame: one row per day and shift, one tick column per employee from
// column 4 on, whose header click offers to tick or clear the employee's
// days after today.
class ShiftScheduleScreen : public Screen {
public:
    explicit ShiftScheduleScreen(ScreenHost &host);

    // The frame over the screen area, GridPB filling it; the first build
    // gives the grid an empty layout until the schedule is shown.
    void Init_FrmKQ(ScreenHost &host, bool firstBuild);
    // A click on GridPB at row and column: on an employee's header cell the
    // "PanBan" menu at the pointer, acting on that column. Whether it showed.
    bool ShowScheduleColumnMenu(int row, int col);
    // The column the menu last shown acts on; 0 before any.
    int ScheduleColumn() const { return m_scheduleColumn; }

    // Rebuilds GridPB for the filter's range and shop (ShowShiftSchedule);
    // its notice, if any, shows over the screen.
    void ShowShiftSchedule();
    // The notice panel PicTitle: its text while shown, empty while hidden.
    QString NoticeText() const;

    GridModel &Schedule() { return m_schedule; }
    clsXPMenu &Menu() { return m_menu; }

    void build(ScreenHost &host, bool firstBuild) override { Init_FrmKQ(host, firstBuild); }
    QString viewRight() const override;
    void open() override;
    QList<QFrame *> frames() const override { return {m_frame.data()}; }
    // Every layout puts the range back on this month.
    ToolbarPlan toolbarPlan() override;
    ReportFilter *filter() override { return &m_filter; }
    // The schedule may be planned on any day.
    std::optional<FilterPicker> filterPicker(FilterButton button) const override;
    // 查询 rebuilds the grid; 保存 writes the ticks of the days to come.
    bool run(ToolbarButton button) override;
    // 导出 under its right: a copy of the schedule on the desktop, the ticks
    // written "     √", 序号 hidden.
    void ExportShiftSchedule();
    // 保存: the ticks after today into YGPB, the progress frame showing.
    void SaveShiftSchedule();

private:
    QPointer<QFrame> m_frame;
    GridView *m_view = nullptr;
    QFrame *m_notice = nullptr; // PicTitle
    QLabel *m_noticeText = nullptr; // Label4
    GridModel m_schedule;
    clsXPMenu m_menu;
    int m_scheduleColumn = 0;
    ReportFilter m_filter;
    bool m_saving = false;
};
