/*
 * Describes the visible buttons as text, one line each, by sorting their indices so that each name
 * can still be looked up.
 */
#include "toolbars/toolbarstate.h"

#include <QStringList>
#include <algorithm>
#include <vector>

QString ToolbarState::describeVisible() const {
    std::vector<std::size_t> shown;
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i].visible)
            shown.push_back(i);
    // Stable, so buttons with the same left edge keep their index order and the text is
    // repeatable.
    std::stable_sort(shown.begin(), shown.end(),
                     [this](std::size_t a, std::size_t b) { return m_buttons[a].left < m_buttons[b].left; });
    QStringList lines;
    for (const std::size_t i : shown) {
        const ToolbarButtonState &b = m_buttons[i];
        // ButtonSL becomes SL; front() below needs at least one character after the prefix.
        QString name = QString::fromLatin1(ToolbarButtonNames[i]).mid(6); // without "Button"
        if (name.front().isDigit())
            name.prepend(QLatin1Char('B'));
        lines << QStringLiteral("%1 %2 %3 %4")
                     .arg(name, b.caption)
                     .arg(b.left)
                     .arg(b.width);
    }
    return lines.join(QLatin1Char('\n'));
}
