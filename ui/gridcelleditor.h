#pragma once

#include "platform/gridmodel.h"

#include <QDate>
#include <QWidget>
#include <functional>

// The editor that opens over one cell of a GridView: a line edit that
// takes what the column's input kind allows, a drop-down of the column's
// items, or a date box. Enter (or leaving it) accepts, Esc cancels, and in
// a date box Delete empties the cell.
//
// A date box holds the date as text, so what is typed is what is taken:
// "2026-12-01", "2026-1-5", "2026/1/5" or "20261201" give that day, chosen
// from its calendar too. A text that is no date ("2026-02-30") is refused
// with its hint: Enter leaves the box open with it, leaving the box keeps
// the cell as it was.
class GridCellEditor : public QWidget {
    Q_OBJECT
public:
    // Null when the cell's type has no editor (check boxes, buttons).
    static GridCellEditor *create(const GridModel &model, int row, int col, const QString &typed, QWidget *parent);
    QString text() const;

signals:
    void finished(bool accepted);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit GridCellEditor(QWidget *parent);
    void showCalendar();
    QWidget *m_inner = nullptr;
    bool m_date = false;
    QString m_original;
    // An editor left without a choice gives the cell's text back unchanged.
    bool m_touched = false;
    bool m_cleared = false;
    bool m_done = false;
};

// The pattern typing must match in a column of the input kind.
QString GridInputPattern(int inputKind, int maxLength, int decimals);

inline const QString DateWrongText = QStringLiteral("||请输入正确的日期");

// Where an empty date cell's editor starts. The program points it at its
// one clock; until then the system date.
void SetGridToday(std::function<QDate()> today);
