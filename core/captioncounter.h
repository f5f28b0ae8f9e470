#pragma once

#include <QElapsedTimer>
#include <QString>
#include <cstdint>
#include <functional>

// A button's caption used as a running counter by the login form's
// maintenance tools: each step makes it the decimal text of its numeric
// value plus 1 ("复制数据" counts as 0). The count is kept as a number; the
// text goes to show at most once per interval, so a million steps do not
// repaint a million times, and at once when cleared or flushed.
class CaptionCounter {
public:
    using Show = std::function<void(const QString &caption)>;

    explicit CaptionCounter(const QString &caption = QString(), Show show = {}, int intervalMs = 100);

    void step();
    // The caption becomes empty text (numeric value 0).
    void clear();
    // Shows the caption now, if it changed since it was last shown.
    void flush();

    QString text() const;
    std::int64_t value() const { return m_value; }

private:
    void shown();

    QString m_original; // the caption before the first step, shown as it is
    bool m_stepped = false;
    std::int64_t m_value = 0;
    Show m_show;
    int m_interval;
    QElapsedTimer m_sinceShown;
    bool m_pending = false;
};
