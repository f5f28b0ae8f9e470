#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

// Windows under test are tested as the program shows them: exposed and laid
// out, with every pending resize and layout request run, before a test acts
// on them. A fault that shows only once Qt lays a window out (a view that
// resizes itself for ever, a grid wider than its dialog) then fails here.

namespace shown_window_detail {

inline bool exposed(QWidget &window) {
    QWindow *handle = window.windowHandle();
    return window.isVisible() && handle && handle->isExposed();
}

// Runs the posted events (layout requests, deferred resizes) until none is
// left, then lets timers of zero delay run once.
inline void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

} // namespace shown_window_detail

// Waits until the shown window is exposed and laid out; false when it
// never is within the time.
inline bool WaitUntilLaidOut(QWidget &widget, int timeoutMs = 5000) {
    QWidget &window = *widget.window();
    if (!window.isVisible())
        return false;
    if (!shown_window_detail::exposed(window) && !QTest::qWaitForWindowExposed(&window, timeoutMs))
        return false;
    shown_window_detail::settle();
    return shown_window_detail::exposed(window);
}

// Shows the window (a widget: its window) as the program does and waits
// until it is exposed and laid out.
inline bool ShowLaidOut(QWidget &widget, int timeoutMs = 5000) {
    widget.window()->show();
    return WaitUntilLaidOut(widget, timeoutMs);
}

// Answers the next modal dialog of a type from inside its own event loop,
// once it is exposed and laid out: the step runs as the user would act on
// the dialog shown. Made before the call that opens the dialog; destroying
// it stops waiting. A dialog that does not show within the time is a test
// failure, and the wait ends.
class ModalAnswer {
public:
    template <typename Dialog>
    static ModalAnswer when(std::function<void(Dialog &)> step, int timeoutMs = 10000) {
        ModalAnswer answer;
        auto state = answer.m_state;
        state->timer = new QTimer(qApp);
        state->timer->setInterval(5);
        state->clock.start();
        QObject::connect(state->timer, &QTimer::timeout, state->timer, [state, step, timeoutMs] {
            // (a cast that works for dialogs without their own meta-object too)
            auto *dialog = dynamic_cast<Dialog *>(QApplication::activeModalWidget());
            if (!dialog || !shown_window_detail::exposed(*dialog)) {
                if (state->clock.elapsed() > timeoutMs) {
                    state->stop();
                    ADD_FAILURE() << "no " << Dialog::staticMetaObject.className() << " showed within " << timeoutMs
                                  << " ms";
                }
                return;
            }
            state->stop();
            // Inside the dialog's own loop: its layout and resizes run first.
            shown_window_detail::settle();
            if (dialog != QApplication::activeModalWidget() || !dialog->isVisible()) {
                ADD_FAILURE() << Dialog::staticMetaObject.className() << " closed while it was laid out";
                return;
            }
            state->answered = true;
            step(*dialog);
        });
        state->timer->start();
        return answer;
    }

    ModalAnswer(ModalAnswer &&) = default;
    ModalAnswer &operator=(ModalAnswer &&) = default;
    ~ModalAnswer() {
        if (m_state)
            m_state->stop();
    }

    // The dialog showed and the step ran.
    bool answered() const { return m_state && m_state->answered; }

private:
    struct State {
        QPointer<QTimer> timer;
        QElapsedTimer clock;
        bool answered = false;
        void stop() {
            if (timer) {
                timer->stop();
                timer->deleteLater();
                timer = nullptr;
            }
        }
    };
    ModalAnswer() : m_state(std::make_shared<State>()) {}
    std::shared_ptr<State> m_state;
};

// The usual form: `auto answer = AnswerModal<Frm9>([](Frm9 &d) { ... });`
template <typename Dialog>
[[nodiscard]] ModalAnswer AnswerModal(std::function<void(Dialog &)> step, int timeoutMs = 10000) {
    return ModalAnswer::when<Dialog>(std::move(step), timeoutMs);
}
