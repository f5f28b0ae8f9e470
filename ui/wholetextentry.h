#pragma once

class QLineEdit;

// A money box entered by a click selects its whole text, as Tab already
// does, so that what is typed next replaces the amount instead of being
// added to it. A click into the box that already has the keyboard places
// the caret as usual.
void SelectWholeTextOnEntry(QLineEdit *box);
