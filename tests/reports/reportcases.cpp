/*
 * Golden cases for reports are read from a folder, run without a window and turned into plain text
 * that can be compared. PlainCaseRun::run leads the way: it takes a case parsed by ReadReportCase,
 * sets the operator, loads the data, applies the filter, opens the report on grids of its own and
 * then replays the tab, the clicks and the command. Notices and messages gather in one record, and
 * workbooks are described cell by cell. Problems in a case come back as text, with an empty string
 * meaning success. The operator, database file, caches and notice sink are shared by the whole
 * program, so runs must follow one another.
 */
#include "tests/reports/reportcases.h"

#include "caches/codecache.h"
#include "caches/employeecache.h"
#include "caches/membercache.h"
#include "caches/productcache.h"
#include "core/clock.h"
#include "core/database.h"
#include "core/modewords.h"
#include "core/notices.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "platform/twips.h"
#include "reports/reportdefinitions.h"
#include "tests/support/workbookfile.h"

#include "core/messagebox.h"
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>

#include <QFile>
#include <QFileInfo>

namespace {

// A key outside this list makes ReadReportCase fail, so a misspelt field cannot pass unnoticed. A
// new field has to be added here as well as where it is read.
const QStringList KnownFields = {QStringLiteral("report"), QStringLiteral("from"),  QStringLiteral("to"),
                                 QStringLiteral("shop"),   QStringLiteral("pick"),  QStringLiteral("rights"),
                                 QStringLiteral("fixture"), QStringLiteral("tab"),  QStringLiteral("click"),
                                 QStringLiteral("command")};

// The caption the picker's dialog gives a choice, from the caches.
QString pickCaption(ToolbarButton picker, std::int64_t key) {
    // An empty caption stands for a key that is not found or a button without a picker.
    // ApplyCaseFilter turns it into an error.
    switch (picker) {
    case ToolbarButton::YG: return Get_ZLYGField(key, QStringLiteral("NAME"));
    case ToolbarButton::HY:
    case ToolbarButton::GH: return Get_ZLKHField(key, QStringLiteral("NAME"));
    case ToolbarButton::SP: {
        // Only an index above 0 counts as found.
        const int index = Find_ZLCPIndex(key);
        return index > 0 ? Products()[index].MICE.toString() : QString();
    }
    default: return {};
    }
}

// The known kinds get words so that the expected text stays readable, and the others show their
// number.
QString noticeKind(int kind) {
    switch (kind) {
    case NoticeNoRight: return QStringLiteral("no-right");
    case NoticeNoData: return QStringLiteral("no-data");
    default: return QString::number(kind);
    }
}

// The position of a name is cast straight to the enum, so ToolbarButtonNames must keep the order
// of ToolbarButton.
std::optional<ToolbarButton> buttonNamed(const QString &name) {
    for (std::size_t i = 0; i < ToolbarButtonCount; ++i)
        if (name == QLatin1String(ToolbarButtonNames[i]))
            return static_cast<ToolbarButton>(i);
    return std::nullopt;
}

QString escaped(QString text) {
    // The backslash is doubled first. Done last, it would also double the ones added here, and a
    // line break would come out as \\n instead of \n.
    return text.replace(u'\\', QStringLiteral("\\\\")).replace(u'\n', QStringLiteral("\\n")).replace(u'\t', QStringLiteral("\\t"))
        .replace(u'\r', QStringLiteral("\\r"));
}

} // namespace

// Writes one line for each row that has text, then the merged ranges and the hidden rows and
// columns. An unreadable file gives a text too, so the comparison shows it.
QString DescribeWorkbook(const QString &path) {
    const WorkbookSheet sheet = ReadWorkbook(path);
    QString text = QStringLiteral("== workbook %1 ==\n").arg(QFileInfo(path).fileName());
    if (!sheet.read)
        return text + QStringLiteral("(not readable)\n");
    // The cells by row, each row's in column order.
    static const QRegularExpression refPattern(QStringLiteral("^([A-Z]+)([0-9]+)$"));
    // The map keeps the rows in number order, whatever order the sheet's cells come in.
    std::map<int, std::vector<std::pair<int, QString>>> rows;
    for (auto cell = sheet.cells.begin(); cell != sheet.cells.end(); ++cell) {
        const QRegularExpressionMatch m = refPattern.match(cell.key());
        int col = 0;
        // Column letters are read as a number in base 26 with A as 1: AB gives 1 * 26 + 2 = 28.
        // Sorted as text, AA would come before B.
        for (const QChar letter : m.captured(1))
            col = col * 26 + (letter.unicode() - u'A' + 1);
        const QString shown = sheet.text(cell.key());
        if (shown.isEmpty())
            continue;
        // The mark tells a number from text that looks the same: B3#12 is a number and B3=12 a
        // text.
        const QChar mark = sheet.isNumber(cell.key()) ? u'#' : u'=';
        rows[m.captured(2).toInt()].emplace_back(col, cell.key() + mark + escaped(shown));
    }
    for (auto &[row, cells] : rows) {
        std::sort(cells.begin(), cells.end());
        QStringList parts;
        for (const auto &cell : cells)
            parts << cell.second;
        text += QString::number(row) + QStringLiteral(": ") + parts.join(QStringLiteral(" | ")) + u'\n';
    }
    if (!sheet.merges.isEmpty())
        text += QStringLiteral("merged: ") + sheet.merges.join(u' ') + u'\n';
    QStringList hidden;
    for (const int row : sheet.hiddenRows)
        hidden << QString::number(row);
    // Neighbouring columns can share one entry, which is then written as a range such as "cols
    // 3-5".
    for (const WorkbookColumn &c : sheet.columns)
        if (c.hidden)
            hidden << (c.first == c.last ? QStringLiteral("col %1").arg(c.first)
                                         : QStringLiteral("cols %1-%2").arg(c.first).arg(c.last));
    if (!hidden.isEmpty())
        text += QStringLiteral("hidden: ") + hidden.join(u' ') + u'\n';
    return text;
}

QString ReadCaseText(const QString &path) {
    QFile file(path);
    // A file that cannot be opened reads as empty, so a case without fixture.sql simply adds no
    // rows.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// On return either error is set or definition points to a report. Callers must look at error
// before they use definition.
ReportCase ReadReportCase(const QString &folder) {
    ReportCase c;
    c.folder = folder;
    for (const QString &line : ReadCaseText(folder + QStringLiteral("/case.txt")).split(QLatin1Char('\n'))) {
        if (line.trimmed().startsWith(QLatin1Char('#')))
            continue;
        // The first equals sign parts name and value, so a value may contain more of them. Lines
        // without one, or with nothing before it, are skipped, and a name given twice keeps its
        // last value.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0)
            c.fields.insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
    for (auto field = c.fields.cbegin(); field != c.fields.cend(); ++field)
        if (!KnownFields.contains(field.key())) {
            c.error = QStringLiteral("no field named %1 in case.txt").arg(field.key());
            return c;
        }
    const std::optional<ScreenId> id = ScreenIdOf(c.fields.value(QStringLiteral("report")));
    if (!id) {
        c.error = QStringLiteral("no report named in case.txt");
        return c;
    }
    c.definition = FindReportDefinition(*id);
    if (!c.definition)
        c.error = QStringLiteral("no such report");
    return c;
}

// Without a rights field the case runs as the administrator. An empty "rights=" is different: it
// runs as the clerk with no right at all. The codes are handed back in clerkRights and are not put
// in force here.
QString GrantCaseRights(const ReportCase &c, QString &clerkRights) {
    clerkRights.clear();
    if (!c.fields.contains(QStringLiteral("rights"))) {
        EditStartup().OperatorId = AdministratorId;
        return {};
    }
    QStringList codes;
    for (const QString &part : c.fields.value(QStringLiteral("rights")).split(QLatin1Char(','))) {
        const QString code = part.trimmed();
        if (code.isEmpty())
            continue;
        // An unknown code ends the case before the operator is changed, so a typing error cannot
        // look like a refused right.
        if (!AllRightCodes().contains(code))
            return QStringLiteral("no right with the code %1").arg(code);
        codes << code;
    }
    EditStartup().OperatorId = CaseClerk;
    clerkRights = codes.join(QLatin1Char(','));
    return {};
}

void PrepareCaseData(const ReportCase &c, const QString &databaseFile) {
    SwitchDatabaseFile(databaseFile, true);
    // "fixture=<case>" runs another case's fixture: cases of one data share it.
    const QString shared = c.fields.value(QStringLiteral("fixture"));
    // The shared case is a sibling folder: for cases/a, "fixture=b" reads cases/b/fixture.sql.
    const QString fixtureFolder = shared.isEmpty() ? c.folder : QFileInfo(c.folder).path() + u'/' + shared;
    const QString fixture = ReadCaseText(fixtureFolder + QStringLiteral("/fixture.sql"));
    if (!fixture.isEmpty()) {
        SqliteDatabase db;
        db.open(databaseFile);
        db.executeScript(fixture);
    }
    // The names and the payment methods the reports show.
    Load_ZLK1Cache();
    Load_ZLYGCache();
    Load_ZLKHCache();
    Load_ZLCPCache();
}

QString ApplyCaseFilter(const ReportCase &c, ReportFilter &filter) {
    const QMap<QString, QString> &f = c.fields;
    // Naming one date sets both, and the one left out becomes an invalid date instead of keeping
    // its opening value. A case should therefore give from and to together.
    if (f.contains(QStringLiteral("from")) || f.contains(QStringLiteral("to"))) {
        filter.from = QDate::fromString(f.value(QStringLiteral("from")), Qt::ISODate);
        filter.to = QDate::fromString(f.value(QStringLiteral("to")), Qt::ISODate);
    }
    if (f.contains(QStringLiteral("shop"))) {
        const QString shop = f.value(QStringLiteral("shop"));
        bool isKey = false;
        const std::int64_t key = shop.toLongLong(&isKey);
        // A number is taken as the shop's key and anything else as its name. The name is then read
        // back from the cache, so key and name agree in both cases.
        filter.shop = isKey ? key : Find_ZLK1Key(ShopCodeType, shop);
        filter.shopName = Get_ZLK1Name(ShopCodeType, filter.shop);
        // Only a written 0 may go without a name. Any other shop without one is reported, so a
        // wrong name does not quietly run as another filter.
        if (filter.shopName.isEmpty() && !(isKey && key == 0))
            return QStringLiteral("no shop %1").arg(shop);
    }
    if (f.contains(QStringLiteral("pick"))) {
        const std::optional<ReportToolbarRow> &row = c.definition->toolbar;
        if (!row || row->picker == ReportPicker::None)
            return QStringLiteral("the report has no picker");
        // The product button of the tracking report carries the variant: the
        // product's key followed by its size and colour keys.
        const QString pick = f.value(QStringLiteral("pick"));
        const bool variant = row->pickerButton == ToolbarButton::SP && pick.size() > 8;
        // Up to 8 characters are a plain key. A longer pick such as 300000010102 gives the key
        // 30000001, and the whole string goes into pickTag.
        const std::int64_t key = (variant ? pick.left(8) : pick).toLongLong();
        filter.pick = {key, pickCaption(row->pickerButton, key)};
        filter.pickTag = variant ? pick : QString();
        if (filter.pick.caption.isEmpty())
            return QStringLiteral("no %1 for the picker").arg(f.value(QStringLiteral("pick")));
    }
    return {};
}

ReportAreaMeasures TestWindowReportArea(const ReportDefinition &definition) {
    // FrmBG is the window's screen area: 992 pixels wide, 510 high down to
    // the toolbar, 546 down to the bottom border for a report without one.
    // The splitter bar's image is 6 pixels high, a tab 80 by 25.
    return ReportAreaMeasures{PixelsToTwips(992), PixelsToTwips(definition.fullHeight ? 546 : 510), PixelsToTwips(6),
                              PixelsToTwips(80), PixelsToTwips(25)};
}

NoticeSink NoticeRecord::sink() {
    // Both functions hold this record's address, so it must outlive each place the sink is
    // installed. Hiding a notice is written down too, which keeps the order of showing and hiding
    // in the result.
    return NoticeSink{[this](int kind, const QString &text) { m_lines << noticeKind(kind) + u' ' + text; },
                      [this](const QString &text) { m_lines << QStringLiteral("hidden ") + text; }};
}

QString DescribeReport(const ReportGrids &grids, const QStringList &notices) {
    // Hidden grids are left out, so a grid that appears or vanishes changes the text even when its
    // cells do not. The notices heading is written only when there are some.
    QString text;
    for (int n = 1; n <= 6; ++n)
        if (grids[n].visible())
            text += QStringLiteral("== GridBG%1 ==\n").arg(n) + grids[n].describe();
    if (!notices.isEmpty())
        text += QStringLiteral("== notices ==\n") + notices.join(u'\n') + u'\n';
    return text;
}

PlainCaseRun::PlainCaseRun() {
    // The grids point into this object's own models, so they hold only while it exists and stays
    // in place.
    for (std::size_t i = 0; i < m_models.size(); ++i)
        m_grids.grids[i] = &m_models[i];
}

QString PlainCaseRun::run(const ReportCase &c, const QString &databaseFile, QString &clerkRights) {
    if (!c.error.isEmpty())
        return c.error + u'\n';
    if (const QString error = GrantCaseRights(c, clerkRights); !error.isEmpty())
        return error + u'\n';
    // The data comes before the filter because shop names and picker captions are looked up in the
    // fresh caches.
    PrepareCaseData(c, databaseFile);
    const ReportDefinition &definition = *c.definition;
    // The case starts from the filter the report opens with, and its own fields replace only parts
    // of it.
    ReportFilter filter = ReportOpeningFilter(definition, Today(), Startup().ThisShopId, Startup().ThisShopName, {});
    if (const QString error = ApplyCaseFilter(c, filter); !error.isEmpty())
        return error + u'\n';
    const NoticeSink sink = m_notices.sink();
    // Some handlers show their notices through ShowNotice: they are the
    // run's notices all the same.
    const NoticeSink before = InstalledNoticeSink();
    // The sink is installed for the whole program and points to this run. Every return below this
    // line has to put the old one back first.
    SetNoticeSink(sink);
    const ReportContext context{definition, filter, m_grids, m_state, sink};
    // The report centre opens a report as the active screen.
    const ModeWordScope screen({definition.title(), std::nullopt, std::nullopt});
    OpenReportOnGrids(context, TestWindowReportArea(definition));
    // The tab clicked once the report shows, as the window's tab bar does.
    if (c.fields.contains(QStringLiteral("tab")) && definition.click(ReportClickSource::Tab)) {
        const int tab = c.fields.value(QStringLiteral("tab")).toInt();
        // The state is changed before the handler is called, so the handler already finds the new
        // tab in the context.
        m_state.tab = tab;
        definition.click(ReportClickSource::Tab)(context, tab, 0);
    }
    // "click=1:9 3:1": a click on GridBG1's row 9, then on GridBG3's row 1.
    for (const QString &click : c.fields.value(QStringLiteral("click")).split(u' ', Qt::SkipEmptyParts)) {
        const QStringList parts = click.split(u':');
        const int grid = parts.value(0).toInt();
        const int row = parts.value(1).toInt();
        // Grid numbers double as ReportClickSource values. The range is checked before the cast,
        // so text that is no number, read as 0, ends here as an error.
        if (grid < 1 || grid > 5 || !definition.click(static_cast<ReportClickSource>(grid))) {
            SetNoticeSink(before);
            return QStringLiteral("no click on GridBG%1\n").arg(parts.value(0));
        }
        // The clicked cell becomes the grid's active one, as a click on the view makes it.
        m_grids[grid].setActiveCell(row, 2);
        definition.click(static_cast<ReportClickSource>(grid))(context, row, 2);
    }
    QString workbooks;
    if (c.fields.contains(QStringLiteral("command"))) {
        const std::optional<ToolbarButton> button = buttonNamed(c.fields.value(QStringLiteral("command")));
        // An unknown button name and a button the report has no command for both end at the same
        // error.
        const auto command = button ? definition.commands.find(*button) : definition.commands.end();
        if (command == definition.commands.end()) {
            SetNoticeSink(before);
            return QStringLiteral("no command %1\n").arg(c.fields.value(QStringLiteral("command")));
        }
        // The messages the command shows are the run's notices too.
        SetMessagePresenter([this](const QString &text, const QString &type) {
            m_notices.add(QStringLiteral("message %1 %2").arg(type, text));
            // No one is there to answer a message box, so the command gets 0 back at once.
            return 0;
        });
        // The command writes to the desktop path, which is pointed at an empty folder for the time
        // it runs. The folder is deleted at the end of this block, so its files must be described
        // before that.
        QTemporaryDir desktop;
        const QString desktopBefore = Startup().DesktopPath;
        EditStartup().DesktopPath = desktop.path();
        command->second(context);
        // Sorting by name keeps the result the same on each run when a command writes several
        // files.
        const QStringList written = QDir(desktop.path()).entryList(QDir::Files, QDir::Name);
        for (const QString &file : written)
            workbooks += DescribeWorkbook(QDir(desktop.path()).filePath(file));
        // A command that writes nothing leaves a line as well, so a missing export shows in the
        // comparison.
        if (written.isEmpty())
            workbooks += QStringLiteral("== no workbook ==\n");
        EditStartup().DesktopPath = desktopBefore;
        // The presenter refers to this run and is taken out before the run can go away.
        SetMessagePresenter({});
    }
    SetNoticeSink(before);
    // The grids are described last, after the clicks and the command, so the text shows their
    // final state.
    return DescribeReport(m_grids, m_notices.lines()) + workbooks;
}
