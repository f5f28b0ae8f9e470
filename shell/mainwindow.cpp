/*
 * Builds and runs the frameless main window: its border, caption buttons, title links, toolbar
 * strip and the frames in which the screens live. The constructor only makes the controls;
 * LoadWindow then places the window, loads the caches and runs Init_Fmin, whose numbered steps lay
 * out the controls and let the screens build themselves. Maximising and restoring change the
 * window's size and run the same steps again. Layout is reckoned in twips and converted to pixels
 * where a widget is placed. Clicks on the title bar are dropped while input is blocked, and most
 * lead through a check of the operator's rights.
 */
#include "shell/mainwindow.h"

#include "caches/cachelinks.h"
#include "caches/codecache.h"
#include "caches/employeecache.h"
#include "caches/startupload.h"
#include "controls/picturebutton/virauc.h"
#include "core/clock.h"
#include "core/gridsetup.h"
#include "core/messagebox.h"
#include "core/modewords.h"
#include "core/rights.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "core/voiceprompts.h"
#include "masterdata/fzsp.h"
#include "masterdata/masterdatacommands.h"
#include "platform/twips.h"
#include "shell/mainwindowlayout.h"
#include "shell/searchbar.h"
#include "shell/sidebar.h"
#include "shell/skins.h"
#include "shell/titlebar.h"
#include "ui/commandbutton.h"
#include "ui/entrypoints/dialogs.h"
#include "ui/entrypoints/members.h"
#include "ui/entrypoints/sales.h"
#include "ui/entrypoints/shell.h"
#include "ui/entrypoints/toolbars.h"
#include "ui/mediaprompts.h"
#include "ui/notice.h"
#include "ui/windowplacement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>

namespace {

// An empty function means nobody is listening; Init_Fmin tests for that before each call.
std::function<void(int, bool)> &stepObserver() {
    static std::function<void(int, bool)> observer;
    return observer;
}

const QString kNotYetAvailable = QStringLiteral("||该功能暂不可用。");

// The search bar's place inside the toolbar until its own layout moves it.
constexpr int kSearchBarLeft = 60;
constexpr int kSearchBarWidth = 3330;
constexpr int kToolbarButtonTop = 75;
constexpr int kToolbarButtonHeight = 450;
constexpr int kArrowAboveToolbar = 120;
constexpr int kArrowFromRight = 1000;

// Falls back to the primary screen, and answers 0 when there is none; the window then counts as
// not narrower than the screen and cannot be dragged.
int screenWidthTwips(const QWidget *widget) {
    const QScreen *screen = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    return screen ? PixelsToTwips(screen->geometry().width()) : 0;
}

// Passes width and height on rather than right and bottom, because QRect's right is left + width -
// 1 and would lose a twip.
QRect twipsToPixels(const QRect &twips) { return TwipsRect(twips.left(), twips.top(), twips.width(), twips.height()); }

int toTwips(int pixels) { return PixelsToTwips(pixels); }

// The background picture: res/corvane.jpg in the program folder, the folder
// and the file found whatever the case of their names.
QString backgroundPicturePath() {
    const QDir program(Startup().AppPath);
    for (const QString &folder : program.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (folder.compare(QStringLiteral("res"), Qt::CaseInsensitive) != 0)
            continue;
        // A matching folder without the picture does not end the search: where file names are
        // case-sensitive, res and RES can stand side by side, and the next one is tried.
        const QDir res(program.filePath(folder));
        for (const QString &file : res.entryList(QDir::Files)) {
            if (file.compare(QStringLiteral("corvane.jpg"), Qt::CaseInsensitive) == 0)
                return res.filePath(file);
        }
    }
    return {};
}

// Runs when the program goes on after a caption button: a declined exit, a rebuild at a new size,
// or minimising.
void runAfterCaptionButton() {
    ShellEntry().ResetSearchBox();
    SalesEntry().Focus_txtSM_LS();
}

} // namespace

void SetBuildStepObserver(std::function<void(int, bool)> observer) { stepObserver() = std::move(observer); }

namespace {

// Hands out the pointer itself by reference, so that MainWindow can fill it and DestroyMainWindow
// can clear it.
Fmin *&theWindow() {
    static Fmin *window = nullptr;
    return window;
}

} // namespace

Fmin *MainWindow() {
    // Lives until the program ends, like the program's other forms.
    if (!theWindow())
        theWindow() = new Fmin;
    return theWindow();
}

// The pointer is cleared before the delete, so theWindow() no longer leads to a window that is
// being destroyed. Without a window this does nothing, and a later MainWindow() call makes a new
// one.
void DestroyMainWindow() {
    Fmin *window = theWindow();
    theWindow() = nullptr;
    delete window;
}

Fmin::Fmin() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("Fmin"));
    setWindowTitle(QStringLiteral("Orlin 进销存"));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, PanelColour);
    setPalette(colours);
    setFont(UiFont(QStringLiteral("宋体"), 9));
    resize(TwipsToPixels(DesignedWindowWidth), TwipsToPixels(DesignedWindowHeight));
    createControls();
    // Registered only after the controls exist, so that nobody reaches the window through
    // MainWindowWidget while its control pointers are still unset.
    SetMainWindowWidget(this);
    m_notice = new NoticeFrame(this);
    SetNoticeFrame(m_notice);
    SetScreenHost(this);
}

Fmin::~Fmin() {
    // Withdraws only its own registration; if another window has taken the place meanwhile, that
    // one stays. The screen host below is treated the same way.
    if (MainWindowWidget() == this)
        SetMainWindowWidget(nullptr);
    // The players are installed during LoadWindow, so a window that was never loaded has none to
    // take back.
    if (m_loaded)
        InstallVoicePromptPlayers({});
    // The screens' views go before the screens' models.
    for (const QPointer<QFrame> &frame : m_screenFrames)
        delete frame.data();
    ReleaseScreens();
    if (Host() == this)
        SetScreenHost(nullptr);
}

void Fmin::createControls() {
    for (int piece = 0; piece < 8; ++piece) {
        auto *box = new QLabel(this);
        box->setObjectName(QStringLiteral("Img_Border%1").arg(piece));
        box->setScaledContents(true);
        const QPixmap corner = FrameCorner(piece);
        if (!corner.isNull())
            box->setPixmap(corner);
        m_border.at(static_cast<size_t>(piece)) = box;
    }
    // These four border pieces carry a child label that is stretched over them. Init_Border's
    // stretchedPiece is the inverse of this table and must change with it: piece 4 stands third
    // here, at index 2, and entry 4 there is 2.
    const int stretched[4] = {1, 3, 4, 6};
    for (int i = 0; i < 4; ++i) {
        auto *picture = new QLabel(Img_Border(stretched[i]));
        picture->setObjectName(QStringLiteral("PicImg%1").arg(i));
        picture->setScaledContents(true);
        picture->setPixmap(FramePicture(i));
        // Sends mouse presses on the border to eventFilter, which drags the window; without a
        // system frame there is no other handle for it.
        picture->installEventFilter(this);
        m_picImg.at(static_cast<size_t>(i)) = picture;
    }

    QWidget *title = TitleBar();
    for (int i = 0; i < 4; ++i) {
        auto *button = new ViraUC(title);
        button->setObjectName(QStringLiteral("MME1_%1").arg(i));
        button->setViraMove(1);
        button->setCursor(Qt::PointingHandCursor);
        // The index is captured by value, so each button keeps its own number after the loop has
        // moved on.
        connect(button, &ViraUC::Click, this, [this, i] { MME1_Click(i); });
        m_mme1.at(static_cast<size_t>(i)) = button;
    }
    MME1(0)->setToolTip(QStringLiteral("退出"));
    MME1(1)->setToolTip(QStringLiteral("最大化"));
    MME1(2)->setToolTip(QStringLiteral("还原"));
    MME1(3)->setToolTip(QStringLiteral("最小化"));

    // A QLabel has no click signal, so the filter installed here is what makes it a link. Links
    // start hidden, and Init_LabelTitle decides which are shown.
    const auto makeLink = [this, title](const char *name, const QString &caption) {
        auto *label = new QLabel(caption, title);
        label->setObjectName(QString::fromLatin1(name));
        label->setFont(UiFont(QStringLiteral("宋体"), 9));
        label->setCursor(Qt::PointingHandCursor);
        QPalette colours = label->palette();
        colours.setColor(QPalette::WindowText, QColor(TitleLinkRed, TitleLinkGreen, TitleLinkBlue));
        label->setPalette(colours);
        label->installEventFilter(this);
        label->hide();
        return label;
    };
    // The operator and shop captions are empty here because they depend on the start-up values;
    // Init_LabelTitle fills them at each build.
    m_labelOP = makeLink("LabelTitleOP", QString());
    m_labelCK = makeLink("LabelTitleCK", DailyDepositLinkText);
    m_labelXP = makeLink("LabelTitleXP", ReceiptReprintLinkText);
    m_labelTM = makeLink("LabelTitleTM", LabelProgramLinkText);
    m_labelFK = makeLink("LabelTitleFK", FeedbackLinkText);
    m_labelBR = makeLink("LabelTitleBR", QString());
    m_labelBR->setFont(UiFont(QStringLiteral("宋体"), 9, true));

    m_frmTool = new QFrame(this);
    m_frmTool->setObjectName(QStringLiteral("FrmTool"));
    m_frmTool->setAutoFillBackground(true);
    QPalette colours = m_frmTool->palette();
    colours.setColor(QPalette::Window, ToolbarColour);
    m_frmTool->setPalette(colours);
    m_imgTool = new QLabel(m_frmTool);
    m_imgTool->setObjectName(QStringLiteral("ImgTool"));
    m_imgTool->setScaledContents(true);
    // Keeps the background picture under its siblings in the strip, the search bar and the toolbar
    // buttons.
    m_imgTool->lower();

    // The search bar lives in the toolbar strip.
    m_frmSR = new QFrame(m_frmTool);
    m_frmSR->setObjectName(QStringLiteral("FrmSR"));
    m_frmSR->setGeometry(TwipsRect(kSearchBarLeft, kToolbarButtonTop, kSearchBarWidth, kToolbarButtonHeight));
    m_frmSR->hide();

    m_frame2 = new QFrame(this);
    m_frame2->setObjectName(QStringLiteral("Frame2"));
    m_image1 = new QLabel(m_frame2);
    m_image1->setObjectName(QStringLiteral("Image1"));
    m_frame2->hide();

    m_frmPB = new QFrame(this);
    m_frmPB->setObjectName(QStringLiteral("FrmPB"));
    m_frmPB->setAutoFillBackground(true);
    colours = m_frmPB->palette();
    colours.setColor(QPalette::Window, WhiteColour);
    m_frmPB->setPalette(colours);
    m_pb1 = new QProgressBar(m_frmPB);
    m_pb1->setObjectName(QStringLiteral("PB1"));
    m_pb1->setRange(0, 100);
    m_pb1->setValue(0);
    m_pb1->setTextVisible(false);
    // The bar's size also decides the box around it: Init_FrmPB shrinks FrmPB to this and centres
    // it in the window.
    m_pb1->setGeometry(0, 0, 320, 18);
    m_frmPB->hide();
}

// Answers only for the array name ImageButton; any other name gives a null pixmap.
QPixmap Fmin::HostPicture(const QString &arrayName, int index) const {
    if (arrayName == QStringLiteral("ImageButton"))
        return ImageButton(index);
    return {};
}

// Works once; later calls return true at once. The window is placed before Init_Fmin because the
// whole layout is taken from its current size. progressStep is handed to the three loads that
// bring in the cached rows. m_loaded is set last, so if a step throws, the window still counts as
// not loaded and the next call starts from the beginning.
bool Fmin::LoadWindow(const std::function<void()> &progressStep) {
    if (m_loaded)
        return true;
    Place_Fmin();
    Init_MMC();
    LinkCachesToCore();
    Load_ZLK1Cache(progressStep);
    Load_ZLYGCache(progressStep);
    LoadMembersAndProducts(progressStep);
    Init_Fmin();
    // The dialogs that live with the window, loaded now so that opening
    // them later costs nothing.
    MembersEntry().Load_Frm3();
    DialogsEntry().Load_Frm5();
    Fzsp::instance();
    m_loaded = true;
    return true;
}

void Fmin::Init_MMC() { InstallMediaPromptPlayers(); }

void Fmin::Place_Fmin() {
    const int screenWidth = screenWidthTwips(this);
    const MainWindowPlacement placement = Place_FminRect(screenWidth, GetTaskbarTop());
    moveWindowTwips(placement.rect);
    // Exactly one of the two buttons shows: restore (2) when the window fills the work area,
    // otherwise maximise (1).
    MME1(2)->setHidden(!placement.fillsWorkArea);
    MME1(1)->setHidden(placement.fillsWorkArea);

    // Both a missing file and one that cannot be read as a picture leave a null pixmap, and
    // paintEvent then draws no background.
    const QString picture = backgroundPicturePath();
    m_background = picture.isEmpty() ? QPixmap() : QPixmap(picture);
    update();
}

void Fmin::moveWindowTwips(const QRect &twips) { setGeometry(twipsToPixels(twips)); }

// x() and y() would include a window frame, which setGeometry in moveWindowTwips does not. The two
// agree because the window is frameless, so a saved rectangle restores to the same place.
QRect Fmin::windowRectTwips() const {
    return QRect(toTwips(x()), toTwips(y()), toTwips(width()), toTwips(height()));
}

void Fmin::Init_Fmin() {
    // Read once, so the observer, the screens and the hooks are all told the same during one run.
    const bool firstBuild = IsFirstBuild();
    for (int step = 1; step <= BuildStep::Count; ++step) {
        if (stepObserver())
            stepObserver()(step, firstBuild);
        // Inside the switch, continue goes to the next step of the loop. The five layout steps
        // therefore never reach the screens and hooks below.
        switch (step) {
        case BuildStep::Border: Init_Border(); continue;
        case BuildStep::LabelTitle: Init_LabelTitle(); continue;
        case BuildStep::FrmTool: Init_FrmTool(); continue;
        case BuildStep::Frame2: Init_Frame2(0); continue;
        case BuildStep::FrmPB: Init_FrmPB(); continue;
        default: break;
        }
        // A screen that is listed but does not exist is passed over. The hook of a step runs after
        // its screens, so it finds them built.
        for (const ScreenId id : ScreensOfBuildStep(step))
            if (Screen *built = screen(id))
                built->build(*this, firstBuild);
        if (const BuildStepHook hook = FindBuildStep(step))
            hook(*this, firstBuild);
    }
}

QRect Fmin::ScreenArea() const {
    return twipsToPixels(LayoutBorder(toTwips(width()), toTwips(height())).screenArea);
}

QRect Fmin::ScreenAreaWithoutToolbar() const {
    QRect area = ScreenArea();
    // QRect's bottom is inclusive: with border piece 6 at y 700 the area ends at 699, directly
    // above it. The answer is right only after Init_Border has placed that piece for the current
    // size.
    area.setBottom(Img_Border(6)->y() - 1);
    return area;
}

// The frame starts hidden, and the window is its parent. The list holds guarded pointers, so a
// frame deleted elsewhere turns null: ScreenFrames leaves it out, and deleting it in the
// destructor does nothing.
QFrame *Fmin::NewScreenFrame(const QString &objectName) {
    auto *frame = new QFrame(this);
    frame->setObjectName(objectName);
    frame->setAutoFillBackground(true);
    QPalette colours = frame->palette();
    colours.setColor(QPalette::Window, PanelColour);
    frame->setPalette(colours);
    frame->hide();
    frame->setGeometry(ScreenArea());
    m_screenFrames.append(frame);
    return frame;
}

QList<QFrame *> Fmin::ScreenFrames() const {
    QList<QFrame *> frames;
    for (const QPointer<QFrame> &frame : m_screenFrames)
        if (frame)
            frames.append(frame.data());
    return frames;
}

void Fmin::HideScreenFrames() {
    for (QFrame *frame : ScreenFrames())
        frame->hide();
}

void Fmin::Init_Border() {
    const bool firstBuild = IsFirstBuild();
    const BorderLayout layout = LayoutBorder(toTwips(width()), toTwips(height()));
    // For each border piece the number of the picture inside it, or -1 for a piece without one.
    // The picture is a child of its box, so it is placed from 0, 0 and takes the box's size.
    const int stretchedPiece[8] = {-1, 0, -1, 1, 2, -1, 3, -1};
    for (int piece = 0; piece < 8; ++piece) {
        QWidget *box = Img_Border(piece);
        box->raise();
        box->setGeometry(twipsToPixels(layout.pieces.at(static_cast<size_t>(piece))));
        box->show();
        if (const int picture = stretchedPiece[piece]; picture >= 0)
            PicImg(picture)->setGeometry(0, 0, box->width(), box->height());
    }
    // The pictures follow one another in pairs from CloseNormal: button 0 takes offsets 0 and 1,
    // button 3 takes 6 and 7. The order of the buttons and that of the skin pictures thus depend
    // on each other. A new window size does not change them, so they are set once.
    if (firstBuild) {
        for (int i = 0; i < 4; ++i)
            MME1(i)->SetImages(QString(), QString(), 3, SkinPicture::CloseNormal + 2 * i,
                               SkinPicture::CloseNormal + 2 * i + 1);
    }
    const bool asWideAsScreen = toTwips(width()) == screenWidthTwips(this);
    const CaptionButtonLayout buttons =
        LayoutCaptionButtons(toTwips(TitleBar()->width()), firstBuild, asWideAsScreen);
    if (buttons.hideMaximiseAndRestore) {
        MME1(1)->hide();
        MME1(2)->hide();
    }
    for (int i = 0; i < 4; ++i) {
        ViraUC *button = MME1(i);
        // A rebuild keeps the button's present top; only the left edge follows the new width of
        // the title bar.
        const int top = firstBuild ? TwipsToPixels(CaptionButtonTop) : button->y();
        button->move(TwipsToPixels(buttons.left.at(static_cast<size_t>(i))), top);
        button->raise();
    }
}

// Needs the caption buttons in place, because the links are laid out from the minimise button's
// position; Init_Border has to run first. The arrays of links, rights, widths and results share
// one index, so a new link needs an entry in both lists at the same position.
void Fmin::Init_LabelTitle() {
    m_labelOP->setText(OperatorTitleName(Startup().OperatorId));
    QLabel *const links[TitleLinkCount] = {m_labelOP, m_labelCK, m_labelXP, m_labelTM, m_labelFK};
    const QString rights[TitleLinkCount] = {RightReLogin, RightDailyDeposit, RightReceiptReprint, RightLabelProgram,
                                            RightFeedbackPage};
    std::array<int, TitleLinkCount> widths{};
    std::array<bool, TitleLinkCount> allowed{};
    for (int i = 0; i < TitleLinkCount; ++i) {
        // Sized to its text before it is measured; the operator's name has just been set and may
        // be longer or shorter than the last one.
        links[i]->adjustSize();
        widths.at(static_cast<size_t>(i)) = toTwips(links[i]->width());
        allowed.at(static_cast<size_t>(i)) = HasRight(rights[i]) > 0;
    }
    const TitleLinkLayout layout =
        LayoutTitleLinks(toTwips(MME1(3)->x()), toTwips(MME1(3)->y()), widths, allowed);
    for (int i = 0; i < TitleLinkCount; ++i) {
        const auto at = static_cast<size_t>(i);
        links[i]->setVisible(layout.shown.at(at));
        if (layout.shown.at(at)) {
            links[i]->move(TwipsToPixels(layout.left.at(at)), TwipsToPixels(layout.top));
            links[i]->raise();
        }
    }
    // The shop label stands apart at the left edge and is shown whatever the operator's rights;
    // LabelTitleBR_Click checks the right when it is clicked.
    const ShopLabelText shop = ThisShopLabel();
    m_labelBR->setProperty("Tag", QString::number(Startup().ThisShopId));
    m_labelBR->setText(shop.caption);
    m_labelBR->setToolTip(shop.toolTip);
    m_labelBR->adjustSize();
    m_labelBR->move(TwipsToPixels(SideEdgeWidth), TwipsToPixels(layout.top) - 1);
    m_labelBR->show();
    m_labelBR->raise();
}

void Fmin::Init_FrmTool() {
    const bool firstBuild = IsFirstBuild();
    // With a probed screen colour the strip keeps its flat colour. The label then has no picture
    // to take a height from, so the strip's own height is used below.
    if (Startup().ScreenColourFound != 1)
        m_imgTool->setPixmap(ImageButton(SkinPicture::ToolbarBackground));
    m_frmTool->setGeometry(twipsToPixels(LayoutBorder(toTwips(width()), toTwips(height())).toolbar));
    const int ownHeight = m_imgTool->pixmap().isNull() ? m_frmTool->height() : m_imgTool->pixmap().height();
    m_imgTool->setGeometry(0, 0, m_frmTool->width(), ownHeight);
    m_frmTool->raise();
    if (!firstBuild)
        return;
    // The toolbar's buttons are the toolbar's own; it makes them inside
    // FrmTool and stands them on one line.
    ToolbarsEntry().CreateButtons();
}

// A mode other than 1 only prepares the arrow and leaves it hidden, as Init_Fmin does with 0. Mode
// 1 puts it above the toolbar, with a gap of 120 twips (8 pixels at 96 dots per inch), and its
// left edge 1000 twips in from the window's right edge. The toolbar must already have its place.
void Fmin::Init_Frame2(int mode) {
    m_image1->setPixmap(ImageButton(SkinPicture::ArrowHint));
    m_image1->adjustSize();
    m_image1->move(0, 0);
    m_image1->show();
    m_frame2->resize(m_image1->size());
    m_frame2->hide();
    if (mode != 1)
        return;
    m_frame2->move(width() - TwipsToPixels(kArrowFromRight),
                   m_frmTool->y() - m_frame2->height() - TwipsToPixels(kArrowAboveToolbar));
    m_frame2->show();
    m_frame2->raise();
    m_frmTool->show();
}

void Fmin::Init_FrmPB() {
    m_frmPB->hide();
    m_frmPB->resize(m_pb1->size());
    m_frmPB->setGeometry(CentredIn(m_pb1->size(), size()));
}

void Fmin::rebuildAfterResize() {
    Init_Fmin();
    runAfterCaptionButton();
}

void Fmin::MME1_Click(int index) {
    // Tested before ImageClick1, so a blocked click does not touch the button's picture either.
    if (index < 0 || index > 3 || InputBlocked())
        return;
    MME1(index)->ImageClick1();
    switch (index) {
    case 0:
        if (HasRight(RightExit) <= 0)
            return;
        if (ShowMessage(ExitQuestion, QStringLiteral("?")) == 1) {
            // Handles waiting events, such as repainting where the question stood, before the
            // windows start to close.
            QApplication::processEvents();
            QApplication::closeAllWindows();
            QCoreApplication::quit();
        } else {
            runAfterCaptionButton();
        }
        return;
    case 1:
        MME1(2)->show();
        MME1(1)->hide();
        // Taken before the move; afterwards it would hold the full size, and the restore button
        // would have nothing to go back to.
        m_windowRectText = ::WindowRectText(2, windowRectTwips());
        MME1(0)->setProperty("Tag", m_windowRectText);
        moveWindowTwips(QRect(0, 0, screenWidthTwips(this), GetTaskbarTop()));
        rebuildAfterResize();
        return;
    case 2: {
        // Without a readable saved rectangle the click changes neither the window nor which of the
        // two buttons is shown.
        const std::optional<QRect> saved = ParseWindowRectText(m_windowRectText);
        if (!saved)
            return;
        MME1(1)->show();
        MME1(2)->hide();
        moveWindowTwips(*saved);
        m_windowRectText = ::WindowRectText(1, windowRectTwips());
        MME1(0)->setProperty("Tag", m_windowRectText);
        rebuildAfterResize();
        return;
    }
    // Only index 3, minimise, gets here, because of the range test at the top.
    default:
        runAfterCaptionButton();
        showMinimized();
        return;
    }
}

// The caller passes available separately because dialog is a lambda around an entry point and can
// be called even when the entry point is not set; testing dialog itself would tell nothing. The
// purpose lasts until the function returns, so it also covers the message shown in place of a
// dialog.
void Fmin::dialogFromTitle(const QString &right, const QString &noRightNotice, const QString &screen,
                           const std::function<void()> &dialog, bool available) {
    if (HasRight(right) <= 0) {
        ShowNotice(NoticeNoRight, noRightNotice);
        return;
    }
    // The dialog runs under its purpose; the open screen keeps its title.
    const ModeWordScope purpose({screen, {}, {}});
    if (available)
        dialog();
    else
        ShowMessage(kNotYetAvailable, QStringLiteral("h"));
}

void Fmin::LabelTitleOP_Click() {
    if (InputBlocked())
        return;
    // dialogFromTitle checks the same right, but it does not report a refusal. Checking here as
    // well lets a refused click return before the side bar and the title are rebuilt.
    if (HasRight(RightReLogin) <= 0) {
        ShowNotice(NoticeNoRight, NoRightNotice);
        return;
    }
    const auto &frmf = ShellEntry().Frmf;
    dialogFromTitle(
        RightReLogin, NoRightNotice, DialogPurpose::ReLoginMode, [&frmf] { frmf(ReLoginPage::ReLogin); },
        frmf.isSet());
    // The new operator's rights and name take effect at once.
    ShellEntry().RebuildSideBar();
    // All links are laid out again, not just the name: its width may differ, and the new
    // operator's rights may show or hide others.
    Init_LabelTitle();
}

void Fmin::LabelTitleCK_Click() {
    if (InputBlocked())
        return;
    const auto &frmi = MembersEntry().Frmi;
    dialogFromTitle(
        RightDailyDeposit, NoViewRightNotice, DialogPurpose::DailyDepositMode, [&frmi] { frmi(); }, frmi.isSet());
}

void Fmin::LabelTitleXP_Click() {
    if (InputBlocked())
        return;
    const auto &frmk = DialogsEntry().Frmk;
    dialogFromTitle(
        RightReceiptReprint, NoViewRightNotice, DialogPurpose::ReceiptReprintMode, [&frmk] { frmk(); },
        frmk.isSet());
}

void Fmin::LabelTitleTM_Click() {
    if (InputBlocked())
        return;
    if (HasRight(RightLabelProgram) <= 0) {
        ShowNotice(NoticeNoRight, NoViewRightNotice);
        return;
    }
    if (ShowMessage(LabelProgramQuestion, QStringLiteral("?")) != 1)
        return;
    const QString command = LabelProgramCommand();
    // An empty command is not tried at all; it gets the same hint as a program that does not
    // start.
    if (command.isEmpty() || !StartLabelProgram(command))
        ShowMessage(LabelProgramMissingHint(), QStringLiteral("h"));
}

void Fmin::LabelTitleFK_Click() {
    if (InputBlocked())
        return;
    if (HasRight(RightFeedbackPage) <= 0) {
        ShowNotice(NoticeNoRight, NoRightNotice);
        return;
    }
    ShowHelpTopic(2);
}

void Fmin::LabelTitleBR_Click() {
    if (InputBlocked())
        return;
    if (HasRight(RightShopsView) <= 0) {
        ShowMessage(ShopLabelNoRightText, QStringLiteral("h"));
        return;
    }
    ThisShopEditor();
}

void Fmin::closeEvent(QCloseEvent *event) {
    // A save or a long run under way finishes first.
    if (InputBlocked()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void Fmin::HideScreens() {
    for (QWidget *frame : {static_cast<QWidget *>(m_frmTool), static_cast<QWidget *>(m_frame2),
                           static_cast<QWidget *>(m_frmPB), static_cast<QWidget *>(m_frmSR)})
        frame->hide();
    HideScreenFrames();
    // A notice belongs to the screen that showed it.
    if (m_notice)
        m_notice->hide();
    // Hiding the strip alone would leave its buttons marked as visible, and they would come back
    // with it when the next screen shows the toolbar.
    ToolbarsEntry().HideButtons();
}

// Hides no frames, so those of the screen before stay up unless HideScreens has run first. The
// search bar is a child of the toolbar strip and is seen only while the strip is visible too.
void Fmin::ShowScreen(Screen &screen) {
    for (QFrame *frame : screen.frames())
        frame->show();
    if (screen.searchBarShownWithFrames())
        ShowSearchBar();
    m_frmTool->setVisible(screen.showsToolbar());
}

// Serves two kinds of label: a press on a border picture drags the window, and a release on a
// title link runs its click method. Both then answer true, so the event goes no further;
// everything else is left to QWidget.
bool Fmin::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::MouseButtonPress) {
        for (QLabel *picture : m_picImg) {
            if (watched == picture) {
                // A window as wide as the screen stays where it is.
                if (toTwips(width()) < screenWidthTwips(this))
                    DragForm(this);
                return true;
            }
        }
    }
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        auto *label = qobject_cast<QLabel *>(watched);
        // The label that was pressed also receives the release when the pointer has left it.
        // Testing the position lets the user call off a click by moving away before letting go.
        if (label && label->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint())) {
            if (label == m_labelOP)
                LabelTitleOP_Click();
            else if (label == m_labelCK)
                LabelTitleCK_Click();
            else if (label == m_labelXP)
                LabelTitleXP_Click();
            else if (label == m_labelTM)
                LabelTitleTM_Click();
            else if (label == m_labelFK)
                LabelTitleFK_Click();
            else if (label == m_labelBR)
                LabelTitleBR_Click();
            else
                return QWidget::eventFilter(watched, event);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Fmin::paintEvent(QPaintEvent *event) {
    QWidget::paintEvent(event);
    if (m_background.isNull())
        return;
    QPainter painter(this);
    // Drawn at its own size from the top left corner, not stretched; where the window is larger
    // than the picture, the panel colour set in the constructor shows.
    painter.drawPixmap(0, 0, m_background);
}
