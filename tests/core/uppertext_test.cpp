#include "core/uppertext.h"

#include <gtest/gtest.h>

namespace {

TEST(UpperText, GivesWhatToUpperGivesForEveryKindOfText) {
    const QString cases[] = {
        QString(),
        QStringLiteral(""),
        QStringLiteral("6900000000010"),
        QStringLiteral("ab-12x"),
        QStringLiteral("A-12X"),
        QStringLiteral("aZ@[`{~"),
        QStringLiteral("\t\r\n\x01 \x7f"),
        QStringLiteral("=cmd|' /c calc'!A0"),
        QStringLiteral("纯棉衬衫 xl"),
        QStringLiteral("straße"),          // one letter becomes two
        QStringLiteral("ıi ǆ ﬀ"),         // dotless i, a digraph, a ligature
        QStringLiteral("ａｂｃ１２"),      // full-width letters
        QString::fromUtf16(u"\U00010428x"), // a letter outside the basic plane
        QString::fromUtf16(u"a\xD800"),     // a lone half of a pair
        QStringLiteral("ÀÉÎ àéî µ"),
        QString(10000, u'q'),
        QString(10000, u'Q'),
    };
    for (const QString &text : cases) {
        const QString upper = UpperText(text);
        EXPECT_EQ(upper, text.toUpper()) << text.toStdString();
        EXPECT_EQ(upper.isNull(), text.toUpper().isNull()) << text.toStdString();
    }
}

} // namespace
