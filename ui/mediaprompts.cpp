/*
 * Plays voice prompts through QMediaPlayer. open() decides whether sound is possible and prepares
 * the source, and play() does nothing unless the last open() succeeded. The installed factory
 * makes the players until an empty one takes its place as the application quits.
 */
#include "ui/mediaprompts.h"

#include "core/voiceprompts.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QCoreApplication>
#include <QFile>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QPointer>
#include <QUrl>
#include <memory>

namespace {

class MediaPromptPlayer : public PromptPlayer {
public:
    void close() override {
        if (m_player)
            m_player->stop();
    }
    void open(const QString &path) override {
        m_ready = QFile::exists(path) && !QMediaDevices::audioOutputs().isEmpty();
        if (!m_ready)
            return;
        if (!m_player) {
            m_output = std::make_unique<QAudioOutput>();
            m_player = std::make_unique<QMediaPlayer>();
            m_player->setAudioOutput(m_output.get());
        }
        const QUrl source = QUrl::fromLocalFile(path);
        // Setting a source loads it anew, so reopening the same file keeps what is already loaded.
        if (m_player->source() != source)
            m_player->setSource(source);
    }
    void play() override {
        if (!m_ready || !m_player)
            return;
        // Rewinds first, so a prompt that is still playing starts over.
        m_player->setPosition(0);
        m_player->play();
    }

private:
    // The output outlives the player that plays through it.
    std::unique_ptr<QAudioOutput> m_output;
    std::unique_ptr<QMediaPlayer> m_player;
    bool m_ready = false;
};

} // namespace

void InstallMediaPromptPlayers() {
    InstallVoicePromptPlayers([](VoicePrompt) { return std::make_unique<MediaPromptPlayer>(); });
    // The media players go while the application still runs.
    static QPointer<QCoreApplication> connected;
    QCoreApplication *app = QCoreApplication::instance();
    // Repeated calls connect only once for the same application object.
    if (app && connected != app) {
        QObject::connect(app, &QCoreApplication::aboutToQuit, app, [] { InstallVoicePromptPlayers({}); });
        connected = app;
    }
}
