#pragma once

#include "platform/gridmodel.h"
#include "staff/clocklogic.h"

#include <QDialog>

class CommandButton;
class GridView;
class QFrame;
class QLabel;

// 考勤: the shop's clock-in terminal. Today's schedule rows of this shop in
// a list; 上班 and 下班 clock the chosen row (staff/clocklogic.h).
class Frmc : public QDialog {
    Q_OBJECT

public:
    explicit Frmc(QWidget *parent = nullptr);
    ~Frmc() override;

    void LoadTodayShifts();
    void CMD_Shang_Click();
    void CMD_Xia_Click();
    void CMD_End_Click();

    GridModel &List() { return m_list; }
    ClockList &Clock() { return m_clock; }
    CommandButton *CMD_Shang() const { return m_in; }
    CommandButton *CMD_Xia() const { return m_out; }
    CommandButton *CMD_End() const { return m_end; }
    QFrame *Frame1() const { return m_notice; }
    QLabel *Label1() const { return m_noticeText; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // The wait notice while a clock action runs; the buttons out of reach.
    void beginClock(bool hideButtons);
    void endClock(bool hideButtons);
    void showNotice(const QString &text);

    GridModel m_list;
    ClockList m_clock;
    GridView *m_view = nullptr;
    QLabel *m_imgTool = nullptr;
    CommandButton *m_in = nullptr;
    CommandButton *m_out = nullptr;
    CommandButton *m_end = nullptr;
    QFrame *m_notice = nullptr;
    QLabel *m_noticeText = nullptr;
};

// Shows the clock-in terminal modally over the main window until it closes.
void Show_Frmc();
