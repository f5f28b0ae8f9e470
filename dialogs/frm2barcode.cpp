/*
 * Shows one line for a scanned or typed code and keeps the dialog open until the code is accepted
 * or the user leaves. CMD_Ok_Click passes the text to AcceptBarcode and stores the answer before
 * it closes, so no answer after exec() means that nothing was confirmed. Open_Frm2 builds the
 * dialog, runs it and copies the answer out before the dialog goes.
 */
#include "dialogs/frm2barcode.h"

#include "dialogs/barcodeentry.h"
#include "platform/twips.h"
#include "ui/dialogstrip.h"
#include "ui/windowplacement.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

Frm2Barcode::Frm2Barcode(const QString &current, QWidget *parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("条码扫描"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFixedSize(TwipsToPixels(3780), TwipsToPixels(1545));
    auto *frame = new QLabel(this);
    frame->setGeometry(TwipsRect(720, 240, 2850, 450));
    frame->setStyleSheet(QStringLiteral("background-color: rgb(255,224,192)"));
    m_text = new QLineEdit(this);
    m_text->setGeometry(TwipsRect(780, 300, 2715, 360));
    // The box has no frame of its own; the label behind it, in the same colour, gives it a margin.
    m_text->setFrame(false);
    m_text->setStyleSheet(QStringLiteral("background-color: rgb(255,224,192)"));
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(15.75);
    font.setBold(true);
    m_text->setFont(font);
    m_text->setText(current);
    auto *strip = new QLabel(this);
    strip->setGeometry(TwipsRect(0, 930, 7695, 615));
    strip->setPixmap(DialogStripPicture(strip->size()));
    strip->setScaledContents(true);
    m_ok = new QPushButton(QStringLiteral("确定"), this);
    m_ok->setGeometry(TwipsRect(60, 1015, 1800, 450));
    m_end = new QPushButton(QStringLiteral("退出"), this);
    m_end->setGeometry(TwipsRect(1920, 1015, 1800, 450));
    // Neither button is the default: a scanner's Enter confirms nothing.
    for (QPushButton *b : {m_ok, m_end}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(m_ok, &QPushButton::clicked, this, [this] { CMD_Ok_Click(); });
    connect(m_end, &QPushButton::clicked, this, [this] { reject(); });
    CentreDialog(this, nullptr, 0);
}

void Frm2Barcode::CMD_Ok_Click() {
    // The test is on the optional, not on the text: a confirmed empty code closes the dialog too.
    if (const std::optional<QString> code = AcceptBarcode(m_text->text())) {
        m_answer = code;
        accept();
    }
}

void Frm2Barcode::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // A scanner that types like a keyboard needs the focus in this box.
    m_text->setFocus();
    m_text->selectAll();
}

std::optional<QString> Frm2Barcode::Open_Frm2(const QString &current) {
    Frm2Barcode dialog(current, MainWindowWidget());
    dialog.exec();
    return dialog.answer();
}
