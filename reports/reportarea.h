#pragma once

#include "reportengine/reportdefinition.h"
#include "reportengine/reportlayouts.h"

#include <QFrame>
#include <QLabel>
#include <QObject>
#include <QPointer>
#include <array>
#include <functional>

class CommandButton;
class CorvaneTab;
class GridView;
class ScreenHost;

// The report area FrmBG: the page's report buttons and, while a report is
// open, its views: GridBG1 to GridBG6 showing the open report's models,
// the tabs TabBG(0..4) with their band ImgTopBG, and the splitter bar
// PicBGFGX with its image ImgBGFGX. One per main window, shared by the
// page and every report.
class ReportArea : public QObject {
public:
    explicit ReportArea(ScreenHost &host);
    ~ReportArea() override;

    QFrame *frame() const { return m_frame.data(); }
    // The button of that number (0 to 36).
    CommandButton *button(int index) const;
    GridView *view(int number) const; // GridBG1 to GridBG6
    CorvaneTab *tab(int index) const; // TabBG(0) to (4)
    QLabel *imageBand() const { return m_band.data(); }
    QFrame *splitter() const { return m_splitter.data(); }
    QLabel *splitterImage() const { return m_splitterImage.data(); }

    // The page: every report's button, those the operator may not open
    // disabled; the report widgets hidden; the area down to the bottom edge.
    void showPage(ScreenHost &host);
    // The buttons hidden, and the report widgets with them.
    void hideButtons();
    void hideReportWidgets();
    // The views show these models (a report's own), or their own empty ones.
    void showModels(const ReportGrids *grids);
    // The splitter and the tabs as a layout left them.
    void applyChrome(const ReportChrome &chrome);
    // The tab shows its hot picture as the chosen one; the others show
    // their normal picture and the hot one under the pointer.
    void selectTab(int index);
    // FrmBG's size in twips, and the splitter image's height.
    int widthTwips() const;
    int heightTwips() const;
    int splitterHeightTwips() const;
    int tabWidthTwips() const;
    int tabHeightTwips() const;

    // Where the area sends its events: a click (or double-click) on a grid
    // (its number, row and column), on a tab, and the splitter dropped at
    // a top in twips.
    std::function<void(int grid, int row, int col)> gridClicked;
    std::function<void(int tab)> tabClicked;
    std::function<void(int barTop)> splitterDropped;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QFrame> m_frame;
    std::array<QPointer<CommandButton>, 37> m_buttons{};
    std::array<QPointer<GridView>, 6> m_views{};
    std::array<QPointer<CorvaneTab>, 5> m_tabs{};
    QPointer<QLabel> m_band;
    QPointer<QFrame> m_splitter;
    QPointer<QLabel> m_splitterImage;
    bool m_dragging = false;
    int m_dragOffset = 0; // pixels from the bar's top to the pointer
};

// The area of that main window, made with its first use there.
ReportArea &ReportAreaOf(ScreenHost &host);
