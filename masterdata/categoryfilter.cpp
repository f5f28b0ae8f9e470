/*
 * Shows five lists of codes in a frame at the right of the screen area and reports what the user
 * has chosen in them. Placement is worked out first, then the lists are filled from the code
 * cache. A click on a major class or a colour group refills the list that depends on it, while
 * features are ticked one by one. The choice isn't stored separately: it is read back from the
 * active rows and the ticks when asked for. After a click the active screen is told, so that it
 * can fetch the new choice.
 */
#include "masterdata/categoryfilter.h"

#include "caches/codecache.h"
#include "core/gridsetup.h"
#include "core/numbers.h"
#include "core/optionindices.h"
#include "core/options.h"
#include "core/startupvalues.h"
#include "masterdata/codetypes.h"
#include "platform/twips.h"
#include "ui/gridview.h"
#include "ui/screenhost.h"

#include <QFrame>

namespace {

constexpr int ListRowHeight = 27;
const QColor UncoveredColour{192, 192, 192};

// Divided by 15, rounded to the nearest whole number, times 15.
int roundToPixels(double twips) { return static_cast<int>(RoundHalfEven(twips / 15.0)) * 15; }

std::int64_t codeTypeOf(CategoryList which) {
    switch (which) {
    case CategoryList::Majors: return CodeType::MajorClass;
    case CategoryList::Minors: return CodeType::MinorClass;
    case CategoryList::ColourGroups: return CodeType::ModelGroup;
    case CategoryList::Colours: return CodeType::Model;
    case CategoryList::Features: return CodeType::Feature;
    }
    return 0;
}

bool isColourList(CategoryList which) { return which == CategoryList::ColourGroups || which == CategoryList::Colours; }

// A feature's tick is its row's state; its name's back colour shows it.
bool featureTicked(const GridModel &features, int row) { return features.rowState(row) != 0; }

// Ticks have to be set through here: choice() reads the row state while the user sees the colour,
// and the two would drift apart if one were set alone.
void tickFeature(GridModel &features, int row, bool on) {
    features.setRowState(row, on ? 1 : 0);
    features.setBackColour(row, CategoryListColumn::Name, on ? PanelColour : WhiteColour);
}

bool useModel() { return CurrentOptions().checked(OptionCheck::UseModel); }

QRect pixels(const QRect &twips) { return TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()); }

} // namespace

CategoryFilterGeometry Place_FrmFL(int rightBorderLeft, int top, int toolbarTop, bool useModel) {
    CategoryFilterGeometry g;
    g.frame = QRect(rightBorderLeft - CategoryFilterWidth, top, CategoryFilterWidth, toolbarTop - top);
    g.coloursShown = useModel;
    const int w = g.frame.width();
    const int h = g.frame.height();
    auto &lists = g.lists;
    QRect &majors = lists[static_cast<std::size_t>(CategoryList::Majors)];
    QRect &minors = lists[static_cast<std::size_t>(CategoryList::Minors)];
    QRect &groups = lists[static_cast<std::size_t>(CategoryList::ColourGroups)];
    QRect &colours = lists[static_cast<std::size_t>(CategoryList::Colours)];
    QRect &features = lists[static_cast<std::size_t>(CategoryList::Features)];
    // Widths are twips in steps of 15. For a frame 6000 wide a third is 2000 / 15 = 133.3, so 133
    // × 15 = 1995; minors then start at 1980 and features run from 3960 to 6015. Neighbours
    // overlap by 15 and the outer edges lie 15 beyond the frame.
    const int third = roundToPixels(w / 3.0);
    // With useModel on, a frame 3000 high puts majors at −15 to 1515 and groups at 1500 to 3015.
    // With it off, majors run the full height and the two colour lists are left a strip 15 high,
    // which fill() hides.
    majors = QRect(0, -15, third, useModel ? roundToPixels(h / 2.0) + 30 : h + 30);
    minors = QRect(majors.width() - 15, -15, majors.width(), majors.height());
    const int groupsTop = majors.y() + majors.height() - 15;
    groups = QRect(0, groupsTop, majors.width(), h - groupsTop + 15);
    colours = QRect(minors.x(), groups.y(), minors.width(), groups.height());
    const int featuresLeft = minors.x() + minors.width() - 15;
    features = QRect(featuresLeft, -15, w - featuresLeft + 15, h + 30);
    return g;
}

QString CategoryListLayout(CategoryList which, const QString &modelCaption) {
    switch (which) {
    case CategoryList::Majors: return QStringLiteral("| C0000 Arr | C0000 K1 | L0001 大类 ");
    case CategoryList::Minors: return QStringLiteral("| C0000 Arr | C0000 K1 | L0001 小类 ");
    case CategoryList::ColourGroups: return QStringLiteral("| C0000 Arr | C0000 | L0000 ") + modelCaption + QStringLiteral("(组)");
    case CategoryList::Colours: return QStringLiteral("| C0000 Arr | C0000 K1 | L0001 ") + modelCaption;
    case CategoryList::Features: return QStringLiteral("| C0000 Arr | C0000 K1 | L0001 特 征 ");
    }
    return QString();
}

void CategoryLists::fill(CategoryList which, std::int64_t groupKey) {
    GridModel &grid = list(which);
    grid.setRedraw(false);
    // Back to the heading row, so that the entries added below don't follow those of the previous
    // fill.
    grid.setRows(1);
    grid.setGeometry(pixels(m_geometry.lists[static_cast<std::size_t>(which)]));
    InitGrid(CategoryListLayout(which, Startup().ModelCaption), grid, ListRowHeight, true, false, false);
    grid.setBackgroundColour(UncoveredColour);
    grid.setReadOnly(true);
    if (which == CategoryList::Features)
        grid.setSelectionMode(GridSelectionMode::None);
    const std::int64_t type = codeTypeOf(which);
    const CodeCache &codes = Codes();
    for (int i = 1; i <= codes.count(); ++i) {
        const CodeCacheEntry &e = codes[i];
        if (e.Z0 != type || e.KD <= 0 || e.TY != 0)
            continue;
        // A group key of 0 means no narrowing. Minor classes are matched by N1 against the major
        // class's key, colours by N2 against the colour group's key; the other lists ignore the
        // group key.
        if (groupKey != 0 && which == CategoryList::Minors && e.N1 != groupKey)
            continue;
        if (groupKey != 0 && which == CategoryList::Colours && e.N2 != groupKey)
            continue;
        // The fields are the cache index, the key and the name. The blank put before the name is
        // why choice() trims it for features.
        grid.addItem(NumberText(i) + u'\t' + NumberText(e.K1) + QStringLiteral("\t ") + e.S1);
    }
    // Nothing is chosen after a fill.
    grid.setActiveCell(0, 1);
    grid.setRedraw(true);
    grid.refresh();
    // Visibility is set again on each fill of a colour list, so a refill after a click can't bring
    // up a list that the geometry keeps hidden.
    if (isColourList(which))
        grid.setVisible(m_geometry.coloursShown);
}

void CategoryLists::fillAll() {
    Fill_GridDL();
    Fill_GridXL(0);
    Fill_GridYS();
    Fill_GridDS(0);
    Fill_GridTZ();
}

void CategoryLists::Fill_GridDL() { fill(CategoryList::Majors, 0); }
void CategoryLists::Fill_GridXL(std::int64_t majorClass) { fill(CategoryList::Minors, majorClass); }
void CategoryLists::Fill_GridYS() { fill(CategoryList::ColourGroups, 0); }
void CategoryLists::Fill_GridDS(std::int64_t colourGroup) { fill(CategoryList::Colours, colourGroup); }
void CategoryLists::Fill_GridTZ() { fill(CategoryList::Features, 0); }

void CategoryLists::selectRow(CategoryList which, int r) {
    GridModel &grid = list(which);
    // A row outside the grid is ignored and the active cell stays where it was. Row 0 is accepted,
    // as it stands for no choice.
    if (r < 0 || r > grid.rows() - 1)
        return;
    grid.setRedraw(false);
    grid.setActiveCell(r, 1);
    grid.setRedraw(true);
    grid.refresh();
}

void CategoryLists::click(CategoryList which, int pointerRow) {
    GridModel &grid = list(which);
    // The key comes from the active row, not from the pointer's. The pointer row just tells a
    // heading click from one on an entry, so the grid must have moved its active cell before this
    // runs.
    const auto chosenKey = [&grid] { return ValWhole(grid.text(grid.activeRow(), CategoryListColumn::Key)); };
    switch (which) {
    case CategoryList::Majors:
        if (pointerRow != 0) {
            // Refilling puts the minor classes back on row 0, so an earlier choice there ends when
            // a major class is clicked.
            Fill_GridXL(chosenKey());
        } else {
            selectRow(which, 0);
            Fill_GridXL(0);
        }
        return;
    case CategoryList::ColourGroups:
        if (pointerRow != 0) {
            Fill_GridDS(chosenKey());
        } else {
            selectRow(which, 0);
            Fill_GridDS(0);
        }
        return;
    case CategoryList::Minors:
    case CategoryList::Colours:
        if (pointerRow == 0)
            selectRow(which, 0);
        return;
    case CategoryList::Features: {
        grid.setRedraw(false);
        // A pointer row above 0 flips the tick of the active row; 0 or below clears the ticks of
        // the whole list.
        if (pointerRow > 0) {
            const int row = grid.activeRow();
            if (row >= 1 && row < grid.rows())
                tickFeature(grid, row, !featureTicked(grid, row));
        } else {
            for (int row = 1; row < grid.rows(); ++row)
                tickFeature(grid, row, false);
        }
        grid.setRedraw(true);
        grid.refresh();
        return;
    }
    }
}

CategoryChoice CategoryLists::choice() const {
    const auto keyText = [this](CategoryList which) {
        const GridModel &grid = list(which);
        return grid.text(grid.activeRow(), CategoryListColumn::Key);
    };
    CategoryChoice c;
    c.majorClass = ValWhole(keyText(CategoryList::Majors));
    c.minorClass = ValWhole(keyText(CategoryList::Minors));
    // The group's key stays text, while the other keys become whole numbers.
    c.colourGroup = keyText(CategoryList::ColourGroups);
    c.colour = ValWhole(keyText(CategoryList::Colours));
    const GridModel &features = list(CategoryList::Features);
    for (int r = 1; r < features.rows(); ++r)
        if (featureTicked(features, r))
            c.features.append({ValWhole(features.text(r, CategoryListColumn::Key)),
                               features.text(r, CategoryListColumn::Name).trimmed()});
    return c;
}

// ---- the frame on the main window ----

CategoryFilter::CategoryFilter(ScreenHost &host) : m_host(host), m_frame(host.NewScreenFrame(QStringLiteral("FrmFL"))) {
    // Indexed by the enum's value, so the names must stay in the order of CategoryList.
    static const char *const names[CategoryListCount] = {"GridDL", "GridXL", "GridYS", "GridDS", "GridTZ"};
    for (int i = 0; i < CategoryListCount; ++i) {
        const auto which = static_cast<CategoryList>(i);
        auto *view = new GridView(m_frame);
        view->setObjectName(QString::fromLatin1(names[i]));
        view->setModel(&m_lists.list(which));
        m_views[static_cast<std::size_t>(i)] = view;
        QObject::connect(view, &GridView::click, view, [this, which](int row, int) {
            if (InputBlocked())
                return;
            m_lists.click(which, row);
            // The lists are brought up to date first, so a screen that reads the choice from this
            // call sees the new one. Without a host, or with a screen that isn't CategoryFiltered,
            // nobody is told.
            if (auto *screen = dynamic_cast<CategoryFiltered *>(Host() ? Host()->ActiveScreen() : nullptr))
                screen->categoryFilterChanged();
        });
    }
}

CategoryFilter &CategoryFilter::of(ScreenHost &host) {
    static ScreenSlot<CategoryFilter> slot;
    return slot.get(host);
}

void CategoryFilter::Init_FrmFL() {
    const QRect area = m_host.ScreenArea();
    // The screen area is in pixels and the placement in twips. The frame ends at the area's right
    // edge and spans its height.
    const CategoryFilterGeometry g =
        Place_FrmFL(PixelsToTwips(area.x() + area.width()), PixelsToTwips(area.y()),
                    PixelsToTwips(area.y() + area.height()), useModel());
    m_frame->setGeometry(pixels(g.frame));
    // The geometry must be stored before the fill, which takes each list's rectangle and the
    // colour lists' visibility from it. Filling again also drops the user's choices, and the
    // active screen isn't told of that here.
    m_lists.place(g);
    m_lists.fillAll();
}

void Init_FrmFL() {
    if (ScreenHost *host = Host())
        CategoryFilter::of(*host).Init_FrmFL();
}
