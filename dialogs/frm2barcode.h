#pragma once

#include <QDialog>
#include <optional>

class QLineEdit;
class QPushButton;

// The barcode scan dialog (Frm2, "条码扫描") of the product editor's variant
// grid: shows the cell's code selected, so that a scan replaces it, and
// answers the code confirmed by 确定. Enter does not confirm. Made afresh
// at every opening.
class Frm2Barcode : public QDialog {
public:
    Frm2Barcode(const QString &current, QWidget *parent);

    // Shown modally; the confirmed code, none when left.
    static std::optional<QString> Open_Frm2(const QString &current);

    QLineEdit *Text1() const { return m_text; }
    QPushButton *CMD_Ok() const { return m_ok; }
    QPushButton *CMD_End() const { return m_end; }
    const std::optional<QString> &answer() const { return m_answer; }

    void CMD_Ok_Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLineEdit *m_text = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_end = nullptr;
    std::optional<QString> m_answer;
};
