#include "ui/gridcelleditor.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {

std::function<QDate()> g_today;

QDate today() { return g_today ? g_today() : QDate::currentDate(); }

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

} // namespace

void SetGridToday(std::function<QDate()> provider) { g_today = std::move(provider); }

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
        const int at = combo->findText(current);
        combo->setCurrentIndex(at);
        editor->m_inner = combo;
        QObject::connect(combo, &QComboBox::activated, editor, [editor] {
            editor->m_touched = true;
            editor->m_done = true;
            emit editor->finished(true);
        });
    } else if (type == GridCellType::Calendar) {
        auto *date = new QDateEdit(editor);
        date->setCalendarPopup(true);
        date->setDisplayFormat(kDateFormat);
        const QDate value = QDate::fromString(current, kDateFormat);
        date->setDate(value.isValid() ? value : today());
        QObject::connect(date, &QDateEdit::dateChanged, editor, [editor] { editor->m_touched = true; });
        // Picking the date already shown is a choice too.
        if (QCalendarWidget *calendar = date->calendarWidget())
            QObject::connect(calendar, &QCalendarWidget::clicked, editor, [editor] { editor->m_touched = true; });
        editor->m_inner = date;
    } else {
        auto *line = new QLineEdit(editor);
        const QString pattern = GridInputPattern(model.columnInputKind(col), model.columnMaxLength(col),
                                                 model.columnDecimals(col));
        if (!pattern.isEmpty())
            line->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), line));
        else if (model.columnMaxLength(col) > 0)
            line->setMaxLength(model.columnMaxLength(col));
        line->setText(typed.isEmpty() ? current : typed);
        editor->m_touched = !typed.isEmpty();
        QObject::connect(line, &QLineEdit::textChanged, editor, [editor] { editor->m_touched = true; });
        if (typed.isEmpty() && model.columnSelectsOnEdit(col))
            line->selectAll();
        else
            line->setCursorPosition(static_cast<int>(line->text().size()));
        line->setAlignment(GridAlignmentFlags(model.alignment(row, col), false) & Qt::AlignHorizontal_Mask);
        editor->m_inner = line;
    }
    editor->m_inner->setFont(font);
    editor->layout()->addWidget(editor->m_inner);
    editor->setFocusProxy(editor->m_inner);
    editor->m_inner->installEventFilter(editor);
    return editor;
}

QString GridCellEditor::text() const {
    if (m_cleared)
        return QString();
    if (!m_touched)
        return m_original;
    if (auto *combo = qobject_cast<QComboBox *>(m_inner))
        return combo->currentText();
    if (auto *date = qobject_cast<QDateEdit *>(m_inner))
        return date->date().toString(kDateFormat);
    if (auto *line = qobject_cast<QLineEdit *>(m_inner))
        return line->text();
    return QString();
}

bool GridCellEditor::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_inner && !m_done) {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter: {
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
                return true;
            case Qt::Key_Delete:
                if (qobject_cast<QDateEdit *>(m_inner)) {
                    m_cleared = true;
                    m_done = true;
                    emit finished(true);
                    return true;
                }
                break;
            default: break;
            }
        } else if (event->type() == QEvent::FocusOut) {
            auto *date = qobject_cast<QDateEdit *>(m_inner);
            auto *combo = qobject_cast<QComboBox *>(m_inner);
            // The date and drop-down popups take the focus while they are open.
            const bool popupOpen = (date && date->calendarWidget() && date->calendarWidget()->isVisible()) ||
                                   (combo && combo->view() && combo->view()->isVisible());
            if (!popupOpen) {
                m_done = true;
                emit finished(true);
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
