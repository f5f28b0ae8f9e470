#include "core/rights.h"

#include "core/messagebox.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"

#include <QtGlobal>
#include <algorithm>

namespace {

OperatorRightsReader g_rightsReader;
PlainMessageBox g_emptyCodeBox;

bool isPrivileged(std::int64_t key) {
    return key == 1 || key == 2 || key == AdministratorId;
}

void reportEmptyCode() {
    const QString text = QStringLiteral("error");
    if (g_emptyCodeBox) {
        g_emptyCodeBox(text);
        return;
    }
    qWarning("%s", qUtf8Printable(text));
}

// The position of the code in the rights text, from 1; 0 when absent.
int positionIn(const QString &code, const QString &rightsText) {
    return static_cast<int>(rightsText.indexOf(code, 0, Qt::CaseSensitive)) + 1;
}

// The check shared by both entry points; the rights text is read only
// when it decides.
template <typename RightsText>
int check(const QString &code, std::int64_t key, RightsText rightsText, const QString &refusalMessage) {
    if (isPrivileged(key))
        return 1;
    if (code.isEmpty()) {
        reportEmptyCode();
        return 0;
    }
    const int position = positionIn(code, rightsText());
    if (position == 0 && !refusalMessage.isEmpty())
        ShowMessage(QStringLiteral("||") + refusalMessage, QStringLiteral("h"));
    return position;
}

} // namespace

void SetOperatorRightsReader(OperatorRightsReader reader) { g_rightsReader = std::move(reader); }
void SetEmptyCodeMessageBox(PlainMessageBox box) { g_emptyCodeBox = std::move(box); }

int EmployeeHasRight(const QString &code, std::int64_t employeeKey, const QString &rightsText,
                     const QString &refusalMessage) {
    return check(code, employeeKey, [&] { return rightsText; }, refusalMessage);
}

int HasRight(const QString &code, const QString &refusalMessage) {
    // Removed cache entries carry key 0: with nobody logged in there is no
    // entry to read.
    const auto operatorRights = [] {
        return Startup().OperatorId > 0 && g_rightsReader ? g_rightsReader(Startup().OperatorId) : QString();
    };
    return check(code, Startup().OperatorId, operatorRights, refusalMessage);
}

bool HoldsAnyRight(const QStringList &codes) {
    return std::any_of(codes.begin(), codes.end(), [](const QString &code) { return HasRight(code) > 0; });
}
