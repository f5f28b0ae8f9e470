#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <initializer_list>

class GridModel;

// The words of the search box, the one matching rule of every search
// filter. The typed text is trimmed of blanks, upper-cased, cleared of
// every carriage return and line feed and split at each single blank; two
// blanks in a row give an empty word, which matches anything. An entry
// matches when every word occurs in its search key as an exact,
// case-sensitive substring; with no words every entry matches.
class SearchWords {
public:
    SearchWords() = default;
    explicit SearchWords(const QString &typed);

    // The prepared text (trimmed, upper case, no line breaks).
    const QString &text() const { return m_text; }
    const QStringList &words() const { return m_words; }
    // No words: the text is empty and everything matches.
    bool isEmpty() const { return m_words.isEmpty(); }

    // Every word occurs in the key as it stands.
    bool matches(QStringView key) const;
    // Every word occurs in the upper case of the fields joined by blanks
    // (the caches' search keys), without making that text: the fields are
    // read as UTF-8 where they stand.
    bool matchesUpperOf(std::initializer_list<QByteArrayView> utf8Fields) const;

private:
    struct Word {
        QByteArray utf8;
        bool upperStable = false; // the word's own upper case is itself
        bool ascii = false;
    };
    bool occursInUpperOf(const Word &word, int index, QByteArrayView field) const;

    QString m_text;
    QStringList m_words;
    QList<Word> m_utf8Words;
};

// The row pass of a search filter over a grid: every data row whose entry
// matches gets the header's height, every other row the height 0. Rows are
// never added, removed, moved or coloured. Redraw is off during the pass
// and the grid is refreshed once at its end.
void ShowMatchingRows(GridModel &grid, const std::function<bool(int row)> &matches);
