#pragma once

#include "ui/pickrequests.h"

#include <QString>
#include <optional>

class GridModel;

// The general pick list's document road (the stock-in's 选择单): the
// purchase documents at a head office (with a tab for the transfers sent
// to it), the transfers sent to a branch, nothing at a franchise shop. The
// user ticks documents; 选择 answers the ticked documents as the source of
// the stock-in's lines. Works on the pick list's grid.
enum class DocumentList { None, Purchases, Transfers };

class DocumentPicker {
public:
    static const QString PurchaseLayout;
    static const QString TransferLayout;

    explicit DocumentPicker(GridModel &grid) : m_grid(grid) {}

    // The opening list by this shop's type (1 head office, 2 branch).
    void open(int shopType);
    bool tabsShown() const { return m_tabs; }
    DocumentList list() const { return m_list; }

    // The tabs: the list filled anew, its ticks gone.
    void Fill_PurchaseDocList();
    void Fill_TransferDocList();

    // 选择 (and a double-click on the transfers): the ticked documents
    // top down; the source key from the cursor row when it is ticked, else
    // from the first ticked row, else from the cursor row. Nothing without
    // a row (the dialog stays open; none with `closes` false).
    std::optional<ListPick> accept(bool *closes) const;
    // 取消选择: the empty answer (the source taken away) while a list is
    // shown, none otherwise; the dialog closes either way.
    std::optional<ListPick> clear() const;
    // A double-click accepts on the transfers only.
    bool doubleClickAccepts() const { return m_list == DocumentList::Transfers; }

private:
    void fill(bool purchases);

    GridModel &m_grid;
    DocumentList m_list = DocumentList::None;
    bool m_tabs = false;
};
