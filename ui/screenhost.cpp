#include "ui/screenhost.h"

#include <map>

namespace {

ScreenHost *g_host = nullptr;

std::map<int, BuildStepHook> &stepHooks() {
    static std::map<int, BuildStepHook> hooks;
    return hooks;
}

std::map<DocNumberTarget, DocNumberShow> &docNumberTargets() {
    static std::map<DocNumberTarget, DocNumberShow> targets;
    return targets;
}

void showDocNumber(DocNumberTarget target, const QString &number) {
    const auto found = docNumberTargets().find(target);
    if (found == docNumberTargets().end())
        return;
    const DocNumberShow show = found->second;
    show(number);
}

} // namespace

QString BuildStepFrameName(int step) {
    static const char *const names[BuildStep::Count + 1] = {
        "",      "",      "",      "",      "",      "",      "FrmSR", "",      "FrmG0", "FrmDP",
        "FrmSZ", "FrmLB", "FrmYG", "FrmFL", "FrmSP", "FrmKH", "FrmGH", "FrmKQ", "FrmTJ", "FrmKC",
        "FrmCG", "FrmPD", "FrmRK", "FrmCK", "FrmPF", "FrmLS", "FrmSF", "FrmBG", "",
    };
    if (step < 1 || step > BuildStep::Count)
        return {};
    return QString::fromLatin1(names[step]);
}

ScreenHost *Host() { return g_host; }
void SetScreenHost(ScreenHost *host) { g_host = host; }

void RegisterBuildStep(int step, BuildStepHook hook) {
    if (step < 1 || step > BuildStep::Count || BuildStep::IsWindowsOwn(step))
        return;
    if (hook)
        stepHooks()[step] = std::move(hook);
    else
        stepHooks().erase(step);
}

BuildStepHook FindBuildStep(int step) {
    const auto found = stepHooks().find(step);
    return found == stepHooks().end() ? BuildStepHook() : found->second;
}

void InstallDocNumberTarget(DocNumberTarget target, DocNumberShow show) {
    if (show)
        docNumberTargets()[target] = std::move(show);
    else
        docNumberTargets().erase(target);
    SetDocNumberDisplay(showDocNumber);
}
