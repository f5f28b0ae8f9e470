/*
 * Builds a small modal dialog that asks for one value and writes it to the lines of a document.
 * The constructor lets LayOutValueEntry choose the captions, the check box and the place of the
 * entry box, then positions the controls from that answer. Confirming packs the text, the tick and
 * the request's own settings into a ValueEntry, and the outcome of ApplyValueEntry decides whether
 * the dialog stays open. The caller's lines are used through a plain pointer, so they must outlive
 * the dialog.
 */
#include "documents/fsmm.h"

#include "core/messagebox.h"
#include "core/startupvalues.h"
#include "platform/twips.h"
#include "ui/commandbutton.h"
#include "ui/dialogstrip.h"
#include "ui/screenhost.h"
#include "ui/windowplacement.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// In twips, like the other coordinates here; at 15 twips a pixel, 3450 by 1185 is 230 by 79
// pixels.
constexpr int DialogWidth = 3450;
constexpr int DialogHeight = 1185;
constexpr int Gap = 60; // between the label, the box, the check box and the edge
const QColor ButtonColour{227, 227, 227};

} // namespace

Fsmm::Fsmm(Request request, QWidget *parent) : QDialog(parent), m_request(std::move(request)) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    setFixedSize(TwipsToPixels(DialogWidth), TwipsToPixels(DialogHeight));
    const QFont song = UiFont(QStringLiteral("宋体"), 10.5);

    m_imgTool = new QLabel(this);
    m_imgTool->setGeometry(TwipsRect(0, 600, 7920, 615));
    m_imgTool->setScaledContents(true);
    // The picture is made to the label's size, so the geometry has to be set first.
    m_imgTool->setPixmap(DialogStripPicture(m_imgTool->size()));

    const ValueEntryLayout layout =
        LayOutValueEntry(m_request.field, m_request.kind, m_request.sourceCaption);
    setWindowTitle(layout.title);

    m_label1 = new QLabel(layout.label, this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setFont(song);
    m_label1->move(TwipsToPixels(120), TwipsToPixels(195));
    // The label must have its final font and width here, because the entry box may start right
    // after it.
    m_label1->adjustSize();

    m_check1 = new QCheckBox(layout.checkCaption, this);
    m_check1->setObjectName(QStringLiteral("Check1"));
    m_check1->setFont(song);
    // It ends at the dialog's right edge: the form's 1320 twips ran past it.
    m_check1->setGeometry(TwipsRect(2220, 195, DialogWidth - 2220, 210));
    m_check1->setAutoFillBackground(true);
    QPalette checkPalette = m_check1->palette();
    checkPalette.setColor(QPalette::Window, PanelColour);
    m_check1->setPalette(checkPalette);
    m_check1->setVisible(layout.checkShown);

    m_text1 = new QLineEdit(this);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setMaxLength(6);
    m_text1->setFont(UiFont(QStringLiteral("Tahoma"), 10.5));
    // QRect keeps its right edge inclusive, hence the -1 below: in a dialog 230 pixels wide with a
    // gap of 4, the right edge becomes 225 and pixels 226 to 229 stay free. setLeft and setRight
    // move one edge and leave the other in place.
    QRect box = TwipsRect(705, 120, 1440, 360);
    const int gap = TwipsToPixels(Gap);
    const int afterLabel = m_label1->x() + m_label1->width() + gap;
    const int checkLeft = m_check1->x() - gap;
    switch (layout.box) {
    case EntryBoxPlace::AsLaidOut: break;
    case EntryBoxPlace::AfterLabelToEdge: box.setLeft(afterLabel); box.setRight(width() - gap - 1); break;
    case EntryBoxPlace::AfterLabelToCheck: box.setLeft(afterLabel); box.setRight(checkLeft - 1); break;
    case EntryBoxPlace::UpToCheck: box.setRight(checkLeft - 1); break;
    }
    m_text1->setGeometry(box);

    const auto button = [this](const QString &caption, int left) {
        auto *b = new CommandButton(caption, this);
        b->setBackColour(ButtonColour);
        b->setButtonStyle(3);
        b->setColourScheme(2);
        b->setFont(UiFont(QStringLiteral("宋体"), 10.5));
        b->setGeometry(TwipsRect(left, 675, 1635, 450));
        return b;
    };
    m_ok = button(QStringLiteral("确定"), 60);
    m_ok->setObjectName(QStringLiteral("CMD_OK"));
    m_end = button(QStringLiteral("退出"), 1755);
    m_end->setObjectName(QStringLiteral("CMD_End"));
    connect(m_ok, &QAbstractButton::clicked, this, &Fsmm::CMD_OK_Click);
    connect(m_end, &QAbstractButton::clicked, this, &Fsmm::CMD_End_Click);
    connect(m_text1, &QLineEdit::returnPressed, this, &Fsmm::CMD_OK_Click);

    CentreDialog(this, nullptr, 0);
}

Fsmm::~Fsmm() = default;

void Fsmm::CMD_OK_Click() {
    // Without lines there is nothing to write, so confirming ends like leaving.
    if (!m_request.lines) {
        reject();
        return;
    }
    ValueEntry entry;
    entry.kind = m_request.kind;
    entry.field = m_request.field;
    entry.text = m_text1->text();
    entry.ticked = !m_check1->isHidden() && m_check1->isChecked(); // a hidden box is never ticked
    entry.checkCaption = m_check1->text();
    entry.method = m_request.method;
    switch (ApplyValueEntry(entry, *m_request.lines)) {
    case ValueEntryOutcome::Closed: reject(); return;
    case ValueEntryOutcome::Refused:
        ShowMessage(ValueEntryRefusal(entry), QStringLiteral("h"));
        m_text1->selectAll();
        m_text1->setFocus();
        return;
    case ValueEntryOutcome::Applied:
        // Runs before accept and only after a change; an empty function would throw if called.
        if (m_request.afterApply)
            m_request.afterApply();
        accept();
        return;
    }
}

void Fsmm::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    m_text1->setFocus();
}

void Fsmm::resizeEvent(QResizeEvent *event) {
    QDialog::resizeEvent(event);
    // A resize before the dialog is visible leaves the focus to showEvent.
    if (isVisible())
        m_text1->setFocus();
}

void ShowFsmm(Fsmm::Request request) {
    // exec blocks until the dialog closes and its result is dropped, so a caller learns of a
    // change through afterApply.
    Fsmm dialog(std::move(request), Host() ? Host()->MainWidget() : nullptr);
    dialog.exec();
}
