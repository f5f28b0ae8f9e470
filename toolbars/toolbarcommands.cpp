/*
 * Routes button presses to their commands. ToolbarClick offers a click to the open screen first
 * and falls back to sorting or a filter picker when the screen does not take it. The two split
 * buttons go through their own press handlers, which choose between a menu and that same
 * ToolbarClick.
 */
#include "toolbars/toolbarcommands.h"

#include "toolbars/filtercommands.h"
#include "toolbars/sortcommands.h"
#include "toolbars/toolbar.h"
#include "toolbars/toolbarbuttonset.h"
#include "toolbars/toolbarmenus.h"
#include "ui/commandbutton.h"
#include "ui/screenhost.h"

using TB = ToolbarButton;

namespace {

Screen *openScreen() {
    ScreenHost *host = Host();
    return host ? host->ActiveScreen() : nullptr;
}

std::optional<int> sortButtonOf(TB button) {
    switch (button) {
    case TB::PX1: return 1;
    case TB::PX2: return 2;
    case TB::PX3: return 3;
    case TB::PX4: return 4;
    case TB::PX5: return 5;
    default: return std::nullopt;
    }
}

// False when there is no toolbar or button, so the press then counts as one on the body.
bool onDropDownPart(TB button, int x) {
    const ToolbarButtonSet *toolbar = Toolbar();
    const CommandButton *b = toolbar ? toolbar->button(button) : nullptr;
    return b && b->onDropDownPart(x);
}

} // namespace

void ToolbarClick(TB button) {
    if (InputBlocked())
        return;
    Screen *screen = openScreen();
    // A true result from run ends the click, so a screen can put its own command on a sort or
    // picker button.
    if (!screen || screen->run(button))
        return;
    if (const std::optional<int> sort = sortButtonOf(button))
        SortListBy(*screen, *sort);
    else if (const std::optional<FilterButton> filter = FilterButtonOf(button))
        RunPicker(*screen, *filter);
}

void ButtonKK_MouseDown(int x) {
    // Needed here as well as in ToolbarClick, because the menu path does not pass through there.
    if (InputBlocked())
        return;
    if (onDropDownPart(TB::KK, x))
        ShowMenu_RIQIFANWEI();
    else
        ToolbarClick(TB::KK);
}

void ButtonSMM_MouseDown(int x) {
    if (InputBlocked())
        return;
    if (onDropDownPart(TB::SMM, x))
        ShowMenu_TiaoMa();
    else
        ToolbarClick(TB::SMM);
}

void ConnectToolbarCommands(const ToolbarButtonSet &toolbar) {
    for (std::size_t i = 0; i < ToolbarButtonCount; ++i) {
        const auto id = static_cast<TB>(i);
        CommandButton *b = toolbar.button(id);
        if (!b)
            continue;
        // Split buttons listen to mouseDown because it carries the x position. The continue keeps
        // them from also getting the clicked handler, which would run the command twice.
        if (id == TB::KK || id == TB::SMM) {
            const auto press = id == TB::KK ? ButtonKK_MouseDown : ButtonSMM_MouseDown;
            QObject::connect(b, &CommandButton::mouseDown, b,
                             [press](Qt::MouseButton mouse, Qt::KeyboardModifiers, int x, int) {
                                 if (mouse == Qt::LeftButton)
                                     press(x);
                             });
            continue;
        }
        QObject::connect(b, &CommandButton::clicked, b, [id] { ToolbarClick(id); });
    }
}
