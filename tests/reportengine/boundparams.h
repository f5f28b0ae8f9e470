#pragma once

#include "platform/sqlitedb.h"

#include <QString>
#include <QStringList>

// A statement's bound values as one comma-separated text, for comparing
// with the values a history's filter should bind.
inline QString paramsText(const SqlParams &params) {
    QStringList texts;
    for (const SqlValue &v : params)
        texts << (v.isText() ? v.text() : QString::number(v.integer()));
    return texts.join(u',');
}
