#pragma once

#include <QString>

// Qt's PDF writer tells a reader which character each glyph shows by
// looking the glyph up in the font's character map from the lowest code
// upward. The CJK fonts draw the radicals (⻚, ⽇, ⾦) with the very glyphs
// of the characters (页, 日, 金), so a reader of such a PDF (pdftotext, a
// search, a copy) finds the radical where the page shows 页, and a tab
// for every blank. This puts the drawn characters back into the PDF's
// character maps: a radical (or the tab) becomes the character drawn with
// its glyph, when that character was drawn and the radical itself was not.
//
// Rewrites the PDF file written by Qt at path; `drawn` holds every text
// that was drawn into it. False when the file was left as it was (nothing
// to correct, or a file of another shape).
bool RestorePdfCharacters(const QString &path, const QString &drawn);
