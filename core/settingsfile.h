#pragma once

#include <QString>

// Keys of Settings.ini in the program folder. Missing file, section or key
// read as ""; a failed write is not reported (a read-only program folder
// keeps the old value).
QString ReadSetting(const QString &section, const QString &key, const QString &fileName = {});
void WriteSetting(const QString &section, const QString &key, const QString &value);
