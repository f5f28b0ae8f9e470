#pragma once

#include "dialogs/listpicker.h"

#include <QDialog>

class GridView;
class QLabel;
class QPushButton;
class QWidget;

// The general pick list's form (Frm1, "选择"): its widgets over ListPicker.
// Made afresh at every opening.
class Frm1 : public QDialog {
    Q_OBJECT
public:
    Frm1(const ListPickRequest &request, QWidget *parent);

    // Shown modally; the answer (none when left, or for the features).
    static std::optional<ListPick> Open_Frm1(const ListPickRequest &request);

    ListPicker &picker() { return m_picker; }
    QPushButton *CMD_Ok() const { return m_ok; }
    QPushButton *CMD_Clear() const { return m_clear; }
    QPushButton *CMD_End() const { return m_end; }
    QPushButton *purchaseTab() const { return m_purchaseTab; }
    QPushButton *transferTab() const { return m_transferTab; }
    GridView *Grid1View() const { return m_view; }
    const std::optional<ListPick> &answer() const { return m_answer; }

private:
    void Init_Frm1();
    void apply(const ListPicker::Outcome &outcome);
    void showTabs();

    ListPicker m_picker;
    GridView *m_view = nullptr;
    QWidget *m_strip = nullptr;
    QLabel *m_stripPicture = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_clear = nullptr;
    QPushButton *m_end = nullptr;
    QPushButton *m_purchaseTab = nullptr;
    QPushButton *m_transferTab = nullptr;
    std::optional<ListPick> m_answer;
};
