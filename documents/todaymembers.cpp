/*
 * Keeps one line of text holding the day and the parties served on it. After a save the old line
 * is read back, the draft's party, if it has one, is merged in without touching the disk, and the
 * result replaces the file.
 */
#include "documents/todaymembers.h"

#include "core/clock.h"
#include "core/documentkindrules.h"
#include "core/startupvalues.h"

#include <QFile>
#include <QSaveFile>

std::optional<QString> ServedPartyOf(const DocumentDraft &draft) {
    const bool wholesale = draft.operation == SaveOperation::Document && KindRulesOf(draft.kind).servedParty;
    if (draft.operation != SaveOperation::RetailSale && !wholesale)
        return std::nullopt;
    return draft.header.party.tag;
}

QString TodayMembersLine(const QString &oldLine, const QString &today, const std::optional<QString> &party) {
    if (!party)
        return oldLine;
    // A key never carries the separator or a line break into the line.
    QString key = *party;
    key.remove(TodayMembersSeparator);
    key.remove(u'\r');
    key.remove(u'\n');
    // Both results end in a separator, so the next key needs none before it: with S as the
    // separator, day S K1 S grows to day S K1 S K2 S.
    if (oldLine.isEmpty() || oldLine.left(10) != today)
        return today + TodayMembersSeparator + key + TodayMembersSeparator;
    return oldLine + key + TodayMembersSeparator;
}

void AppendTodayMember(const DocumentDraft &draft) {
    const QString path = Startup().AppPath + TodayMembersFileName;
    QString oldLine;
    QFile old(path);
    if (old.open(QIODevice::ReadOnly)) {
        const QByteArray first = old.readLine();
        oldLine = QString::fromUtf8(first).remove(u'\n').remove(u'\r');
        old.close();
    }
    const QString line = TodayMembersLine(oldLine, TodayText(), ServedPartyOf(draft));
    // QSaveFile puts the new content in place only at commit, so a failed write leaves the old
    // line.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write((line + u'\n').toUtf8());
    file.commit();
}
