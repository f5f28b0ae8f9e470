#pragma once

#include "core/toolbarbuttons.h"
#include "core/vocabulary.h"
#include "ui/screencommands.h"
#include "ui/toolbarplan.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class GridModel;
class QFrame;
class ScreenHost;

// The search bar's toggle: scanning barcodes or searching the lines.
enum class SearchMode { Search, Scan };

// What Enter in the search box did on the open screen; the bar then
// empties its box or leaves the code in it, selected.
enum class SearchEnter {
    Ignored,  // the screen takes no codes: the box stays as it is
    Done,     // a line was added or counted, or the code was empty
    NotFound, // nothing was added: the code stays, selected for the next try
};

inline const QString ProductNotFoundText = QStringLiteral("||商品没有找到");
// Enter on a screen without line entry: an empty code is hinted at as not
// found, any other finds no line to add to.
SearchEnter EnterCodeWithoutLines(const QString &code);

// How a screen uses the main window's search bar.
enum class SearchBarUse {
    None,        // the bar is left as it is
    List,        // the lists: the search picture, the list width; the box filters as typed
    Scan,        // documents and special prices: the toggle switches scanning and searching
    Report,      // histories and rankings: the search picture, the list width, shown
    AtEntryGrid, // the code tables: beside the entry grid while a type is chosen
};

// One screen of the main window: a side-bar screen, the report page or a
// report. It owns its frames, views, models and the logic behind them; the
// side bar, the toolbar and the search bar ask the open screen and never
// which screen it is.
class Screen {
public:
    explicit Screen(ScreenId id) : m_id(id) {}
    virtual ~Screen() = default;
    Screen(const Screen &) = delete;
    Screen &operator=(const Screen &) = delete;

    ScreenId id() const { return m_id; }
    const QString &title() const { return ScreenTitleOf(m_id); }

    // Its build step: lays the screen out in the window; the first build
    // (the window not yet shown) fills it too.
    virtual void build(ScreenHost &host, bool firstBuild) {}

    // Opening. The view right is asked first ("" for none); open() runs
    // before the frames show, opened() after.
    virtual QString viewRight() const { return {}; }
    virtual void open() {}
    virtual void opened() {}
    virtual QList<QFrame *> frames() const { return {}; }
    virtual bool showsToolbar() const { return true; }

    // The search bar.
    virtual SearchBarUse searchBarUse() const { return SearchBarUse::None; }
    virtual bool searchBarShownWithFrames() const { return false; }
    // AtEntryGrid: the left of the grid the bar stands beside, in pixels of
    // the main window; none while no type is chosen.
    virtual std::optional<int> searchBarLeft() const { return std::nullopt; }
    // A change of the box's text while the bar filters (the window shown,
    // the bar shown and armed); default: no filter.
    virtual void searchTextChanged(const QString &text, SearchMode mode) {}
    // Enter in the box with barcode scanning on; the box is disabled while
    // it runs.
    virtual SearchEnter searchEntered(const QString &text, SearchMode mode) { return EnterCodeWithoutLines(text); }
    // The box's text and the toggle's mode as they stand: the bar tells
    // every change, also those that run no filter (the box emptied by
    // code), so that a screen's later refills read what the box shows.
    void keepSearch(const QString &text, SearchMode mode) {
        m_searchText = text;
        m_searchMode = mode;
    }
    const QString &searchText() const { return m_searchText; }
    SearchMode searchMode() const { return m_searchMode; }
    // A press on the bar's picture brings back the text kept for pasting.
    virtual bool pastesKeptSearchText() const { return false; }
    // Scan mode shows every line of the document again.
    virtual void showAllLines() {}

    // The toolbar. The plan may update the screen's filter first (a layout
    // that always shows this month).
    virtual ToolbarPlan toolbarPlan() { return std::monostate{}; }
    virtual ReportFilter *filter() { return nullptr; }
    // The filter was changed by the toolbar (a date, a preset, a pick).
    virtual void filterChanged(bool rerun) {}
    // A toolbar command; false when the screen has none for the button and
    // the toolbar's shared command runs instead.
    virtual bool run(ToolbarButton button) { return false; }
    virtual std::vector<SortRow> sortRows() const { return {}; }
    virtual GridModel *sortGrid(SortGrid grid) { return nullptr; }
    virtual void sortByOwnRule(int column) {}
    virtual std::optional<FilterPicker> filterPicker(FilterButton button) const { return std::nullopt; }

    // Laid out again after the window was maximised or restored, while it
    // is the open screen.
    virtual void relayout() {}

private:
    ScreenId m_id;
    QString m_searchText;
    SearchMode m_searchMode = SearchMode::Search;
};

// Registration. Each subsystem registers its screens when it is wired in:
// the screen is made once per main window, on its build step or when first
// asked for, and made again for a new window.
using ScreenFactory = std::function<std::unique_ptr<Screen>(ScreenHost &host)>;
void RegisterScreen(ScreenId id, int buildStep, ScreenFactory factory);
template <typename T> void RegisterScreen(ScreenId id, int buildStep) {
    RegisterScreen(id, buildStep, [](ScreenHost &host) { return std::make_unique<T>(host); });
}
// Takes every registration away and drops the screens made (tests).
void UnregisterScreens();
bool IsScreenRegistered(ScreenId id);
// The screens registered for a build step, in their order.
QList<ScreenId> ScreensOfBuildStep(int step);

// What every slot of a window's objects shares: the window that goes takes
// its objects with it, the last made first, the reverse of their making
// (ScreenHost::ReleaseScreens), so no object outlives what it was made on
// and none is left for the program's exit to destroy after the window.
class ScreenSlotBase {
public:
    ScreenSlotBase();
    virtual ~ScreenSlotBase();
    ScreenSlotBase(const ScreenSlotBase &) = delete;
    ScreenSlotBase &operator=(const ScreenSlotBase &) = delete;

    virtual void reset() = 0;
    // The window it holds an object of (ScreenHost::serial()); 0 for none.
    std::uint64_t serial() const { return m_serial; }
    // When its object was made, counted over every slot.
    std::uint64_t made() const { return m_made; }

protected:
    void madeFor(std::uint64_t serial);
    std::uint64_t m_serial = 0;
    std::uint64_t m_made = 0;
};

// Drops the objects every slot holds for the window, the last made first.
void ReleaseScreenSlots(std::uint64_t serial);

// A screen of one main window, made once for it and made again for a new
// window. The registry keeps one per screen; a subsystem may keep its own
// for an object that lives with the window.
template <typename T> class ScreenSlot : public ScreenSlotBase {
public:
    using Factory = std::function<std::unique_ptr<T>(ScreenHost &host)>;
    explicit ScreenSlot(Factory factory = {}) : m_factory(std::move(factory)) {}
    ~ScreenSlot() override { reset(); }

    T &get(ScreenHost &host);
    T *find(const ScreenHost &host) const;
    void reset() override {
        // Taken out first: a destructor that asks the slot again finds none.
        std::unique_ptr<T> object = std::move(m_object);
        m_serial = 0;
        m_made = 0;
        object.reset();
    }

private:
    Factory m_factory;
    std::unique_ptr<T> m_object;
};

// While one lives the toolbar, the side bar, the screens' commands and the
// window's close do nothing; the progress display still paints. Saves and
// long runs hold one.
class InputBlock {
public:
    InputBlock();
    ~InputBlock();
    InputBlock(const InputBlock &) = delete;
    InputBlock &operator=(const InputBlock &) = delete;
};
bool InputBlocked();

// The screen of that id, on the main window, as the subsystem's own type;
// null before the window exists or when it is of another type.
template <typename T> T *ScreenOf(ScreenId id);
