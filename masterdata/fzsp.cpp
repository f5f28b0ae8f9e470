/*
 * Runs the product editor as a single dialog that is built once, hidden on closing and reused.
 * Open_Fzsp has m_editor prepare its fields, showFields copies them into the widgets, and exec()
 * waits until closeEditor hides the dialog. Saving goes the other way: readFields copies the
 * widgets back, m_editor checks and stores, and the saved product is written to the caller's list.
 * The side lists of sizes and colours and the pickers hand their choices straight to m_editor,
 * which owns the variant grid and the field values.
 */
#include "masterdata/fzsp.h"

#include "caches/codecache.h"
#include "caches/productcache.h"
#include "core/gridsetup.h"
#include "core/numbers.h"
#include "core/rights.h"
#include "core/options.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "platform/twips.h"
#include "ui/codecombos.h"
#include "ui/entrypoints/dialogs.h"
#include "ui/gridheader.h"
#include "ui/gridview.h"
#include "ui/screenhost.h"
#include "ui/windowplacement.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>


namespace {

using namespace VariantColumn;

// The main window owns the editor, so it goes with the window; without one
// (a test) unload() ends it.
QPointer<Fzsp> &slot() {
    // A QPointer turns null when the main window deletes the dialog, so the next instance() builds
    // a new editor instead of returning a dead one.
    static QPointer<Fzsp> editor;
    return editor;
}

constexpr int FrameLeft = 120;
constexpr int FrameTop = 120;
constexpr int FrameWidth = 11400;

// Places a widget by its twips inside the field panel.
void place(QWidget *w, int left, int top, int width = 1800, int height = 330) {
    w->setGeometry(TwipsRect(FrameLeft + left, FrameTop + top, width, height));
}

// Takes the left edge of the box it belongs to, not its own: for a box at 960 the label runs from
// 60 to 920, leaving 40 twips between them.
QLabel *label(QWidget *parent, const QString &text, int left, int top, bool blue = false) {
    auto *l = new QLabel(text, parent);
    place(l, left - 900, top, 860);
    if (blue)
        l->setStyleSheet(QStringLiteral("color: rgb(0,0,192)"));
    return l;
}

bool checked(OptionCheck option) { return CurrentOptions().checked(option); }

} // namespace

Fzsp &Fzsp::instance() {
    if (!slot())
        slot() = new Fzsp(Host() ? Host()->MainWidget() : nullptr);
    return *slot();
}

void Fzsp::unload() { delete slot().data(); }

Fzsp::Fzsp(QWidget *parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("资料"));
    setModal(true);
    build();
}

void Fzsp::build() {
    m_styleNoLabel = label(this, QStringLiteral("款    号"), 960, 0, true);
    m_styleNo = new QLineEdit(this);
    m_styleNo->setMaxLength(20);
    place(m_styleNo, 960, 0);
    label(this, QStringLiteral("款    名"), 3840, 0, true);
    m_styleName = new QLineEdit(this);
    m_styleName->setMaxLength(50);
    place(m_styleName, 3840, 0, 7560);
    const auto box = [this](const QString &caption, int left, int top) {
        label(this, caption, left, top);
        auto *e = new QLineEdit(this);
        e->setMaxLength(6);
        place(e, left, top);
        return e;
    };
    m_purchasePrice = box(QStringLiteral("进 货 价"), 960, 450);
    m_guidePrice = box(QStringLiteral("指 导 价"), 3840, 450);
    m_tagPrice = box(QStringLiteral("吊 牌 价"), 6720, 450);
    const auto combo = [this](const QString &caption, int left, int top, bool blue = false) {
        label(this, caption, left, top, blue);
        auto *c = new QComboBox(this);
        place(c, left, top);
        return c;
    };
    m_business = combo(QStringLiteral("经营分类"), 9600, 450);
    m_major = combo(QStringLiteral("大    类"), 960, 900);
    m_year = combo(QStringLiteral("年    份"), 3840, 900);
    label(this, QStringLiteral("上市日期"), 6720, 900);
    m_launch = new GridView(this);
    m_launch->setModel(&m_launchDate);
    place(m_launch, 6720, 900);
    // The date box's cell takes the box's size, which the model must know first.
    m_launchDate.setGeometry(m_launch->geometry());
    InitDateGrid(m_launchDate, 0, 0, 0, QStringLiteral("Left"));
    m_brand = combo(QStringLiteral("品    牌"), 9600, 900);
    m_minor = combo(QStringLiteral("小    类"), 960, 1350);
    m_season = combo(QStringLiteral("季    节"), 3840, 1350);
    label(this, QStringLiteral("过季日期"), 6720, 1350);
    m_end = new GridView(this);
    m_end->setModel(&m_endDate);
    place(m_end, 6720, 1350);
    m_endDate.setGeometry(m_end->geometry());
    InitDateGrid(m_endDate, 0, 1, 0, QStringLiteral("Left"));
    m_status = combo(QStringLiteral("状    态"), 9600, 1350, true);
    // The item order is the stored value, since showFields and readFields exchange the status as
    // an index: 使用 is 0 and 停用 is 1. Reordering the items would change the meaning of saved
    // products.
    m_status->addItems({QStringLiteral("使用"), QStringLiteral("停用")});
    label(this, QStringLiteral("供 货 商"), 960, 1800);
    m_supplier = new QPushButton(this);
    place(m_supplier, 960, 1800);
    label(this, QStringLiteral("特    征"), 3840, 1800);
    m_features = new QPushButton(this);
    place(m_features, 3840, 1800, FrameWidth - 3840);

    m_gridView = new GridView(this);
    m_gridView->setModel(&m_editor.Grid1());
    m_sizeView = new GridView(this);
    m_sizeView->setModel(&m_sizes);
    m_groupView = new GridView(this);
    m_groupView->setModel(&m_groups);
    m_colourView = new GridView(this);
    m_colourView->setModel(&m_colours);
    for (GridView *view : {m_gridView, m_sizeView, m_groupView, m_colourView})
        ConnectGridChrome(view);

    m_colourSearch = new QLineEdit(this);
    m_continuous = new QCheckBox(QStringLiteral("连续增加"), this);
    m_continuous->setChecked(true);
    m_save = new QPushButton(QStringLiteral("保存"), this);
    // The trailing underscore matters: m_end_ is the exit button, while m_end is the view of the
    // 过季日期 box.
    m_end_ = new QPushButton(QStringLiteral("退出"), this);
    m_timer = new QTimer(this);
    m_timer->setInterval(500);
    m_timer->setSingleShot(true);

    FillCodeCombo(m_business, 130, true, 0, false, false);
    // Must follow the creation of the search box, the tick box and both buttons, because it
    // positions them all.
    Init_FzspGrids();
    setStyleSheet(QStringLiteral("QDialog { background: rgb(226,241,255); }"));

    connect(m_styleNo, &QLineEdit::textChanged, this, [this] { styleNoChanged(); });
    // Keeps a typed price in purchasePriceTag as well. On opening, showFields sets the text while
    // the dialog is still hidden, and a disabled box is skipped, so neither case overwrites the
    // tag that came with the fields.
    connect(m_purchasePrice, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (m_purchasePrice->isEnabled() && isVisible())
            m_editor.fields().purchasePriceTag = text;
    });
    // The activated signal comes only from a user's choice, so the SetComboText calls in
    // showFields do not narrow the minor classes. With a major class chosen, only type 122 codes
    // whose N1 equals its key are listed; without one, all of the type are loaded.
    connect(m_major, &QComboBox::activated, this, [this] {
        const std::int64_t major = Find_ZLK1Key(121, m_major->currentText());
        m_minor->clear();
        if (m_major->currentText().isEmpty()) {
            FillCodeCombo(m_minor, 122, true, 0, false, false);
            return;
        }
        // Codes() is counted from 1, so the loop includes count() itself.
        for (int i = 1; i <= Codes().count(); ++i)
            if (Codes()[i].Z0 == 122 && Codes()[i].N1 == major)
                m_minor->addItem(Codes()[i].S1);
        // A blank last line lets the user choose no minor class; two matches give three lines.
        // Without matches the list stays empty.
        if (m_minor->count() > 0)
            m_minor->addItem(QString());
    });
    connect(m_sizeView, &GridView::click, this, [this](int row, int) { ShowGroupSizes(m_sizes, row); });
    connect(m_sizeView, &GridView::doubleClick, this, [this](int row, int) {
        // Skips the heading row, clicks outside the rows, rows carrying a Tag in column 2 and rows
        // with no text there; only the remaining rows hand a size to the grid.
        if (row < 1 || row >= m_sizes.rows() || !m_sizes.tag(row, 2).isEmpty() || m_sizes.text(row, 2).isEmpty())
            return;
        m_editor.pickSize(m_sizes.text(row, 2), m_sizes.text(row, 3));
    });
    connect(m_groupView, &GridView::click, this, [this](int row, int) {
        ShadeFzspGroupRow(m_groups, row);
        Fill_FzspGridDS(m_colours, row > 0 ? ValWhole(m_groups.text(row, 2)) : 0);
    });
    connect(m_colourSearch, &QLineEdit::textChanged, this, [this](const QString &text) {
        // When the search returns false, the colour list goes back to the active group row,
        // through the same two calls a click on that row makes. With no row active the key is 0,
        // as in the first fill.
        if (SearchFzspColours(m_colours, text))
            return;
        const int row = m_groups.activeRow();
        ShadeFzspGroupRow(m_groups, row);
        Fill_FzspGridDS(m_colours, row > 0 ? ValWhole(m_groups.text(row, 2)) : 0);
    });
    connect(m_colourView, &GridView::doubleClick, this, [this](int row, int) {
        if (row >= 1 && row < m_colours.rows())
            m_editor.pickColour(m_colours.text(row, 2), m_colours.text(row, 3));
    });
    connect(m_gridView, &GridView::doubleClick, this, [this](int row, int col) { m_editor.emptyCell(row, col); });
    connect(m_gridView, &GridView::buttonClick, this, [this](int row, int col) { pressBarcode(row, col); });
    connect(m_gridView, &GridView::userChanged, this, [this](int row, int col) {
        // A typed barcode is kept in the Tag as the dialog's would be.
        if (col == InitialBarcode || col == CurrentBarcode)
            m_editor.Grid1().setTag(row, col, m_editor.Grid1().text(row, col));
    });
    connect(m_features, &QPushButton::clicked, this, [this] { pickFeatures(); });
    connect(m_supplier, &QPushButton::clicked, this, [this] { pickSupplier(); });
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_features->setEnabled(true);
        // The supplier button is opened only if showFields had left it enabled; opening it
        // regardless would override supplierEnabled.
        if (m_supplierAfterTimer)
            m_supplier->setEnabled(true);
    });
    connect(m_save, &QPushButton::clicked, this, [this] { CMD_Save_Click(); });
    connect(m_end_, &QPushButton::clicked, this, [this] { closeEditor(); });
}

void Fzsp::Init_FzspGrid1() { m_editor.Init_FzspGrid1(); }

// Fills the three side lists, shows those whose dimension is switched on in the options, and gives
// the variant grid the remaining width. The dialog's height follows from the same choice, so the
// bottom bar is placed last.
void Fzsp::Init_FzspGrids() {
    Fill_FzspGridGG(m_sizes);
    Fill_FzspGridYS(m_groups);
    Fill_FzspGridDS(m_colours, 0);
    // Arrange_FzspGrids: the lists of the dimensions in use beside the grid.
    const bool spec = checked(OptionCheck::UseSpec);
    const bool model = checked(OptionCheck::UseModel);
    int frameHeight = 7620;
    // Relative to the panel and sized for both dimensions in use; the other cases below change it.
    // The grid ends at 6045 while the size list begins at 6030, so they overlap by 15 twips, as do
    // the other neighbouring lists.
    QRect grid = TwipsRect(0, 2250, 6045, 5370);
    m_sizes.setVisible(spec);
    m_groups.setVisible(model);
    m_colours.setVisible(model);
    m_colourSearch->setVisible(model);
    // The search box closes the colour column: the colours end at 2250 + 5010 = 7260, the box
    // starts 15 higher at 7245 and ends at 7620, the panel's full height.
    m_colourSearch->setGeometry(TwipsRect(FrameLeft + 9600, FrameTop + 7245, 1800, 375));
    if (!spec && !model) {
        // With neither dimension in use the grid spans the whole panel and is only 870 high, which
        // shrinks the panel to 3135 twips.
        grid = TwipsRect(0, 2250, 9600 + 1800, 870);
        frameHeight = 2250 + 870 + 15;
    } else if (spec && !model) {
        m_sizes.setGeometry(TwipsRect(FrameLeft + 9600, FrameTop + 2250, 1800, 5370));
        grid.setWidth(TwipsToPixels(9600 + 15));
    } else if (!spec && model) {
        grid.setWidth(TwipsToPixels(7815 + 15));
    } else {
        m_sizes.setGeometry(TwipsRect(FrameLeft + 6030, FrameTop + 2250, 1800, 5370));
    }
    if (model) {
        m_groups.setGeometry(TwipsRect(FrameLeft + 7815, FrameTop + 2250, 1800, 5370));
        m_colours.setGeometry(TwipsRect(FrameLeft + 9600, FrameTop + 2250, 1800, 5010));
    }
    // The side lists already include the panel's offset; the grid gets it only here, once for all
    // four cases.
    grid.translate(TwipsToPixels(FrameLeft), TwipsToPixels(FrameTop));
    m_editor.Grid1().setGeometry(grid);
    Init_FzspGrid1();
    // Arrange_FzspTool: the bottom bar below the panel.
    const int stripTop = FrameTop + frameHeight + 120;
    const int inner = FrameLeft * 2 + FrameWidth;
    m_end_->setGeometry(TwipsRect(inner - 60 - 1200, stripTop + 75, 1200, 420));
    m_save->setGeometry(TwipsRect(inner - 60 - 1200 - 60 - 1200, stripTop + 75, 1200, 420));
    m_continuous->setGeometry(TwipsRect(120, stripTop + 195, 1500, 300));
    setFixedSize(TwipsToPixels(inner), TwipsToPixels(stripTop + 1065));
}

// Runs on every opening while the dialog is hidden, and again after a save that keeps it open. In
// that second case the text boxes' change handlers do react, as the dialog is visible.
void Fzsp::showFields() {
    const ProductEditorFields &f = m_editor.fields();
    setWindowTitle(f.caption);
    m_styleNo->setText(f.styleNumber);
    m_styleName->setText(f.styleName);
    m_purchasePrice->setText(f.purchasePrice);
    m_purchasePrice->setEnabled(f.purchasePriceOpen);
    m_guidePrice->setText(f.guidePrice);
    m_tagPrice->setText(f.tagPrice);
    // The lists are loaded before the choices are set below, so that each text has its entry to
    // match. Minor classes get the same call as when no major class is chosen.
    for (const auto &[combo, type] : {std::pair{m_brand, 120}, std::pair{m_major, 121}, std::pair{m_minor, 122},
                                      std::pair{m_year, 109}, std::pair{m_season, 110}})
        FillCodeCombo(combo, type, true, 0, false, false);
    SetComboText(m_business, f.businessClass);
    SetComboText(m_brand, f.brand);
    SetComboText(m_major, f.majorClass);
    SetComboText(m_minor, f.minorClass);
    SetComboText(m_year, f.year);
    SetComboText(m_season, f.season);
    m_status->setCurrentIndex(f.status);
    m_launchDate.setText(1, 1, f.launchDate);
    m_endDate.setText(1, 1, f.endDate);
    m_supplier->setText(f.supplierCaption);
    m_supplier->setEnabled(f.supplierEnabled);
    m_features->setText(f.featureCaption);
    m_continuous->setVisible(f.continuousAddShown);
    m_save->setVisible(f.saveShown);
}

// Must run before m_editor saves, which sees only the fields. Supplier, features and the purchase
// price tag are absent here because their own handlers write them as they change.
void Fzsp::readFields() {
    ProductEditorFields &f = m_editor.fields();
    f.styleNumber = m_styleNo->text();
    f.styleName = m_styleName->text();
    f.purchasePrice = m_purchasePrice->text();
    f.guidePrice = m_guidePrice->text();
    f.tagPrice = m_tagPrice->text();
    f.businessClass = m_business->currentText();
    f.brand = m_brand->currentText();
    f.majorClass = m_major->currentText();
    f.minorClass = m_minor->currentText();
    f.year = m_year->currentText();
    f.season = m_season->currentText();
    f.status = m_status->currentIndex();
    f.launchDate = m_launchDate.text(1, 1);
    f.endDate = m_endDate.text(1, 1);
    // showFields sets only whether this box is visible, never its tick, so the user's choice
    // carries over to later products and openings.
    f.continuousAdd = m_continuous->isChecked();
}

void Fzsp::styleNoChanged() {
    if (!isVisible())
        return;
    // cacheIndex is used only when changing a product; a new one has no key yet and passes 0.
    const std::int64_t edited =
        m_editor.request().adding ? 0 : Products()[m_editor.request().cacheIndex].K1;
    const StyleNoWarning warning = Check_FzspStyleNo(m_styleNo->text(), edited);
    m_styleNoLabel->setText(warning.label);
    m_styleNo->setStyleSheet(warning.taken ? QStringLiteral("color: rgb(192,0,0)") : QString());
}

// Unlike the supplier picker, which returns one answer, this one reports each addition and removal
// through a callback. Both pass the change to m_editor and then reread the caption it has
// composed.
void Fzsp::pickFeatures() {
    ListPickRequest request;
    request.kind = ListPickKind::ProductFeatures;
    request.added = [this](std::int64_t key, const QString &name) {
        m_editor.featureAdded(key, name);
        m_features->setText(m_editor.fields().featureCaption);
    };
    request.removed = [this](std::int64_t key) {
        m_editor.featureRemoved(key);
        m_features->setText(m_editor.fields().featureCaption);
    };
    DialogsEntry().Frm1(request);
}

void Fzsp::pickSupplier() {
    if (!HasRight(RightSuppliersView))
        return;
    PartyPickRequest request{PartyEditorRequest{ScreenId::Products}, PartyPick::Supplier,
                             ValWhole(m_editor.fields().supplierTag)};
    request.list = PartyList::Suppliers;
    request.addButton = PartyAddButton::Supplier;
    const std::optional<PickedParty> pick = DialogsEntry().Frm7(request);
    // There are three outcomes: no answer leaves the supplier as it was, key 0 clears it, and any
    // other key sets it together with the trimmed name.
    if (!pick)
        return;
    if (pick->key == 0)
        m_editor.supplierCleared();
    else
        m_editor.supplierAnswered(pick->key, pick->name.trimmed());
    m_supplier->setText(m_editor.fields().supplierCaption);
}

void Fzsp::pressBarcode(int row, int col) {
    GridModel &grid = m_editor.Grid1();
    if (!BarcodeCellPressable(grid, row, col))
        return;
    // barcodeAnswered receives only the code, without row or column, so the pressed cell is made
    // active before the dialog opens. A cancelled dialog leaves the cell unchanged.
    grid.setActiveCell(row, col);
    if (const std::optional<QString> code = DialogsEntry().Frm2(grid.text(row, col)))
        m_editor.barcodeAnswered(*code);
}

// After a save the editor is either closed or ready for another product, and m_editor.closed()
// tells which. A refused save leaves the typed values in place and moves the focus to the style
// number or name if one of them was the cause.
void Fzsp::CMD_Save_Click() {
    readFields();
    const SaveResult<SavedProduct> saved = m_editor.CMD_Save_Click();
    // The list is optional: Open_Fzsp may be given null, and the product is then saved without a
    // row being written.
    if (saved.saved() && m_productList)
        WriteSavedProductRow(*m_productList, m_editor.request().adding, saved.value);
    if (saved.saved() && !m_editor.closed()) {
        showFields(); // cleared for the next product
        m_styleNo->setFocus();
    }
    switch (m_editor.refused()) {
    case ProductCheck::StyleNo:
    case ProductCheck::StyleNoControl: m_styleNo->setFocus(); break;
    case ProductCheck::StyleName:
    case ProductCheck::StyleNameControl: m_styleName->setFocus(); break;
    default: break;
    }
    if (m_editor.closed())
        closeEditor();
}

// Hiding a dialog ends its exec(), so Open_Fzsp returns from here while the object stays for the
// next opening. Focus and the save button are reset for that opening.
void Fzsp::closeEditor() {
    m_styleNo->setFocus();
    hide();
    m_save->setEnabled(true);
}

void Fzsp::Open_Fzsp(const ProductEditorRequest &request, GridModel *productList) {
    m_productList = productList;
    m_editor.Prepare_Fzsp(request);
    showFields();
    // The two pickers ignore clicks in the first half second.
    m_supplierAfterTimer = m_supplier->isEnabled();
    m_supplier->setEnabled(false);
    m_features->setEnabled(false);
    m_timer->start();
    // Centred over the main window, a row's height of 15 twips lower.
    CentreDialog(this, nullptr, TwipsToPixels(15));
    exec();
    // Closing within the first half second would otherwise leave the timer to fire on the hidden
    // dialog and enable the pickers.
    m_timer->stop();
    m_supplierAfterTimer = false;
}

// Escape arrives here, so it takes the same path as the exit button.
void Fzsp::reject() { closeEditor(); }

void Fzsp::closeEvent(QCloseEvent *event) {
    // The event is refused so that closing by the title bar only hides the reusable dialog through
    // closeEditor.
    event->ignore();
    closeEditor();
}
