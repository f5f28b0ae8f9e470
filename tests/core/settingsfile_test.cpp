/*
 * Checks that WriteSetting replaces one value in an ini file and leaves the surrounding bytes
 * alone, even where they are not UTF-8, and that the file ends with mode 0600. setBytes lays down
 * the raw file, WriteSetting and ReadSetting work on it, and bytes and mode look at the result on
 * disk. The comparisons are made on bytes, because decoding the mixed text could hide a changed
 * character.
 */
#include "core/settingsfile.h"
#include "tests/support/testfolder.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class SettingsFileTest : public ::testing::Test {
protected:
    QString settingsPath() const { return folder.path() + QStringLiteral("Settings.ini"); }
    QByteArray bytes() const {
        QFile f(settingsPath());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    void setBytes(const QByteArray &text) {
        QFile f(settingsPath());
        // An ASSERT in a helper leaves the helper, not the test that called it.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    unsigned mode() const {
        struct stat info {};
        EXPECT_EQ(::stat(QFile::encodeName(settingsPath()).constData(), &info), 0);
        // The mask drops the file type bits, so a plain file compares as 0600.
        return info.st_mode & 07777;
    }
    TestProgramFolder folder;
};

// A file an editor saved in the shop's GB code page, with Windows line
// breaks and no break after its last line.
TEST_F(SettingsFileTest, AWriteChangesOnlyItsLineAndLeavesTheFileToItsOwner) {
    const QByteArray gbShopSettings = QByteArray::fromHex("b5eac6ccc9e8d6c3");
    const QByteArray gbFlagship = QByteArray::fromHex("c6ecbda2b5ea");
    const QByteArray gbAdministrator = QByteArray::fromHex("b9dcc0edd4b1");
    const QByteArray gbLabel = QByteArray::fromHex("b1eac7a9");
    const QByteArray head = "; " + gbShopSettings + "\r\n[SHOP]\r\nname=" + gbFlagship + "\r\n[LOGIN]\r\n";
    const QByteArray tail = "\r\n[LABEL]\r\nprogram=C:\\Label\\" + gbLabel + ".exe";
    setBytes(head + "OP=" + gbAdministrator + tail);
    // Starting at 0644 means that the 0600 found later comes from the write.
    ASSERT_TRUE(QFile::setPermissions(settingsPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                          QFileDevice::ReadGroup | QFileDevice::ReadOther));

    ASSERT_TRUE(WriteSetting(QStringLiteral("LOGIN"), QStringLiteral("OP"), QStringLiteral("001/王小丽")));
    // The new value is stored as UTF-8 between neighbours that keep their GB bytes.
    const QByteArray changed = head + "OP=" + QStringLiteral("001/王小丽").toUtf8() + tail;
    EXPECT_EQ(bytes(), changed);
    EXPECT_EQ(mode(), 0600u);
    // The key is written as OP and asked for as op, so the lookup ignores case.
    EXPECT_EQ(ReadSetting(QStringLiteral("LOGIN"), QStringLiteral("op")), QStringLiteral("001/王小丽"));

    // A new section goes at the end, in the file's own line breaks.
    ASSERT_TRUE(QFile::setPermissions(settingsPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                          QFileDevice::ReadGroup | QFileDevice::ReadOther));
    ASSERT_TRUE(WriteSetting(QStringLiteral("FRM5"), QStringLiteral("width"), QStringLiteral("1")));
    // The old last line had no break, so one is added before the section header.
    EXPECT_EQ(bytes(), changed + "\r\n[FRM5]\r\nwidth=1\r\n");
    EXPECT_EQ(mode(), 0600u);
}

} // namespace
