#include "platform/inifile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class IniFileTest : public ::testing::Test {
protected:
    void writeText(const char *text) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QString readText() {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromUtf8(f.readAll());
    }
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Settings.ini"));
};

TEST_F(IniFileTest, MissingFileSectionOrKeyGivesTheDefault) {
    EXPECT_EQ(IniFile::read(path, QStringLiteral("FRM5"), QStringLiteral("width")), QString());
    writeText("[LOGIN]\nOP=001/张三\n");
    EXPECT_EQ(IniFile::read(path, QStringLiteral("FRM5"), QStringLiteral("width")), QString());
    EXPECT_EQ(IniFile::read(path, QStringLiteral("LOGIN"), QStringLiteral("nope"), QStringLiteral("x")), QStringLiteral("x"));
}

TEST_F(IniFileTest, SectionsAndKeysMatchWithoutCaseAndValuesAreTrimmed) {
    writeText("; shop settings\n[LOGIN]\n  OP =   001/张三   \n[Other]\nop=no\n");
    EXPECT_EQ(IniFile::read(path, QStringLiteral("login"), QStringLiteral("op")), QStringLiteral("001/张三"));
}

TEST_F(IniFileTest, ChineseTextRoundTrips) {
    ASSERT_TRUE(IniFile::write(path, QStringLiteral("LOGIN"), QStringLiteral("OP"), QStringLiteral("管理员")));
    EXPECT_EQ(IniFile::read(path, QStringLiteral("LOGIN"), QStringLiteral("op")), QStringLiteral("管理员"));
}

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
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    ASSERT_TRUE(IniFile::write(path, QStringLiteral("login"), QStringLiteral("op"), QStringLiteral("002/李四")));
    ASSERT_TRUE(IniFile::write(path, QStringLiteral("FRM5"), QStringLiteral("width"), QStringLiteral("1")));
    ASSERT_TRUE(IniFile::write(path, QStringLiteral("LOGIN"), QStringLiteral("Y"), QStringLiteral("2")));
    EXPECT_EQ(readText(), QStringLiteral("; keep me\n[LOGIN]\nOP=002/李四\n; and me\nX=1\nY=2\n\n[SMS]\naddress=\n"
                                         "[FRM5]\nwidth=1\n"));
    const auto mode = QFileInfo(path).permissions();
    EXPECT_TRUE(mode & QFileDevice::ReadGroup) << "the file keeps its mode";
    EXPECT_FALSE(mode & QFileDevice::ReadOther);
}

TEST_F(IniFileTest, NewFileIsReadableByItsOwnerOnly) {
    ASSERT_TRUE(IniFile::write(path, QStringLiteral("LOGIN"), QStringLiteral("OP"), QStringLiteral("x")));
    EXPECT_FALSE(QFileInfo(path).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup));
}

TEST_F(IniFileTest, UnwritableFolderReportsFailureAndKeepsNothing) {
    const QString bad = dir.filePath(QStringLiteral("missing/Settings.ini"));
    EXPECT_FALSE(IniFile::write(bad, QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v")));
    EXPECT_EQ(IniFile::read(bad, QStringLiteral("S"), QStringLiteral("K")), QString());
}

} // namespace
