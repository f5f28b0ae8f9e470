#pragma once

#include "toolbars/toolbarstate.h"
#include "ui/commandbutton.h"

#include <QList>
#include <QPointer>
#include <array>

class ScreenHost;

// The toolbar's buttons as widgets in the window's toolbar strip FrmTool.
// Layouts work in twips; the widgets keep pixels, so the set remembers the
// twips it last gave each button and reads them back while the widget
// still stands where they put it.
class ToolbarButtonSet {
public:
    // Makes the buttons in the host's toolbar strip, hidden, on one line;
    // the date buttons show today.
    explicit ToolbarButtonSet(ScreenHost &host);

    CommandButton *button(ToolbarButton button) const { return m_buttons[static_cast<std::size_t>(button)]; }
    // In the order of ToolbarButtonNames.
    QList<CommandButton *> all() const;

    ToolbarState read() const;
    void apply(const ToolbarState &state);

private:
    std::array<QPointer<CommandButton>, ToolbarButtonCount> m_buttons{};
    std::array<int, ToolbarButtonCount> m_left{};
    std::array<int, ToolbarButtonCount> m_width{};
};
