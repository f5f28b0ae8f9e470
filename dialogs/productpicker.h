#pragma once

#include "platform/gridmodel.h"
#include "ui/entrypoints/dialogs.h"

#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

class Options;

// Where the product picker's controls stand, in twips: the window's inner
// size, the strip along its bottom and what the strip holds (inside the
// strip), and which of the width buttons and the filter lists show. The
// grids' places are their models' geometries.
struct PickerLayout {
    int width = 12405;
    int height = 0;
    QRect strip;     // PicTool, in the window
    QRect widLeft;   // CMD_WidLeft (narrow), in the strip
    QRect widRight;  // CMD_WidRight (wide), in the strip
    QRect end;       // CMD_End
    QRect ok;        // CMD_Ok
    QRect icon;      // Image0
    QRect search;    // Text1
    QRect check;     // Check1
    bool widLeftShown = true;
    bool widRightShown = false;
    bool filtersShown = true;
};

// The [FRM5] width setting read as a number: "1" narrow, "0" or nothing wide.
int PickerWidthSetting();

// The product picker's logic (Frm5 without its widgets): the product list
// Grid1, the variant matrix Grid2 and the five filter lists, the search
// text, the continuous-pick box and the layout, all plain values that run
// without a window. The form shows them and routes the user's actions
// here; the hooks are how the logic asks the form to do what only it can.
class ProductPicker {
public:
    struct Hooks {
        std::function<void()> close;            // the window hides (ends the modal run)
        std::function<void()> focusSearch;      // Text1 focused, the caret past its end
        std::function<void()> searchTextShown;  // Text1 shows searchText() again
        std::function<void()> laidOut;          // the layout or the box's state changed
    };

    ProductPicker();

    void setHooks(Hooks hooks) { m_hooks = std::move(hooks); }

    GridModel &Grid1() { return m_grid1; }
    GridModel &Grid2() { return m_grid2; }
    GridModel &GridTZ() { return m_features; }
    GridModel &GridDL() { return m_majors; }
    GridModel &GridXL() { return m_minors; }
    GridModel &GridYS() { return m_colourGroups; }
    GridModel &GridDS() { return m_colours; }
    const PickerLayout &layout() const { return m_layout; }

    // ---- opening ----
    // The request the next opening serves; its lines and header must live
    // while the picker is open.
    void setRequest(const ProductPickRequest &request);
    const ProductPickRequest &request() const { return m_request; }
    // The window's height (twips) that Init_Frm5 takes from the main window.
    void setMainHeight(int twips) { m_mainHeight = twips; }
    // Form_Load's width: the setting's layout with the main window's height.
    void Apply_Frm5Width(const Options &options);
    // Window, strip, filter lists and the generic list and matrix layouts.
    void Init_Frm5(const Options &options);
    // Search and filter choices emptied, the matrix laid out for the
    // screen, the product list filled.
    void Prepare_Frm5(const Options &options);
    // The request's document: its product keys in 9-character slots (""
    // beyond 3000 rows and on the till and the tracking report), and the
    // product key of its active line (0 for none).
    QString Get_DocumentProductKeys() const;
    std::int64_t Get_ActiveLineProduct() const;
    // Whether this shop offers the product (above 0).
    static int Check_ProductOffered(int productIndex);
    // Shown or hidden (the picker filters only while shown).
    void setVisible(bool on) { m_visible = on; }
    bool visible() const { return m_visible; }
    // The last pick confirmed since the opening; none when nothing was.
    const std::optional<ProductPick> &lastPick() const { return m_lastPick; }

    // ---- the width buttons ----
    void CMD_WidLeft_Click();                     // narrow
    void CMD_WidRight_Click(const Options &options); // wide

    // ---- the search box and the lists ----
    const QString &searchText() const { return m_search; }
    // Text1_Change: at most 30 characters, line breaks dropped; refilters
    // while shown.
    void setSearchText(const QString &text);
    // Up, Down and Delete (Qt key codes); true when the key was the list's.
    bool Text1_KeyDown(int key);
    void Filter_ProductList();
    void Fill_MinorClassFilter(std::int64_t majorClass);
    void Fill_ColourFilter(std::int64_t colourGroup);
    void GridTZ_Click(int row);
    void GridDL_Click(int row);
    void GridXL_Click(int row);
    void GridYS_Click(int row);
    void GridDS_Click(int row);

    // ---- the product list ----
    // A product row chosen (mouse, keys, continuous picking): the matrix of
    // its product, when it is not already the one shown.
    void chooseProductRow(int row);
    void Grid1_DoubleClick();
    // After the user sorted the list: no product stays chosen.
    void Grid1_AfterSort();

    // ---- the matrix ----
    void Show_ProductVariants();
    void Fill_VariantMatrix(std::int64_t shop);
    void Fill_VariantMatrixStockOnly(std::int64_t shop);
    // The quantity of the document's lowest line of the product (its cache
    // index) in that size and colour; "" for none.
    QString Find_DocumentLineQuantity(int productIndex, const QString &sizeName, const QString &colourName) const;
    void Update_MatrixTotals();
    void Grid2_Click(int row, int col);
    void Grid2_DoubleClick(int row, int col);
    // A count the user typed.
    void Grid2_UserChanged(int row, int col);
    // Whether the matrix row shows the plus and minus pictures.
    bool matrixShowsIcons() const { return m_matrixIcons; }

    // ---- confirming and closing ----
    bool continuousShown() const { return m_continuousShown; }
    bool continuousTicked() const { return m_continuousTicked; }
    void setContinuousTicked(bool on) { m_continuousTicked = on; }
    // What a writer gets from the picker as it stands.
    ProductPick currentPick() const;
    void CMD_Ok_Click();
    void CMD_End_Click();

private:
    bool tracking() const;
    bool stockOnlyMatrix() const;
    bool documentScreen() const;
    std::int64_t filterShop() const;
    std::int64_t matrixShop() const;
    std::int64_t listShop() const;
    // Init_Frm5; the widen button keeps the list's and the matrix's columns.
    void Init_Frm5Layout(const Options &options, bool withColumns);
    void placeStrip(int value);
    void layOutFilters(const Options &options, int value);
    void fillCodeList(GridModel &grid, std::int64_t type, bool indexColumn, std::int64_t parentKey = 0,
                      bool byGroup = false);
    void addProductRow(int index);
    // The filter lists' choices, and a key that tells them apart.
    struct ListFilters {
        struct Feature {
            QString key;
            QString name;
        };
        std::int64_t major = 0;
        std::int64_t minor = 0;
        QString group;      // ",key," of the colour group
        QString colourText; // ",key," of the colour
        QList<Feature> features;
        QString key;
        bool none() const; // nothing chosen
    };
    ListFilters currentFilters() const;
    void Pick_TrackedProduct();
    void Advance_ContinuousPick();
    void afterWrite(PickWriteResult result);
    void setMatrixCount(int row, double value, bool emptyBelowZero);
    void emptyMatrix();

    ProductPickRequest m_request;
    Hooks m_hooks;
    GridModel m_grid1;
    GridModel m_grid2;
    GridModel m_features;
    GridModel m_majors;
    GridModel m_minors;
    GridModel m_colourGroups;
    GridModel m_colours;
    PickerLayout m_layout;
    int m_mainHeight = 9000;
    QString m_search;
    QString m_rowBuffer; // a list row being built (its room kept between rows)
    // What the list was last refilled for: the prepared search text and
    // the filters; none after the opening and after a sort.
    struct ListedBy {
        QString words;
        QString filters;
        std::vector<int> indexes; // the products listed, row by row from the first unheld one
    };
    std::optional<ListedBy> m_listedBy;
    bool m_visible = false;
    bool m_continuousShown = true;
    bool m_continuousTicked = false;
    bool m_firstRowHeld = false; // a Modify's line product stays in row 1
    bool m_listMarked = false;   // a list row may be blue
    bool m_matrixIcons = false;
    int m_matrixRow = 0; // the list row whose product the matrix shows
    std::optional<ProductPick> m_lastPick;
};
