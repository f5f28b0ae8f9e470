#pragma once

#include "core/vocabulary.h"
#include "ui/partyeditorrequest.h"
#include "ui/screencommands.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// What the pick dialogs are asked and what they answer. A dialog answers
// none when it was left (退出, its close box) and an empty pick when the
// caller's choice is to be taken away (取消选择); the caller writes either
// into its own value.

// Which date a date button shows: a date of its own (a document, the till,
// the shift schedule's range), the from or to date of a range, or none.
enum class DatePickTarget { None, Date, From, To };

// The date picker on a button's date. Only a range's from and to dates are
// held to this month, and only for an operator without the right to any
// date range; a request without a target answers nothing.
struct DatePickRequest {
    DatePickTarget target = DatePickTarget::Date;
    QDate current;
};

// The employee picker for the calling screen's employee button, which
// shows the employee of key `shownKey` (0: none).
struct EmployeePickRequest {
    StaffPick kind = StaffPick::Employee;
    std::int64_t shownKey = 0;
    bool answers = false; // an employee is answered; false: the list is only shown
};

// An employee picked, or key 0 and no name: the choice taken away.
struct EmployeePick {
    std::int64_t key = 0;
    QString name;
    bool cleared() const { return key == 0; }
    bool operator==(const EmployeePick &) const = default;
};

// The 新增 button the party picker offers, under its add right.
enum class PartyAddButton { None, Member, Supplier };

// The party picker for the calling screen's member, customer or supplier
// button, which shows the party of key `shownKey` (0: none). The kind
// decides the caption and whom the search finds; the caller says what is
// listed and answered and which add button is offered.
struct PartyPickRequest {
    // The party editor a quick add opens (its screen and context); none: no quick add.
    std::optional<PartyEditorRequest> quickAdd;
    PartyPick kind = PartyPick::Member;
    std::int64_t shownKey = 0;
    // The caller's toolbar shows 新增: the party editor of a quick add may save.
    bool toolbarAdds = true;
    PartyList list = PartyList::None; // the parties listed; none: nothing is answered
    bool servedFirst = false; // the parties served today lead the list
    PartyAddButton addButton = PartyAddButton::None; // the 新增 button offered
    bool clears = true; // 取消选择 answers the empty pick (with a list shown)
    bool overMainWindow = false; // centred over the whole main window, not below its title bar
};

// A party picked, or key 0 and no name: the choice taken away.
struct PickedParty {
    std::int64_t key = 0;
    QString name;
    bool cleared() const { return key == 0; }
    bool operator==(const PickedParty &) const = default;
};

// What the general pick list offers: a document screen's method, the
// product editor's features, or the stock-in screen's source document.
enum class ListPickKind { StockTakeMethod, StockInMethod, StockOutMethod, ProductFeatures, SourceDocument };

// The general pick list for a caller. The feature list stays open and
// reports each feature added or removed as it goes; the others answer once.
struct ListPickRequest {
    ListPickKind kind = ListPickKind::StockInMethod;
    // The stock-taking grid holds counted lines: choosing a method, which
    // empties it, is asked first.
    bool gridHoldsLines = false;
    std::function<void(std::int64_t key, const QString &name)> added;
    std::function<void(std::int64_t key)> removed;
};

// A method picked (its key and name), or key 0 and no name: the method (or
// the stock-in's source) taken away. On the document road: the source's
// kind (purchase or transfer), the ticked documents' keys top down, the
// source key and the caption of the stock-in's source button.
struct ListPick {
    std::int64_t key = 0;
    QString name{};
    std::optional<DocumentKind> sourceKind{};
    std::vector<std::int64_t> documentKeys{};
    std::int64_t sourceKey = 0;
    QString caption{};
    bool cleared() const { return key == 0 && !sourceKind; }
    bool operator==(const ListPick &) const = default;
};
