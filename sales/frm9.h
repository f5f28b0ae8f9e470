#pragma once

#include "core/documentdraft.h"
#include "core/documentrows.h"
#include "core/reentryguard.h"
#include "core/unitofwork.h"
#include "sales/paymentlines.h"

#include <QDialog>

class CommandButton;
class GridView;
class QLabel;
class QProgressBar;

// The checkout ("结单"): the payment lines of a sale, a recharge or a
// withdrawal and OK. Ctrl+Enter is OK, Esc leaves; while the save runs
// neither gets through, nor does the close button.
class Frm9 : public QDialog {
    Q_OBJECT
public:
    Frm9(const DocumentDraft &draft, QWidget *parent = nullptr);
    ~Frm9() override;

    PaymentLines &lines() { return m_lines; }
    GridView *Grid1() const { return m_grid; }
    CommandButton *CMD_Ok() const { return m_ok; }
    QLabel *Label1() const { return m_label; }
    QLabel *LabFuHao() const { return m_sign; }
    QProgressBar *PB1() const { return m_bar; }

    void CMD_Ok_Click();
    // The save's answer; rolled back until a save ran.
    const SaveResult<SavedDocument> &result() const { return m_result; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void focusAmount(int row);

    DocumentDraft m_draft;
    PaymentLines m_lines;
    GridView *m_grid = nullptr;
    CommandButton *m_ok = nullptr;
    QLabel *m_label = nullptr;
    QLabel *m_sign = nullptr;
    QProgressBar *m_bar = nullptr;
    bool m_saving = false;
    SaveResult<SavedDocument> m_result;
};

// The checkout over the main window on a draft without payments; answers
// what the save answered (rolled back when it was left without saving or
// could not open: fewer than three payment methods, or the third not 存款).
SaveResult<SavedDocument> OpenFrm9(const DocumentDraft &draft);
