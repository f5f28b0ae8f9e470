#include "ui/screenhost.h"

#include "core/rights.h"
#include "core/vocabulary.h"
#include "ui/notice.h"

#include <map>
#include <vector>

namespace {

ScreenHost *g_host = nullptr;
std::uint64_t g_lastSerial = 0;
int g_inputBlocks = 0;

std::map<int, BuildStepHook> &stepHooks() {
    static std::map<int, BuildStepHook> hooks;
    return hooks;
}

struct Registration {
    ScreenId id;
    int buildStep;
    std::unique_ptr<ScreenSlot<Screen>> slot;
};

std::vector<Registration> &registrations() {
    static std::vector<Registration> all;
    return all;
}

Registration *findRegistration(ScreenId id) {
    for (Registration &r : registrations())
        if (r.id == id)
            return &r;
    return nullptr;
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

// ---- registration ----

void RegisterScreen(ScreenId id, int buildStep, ScreenFactory factory) {
    auto slot = std::make_unique<ScreenSlot<Screen>>(std::move(factory));
    if (Registration *r = findRegistration(id)) {
        r->buildStep = buildStep;
        r->slot = std::move(slot);
        return;
    }
    registrations().push_back({id, buildStep, std::move(slot)});
}

void UnregisterScreens() { registrations().clear(); }

bool IsScreenRegistered(ScreenId id) { return findRegistration(id) != nullptr; }

QList<ScreenId> ScreensOfBuildStep(int step) {
    QList<ScreenId> ids;
    for (const Registration &r : registrations())
        if (step > 0 && r.buildStep == step)
            ids.append(r.id);
    return ids;
}

// ---- the host ----

ScreenHost::ScreenHost() : m_serial(++g_lastSerial) {}

ScreenHost::~ScreenHost() {
    ReleaseScreens();
    if (g_host == this)
        g_host = nullptr;
}

void ScreenHost::ReleaseScreens() {
    for (Registration &r : registrations())
        if (r.slot->find(*this))
            r.slot->reset();
    m_active.reset();
}

Screen *ScreenHost::screen(ScreenId id) {
    Registration *r = findRegistration(id);
    return r ? &r->slot->get(*this) : nullptr;
}

Screen *ScreenHost::ActiveScreen() { return m_active ? screen(*m_active) : nullptr; }

void ScreenHost::OpenScreen(ScreenId id) {
    if (InputBlocked())
        return;
    HideScreens();
    // The one place a screen's opening names it in the mode words.
    SubMode.clear();
    EditMode.clear();
    CurrentScreen = ScreenTitleOf(id);
    m_active = id;
    Screen *opened = screen(id);
    if (!opened)
        return;
    const QString right = opened->viewRight();
    if (!right.isEmpty() && HasRight(right) <= 0) {
        ShowNotice(NoticeNoRight, NoViewRightNotice);
        return;
    }
    opened->open();
    ShowScreen(*opened);
    opened->opened();
}

ScreenHost *Host() { return g_host; }
void SetScreenHost(ScreenHost *host) { g_host = host; }

// ---- build steps ----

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

// ---- the input block ----

InputBlock::InputBlock() { ++g_inputBlocks; }
InputBlock::~InputBlock() { --g_inputBlocks; }
bool InputBlocked() { return g_inputBlocks > 0; }

// ---- document numbers ----

void InstallDocNumberTarget(DocNumberTarget target, DocNumberShow show) {
    if (show)
        docNumberTargets()[target] = std::move(show);
    else
        docNumberTargets().erase(target);
    SetDocNumberDisplay(showDocNumber);
}
