#pragma once

#include <QString>

// Keys of Settings.ini in the program folder. Missing file, section or key
// read as ""; a failed write shows nothing (a read-only program folder
// keeps the old value). A value with a line break or another control
// character is not written: false.
QString ReadSetting(const QString &section, const QString &key, const QString &fileName = {});
bool WriteSetting(const QString &section, const QString &key, const QString &value);
