#pragma once

#include "members/partyeditor.h"
#include "ui/entrypoints/members.h"

#include <QDialog>
#include <optional>

class CommandButton;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// The member and supplier editor, loaded with the main window and hidden
// between uses, so that what no preparation resets (the birthday kind, the
// registering shop, the other kind's boxes) stays. Each use prepares it for
// the request's context; 保存 checks, numbers and saves; the editor hides
// after a save and keeps everything typed after a refusal or a failure.
class Frm3 : public QDialog {
    Q_OBJECT

public:
    explicit Frm3(QWidget *parent = nullptr);
    ~Frm3() override;

    // Lays the editor out for the request and loads a list row's party.
    void prepare(const PartyEditorRequest &request);
    // The party read from the boxes.
    PartyForm form() const;
    void CMD_Save_Click();
    void CMD_End_Click();
    void Combo3_Click();
    void Text2_Change();

    // The party the last 保存 saved, none until then in this use.
    const std::optional<SavedParty> &saved() const { return m_saved; }
    const PartyContext &context() const { return m_context; }

    QLineEdit *Text10() const { return m_number; }
    QLineEdit *Text11() const { return m_name; }
    QLineEdit *Text2() const { return m_mobile; }
    QComboBox *Combo1() const { return m_level; }
    QComboBox *Combo2() const { return m_shop; }
    QComboBox *Combo3() const { return m_birthKind; }
    QComboBox *Combo4() const { return m_birthMonth; }
    QComboBox *Combo5() const { return m_birthDay; }
    QComboBox *Combo10() const { return m_sex; }
    QComboBox *Combo9() const { return m_memberStatus; }
    QComboBox *Combo8() const { return m_supplierStatus; }
    QLineEdit *Text1() const { return m_points; }
    QLineEdit *Text3() const { return m_deposit; }
    QLineEdit *Text4() const { return m_gift; }
    QPlainTextEdit *Text5() const { return m_memberRemark; }
    QLineEdit *Text14() const { return m_contact; }
    QLineEdit *Text15() const { return m_address; }
    QLineEdit *Text19() const { return m_bank; }
    QPlainTextEdit *Text6() const { return m_supplierRemark; }
    QLabel *Label2() const { return m_notice; }
    CommandButton *CMD_Save() const { return m_save; }
    QFrame *Frame1() const { return m_memberFrame; }
    QFrame *Frame2() const { return m_supplierFrame; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void fillLevels();
    void load(const PartyEditorRequest &request);
    void focusBox(PartyBox box);

    PartyEditorRequest m_request;
    PartyContext m_context;
    std::optional<SavedParty> m_saved;
    bool m_partyMissing = false; // a change of a party the cache no longer holds
    QLabel *m_nameLabel = nullptr;
    QLabel *m_levelLabel = nullptr;
    QLabel *m_mobileLabel = nullptr;
    QLineEdit *m_number = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_mobile = nullptr;
    QComboBox *m_level = nullptr;
    QFrame *m_memberFrame = nullptr;
    QFrame *m_supplierFrame = nullptr;
    QComboBox *m_birthKind = nullptr;
    QComboBox *m_birthMonth = nullptr;
    QComboBox *m_birthDay = nullptr;
    QComboBox *m_sex = nullptr;
    QComboBox *m_shop = nullptr;
    QLineEdit *m_points = nullptr;
    QLineEdit *m_deposit = nullptr;
    QLineEdit *m_gift = nullptr;
    QComboBox *m_memberStatus = nullptr;
    QPlainTextEdit *m_memberRemark = nullptr;
    QLineEdit *m_contact = nullptr;
    QLineEdit *m_address = nullptr;
    QLineEdit *m_bank = nullptr;
    QComboBox *m_supplierStatus = nullptr;
    QPlainTextEdit *m_supplierRemark = nullptr;
    QLabel *m_notice = nullptr;
    CommandButton *m_save = nullptr;
    CommandButton *m_end = nullptr;
};

// The editor of the main window, made by Load_Frm3; null before.
Frm3 *TheFrm3();
void Load_Frm3();
// Prepares the editor for the request, shows it modally under the
// context's mode words and answers the party it saved.
std::optional<SavedParty> Open_Frm3(const PartyEditorRequest &request);
// The editor made afresh (tests, and a first use before the window loaded
// it) and taken away.
void Unload_Frm3();
