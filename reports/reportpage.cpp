#include "reports/reportpage.h"

#include <QFrame>
#include <QPainter>

#include "core/rights.h"
#include "platform/twips.h"
#include "reports/reportdefinitions.h"
#include "ui/commandbutton.h"
#include "ui/screenhost.h"

namespace {

// A small chart drawn beside each caption.
QPixmap reportPicture() {
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(QColor(60, 90, 140));
    painter.drawRect(0, 0, 15, 15);
    painter.fillRect(3, 9, 2, 5, QColor(70, 130, 200));
    painter.fillRect(7, 5, 2, 9, QColor(220, 120, 40));
    painter.fillRect(11, 2, 2, 12, QColor(80, 160, 80));
    return picture;
}

bool holds(const QString &right) { return HasRight(right) > 0; }

} // namespace

ReportArea::ReportArea(ScreenHost &host) : m_frame(host.NewScreenFrame(QStringLiteral("FrmBG"))) {
    const QPixmap picture = reportPicture();
    for (int index = 0; index < ReportButtonCount; ++index) {
        auto *b = new CommandButton(m_frame);
        b->setObjectName(QStringLiteral("Command2_%1").arg(index));
        b->setButtonStyle(3);
        b->setColourScheme(2);
        b->setBackColour(QColor(227, 227, 227));
        b->setFont(UiFont(QStringLiteral("宋体"), 10.5));
        if (const ReportDefinition *report = ReportOfButton(index)) {
            const ReportPageButton &place = report->pageButton;
            b->setCaption(place.caption);
            b->setPicture(picture);
            b->setGeometry(TwipsRect(place.left, place.top, place.width, ReportButtonHeight));
        }
        b->hide();
        QObject::connect(b, &CommandButton::clicked, b, [index] { OpenReport(index); });
        m_buttons[static_cast<std::size_t>(index)] = b;
    }
}

CommandButton *ReportArea::button(int index) const {
    if (index < 0 || index >= ReportButtonCount)
        return nullptr;
    return m_buttons[static_cast<std::size_t>(index)].data();
}

void ReportArea::showPage(ScreenHost &host) {
    // No toolbar: the page reaches down to the window's bottom edge.
    m_frame->setGeometry(host.ScreenAreaWithoutToolbar());
    for (QObject *child : m_frame->children())
        if (auto *widget = qobject_cast<QWidget *>(child))
            widget->hide();
    for (int index = 0; index < ReportButtonCount; ++index) {
        CommandButton *b = button(index);
        const ReportDefinition *report = ReportOfButton(index);
        b->setVisible(report != nullptr);
        if (report)
            b->setEnabled(ReportEnabled(*report, holds));
    }
}

void ReportArea::showReport(ScreenHost &host) {
    for (const QPointer<CommandButton> &b : m_buttons)
        if (b)
            b->hide();
    m_frame->setGeometry(host.ScreenArea());
}

ReportArea &ReportAreaOf(ScreenHost &host) {
    static ScreenSlot<ReportArea> area;
    return area.get(host);
}

ReportPage::ReportPage(ScreenHost &host) : Screen(ScreenId::ReportCentre), m_host(host) { ReportAreaOf(host); }

void ReportPage::build(ScreenHost &host, bool) { ReportAreaOf(host).frame()->setGeometry(host.ScreenArea()); }

void ReportPage::open() { ReportAreaOf(m_host).showPage(m_host); }

QList<QFrame *> ReportPage::frames() const { return {ReportAreaOf(m_host).frame()}; }

void OpenReport(int buttonIndex) {
    const ReportDefinition *report = ReportOfButton(buttonIndex);
    ScreenHost *host = Host();
    if (!report || !host || InputBlocked() || !ReportEnabled(*report, holds))
        return;
    host->OpenScreen(report->id);
}
