#pragma once

#include "core/documentheader.h"
#include "documents/panellayout.h"

#include <QString>
#include <array>
#include <functional>

class CommandButton;
class GridModel;
class GridView;
class QFrame;
class QLabel;
class QProgressBar;
class QWidget;

// The widgets of a stock document panel: the header labels and buttons,
// the line and totals views. It only shows: the buttons show the screen's
// header, the views its models, and a click is handed to the screen.
class DocumentPanelView {
public:
    DocumentPanelView(QFrame *frame, DocumentKind kind, GridModel &lines, GridModel &totals, QProgressBar *progressBar);

    // The panel laid out in its frame's present size.
    void layOut(GridModel &lines, GridModel &totals);
    // The header's values on their buttons.
    void show(const DocumentHeader &header);
    // A click on a header button.
    void setClicked(std::function<void(PanelPart part)> clicked) { m_clicked = std::move(clicked); }

    // The button of a part (null where the panel has none) and its label.
    CommandButton *button(PanelPart part) const { return m_buttons[static_cast<int>(part)]; }
    QLabel *label(PanelPart part) const { return m_labels[static_cast<int>(part)]; }
    GridView *linesView() const { return m_linesView; }
    GridView *totalsView() const { return m_totalsView; }

private:
    QFrame *m_frame;
    DocumentKind m_kind;
    QLabel *m_band = nullptr;
    std::array<CommandButton *, PanelPartCount> m_buttons{};
    std::array<QLabel *, PanelPartCount> m_labels{};
    GridView *m_linesView = nullptr;
    GridView *m_totalsView = nullptr;
    std::function<void(PanelPart part)> m_clicked;
};

// The object name of a header button: butPD_DT, butCR_RK, butPD_AllCP...
QString PanelButtonName(DocumentKind kind, PanelPart part);
// The two letters of the kind's controls: PD, RK, CK, PF, CG.
QString PanelLetters(DocumentKind kind);
