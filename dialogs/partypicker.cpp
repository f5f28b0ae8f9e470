#include "dialogs/partypicker.h"

#include "caches/membercache.h"
#include "core/gridsetup.h"
#include "core/messagebox.h"
#include "core/numbers.h"
#include "core/rights.h"
#include "core/searchwords.h"
#include "core/startupvalues.h"
#include "core/todaymembersfile.h"
#include "dialogs/listselection.h"
#include "ui/entrypoints.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTextStream>
#include <unordered_set>

const QString PartyPicker::MemberLayout =
    QStringLiteral("| 00060 序号     | C0000 ID       | C0000 Arr      | C0000 K1       "
                   "| L0080 编号     | L0100 名称     | C0120 联系信息 | R0070 积分     "
                   "| R0080 存款     | R0040 赠款     ");
const QString PartyPicker::SupplierLayout =
    QStringLiteral("| 00060 序号     | C0000 ID       | C0000 Arr      | C0000 K1       "
                   "| L0100 编号     | L0160 名称     | L0001 联系信息 ");
const QString PartyPicker::NoRowText = QStringLiteral("||请选择一行记录");

PartyList PartyListOf(const PartyPickRequest &request) {
    if (!request.screen)
        return PartyList::None;
    const PartyPick kind = request.kind;
    switch (*request.screen) {
    case ScreenId::Wholesale:
    case ScreenId::RetailSale: return PartyList::Members;
    case ScreenId::Purchase: return PartyList::Suppliers;
    case ScreenId::Receivables:
        return kind == PartyPick::Member     ? PartyList::Members
               : kind == PartyPick::Supplier ? PartyList::Suppliers
                                             : PartyList::None;
    case ScreenId::Products: return kind == PartyPick::Supplier ? PartyList::Suppliers : PartyList::None;
    case ScreenId::MemberPurchaseHistory:
    case ScreenId::WholesaleHistory: return kind == PartyPick::Member ? PartyList::Members : PartyList::None;
    case ScreenId::PurchaseHistory: return kind == PartyPick::Supplier ? PartyList::Suppliers : PartyList::None;
    default: return PartyList::None;
    }
}

QString Read_TodayMembersFile() {
    QFile file(QDir(AppPath).filePath(TodayMembersFileName));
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

PartyPicker::PartyPicker(const PartyPickRequest &request) : m_request(request), m_list(PartyListOf(request)) {}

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

void PartyPicker::addRow(int index) {
    m_grid.addItem(QString::number(m_grid.rows()) + QLatin1Char('\t') + Members()[index].PickRowText.value());
}

void PartyPicker::Fill_Frm7Grid1(const QString &todayLine, const QDate &today) {
    m_grid.setRedraw(false);
    m_grid.setRows(1);
    m_todayRows = 0;
    if (m_list != PartyList::None) {
        const std::int64_t kind = m_list == PartyList::Suppliers ? SupplierParty : MemberParty;
        const bool servedFirst = m_request.screen == ScreenId::Wholesale || m_request.screen == ScreenId::RetailSale;
        const std::vector<std::int64_t> served = servedFirst ? TodayPartyKeys(todayLine, today)
                                                             : std::vector<std::int64_t>{};
        // A party served today heads the list whatever its state or shop.
        for (const std::int64_t key : served) {
            if (const int index = Find_ZLKHIndex(key); index > 0) {
                addRow(index);
                ++m_todayRows;
            }
        }
        if (m_todayRows > 0)
            m_grid.setForeColour(1, 1, m_todayRows, m_grid.cols() - 1, BlueColour);
        const std::unordered_set<std::int64_t> listed(served.begin(), served.end());
        const MemberCache &members = Members();
        for (int i = members.count(); i >= 1; --i) {
            const MemberCacheEntry &e = members[i];
            if (e.CS == kind && e.CB == ThisShopId && e.KD > 0 && e.BDTY == 0 && !listed.count(e.K1))
                addRow(i);
        }
    }
    m_grid.setActiveCell(0, 1);
    m_grid.setRedraw(true);
    m_grid.refresh();
}

void PartyPicker::Search(const QString &text) {
    const std::int64_t kind = m_request.kind == PartyPick::Supplier ? SupplierParty : MemberParty;
    const QString search = text.toUpper();
    const bool stopsAtMobile = kind == MemberParty && search.size() == 11;
    // A text of one word is matched on the fields where they stand, without
    // making each party's search text; blanks and line breaks take the
    // joined text itself.
    const bool oneWord = !search.contains(QLatin1Char(' ')) && !search.contains(QLatin1Char('\r')) &&
                         !search.contains(QLatin1Char('\n'));
    const SearchWords words(oneWord ? search : QString());
    m_grid.setRedraw(false);
    m_grid.setRows(1);
    m_todayRows = 0;
    const MemberCache &members = Members();
    for (int i = members.count(); i >= 1; --i) {
        const MemberCacheEntry &e = members[i];
        if (e.BDTY != 0 || e.KD <= 0 || e.CS != kind || e.CB != ThisShopId)
            continue;
        if (!search.isEmpty() &&
            !(oneWord ? MemberMatchesSearch(words, e) : e.SearchText.value().contains(search)))
            continue;
        addRow(i);
        if (stopsAtMobile && e.LXRM == search)
            break;
    }
    m_grid.setActiveCell(m_grid.rows() > 1 ? 1 : 0, 1);
    m_grid.setRedraw(true);
    m_grid.refresh();
}

void PartyPicker::moveSelection(int step) { MoveListSelection(m_grid, step); }

bool PartyPicker::addMemberShown(bool mayAddMembers) const {
    return (m_request.screen == ScreenId::Wholesale || m_request.screen == ScreenId::RetailSale) &&
           m_request.kind == PartyPick::Customer && mayAddMembers;
}

bool PartyPicker::addSupplierShown(bool mayAddSuppliers) const {
    return ((m_request.screen == ScreenId::Products || m_request.screen == ScreenId::Purchase) &&
            m_request.kind == PartyPick::Supplier) &&
           mayAddSuppliers;
}

std::optional<PickedParty> PartyPicker::addParty(bool supplier) const {
    const bool shown = supplier ? addSupplierShown(HasRight(RightSuppliersAdd) > 0)
                                : addMemberShown(HasRight(RightCustomersAdd) > 0);
    if (!shown || !m_request.screen)
        return std::nullopt;
    PartyEditorRequest request;
    request.screen = *m_request.screen;
    request.supplier = supplier;
    request.canSave = m_request.toolbarAdds;
    const std::optional<SavedParty> saved = Subsystems().members.Open_Frm3(request);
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
    if (m_list == PartyList::None)
        return std::nullopt;
    // The wholesale and purchase buttons clear only for their own kind.
    if (m_request.screen == ScreenId::Wholesale && m_request.kind != PartyPick::Customer)
        return std::nullopt;
    if (m_request.screen == ScreenId::Purchase && m_request.kind != PartyPick::Supplier)
        return std::nullopt;
    return PickedParty{};
}
