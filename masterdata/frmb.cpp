/*
 * Builds the ordering dialog and runs it modally. The constructor copies the open type's entries
 * into m_grid; the move buttons rearrange only that copy, and SaveEntryOrder is the one step that
 * stores it. Before storing, the rows are checked against the entries that still exist, and a
 * mismatch reloads both the caller's entry list and the copy.
 */
#include "masterdata/frmb.h"

#include "core/messagebox.h"
#include "core/modewords.h"
#include "core/numbers.h"
#include "core/vocabulary.h"
#include "masterdata/codeordering.h"
#include "masterdata/codetablesscreen.h"
#include "platform/twips.h"
#include "ui/commandbutton.h"
#include "ui/dialogstrip.h"
#include "ui/gridheader.h"
#include "ui/gridview.h"
#include "ui/screenhost.h"
#include "ui/windowplacement.h"

#include <QLabel>

namespace {

constexpr int DialogWidth = 4740;
constexpr int DialogHeight = 7950;
constexpr int ToolHeight = 585;
constexpr int ButtonWidth = 1500;
const QColor ButtonColour{227, 227, 227};

} // namespace

// entryList is kept by reference and read again after a refused save, so it must outlive the
// dialog; ShowFrmb ensures this by staying in exec() while the screen is in use.
Frmb::Frmb(const GridModel &entryList, std::int64_t codeType, QWidget *parent, std::function<void()> refillEntries)
    : QDialog(parent), m_entryList(entryList), m_refillEntries(std::move(refillEntries)), m_codeType(codeType) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    setWindowTitle(QStringLiteral("排序"));
    setFixedSize(TwipsToPixels(DialogWidth), TwipsToPixels(DialogHeight));
    setFont(UiFont(QStringLiteral("宋体"), 9));

    const int toolTop = DialogHeight - ToolHeight;
    m_imgTool = new QLabel(this);
    m_imgTool->setGeometry(TwipsRect(0, toolTop, DialogWidth, ToolHeight));
    m_imgTool->setScaledContents(true);
    m_imgTool->setPixmap(DialogStripPicture(m_imgTool->size()));
    const auto button = [this, toolTop](const QString &caption, int index) {
        auto *b = new CommandButton(caption, this);
        b->setBackColour(ButtonColour);
        // Spreads the space left by three buttons over four gaps: (4740 - 4500) / 4 = 60 twips, so
        // the buttons start at 60, 1620 and 3180 and the last ends 60 short of the edge.
        const int gap = (DialogWidth - 3 * ButtonWidth) / 4;
        b->setGeometry(TwipsRect(gap + index * (ButtonWidth + gap), toolTop + 75, ButtonWidth, 435));
        return b;
    };
    m_up = button(QStringLiteral("上移"), 0);
    m_down = button(QStringLiteral("下移"), 1);
    m_save = button(QStringLiteral("保存"), 2);

    m_view = new GridView(this);
    m_view->setObjectName(QStringLiteral("Grid1"));
    m_grid.setGeometry(TwipsRect(-15, -15, DialogWidth + 30, toolTop + 30 + 15));
    m_view->setModel(&m_grid);
    ConnectGridChrome(m_view);
    FillOrderList(m_grid, entryList, m_codeType);
    m_grid.setReadOnly(true);
    m_grid.setSelectionMode(GridSelectionMode::ByRow);

    connect(m_up, &QAbstractButton::clicked, this, &Frmb::CMD_Shang_Click);
    connect(m_down, &QAbstractButton::clicked, this, &Frmb::CMD_Xia_Click);
    connect(m_save, &QAbstractButton::clicked, this, &Frmb::CMD_Save_Click);
    CentreDialog(this, nullptr, 0);
}

Frmb::~Frmb() = default;

void Frmb::CMD_Shang_Click() { MoveOrderRowUp(m_grid, m_codeType); }
void Frmb::CMD_Xia_Click() { MoveOrderRowDown(m_grid, m_codeType); }

void Frmb::CMD_Save_Click() {
    if (!OrderRowsStillStand(m_grid, m_codeType)) {
        ShowMessage(OrderListChangedText, QStringLiteral("h"));
        // The order of these steps matters: the removed codes are dropped first, the caller's list
        // is then refilled, and only then is m_grid rebuilt from that list. Moves made so far are
        // lost, and the dialog stays open.
        DropRemovedCodeEntries(m_codeType);
        if (m_refillEntries)
            m_refillEntries();
        FillOrderList(m_grid, m_entryList, m_codeType);
        return;
    }
    // A save that fails leaves the dialog open with the order still in m_grid, so it can be tried
    // again.
    if (SaveEntryOrder(m_grid, m_codeType).saved())
        accept();
}

void ShowFrmb(CodeTablesScreen &screen) {
    // The dialog shows under the code table's sort; its save names the sort itself.
    const ModeWordScope purpose({ScreenTitle::CodeTablesScreen, RecordCommand::Sort, {}});
    Frmb dialog(screen.EntryList(), ValWhole(screen.EntryTag()), Host() ? Host()->MainWidget() : nullptr,
                [&screen] { screen.Fill_Grid5(); });
    dialog.exec();
}
