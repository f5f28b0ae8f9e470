/*
 * Shows one month calendar as a modal dialog and returns the date the user activates, after
 * DatePickAnswer has turned it into the answer. PlanDatePicker settles the limits and the selected
 * date before the calendar exists. Closing the window without activating a date leaves the answer
 * empty.
 */
#include "dialogs/frmd.h"

#include "core/clock.h"
#include "core/rights.h"
#include "core/vocabulary.h"
#include "platform/twips.h"
#include "ui/windowplacement.h"

#include <QCalendarWidget>

Frmd::Frmd(const DatePickRequest &request, QWidget *parent)
    : QDialog(parent), m_request(request),
      m_plan(PlanDatePicker(request, Today(), HasRight(RightAnyDateRange) > 0)) {
    setWindowTitle(QStringLiteral("选择日期（双击鼠标）"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    m_month = new QCalendarWidget(this);
    m_month->setGridVisible(true);
    if (m_plan.limited) {
        m_month->setDateRange(m_plan.earliest, m_plan.latest);
        // Without its title row the month cannot be changed.
        m_month->setNavigationBarVisible(false);
    }
    m_month->setSelectedDate(m_plan.selected);
    // Measured only after the title row may have been hidden, as that changes the height the
    // calendar asks for.
    const QSize size = m_month->sizeHint();
    m_month->setGeometry(0, 0, std::max(size.width(), TwipsToPixels(4605)), size.height());
    setFixedSize(m_month->size());
    connect(m_month, &QCalendarWidget::activated, this, [this](QDate date) { Month1_DblClick(date); });
    CentreDialog(this, nullptr, 0);
}

void Frmd::Month1_DblClick(const QDate &date) {
    m_answer = DatePickAnswer(m_request, date);
    accept();
}

std::optional<QDate> Frmd::Open_Frmd(const DatePickRequest &request) {
    Frmd dialog(request, MainWindowWidget());
    dialog.exec();
    return dialog.answer();
}
