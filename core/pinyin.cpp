#include "core/pinyin.h"

#include "core/database.h"
#include "core/messagebox.h"
#include "core/numbers.h"
#include "core/startupvalues.h"

#include <QStringList>

namespace {

// Characters that stand for themselves in a search code (compared in
// capitals): digits, ASCII letters and the ASCII punctuation below.
const QString PassThroughText = QStringLiteral("1234567890,QWERTYUIOPASDFGHJKLZXCVBNM,+-*/!@#$%&_=(){}[];:'\\|,<.>/?");

std::function<QString()> g_polyphoneSource;

bool PassesThrough(const QString &character) {
    for (const QChar c : character)
        if (c.unicode() > 0x7F)
            return false;
    return PassThroughText.contains(character.toUpper());
}

// The letters A to Z of a text, upper-cased, in their order.
QString CapitalLetters(const QString &text) {
    QString letters;
    for (const QChar c : text.toUpper())
        if (c >= u'A' && c <= u'Z')
            letters += c;
    return letters;
}

// The characters of a name, a surrogate pair counting as one.
QStringList CharactersOf(const QString &name) {
    QStringList characters;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const bool pair = name[i].isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate();
        characters << name.mid(i, pair ? 2 : 1);
        if (pair)
            ++i;
    }
    return characters;
}

QString LastPolyphoneRow() {
    // Leave the shared connection as it was found: a caller in the middle
    // of its own unit of work keeps it open.
    const bool wasOpen = DbConnection() != nullptr;
    return QueryValue(QStringLiteral("SELECT PY FROM ZLK1 WHERE Z0=350 ORDER BY ID DESC LIMIT 1"), !wasOpen);
}

} // namespace

QString PinyinOfChar(const QString &character) {
    if (character.isEmpty())
        return {};
    if (PassesThrough(character))
        return character.toUpper();
    QString taken = character;
    for (const QString *dictionary : {&Startup().PinyinDictT1, &Startup().PinyinDictB1, &Startup().PinyinDictBZ}) {
        const qsizetype found = dictionary->indexOf(character);
        if (found < 0)
            continue;
        const qsizetype start = found + character.size();
        qsizetype end = dictionary->indexOf(u',', start);
        if (end < 0)
            end = dictionary->size(); // a last group without its closing ","
        taken = dictionary->mid(start, end - start);
        break;
    }
    return CapitalLetters(taken);
}

QString PinyinCode(const QString &name, int mode, const QString &choices) {
    if (mode != PinyinInitials && mode != PinyinSyllables)
        return {};
    const QStringList choiceList = choices.isEmpty() ? QStringList() : choices.split(u',');
    const QStringList characters = CharactersOf(name);
    QString code;
    for (qsizetype i = 0; i < characters.size(); ++i) {
        const QString &character = characters[i];
        if (character == QStringLiteral(" "))
            continue;
        QString syllable = PinyinOfChar(character);
        // Choices apply by position alone; a triple without its reading is
        // ignored.
        for (qsizetype k = 0; k + 2 < choiceList.size(); k += 3) {
            if (Val(choiceList[k]) == static_cast<double>(i + 1)) {
                syllable = choiceList[k + 2];
                break;
            }
        }
        if (mode == PinyinSyllables)
            code += syllable;
        else if (!syllable.isEmpty())
            code += CharactersOf(syllable).first();
        code = code.toUpper();
    }
    return code;
}

void AskPolyphones(const QString &name, PolyphoneHolder &holder) {
    const QString list = PolyphoneList();
    if (list.isEmpty())
        return;
    holder.tag.clear();
    holder.caption.clear();

    const QStringList items = list.split(u',');
    const QStringList characters = CharactersOf(name);
    QStringList asked;
    // Each listed character is looked for from the start of the name and
    // asked about once, for its first place.
    for (qsizetype k = 0; k + 2 < items.size(); k += 3) {
        const QString &character = items[k];
        const QString &first = items[k + 1];
        const QString &second = items[k + 2];
        if (character.isEmpty() || asked.contains(character))
            continue;
        const qsizetype index = characters.indexOf(character);
        if (index < 0)
            continue;
        asked << character;
        const int answer = ShowMessage(QStringLiteral("||有多音子：请确认多音子的拼音。||") + character + QStringLiteral("  读 ") + first +
                        QStringLiteral(" 请点击按钮‘是’    读 ") + second + QStringLiteral("请点击按钮‘否’"),
                    QStringLiteral("?"));
        const QString &reading = answer == 1 ? first : second;
        holder.tag += QString::number(index + 1) + QLatin1Char(',') + character + QLatin1Char(',') + reading +
                      QLatin1Char(',');
    }
    if (!holder.tag.isEmpty())
        holder.tag.chop(1);
}

QString PolyphoneList() { return g_polyphoneSource ? g_polyphoneSource() : LastPolyphoneRow(); }

void SetPolyphoneListSource(std::function<QString()> source) { g_polyphoneSource = std::move(source); }
