#pragma once

#include <QString>

// The search text kept for pasting (the Tag of LabelCtrlCV): the main
// window's search bar and the party picker's search box keep and paste
// through it.
QString &KeptSearchText();
