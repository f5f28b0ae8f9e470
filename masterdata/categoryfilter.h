#pragma once

#include "platform/gridmodel.h"

#include <QFrame>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <array>
#include <cstdint>

class GridView;
class ScreenHost;

// The category filter frame FrmFL at the right edge of the window, beside
// the product list and the special-price list: five read-only lists from
// the code table. The major classes, minor classes, colour groups and
// colours hold one choice each in their active row (the header row: none);
// the features are ticked by the back colour of their name cell. Every
// click re-runs the open list's filter, which reads the choices here.

namespace CategoryListColumn {
constexpr int CacheIndex = 1;
constexpr int Key = 2; // what the filters read
constexpr int Name = 3;
} // namespace CategoryListColumn

enum class CategoryList {
    Majors,       // GridDL, code type 121
    Minors,       // GridXL, 122; narrowed to the chosen major class
    ColourGroups, // GridYS, 119
    Colours,      // GridDS, 117; narrowed to the chosen colour group
    Features,     // GridTZ, 131; ticks
};
constexpr int CategoryListCount = 5;

// What the lists filter by: 0 and "" for nothing chosen.
struct CategoryChoice {
    struct Feature {
        std::int64_t key = 0;
        QString name; // trimmed
        bool operator==(const Feature &) const = default;
    };
    std::int64_t majorClass = 0;
    std::int64_t minorClass = 0;
    QString colourGroup; // the text of the key cell
    std::int64_t colour = 0;
    QList<Feature> features;
    bool operator==(const CategoryChoice &) const = default;
};

// Twips. The frame at the window's right border, below the title strip,
// down to the toolbar; the lists inside it overlap each other and the
// frame's edge by 15 so that no border is doubled.
struct CategoryFilterGeometry {
    QRect frame; // in the window
    std::array<QRect, CategoryListCount> lists; // in the frame, by CategoryList
    bool coloursShown = true;
};
constexpr int CategoryFilterWidth = 5640;
// rightBorderLeft: where the window's right border begins; top: below the
// title strip; toolbarTop: the toolbar's top; all twips of the window.
CategoryFilterGeometry Place_FrmFL(int rightBorderLeft, int top, int toolbarTop, bool useModel);

// The layout text of a list; the colour lists name the second variant
// dimension by its caption.
QString CategoryListLayout(CategoryList which, const QString &modelCaption);

// The five lists without a window.
class CategoryLists {
public:
    GridModel &list(CategoryList which) { return m_lists[static_cast<std::size_t>(which)]; }
    const GridModel &list(CategoryList which) const { return m_lists[static_cast<std::size_t>(which)]; }

    // Where the lists stand and whether the colour lists show, for the
    // fills that follow.
    void place(const CategoryFilterGeometry &geometry) { m_geometry = geometry; }

    // Init_FrmFL's fills: every list rebuilt from the code cache, nothing
    // chosen and nothing ticked.
    void fillAll();
    void Fill_GridDL();
    void Fill_GridXL(std::int64_t majorClass); // 0: every minor class
    void Fill_GridYS();
    void Fill_GridDS(std::int64_t colourGroup); // 0: every colour
    void Fill_GridTZ();
    // Makes row r, column 1 the active cell when r is a row of the list;
    // row 0 chooses nothing.
    void selectRow(CategoryList which, int r);

    // A click on a list, with the row under the pointer (0 the header,
    // below 0 under the last row), before the open list filters again.
    void click(CategoryList which, int pointerRow);

    CategoryChoice choice() const;

private:
    void fill(CategoryList which, std::int64_t groupKey);

    std::array<GridModel, CategoryListCount> m_lists;
    CategoryFilterGeometry m_geometry = Place_FrmFL(CategoryFilterWidth, 0, 9000, true);
};

// A screen that the category filter serves: its list filters again after
// every click in the frame.
class CategoryFiltered {
public:
    virtual ~CategoryFiltered() = default;
    virtual void categoryFilterChanged() = 0;
};

// The frame with its five views, one per main window.
class CategoryFilter {
public:
    explicit CategoryFilter(ScreenHost &host);

    // The frame of the window, made when first asked for.
    static CategoryFilter &of(ScreenHost &host);

    // Places the frame and refills every list (nothing chosen).
    void Init_FrmFL();

    CategoryLists &lists() { return m_lists; }
    QFrame *frame() const { return m_frame.data(); }

private:
    ScreenHost &m_host;
    QPointer<QFrame> m_frame;
    std::array<GridView *, CategoryListCount> m_views{};
    CategoryLists m_lists;
};

// Init_FrmFL on the main window: the window's build, the openers of 商品资料
// and 商品特价, and the code-table commands after a change of the table.
void Init_FrmFL();
