/*
 * Watches a line edit for focus won by the mouse and turns the press that follows into a selection
 * of the whole text; other clicks pass through.
 */
#include "ui/wholetextentry.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>

namespace {

class WholeTextOnEntry : public QObject {
public:
    explicit WholeTextOnEntry(QLineEdit *box) : QObject(box), m_box(box) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched != m_box)
            return false;
        switch (event->type()) {
        case QEvent::FocusIn:
            m_entered = static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason;
            break;
        case QEvent::MouseButtonPress:
            if (m_entered) {
                // The box places its caret first; the selection then covers it.
                m_entered = false;
                // The press is delivered by hand and then swallowed, since a normal delivery after
                // selectAll would set the caret again and drop the selection.
                m_box->event(event);
                m_box->selectAll();
                return true;
            }
            break;
        case QEvent::FocusOut: m_entered = false; break;
        default: break;
        }
        return false;
    }

private:
    QLineEdit *m_box;
    bool m_entered = false;
};

} // namespace

void SelectWholeTextOnEntry(QLineEdit *box) { box->installEventFilter(new WholeTextOnEntry(box)); }
