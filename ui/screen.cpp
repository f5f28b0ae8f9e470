/*
 * Answers Enter where no lines are entered, hinting only at empty codes.
 */
#include "ui/screen.h"

#include "core/messagebox.h"

SearchEnter EnterCodeWithoutLines(const QString &code) {
    if (code.isEmpty()) {
        ShowMessage(ProductNotFoundText, QStringLiteral("h"));
        return SearchEnter::Done;
    }
    return SearchEnter::NotFound;
}
