/*
 * Runs IniFile::read and IniFile::write against a real Settings.ini in a temporary folder. A test
 * either lays down raw text and reads it through IniFile, or writes through IniFile and compares
 * what the file then holds. Path, section and key go into each call, so the file itself is what
 * carries state from one step to the next.
 */
#include "platform/inifile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class IniFileTest : public ::testing::Test {
protected:
    // WriteOnly truncates, so the text replaces the whole file. The QFile closes on return, which
    // flushes the bytes before IniFile opens the same path. A failed ASSERT leaves this helper,
    // not the calling test.
    void writeText(const char *text) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // ASSERT_TRUE needs a void function, hence EXPECT_TRUE here. The file is opened without Text
    // mode, so line ends arrive unconverted.
    QString readText() {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromUtf8(f.readAll());
    }
    QTemporaryDir dir;
    // Initialised from dir, so it has to stay declared after it.
    QString path = dir.filePath(QStringLiteral("Settings.ini"));
};

TEST_F(IniFileTest, MissingFileSectionOrKeyGivesTheDefault) {
    // No file exists yet. QString compares null and empty as equal, so this does not tell the two
    // apart.
    EXPECT_EQ(IniFile::read(path, QStringLiteral("FRM5"), QStringLiteral("width")), QString());
    writeText("[LOGIN]\nOP=001/张三\n");
    EXPECT_EQ(IniFile::read(path, QStringLiteral("FRM5"), QStringLiteral("width")), QString());
    EXPECT_EQ(IniFile::read(path, QStringLiteral("LOGIN"), QStringLiteral("nope"), QStringLiteral("x")), QStringLiteral("x"));
}

TEST_F(IniFileTest, SectionsAndKeysMatchWithoutCaseAndValuesAreTrimmed) {
    // Both sections hold a key op; a lookup that ignored the section could return "no".
    writeText("; shop settings\n[LOGIN]\n  OP =   001/张三   \n[Other]\nop=no\n");
    EXPECT_EQ(IniFile::read(path, QStringLiteral("login"), QStringLiteral("op")), QStringLiteral("001/张三"));
}

TEST_F(IniFileTest, ChineseTextRoundTrips) {
    ASSERT_TRUE(IniFile::write(path, QStringLiteral("LOGIN"), QStringLiteral("OP"), QStringLiteral("管理员")));
    EXPECT_EQ(IniFile::read(path, QStringLiteral("LOGIN"), QStringLiteral("op")), QStringLiteral("管理员"));
}

// The limit is 255 bytes of UTF-8, not 255 characters: 300 one-byte letters come back as 255, and
// 100 three-byte characters come back as 85, since 85 * 3 = 255.
TEST_F(IniFileTest, LongValuesAreCutAtTheByteLimitOnACharacterEdge) {
    const QString ascii(300, u'a');
    ASSERT_TRUE(IniFile::write(path, QStringLiteral("S"), QStringLiteral("K"), ascii));
    EXPECT_EQ(IniFile::read(path, QStringLiteral("S"), QStringLiteral("K")), QString(255, u'a'));
    const QString chinese(100, QChar(0x4E2D)); // 3 bytes each
    ASSERT_TRUE(IniFile::write(path, QStringLiteral("S"), QStringLiteral("K"), chinese));
    EXPECT_EQ(IniFile::read(path, QStringLiteral("S"), QStringLiteral("K")), QString(85, QChar(0x4E2D)));
}

TEST_F(IniFileTest, WriteKeepsEverythingElse) {
    writeText("; keep me\n[LOGIN]\nOP=old\n; and me\nX=1\n\n[SMS]\naddress=\n");
    // Matches [LOGIN] and OP despite the case; the file keeps its own spelling of both and the
    // line keeps its place.
    ASSERT_TRUE(IniFile::write(path, QStringLiteral("login"), QStringLiteral("op"), QStringLiteral("002/李四")));
    // The section does not exist yet, so it is added at the end of the file.
    ASSERT_TRUE(IniFile::write(path, QStringLiteral("FRM5"), QStringLiteral("width"), QStringLiteral("1")));
    // A new key goes after the section's last key, X=1, and before the blank line that parts it
    // from [SMS].
    ASSERT_TRUE(IniFile::write(path, QStringLiteral("LOGIN"), QStringLiteral("Y"), QStringLiteral("2")));
    EXPECT_EQ(readText(), QStringLiteral("; keep me\n[LOGIN]\nOP=002/李四\n; and me\nX=1\nY=2\n\n[SMS]\naddress=\n"
                                         "[FRM5]\nwidth=1\n"));
}

// A break would start lines of their own: a value of "x\n[LABEL]\nprogram=y"
// would plant a key. Such text is not written at all.
TEST_F(IniFileTest, TextThatWouldStartLinesIsRefusedAndTheFileKeptAsItWas) {
    // program is empty here, so a planted value would show in the read further down.
    const QByteArray before = "[LOGIN]\nOP=old\n[LABEL]\nprogram=\n";
    writeText(before.constData());
    // Besides the usual line ends, the list has control characters and the two Unicode breaks
    // U+0085 and U+2028.
    const QString breaks[] = {QStringLiteral("\n"), QStringLiteral("\r"), QStringLiteral("\r\n"),
                              QStringLiteral("\t"), QString(QChar(0)), QStringLiteral("\x1b"),
                              QStringLiteral("\x7f"), QString(QChar(0x85)), QString(QChar(0x2028))};
    for (const QString &cut : breaks) {
        // The break stands on both sides of [LABEL], so that a honoured break would give the
        // header a line to itself.
        const QString planted = QStringLiteral("a") + cut + QStringLiteral("[LABEL]") + cut + QStringLiteral("program=evil");
        EXPECT_FALSE(IniFile::write(path, QStringLiteral("LOGIN"), QStringLiteral("OP"), planted));
        EXPECT_FALSE(IniFile::write(path, QStringLiteral("LOGIN"), QStringLiteral("O") + cut + QStringLiteral("P"), QStringLiteral("v")));
        EXPECT_FALSE(IniFile::write(path, QStringLiteral("LOG") + cut + QStringLiteral("IN"), QStringLiteral("OP"), QStringLiteral("v")));
    }
    // Names that would read as another section or key.
    EXPECT_FALSE(IniFile::write(path, QStringLiteral("LOGIN]x"), QStringLiteral("OP"), QStringLiteral("v")));
    // The first "=" ends a key, so this would read back as key program with the value "x=v".
    EXPECT_FALSE(IniFile::write(path, QStringLiteral("LOGIN"), QStringLiteral("program=x"), QStringLiteral("v")));
    EXPECT_FALSE(IniFile::write(path, QStringLiteral("LOGIN"), QStringLiteral(" "), QStringLiteral("v")));
    EXPECT_FALSE(IniFile::write(path, QString(), QStringLiteral("OP"), QStringLiteral("v")));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Compares raw bytes, so even a rewrite with the same meaning but other spacing would fail.
    EXPECT_EQ(f.readAll(), before);
    EXPECT_EQ(IniFile::read(path, QStringLiteral("LABEL"), QStringLiteral("program")), QString());

    // Quotes, "=", "[" and ";" inside a value are plain text.
    const QString odd = QStringLiteral("\"a\"=[b];c'");
    ASSERT_TRUE(IniFile::write(path, QStringLiteral("LOGIN"), QStringLiteral("OP"), odd));
    EXPECT_EQ(IniFile::read(path, QStringLiteral("LOGIN"), QStringLiteral("OP")), odd);
}

TEST_F(IniFileTest, NewFileIsReadableByItsOwnerOnly) {
    ASSERT_TRUE(IniFile::write(path, QStringLiteral("LOGIN"), QStringLiteral("OP"), QStringLiteral("x")));
    // The masked flags convert to false only if neither group nor others may read.
    EXPECT_FALSE(QFileInfo(path).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup));
}

TEST_F(IniFileTest, UnwritableFolderReportsFailureAndKeepsNothing) {
    // The folder "missing" was never made, so the write has nowhere to put the file and must
    // return false.
    const QString bad = dir.filePath(QStringLiteral("missing/Settings.ini"));
    EXPECT_FALSE(IniFile::write(bad, QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v")));
    EXPECT_EQ(IniFile::read(bad, QStringLiteral("S"), QStringLiteral("K")), QString());
}

} // namespace
