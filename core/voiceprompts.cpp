/*
 * Maps each voice prompt to a sound file, a generated tone and an installed player. Installation
 * fills a shared table of players and paths, and playback looks a prompt up there, doing nothing
 * if the option is off or the slot has no player. Separately, the tones are synthesised from short
 * note lists into WAV bytes in memory, then saved for prompts whose file does not exist yet.
 */
#include "core/voiceprompts.h"

#include "core/messagebox.h"
#include "core/options.h"
#include "core/startupvalues.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// Must equal the number of VoicePrompt enumerators, whose values run from 0 without gaps: the
// loops below cast each index back to a prompt, and slot() uses the value as an array index.
constexpr int kPromptCount = 4;

struct InstalledPlayer {
    std::unique_ptr<PromptPlayer> player;
    QString path;
};

// Built on first use, with every player null, so a prompt requested before installation is silent.
std::array<InstalledPlayer, kPromptCount> &players() {
    static std::array<InstalledPlayer, kPromptCount> installed;
    return installed;
}

int slot(VoicePrompt prompt) { return static_cast<int>(prompt); }

// ---- the tones ----

constexpr int kSampleRate = 22050;

// One note: a frequency for a time, with a short fade at each end so that
// it starts and stops without a click.
struct Note {
    // 0 marks a rest, rendered as zero samples.
    double hertz;
    double seconds;
};

std::vector<Note> notesOf(VoicePrompt prompt) {
    switch (prompt) {
    case VoicePrompt::Done: return {{880, 0.09}, {0, 0.02}, {1320, 0.14}};                   // rising: done
    case VoicePrompt::NotFound: return {{494, 0.16}, {0, 0.03}, {330, 0.26}};                // falling: not found
    case VoicePrompt::Excel: return {{988, 0.07}, {0, 0.03}, {988, 0.07}, {0, 0.03}, {1319, 0.12}};
    case VoicePrompt::Exported: return {{659, 0.10}, {784, 0.10}, {1047, 0.18}};             // a rising run
    }
    return {};
}

// Lowest byte first, as RIFF requires: 22050 (0x5622) in 4 bytes becomes 22 56 00 00.
void appendLittleEndian(QByteArray &out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xff));
}

} // namespace

QString VoicePromptFile(VoicePrompt prompt) {
    switch (prompt) {
    case VoicePrompt::Done: return QStringLiteral("Res/Sound/Wangcheng.wav");
    case VoicePrompt::NotFound: return QStringLiteral("Res/Sound/Meizhaodao.wav");
    case VoicePrompt::Excel: return QStringLiteral("Res/Sound/Excel.wav");
    case VoicePrompt::Exported: return QStringLiteral("Res/Sound/YijingDaochu.wav");
    }
    return {};
}

void InstallVoicePromptPlayers(const PromptPlayerFactory &make) {
    for (int i = 0; i < kPromptCount; ++i) {
        const auto prompt = static_cast<VoicePrompt>(i);
        // The assignment destroys any player installed earlier in this slot.
        players()[i].player = make ? make(prompt) : nullptr;
        // Plain concatenation, so AppPath must already end with a separator.
        players()[i].path = Startup().AppPath + VoicePromptFile(prompt);
    }
    SetNotFoundSoundPlayer(make ? std::function<void()>(&PlayNotFoundSound) : std::function<void()>());
}

void PlayVoicePrompt(VoicePrompt prompt) {
    if (!CurrentOptions().checked(OptionCheck::VoicePrompts))
        return;
    InstalledPlayer &installed = players()[slot(prompt)];
    if (!installed.player)
        return;
    installed.player->close();
    installed.player->open(installed.path);
    installed.player->play();
}

void PlayDoneSound() { PlayVoicePrompt(VoicePrompt::Done); }
void PlayNotFoundSound() { PlayVoicePrompt(VoicePrompt::NotFound); }
void PlayExcelSound() { PlayVoicePrompt(VoicePrompt::Excel); }
void PlayExportedSound() { PlayVoicePrompt(VoicePrompt::Exported); }

QByteArray VoicePromptWave(VoicePrompt prompt) {
    std::vector<std::int16_t> samples;
    constexpr double fade = 0.008; // seconds
    for (const Note &note : notesOf(prompt)) {
        // The fraction is dropped: 0.09 s gives 1984 samples, not 1984.5.
        const int count = static_cast<int>(note.seconds * kSampleRate);
        for (int i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            // The gain ramps from 0 to 1 over the first 8 ms and back down over the last 8 ms; 4
            // ms into a note it is 0.5.
            const double edge = std::min({1.0, t / fade, (note.seconds - t) / fade});
            const double wave = note.hertz > 0 ? std::sin(2 * std::numbers::pi * note.hertz * t) : 0.0;
            // The peak is about 14745, well inside the 16-bit range.
            samples.push_back(static_cast<std::int16_t>(std::lround(0.45 * 32767 * edge * wave)));
        }
    }
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * sizeof(std::int16_t));
    QByteArray wav;
    wav.append("RIFF");
    // The RIFF size excludes its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for
    // the data header make 36.
    appendLittleEndian(wav, 36 + dataBytes, 4);
    wav.append("WAVEfmt ");
    appendLittleEndian(wav, 16, 4);              // the format chunk's size
    appendLittleEndian(wav, 1, 2);               // PCM
    appendLittleEndian(wav, 1, 2);               // mono
    appendLittleEndian(wav, kSampleRate, 4);
    appendLittleEndian(wav, kSampleRate * 2, 4); // bytes a second
    appendLittleEndian(wav, 2, 2);               // bytes a frame
    appendLittleEndian(wav, 16, 2);              // bits a sample
    wav.append("data");
    appendLittleEndian(wav, dataBytes, 4);
    for (const std::int16_t s : samples)
        appendLittleEndian(wav, static_cast<std::uint16_t>(s), 2);
    return wav;
}

void WriteVoicePromptFiles(const QString &programFolder) {
    const QDir root(programFolder);
    for (int i = 0; i < kPromptCount; ++i) {
        const auto prompt = static_cast<VoicePrompt>(i);
        const QString path = root.filePath(VoicePromptFile(prompt));
        if (QFile::exists(path))
            continue;
        // The target appears only on commit, so an interrupted write leaves no partial file that
        // the exists check would then keep. If opening fails, the loop moves on to the next
        // prompt.
        QSaveFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(VoicePromptWave(prompt));
            file.commit();
        }
    }
}
