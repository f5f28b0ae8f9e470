#pragma once

#include "platform/gridmodel.h"
#include "ui/entrypoints.h"

#include <QList>
#include <QFrame>
#include <QPointer>
#include <QRect>
#include <QString>
#include <cstdint>

class GridView;
class ScreenHost;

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
// list Grid5 of the chosen type on the right. Created by its build step.
class CodeTablesScreen {
public:
    // The screen once its build step has run; null before.
    static CodeTablesScreen *instance();

    // Lays out the frame and both grids; the type list is filled on the
    // first build only. Ends with Fill_Grid5.
    void Init_FrmLB(ScreenHost &host, bool firstBuild);
    // A click on a type: the search bar, the toolbar, the entries, the
    // search box emptied. Only while 类别资料 is the open screen.
    void SelectCodeType();
    // The entries of the chosen type.
    void Fill_Grid5();

    CodeTablesView View() const;
    // The caption of the chosen type row; "" when none is chosen.
    QString ChosenCaption() const;
    // Grid5's Tag: the code type the entry list shows, "" before any.
    QString EntryTag() const { return m_tag; }

    GridModel &TypeList() { return m_typeList; }
    GridModel &EntryList() { return m_entryList; }
    QFrame *Frame() const { return m_frame.data(); }

private:
    explicit CodeTablesScreen(ScreenHost &host);
    friend void BuildCodeTablesScreen(ScreenHost &host, bool firstBuild);

    void fillTypeList();

    QPointer<QFrame> m_frame;
    GridView *m_typeView = nullptr;
    GridView *m_entryView = nullptr;
    GridModel m_typeList;
    GridModel m_entryList;
    QString m_tag;
};

// The build step of the screen (BuildStep::FrmLB).
void BuildCodeTablesScreen(ScreenHost &host, bool firstBuild);
