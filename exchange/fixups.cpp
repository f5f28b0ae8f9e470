/*
 * Rewrites stored texts of ZLK1 and ZLCP in place, one unit of work per command. A command that
 * asks does so before the database is opened, then passes its work to runRepair, which opens the
 * database, runs the work through RunSave and closes it again. The work collects its rows in a
 * vector and updates them only when the walk over the table has ended. Caption steps are flushed
 * after the unit, whatever its outcome.
 */
#include "exchange/fixups.h"

#include "caches/packedtexts.h"
#include "core/database.h"
#include "core/messagebox.h"
#include "core/pinyin.h"
#include "core/recordkeys.h"

#include <vector>

namespace {

// One unit around a repair; the connection message, then the failure
// text, when the database cannot be opened.
SaveResult<> runRepair(const std::function<void(const SaveContext &)> &work) {
    // CloseDB pairs only with an OpenDB that succeeded, so this exit leaves without it.
    if (!OpenDB()) {
        ShowMessage(ProcessFailedText, QStringLiteral("*"));
        return SaveOutcome::RolledBack;
    }
    SaveRequest request;
    request.failure = SaveFailure{ProcessFailedText, QStringLiteral("*")};
    const SaveResult<> result = RunSave(request, [&](const SaveContext &context) -> SaveResult<> {
        work(context);
        return SaveOutcome::Saved;
    });
    CloseDB();
    return result;
}

bool asked(const QString &question) { return ShowMessage(question, QStringLiteral("?")) == 1; }

// Only the ASCII digits 0 to 9 pass: 00000012 is a key text, while 12 fails on its length and a
// full-width digit fails in the loop.
bool isRecordKeyText(const QString &text) {
    if (text.size() != 8)
        return false;
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

SaveResult<> Command1_Click(CaptionCounter &) {
    return runRepair([](const SaveContext &) {
        std::vector<std::pair<SqlValue, QString>> rows;
        DbConnection()->forEachRow(QStringLiteral("SELECT ID,S1 FROM ZLK1 WHERE Z0<300 ORDER BY ID"), {},
                                   [&](const SqlRow &r) { rows.emplace_back(r.value(0), FieldText(r.value(1))); });
        for (const auto &[id, name] : rows) {
            const QString py = PinyinCode(name, PinyinInitials, QString()) + QLatin1Char(' ') +
                               PinyinCode(name, PinyinSyllables, QString());
            DbConnection()->execute(QStringLiteral("UPDATE ZLK1 SET PY=? WHERE ID=?"), {SqlValue(py), id});
        }
    });
}

SaveResult<> Command4_Click(CaptionCounter &caption) {
    if (!asked(RemoveLineBreaksQuestion))
        return SaveOutcome::Unchanged;
    const SaveResult<> result = runRepair([&](const SaveContext &) {
        std::vector<std::pair<SqlValue, QString>> names;
        DbConnection()->forEachRow(
            QStringLiteral("SELECT ID,MICE FROM ZLCP WHERE instr(MICE,char(10))>0 OR instr(MICE,char(13))>0 ORDER BY ID"),
            {}, [&](const SqlRow &r) { names.emplace_back(r.value(0), FieldText(r.value(1))); });
        // The steps count kinds, not characters: a name with three line feeds and one carriage
        // return adds 2 to the caption.
        for (auto &[id, name] : names) {
            if (name.contains(u'\n')) {
                name.remove(u'\n');
                caption.step();
            }
            if (name.contains(u'\r')) {
                name.remove(u'\r');
                caption.step();
            }
            DbConnection()->execute(QStringLiteral("UPDATE ZLCP SET MICE=? WHERE ID=?"), {SqlValue(name), id});
        }
    });
    caption.flush();
    return result;
}

VariantListLayout LayoutOfVariantList(const QString &kcxx) {
    const QStringList fields = SplitFields(kcxx);
    const qsizetype n = fields.size();
    if (n == 0)
        return VariantListLayout::Empty;
    // Six is tried before five because a count divisible by 30 fits both layouts: 30 fields are
    // five new variants or six old ones, and only the blank fifth field and the key in the sixth
    // tell them apart. Six fields without a key are Other, since 6 is no multiple of 5.
    if (n % 6 == 0) {
        bool keyed = true;
        for (qsizetype i = 0; i < n && keyed; i += 6)
            keyed = fields[i + 4].isEmpty() && isRecordKeyText(fields[i + 5]);
        if (keyed)
            return VariantListLayout::New;
    }
    return n % 5 == 0 ? VariantListLayout::Old : VariantListLayout::Other;
}

SaveResult<> Command7_Click(CaptionCounter &caption) {
    if (!asked(ConvertVariantsQuestion))
        return SaveOutcome::Unchanged;
    const SaveResult<> result = runRepair([&](const SaveContext &context) {
        struct Converted {
            SqlValue id;
            QString kcxx, kcss;
        };
        std::vector<Converted> converted;
        DbConnection()->forEachRow(
            QStringLiteral("SELECT ID,KCXX,KCSS,DT,TM,KCSL,MRJJ,MRSJ FROM ZLCP ORDER BY ID"), {}, [&](const SqlRow &r) {
                const QString kcxx = FieldText(r.value(1));
                const VariantListLayout layout = LayoutOfVariantList(kcxx);
                // An empty list qualifies only while KCSS is empty too. Its conversion fills KCSS,
                // so a later run passes the product by instead of overwriting its stock text.
                if (layout != VariantListLayout::Old &&
                    !(layout == VariantListLayout::Empty && FieldText(r.value(2)).isEmpty()))
                    return;
                const QStringList f = SplitFields(kcxx);
                QStringList x, s;
                for (qsizetype i = 0; i + 4 < f.size(); i += 5) {
                    QString none;
                    const QString key = KeyText(NewKey(context, none));
                    // Both texts get the same key, which ties a variant to its stock. The old
                    // fields a,b,c,d,12 become a,b,c,d,,key in KCXX and a,b,c,d,12,key in KCSS:
                    // the quantity moves out of the variant list.
                    x << f[i] << f[i + 1] << f[i + 2] << f[i + 3] << QString() << key;
                    s << f[i] << f[i + 1] << f[i + 2] << f[i + 3] << f[i + 4] << key;
                }
                const QStringList head{KeyText(context.shopId), FieldText(r.value(3)), FieldText(r.value(4)),
                                       FieldText(r.value(5)),   FieldText(r.value(6)), FieldText(r.value(7))};
                // With no variants s is empty, and KCSS is the six head fields followed by a
                // comma.
                converted.push_back({r.value(0), x.join(u','), head.join(u',') + QLatin1Char(',') + s.join(u',')});
            });
        for (const Converted &c : converted) {
            DbConnection()->execute(QStringLiteral("UPDATE ZLCP SET KCXX=?,KCSS=? WHERE ID=?"),
                                    {SqlValue(c.kcxx), SqlValue(c.kcss), c.id});
            caption.step();
        }
    });
    caption.flush();
    return result;
}
