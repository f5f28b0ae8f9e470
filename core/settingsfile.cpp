/*
 * Reads and writes ini keys in files whose names are put straight after AppPath, which must
 * therefore end in a slash.
 */
#include "core/settingsfile.h"

#include "core/startupvalues.h"
#include "platform/inifile.h"

QString ReadSetting(const QString &section, const QString &key, const QString &fileName) {
    // An empty file name selects Settings.ini.
    return IniFile::read(Startup().AppPath + (fileName.isEmpty() ? QStringLiteral("Settings.ini") : fileName), section, key);
}

bool WriteSetting(const QString &section, const QString &key, const QString &value) {
    return IniFile::write(Startup().AppPath + QStringLiteral("Settings.ini"), section, key, value);
}
