#include "shell/programstart.h"

#include "core/messagebox.h"
#include "core/startupvalues.h"

int RunProgram() {
    AppPath = ProgramFolder();
    DesktopPath = GetDesktopPath();
    if (!InitGlobals())
        return 1; // the connection message has been shown

    if (ThisShopId == 0)
        ShowMessage(QStringLiteral("||尚未确认本店。|请在“店铺资料”中确认本店。"), QStringLiteral("h"));
    else
        ShowMessage(QStringLiteral("||本店：%1").arg(ThisShopName), QStringLiteral("h"));
    return 0;
}
