/*
 * Runs the text case files as small scripts against the import grid and the database. runCase
 * reads a file line by line, and a directive either changes the state (grid, tables, caches) or
 * compares it with the text that follows. Directives build on one another: kind must come first to
 * lay out the grid, and summary refers to the latest run. gridText turns the grid into the text
 * form that the grid blocks are written in.
 */
#include "exchange/rowwindow.h"
#include "tests/exchange/importfixture.h"

#include <QFile>
#include <QTextStream>

// The import cases are data beside this test (cases/*.txt): a shop set up
// by SQL, blocks pasted, runs, and what they leave as text. Directives, one
// a line ('#' starts a comment):
//   kind 员工资料|商品资料|客户资料|供货资料   lays the grid out
//   rows <n>                                   the end row
//   sql <statement>                            then reloads the caches
//   paste [row col]  ... end                   cells joined by " | "
//   set <row> <col> <text>                     a cell edited (its tag cleared)
//   run                                        one run of the import
//   summary <text>                             the last run's summary
//   grid ... end                               the visible rows: "row: cells | ... || reason"
//   query <SQL> ... end                        the rows of a query, one line each
namespace {

// Writes a visible row as its number, its cells and the reason. A refused customer with a code but
// no name reads "2: C2 || 没有姓名". Column 0 is left out.
QString gridText(const GridModel &grid, ImportKind kind) {
    QStringList lines;
    const int columns = ImportColumnCount(kind);
    const int reason = FailureReasonColumn(grid, kind);
    for (int r = 1; r < grid.rows(); ++r) {
        // Rows with height 0 are hidden, which is how the import marks saved rows, so what remains
        // is what still waits or was refused.
        if (grid.rowHeight(r) == 0)
            continue;
        QStringList cells;
        for (int c = 1; c < columns; ++c)
            cells << grid.text(r, c);
        // Only empty cells at the end are cut; those in between stay, so that later cells keep
        // their column.
        while (!cells.isEmpty() && cells.last().isEmpty())
            cells.removeLast();
        // Before a run blank rows are left out, which keeps the expected text short. Once there is
        // a reason column they are written too, so a reason set on a blank row would show.
        if (cells.isEmpty() && reason == 0)
            continue;
        // The cells and the reason are filled in by one call, so a percent sign with a digit
        // inside a cell is not taken for a placeholder.
        lines << QStringLiteral("%1: %2 || %3").arg(r).arg(cells.join(QStringLiteral(" | ")),
                                                       reason ? grid.text(r, reason) : QString());
    }
    return lines.join(u'\n');
}

class ImportCaseTest : public ImportFixture {
protected:
    // Works through the file with one cursor, i, which the block reader shares. A failed ASSERT
    // leaves the method and ends the case, while a failed EXPECT lets the remaining directives
    // run.
    void runCase(const QString &file) {
        QFile f(QStringLiteral(EXCHANGE_CASES_DIR "/") + file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << file.toStdString();
        QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
        ImportSummary last;
        int i = 0;
        // Collects the lines up to "end" and steps over it, moving the shared cursor, so each
        // block may be read only once. Without an "end" it takes the rest of the file and the
        // outer loop stops.
        const auto block = [&]() {
            QStringList taken;
            while (i < lines.size() && lines[i] != QLatin1String("end"))
                taken << lines[i++];
            ++i;
            return taken;
        };
        while (i < lines.size()) {
            const QString line = lines[i++];
            // The cursor has already moved on, so this is the line number counted from 1, as an
            // editor shows it, for the failure trace.
            const int at = i;
            if (line.isEmpty() || line.startsWith(u'#'))
                continue;
            const QString word = line.section(u' ', 0, 0);
            const QString rest = line.section(u' ', 1);
            SCOPED_TRACE(QStringLiteral("%1:%2 %3").arg(file).arg(at).arg(line).toStdString());
            if (word == QLatin1String("kind")) {
                const ImportKind kinds[] = {ImportKind::Employees, ImportKind::Products, ImportKind::Customers,
                                            ImportKind::Suppliers};
                for (ImportKind k : kinds)
                    if (ImportKindTitle(k) == rest)
                        layOut(k);
                // The later directives need a kind to know their columns, so the case cannot go on
                // without one.
                ASSERT_NE(m_kind, ImportKind::None);
            } else if (word == QLatin1String("rows")) {
                ApplyEndRow(grid, rest);
            } else if (word == QLatin1String("sql")) {
                sql(rest);
                // The statement bypasses the program's caches, so they are loaded again before an
                // import looks anything up in them.
                loadCaches();
            } else if (word == QLatin1String("paste")) {
                const int row = rest.isEmpty() ? 1 : rest.section(u' ', 0, 0).toInt();
                const int col = rest.isEmpty() ? 1 : rest.section(u' ', 1, 1).toInt();
                QStringList rows = block();
                // An empty cell between two others is written as two separators in a row, which
                // become two tabs.
                for (QString &r : rows)
                    r.replace(QStringLiteral(" | "), QStringLiteral("\t"));
                paste(rows.join(u'\n'), row, col);
            } else if (word == QLatin1String("set")) {
                // Everything after the second space is the text, spaces included: "set 2 3 a b"
                // puts "a b" in row 2, column 3.
                grid.setText(rest.section(u' ', 0, 0).toInt(), rest.section(u' ', 1, 1).toInt(), rest.section(u' ', 2));
                grid.setTag(rest.section(u' ', 0, 0).toInt(), rest.section(u' ', 1, 1).toInt(), QString());
            } else if (word == QLatin1String("run")) {
                last = run();
                // The run may have added the reason column, so the layout is planned again from
                // the current column count.
                ApplyImportLayout(grid, PlanImportLayout(m_kind, grid.cols(), 1000));
            } else if (word == QLatin1String("summary")) {
                EXPECT_EQ(ImportSummaryText(last), rest);
            } else if (word == QLatin1String("grid")) {
                // EXPECT_EQ evaluates its arguments once, so block() moves the cursor just once
                // here.
                EXPECT_EQ(gridText(grid, m_kind), block().join(u'\n'));
            } else if (word == QLatin1String("query")) {
                const QString expected = block().join(u'\n');
                auto rs = OpenRecordset(rest, 0);
                ASSERT_TRUE(rs);
                QStringList got;
                for (; !rs->eof(); rs->moveNext()) {
                    QStringList cells;
                    for (int c = 0; c < rs->fieldCount(); ++c)
                        cells << FieldText(rs->value(c));
                    got << cells.join(QStringLiteral(" | "));
                }
                // The recordset is released before the database it reads from is closed.
                rs.reset();
                CloseDB();
                EXPECT_EQ(got.join(u'\n'), expected);
            } else {
                ADD_FAILURE() << "unknown directive";
            }
        }
    }
};

// Each file is a test of its own with a fresh fixture, so a case file has to set up the rows it
// relies on.
TEST_F(ImportCaseTest, Employees) { runCase(QStringLiteral("employees.txt")); }
TEST_F(ImportCaseTest, Products) { runCase(QStringLiteral("products.txt")); }
TEST_F(ImportCaseTest, Customers) { runCase(QStringLiteral("customers.txt")); }
TEST_F(ImportCaseTest, Suppliers) { runCase(QStringLiteral("suppliers.txt")); }

} // namespace
