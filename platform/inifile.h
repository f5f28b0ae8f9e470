#pragma once

#include <QString>

// Reads and writes single keys of an INI file the way profile files work:
// sections and keys match without regard to case, a missing file, section
// or key reads as the default, values come back trimmed, and a write keeps
// every other section, key and comment of the file as it was. Text is UTF-8.
namespace IniFile {

// At most this many bytes of a value come back (cut at a character edge).
constexpr int MaxValueBytes = 255;

QString read(const QString &path, const QString &section, const QString &key, const QString &defaultValue = {});

// Sets one key. Only that key's line changes (or one line is added, and its
// section's header when missing); every other byte of the file stays as it
// was, text in another code page included. The file is replaced whole once
// the new text is written, so a failed write leaves the old file, and it is
// readable by its owner only afterwards. False, and nothing written, when a
// section name, key or value holds a line break or another control
// character (or names no section or key), or when the file cannot be read
// or written.
bool write(const QString &path, const QString &section, const QString &key, const QString &value);

} // namespace IniFile
