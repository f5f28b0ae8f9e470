#pragma once

#include "caches/docnumbers.h"
#include "documents/lineentry.h"
#include "documents/panellayout.h"
#include "documents/linegridevents.h"
#include "platform/gridmodel.h"
#include "ui/documentscreen.h"

#include <QPointer>
#include <QString>
#include <memory>

#include <QFrame>
class DocumentPanelView;
class ScreenHost;
struct RestoredDocument;

// What tells one stock document screen from another.
struct StockDocumentFacts {
    ScreenId id;
    DocumentKind kind;
    QString frameName;
    QString viewRight;
    QString saveRight;
    QString lineRight; // line commands, quantities, prices and the payment
    QString series;    // the number series of its documents
    DocNumberTarget numberTarget;
};
// The facts of a kind's screen, from its rules, with where its number shows.
StockDocumentFacts StockDocumentFactsOf(DocumentKind kind, DocNumberTarget numberTarget);

// A stock document screen (purchase, wholesale, stock-in, stock-out,
// stock-take): its frame, its line model and header, its number, its
// search bar scanning into the lines, its value buttons.
class StockDocumentScreen : public DocumentScreen {
public:
    StockDocumentScreen(ScreenHost &host, StockDocumentFacts facts);
    ~StockDocumentScreen() override;

    const StockDocumentFacts &facts() const { return m_facts; }
    GridModel &LineModel() override { return m_lines; }
    // The one-row totals under the lines.
    GridModel &TotalsModel() { return m_totals; }

    // Init_FrmPD to Init_FrmCG: the panel laid out in the window, the
    // header's defaults, the line grid by the options, the totals under it;
    // the first build also brings back the unsaved document and its totals.
    void build(ScreenHost &host, bool firstBuild) override;
    QString viewRight() const override { return m_facts.viewRight; }
    // Init_GridPD to Init_GridCG: the line grid's columns by UseSpec and
    // UseModel (and the stock-take's method); the lines stay.
    void Init_Grid(bool redraw);
    // The totals' columns as wide as the lines' (the first one pixel
    // wider), centred, with the lines' decimals; 款号 to 型号 merged.
    void Sync_GridHJ();
    // The kind's date rule when the screen opens.
    void RefreshDateButton() override;
    // The temporary document put back into the empty lines and the header
    // (the first build); false when nothing was restored.
    bool RestoreTempDocument();
    // A header button's command: its dialog under its SubMode, the answer
    // into the header, the command's follow-up, the search box reset.
    void HeaderButtonClick(PanelPart part);
    DocumentPanelView &panel() const { return *m_panel; }
    // The date, the next number, the operator as employee, the search bar,
    // the toolbar.
    void open() override;
    void opened() override;
    QList<QFrame *> frames() const override { return {m_frame.data()}; }
    SearchBarUse searchBarUse() const override { return SearchBarUse::Scan; }
    bool searchBarShownWithFrames() const override { return true; }
    // In search mode, while the frame shows, the lines by the words.
    void searchTextChanged(const QString &text, SearchMode mode) override;
    // A product code added to the document (barcode scanning on).
    SearchEnter searchEntered(const QString &text, SearchMode mode) override;
    // The shop whose stock figures a scanned line takes: this shop.
    virtual std::int64_t scanShop() const;
    // The line entry by barcode into this screen's lines.
    LineEntry &lineEntry() { return m_lineEntry; }
    void showAllLines() override;
    bool run(ToolbarButton button) override;
    // A document restored from its history: its header (when its row was
    // found) and its lines in place of what the screen held, totalled.
    void LoadRestoredDocument(const RestoredDocument &document);
    // 保存: the question, the stock check of the kind, then the document
    // saved from the screen's draft under its key, with the main window's
    // progress and its commands held; the screen is reset after the commit.
    // False when a short line stopped it: that line then has the focus.
    bool SaveDocumentRow();

    // The key the open document is saved under, kept with every copy in
    // the temporary store so that a copy whose document was saved is known
    // at the next start; 0 until the document holds lines.
    std::int64_t documentKey() const { return m_documentKey; }
    // The key a copy of the lines is kept under: drawn now when they hold
    // a line and the document has none yet.
    std::int64_t keyForCopy(const GridModel &lines);
    // Whether the temporary store took the latest copy: the first copy it
    // refuses says so in a notice, the next it takes removes the notice.
    void copyKept(bool kept);
    // The line that stopped a save, made the current line and shown.
    void focusLine(int row);

protected:
    // The opener's steps, for the screens that run them in another order.
    void showNextNumber();
    void defaultEmployee();
    void placeSearchBarAndToolbar();
    void headerChanged() override;
    // 全部商品 (the stock-take's).
    virtual void allProductsClicked() {}

    QPointer<QFrame> m_frame;
    GridModel m_lines;
    GridModel m_totals;

private:
    // The header's values a layout sets (shops, method, employee, date).
    void layOutHeader(bool firstBuild, bool frameShown);
    void pickDate();
    void pickMethod();
    void pickRemark();
    void pickParty();
    void pickSource();

    StockDocumentFacts m_facts;
    std::int64_t m_documentKey = 0;
    bool m_copyRefused = false;
    LineEntry m_lineEntry;
    std::unique_ptr<DocumentPanelView> m_panel;
    LineGridEvents m_gridEvents{m_lines, m_totals, m_facts.kind};
};

// The toolbars of the two shapes of stock document: the line commands
// (stock-take, stock-in, stock-out) and the price documents (purchase,
// wholesale), whose payment button reads moneyCaption.
ScreenToolbar LineCommandsToolbar(const StockDocumentFacts &facts, bool stockTake);
ScreenToolbar PriceDocumentToolbar(const StockDocumentFacts &facts, const QString &moneyCaption);
