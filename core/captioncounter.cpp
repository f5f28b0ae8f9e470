/*
 * Counts steps from a caption's number and passes the text to a callback, holding back steps that
 * follow the last showing too closely.
 */
#include "core/captioncounter.h"

#include "core/numbers.h"

CaptionCounter::CaptionCounter(const QString &caption, Show show, int intervalMs)
    : m_original(caption), m_value(ValWhole(caption)), m_show(std::move(show)), m_interval(intervalMs) {
    m_sinceShown.start();
}

QString CaptionCounter::text() const { return m_stepped ? NumberText(m_value) : m_original; }

void CaptionCounter::step() {
    ++m_value;
    m_stepped = true;
    m_pending = true;
    // No timer shows a held-back step: it waits for a later step, clear or flush, so a run ends
    // with flush.
    if (m_show && m_sinceShown.elapsed() >= m_interval)
        shown();
}

void CaptionCounter::clear() {
    m_original.clear();
    m_stepped = false;
    m_value = 0;
    m_pending = true;
    flush();
}

void CaptionCounter::flush() {
    if (m_pending && m_show)
        shown();
}

void CaptionCounter::shown() {
    m_pending = false;
    m_sinceShown.restart();
    m_show(text());
}
