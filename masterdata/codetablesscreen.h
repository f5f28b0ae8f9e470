#pragma once

#include "platform/gridmodel.h"
#include "ui/screen.h"

#include <QList>
#include <QFrame>
#include <QPointer>
#include <QRect>
#include <QString>
#include <cstdint>

class GridView;
class ScreenHost;

inline const QString ChooseEntryRowText = QStringLiteral("||请选选择一行记录。");

// Where the code-table screen puts its two grids, in twips inside its
// frame, and the heights of the type rows in pixels: the 24 rows share the
// type grid's height, which has no scroll bar.
struct CodeTablesGeometry {
    QRect typeGrid;  // Grid1
    QRect entryGrid; // Grid5
    QList<int> rowHeights; // rows 1 to n
};
CodeTablesGeometry LayoutCodeTablesScreen(int frameWidthTwips, int frameHeightTwips, int typeRows,
                                          bool screenColourFound);

// The screen 类别资料 (FrmLB): the type list Grid1 on the left and the entry
// list Grid5 of the chosen type on the right.
class CodeTablesScreen : public Screen {
public:
    explicit CodeTablesScreen(ScreenHost &host);

    // Lays out the frame and both grids; the type list is filled on the
    // first build only. Ends with Fill_Grid5.
    void Init_FrmLB(ScreenHost &host, bool firstBuild);
    // A click on a type: the search bar, the toolbar, the entries, the
    // search box emptied. Only while 类别资料 is the open screen.
    void SelectCodeType();
    // The entries of the chosen type.
    void Fill_Grid5();

    // The chosen type row (0 for none), its code type and caption ("" when
    // none is chosen).
    int ChosenRow() const;
    std::int64_t ChosenType() const;
    QString ChosenCaption() const;
    // Grid5's Tag: the code type the entry list shows, "" before any.
    QString EntryTag() const { return m_tag; }

    GridModel &TypeList() { return m_typeList; }
    GridModel &EntryList() { return m_entryList; }
    QFrame *Frame() const { return m_frame.data(); }

    void build(ScreenHost &host, bool firstBuild) override;
    QString viewRight() const override;
    void open() override;
    void opened() override;
    QList<QFrame *> frames() const override { return {m_frame.data()}; }
    SearchBarUse searchBarUse() const override { return SearchBarUse::AtEntryGrid; }
    // FilterSearch_CodeTables: the entries shown by the search words.
    void searchTextChanged(const QString &text, SearchMode mode) override;
    std::optional<int> searchBarLeft() const override;
    ToolbarPlan toolbarPlan() override;
    bool run(ToolbarButton button) override;
    // 新增 and 修改: the entry dialog on a new entry or the chosen one (a
    // hint without one), then the category filter and the product editor's
    // lists again. 排序 refills the entry list as well.
    void EditEntry(bool adding);
    // 删除: the chosen entry after the guards and the question, then every
    // list built from the code table again.
    void DeleteEntry();

private:
    void fillTypeList();
    void followCodeTable();

    QPointer<QFrame> m_frame;
    GridView *m_typeView = nullptr;
    GridView *m_entryView = nullptr;
    GridModel m_typeList;
    GridModel m_entryList;
    QString m_tag;
};

// 权限 on 类别资料: the rights of the chosen post (right 122).
void ButtonQX_Click(CodeTablesScreen &screen);
