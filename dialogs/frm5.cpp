/*
 * Gives the ProductPicker its window: seven grids, the search strip and the buttons, kept as one
 * hidden instance between openings. User actions go to m_picker, which answers through the hooks
 * by closing, moving the focus, showing a search text or announcing a new layout. Open_Frm5 hands
 * over the request, lets the picker prepare itself, runs the dialog modally and reads lastPick()
 * once it is hidden. The search text and the 连选 tick exist both in a widget and in the picker, so
 * copies back into a widget block its signals.
 */
#include "dialogs/frm5.h"

#include "core/options.h"
#include "core/startupvalues.h"
#include "dialogs/searchicon.h"
#include "platform/twips.h"
#include "ui/dialogstrip.h"
#include "ui/entrypoints/dialogs.h"
#include "ui/gridheader.h"
#include "ui/gridview.h"
#include "ui/screenhost.h"
#include "ui/windowplacement.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>

namespace {

// The main window owns the picker, so it goes with the window; without one
// (a test) unload() ends it.
QPointer<Frm5> &slot() {
    // QPointer turns null when the picker is destroyed, so instance() notices and builds a new
    // one.
    static QPointer<Frm5> picker;
    return picker;
}

} // namespace

Frm5 &Frm5::instance() {
    if (!slot())
        slot() = new Frm5(Host() ? Host()->MainWidget() : nullptr);
    return *slot();
}

void Frm5::unload() { delete slot().data(); }

Frm5::Frm5(QWidget *parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("选择商品"));
    setModal(true);
    build();
    ProductPicker::Hooks hooks;
    // Hiding a dialog ends its exec(), so this is what brings Open_Frm5 to its answer.
    hooks.close = [this] { hide(); };
    hooks.focusSearch = [this] { FocusPickerSearch(); };
    hooks.searchTextShown = [this] {
        // An equal text is left alone, since setText would move the cursor; a new one is set
        // silently, or textChanged would send it straight back to the picker.
        if (m_search->text() != m_picker.searchText()) {
            const QSignalBlocker block(m_search);
            m_search->setText(m_picker.searchText());
        }
    };
    hooks.laidOut = [this] { applyLayout(); };
    // The hooks go in before the picker's first sizing, so that a layout announced then already
    // reaches applyLayout.
    m_picker.setHooks(std::move(hooks));
    // Form_Load.
    m_picker.setMainHeight(mainHeightTwips());
    m_picker.Apply_Frm5Width(CurrentOptions());
    Load_Frm5Icons();
}

int Frm5::mainHeightTwips() const {
    const QWidget *main = MainWindowWidget();
    return main ? PixelsToTwips(main->height()) : 9000;
}

void Frm5::build() {
    // The models belong to m_picker and the views to the dialog; each view only shows its model.
    const auto view = [this](GridModel &model) {
        auto *v = new GridView(this);
        v->setModel(&model);
        ConnectGridChrome(v);
        return v;
    };
    m_grid1View = view(m_picker.Grid1());
    m_grid2View = view(m_picker.Grid2());
    m_featureView = view(m_picker.GridTZ());
    m_majorView = view(m_picker.GridDL());
    m_minorView = view(m_picker.GridXL());
    m_groupView = view(m_picker.GridYS());
    m_colourView = view(m_picker.GridDS());

    connect(m_grid1View, &GridView::click, this, [this](int row, int) {
        if (row >= 1)
            m_picker.chooseProductRow(row);
    });
    connect(m_grid1View, &GridView::doubleClick, this, [this](int row, int) {
        if (row >= 1)
            m_picker.Grid1_DoubleClick();
    });
    connect(m_grid1View, &GridView::afterSort, this, [this](int) { m_picker.Grid1_AfterSort(); });
    connect(m_grid2View, &GridView::click, this, [this](int row, int col) { m_picker.Grid2_Click(row, col); });
    connect(m_grid2View, &GridView::doubleClick, this,
            [this](int row, int col) { m_picker.Grid2_DoubleClick(row, col); });
    connect(m_grid2View, &GridView::userChanged, this,
            [this](int row, int col) { m_picker.Grid2_UserChanged(row, col); });
    connect(m_grid2View, &GridView::decorateCell, this,
            [this](int, int col, QPainter *painter, const QRect &rect) {
                if (!m_picker.matrixShowsIcons() || (col != 6 && col != 7))
                    return;
                const QPixmap &picture = col == 6 ? m_plus : m_minus;
                if (picture.isNull() || rect.width() <= 0)
                    return;
                // boundedTo shrinks the picture to the cell but does not enlarge it: 16 by 16 in a
                // cell 40 wide and 12 high is drawn 16 by 12, centred.
                const QSize size = picture.size().boundedTo(rect.size());
                painter->drawPixmap(QRect(rect.center() - QPoint(size.width() / 2, size.height() / 2), size), picture);
            });
    connect(m_featureView, &GridView::click, this, [this](int row, int) { m_picker.GridTZ_Click(row); });
    connect(m_majorView, &GridView::click, this, [this](int row, int) { m_picker.GridDL_Click(row); });
    connect(m_minorView, &GridView::click, this, [this](int row, int) { m_picker.GridXL_Click(row); });
    connect(m_groupView, &GridView::click, this, [this](int row, int) { m_picker.GridYS_Click(row); });
    connect(m_colourView, &GridView::click, this, [this](int row, int) { m_picker.GridDS_Click(row); });

    m_strip = new QWidget(this);
    m_stripPicture = new QLabel(m_strip);
    m_stripPicture->setScaledContents(true);
    // The picture behind the buttons serves as a handle for dragging the window; eventFilter sees
    // its mouse presses.
    m_stripPicture->installEventFilter(this);
    m_icon = new QLabel(m_strip);
    m_icon->setScaledContents(true);
    m_search = new QLineEdit(m_strip);
    m_search->setMaxLength(30);
    m_search->setFont(UiFont(QStringLiteral("宋体"), 14));
    m_search->installEventFilter(this);
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_picker.setSearchText(text);
    });
    m_continuous = new QCheckBox(QStringLiteral("连选"), m_strip);
    m_continuous->setStyleSheet(QStringLiteral("background-color: rgb(245,248,250)"));
    connect(m_continuous, &QCheckBox::toggled, this, [this](bool on) { m_picker.setContinuousTicked(on); });
    m_ok = new QPushButton(QStringLiteral("选择"), m_strip);
    m_end = new QPushButton(QStringLiteral("退出"), m_strip);
    m_widLeft = new QPushButton(m_strip);
    m_widLeft->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    m_widRight = new QPushButton(m_strip);
    m_widRight->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    // Enter in the search box confirms nothing by itself.
    for (QPushButton *b : {m_ok, m_end, m_widLeft, m_widRight})
        b->setAutoDefault(false);
    connect(m_ok, &QPushButton::clicked, this, [this] { m_picker.CMD_Ok_Click(); });
    connect(m_end, &QPushButton::clicked, this, [this] { m_picker.CMD_End_Click(); });
    connect(m_widLeft, &QPushButton::clicked, this, [this] { m_picker.CMD_WidLeft_Click(); });
    connect(m_widRight, &QPushButton::clicked, this, [this] { m_picker.CMD_WidRight_Click(CurrentOptions()); });
}

// Res/ImgIco's two pictures for the plus and minus cells.
void Frm5::Load_Frm5Icons() {
    const QDir folder(Startup().AppPath);
    // A file that can't be read leaves a null pixmap, and the decorateCell handler then draws
    // nothing for that column.
    m_plus = QPixmap(folder.filePath(QStringLiteral("Res/ImgIco/01.bmp")));
    m_minus = QPixmap(folder.filePath(QStringLiteral("Res/ImgIco/02.bmp")));
}

void Frm5::applyLayout() {
    const PickerLayout &l = m_picker.layout();
    setFixedSize(TwipsToPixels(l.width), TwipsToPixels(l.height));
    // The strip is sized first, since its picture is made to the strip's pixel size.
    m_strip->setGeometry(TwipsRect(l.strip.x(), l.strip.y(), l.strip.width(), l.strip.height()));
    m_stripPicture->setGeometry(0, 0, m_strip->width(), m_strip->height());
    m_stripPicture->setPixmap(DialogStripPicture(m_strip->size()));
    m_stripPicture->lower();
    const auto place = [](QWidget *w, const QRect &twips) {
        w->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    };
    place(m_widLeft, l.widLeft);
    place(m_widRight, l.widRight);
    place(m_end, l.end);
    place(m_ok, l.ok);
    place(m_icon, l.icon);
    // The icon is made to the label's height, so the label must be placed before this.
    m_icon->setPixmap(SearchIconPicture(m_icon->height()));
    place(m_search, l.search);
    place(m_continuous, l.check);
    m_widLeft->setVisible(l.widLeftShown);
    m_widRight->setVisible(l.widRightShown);
    m_continuous->setVisible(m_picker.continuousShown());
    // Without the block, toggled would report the picker's own value back to it.
    if (m_continuous->isChecked() != m_picker.continuousTicked()) {
        const QSignalBlocker block(m_continuous);
        m_continuous->setChecked(m_picker.continuousTicked());
    }
}

std::optional<ProductPick> Frm5::Open_Frm5(const ProductPickRequest &request) {
    // The request goes in first and the height next, so that Init_Frm5 and Prepare_Frm5 work with
    // this opening's values.
    m_picker.setRequest(request);
    m_picker.setMainHeight(mainHeightTwips());
    m_picker.Init_Frm5(CurrentOptions());
    m_picker.Prepare_Frm5(CurrentOptions());
    // The main window may have moved since the last opening, so the place is set anew.
    if (const QWidget *main = MainWindowWidget())
        move(main->geometry().topLeft());
    m_picker.setVisible(true);
    FocusPickerSearch();
    exec();
    m_picker.setVisible(false);
    return m_picker.lastPick();
}

void Frm5::FocusPickerSearch() {
    m_search->setFocus();
    // QLineEdit limits the position to the text's length, and the box takes at most 30 characters,
    // so 100 means the end.
    m_search->setCursorPosition(100);
}

// Form_Unload: the picker is never closed while shown, only hidden.
void Frm5::closeEvent(QCloseEvent *event) {
    // The title bar's cross takes the same way as 退出; the event is refused so that the picker, not
    // Qt, decides when to hide.
    event->ignore();
    if (isVisible())
        m_picker.CMD_End_Click();
}

bool Frm5::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_stripPicture && event->type() == QEvent::MouseButtonPress) {
        DragForm(this);
        return true;
    }
    if (watched == m_search && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // A key the picker has used must not reach the box too; the others are typed as usual.
        if (m_picker.Text1_KeyDown(key))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}
