#pragma once

#include "core/modewords.h"
#include "members/membermoney.h"
#include "ui/entrypoints/members.h"

#include <QDialog>
#include <array>
#include <optional>

class CommandButton;
class QComboBox;
class QFrame;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The member money dialog ("积分，充值"), made afresh for each showing: a
// recharge, a withdrawal, the balances or the points of the till's member,
// one page each. The page's mode word holds while the page shows. OK
// checks the page; a recharge or withdrawal goes to the checkout, the two
// edits save here. The dialog closes only after a save and keeps every box
// otherwise.
class Frma : public QDialog {
    Q_OBJECT

public:
    explicit Frma(const MemberMoneyRequest &request, QWidget *parent = nullptr);
    ~Frma() override;

    MemberMoneyPage page() const { return m_page; }
    void selectPage(MemberMoneyPage page); // a tab's click
    void CMD_Ok_Click();
    void CMD_PS_Click();
    void CMD_End_Click();
    void Combo2_Click();

    // The operation's answer: saved once an operation saved.
    const SaveResult<> &result() const { return m_result; }

    QLineEdit *box(int number) const { return m_boxes.at(number); }
    QComboBox *Combo1() const { return m_combo1; }
    QComboBox *Combo2() const { return m_combo2; }
    QFrame *Frame(MemberMoneyPage page) const;
    QPushButton *Tab(MemberMoneyPage page) const;
    CommandButton *CMD_OK() const { return m_ok; }
    CommandButton *CMD_PS() const { return m_ps; }
    // The remark box of a page.
    QLineEdit *Remark(MemberMoneyPage page) const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QFrame *makePage();
    QLineEdit *makeBox(QWidget *parent, int number, int left, int top, bool readOnly, int maxLength = 8);
    MemberMoneyDraft readBoxes() const;

    MemberMoneyRequest m_request;
    MemberMoneyPage m_page = MemberMoneyPage::None;
    std::optional<ModeWordScope> m_modeWord;
    SaveResult<> m_result;
    std::array<QLineEdit *, 22> m_boxes{}; // by their number; Text1 and Text2 included
    QComboBox *m_combo1 = nullptr;
    QComboBox *m_combo2 = nullptr;
    std::array<QFrame *, 5> m_frames{};
    std::array<QPushButton *, 5> m_tabs{};
    std::array<QLineEdit *, 5> m_remarks{};
    CommandButton *m_ok = nullptr;
    CommandButton *m_end = nullptr;
    CommandButton *m_ps = nullptr;
};

// Shows the dialog modally over the main window; its answer.
SaveResult<> Show_Frma(const MemberMoneyRequest &request);

// Whether setting the member's password must first ask the one it has:
// a member with a password, and an operator without the balance-edit
// right (who could not reset a forgotten one).
bool PasswordChangeAsksCurrent(std::int64_t memberKey);
