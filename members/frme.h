#pragma once

#include "members/followupcall.h"
#include "ui/entrypoints/members.h"

#include <QDialog>

class CommandButton;
class QComboBox;
class QFrame;
class QPlainTextEdit;

// The follow-up call dialog ("备注录入"), made afresh for each call: what
// was said, the member's reply from the reply list and a note. 确定 adds the
// call's row and closes; after a failed save it stays with what was typed.
class Frme : public QDialog {
    Q_OBJECT

public:
    explicit Frme(const FollowUpCallRequest &request, QWidget *parent = nullptr);
    ~Frme() override;

    FollowUpForm form() const;
    void CMD_OK_Click();
    void CMD_End_Click();
    const SaveResult<> &result() const { return m_result; }

    QPlainTextEdit *Text2() const { return m_content; }
    QComboBox *Combo1() const { return m_reply; }
    QPlainTextEdit *Text3() const { return m_note; }
    QFrame *Frame2() const { return m_frame2; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    FollowUpCallRequest m_request;
    SaveResult<> m_result;
    QFrame *m_frame2 = nullptr;
    QPlainTextEdit *m_content = nullptr;
    QComboBox *m_reply = nullptr;
    QPlainTextEdit *m_note = nullptr;
    CommandButton *m_ok = nullptr;
    CommandButton *m_end = nullptr;
};

// Shows the dialog modally over the main window; its save's answer.
SaveResult<> Show_Frme(const FollowUpCallRequest &request);
