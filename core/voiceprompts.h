#pragma once

#include <QString>
#include <functional>
#include <memory>

// The four voice prompts that confirm what happened at the counter: a line
// was added, a product was not found, a grid went to a workbook, the label
// workbook was written. Each plays only while the option 使用语音提示 is
// ticked, read afresh at every prompt; nothing waits for a prompt or
// depends on it.

enum class VoicePrompt { Done, NotFound, Excel, Exported };

// The prompt's sound file under the program folder.
QString VoicePromptFile(VoicePrompt prompt);

// One prompt's player. A prompt closes its player (ending the sound if it
// still plays), opens its file and plays it, so a repeated prompt starts
// again from the beginning. A player without a sound device or file stays
// silent and says nothing.
class PromptPlayer {
public:
    virtual ~PromptPlayer() = default;
    virtual void close() = 0;
    virtual void open(const QString &path) = 0;
    virtual void play() = 0;
};

// Gives every prompt a player of its own, made by make, on its file under
// the program folder as it is now. The message box then plays the
// not-found prompt with its not-found text. An empty make takes the players
// away: the prompts are silent.
using PromptPlayerFactory = std::function<std::unique_ptr<PromptPlayer>(VoicePrompt prompt)>;
void InstallVoicePromptPlayers(const PromptPlayerFactory &make);

void PlayVoicePrompt(VoicePrompt prompt);
void PlayDoneSound();
void PlayNotFoundSound();
void PlayExcelSound();
void PlayExportedSound();

// Writes the four sound files into a program folder's Res/Sound, each a
// short tone of its own, where the folder has none yet (a shop's own
// recordings stay).
void WriteVoicePromptFiles(const QString &programFolder);
// The wave file of a prompt's tone.
QByteArray VoicePromptWave(VoicePrompt prompt);
