#pragma once

#include "members/dailydeposit.h"
#include "members/memberpasswords.h"
#include "platform/gridmodel.h"

#include <QDialog>
#include <cstdint>

class CommandButton;
class GridView;
class QFrame;
class QLabel;
class QLineEdit;

// The pages of the member password dialog.
enum class MemberPasswordPage {
    Set,    // 设置密码: give the member a password, or take it away
    Verify, // 密码验证: ask for it before the member's money is spent
    DailyDeposit, // 每日存款: the shop's bank deposit of a day (no member)
};

// What the dialog works on: its page and the member.
struct MemberPasswordRequest {
    MemberPasswordPage page = MemberPasswordPage::Verify;
    std::int64_t memberKey = 0;
};

// The small modal member password dialog, made afresh for each showing so
// that its boxes start empty. 保存 sets or checks the password; it closes
// when the password was set (or was already that one) or accepted, and
// stays open after a mismatch, a wrong password or a failed save. 退出
// closes it without saving.
class Frmi : public QDialog {
    Q_OBJECT

public:
    explicit Frmi(const MemberPasswordRequest &request, QWidget *parent = nullptr);
    ~Frmi() override;

    void CMD_OK_Click();
    void CMD_End_Click();

    // The verify page accepted the password.
    bool passwordAccepted() const { return m_accepted; }
    // How the last set ended.
    const PasswordSetting &lastSetting() const { return m_setting; }

    QFrame *Frame1() const { return m_frame1; }
    GridModel &DTP() { return m_date; }
    QLineEdit *Text1() const { return m_text1; }
    QLineEdit *Text2() const { return m_text2; }
    // How the last deposit save ended.
    const SaveResult<int> &depositSaved() const { return m_deposit; }
    QFrame *Frame2() const { return m_frame2; }
    QFrame *Frame3() const { return m_frame3; }
    QLineEdit *Text3() const { return m_text3; }
    QLineEdit *Text4() const { return m_text4; }
    QLineEdit *Text5() const { return m_text5; }
    CommandButton *CMD_OK() const { return m_ok; }
    CommandButton *CMD_End() const { return m_end; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void makeDepositPage();
    void saveDeposit();
    QFrame *makePage(const QString &firstLabel, QLineEdit *&firstBox, const QString &secondLabel,
                     QLineEdit **secondBox);

    MemberPasswordRequest m_request;
    bool m_accepted = false;
    PasswordSetting m_setting;
    SaveResult<int> m_deposit;
    QFrame *m_frame1 = nullptr;
    GridModel m_date;
    GridView *m_dateView = nullptr;
    QLineEdit *m_text1 = nullptr;
    QLineEdit *m_text2 = nullptr;
    QLabel *m_imgTool = nullptr;
    CommandButton *m_ok = nullptr;
    CommandButton *m_end = nullptr;
    QFrame *m_frame2 = nullptr;
    QFrame *m_frame3 = nullptr;
    QLineEdit *m_text3 = nullptr;
    QLineEdit *m_text4 = nullptr;
    QLineEdit *m_text5 = nullptr;
};

// Shows the dialog modally over the main window; true when the verify page
// accepted the password, or the deposit page saved.
bool Show_Frmi(const MemberPasswordRequest &request);

// The checkout's question: true for a member without a password, else
// whether the dialog accepted the typed one. False for a member that is not
// cached.
bool CheckMemberPassword(std::int64_t memberKey);
