#pragma once

#include "core/modewords.h"
#include "shell/reloginlogic.h"
#include "ui/entrypoints/shell.h"

#include <QDialog>
#include <functional>
#include <optional>

class CommandButton;
class GridModel;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// The small modal dialog of three pages, the caller naming the page: the
// re-login, the password change (also reached from the re-login page) and
// the note of an attendance day. While it is open the mode words name its
// purpose (重新登录, 修改密码, or 考勤历史 with 管理), under which its saves
// are journalled. Each showing starts afresh from the design state.
class Frmf : public QDialog {
    Q_OBJECT

public:
    // The note page writes the day's note; without a day it saves nothing.
    explicit Frmf(ReLoginPage page, QWidget *parent = nullptr, AttendanceNoteRequest day = {});
    ~Frmf() override;

    // The note the page saved; none while it saved none.
    const std::optional<SavedAttendanceNote> &savedNote() const { return m_savedNote; }

    void Show_ReLoginPage();
    void Show_PasswordPage();
    void Show_RemarkPage();
    void Fill_PasswordCombo();

    void CMD_OK_Click();
    void CMD_End_Click();

    QFrame *Frame1() const { return m_frame1; }
    QFrame *Frame2() const { return m_frame2; }
    QFrame *Frame3() const { return m_frame3; }
    QComboBox *Combo1() const { return m_combo1; }
    QLineEdit *Text1() const { return m_text1; }
    QCheckBox *Check2() const { return m_check2; }
    QComboBox *Combo2() const { return m_combo2; }
    QLineEdit *Text2() const { return m_text2; }
    QLineEdit *Text3() const { return m_text3; }
    QLineEdit *Text4() const { return m_text4; }
    QCheckBox *Check1() const { return m_check1; }
    QComboBox *Combo3() const { return m_combo3; }
    QCheckBox *Check3() const { return m_check3; }
    QPlainTextEdit *Text5() const { return m_text5; }
    QLabel *ImgTool() const { return m_imgTool; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void focusFirstBox();
    void buildReLoginPage();
    void buildPasswordPage();
    void buildRemarkPage();
    void showPage(QFrame *page);

    std::optional<ModeWordScope> m_purpose;
    AttendanceNoteRequest m_day;
    std::optional<SavedAttendanceNote> m_savedNote;
    OperatorList m_operators;
    EmployeeChoices m_employees;
    QLabel *m_imgTool = nullptr;
    CommandButton *m_ok = nullptr;
    CommandButton *m_end = nullptr;
    QFrame *m_frame1 = nullptr;
    QFrame *m_frame2 = nullptr;
    QFrame *m_frame3 = nullptr;
    QComboBox *m_combo1 = nullptr;
    QLineEdit *m_text1 = nullptr;
    QCheckBox *m_check2 = nullptr;
    QComboBox *m_combo2 = nullptr;
    QLineEdit *m_text2 = nullptr;
    QLineEdit *m_text3 = nullptr;
    QLineEdit *m_text4 = nullptr;
    QCheckBox *m_check1 = nullptr;
    QComboBox *m_combo3 = nullptr;
    QCheckBox *m_check3 = nullptr;
    QPlainTextEdit *m_text5 = nullptr;
};

// Shows a new Frmf on the page modally over the main window and waits until
// it closes.
void Show_Frmf(ReLoginPage page);
// The note page for the day, modally over the main window; the note saved.
std::optional<SavedAttendanceNote> Show_AttendanceNote(const AttendanceNoteRequest &day);
