/*
 * Works out the texts of the title bar and starts the label program, keeping no state of its own.
 * The shop label comes from the code cache with the startup values as fallback, while an
 * employee's name costs a database query. The configured command goes from LabelProgramCommand to
 * StartLabelProgram, which answers false for an empty one.
 */
#include "shell/titlebar.h"

#include "caches/codecache.h"
#include "caches/packedtexts.h"
#include "core/database.h"
#include "core/settingsfile.h"
#include "core/startupvalues.h"

#include <QProcess>

QString OperatorTitleName(std::int64_t operatorId) {
    if (operatorId < AdministratorId + 1)
        return AdministratorTitleName;
    return QueryValue(QStringLiteral("SELECT NAME FROM ZLYG WHERE K1=?"), true, {SqlValue(static_cast<long long>(operatorId))});
}

ShopLabelText ShopLabelFromRow(const QString &name, const QString &t1) {
    // With name "A" and telephone " 123 " the caption is "A  123"; without a telephone it ends in
    // the two blanks.
    const ShopDetails details = SplitShopDetails(t1);
    return {name + QStringLiteral("  ") + details.phone.trimmed(), details.address.trimmed()};
}

ShopLabelText ThisShopLabel() {
    const CodeCache &codes = Codes();
    // The cache counts from 1, so the loop includes count() itself.
    for (int i = 1; i <= codes.count(); ++i) {
        const CodeCacheEntry &entry = codes[i];
        if (entry.Z0 == ShopCodeType && entry.N2 == 1)
            return ShopLabelFromRow(entry.S1, entry.T1);
    }
    return {Startup().ThisShopName, QString()};
}

QString LabelProgramCommand() { return ReadSetting(QStringLiteral("LABEL"), QStringLiteral("program")).trimmed(); }

QString LabelWorkbookPath() { return Startup().AppPath + QStringLiteral("Excel/条码打印表.xlsx"); }

QString LabelProgramMissingHint() {
    return QStringLiteral("||条码软件在 Settings.ini [LABEL] program= 设置。"
                          "|您没有安装(或没有安装到默认地址)，请重新安装。"
                          "||若您使用其它条码打印软件，可在下面地址取得数据源|") +
           LabelWorkbookPath();
}

bool StartLabelProgram(const QString &command) {
    // Quotes keep a path with blanks in one piece, so "C:\My App\x.exe" /p gives the program and
    // one argument. The empty check must precede takeFirst, which needs a non-empty list.
    QStringList arguments = QProcess::splitCommand(command);
    if (arguments.isEmpty())
        return false;
    const QString program = arguments.takeFirst();
    return QProcess::startDetached(program, arguments, Startup().AppPath);
}
