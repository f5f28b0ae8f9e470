/*
 * Keeps one sink for the whole program, built on first use, and passes each notice to its callback
 * if that one is set.
 */
#include "core/notices.h"

#include <utility>

namespace {

NoticeSink &sink() {
    static NoticeSink installed;
    return installed;
}

} // namespace

void SetNoticeSink(NoticeSink sink_) { sink() = std::move(sink_); }

const NoticeSink &InstalledNoticeSink() { return sink(); }

void ShowNotice(int kind, const QString &text) {
    if (sink().show)
        sink().show(kind, text);
}

void HideNotice(const QString &text) {
    if (sink().hide)
        sink().hide(text);
}
