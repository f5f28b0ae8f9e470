/*
 * Keeps the process-wide registries of screens, build-step hooks, document-number displays and
 * object slots, and the host that opens screens for one main window. A screen is reached through
 * its slot, which is stamped with a host's serial and a making number, so a closing host drops its
 * own objects and in the right order. OpenScreen hides what is showing, checks the view right and
 * only then shows the new screen. The progress code looks up the current host, set by
 * SetScreenHost, and does nothing when there is none.
 */
#include "ui/screenhost.h"

#include "core/rights.h"
#include "core/vocabulary.h"
#include "reportengine/reportrunwindow.h"
#include "ui/notice.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <map>
#include <vector>

namespace {

ScreenHost *g_host = nullptr;
// Raised before use, so the first host gets 1 and 0 stays free to mean no window.
std::uint64_t g_lastSerial = 0;
// A count, not a flag: with two blocks alive, the end of the inner one leaves input blocked.
int g_inputBlocks = 0;

// The registries live as long as the process: a screen or hook that goes
// at the program's exit never reaches one already destroyed.
std::map<int, BuildStepHook> &stepHooks() {
    static auto *hooks = new std::map<int, BuildStepHook>;
    return *hooks;
}

struct Registration {
    ScreenId id;
    int buildStep;
    // Held by pointer because the slot cannot be moved and screenSlots() keeps its address; when
    // the vector grows, only the pointer moves.
    std::unique_ptr<ScreenSlot<Screen>> slot;
};

std::vector<Registration> &registrations() {
    static auto *all = new std::vector<Registration>;
    return *all;
}

std::vector<ScreenSlotBase *> &screenSlots() {
    static auto *made = new std::vector<ScreenSlotBase *>;
    return *made;
}

std::uint64_t g_lastMade = 0;

// The result points into the vector, so it holds only until the next registration or clearing.
Registration *findRegistration(ScreenId id) {
    for (Registration &r : registrations())
        if (r.id == id)
            return &r;
    return nullptr;
}

std::map<DocNumberTarget, DocNumberShow> &docNumberTargets() {
    static auto *targets = new std::map<DocNumberTarget, DocNumberShow>;
    return *targets;
}

void showDocNumber(DocNumberTarget target, const QString &number) {
    const auto found = docNumberTargets().find(target);
    if (found == docNumberTargets().end())
        return;
    // Copied before the call, so a display function that replaces or removes its own entry is not
    // destroyed while it runs.
    const DocNumberShow show = found->second;
    show(number);
}

} // namespace

// ---- the slots of a window's objects ----

ScreenSlotBase::ScreenSlotBase() { screenSlots().push_back(this); }

ScreenSlotBase::~ScreenSlotBase() { std::erase(screenSlots(), this); }

void ScreenSlotBase::madeFor(std::uint64_t serial) {
    m_serial = serial;
    // Counted over all slots and from 1, which gives one order of making; 0 marks a slot without
    // an object.
    m_made = ++g_lastMade;
}

void ReleaseScreenSlots(std::uint64_t serial) {
    // One at a time, the last made first; a destructor may release or make
    // slots meanwhile, so the list is looked at again after each.
    for (;;) {
        ScreenSlotBase *last = nullptr;
        for (ScreenSlotBase *slot : screenSlots())
            if (slot->serial() == serial && slot->made() > 0 && (!last || slot->made() > last->made()))
                last = slot;
        if (!last)
            return;
        // reset() zeroes the slot's serial and number, so the next pass no longer finds it and the
        // loop ends. Slots numbered 3, 7 and 5 go as 7, 5, 3.
        last->reset();
    }
}

// ---- registration ----

void RegisterScreen(ScreenId id, int buildStep, ScreenFactory factory) {
    auto slot = std::make_unique<ScreenSlot<Screen>>(std::move(factory));
    if (Registration *r = findRegistration(id)) {
        r->buildStep = buildStep;
        // Registering an id again destroys its old slot with any screen in it, but keeps its place
        // in the order.
        r->slot = std::move(slot);
        return;
    }
    registrations().push_back({id, buildStep, std::move(slot)});
}

void UnregisterScreens() { registrations().clear(); }

bool IsScreenRegistered(ScreenId id) { return findRegistration(id) != nullptr; }

QList<ScreenId> ScreensOfBuildStep(int step) {
    QList<ScreenId> ids;
    // A step of 0 or less gives an empty list, even if a screen is registered with that number.
    for (const Registration &r : registrations())
        if (step > 0 && r.buildStep == step)
            ids.append(r.id);
    return ids;
}

// ---- the host ----

ScreenHost::ScreenHost() : m_serial(++g_lastSerial) {
    // A report's run holds the input and shows its progress on the host
    // that is current when it runs; the progress goes from that host only.
    SetReportRunWindow({[] { return std::shared_ptr<void>(std::make_shared<InputBlock>()); },
                        [](std::function<void()> cancel) -> std::function<void()> {
                            ScreenHost *host = Host();
                            if (!host)
                                return {};
                            host->ShowCancellableProgress(cancel);
                            return [host] {
                                // The pointer is compared before it is followed: a host destroyed
                                // during the run has cleared g_host and no longer matches.
                                if (Host() == host)
                                    host->HideCancellableProgress();
                            };
                        }});
}

ScreenHost::~ScreenHost() {
    // Runs while this is still the current host, so screens being destroyed can still reach it
    // through Host().
    ReleaseScreens();
    if (g_host == this)
        g_host = nullptr;
}

void ScreenHost::ReleaseScreens() {
    // Cleared first, so ActiveScreen answers null during the release instead of asking a slot to
    // make the screen again.
    m_active.reset();
    ReleaseScreenSlots(m_serial);
}

// Null for an unregistered id. For a registered one the call may build the screen, so it is more
// than a lookup.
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
    // Set before the screen is made or its right checked, so the id stays active even when the
    // right is missing and nothing is shown.
    m_active = id;
    Screen *opened = screen(id);
    if (!opened)
        return;
    const QString right = opened->viewRight();
    // By now the former screen is hidden, so a refusal leaves the window without an open screen's
    // frames.
    if (!right.isEmpty() && HasRight(right) <= 0) {
        ShowNotice(NoticeNoRight, NoViewRightNotice);
        return;
    }
    opened->open();
    ShowScreen(*opened);
    opened->opened();
}

namespace {

// Esc anywhere in the program cancels the run while its progress shows.
class EscapeCancels : public QObject {
public:
    explicit EscapeCancels(std::function<void()> cancel) : m_cancel(std::move(cancel)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            if (m_cancel)
                m_cancel();
            // Esc is swallowed even without a cancel function; other events go on to their
            // targets.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_cancel;
};

constexpr int CancelWidth = 60;
const char *const CancelButtonName = "CmdPBCancel";

} // namespace

void ScreenHost::ShowCancellableProgress(const std::function<void()> &cancel) {
    QFrame *frame = FrmPB();
    QProgressBar *bar = PB1();
    if (!frame || !bar)
        return;
    // Found by its object name, so later runs reuse the button made by the first.
    auto *button = frame->findChild<QPushButton *>(QLatin1String(CancelButtonName));
    if (!button) {
        button = new QPushButton(QStringLiteral("取消"), frame);
        button->setObjectName(QLatin1String(CancelButtonName));
        button->setFocusPolicy(Qt::NoFocus);
    }
    // Without this a second run's click would also call the first run's cancel.
    QObject::disconnect(button, &QPushButton::clicked, nullptr, nullptr);
    QObject::connect(button, &QPushButton::clicked, button, [cancel] {
        if (cancel)
            cancel();
    });
    const QRect before = frame->geometry();
    // Kept on the frame so HideCancellableProgress can put it back.
    frame->setProperty("orlPlaceBefore", before);
    // A bar 200 wide gives a frame of 264: the bar, a gap of 4 and the button of 60, which starts
    // at 204. The height is at least 24.
    frame->setGeometry(before.x(), before.y(), bar->width() + CancelWidth + 4, std::max(bar->height(), 24));
    bar->move(0, 0);
    bar->setRange(0, 0); // running, no end known
    button->setGeometry(bar->width() + 4, 0, CancelWidth, std::max(bar->height(), 24));
    button->show();
    auto *escape = new EscapeCancels(cancel);
    escape->setObjectName(QStringLiteral("EscapeCancels"));
    // The frame owns the filter, so it goes with the frame if the progress is never hidden; its
    // object name is how the hiding finds it.
    escape->setParent(frame);
    qApp->installEventFilter(escape);
    frame->show();
    frame->raise();
}

void ScreenHost::HideCancellableProgress() {
    QFrame *frame = FrmPB();
    if (!frame)
        return;
    for (QObject *escape : frame->findChildren<QObject *>(QStringLiteral("EscapeCancels"), Qt::FindDirectChildrenOnly)) {
        qApp->removeEventFilter(escape);
        // Deleted later, because cancelling may lead here from inside the filter's own
        // eventFilter.
        escape->deleteLater();
        // The name is cleared so that another hide, before the deletion happens, does not pick it
        // up again.
        escape->setObjectName(QString());
    }
    if (auto *button = frame->findChild<QPushButton *>(QLatin1String(CancelButtonName)))
        button->hide();
    // Ends the busy display, which Qt shows for a range of 0 to 0.
    if (QProgressBar *bar = PB1())
        bar->setRange(0, 100);
    const QVariant before = frame->property("orlPlaceBefore");
    if (before.isValid())
        frame->setGeometry(before.toRect());
    frame->hide();
}

ScreenHost *Host() { return g_host; }
void SetScreenHost(ScreenHost *host) { g_host = host; }

// ---- build steps ----

void RegisterBuildStep(int step, BuildStepHook hook) {
    // Steps outside 1 to Count, and those the window does itself, are ignored without a report.
    if (step < 1 || step > BuildStep::Count || BuildStep::IsWindowsOwn(step))
        return;
    if (hook)
        stepHooks()[step] = std::move(hook);
    else
        stepHooks().erase(step);
}

// Returns a copy, empty when the step has no hook, so the caller must test it before calling.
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
    // One function serves every target by looking it up at each call, so setting it again does no
    // harm.
    SetDocNumberDisplay(showDocNumber);
}

HostProgress::HostProgress(int maximum, int value) {
    ScreenHost *host = Host();
    if (!host || !host->FrmPB() || !host->PB1())
        return;
    host->PB1()->setRange(0, std::max(maximum, 0));
    // The range is set first because the clamp reads it back: a maximum of 10 with a value of 15
    // starts at 10.
    host->PB1()->setValue(std::clamp(value, 0, host->PB1()->maximum()));
    host->FrmPB()->raise();
    host->FrmPB()->show();
    // Lets the frame paint although the caller has not returned to the event loop. Input is
    // delivered too, which is why long runs hold an InputBlock.
    QCoreApplication::processEvents();
}

void HostProgress::step(int value) {
    // Looked up afresh each time, since the events processed between steps may have changed the
    // host.
    ScreenHost *host = Host();
    if (!host || !host->PB1())
        return;
    // A step past the end is left out.
    if (value <= host->PB1()->maximum())
        host->PB1()->setValue(std::max(value, 0));
    // Runs for a skipped step too, so the window keeps painting.
    QCoreApplication::processEvents();
}

HostProgress::~HostProgress() {
    ScreenHost *host = Host();
    if (!host || !host->FrmPB() || !host->PB1())
        return;
    // Filled to the end before hiding, even if the last steps were left out.
    host->PB1()->setValue(host->PB1()->maximum());
    host->FrmPB()->hide();
}
