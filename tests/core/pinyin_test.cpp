/*
 * Checks how a product name is turned into a pinyin code and how the user is asked about
 * characters with two readings. Codes come from three dictionary texts in the start-up values,
 * searched one after the other. The answers are kept in a holder's tag as triples of position,
 * character and reading, which PinyinCode then puts before the dictionary. Some tests use small
 * dictionaries of their own, others a real program folder whose database supplies the seeded
 * texts.
 */
#include "core/database.h"
#include "core/pinyin.h"
#include "core/pinyindictionary.h"
#include "core/startupvalues.h"
#include "tests/support/testfolder.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Small dictionaries: a tone digit, two characters in one group, a
// character in both T1 and B1, and a BZ whose last group lacks its ",".
class PinyinTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The start-up values are shared by the whole program. TearDown puts these three back by
        // index, so both lists must keep the order T1, B1, BZ.
        saved = {Startup().PinyinDictT1, Startup().PinyinDictB1, Startup().PinyinDictBZ};
        EditStartup().PinyinDictT1 = QStringLiteral(",阿啊a1,长zhang3,行xing,袖xiu,女nv,");
        EditStartup().PinyinDictB1 = QStringLiteral(",长chang,乐le4,");
        EditStartup().PinyinDictBZ = QStringLiteral(",衫shan,樂yue");
    }
    void TearDown() override {
        EditStartup().PinyinDictT1 = saved[0];
        EditStartup().PinyinDictB1 = saved[1];
        EditStartup().PinyinDictBZ = saved[2];
    }
    QStringList saved;
};

TEST_F(PinyinTest, PinyinOfChar) {
    // ASCII passes through with its letters in capitals, except the four signs listed here with an
    // empty result. Other characters give their group's letters in capitals, or nothing when no
    // dictionary has them.
    const std::vector<std::pair<QString, QString>> cases = {
        {QString(), QString()},
        {QStringLiteral("a"), QStringLiteral("A")},
        {QStringLiteral("Z"), QStringLiteral("Z")},
        {QStringLiteral("7"), QStringLiteral("7")},
        {QStringLiteral("+"), QStringLiteral("+")},
        {QStringLiteral(","), QStringLiteral(",")},
        {QStringLiteral("\\"), QStringLiteral("\\")},
        {QStringLiteral("?"), QStringLiteral("?")},
        {QStringLiteral("\""), QString()},
        {QStringLiteral("^"), QString()},
        {QStringLiteral("~"), QString()},
        {QStringLiteral("`"), QString()},
        {QStringLiteral("Ａ"), QString()}, // full-width letter
        {QStringLiteral("阿"), QStringLiteral("A")},   // tone digit dropped
        {QStringLiteral("啊"), QStringLiteral("A")},   // second character of a group
        {QStringLiteral("长"), QStringLiteral("ZHANG")}, // T1 before B1
        {QStringLiteral("乐"), QStringLiteral("LE")},
        {QStringLiteral("樂"), QStringLiteral("YUE")}, // last group without ","
        {QStringLiteral("女"), QStringLiteral("NV")},
        {QStringLiteral("龘"), QString()},
        {QStringLiteral("𠀀"), QString()}, // outside the Basic Multilingual Plane
    };
    for (const auto &[character, syllable] : cases)
        EXPECT_EQ(PinyinOfChar(character), syllable) << character.toStdString();
}

TEST_F(PinyinTest, EmptyDictionariesLeaveOnlyPassThroughCharacters) {
    // A lone "," is a dictionary without groups, so 长 finds nothing and "长Ab1" keeps just its
    // ASCII part.
    EditStartup().PinyinDictT1 = EditStartup().PinyinDictB1 = EditStartup().PinyinDictBZ = QStringLiteral(",");
    EXPECT_EQ(PinyinOfChar(QStringLiteral("长")), QString());
    EXPECT_EQ(PinyinCode(QStringLiteral("长Ab1"), PinyinSyllables, {}), QStringLiteral("AB1"));
}

TEST_F(PinyinTest, PinyinCodeModes) {
    struct Case {
        QString name;
        // A plain number, so that values which are no mode, 2 and -1, can be tried too; they give
        // an empty code.
        int mode;
        // Triples of position, character and reading, with positions counted from 1 and in no
        // fixed order. For 长行长, "2,行,hang,1,长,chang" gives C, H and then Z, because the third
        // character has no choice and takes the dictionary's zhang. In "袖 长" position 2 is the
        // blank, so a choice there changes nothing.
        QString choices;
        QString code;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("ab-12"), PinyinInitials, {}, QStringLiteral("AB-12")},
        {QStringLiteral("ab-12"), PinyinSyllables, {}, QStringLiteral("AB-12")},
        {QStringLiteral("长袖"), PinyinInitials, {}, QStringLiteral("ZX")},
        {QStringLiteral("长袖"), PinyinSyllables, {}, QStringLiteral("ZHANGXIU")},
        {QStringLiteral("长袖"), 2, {}, QString()},
        {QStringLiteral("长袖"), -1, {}, QString()},
        {QString(), PinyinSyllables, {}, QString()},
        {QStringLiteral("龘T恤"), PinyinInitials, {}, QStringLiteral("T")}, // unknown characters give nothing
        {QStringLiteral("长 袖 S"), PinyinSyllables, {}, QStringLiteral("ZHANGXIUS")},
        // A choice applies by position, spaces counted.
        {QStringLiteral("袖 长"), PinyinSyllables, QStringLiteral("3,长,chang"), QStringLiteral("XIUCHANG")},
        {QStringLiteral("袖 长"), PinyinSyllables, QStringLiteral("2,长,chang"), QStringLiteral("XIUZHANG")},
        {QStringLiteral("长长长"), PinyinSyllables, QStringLiteral("3,长,chang"), QStringLiteral("ZHANGZHANGCHANG")},
        {QStringLiteral("长行长"), PinyinInitials, QStringLiteral("2,行,hang,1,长,chang"), QStringLiteral("CHZ")},
        // The recorded character is not compared; an incomplete triple is ignored.
        {QStringLiteral("袖长"), PinyinSyllables, QStringLiteral("1,长,chang"), QStringLiteral("CHANGZHANG")},
        {QStringLiteral("袖长"), PinyinSyllables, QStringLiteral("2,长"), QStringLiteral("XIUZHANG")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PinyinCode(c.name, c.mode, c.choices), c.code)
            << c.name.toStdString() << " mode " << c.mode << " " << c.choices.toStdString();
}

// Questions go through the message box of a real program folder; the
// polyphone list is row 350's PY.
class AskPolyphonesTest : public ::testing::Test {
protected:
    // The dictionaries of the folder's database, as start-up reads them.
    void SetUp() override { ASSERT_TRUE(InitGlobals()); }
    // ASSERT_TRUE leaves just this helper when it fails; the calling test still goes on.
    void setList(const QString &list) {
        ASSERT_TRUE(ExecuteSQL(QStringLiteral("UPDATE ZLK1 SET PY=? WHERE Z0=350"), true, {SqlValue(list)}));
    }
    TestProgramFolder folder;
    // Starts with an old tag and caption, so that a test can tell a holder that was emptied from
    // one that was left alone.
    PolyphoneHolder holder{QStringLiteral("9,旧,jiu"), QStringLiteral("多音字")};
};

TEST_F(AskPolyphonesTest, AsksEachListedCharacterAndRecordsTheAnswers) {
    setList(QStringLiteral("长,chang,zhang,行,xing,hang,乐,le,yue"));
    folder.setAnswer(1);
    // 行 is at position 1, the blank at 2 and 长 at 3 and 4. The questions follow the order of the
    // list, so 长 comes before 行, and each character is recorded at its first position only. 乐 is
    // not in the name and is not asked.
    AskPolyphones(QStringLiteral("行 长长"), holder);
    ASSERT_EQ(folder.messages().size(), 2u);
    EXPECT_EQ(folder.messages()[0].first,
              QStringLiteral("||有多音子：请确认多音子的拼音。||长  读 chang 请点击按钮‘是’    读 zhang请点击按钮‘否’"));
    EXPECT_EQ(folder.messages()[0].second, QStringLiteral("?"));
    EXPECT_EQ(holder.tag, QStringLiteral("3,长,chang,1,行,xing"));
    EXPECT_EQ(holder.caption, QString());

    folder.clearMessages();
    folder.setAnswer(0); // 否 or Esc: the second reading
    AskPolyphones(QStringLiteral("行 长长"), holder);
    EXPECT_EQ(holder.tag, QStringLiteral("3,长,zhang,1,行,hang"));
    // H and the first Z come from the recorded hang and zhang. The second 长, at position 4, has no
    // record and takes its Z from the dictionary.
    EXPECT_EQ(PinyinCode(QStringLiteral("行 长长"), PinyinInitials, holder.tag), QStringLiteral("HZZ"));
}

TEST_F(AskPolyphonesTest, ANameWithoutListedCharactersAsksNothingAndEmptiesTheTag) {
    setList(QStringLiteral("长,chang,zhang"));
    AskPolyphones(QStringLiteral("女袖"), holder);
    EXPECT_TRUE(folder.messages().empty());
    // The old tag has to go: PinyinCode applies a choice by position without comparing the
    // character, so a leftover would change the code of another name.
    EXPECT_EQ(holder.tag, QString());
}

TEST_F(AskPolyphonesTest, NoListLeavesTheHolderAsItWas) {
    setList(QString());
    AskPolyphones(QStringLiteral("长袖"), holder);
    EXPECT_TRUE(folder.messages().empty());
    EXPECT_EQ(holder.tag, QStringLiteral("9,旧,jiu"));
    EXPECT_EQ(holder.caption, QStringLiteral("多音字"));

    // A missing row counts as no list, just like the empty one above.
    ASSERT_TRUE(ExecuteSQL(QStringLiteral("DELETE FROM ZLK1 WHERE Z0=350"), true));
    AskPolyphones(QStringLiteral("长袖"), holder);
    EXPECT_EQ(holder.tag, QStringLiteral("9,旧,jiu"));
}

TEST_F(AskPolyphonesTest, ATripleWithoutItsReadingIsIgnoredAndARepeatIsAskedOnce) {
    // The second 长 triple is skipped because 长 has been asked already, and 行 lacks its second
    // reading, which leaves one question.
    setList(QStringLiteral("长,chang,zhang,长,zhang,chang,行,xing"));
    AskPolyphones(QStringLiteral("长行"), holder);
    EXPECT_EQ(folder.messages().size(), 1u);
    EXPECT_EQ(holder.tag, QStringLiteral("1,长,chang"));
}

TEST_F(AskPolyphonesTest, TheLastRowOfType350AndAnInstalledSourceWin) {
    setList(QStringLiteral("长,chang,zhang"));
    // A second row with Z0 = 350, added after the seeded one, takes its place as the list.
    ASSERT_TRUE(ExecuteSQL(QStringLiteral("INSERT INTO ZLK1 (TDX,Z0,PY) VALUES (0,350,'行,xing,hang')"), true));
    EXPECT_EQ(PolyphoneList(), QStringLiteral("行,xing,hang"));
    EXPECT_EQ(DbConnection(), nullptr) << "a closed connection stays closed";

    SetPolyphoneListSource([] { return QStringLiteral("乐,le,yue"); });
    AskPolyphones(QStringLiteral("快乐"), holder);
    // The source is program-wide and goes before the database, so it is removed before the check;
    // otherwise later tests would get this list.
    SetPolyphoneListSource({});
    EXPECT_EQ(holder.tag, QStringLiteral("2,乐,le"));
}

// The dictionaries and the polyphone list every new database is seeded with.
TEST(PinyinSeedTest, NewDatabasesCarryTheDictionaries) {
    TestProgramFolder folder;
    // Creates the folder's database and loads the dictionaries the lookups below read.
    ASSERT_TRUE(InitGlobals());
    EXPECT_EQ(PinyinCode(QStringLiteral("长袖衬衫"), PinyinInitials, {}), QStringLiteral("ZXCS"));
    EXPECT_EQ(PinyinCode(QStringLiteral("绿色女装"), PinyinSyllables, {}), QStringLiteral("LVSENVZHUANG"));
    EXPECT_EQ(PinyinCode(QStringLiteral("韩版T恤 XL"), PinyinSyllables, {}), QStringLiteral("HANBANTXUXL"));
    EXPECT_EQ(PinyinOfChar(QStringLiteral("裙")), QStringLiteral("QUN"));  // T1
    EXPECT_EQ(PinyinOfChar(QStringLiteral("茜")), QStringLiteral("QIAN")); // B1
    EXPECT_EQ(PinyinOfChar(QStringLiteral("裡")), QStringLiteral("LI"));   // BZ, a traditional form
    EXPECT_TRUE(PolyphoneList().startsWith(PolyphoneSeed().left(10)));
    EXPECT_TRUE(PolyphoneList().contains(QStringLiteral("长,zhang,chang,")));
}

TEST(PinyinSeedTest, TextsKeepTheDictionaryFormat) {
    // Groups of characters and small letters, each character once in all
    // three texts, so that its first occurrence is its only one.
    static const QRegularExpression group(QStringLiteral("^[^\\x00-\\x7F]+[a-z]+$"));
    // Shared by the three texts, so a character that stands in two of them is caught as well.
    QSet<QChar> seen;
    qsizetype count = 0;
    for (const QString &text : {PinyinSeedT1(), PinyinSeedB1(), PinyinSeedBZ()}) {
        ASSERT_TRUE(text.endsWith(u','));
        for (const QString &g : text.split(u',', Qt::SkipEmptyParts)) {
            ASSERT_TRUE(group.match(g).hasMatch()) << g.toStdString();
            // This walks UTF-16 units, so a character outside the Basic Multilingual Plane would
            // be seen as two separate surrogates.
            for (const QChar c : g)
                if (c.unicode() > 0x7F) {
                    EXPECT_FALSE(seen.contains(c)) << QString(c).toStdString();
                    seen.insert(c);
                    ++count;
                }
        }
    }
    // Counts whatever is neither a small letter nor a comma; after the group check above, that is
    // the characters.
    EXPECT_EQ(PinyinSeedT1().count(QRegularExpression(QStringLiteral("[^a-z,]"))), 3755);
    EXPECT_EQ(PinyinSeedB1().count(QRegularExpression(QStringLiteral("[^a-z,]"))), 3008);
    // The first two texts hold 3755 + 3008 = 6763 characters, so BZ must add more than 13237.
    EXPECT_GT(count, 20000);

}

TEST_F(PinyinTest, PolyphoneSeedIsCompleteTriplesWhoseFirstReadingIsTheDictionarys) {
    // T1 is searched first, so its reading wins over the fixture's small B1 and BZ. The comma in
    // front gives the text the same form as the fixture's.
    EditStartup().PinyinDictT1 = QStringLiteral(",") + PinyinSeedT1();
    // Empty parts are kept, so a comma at the end would add an item and break the count of three.
    const QStringList items = PolyphoneSeed().split(u',');
    // Must stop the test here, since the loop reads items k + 1 and k + 2 unchecked.
    ASSERT_EQ(items.size() % 3, 0);
    EXPECT_GT(items.size(), 3 * 100);
    static const QRegularExpression reading(QStringLiteral("^[a-z]+$"));
    for (qsizetype k = 0; k < items.size(); k += 3) {
        EXPECT_EQ(items[k].size(), 1);
        EXPECT_EQ(PinyinOfChar(items[k]), items[k + 1].toUpper()) << items[k].toStdString();
        EXPECT_TRUE(reading.match(items[k + 2]).hasMatch()) << items[k].toStdString();
        // With two equal readings the question would offer no choice.
        EXPECT_NE(items[k + 1], items[k + 2]) << items[k].toStdString();
    }
}

} // namespace
