/*
 * Builds the forms' fonts: the first family of a short CJK list that is installed replaces the
 * family the form names, which is used only when none of them is found.
 */
#include "platform/twips.h"

#include <QFontDatabase>
#include <QStringList>

namespace {
QString installedCjkFamily() {
    // Looked up once per run, so a font installed later is not seen.
    static const QString family = [] {
        const QStringList families = QFontDatabase::families();
        for (const QString &candidate : {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans SC"),
                                         QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Serif CJK SC")}) {
            if (families.contains(candidate))
                return candidate;
        }
        return QString();
    }();
    return family;
}
} // namespace

QFont UiFont(const QString &family, double pointSize, bool bold) {
    QFont font;
    const QString cjk = installedCjkFamily();
    if (!cjk.isEmpty())
        font.setFamily(cjk);
    else
        font.setFamily(family);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}
