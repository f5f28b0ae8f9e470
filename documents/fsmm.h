#pragma once

#include "documents/valueentryrules.h"

#include <QDialog>
#include <functional>

class CommandButton;
class GridModel;
class QCheckBox;
class QLabel;
class QLineEdit;

// The value entry dialog: one value for the field on the document's lines.
// Enter in the box is 确定, Esc 退出. A non-number keeps the dialog open
// with the entry selected; an empty entry closes it without a change.
class Fsmm : public QDialog {
    Q_OBJECT
public:
    struct Request {
        DocumentKind kind = DocumentKind::Purchase;
        ValueField field = ValueField::Quantity;
        GridModel *lines = nullptr;
        QString sourceCaption; // the stock-in's source-document button
        QString method;        // the stock-take method
        std::function<void()> afterApply; // the totals and the temporary document
    };

    Fsmm(Request request, QWidget *parent = nullptr);
    ~Fsmm() override;

    QLineEdit *Text1() const { return m_text1; }
    QCheckBox *Check1() const { return m_check1; }
    QLabel *Label1() const { return m_label1; }
    CommandButton *CMD_OK() const { return m_ok; }
    CommandButton *CMD_End() const { return m_end; }

    void CMD_OK_Click();
    void CMD_End_Click() { reject(); }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    Request m_request;
    QLabel *m_label1 = nullptr;
    QLineEdit *m_text1 = nullptr;
    QCheckBox *m_check1 = nullptr;
    CommandButton *m_ok = nullptr;
    CommandButton *m_end = nullptr;
    QLabel *m_imgTool = nullptr;
};

// Shows the dialog modally over the main window.
void ShowFsmm(Fsmm::Request request);
