#include "toolbars/toolbar.h"

#include "caches/productcache.h"
#include "core/clock.h"
#include "core/optionindices.h"
#include "core/options.h"
#include "core/rights.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "platform/twips.h"
#include "toolbars/toolbarbuttonset.h"
#include "ui/entrypoints.h"
#include "ui/screenhost.h"

#include <QFrame>

namespace {

void arrange(const QString &screen, std::optional<LayoutMode> mode) {
    if (!Host() || !Toolbar().created())
        return;
    ApplyToolbarLayout(LayOutToolbar(CurrentToolbarInputs(screen, mode), Toolbar().read()));
}

} // namespace

void Load_FrmTool(QFrame *toolbar) { Toolbar().create(toolbar); }

ToolbarInputs CurrentToolbarInputs(const QString &screen, std::optional<LayoutMode> reportMode) {
    ToolbarInputs in;
    in.screen = screen;
    in.reportMode = reportMode;
    if (ScreenHost *host = Host()) {
        const QFrame *tool = host->FrmTool();
        in.toolbarWidth = PixelsToTwips(tool->width());
        in.toolbarShown = !tool->isHidden();
        if (const QFrame *search = host->FindScreenFrame(QStringLiteral("FrmSR")))
            in.searchFrame = {PixelsToTwips(search->x()), PixelsToTwips(search->width())};
    }
    in.holds = [](const QString &right) { return HasRight(right) > 0; };
    in.useReportPrinter = CurrentOptions().checked(OptionCheck::UseReportPrinter);
    in.today = Today();
    in.codeTables = Subsystems().masterData.CodeTables();
    in.missingDataTag = [] { return MissingDataTag(CountMissingData(Products())); };
    in.thisShopId = ThisShopId;
    in.thisShopName = ThisShopName;
    return in;
}

void ApplyToolbarLayout(const ToolbarLayout &layout) {
    Toolbar().apply(layout.buttons);
    if (!layout.placeSearchFrame || !Host())
        return;
    QFrame *search = Host()->ScreenFrame(QStringLiteral("FrmSR"));
    search->move(TwipsToPixels(60), TwipsToPixels(75));
    search->show();
    search->raise();
}

void ArrangeToolbar() { arrange(CurrentScreen, std::nullopt); }

void ArrangeReportToolbar(LayoutMode mode) { arrange(CurrentScreen, mode); }

void ArrangeStockTakeToolbar() { arrange(ScreenTitle::StockTakeScreen, std::nullopt); }
