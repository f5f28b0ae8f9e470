#pragma once

// Wires the stock document screens in: the five panels and the entry
// points through which others reach a document screen's date and lines.
void RegisterDocuments();
