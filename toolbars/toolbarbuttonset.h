#pragma once

#include "toolbars/toolbarstate.h"
#include "ui/commandbutton.h"

#include <QList>
#include <QPointer>
#include <array>

#include <QFrame>

// The toolbar's buttons as widgets in the toolbar frame FrmTool. Layouts
// work in twips; the widgets keep pixels, so the set remembers the twips
// it last gave each button and reads them back while the widget still
// stands where they put it.
class ToolbarButtonSet {
public:
    // Makes the buttons in the frame, hidden, once per frame; true when it
    // made them now.
    bool create(QFrame *toolbar);
    bool created() const { return m_toolbar != nullptr && m_buttons.front() != nullptr; }

    CommandButton *button(ToolbarButton button) const { return m_buttons[static_cast<std::size_t>(button)]; }
    // In the order of ToolbarButtonNames.
    QList<CommandButton *> all() const;

    ToolbarState read() const;
    void apply(const ToolbarState &state);

private:
    QPointer<QFrame> m_toolbar;
    std::array<QPointer<CommandButton>, ToolbarButtonCount> m_buttons{};
    std::array<int, ToolbarButtonCount> m_left{};
    std::array<int, ToolbarButtonCount> m_width{};
};

// The main window's toolbar.
ToolbarButtonSet &Toolbar();
