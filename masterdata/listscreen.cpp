/*
 * Gives the list screens one frame with one grid view over a shared model, and the add, change,
 * delete and import steps behind their toolbars. Adding and changing go through editRecord, which
 * checks the right and the row, lets a callback show the editor and writes the returned cells into
 * the list. Deleting is handed to the guarded deletion, which works on the list's active row. An
 * import ends by opening the screen again.
 */
#include "masterdata/listscreen.h"

#include "core/programswitches.h"
#include "core/messagebox.h"
#include "core/numbers.h"
#include "core/modewords.h"
#include "core/rights.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "masterdata/peoplelists.h"
#include "ui/entrypoints/exchange.h"
#include "ui/entrypoints/members.h"
#include "ui/entrypoints/shell.h"
#include "ui/entrypoints/toolbars.h"
#include "ui/gridheader.h"
#include "ui/gridview.h"
#include "ui/screenhost.h"

#include <QFrame>

ListScreen::ListScreen(ScreenHost &host, ScreenId id, const QString &frameName, const QString &gridName,
                       QString viewRight, std::vector<SortRow> sortRows)
    : Screen(id), m_frame(host.NewScreenFrame(frameName)), m_viewRight(std::move(viewRight)),
      m_sortRows(std::move(sortRows)) {
    m_view = new GridView(m_frame);
    m_view->setObjectName(gridName);
    m_view->setModel(&m_list);
    ConnectGridChrome(m_view, host.PB1());
    m_list.setReadOnly(true);
}

void ListScreen::build(ScreenHost &host, bool) { placeFrame(host.ScreenArea()); }

void ListScreen::placeFrame(const QRect &rect) {
    m_frame->setGeometry(rect);
    // One pixel larger on each side: in an 800 by 600 frame the list is 802 by 602 at (-1, -1), so
    // the frame clips its outer edge.
    m_list.setGeometry(QRect(-1, -1, rect.width() + 2, rect.height() + 2));
}

void ListScreen::filterThisShop() {
    m_filter.shop = Startup().ThisShopId;
    m_filter.shopName = Startup().ThisShopName;
}

void ListScreen::placeSearchBarAndToolbar() {
    ShellEntry().Init_FrmSR();
    ToolbarsEntry().ArrangeToolbar();
}

void ListScreen::WriteSavedRow(const QStringList &cells, bool added) { WriteSavedListRow(m_list, cells, added); }

void ListScreen::openEditorOnDoubleClick() {
    QObject::connect(m_view, &GridView::doubleClick, m_view, [this](int row, int) {
        // The clicked row only decides whether to open; the record edited is the active row. run
        // is virtual, so a derived screen's own handling of UPD is reached, while the version in
        // this class answers false for it.
        if (!InputBlocked() && OpensEditorOnDoubleClick(m_list, row))
            run(ToolbarButton::UPD);
    });
}

bool ListScreen::run(ToolbarButton button) {
    if (button != ToolbarButton::DR || !Startup().MaintenanceMode)
        return false;
    // The wizard asks the add right itself, on this route too.
    ExchangeEntry().Frmg(id());
    // Done whatever came of the wizard, as no result of it is looked at here.
    open();
    return true;
}

void ListScreen::addImportButton(ScreenToolbar &plan, const QString &addRight) {
    plan.rightBlock.push_back(
        ToolbarItem(ToolbarButton::DR, QStringLiteral("资料导入"), {addRight}).when(Startup().MaintenanceMode));
}

void ListScreen::deleteRecord(const QString &right, MasterTable table) {
    if (HasRight(right) <= 0)
        return;
    // Named so that it lasts to the end of the function; an unnamed temporary would be gone before
    // the question is asked.
    const ModeWordScope mode({std::nullopt, RecordCommand::Delete, std::nullopt});
    ConfirmDeleteRecord(m_list, table);
}

bool ListScreen::runPartyRecord(ToolbarButton button, ScreenId screen, bool supplier, const PartyRights &rights) {
    if (button == ToolbarButton::ADD || button == ToolbarButton::UPD) {
        const bool adding = button == ToolbarButton::ADD;
        editRecord(adding, adding ? rights.add : rights.modify,
                   [this, screen, supplier](int row) -> std::optional<QStringList> {
                       // An add passes row 0, which is the header, so its text is not read and the
                       // editor gets ID 0.
                       const std::int64_t id = row > 0 ? ValWhole(m_list.text(row, 2)) : 0;
                       const std::optional<SavedParty> saved =
                           MembersEntry().Open_Frm3(PartyEditorRequest{screen, supplier, id});
                       if (!saved)
                           return std::nullopt;
                       return saved->cells;
                   });
        // True means the button was dealt with, even when the right was missing or the editor
        // closed without saving.
        return true;
    }
    if (button != ToolbarButton::DEL)
        return ListScreen::run(button); // 资料导入
    deleteRecord(rights.remove, MasterTable::Parties);
    return true;
}

bool ListScreen::editRecord(bool adding, const QString &right,
                            const std::function<std::optional<QStringList>(int row)> &editor) {
    if (HasRight(right) <= 0)
        return false;
    const int row = adding ? 0 : m_list.activeRow();
    // Row 0 is the header and rows() counts it, so with 5 rows the records are 1 to 4.
    if (!adding && (row < 1 || row >= m_list.rows())) {
        ShowMessage(QStringLiteral("||请选选择一行记录。"), QStringLiteral("h"));
        return false;
    }
    std::optional<QStringList> saved;
    {
        // The inner block ends the mode as soon as the editor returns, before the list is written.
        const ModeWordScope mode({std::nullopt, adding ? RecordCommand::Add : RecordCommand::Update, std::nullopt});
        saved = editor(row);
    }
    if (!saved)
        return false;
    // An update is written over the row active at this moment, not over the row read above, so the
    // editor must leave the active row where it was.
    WriteSavedRow(*saved, adding);
    return true;
}
