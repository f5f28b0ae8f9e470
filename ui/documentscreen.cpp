/*
 * Fills the operator into a header without an employee caption, writing tag and caption together
 * before headerChanged runs.
 */
#include "ui/documentscreen.h"

#include "core/numbers.h"
#include "core/startupvalues.h"

void DocumentScreen::SetDefaultEmployee(std::int64_t operatorId, const QString &operatorName) {
    if (!m_header.employee.caption.isEmpty())
        return;
    if (operatorId <= NoKeyBelow || operatorName.isEmpty())
        return;
    m_header.employee.tag = NumberText(operatorId);
    m_header.employee.caption = operatorName;
    headerChanged();
}
