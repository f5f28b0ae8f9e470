#pragma once

// Refuses a second start of a long operation (a save, an export, an
// import) while the first still runs: it lets window events through, so
// its own command can be clicked again meanwhile. The flag belongs to the
// owner of the operation (the screen's logic), one per operation.
//
//     ReentryGuard guard(m_saving);
//     if (!guard.entered())
//         return; // refused without a message
class ReentryGuard {
public:
    explicit ReentryGuard(bool &running) : m_running(running), m_entered(!running) { running = true; }
    ~ReentryGuard() {
        if (m_entered)
            m_running = false;
    }
    ReentryGuard(const ReentryGuard &) = delete;
    ReentryGuard &operator=(const ReentryGuard &) = delete;

    bool entered() const { return m_entered; }

private:
    bool &m_running;
    bool m_entered;
};
