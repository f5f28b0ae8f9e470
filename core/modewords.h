#pragma once

#include <QString>
#include <optional>

// The one way, besides a screen opening, to set the mode words: for the
// life of the scope they read as given; on the way out, an exception too,
// they read again as they stood before. A word left empty in the request
// (std::nullopt) keeps its present value.
struct ModeWords {
    std::optional<QString> screen; // CurrentScreen
    std::optional<QString> edit;   // EditMode
    std::optional<QString> sub;    // SubMode
};

class ModeWordScope {
public:
    explicit ModeWordScope(const ModeWords &words);
    ~ModeWordScope();
    ModeWordScope(const ModeWordScope &) = delete;
    ModeWordScope &operator=(const ModeWordScope &) = delete;

private:
    QString m_screen;
    QString m_edit;
    QString m_sub;
};

// Runs the call under the words and puts them back afterwards.
template <typename Call> decltype(auto) WithModeWords(const ModeWords &words, Call &&call) {
    const ModeWordScope scope(words);
    return call();
}
