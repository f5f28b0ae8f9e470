/*
 * Puts a modal window around an EmployeePicker: the widgets take the input, the picker decides,
 * and m_answer carries the result out. Open_Frm6 covers the whole cycle of building, running and
 * reading the answer. The public accessors and click handlers let other code drive the form
 * directly.
 */
#pragma once

#include "dialogs/employeepicker.h"

#include <QDialog>

class GridView;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The employee picker's form (Frm6, "选择员工"): its widgets over
// EmployeePicker. Made afresh at every opening.
class Frm6 : public QDialog {
public:
    Frm6(const EmployeePickRequest &request, QWidget *parent);

    // Shown modally; the answer (none when left).
    static std::optional<EmployeePick> Open_Frm6(const EmployeePickRequest &request);

    EmployeePicker &picker() { return m_picker; }
    QLineEdit *Text1() const { return m_search; }
    QPushButton *CMD_Ok() const { return m_ok; }
    QPushButton *CMD_Server() const { return m_clear; }
    QPushButton *CMD_End() const { return m_end; }
    GridView *Grid1View() const { return m_view; }
    const std::optional<EmployeePick> &answer() const { return m_answer; }

    void CMD_Ok_Click();
    void CMD_Server_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void Layout_Frm6Toolbar();

    // m_view is given the address of this picker's Grid1, so the picker must stay in place while
    // the view uses it.
    EmployeePicker m_picker;
    GridView *m_view = nullptr;
    QWidget *m_strip = nullptr;
    QLabel *m_stripPicture = nullptr;
    QLabel *m_icon = nullptr;
    QLineEdit *m_search = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_clear = nullptr;
    QPushButton *m_end = nullptr;
    std::optional<EmployeePick> m_answer;
};
