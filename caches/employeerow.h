#pragma once

#include "core/unitofwork.h"

#include <QString>
#include <cstdint>
#include <optional>

// The one writer of an employee row (ZLYG): the employee editor and the
// import of employees both store through it.

// What is stored of an employee, as typed; the writer trims and cuts each
// text to its column's length. The password is never written here.
struct EmployeeForm {
    QString code; // 工号
    QString name;
    bool male = false;
    QString birthDate; // "yyyy-mm-dd" or empty, as the other dates
    std::int64_t education = 0; // code type 112, 0 none
    QString idCard;
    QString contact;
    std::int64_t post = 0; // code type 114, 0 none; stored as post and rights group
    QString contractStart;
    QString contractEnd;
    std::int64_t shop = 0; // the shop the employee belongs to
    QString hireDate;
    QString leaveDate;
    std::int64_t leaveReason = 0; // code type 103, 0 none
    int status = 0;               // 0 在职, 1 离职
    QString remark;
    // The rights text; none keeps what the row holds (a new row: none).
    std::optional<QString> rights;
    QString training;
    QString workHistory;
    // KD of an added row: a change key shared with other rows (an import
    // run's); none gives the row its own key.
    std::optional<std::int64_t> changeKey;
};

// The stored lengths of the texts.
namespace EmployeeLength {
constexpr int Code = 10;
constexpr int Name = 10;
constexpr int IdCard = 18;
constexpr int Contact = 30;
constexpr int Remark = 600;
} // namespace EmployeeLength

struct WrittenEmployee {
    std::int64_t id = 0;
    std::int64_t key = 0; // K1
    int cacheIndex = 0;
    bool added = false;
};

// The form as stored: texts trimmed and cut, dates as "yyyy-mm-dd" (a text
// that is no date stored empty).
EmployeeForm StoredEmployeeForm(const EmployeeForm &form);

// The texts the employee lists show, which may hold no control character.
enum class EmployeeListText { None, Code, Name, Contact };
// The first of them holding one as it would be stored; None when none does.
EmployeeListText ControlCharacterText(const EmployeeForm &form);
// The caption of its box: 工号, 姓名, 联系信息.
QString EmployeeTextCaption(EmployeeListText text);

// Writes the employee as a save of its own, or joined to the open one: a
// new row (id 0) gets its key from NewKey ("YG"); every row is stamped
// (KD its own key), filled, journalled, updated and brought into the
// employee cache. A changed row that is gone fails the save; a change that
// changes no column answers Unchanged and writes nothing. A list text with
// a control character fails it after its hint, whatever the route.
SaveResult<WrittenEmployee> WriteEmployeeRow(const EmployeeForm &form, std::int64_t id);
