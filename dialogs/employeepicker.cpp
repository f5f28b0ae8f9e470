/*
 * Lists the employees from the cache in a grid and turns the active row into an answer. Init_Frm6
 * must run first, since it lays out the columns that the filling and CMD_Ok_Click count on.
 * Opening and searching both rebuild the rows from row 1 and decide which row is active, and that
 * row is the only record of the choice.
 */
#include "dialogs/employeepicker.h"

#include "caches/employeecache.h"
#include "core/gridsetup.h"
#include "core/messagebox.h"
#include "core/numbers.h"
#include "core/startupvalues.h"
#include "dialogs/listselection.h"

const QString EmployeePicker::ColumnLayout =
    QStringLiteral("| 00060 序号 | C0000 ID | C0000 Arr | C0000 K1 | L0120 工号 | L0120 姓名 | L0000 职位 ");
const QString EmployeePicker::NoRowText = QStringLiteral("||请选择一行记录");

EmployeePicker::EmployeePicker(const EmployeePickRequest &request) : m_request(request) {}

void EmployeePicker::Init_Frm6() {
    m_grid.setRedraw(false);
    InitGrid(ColumnLayout, m_grid, 30, true, false, false);
    m_grid.setReadOnly(true);
    m_grid.setSelectionMode(GridSelectionMode::ByRow);
    Fill_EmployeeList();
}

void EmployeePicker::addRow(int index) {
    // The row count before the add is the running number: 1 when only the heading is there.
    // PickRowText supplies the cells after it, tab by tab.
    m_grid.addItem(QString::number(m_grid.rows()) + QLatin1Char('\t') + Employees()[index].PickRowText);
}

void EmployeePicker::Fill_EmployeeList() {
    m_grid.setRedraw(false);
    m_grid.setRows(1);
    const EmployeeCache &employees = Employees();
    for (int i = 1; i <= employees.count(); ++i) {
        const EmployeeCacheEntry &e = employees[i];
        if (e.KD > 0 && e.BDTY == 0 && (e.SSBR == Startup().ThisShopId || e.SSBR == 0))
            addRow(i);
    }
    // Nothing is chosen until the user chooses.
    m_grid.setActiveCell(0, 1);
    m_grid.setRedraw(true);
    m_grid.refresh();
}

void EmployeePicker::Search_EmployeeList(const QString &text) {
    // Only the typed text is upper-cased, so "a7" finds the number "A7".
    const QString search = text.toUpper();
    m_grid.setRedraw(false);
    m_grid.setRows(1);
    const EmployeeCache &employees = Employees();
    for (int i = 1; i <= employees.count(); ++i) {
        const EmployeeCacheEntry &e = employees[i];
        // The shop is not asked here, so a search also reaches staff whom the opening list leaves
        // out.
        if (e.KD <= 0 || e.BDTY != 0)
            continue;
        // An empty text is found in any name or number that is not empty.
        const auto holds = [&search](const QString &field) {
            return !field.isEmpty() && field.contains(search, Qt::CaseSensitive);
        };
        if (holds(e.NAME) || holds(e.CODE))
            addRow(i);
    }
    // Two rows are the heading and one match.
    m_grid.setActiveCell(m_grid.rows() == 2 ? 1 : 0, 1);
    m_grid.setRedraw(true);
    m_grid.refresh();
}

void EmployeePicker::moveSelection(int step) { MoveListSelection(m_grid, step); }

bool EmployeePicker::answersRequest() const { return m_request.answers && m_request.kind == StaffPick::Employee; }

std::optional<EmployeePick> EmployeePicker::CMD_Ok_Click(bool *closes) {
    const int row = m_grid.activeRow();
    if (m_grid.rows() < 2 || row < 1 || row >= m_grid.rows()) {
        ShowMessage(NoRowText, QStringLiteral("h"));
        *closes = false;
        return std::nullopt;
    }
    *closes = true;
    if (!answersRequest())
        return std::nullopt;
    // In ColumnLayout column 4 is K1, of width 0, and column 6 the name.
    return EmployeePick{ValWhole(m_grid.text(row, 4)), m_grid.text(row, 6)};
}

std::optional<EmployeePick> EmployeePicker::CMD_Server_Click() {
    if (!answersRequest())
        return std::nullopt;
    return EmployeePick{};
}
