/*
 * Builds and refreshes the panel shared by the document kinds: a band, captions, header buttons, a
 * grid of lines and a grid of totals. The constructor creates only the parts the kind's rules
 * allow, and keeps each under its PanelPart number. layOut then measures them, has PlanPanelLayout
 * compute their places and applies these, while show copies a document's header into the buttons.
 * Both walk the same arrays and pass over the parts that were not created.
 */
#include "documents/documentpanel.h"

#include "core/documentkindrules.h"
#include "core/startupvalues.h"
#include "platform/gridmodel.h"
#include "platform/twips.h"
#include "ui/commandbutton.h"
#include "ui/gridheader.h"
#include "ui/gridview.h"

#include <QFrame>
#include <QLabel>
#include <QProgressBar>

namespace {

using P = PanelPart;

const QColor ButtonBack{227, 227, 227};
const QColor BandColour{210, 228, 245};

// A button and its caption follow the same rule, so neither appears without the other. Parts not
// named here belong to every kind.
bool hasPart(DocumentKind kind, PanelPart part) {
    const DocumentKindRules &rules = KindRulesOf(kind);
    switch (part) {
    case P::Source: return rules.sourceDocuments;
    case P::AllProducts: return rules.allProductsButton;
    case P::Shop:
    case P::ShopCaption: return rules.shopButton;
    case P::SecondShop:
    case P::SecondShopCaption: return rules.secondShopButton;
    case P::Method:
    case P::MethodCaption: return rules.methodButton;
    case P::Party:
    case P::PartyCaption: return !rules.partyButton.isEmpty();
    default: return true;
    }
}

// The header field a button shows.
const HeaderField *fieldOf(const DocumentHeader &h, PanelPart part) {
    switch (part) {
    case P::Date: return &h.date;
    case P::Employee: return &h.employee;
    case P::Shop: return &h.shop;
    case P::SecondShop: return &h.secondShop;
    case P::Method: return &h.method;
    case P::Party: return &h.party;
    case P::Remark: return &h.remark;
    case P::Source: return &h.source;
    // The number, the all-products button and the captions have no header field, and show leaves
    // them to other code.
    default: return nullptr;
    }
}

} // namespace

QString PanelLetters(DocumentKind kind) { return KindRulesOf(kind).letters; }

// Most names are built from the kind's letters. The party button takes its name from the rules,
// and two buttons have fixed names; a caption gives an empty string.
QString PanelButtonName(DocumentKind kind, PanelPart part) {
    const QString letters = PanelLetters(kind);
    switch (part) {
    case P::Number: return QStringLiteral("but%1_DH").arg(letters);
    case P::Date: return QStringLiteral("but%1_DT").arg(letters);
    case P::Employee: return QStringLiteral("but%1_YG").arg(letters);
    case P::Shop: return QStringLiteral("but%1_BR").arg(letters);
    case P::SecondShop: return QStringLiteral("but%1_DP").arg(letters);
    case P::Method: return QStringLiteral("but%1_FS").arg(letters);
    case P::Party: return KindRulesOf(kind).partyButton;
    case P::Remark: return QStringLiteral("but%1_BZ").arg(letters);
    case P::Source: return QStringLiteral("butCR_RK");
    case P::AllProducts: return QStringLiteral("butPD_AllCP");
    default: return {};
    }
}

DocumentPanelView::DocumentPanelView(QFrame *frame, DocumentKind kind, GridModel &lines, GridModel &totals,
                                     QProgressBar *progressBar)
    : m_frame(frame), m_kind(kind) {
    // Without auto fill a child widget doesn't paint its window colour, and the palette set below
    // would have no effect. The band needs it for the same reason.
    m_frame->setAutoFillBackground(true);
    QPalette colours = m_frame->palette();
    colours.setColor(QPalette::Window, PanelColour);
    m_frame->setPalette(colours);

    // The header picture: a band drawn in its colour.
    m_band = new QLabel(m_frame);
    m_band->setObjectName(QStringLiteral("PicImg") + PanelLetters(kind));
    m_band->setAutoFillBackground(true);
    QPalette band = m_band->palette();
    band.setColor(QPalette::Window, BandColour);
    m_band->setPalette(band);

    for (int i = 0; i < PanelPartCount; ++i) {
        const auto part = static_cast<PanelPart>(i);
        // The part's place in both arrays stays unused, which is how the later loops know to pass
        // over it.
        if (!hasPart(kind, part))
            continue;
        if (IsPanelCaption(part)) {
            auto *caption = new QLabel(PanelCaptionText(kind, part), m_frame);
            caption->setFont(UiFont(QStringLiteral("宋体"), 10.5));
            // A part is either a caption or a button, never both, so the loop goes on to the next
            // one here.
            m_labels[i] = caption;
            continue;
        }
        auto *button = new CommandButton(m_frame);
        button->setObjectName(PanelButtonName(kind, part));
        button->setFont(UiFont(QStringLiteral("Arial"), part == P::Number || part == P::Date ? 12 : 10.5));
        button->setButtonStyle(3);
        button->setColourScheme(2);
        button->setBackColour(ButtonBack);
        if (part == P::AllProducts)
            button->setCaption(QStringLiteral("全部商品"));
        // The handler is looked up at each click, so it may be set or changed after construction.
        // The connection lasts as long as the frame and button do and uses this object, which must
        // therefore stay alive while clicks can arrive.
        QObject::connect(button, &CommandButton::clicked, m_frame, [this, part] {
            if (m_clicked)
                m_clicked(part);
        });
        m_buttons[i] = button;
    }

    const QString letters = PanelLetters(kind);
    m_linesView = new GridView(m_frame);
    m_linesView->setObjectName(QStringLiteral("Grid") + letters);
    m_linesView->setModel(&lines);
    // Only the lines grid is given the progress bar; the totals grid is connected without one.
    ConnectGridChrome(m_linesView, progressBar);
    m_totalsView = new GridView(m_frame);
    m_totalsView->setObjectName(QStringLiteral("GridHJ") + letters);
    m_totalsView->setModel(&totals);
    ConnectGridChrome(m_totalsView);

    // The look of both grids.
    for (GridModel *grid : {&lines, &totals}) {
        grid->setHeaderBackColour(QColor(227, 239, 255));
        grid->setGridLineColour(QColor(192, 192, 192));
        // Entries are not typed into the cells of either grid.
        grid->setReadOnly(true);
    }
    lines.setFont(UiFont(QStringLiteral("Tahoma"), 10.5));
    totals.setFont(UiFont(QStringLiteral("Tahoma"), 12));
}

void DocumentPanelView::layOut(GridModel &lines, GridModel &totals) {
    // The plan is reckoned in twips: pixel sizes are converted on the way in, and PanelPixels
    // turns the planned places back into pixels.
    PanelLayoutInput input;
    input.kind = m_kind;
    input.width = PixelsToTwips(m_frame->width());
    input.height = PixelsToTwips(m_frame->height());
    for (int i = 0; i < PanelPartCount; ++i)
        if (m_labels[i])
            input.captionWidth[i] = PixelsToTwips(m_labels[i]->sizeHint().width());
    // One height stands for all captions, since they share a font. This relies on the number
    // caption being there for every kind, so hasPart must go on allowing it.
    input.captionHeight = PixelsToTwips(m_labels[static_cast<int>(P::NumberCaption)]->sizeHint().height());
    const PanelLayout plan = PlanPanelLayout(input);

    m_band->setGeometry(PanelPixels(plan.band));
    // The band is the backdrop; put at the bottom of the stack, it can't cover the captions and
    // buttons laid over it.
    m_band->lower();
    for (int i = 0; i < PanelPartCount; ++i) {
        QWidget *widget = m_buttons[i] ? static_cast<QWidget *>(m_buttons[i]) : static_cast<QWidget *>(m_labels[i]);
        if (!widget)
            continue;
        const auto part = static_cast<PanelPart>(i);
        widget->setGeometry(PanelPixels(plan.at(part)));
        // A part that exists may still be hidden by the plan, for instance at another panel size,
        // so visibility is set anew on each call.
        widget->setVisible(plan.isShown(part));
    }
    lines.setGeometry(PanelPixels(plan.lines));
    totals.setGeometry(PanelPixels(plan.totals));
    // Keeps the totals in front wherever they overlap the lines grid.
    m_totalsView->raise();
}

void DocumentPanelView::show(const DocumentHeader &header) {
    for (int i = 0; i < PanelPartCount; ++i) {
        CommandButton *button = m_buttons[i];
        if (!button)
            continue;
        const auto part = static_cast<PanelPart>(i);
        if (part == P::Number) {
            button->setCaption(header.number);
            // The number is plain text without a tag or a colour of its own, so the field handling
            // below is skipped.
            continue;
        }
        if (const HeaderField *field = fieldOf(header, part)) {
            button->setTag(field->tag);
            button->setCaption(field->caption);
            // The colour depends on the whole header as well as on the field, so header states
            // such as followsToday must be up to date before this call.
            button->setForeColour(HeaderForeColour(header, *field));
        }
    }
}
