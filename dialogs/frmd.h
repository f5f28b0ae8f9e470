#pragma once

#include "dialogs/datepicker.h"

#include <QDialog>

class QCalendarWidget;

// The date picker's form (Frmd, "选择日期（双击鼠标）"): one month calendar; a
// double-click (or Enter) on a date answers and closes. Made afresh at every
// opening.
class Frmd : public QDialog {
public:
    Frmd(const DatePickRequest &request, QWidget *parent);

    // Shown modally; the picked date, none when closed without one.
    static std::optional<QDate> Open_Frmd(const DatePickRequest &request);

    QCalendarWidget *Month1() const { return m_month; }
    const DatePickerPlan &plan() const { return m_plan; }
    const std::optional<QDate> &answer() const { return m_answer; }
    // The double-click on a date.
    void Month1_DblClick(const QDate &date);

private:
    DatePickRequest m_request;
    DatePickerPlan m_plan;
    QCalendarWidget *m_month = nullptr;
    std::optional<QDate> m_answer;
};
