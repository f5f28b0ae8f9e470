#pragma once

// The voice prompts' players on the desktop's sound output (Qt Multimedia):
// one media player per prompt, made when its prompt first plays. Without a
// sound output or a sound file a prompt is silent.
void InstallMediaPromptPlayers();
