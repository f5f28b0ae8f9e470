#pragma once

#include "core/vocabulary.h"

#include <QString>
#include <cstdint>

class GridModel;

// The long remark of a document: ready-made remark texts offered for the
// document's kind, and the remark a header button keeps.

inline constexpr std::int64_t RemarkPresetCodeType = 150;

namespace RemarkPresetColumn {
constexpr int Number = 1;
constexpr int Text = 2;
} // namespace RemarkPresetColumn

// The preset list: the presets of the kind, then those for every kind (N2
// 0), each in cache order, numbered on across both. The number of presets.
int FillRemarkPresets(GridModel &presets, DocumentKind kind);

// The remark a button keeps after 确定: one blank, then the text without
// blanks at either end (a blank alone for an empty text).
QString RemarkAnswer(const QString &typed);
