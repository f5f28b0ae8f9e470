/*
 * Creates the toolbar's button widgets and translates between them and a ToolbarState in twips.
 * The constructor fills the widget, left and width arrays at the same index, which is the
 * ToolbarButton value; read and apply walk them in step. apply records the twips it was given, and
 * read prefers those to the widget's pixels.
 */
#include "toolbars/toolbarbuttonset.h"

#include "core/clock.h"
#include "platform/twips.h"
#include "ui/commandbutton.h"
#include "ui/screenhost.h"

#include <QFrame>

namespace {

constexpr int ButtonTop = 75;
constexpr int ButtonHeight = 450;
constexpr int DesignWidth = 1800;
constexpr int DateButtonWidth = 1890;

// The pixels a length in twips stands at, and the length read back: the
// remembered twips while the widget still shows them, else its pixels.
int readBack(int pixels, int remembered) {
    // Layout widths need not be whole pixels. At 15 twips to a pixel, 1807 would come back as 1800
    // or 1815, and repeated reading and applying would shift the button; the remembered value
    // avoids that.
    return TwipsToPixels(remembered) == pixels ? remembered : PixelsToTwips(pixels);
}

} // namespace

ToolbarButtonSet::ToolbarButtonSet(ScreenHost &host) {
    QFrame *toolbar = host.FrmTool();
    for (std::size_t i = 0; i < ToolbarButtonCount; ++i) {
        const auto id = static_cast<ToolbarButton>(i);
        // The toolbar strip is the parent and deletes the button; the QPointer in m_buttons then
        // turns null, which is why the methods below test each entry.
        auto *b = new CommandButton(toolbar);
        b->setObjectName(QString::fromLatin1(ToolbarButtonNames[i]));
        const bool dateButton = id == ToolbarButton::M1 || id == ToolbarButton::M2;
        b->setFont(dateButton ? UiFont(QStringLiteral("Arial"), 12) : UiFont(QStringLiteral("宋体"), 10.5));
        const int width = dateButton ? DateButtonWidth : DesignWidth;
        b->setGeometry(TwipsRect(0, ButtonTop, width, ButtonHeight));
        if (dateButton)
            b->setCaption(Today().toString(QStringLiteral("yyyy-MM-dd")));
        b->hide();
        m_buttons[i] = b;
        m_left[i] = 0;
        m_width[i] = width;
    }
    CommandButton *table = button(ToolbarButton::TT);
    table->setCaption(QStringLiteral("表"));
    table->setButtonStyle(8);
    table->setGeometry(TwipsRect(60, ButtonTop, DesignWidth, ButtonHeight));
    // Kept equal to the geometry just set, so that read returns 60 and not the 0 from the loop.
    m_left[static_cast<std::size_t>(ToolbarButton::TT)] = 60;
    // The split buttons: 查询 with its date presets, the label export with
    // its workbook.
    CommandButton *query = button(ToolbarButton::KK);
    query->setDropDownSeparator(true);
    query->setDropDownSymbol(CommandButton::SymbolArrowRight);
    button(ToolbarButton::SMM)->setDropDownSeparator(true);
}

// Deleted buttons are left out, so a position in this list need not match a ToolbarButton value.
QList<CommandButton *> ToolbarButtonSet::all() const {
    QList<CommandButton *> list;
    for (const QPointer<CommandButton> &b : m_buttons)
        if (b)
            list << b.data();
    return list;
}

ToolbarState ToolbarButtonSet::read() const {
    ToolbarState state;
    for (std::size_t i = 0; i < ToolbarButtonCount; ++i) {
        const CommandButton *b = m_buttons[i];
        if (!b)
            continue;
        ToolbarButtonState &s = state[static_cast<ToolbarButton>(i)];
        s.left = readBack(b->x(), m_left[i]);
        s.width = readBack(b->width(), m_width[i]);
        s.caption = b->caption();
        // isHidden tells whether the button itself was hidden; isVisible would also be false while
        // the window around it is not shown.
        s.visible = !b->isHidden();
        s.tag = b->tag();
        s.dropDownSeparator = b->dropDownSeparator();
        s.dropDownSymbol = b->dropDownSymbol();
    }
    return state;
}

void ToolbarButtonSet::apply(const ToolbarState &state) {
    for (std::size_t i = 0; i < ToolbarButtonCount; ++i) {
        CommandButton *b = m_buttons[i];
        if (!b)
            continue;
        const ToolbarButtonState &s = state[static_cast<ToolbarButton>(i)];
        m_left[i] = s.left;
        m_width[i] = s.width;
        // Only left and width come from the state; top and height stay as constructed. A narrow
        // toolbar can give a negative shared width, which becomes 0 here.
        b->setGeometry(TwipsToPixels(s.left), b->y(), std::max(0, TwipsToPixels(s.width)), b->height());
        if (b->caption() != s.caption)
            b->setCaption(s.caption);
        b->setTag(s.tag);
        if (b->dropDownSeparator() != s.dropDownSeparator)
            b->setDropDownSeparator(s.dropDownSeparator);
        if (b->dropDownSymbol() != s.dropDownSymbol)
            b->setDropDownSymbol(s.dropDownSymbol);
        if (s.visible) {
            b->show();
            b->raise();
        } else {
            b->hide();
        }
    }
}
