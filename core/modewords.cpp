/*
 * Saves all three mode words before setting the given ones; the destructor restores all three,
 * undoing changes made inside the scope too.
 */
#include "core/modewords.h"

#include "core/vocabulary.h"

ModeWordScope::ModeWordScope(const ModeWords &words)
    : m_screen(CurrentScreen), m_edit(EditMode), m_sub(SubMode) {
    if (words.screen)
        CurrentScreen = *words.screen;
    if (words.edit)
        EditMode = *words.edit;
    if (words.sub)
        SubMode = *words.sub;
}

ModeWordScope::~ModeWordScope() {
    CurrentScreen = m_screen;
    EditMode = m_edit;
    SubMode = m_sub;
}
