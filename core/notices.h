#pragma once

#include <QString>
#include <functional>

// A notice: a short text the main window shows in its notice frame until a
// screen or report hides it. The window installs where notices go, as it
// installs where messages go, so that code below the widgets (the report
// engine among it) shows them through here.

// The notice kinds.
constexpr int NoticeNoRight = 2;
constexpr int NoticeNoData = 3;

// The notices of a missing right: any right, and the right to view a screen.
inline const QString NoRightNotice = QStringLiteral("您没有权限。若需要此功能，可让店领导开通。");
inline const QString NoViewRightNotice = QStringLiteral("您没有‘浏览’权限。若需要此功能，可让店领导开通‘浏览’权。");

struct NoticeSink {
    std::function<void(int kind, const QString &text)> show;
    std::function<void(const QString &text)> hide;
};
// Until a sink is installed, notices go nowhere.
void SetNoticeSink(NoticeSink sink);
// The sink installed (empty while none is).
const NoticeSink &InstalledNoticeSink();

// Beeps and shows the notice, replacing any shown notice; an empty text
// gives the kind's standard text.
void ShowNotice(int kind, const QString &text);
// Hides the notice while it shows that text (a later success makes it
// stale); another notice stays.
void HideNotice(const QString &text);
