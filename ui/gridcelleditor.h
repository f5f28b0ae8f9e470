#pragma once

#include "platform/gridmodel.h"

#include <QDate>
#include <QWidget>
#include <functional>

// The editor that opens over one cell of a GridView: a line edit that
// takes what the column's input kind allows, a drop-down of the column's
// items, or a date box. Enter (or leaving it) accepts, Esc cancels, and in
// a date box Delete empties the cell.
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
    QWidget *m_inner = nullptr;
    QString m_original;
    // An editor left without a choice gives the cell's text back unchanged.
    bool m_touched = false;
    bool m_cleared = false;
    bool m_done = false;
};

// The pattern typing must match in a column of the input kind.
QString GridInputPattern(int inputKind, int maxLength, int decimals);

// Where an empty date cell's editor starts. The program points it at its
// one clock; until then the system date.
void SetGridToday(std::function<QDate()> today);
