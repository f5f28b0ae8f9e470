/*
 * Edits one grid cell in place with a drop-down, a date box or a plain text box, chosen by the
 * cell's type. create() builds and fills the inner widget, and eventFilter() then watches its keys
 * and focus to decide when the edit ends. The end is announced by finished(true) to take the value
 * or finished(false) to drop it, and text() gives the value. Three flags carry the state:
 * m_touched (the shown text counts as the new value), m_cleared (the cell is emptied) and m_done
 * (the edit has ended).
 */
#include "ui/gridcelleditor.h"

#include "core/datereader.h"
#include "core/messagebox.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTimer>

namespace {

std::function<QDate()> g_today;

QDate today() { return g_today ? g_today() : QDate::currentDate(); }

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

// Digits and the separators people type between year, month and day; the
// date itself is read when the box is left.
const QString kDateTyping = QStringLiteral("[0-9./-]{0,10}");

// Empty, or a real date.
bool dateTaken(const QString &text) { return text.trimmed().isEmpty() || ReadDateText(text).has_value(); }

} // namespace

// An empty provider brings back the system date.
void SetGridToday(std::function<QDate()> provider) { g_today = std::move(provider); }

// For a fixed number with maxLength 5 and decimals 2 the pattern is -?\d{0,5}(\.\d{0,2})?, which
// takes "-12345.67"; with decimals 0 no point is allowed. Number ignores both limits. Each part is
// optional, so an empty text or a lone "-" matches too. Other input kinds get an empty string,
// meaning no pattern.
QString GridInputPattern(int inputKind, int maxLength, int decimals) {
    const QString digits = maxLength > 0 ? QStringLiteral("\\d{0,%1}").arg(maxLength) : QStringLiteral("\\d*");
    if (inputKind == GridInput::Number)
        return QStringLiteral("-?\\d*\\.?\\d*");
    if (inputKind == GridInput::FixedNumber) {
        QString pattern = QStringLiteral("-?") + digits;
        if (decimals > 0)
            pattern += QStringLiteral("(\\.\\d{0,%1})?").arg(decimals);
        return pattern;
    }
    return QString();
}

GridCellEditor::GridCellEditor(QWidget *parent) : QWidget(parent) {
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

// Returns null for check boxes and buttons, which have no text to edit, so the result must be
// tested before use. Otherwise the editor belongs to parent. A non-empty typed is the key that
// opened the editor: it replaces the cell's text and already counts as a change.
GridCellEditor *GridCellEditor::create(const GridModel &model, int row, int col, const QString &typed,
                                       QWidget *parent) {
    const GridCellType type = model.cellType(row, col);
    if (type == GridCellType::CheckBox || type == GridCellType::Button)
        return nullptr;
    auto *editor = new GridCellEditor(parent);
    const QString current = model.text(row, col);
    editor->m_original = current;
    QFont font = model.font();
    font.setPointSizeF(model.fontSize(row, col));
    if (type == GridCellType::ComboBox) {
        auto *combo = new QComboBox(editor);
        combo->addItems(model.columnItems(col));
        combo->setEditable(false);
        // A cell text missing from the list gives -1, so the drop-down shows nothing; unless the
        // user picks an item, text() still returns the old text.
        const int at = combo->findText(current);
        combo->setCurrentIndex(at);
        editor->m_inner = combo;
        // activated comes from a user's choice, even of the item already shown, so one pick ends
        // the edit.
        QObject::connect(combo, &QComboBox::activated, editor, [editor] {
            editor->m_touched = true;
            editor->m_done = true;
            emit editor->finished(true);
        });
    } else if (type == GridCellType::Calendar) {
        auto *line = new QLineEdit(editor);
        line->setValidator(new QRegularExpressionValidator(QRegularExpression(kDateTyping), line));
        line->setMaxLength(10);
        editor->m_date = true;
        // A key typed on the cell starts the date; otherwise the date shown
        // (today for an empty cell) is selected, so typing replaces it.
        if (!typed.isEmpty()) {
            line->setText(typed);
            editor->m_touched = true;
        } else {
            line->setText(ReadDateText(current) ? current : today().toString(kDateFormat));
            line->selectAll();
        }
        // Connected after the box was filled, so the suggested today is not a change: leaving an
        // empty cell without typing keeps it empty, while Enter takes the date.
        QObject::connect(line, &QLineEdit::textChanged, editor, [editor] { editor->m_touched = true; });
        QAction *drop = line->addAction(editor->style()->standardIcon(QStyle::SP_ArrowDown),
                                        QLineEdit::TrailingPosition);
        QObject::connect(drop, &QAction::triggered, editor, [editor] { editor->showCalendar(); });
        line->setAlignment(GridAlignmentFlags(model.alignment(row, col), false) & Qt::AlignHorizontal_Mask);
        editor->m_inner = line;
    } else {
        auto *line = new QLineEdit(editor);
        const QString pattern = GridInputPattern(model.columnInputKind(col), model.columnMaxLength(col),
                                                 model.columnDecimals(col));
        // A fixed number's pattern already limits its digits. setMaxLength would count the sign
        // and point too, and with a limit of 5 would cut "-12345.67" short.
        if (!pattern.isEmpty())
            line->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), line));
        else if (model.columnMaxLength(col) > 0)
            line->setMaxLength(model.columnMaxLength(col));
        line->setText(typed.isEmpty() ? current : typed);
        editor->m_touched = !typed.isEmpty();
        QObject::connect(line, &QLineEdit::textChanged, editor, [editor] { editor->m_touched = true; });
        // After a typed key the cursor stands behind it, so the next key continues the text
        // instead of replacing it.
        if (typed.isEmpty() && model.columnSelectsOnEdit(col))
            line->selectAll();
        else
            line->setCursorPosition(static_cast<int>(line->text().size()));
        line->setAlignment(GridAlignmentFlags(model.alignment(row, col), false) & Qt::AlignHorizontal_Mask);
        editor->m_inner = line;
    }
    editor->m_inner->setFont(font);
    editor->layout()->addWidget(editor->m_inner);
    // Focus given to the editor goes on to the inner widget, whose events the filter below needs
    // to see.
    editor->setFocusProxy(editor->m_inner);
    editor->m_inner->installEventFilter(editor);
    return editor;
}

// Clearing wins over typing, and an untouched editor returns the cell's text exactly as it was,
// even if the box shows something else. A touched date box returns the stored form of its date, or
// an empty string when there is none.
QString GridCellEditor::text() const {
    if (m_cleared)
        return QString();
    if (!m_touched)
        return m_original;
    if (auto *combo = qobject_cast<QComboBox *>(m_inner))
        return combo->currentText();
    if (auto *line = qobject_cast<QLineEdit *>(m_inner))
        return m_date ? StoredDateText(line->text()).value_or(QString()) : line->text();
    return QString();
}

void GridCellEditor::showCalendar() {
    auto *line = qobject_cast<QLineEdit *>(m_inner);
    // Made on first use and found again as a child afterwards, so the signals are connected once.
    auto *calendar = findChild<QCalendarWidget *>();
    if (!calendar) {
        calendar = new QCalendarWidget(this);
        // As a popup it is a window of its own, yet still a child object that is deleted with the
        // editor. Its position below is therefore given in screen coordinates.
        calendar->setWindowFlags(Qt::Popup);
        // A day picked (clicked, or chosen by the keys and Enter) is the
        // date taken, as if typed and entered.
        const auto picked = [this, line, calendar](QDate date) {
            calendar->hide();
            line->setText(date.toString(kDateFormat));
            m_touched = true;
            m_done = true;
            emit finished(true);
        };
        connect(calendar, &QCalendarWidget::clicked, this, picked);
        connect(calendar, &QCalendarWidget::activated, this, picked);
    }
    const std::optional<QDate> shown = ReadDateText(line->text());
    calendar->setSelectedDate(shown ? *shown : today());
    calendar->adjustSize();
    calendar->move(mapToGlobal(QPoint(0, height())));
    calendar->show();
    calendar->setFocus(Qt::PopupFocusReason); // the arrow keys move the day
}

bool GridCellEditor::eventFilter(QObject *watched, QEvent *event) {
    // Once m_done is set, later events pass through, so the focus lost while the editor is being
    // closed does not end the edit again.
    if (watched == m_inner && !m_done) {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter: {
                auto *line = qobject_cast<QLineEdit *>(m_inner);
                if (m_date && !dateTaken(line->text())) {
                    ShowMessage(DateWrongText, QStringLiteral("h"));
                    line->selectAll();
                    line->setFocus();
                    return true;
                }
                // Enter takes what the editor shows (a date box's today),
                // except a drop-down that shows no item.
                auto *combo = qobject_cast<QComboBox *>(m_inner);
                if (!combo || combo->currentIndex() >= 0)
                    m_touched = true;
                m_done = true;
                emit finished(true);
                return true;
            }
            case Qt::Key_Escape:
                m_done = true;
                emit finished(false);
                // Returning true swallows the key, so neither the inner widget nor a surrounding
                // dialog acts on it.
                return true;
            case Qt::Key_Delete:
                // In a date box Delete empties the whole cell at once; elsewhere it stays an
                // ordinary editing key.
                if (m_date) {
                    m_cleared = true;
                    m_done = true;
                    emit finished(true);
                    return true;
                }
                break;
            default: break;
            }
        } else if (event->type() == QEvent::FocusOut) {
            auto *combo = qobject_cast<QComboBox *>(m_inner);
            auto *calendar = findChild<QCalendarWidget *>();
            // The calendar and drop-down popups take the focus while they are open.
            const bool popupOpen = static_cast<QFocusEvent *>(event)->reason() == Qt::PopupFocusReason ||
                                   (calendar && calendar->isVisible()) ||
                                   (combo && combo->view() && combo->view()->isVisible());
            if (!popupOpen) {
                // Set before the signal, since whatever handles finished may move the focus and
                // bring another event here.
                m_done = true;
                auto *line = qobject_cast<QLineEdit *>(m_inner);
                if (m_date && m_touched && !dateTaken(line->text())) {
                    // The cell keeps its date; the hint waits until the
                    // focus has moved on.
                    emit finished(false);
                    // The timer hangs on the application, not the editor, so the message still
                    // appears if the editor has been deleted by then.
                    QTimer::singleShot(0, qApp, [] { ShowMessage(DateWrongText, QStringLiteral("h")); });
                } else {
                    emit finished(true);
                }
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
