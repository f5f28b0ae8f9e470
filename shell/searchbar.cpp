/*
 * Decides how the search bar looks on the open screen, applies that to its widgets, and passes
 * typed or scanned text on to the screen. PlanSearchBar and SearchModePicture decide from plain
 * values; Init_FrmSR gathers those values and carries the plan out step by step. The widgets, the
 * mode tag and the picture index sit in one SearchBarWidgets object reached through bar(). Edits
 * run through textChanged to the screen's filter and Enter runs through entered to its code
 * lookup. A press on the toggle flips the mode, and ImgChkSR_Click then applies it.
 */
#include "shell/searchbar.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

#include "core/optionindices.h"
#include "core/options.h"
#include "core/startupvalues.h"
#include "platform/gridmodel.h"
#include "platform/twips.h"
#include "shell/mainwindow.h"
#include "shell/skins.h"
#include "ui/screenhost.h"

int SearchModePicture(SearchBarUse use, bool barcodeScanning, int mode) {
    using namespace SearchBarPicture;
    // The mode tag is shared by all screens, so a "1" left by a document screen must not change
    // the picture on a list.
    if (use == SearchBarUse::List)
        return Search;
    const bool scan = mode != 0;
    // With scanning on, mode 1 gives picture 129 and mode 0 gives 47; with scanning off they give
    // 45 and 128.
    if (barcodeScanning)
        return scan ? Scan : SearchWhileScanning;
    return scan ? ScanOff : Search;
}

// Fills in just what the use needs. An optional left empty means "leave as it is", because
// Init_FrmSR tests each one before touching the widget.
SearchBarSetup PlanSearchBar(SearchBarUse use, bool firstBuild, bool barcodeScanning, const QString &mode,
                             std::optional<int> entryGridLeft) {
    using namespace SearchBarGeometry;
    SearchBarSetup setup;
    // The first build ends here whatever the use is: the bar gets its place and colour but is not
    // shown, and no mode is applied.
    if (firstBuild) {
        setup.left = Left;
        setup.top = Top;
        setup.toolbarColour = true;
        return setup;
    }
    switch (use) {
    case SearchBarUse::None: return setup;
    case SearchBarUse::AtEntryGrid:
        // Without a grid there is nothing to stand beside. Init_FrmSR then returns before moving
        // or showing the bar, though it has already emptied the box.
        if (!entryGridLeft) {
            setup.stop = true;
            return setup;
        }
        setup.plainPicture = true;
        setup.left = *entryGridLeft;
        setup.width = ListWidth;
        setup.show = true;
        return setup;
    case SearchBarUse::List:
        // 员工资料 keeps its bar hidden; the other lists show it with their
        // frames or place it themselves.
        setup.left = Left;
        setup.width = ListWidth;
        setup.applyMode = true;
        setup.toggleShown = false;
        return setup;
    case SearchBarUse::Scan:
        // The mode changes only where it disagrees with the option: "0" becomes "1" with scanning
        // on, "1" becomes "0" with scanning off. Otherwise setup.mode stays empty and the toggle
        // keeps its picture.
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
    case SearchBarUse::Report:
        setup.plainPicture = true;
        setup.left = Left;
        setup.width = ListWidth;
        setup.show = true;
        return setup;
    }
    return setup;
}

// ---- on the main window ----

namespace {

// The labels and the box are children of the frame, so Qt deletes them with it; the pointers here
// own nothing.
struct SearchBarWidgets {
    explicit SearchBarWidgets(ScreenHost &host);
    QFrame *frame = nullptr;
    QLabel *image = nullptr;  // ImageSR
    QLineEdit *text = nullptr; // TextSR
    QLabel *toggle = nullptr; // ImgChkSR
    QString textTag;
    // The toggle's tag. It outlives a change of screen, since Init_FrmSR replaces it only when the
    // plan carries a mode.
    QString mode = QStringLiteral("0");
    int imagePicture = SearchBarPicture::Search;
};

SearchBarWidgets &bar();

// The mouse of the two pictures.
class PictureMouse : public QObject {
public:
    // The filter is a child of its parent object and is deleted with it. One filter serves both
    // pictures and tells them apart by comparing with toggle.
    PictureMouse(QObject *parent, QLabel *toggle) : QObject(parent), m_toggle(toggle) {}

protected:
    // A QLabel has no click signal, so presses and releases are turned into the handlers here.
    // Returning true keeps these events from the label; other events pass on.
    bool eventFilter(QObject *watched, QEvent *event) override {
        const bool isToggle = watched == m_toggle;
        if (event->type() == QEvent::MouseButtonPress) {
            isToggle ? ImgChkSR_MouseDown() : ImageSR_MouseDown();
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            isToggle ? ImgChkSR_MouseUp() : ImageSR_MouseUp();
            const auto *mouse = static_cast<QMouseEvent *>(event);
            // Qt sends the release to the widget that was pressed even when the pointer has left
            // it, so the position, in the label's own coordinates, decides whether it was a click.
            if (isToggle && static_cast<QWidget *>(watched)->rect().contains(mouse->position().toPoint()))
                ImgChkSR_Click();
            return true;
        }
        return false;
    }

private:
    QLabel *m_toggle;
};

void setPicture(QLabel *label, int index) { label->setPixmap(ImageButton(index)); }

// The picture goes left, the toggle right, and the box gets the rest with gaps of 2. In a frame of
// 200 x 24 with pictures 24 wide and the toggle shown, the box starts at 26 and is 148 wide, and
// the toggle starts at 176.
void layOutInside() {
    SearchBarWidgets &b = bar();
    const int h = b.frame->height();
    const int picture = std::max(h, b.image->pixmap().width());
    b.image->setGeometry(0, 0, picture, h);
    // isHidden looks at the toggle's own flag, so the result is right even while the frame or the
    // window is not on screen yet. A hidden toggle takes no width.
    const int toggleWidth = !b.toggle->isHidden() ? std::max(h, b.toggle->pixmap().width()) : 0;
    b.text->setGeometry(picture + 2, 0, std::max(0, b.frame->width() - picture - 2 - toggleWidth - 2), h);
    b.toggle->setGeometry(b.frame->width() - toggleWidth, 0, toggleWidth, h);
}

Screen *openScreen() { return MainWindow()->ActiveScreen(); }

// Any tag other than "1" counts as search.
SearchMode modeOf(const QString &tag) { return tag == QStringLiteral("1") ? SearchMode::Scan : SearchMode::Search; }

// The open screen keeps what the box shows, also when no filter runs.
void keepOnScreen() {
    SearchBarWidgets &b = bar();
    if (Screen *screen = openScreen())
        screen->keepSearch(b.text->text(), modeOf(b.mode));
}

void textChanged() {
    Fmin *window = MainWindow();
    SearchBarWidgets &b = bar();
    // The text is stored before the tests below, so the screen knows it even when the filter is
    // held back.
    keepOnScreen();
    // A disabled frame is how clearBox changes the text without starting a filter.
    if (!window->isVisible() || b.frame->isHidden() || !b.frame->isEnabled() || InputBlocked())
        return;
    if (Screen *screen = openScreen())
        screen->searchTextChanged(b.text->text(), modeOf(b.mode));
}

bool barcodeScanning();

// Enter takes a product code on the open screen while barcode scanning is
// on; the box is disabled while the screen works, then emptied for the next
// code or, when nothing was added, left holding the code, selected.
void entered() {
    SearchBarWidgets &b = bar();
    if (b.frame->isHidden() || !b.frame->isEnabled() || InputBlocked() || !barcodeScanning())
        return;
    Screen *screen = openScreen();
    if (!screen)
        return;
    // No further keys reach the box during the lookup. It must be enabled again before the calls
    // below, because a disabled widget cannot take the focus.
    b.text->setEnabled(false);
    const SearchEnter result = screen->searchEntered(b.text->text(), modeOf(b.mode));
    b.text->setEnabled(true);
    // A result that is neither Done nor NotFound leaves text and selection alone.
    if (result == SearchEnter::Done)
        ResetSearchBox();
    else if (result == SearchEnter::NotFound)
        SelectSearchText();
}

SearchBarWidgets &bar() {
    static ScreenSlot<SearchBarWidgets> slot;
    return slot.get(*MainWindow());
}

SearchBarWidgets::SearchBarWidgets(ScreenHost &host) {
    // The constructor works on this object directly; bar() would ask the slot for it while it is
    // still being built. For the same reason setPicture is used below instead of setImagePicture.
    SearchBarWidgets &widgets = *this;
    widgets.frame = host.FrmSR();
    widgets.image = new QLabel(widgets.frame);
    widgets.image->setObjectName(QStringLiteral("ImageSR"));
    widgets.image->setAlignment(Qt::AlignCenter);
    widgets.text = new QLineEdit(widgets.frame);
    widgets.text->setObjectName(QStringLiteral("TextSR"));
    widgets.text->setFont(UiFont(QStringLiteral("宋体"), 10.5));
    widgets.toggle = new QLabel(widgets.frame);
    widgets.toggle->setObjectName(QStringLiteral("ImgChkSR"));
    widgets.toggle->setAlignment(Qt::AlignCenter);
    auto *mouse = new PictureMouse(widgets.frame, widgets.toggle);
    widgets.image->installEventFilter(mouse);
    widgets.toggle->installEventFilter(mouse);
    setPicture(widgets.image, widgets.imagePicture);
    setPicture(widgets.toggle, SearchBarPicture::Search);
    widgets.toggle->hide();
    // The box is also the context object, so both connections end when it is deleted.
    QObject::connect(widgets.text, &QLineEdit::textChanged, widgets.text, [] { textChanged(); });
    QObject::connect(widgets.text, &QLineEdit::returnPressed, widgets.text, [] { entered(); });
}

bool barcodeScanning() { return CurrentOptions().checked(OptionCheck::BarcodeScanning); }

// The index is stored beside the pixmap because it cannot be read back from the label;
// ImageSRPicture reports it.
void setImagePicture(int index) {
    bar().imagePicture = index;
    setPicture(bar().image, index);
}

void clearBox() {
    SearchBarWidgets &b = bar();
    // While the frame is disabled, textChanged stores the empty text and stops. Disabling can also
    // take the focus from the box, which is why ResetSearchBox sets it again.
    b.frame->setEnabled(false);
    b.textTag.clear();
    b.text->clear();
    // An empty box tells the open screen even when it was empty already:
    // the screen may keep the text of its last opening.
    keepOnScreen();
    b.frame->setEnabled(true);
}

} // namespace

QLineEdit *TextSR() { return bar().text; }
QLabel *ImageSR() { return bar().image; }
QLabel *ImgChkSR() { return bar().toggle; }
QString SearchModeTag() { return bar().mode; }
int ImageSRPicture() { return bar().imagePicture; }

void Init_FrmSR() {
    SearchBarWidgets &b = bar();
    // Done before the plan is made, so text from the previous screen is gone even if the plan
    // stops.
    clearBox();
    Fmin *window = MainWindow();
    const Screen *screen = window->ActiveScreen();
    const SearchBarUse use = screen ? screen->searchBarUse() : SearchBarUse::None;
    // The entry grid's left, measured from the toolbar that holds the bar.
    std::optional<int> entryGridLeft;
    if (screen && use == SearchBarUse::AtEntryGrid)
        if (const std::optional<int> left = screen->searchBarLeft())
            entryGridLeft = PixelsToTwips(*left - window->FrmTool()->x());
    const SearchBarSetup setup = PlanSearchBar(use, window->IsFirstBuild(), barcodeScanning(), b.mode, entryGridLeft);
    if (setup.stop)
        return;
    if (setup.toolbarColour) {
        // Without this flag Qt would not paint the palette's window colour on the frame.
        b.frame->setAutoFillBackground(true);
        QPalette colours = b.frame->palette();
        colours.setColor(QPalette::Window, ToolbarColour);
        b.frame->setPalette(colours);
    }
    if (setup.plainPicture) {
        setImagePicture(SearchBarPicture::Search);
        clearBox();
    }
    // Must come before applyMode, since ImgChkSR_Click reads the tag set here.
    if (setup.mode) {
        b.mode = *setup.mode;
        setPicture(b.toggle, b.mode == QStringLiteral("1") ? SearchBarPicture::ScanToggle : SearchBarPicture::Search);
    }
    // Starting from the present rectangle keeps whatever the plan leaves open.
    QRect geometry = b.frame->geometry();
    if (setup.left)
        geometry.moveLeft(TwipsToPixels(*setup.left));
    if (setup.top)
        geometry.moveTop(TwipsToPixels(*setup.top));
    if (setup.width)
        geometry.setWidth(TwipsToPixels(*setup.width));
    b.frame->setGeometry(geometry);
    // While the frame is still hidden, this stores the text in search mode but runs no filter.
    if (setup.applyMode)
        ImgChkSR_Click();
    // An empty value leaves the toggle as it is; false hides it.
    if (setup.toggleShown)
        b.toggle->setVisible(*setup.toggleShown);
    if (setup.show)
        ShowSearchBar();
    // Needed also when the bar is not shown here, since its width or the toggle may have changed.
    layOutInside();
}

void ShowSearchBar() {
    bar().frame->show();
    bar().frame->raise();
    layOutInside();
}

// The press flips the tag and the toggle's own picture. ImageSR and the lines follow in
// ImgChkSR_Click.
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

// Applies the current mode without changing it, so Init_FrmSR can run it as well as the mouse.
void ImgChkSR_Click() {
    SearchBarWidgets &b = bar();
    keepOnScreen();
    // A tag that is not a number converts to 0, which is search mode.
    const int mode = static_cast<int>(b.mode.toLongLong());
    Screen *screen = openScreen();
    setImagePicture(SearchModePicture(screen ? screen->searchBarUse() : SearchBarUse::None, barcodeScanning(), mode));
    // In search mode the present text filters again. In scan mode the text is a code, not a
    // filter, so the screen is asked for all its lines.
    if (mode != 1)
        textChanged();
    else if (screen)
        screen->showAllLines();
    if (b.text->isEnabled() && !b.text->isHidden()) {
        b.text->setFocus();
        // The cursor goes to the end so that typing continues after the existing text.
        b.text->setCursorPosition(static_cast<int>(b.text->text().size()));
    }
}

// Lets the picture copy and paste one search text: a filled box is stored trimmed, " A12 " as
// "A12", and an empty or blank box receives the stored text.
void ImageSR_MouseDown() {
    const Screen *screen = openScreen();
    if (!screen || !screen->pastesKeptSearchText())
        return;
    SearchBarWidgets &b = bar();
    b.image->setFrameShape(QFrame::Panel);
    b.image->setFrameShadow(QFrame::Sunken);
    const QString typed = b.text->text().trimmed();
    // setText emits textChanged, so a pasted text that differs from the box's also filters the
    // lines.
    if (typed.isEmpty())
        b.text->setText(KeptSearchText());
    else
        KeptSearchText() = typed;
}

void ImageSR_MouseUp() { bar().image->setFrameShape(QFrame::NoFrame); }

void ResetSearchBox() {
    // While the bar is hidden, both the box and the text kept by the screen stay untouched.
    if (bar().frame->isHidden())
        return;
    clearBox();
    SelectSearchText();
}

void SelectSearchText() {
    SearchBarWidgets &b = bar();
    if (b.frame->isHidden())
        return;
    b.text->selectAll();
    b.text->setFocus();
}
