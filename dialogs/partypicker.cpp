#include "dialogs/partypicker.h"

#include "caches/membercache.h"
#include "core/gridsetup.h"
#include "core/messagebox.h"
#include "core/numbers.h"
#include "core/rights.h"
#include "core/startupvalues.h"
#include "core/todaymembersfile.h"
#include "dialogs/listselection.h"
#include "ui/entrypoints/members.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTextStream>
#include <algorithm>
#include <charconv>
#include <unordered_set>

const QString PartyPicker::MemberLayout =
    QStringLiteral("| 00060 序号     | C0000 ID       | C0000 Arr      | C0000 K1       "
                   "| L0080 编号     | L0100 名称     | C0120 联系信息 | R0070 积分     "
                   "| R0080 存款     | R0040 赠款     ");
const QString PartyPicker::SupplierLayout =
    QStringLiteral("| 00060 序号     | C0000 ID       | C0000 Arr      | C0000 K1       "
                   "| L0100 编号     | L0160 名称     | L0001 联系信息 ");
const QString PartyPicker::NoRowText = QStringLiteral("||请选择一行记录");

QString Read_TodayMembersFile() {
    QFile file(QDir(Startup().AppPath).filePath(TodayMembersFileName));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    return in.readLine();
}

std::vector<std::int64_t> TodayPartyKeys(const QString &line, const QDate &today) {
    std::vector<std::int64_t> keys;
    if (line.left(10) != today.toString(QStringLiteral("yyyy-MM-dd")))
        return keys;
    const QStringList elements = line.split(TodayMembersSeparator);
    std::unordered_set<std::int64_t> seen;
    // The date comes first; the last served party leads.
    for (qsizetype i = elements.size() - 1; i >= 1; --i) {
        const std::int64_t key = ValWhole(elements[i]);
        if (key > 0 && seen.insert(key).second)
            keys.push_back(key);
    }
    return keys;
}

PartyPicker::PartyPicker(const PartyPickRequest &request) : m_request(request), m_list(request.list) {}

QString PartyPicker::caption() const {
    return m_request.kind == PartyPick::Supplier ? QStringLiteral("选供货商") : QStringLiteral("选择会员");
}

void PartyPicker::layOut() {
    // Suppliers where they are listed, else the members' columns.
    InitGrid(m_list == PartyList::Suppliers ? SupplierLayout : MemberLayout, m_grid, 28, true, false, false);
    m_grid.setReadOnly(true);
    m_grid.setSelectionMode(GridSelectionMode::ByRow);
}

void PartyPicker::Init_Frm7(const QString &todayLine, const QDate &today) {
    m_grid.setRedraw(false);
    layOut();
    Fill_Frm7Grid1(todayLine, today);
}

namespace {

// The texts of the row numbers, shared by every list that shows them: a
// narrowed list numbers its rows again without making a text per row.
const QString &RowNumberText(int row) {
    static std::vector<QString> texts;
    if (texts.size() <= static_cast<std::size_t>(row)) {
        const std::size_t from = texts.size();
        texts.resize(std::max<std::size_t>(static_cast<std::size_t>(row) + 1, from * 2));
        for (std::size_t n = from; n < texts.size(); ++n)
            texts[n] = QString::number(n);
    }
    return texts[static_cast<std::size_t>(row)];
}

} // namespace

std::int64_t PartyPicker::searchKind() const {
    return m_request.kind == PartyPick::Supplier ? SupplierParty : MemberParty;
}

void PartyPicker::addRow(int index) {
    m_rowBuffer.resize(0); // keeps its room: clear() would free it for every row
    // The number is written straight into the row: the shared texts would
    // be made for every row of the first opening only to be copied here.
    char digits[16];
    const char *end = std::to_chars(digits, digits + sizeof digits, m_grid.rows()).ptr;
    m_rowBuffer.append(QLatin1StringView(digits, end - digits));
    m_rowBuffer.append(QLatin1Char('\t'));
    m_rowBuffer.append(Members().preparedPickRow(index));
    m_grid.addListRow(m_rowBuffer);
    m_indexes.push_back(index);
}

void PartyPicker::Fill_Frm7Grid1(const QString &todayLine, const QDate &today) {
    m_grid.setRedraw(false);
    m_grid.setRows(1);
    m_indexes.clear();
    m_todayRows = 0;
    const MemberCache &members = Members();
    // Whether every party an empty search lists is listed (typing on then
    // tests only these rows).
    bool holdsAll = m_list != PartyList::None && searchKind() == (m_list == PartyList::Suppliers ? SupplierParty : MemberParty);
    if (m_list != PartyList::None) {
        const std::int64_t kind = m_list == PartyList::Suppliers ? SupplierParty : MemberParty;
        const std::vector<std::int64_t> served = m_request.servedFirst ? TodayPartyKeys(todayLine, today)
                                                                       : std::vector<std::int64_t>{};
        // Room for every party at once: the rows are not moved as the list grows.
        m_grid.reserveRows(1 + static_cast<int>(served.size()) + members.count());
        m_indexes.reserve(served.size() + static_cast<std::size_t>(members.count()));
        // A party served today heads the list whatever its state or shop.
        std::unordered_set<int> servedRows;
        for (const std::int64_t key : served) {
            if (const int index = Find_ZLKHIndex(key); index > 0) {
                addRow(index);
                servedRows.insert(index);
                ++m_todayRows;
            }
        }
        if (m_todayRows > 0)
            m_grid.setForeColour(1, 1, m_todayRows, m_grid.cols() - 1, BlueColour);
        const std::unordered_set<std::int64_t> listed(served.begin(), served.end());
        for (int i = members.count(); i >= 1; --i) {
            const MemberCacheEntry &e = members[i];
            if (e.CS == kind && e.CB == Startup().ThisShopId && e.KD > 0 && e.BDTY == 0) {
                if (!listed.count(e.K1))
                    addRow(i);
                else if (!servedRows.count(i))
                    holdsAll = false; // a second party of a served key is left out
            }
        }
    }
    m_holdsAllFor = holdsAll ? std::optional<QString>(QString()) : std::nullopt;
    m_listedAtChange = members.changes();
    m_grid.setActiveCell(0, 1);
    m_grid.setRedraw(true);
    m_grid.refresh();
}

void PartyPicker::Search(const QString &text) {
    const std::int64_t kind = searchKind();
    const QString search = text.toUpper();
    const bool stopsAtMobile = kind == MemberParty && search.size() == 11;
    const MemberCache &members = Members();
    // The text is looked for whole in the party's joined search text: for
    // one word that is the fields' own test, and a text with blanks may run
    // across the fields, as typed.
    const auto listable = [&](int i) {
        const MemberCacheEntry &e = members[i];
        return e.BDTY == 0 && e.KD > 0 && e.CS == kind && e.CB == Startup().ThisShopId;
    };
    const auto holds = [&](int i) { return search.isEmpty() || members.preparedSearchText(i).contains(search); };
    // Typing on lists a part of the parties listed now: only they are
    // tested, and the rows of those found are kept where they stand.
    const bool narrowing = m_holdsAllFor && search.startsWith(*m_holdsAllFor) &&
                           m_listedAtChange == members.changes() &&
                           m_indexes.size() == static_cast<std::size_t>(m_grid.rows() - 1);
    struct Found {
        int index;
        int row; // narrowing: the row it stands in now
    };
    std::vector<Found> found;
    if (narrowing) {
        // Below today's rows the list holds only parties the search may list.
        const std::size_t today = static_cast<std::size_t>(m_todayRows);
        for (std::size_t k = 0; k < m_indexes.size(); ++k) {
            if (k + 16 < m_indexes.size())
                members.prefetchPrepared(m_indexes[k + 16], m_indexes[k + 8]);
            const int i = m_indexes[k];
            if ((k >= today || listable(i)) && holds(i))
                found.push_back({i, static_cast<int>(k) + 1});
        }
        // Today's rows lead the list out of turn: the search lists newest first.
        if (m_todayRows > 0)
            std::stable_sort(found.begin(), found.end(), [](const Found &a, const Found &b) { return a.index > b.index; });
    } else {
        for (int i = members.count(); i >= 1; --i)
            if (listable(i) && holds(i))
                found.push_back({i, 0});
    }
    bool complete = true;
    if (stopsAtMobile) {
        const auto stop = std::find_if(found.begin(), found.end(),
                                       [&](const Found &f) { return members[f.index].LXRM == search; });
        if (stop != found.end()) {
            found.erase(stop + 1, found.end());
            complete = false;
        }
    }

    m_grid.setRedraw(false);
    const bool inPlace = narrowing && std::is_sorted(found.begin(), found.end(),
                                                     [](const Found &a, const Found &b) { return a.row < b.row; });
    if (inPlace) {
        std::vector<int> kept{0};
        kept.reserve(found.size() + 1);
        for (const Found &f : found)
            kept.push_back(f.row);
        m_grid.keepRows(kept);
        m_indexes.clear();
        for (std::size_t k = 0; k < found.size(); ++k) {
            const int row = static_cast<int>(k) + 1;
            if (found[k].row != row)
                m_grid.setText(row, 1, RowNumberText(row));
            if (found[k].row <= m_todayRows)
                m_grid.setForeColour(row, 1, row, m_grid.cols() - 1, BlackColour);
            m_indexes.push_back(found[k].index);
        }
    } else {
        m_grid.setRows(1);
        m_indexes.clear();
        for (const Found &f : found)
            addRow(f.index);
    }
    m_todayRows = 0;
    m_holdsAllFor = complete ? std::optional<QString>(search) : std::nullopt;
    m_listedAtChange = members.changes();
    m_grid.setActiveCell(m_grid.rows() > 1 ? 1 : 0, 1);
    m_grid.setRedraw(true);
    m_grid.refresh();
}

void PartyPicker::moveSelection(int step) { MoveListSelection(m_grid, step); }

bool PartyPicker::addMemberShown(bool mayAddMembers) const {
    return m_request.addButton == PartyAddButton::Member && mayAddMembers;
}

bool PartyPicker::addSupplierShown(bool mayAddSuppliers) const {
    return m_request.addButton == PartyAddButton::Supplier && mayAddSuppliers;
}

std::optional<PickedParty> PartyPicker::addParty(bool supplier) const {
    const bool shown = supplier ? addSupplierShown(HasRight(RightSuppliersAdd) > 0)
                                : addMemberShown(HasRight(RightCustomersAdd) > 0);
    if (!shown || !m_request.quickAdd)
        return std::nullopt;
    PartyEditorRequest request = *m_request.quickAdd;
    request.supplier = supplier;
    request.canSave = m_request.toolbarAdds;
    const std::optional<SavedParty> saved = MembersEntry().Open_Frm3(request);
    if (!saved || saved->key <= 0)
        return std::nullopt;
    return PickedParty{saved->key, saved->name};
}

std::optional<PickedParty> PartyPicker::CMD_Ok_Click(bool *closes) {
    const int row = m_grid.activeRow();
    if (m_grid.rows() < 2 || row < 1 || row >= m_grid.rows()) {
        ShowMessage(NoRowText, QStringLiteral("h"));
        *closes = false;
        return std::nullopt;
    }
    *closes = true;
    if (m_list == PartyList::None)
        return std::nullopt;
    return PickedParty{ValWhole(m_grid.text(row, 4)), m_grid.text(row, 6)};
}

std::optional<PickedParty> PartyPicker::CMD_Server_Click() const {
    if (m_list == PartyList::None || !m_request.clears)
        return std::nullopt;
    return PickedParty{};
}
