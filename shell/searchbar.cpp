#include "shell/searchbar.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

#include "core/optionindices.h"
#include "core/options.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "platform/gridmodel.h"
#include "platform/twips.h"
#include "shell/mainwindow.h"
#include "shell/skins.h"
#include "ui/entrypoints.h"

namespace {

bool isScanScreen(const QString &screen) {
    using namespace ScreenTitle;
    return screen == SpecialPricesScreen || screen == StockTakeScreen || screen == StockInScreen ||
           screen == StockOutScreen || screen == WholesaleScreen || screen == PurchaseScreen;
}

bool isSearchedReport(const QString &screen) {
    using namespace ScreenTitle;
    static const QStringList screens = {
        StockScreen,          StockInHistoryScreen,        StockTakeHistoryScreen, StockOutHistoryScreen,
        PurchaseHistoryScreen, WholesaleHistoryScreen,     MemberPurchaseHistoryScreen, SalesHistoryScreen,
        CashierHistoryScreen, WholesaleRankingScreen,      RetailRankingScreen,    SalesRankingScreen,
        MemberRankingScreen,  MemberAbsenceScreen,         MemberProductStatsScreen,
    };
    return screens.contains(screen);
}

} // namespace

int SearchModePicture(const QString &screen, bool barcodeScanning, int mode) {
    using namespace SearchBarPicture;
    if (screen == ScreenTitle::EmployeesScreen || screen == ScreenTitle::ProductsScreen ||
        screen == ScreenTitle::CustomersScreen || screen == ScreenTitle::SuppliersScreen)
        return Search;
    const bool scan = mode != 0;
    if (barcodeScanning)
        return scan ? Scan : SearchWhileScanning;
    return scan ? ScanOff : Search;
}

SearchBarSetup PlanSearchBar(const QString &screen, bool firstBuild, bool barcodeScanning, const QString &mode,
                             int codeTypeRow, int entryGridLeft) {
    using namespace SearchBarGeometry;
    SearchBarSetup setup;
    if (firstBuild) {
        setup.left = Left;
        setup.top = Top;
        setup.toolbarColour = true;
        return setup;
    }
    if (screen == ScreenTitle::CodeTablesScreen) {
        if (codeTypeRow < 1) {
            setup.stop = true;
            return setup;
        }
        setup.plainPicture = true;
        setup.left = entryGridLeft;
        setup.width = ListWidth;
        setup.show = true;
        return setup;
    }
    // 员工资料 keeps its bar hidden (Show_ScreenFrames); the other lists
    // are laid out the same way.
    if (screen == ScreenTitle::CustomersScreen || screen == ScreenTitle::ProductsScreen ||
        screen == ScreenTitle::SuppliersScreen) {
        setup.left = Left;
        setup.width = ListWidth;
        setup.applyMode = true;
        setup.toggleShown = false;
        return setup;
    }
    if (isScanScreen(screen)) {
        if (barcodeScanning && mode == QStringLiteral("0"))
            setup.mode = QStringLiteral("1");
        else if (!barcodeScanning && mode == QStringLiteral("1"))
            setup.mode = QStringLiteral("0");
        setup.width = barcodeScanning ? ScanningWidth : DocumentWidth;
        setup.applyMode = true;
        setup.toggleShown = barcodeScanning;
        setup.left = Left;
        setup.show = true;
        return setup;
    }
    if (isSearchedReport(screen)) {
        setup.plainPicture = true;
        setup.left = Left;
        setup.width = ListWidth;
        setup.show = true;
    }
    return setup;
}

QString LineGridOf(const QString &screen) {
    using namespace ScreenTitle;
    if (screen == PurchaseScreen)
        return QStringLiteral("GridCG");
    if (screen == WholesaleScreen)
        return QStringLiteral("GridPF");
    if (screen == StockInScreen)
        return QStringLiteral("GridRK");
    if (screen == StockOutScreen)
        return QStringLiteral("GridCK");
    if (screen == StockTakeScreen)
        return QStringLiteral("GridPD");
    return {};
}

void ShowAllGridRows(GridModel &grid) {
    if (grid.rows() == 0)
        return;
    const int height = grid.rowHeight(0);
    grid.setRedraw(false);
    for (int row = 1; row < grid.rows(); ++row)
        grid.setRowHeight(row, height);
    grid.setRedraw(true);
    grid.refresh();
}

// ---- on the main window ----

namespace {

struct SearchBarWidgets {
    QFrame *frame = nullptr;
    QLabel *image = nullptr;  // ImageSR
    QLineEdit *text = nullptr; // TextSR
    QLabel *toggle = nullptr; // ImgChkSR
    QString textTag;
    QString mode = QStringLiteral("0");
    int imagePicture = SearchBarPicture::Search;
};

SearchBarWidgets &bar();

// The mouse of the two pictures.
class PictureMouse : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        const bool toggle = watched == bar().toggle;
        if (event->type() == QEvent::MouseButtonPress) {
            toggle ? ImgChkSR_MouseDown() : ImageSR_MouseDown();
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            toggle ? ImgChkSR_MouseUp() : ImageSR_MouseUp();
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (toggle && static_cast<QWidget *>(watched)->rect().contains(mouse->position().toPoint()))
                ImgChkSR_Click();
            return true;
        }
        return false;
    }
};

void setPicture(QLabel *label, int index) { label->setPixmap(ImageButton(index)); }

void layOutInside() {
    SearchBarWidgets &b = bar();
    const int h = b.frame->height();
    const int picture = std::max(h, b.image->pixmap().width());
    b.image->setGeometry(0, 0, picture, h);
    const int toggleWidth = !b.toggle->isHidden() ? std::max(h, b.toggle->pixmap().width()) : 0;
    b.text->setGeometry(picture + 2, 0, std::max(0, b.frame->width() - picture - 2 - toggleWidth - 2), h);
    b.toggle->setGeometry(b.frame->width() - toggleWidth, 0, toggleWidth, h);
}

void textChanged() {
    Fmin *window = MainWindow();
    SearchBarWidgets &b = bar();
    if (!window->isVisible() || b.frame->isHidden() || !b.frame->isEnabled())
        return;
    Subsystems().masterData.TextSR_Change();
}

SearchBarWidgets &bar() {
    static SearchBarWidgets widgets;
    if (widgets.frame)
        return widgets;
    widgets.frame = MainWindow()->ScreenFrame(QStringLiteral("FrmSR"));
    widgets.image = new QLabel(widgets.frame);
    widgets.image->setObjectName(QStringLiteral("ImageSR"));
    widgets.image->setAlignment(Qt::AlignCenter);
    widgets.text = new QLineEdit(widgets.frame);
    widgets.text->setObjectName(QStringLiteral("TextSR"));
    widgets.text->setFont(UiFont(QStringLiteral("宋体"), 10.5));
    widgets.toggle = new QLabel(widgets.frame);
    widgets.toggle->setObjectName(QStringLiteral("ImgChkSR"));
    widgets.toggle->setAlignment(Qt::AlignCenter);
    auto *mouse = new PictureMouse(widgets.frame);
    widgets.image->installEventFilter(mouse);
    widgets.toggle->installEventFilter(mouse);
    setPicture(widgets.image, widgets.imagePicture);
    setPicture(widgets.toggle, SearchBarPicture::Search);
    widgets.toggle->hide();
    QObject::connect(widgets.text, &QLineEdit::textChanged, widgets.text, [] { textChanged(); });
    return widgets;
}

bool barcodeScanning() { return CurrentOptions().checked(OptionCheck::BarcodeScanning); }

void setImagePicture(int index) {
    bar().imagePicture = index;
    setPicture(bar().image, index);
}

void clearBox() {
    SearchBarWidgets &b = bar();
    b.frame->setEnabled(false);
    b.textTag.clear();
    b.text->clear();
    b.frame->setEnabled(true);
}

} // namespace

QLineEdit *TextSR() { return bar().text; }
QLabel *ImageSR() { return bar().image; }
QLabel *ImgChkSR() { return bar().toggle; }
QString SearchMode() { return bar().mode; }
int ImageSRPicture() { return bar().imagePicture; }

QString &KeptSearchText() {
    static QString kept;
    return kept;
}

void Init_FrmSR() {
    SearchBarWidgets &b = bar();
    clearBox();
    Fmin *window = MainWindow();
    const CodeTablesView codeTables = Subsystems().masterData.CodeTables();
    const int codeTypeRow = codeTables.chosenRow;
    // The entry grid's left, measured from the toolbar that holds the bar.
    const int entryGridLeft = codeTables.entryGridLeft
                                  ? PixelsToTwips(*codeTables.entryGridLeft - window->FrmTool()->x())
                                  : SearchBarGeometry::Left;
    const SearchBarSetup setup =
        PlanSearchBar(CurrentScreen, window->IsFirstBuild(), barcodeScanning(), b.mode, codeTypeRow, entryGridLeft);
    if (setup.stop)
        return;
    if (setup.toolbarColour) {
        b.frame->setAutoFillBackground(true);
        QPalette colours = b.frame->palette();
        colours.setColor(QPalette::Window, ToolbarColour);
        b.frame->setPalette(colours);
    }
    if (setup.plainPicture) {
        setImagePicture(SearchBarPicture::Search);
        clearBox();
    }
    if (setup.mode) {
        b.mode = *setup.mode;
        setPicture(b.toggle, b.mode == QStringLiteral("1") ? SearchBarPicture::ScanToggle : SearchBarPicture::Search);
    }
    QRect geometry = b.frame->geometry();
    if (setup.left)
        geometry.moveLeft(TwipsToPixels(*setup.left));
    if (setup.top)
        geometry.moveTop(TwipsToPixels(*setup.top));
    if (setup.width)
        geometry.setWidth(TwipsToPixels(*setup.width));
    b.frame->setGeometry(geometry);
    if (setup.applyMode)
        ImgChkSR_Click();
    if (setup.toggleShown)
        b.toggle->setVisible(*setup.toggleShown);
    if (setup.show)
        ShowSearchBar();
    layOutInside();
}

void ShowSearchBar() {
    bar().frame->show();
    bar().frame->raise();
    layOutInside();
}

void ImgChkSR_MouseDown() {
    SearchBarWidgets &b = bar();
    b.toggle->setFrameShape(QFrame::Panel);
    b.toggle->setFrameShadow(QFrame::Sunken);
    if (b.mode == QStringLiteral("0")) {
        b.mode = QStringLiteral("1");
        setPicture(b.toggle, SearchBarPicture::ScanToggle);
    } else {
        b.mode = QStringLiteral("0");
        setPicture(b.toggle, SearchBarPicture::Search);
    }
}

void ImgChkSR_MouseUp() { bar().toggle->setFrameShape(QFrame::NoFrame); }

void ImgChkSR_Click() {
    SearchBarWidgets &b = bar();
    const int mode = static_cast<int>(b.mode.toLongLong());
    setImagePicture(SearchModePicture(CurrentScreen, barcodeScanning(), mode));
    if (mode != 1)
        textChanged();
    if (mode == 1) {
        if (!LineGridOf(CurrentScreen).isEmpty())
            if (GridModel *grid = Subsystems().documents.LineGrid(CurrentScreen))
                ShowAllGridRows(*grid);
    }
    if (b.text->isEnabled() && !b.text->isHidden()) {
        b.text->setFocus();
        b.text->setCursorPosition(static_cast<int>(b.text->text().size()));
    }
}

void ImageSR_MouseDown() {
    if (CurrentScreen != ScreenTitle::CustomersScreen)
        return;
    SearchBarWidgets &b = bar();
    b.image->setFrameShape(QFrame::Panel);
    b.image->setFrameShadow(QFrame::Sunken);
    const QString typed = b.text->text().trimmed();
    if (typed.isEmpty())
        b.text->setText(KeptSearchText());
    else
        KeptSearchText() = typed;
}

void ImageSR_MouseUp() { bar().image->setFrameShape(QFrame::NoFrame); }

void ResetSearchBox() {
    SearchBarWidgets &b = bar();
    if (b.frame->isHidden())
        return;
    clearBox();
    b.text->selectAll();
    b.text->setFocus();
}
