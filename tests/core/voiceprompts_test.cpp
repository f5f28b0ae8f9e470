/*
 * Checks the spoken prompts from the option that enables them down to the wave files on disk. The
 * fixture installs recording players in place of real ones, and they all write to one shared log,
 * so the tests can compare the exact order of calls across prompts. Options and players are
 * installed globally, which is why the fixture clears the options pointer when it ends. The file
 * test works without players and reads what laying out the program folder wrote.
 */
#include "core/messagebox.h"
#include "core/options.h"
#include "core/startupvalues.h"
#include "core/voiceprompts.h"
#include "tests/support/testfolder.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// Players that write what they are told into one log: "Done close",
// "Done open <file>", "Done play".
class RecordingPlayer : public PromptPlayer {
public:
    RecordingPlayer(QStringList &log, QString name) : m_log(log), m_name(std::move(name)) {}
    void close() override { m_log << m_name + QStringLiteral(" close"); }
    void open(const QString &path) override { m_log << m_name + QStringLiteral(" open ") + path; }
    void play() override { m_log << m_name + QStringLiteral(" play"); }

private:
    // A reference, so that all players append to the fixture's one list; the list must outlive any
    // call made to a player.
    QStringList &m_log;
    QString m_name;
};

class VoicePromptsTest : public ::testing::Test {
protected:
    VoicePromptsTest() {
        SetOptions(&options);
        InstallVoicePromptPlayers([this](VoicePrompt prompt) {
            // Indexed by the enumerator's number, so the names must stay in the order of
            // VoicePrompt: a prompt with value 2 is logged as "Excel". A new prompt needs a name
            // here, or the index runs past the array.
            static const char *const names[] = {"Done", "NotFound", "Excel", "Exported"};
            return std::make_unique<RecordingPlayer>(log, QString::fromLatin1(names[static_cast<int>(prompt)]));
        });
    }
    // Runs before the members are destroyed, so the global pointer is cleared while the options
    // object still exists.
    ~VoicePromptsTest() override { SetOptions(nullptr); }

    void playAll() {
        PlayDoneSound();
        PlayNotFoundSound();
        PlayExcelSound();
        PlayExportedSound();
    }

    TestProgramFolder folder; // AppPath, and no players left behind
    PlainOptions options;
    QStringList log;
};

TEST_F(VoicePromptsTest, NoPlayerIsTouchedWhileThePromptsAreOff) {
    playAll();
    ShowMessage(QStringLiteral("||商品没有找到"), QStringLiteral("h"));
    // An empty log means not even close() was called, neither by the four direct prompts nor by
    // the message box.
    EXPECT_TRUE(log.isEmpty()) << log.join(u'\n').toStdString();
    // Ticking the option takes effect on the next prompt, no restart.
    options.setChecked(OptionCheck::VoicePrompts, true);
    PlayExcelSound();
    EXPECT_EQ(log, (QStringList{"Excel close", "Excel open " + folder.path() + "Res/Sound/Excel.wav", "Excel play"}));
}

TEST_F(VoicePromptsTest, EachPromptPlaysItsOwnFileAndARepeatRestartsIt) {
    options.setChecked(OptionCheck::VoicePrompts, true);
    playAll();
    PlayDoneSound();
    const QString sound = folder.path() + QStringLiteral("Res/Sound/");
    // Five prompts at three calls each give fifteen entries. close() comes first even when nothing
    // has played yet, and it is what lets the second "Done" start its file from the beginning.
    EXPECT_EQ(log, (QStringList{"Done close", "Done open " + sound + "Wangcheng.wav", "Done play",
                                "NotFound close", "NotFound open " + sound + "Meizhaodao.wav", "NotFound play",
                                "Excel close", "Excel open " + sound + "Excel.wav", "Excel play",
                                "Exported close", "Exported open " + sound + "YijingDaochu.wav", "Exported play",
                                "Done close", "Done open " + sound + "Wangcheng.wav", "Done play"}));
}

TEST_F(VoicePromptsTest, TheMessageBoxPlaysTheNotFoundPromptForItsNotFoundTextOnly) {
    options.setChecked(OptionCheck::VoicePrompts, true);
    ShowMessage(QStringLiteral("||没 找 到 商 品"), QStringLiteral("h"));
    EXPECT_TRUE(log.isEmpty());
    ShowMessage(QStringLiteral("||商品没有找到"), QStringLiteral("h"));
    EXPECT_EQ(log.size(), 3);
    // value() returns an empty string for a missing index, so a short log fails this check instead
    // of stopping the program.
    EXPECT_EQ(log.value(2), QStringLiteral("NotFound play"));
    EXPECT_EQ(folder.messageTexts(), (QStringList{"||没 找 到 商 品", "||商品没有找到"}));

    // Without players the prompts and the message box are silent.
    InstallVoicePromptPlayers({});
    log.clear();
    playAll();
    ShowMessage(QStringLiteral("||商品没有找到"), QStringLiteral("h"));
    EXPECT_TRUE(log.isEmpty());
}

// The RIFF header of a wave file: format, channels, rate, bits, data size.
struct WaveHeader {
    bool riff = false;
    int format = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
    qint64 dataBytes = 0;
};
WaveHeader readHeader(const QByteArray &wav) {
    WaveHeader h;
    // The last field read is the four bytes at offset 40, so 44 is the smallest size the reads
    // below may touch. Anything shorter returns the defaults, with riff false.
    if (wav.size() < 44)
        return h;
    const auto u16 = [&](int at) { return qFromLittleEndian<quint16>(wav.constData() + at); };
    const auto u32 = [&](int at) { return qFromLittleEndian<quint32>(wav.constData() + at); };
    // Expects the data chunk straight after the format chunk; a file with another chunk between
    // them gives riff false. The size field leaves out the first eight bytes, so a file of 1044
    // bytes must hold 1036 there.
    h.riff = wav.startsWith("RIFF") && wav.mid(8, 8) == "WAVEfmt " && wav.mid(36, 4) == "data" &&
             u32(4) == static_cast<quint32>(wav.size() - 8);
    h.format = u16(20);
    h.channels = u16(22);
    h.rate = static_cast<int>(u32(24));
    h.bits = u16(34);
    h.dataBytes = u32(40);
    return h;
}

TEST(VoicePromptFilesTest, TheFolderGetsFourShortPlainWaveFilesAndKeepsItsOwn) {
    TestProgramFolder folder; // lays out the folder
    QStringList seen;
    for (const VoicePrompt prompt :
         {VoicePrompt::Done, VoicePrompt::NotFound, VoicePrompt::Excel, VoicePrompt::Exported}) {
        QFile file(folder.path() + VoicePromptFile(prompt));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << VoicePromptFile(prompt).toStdString();
        const QByteArray wav = file.readAll();
        const WaveHeader h = readHeader(wav);
        EXPECT_TRUE(h.riff);
        EXPECT_EQ(h.format, 1); // PCM, which every player reads
        EXPECT_EQ(h.channels, 1);
        EXPECT_EQ(h.bits, 16);
        EXPECT_EQ(h.dataBytes, wav.size() - 44);
        // Short, but long enough to hear: between a tenth and a second.
        const double seconds = static_cast<double>(h.dataBytes) / (2.0 * h.rate);
        EXPECT_GT(seconds, 0.1);
        EXPECT_LT(seconds, 1.0);
        EXPECT_EQ(wav, VoicePromptWave(prompt));
        seen << QString::fromLatin1(wav.toBase64());
    }
    seen.removeDuplicates();
    EXPECT_EQ(seen.size(), 4) << "each prompt sounds different";

    // A shop's own recording stays when the folder is laid out again.
    const QString done = folder.path() + VoicePromptFile(VoicePrompt::Done);
    QFile own(done);
    ASSERT_TRUE(own.open(QIODevice::WriteOnly | QIODevice::Truncate));
    own.write("own recording");
    // Closing flushes the buffered bytes to disk; otherwise the next call could find the file
    // still empty.
    own.close();
    WriteVoicePromptFiles(folder.path());
    QFile kept(done);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("own recording"));
}

} // namespace
