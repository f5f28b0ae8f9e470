#pragma once

#include "dialogs/partypicker.h"

#include <QDialog>

class GridView;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The party picker's form (Frm7): its widgets over PartyPicker. Made afresh
// at every opening. 取消选择 keeps it open; the answer is the last one given
// when it closes.
class Frm7 : public QDialog {
    Q_OBJECT
public:
    Frm7(const PartyPickRequest &request, QWidget *parent);

    // Shown modally; the answer (none when nothing was chosen or cleared).
    static std::optional<PickedParty> Open_Frm7(const PartyPickRequest &request);

    PartyPicker &picker() { return m_picker; }
    QLineEdit *TxtSearch() const { return m_search; }
    QLabel *ImgSearch() const { return m_icon; }
    QPushButton *CMD_Ok() const { return m_ok; }
    QPushButton *CMD_Server() const { return m_clear; }
    QPushButton *CMD_End() const { return m_end; }
    QPushButton *CMD_ADD() const { return m_addMember; }
    QPushButton *ButtonGH() const { return m_addSupplier; }
    GridView *Grid1View() const { return m_view; }
    const std::optional<PickedParty> &answer() const { return m_answer; }

    void CMD_Ok_Click();
    void CMD_Server_Click();
    void CMD_ADD_Click() { addParty(false); }
    void ButtonGH_Click() { addParty(true); }
    // The magnifier: keeps the typed search text for pasting, or pastes the
    // kept one into an empty box.
    void ImgSearch_MouseDown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void Layout_Frm7Toolbar();
    void addParty(bool supplier);

    PartyPicker m_picker;
    GridView *m_view = nullptr;
    QWidget *m_strip = nullptr;
    QLabel *m_stripPicture = nullptr;
    QLabel *m_icon = nullptr;
    QLineEdit *m_search = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_clear = nullptr;
    QPushButton *m_end = nullptr;
    QPushButton *m_addMember = nullptr;
    QPushButton *m_addSupplier = nullptr;
    std::optional<PickedParty> m_answer;
};
