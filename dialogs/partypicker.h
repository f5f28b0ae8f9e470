#pragma once

#include "platform/gridmodel.h"
#include "ui/pickrequests.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// The party picker's logic (Frm7, "选择会员" / "选供货商") without a window:
// members and customers or suppliers from the member cache, the parties
// served today first where the caller asks so, the search, the keys of the
// search box and the answers. It owns the list's grid model.

// The first line of today's served-parties file; "" when it is missing or
// unreadable.
QString Read_TodayMembersFile();

// The keys a served-parties line lists for `today`, last served first, each
// once; none when the line is of another day. Elements that are no
// positive number are left out.
std::vector<std::int64_t> TodayPartyKeys(const QString &line, const QDate &today);

class PartyPicker {
public:
    static const QString MemberLayout;
    static const QString SupplierLayout;
    static const QString NoRowText;

    explicit PartyPicker(const PartyPickRequest &request);

    GridModel &Grid1() { return m_grid; }
    const GridModel &Grid1() const { return m_grid; }
    const PartyPickRequest &request() const { return m_request; }
    PartyList list() const { return m_list; }
    // "选供货商" when suppliers are asked for, else "选择会员".
    QString caption() const;
    // The rows served today at the top of the list (blue).
    int todayRows() const { return m_todayRows; }

    // The grid laid out and the opening list: where the caller serves
    // parties first, those of `todayLine` (when it is of `today`) first.
    void Init_Frm7(const QString &todayLine, const QDate &today);
    void Fill_Frm7Grid1(const QString &todayLine, const QDate &today);
    // The live parties of this shop of the asked kind whose search text
    // holds the text in upper case; a member's complete 11-character
    // mobile number ends the search at that member.
    void Search(const QString &text);
    // Up and Down in the search box: the selection moves, wrapping round.
    void moveSelection(int step);

    // Whether the add buttons are offered, by the request and the rights.
    bool addMemberShown(bool mayAddMembers) const;
    bool addSupplierShown(bool mayAddSuppliers) const;

    // 新增会员 / 新增供货: the party editor on a new member or supplier, the
    // right asked again; the party it saved is the answer, none when it
    // saved nothing (the picker stays open).
    std::optional<PickedParty> addParty(bool supplier) const;

    // 选择: the party of the active row; none with the hint shown when no
    // row is active (the dialog stays open), none without a target (it
    // closes).
    std::optional<PickedParty> CMD_Ok_Click(bool *closes);
    // 取消选择: the empty pick, or none where the caller has nothing to clear.
    std::optional<PickedParty> CMD_Server_Click() const;

private:
    void layOut();
    void addRow(int index);
    std::int64_t searchKind() const;

    PartyPickRequest m_request;
    PartyList m_list = PartyList::None;
    GridModel m_grid;
    int m_todayRows = 0;
    QString m_rowBuffer;           // a row being made (its room kept between rows)
    std::vector<int> m_indexes;    // the cache index of each listed row, from row 1
    // The search text (upper case) whose parties the list holds them all
    // (and maybe more), at the cache's change count then: typing on tests
    // only the listed parties. None when the list may lack some.
    std::optional<QString> m_holdsAllFor;
    std::uint64_t m_listedAtChange = 0;
};
