#include "core/searchwords.h"
#include "platform/gridmodel.h"

#include <gtest/gtest.h>

namespace {

TEST(SearchWordsTest, PreparesTheTypedText) {
    struct Case {
        const char *typed;
        const char *text;
        QStringList words;
    };
    const Case cases[] = {
        {"", "", {}},
        {"   ", "", {}},
        {"abc", "ABC", {"ABC"}},
        {"  ab  cd ", "AB  CD", {"AB", "", "CD"}},     // two blanks give an empty word
        {"ab\r\ncd", "ABCD", {"ABCD"}},                 // line breaks are taken out, not split at
        {"a\rb\nc", "ABC", {"ABC"}},
        {"6901234\r\n", "6901234", {"6901234"}},        // a pasted code
        {"\r\n ab", " AB", {"", "AB"}},                 // blanks are trimmed before the breaks go
        {"王 Li", "王 LI", {"王", "LI"}},
        {"ａｂ", "ＡＢ", {"ＡＢ"}},                      // full-width stays full-width
        {"a\tb", "A\tB", {"A\tB"}},                     // only blanks split
    };
    for (const Case &c : cases) {
        const SearchWords words{QString::fromUtf8(c.typed)};
        EXPECT_EQ(words.text(), QString::fromUtf8(c.text)) << c.typed;
        EXPECT_EQ(words.words(), c.words) << c.typed;
        EXPECT_EQ(words.isEmpty(), c.words.isEmpty()) << c.typed;
    }
}

TEST(SearchWordsTest, EveryWordMustOccurAnywhereInAnyOrder) {
    struct Case {
        const char *typed;
        const char *key;
        bool matches;
    };
    const Case cases[] = {
        {"", "ANYTHING", true},
        {"", "", true},
        {"cd ab", "AB-CD", true},
        {"ab  cd", "AB-CD", true}, // the empty word hides nothing
        {"ab ce", "AB-CD", false},
        {"ab", "ab", false},       // the key is compared as it stands
        {"纯棉", "纯棉T恤 CMTX", true},
        {"ab\r\ncd", "ABCD", true},
        {"ab\r\ncd", "AB CD", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SearchWords(QString::fromUtf8(c.typed)).matches(QString::fromUtf8(c.key)), c.matches)
            << c.typed << " in " << c.key;
}

// The fields of a cache's search key, matched where they stand, answer as
// the key made of them does: the upper case of the fields joined by blanks.
TEST(SearchWordsTest, FieldsMatchAsTheUpperCaseKeyTheyMake) {
    const QList<QStringList> entries = {
        {"K001", "纯棉衬衫", "cmcs", "chunmianchenshan"},
        {"hy0001", "王丽", "wl", "WANGLI", "13912345678", "", "杭州市西湖区"},
        {"Straße", "ıstanbul", "ﬁne", "ǆemal"}, // characters whose upper case is ASCII or longer
        {"café", "ÉCOLE", "", "x"},
        {"老顾客，喜欢宽松款", "ｗｉｄｅ", "", ""},
        {"", "", "", ""},
        {"𝒜bc", "𐐨x", "", ""}, // beyond the first plane
    };
    const QStringList typed = {"",       "k001",   "CS",   "chun mian",  "wangli 139", "strasse", "ss",
                               "STRASSE", "istanbul", "I",  "fine",       "FI",         "Ǆ",       "dž",
                               "CAFÉ",   "école",  "cafe", "宽松",       "ＷＩＤＥ",   "wide",    "x y",
                               "BC",     "𐐀",      "a  b", "丽 x",       "王丽 wl",    "K001 纯棉 CHUN"};
    for (const QStringList &fields : entries) {
        QList<QByteArray> utf8;
        for (const QString &f : fields)
            utf8 << f.toUtf8();
        const QString key = fields.join(u' ').toUpper();
        for (const QString &t : typed) {
            const SearchWords words(t);
            bool fromFields = words.isEmpty();
            if (!fromFields) {
                switch (utf8.size()) {
                case 4: fromFields = words.matchesUpperOf({utf8[0], utf8[1], utf8[2], utf8[3]}); break;
                case 7:
                    fromFields = words.matchesUpperOf({utf8[0], utf8[1], utf8[2], utf8[3], utf8[4], utf8[5], utf8[6]});
                    break;
                default: FAIL();
                }
            }
            EXPECT_EQ(fromFields, words.matches(key)) << t.toStdString() << " in " << key.toStdString();
        }
    }
}

TEST(SearchWordsTest, TheRowPassShowsMatchingRowsAtTheHeaderHeight) {
    GridModel grid;
    grid.setCols(3);
    grid.setDefaultRowHeight(25);
    grid.setRowHeight(0, 28);
    for (const char *text : {"AB", "CD", "ABCD"})
        grid.addItem(QString::fromLatin1(text));
    grid.setRowHeight(2, 0);
    ShowMatchingRows(grid, [&grid](int row) { return grid.text(row, 1).contains(u'A'); });
    EXPECT_EQ(grid.rowHeight(1), 28);
    EXPECT_EQ(grid.rowHeight(2), 0);
    EXPECT_EQ(grid.rowHeight(3), 28);
    EXPECT_EQ(grid.rows(), 4);
    EXPECT_TRUE(grid.redraw());
    ShowMatchingRows(grid, [](int) { return true; });
    EXPECT_EQ(grid.rowHeight(2), 28);
}

} // namespace
